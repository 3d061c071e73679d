// The imaging window's food groups: the filter list, the tree with its code
// box, and the in-place editing of food-group codes in the product list.

#include "imaging/PhotoFrmV4.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/FoodGroupRows.h"
#include "imaging/ProductListModel.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// A tree node's key: "K" and the group's code.
QString NodeKey(const QString& code) { return QStringLiteral("K") + code; }
// The data roles of a tree node. The root is given only the key, so reading its id or leaf flag
// yields an empty value; code that needs either has to rule the root out first, as
// SetFoodGroupCmd_Click does.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kGroupIdRole = Qt::UserRole + 1;
constexpr int kLeafRole = Qt::UserRole + 2;
// Twips. This is only the width at build time: ArrangeControls later stretches the panel to the
// width of m_dataFrame.
constexpr int32_t kFoodGroupPanelWidth = 6000;

}  // namespace

// Builds the panel hidden, stacked from the top in twips: caption 0 to 255, code box to 570, path
// label to 885, button row to 1215, then the tree. ArrangeControls reads the heights of the
// caption, box, path label and button back from these widgets, so a height changed here carries
// through to the final layout. The controls are children of the frame, which therefore hides,
// raises and deletes them together.
void PhotoFrmV4::BuildFoodGroupPanel()
{
    m_fgFrame = new QFrame(this);
    m_fgFrame->setObjectName(QStringLiteral("FGFrame"));
    m_fgFrame->setGeometry(0, 0, PhotoFrmV4::Pixels(kFoodGroupPanelWidth), PhotoFrmV4::Pixels(9000));
    // The panel lies over the product panel, which would show through without a filled background.
    m_fgFrame->setAutoFillBackground(true);
    m_fgFrame->hide();
    m_fNameLbl = new QLabel(QStringLiteral("Food group code"), m_fgFrame);
    m_fNameLbl->setObjectName(QStringLiteral("FNameLbl"));
    m_fNameLbl->setGeometry(0, 0, PhotoFrmV4::Pixels(kFoodGroupPanelWidth), PhotoFrmV4::Pixels(255));
    m_fgTB = new QLineEdit(m_fgFrame);
    m_fgTB->setObjectName(QStringLiteral("FGTB"));
    m_fgTB->setGeometry(0, PhotoFrmV4::Pixels(255), PhotoFrmV4::Pixels(kFoodGroupPanelWidth), PhotoFrmV4::Pixels(315));
    m_fgName = new QLabel(m_fgFrame);
    m_fgName->setObjectName(QStringLiteral("FGname"));
    m_fgName->setGeometry(0, PhotoFrmV4::Pixels(570), PhotoFrmV4::Pixels(kFoodGroupPanelWidth), PhotoFrmV4::Pixels(315));
    m_setFoodGroupCmd = new QPushButton(QStringLiteral("Set Food Group"), m_fgFrame);
    m_setFoodGroupCmd->setObjectName(QStringLiteral("SetFoodGroupCmd"));
    m_setFoodGroupCmd->setGeometry(0, PhotoFrmV4::Pixels(885), PhotoFrmV4::Pixels(1800), PhotoFrmV4::Pixels(330));
    m_productGroupLbl = new QLabel(m_fgFrame);
    m_productGroupLbl->setObjectName(QStringLiteral("ProductGroupLbl"));
    m_productGroupLbl->setGeometry(PhotoFrmV4::Pixels(1850), PhotoFrmV4::Pixels(885),
                                   PhotoFrmV4::Pixels(kFoodGroupPanelWidth - 1850), PhotoFrmV4::Pixels(330));
    m_foodGroupsTV = new QTreeWidget(m_fgFrame);
    m_foodGroupsTV->setObjectName(QStringLiteral("FoodGroupsTV"));
    m_foodGroupsTV->setHeaderHidden(true);
    m_foodGroupsTV->setGeometry(0, PhotoFrmV4::Pixels(1215), PhotoFrmV4::Pixels(kFoodGroupPanelWidth),
                                PhotoFrmV4::Pixels(6000));
    connect(m_setFoodGroupCmd, &QPushButton::clicked, this,
            [this] { Guarded("SetFoodGroupCmd_Click", [this] { SetFoodGroupCmd_Click(); }); });
    // textChanged also fires when code sets the text. Each handler that writes to the box must
    // therefore block its signals or set m_suppressCodeBox, or FGTB_Change runs in the middle of
    // its work.
    connect(m_fgTB, &QLineEdit::textChanged, this, [this] { Guarded("FGTB_Change", [this] { FGTB_Change(); }); });
    connect(m_foodGroupsTV, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        Guarded("FoodGroupsTV_NodeClick", [this, node] { FoodGroupsTV_NodeClick(node); });
    });
}

// Gathers the groups that the filter and the tree could not take. Both loads can report the same
// group, so a name already held is skipped and the user reads it once.
void PhotoFrmV4::NoteLeftOutFoodGroups(const QStringList& leftOut)
{
    for (const QString& group : leftOut)
        if (!m_leftOutFoodGroups.contains(group))
            m_leftOutFoodGroups << group;
}

// Shows what the loads have gathered as one message, or nothing if the message comes out empty.
// The list is emptied before the message is shown, so the next call reports only what was noted
// since.
void PhotoFrmV4::ShowLeftOutFoodGroups()
{
    const QString message = FoodGroupRows::LeftOutMessage(m_leftOutFoodGroups);
    m_leftOutFoodGroups.clear();
    if (!message.isEmpty())
        GlobalX::ShowError(message);
}

// Refills the filter from the leaf groups, followed by the groups further up the tree that
// LoadFoodGroupFilter gets from NonLeafProductGroups. What either query left out is noted for
// ShowLeftOutFoodGroups.
void PhotoFrmV4::LoadFoodGroupFilter()
{
    DebugMod::Proc trace(34112010);
    m_foodGroupsLB->hide();
    QStringList leftOut;
    {
        // Clearing, filling and selecting would each fire the box's change signal on a half-filled
        // list. The blocker lasts to the end of this scope, which also covers setCurrentIndex.
        const QSignalBlocker quiet(m_foodGroupCB1);
        m_foodGroupCB1->clear();
        // The two fixed entries carry negative numbers in place of a group id, so code that reads
        // the item data must handle -1 and -2 before treating it as an id.
        m_foodGroupCB1->addItem(QStringLiteral("All Categories"), -1);
        m_foodGroupCB1->addItem(QStringLiteral("Not Classified"), -2);
        const FoodGroupRows::Load leaves = FoodGroupRows::LeafGroups(*m_projectDb, m_sessionCountry);
        for (const FoodGroupRows::Group& group : leaves.groups)
            m_foodGroupCB1->addItem(group.code + QLatin1Char(' ') + group.fullName, group.id);
        const FoodGroupRows::Load used = FoodGroupRows::NonLeafProductGroups(*m_projectDb, m_sessionCountry);
        // Stars and capitals set these groups apart from the leaves: code 0102 with the name Milk
        // becomes "*** 0102 MILK ***". The item data is a plain group id, as for a leaf.
        for (const FoodGroupRows::Group& group : used.groups)
            m_foodGroupCB1->addItem(
                (QStringLiteral("*** ") + group.code + QLatin1Char(' ') + group.fullName + QStringLiteral(" ***")).toUpper(),
                group.id);
        leftOut << leaves.leftOut << used.leftOut;
        m_foodGroupCB1->setCurrentIndex(0);
    }
    NoteLeftOutFoodGroups(leftOut);
    // The selection above was made with signals blocked, so the filter has to be applied by this
    // direct call, once, on the finished list.
    FoodGroupCB1_Click();
}

// Rebuilds the tree and its two indexes: m_nodes finds a node by key, and m_nodeOrder keeps the
// load order that the arrow keys in the code box step through. Both hold plain pointers to items
// the tree owns.
void PhotoFrmV4::LoadFoodGroupTree()
{
    DebugMod::Proc trace(34112011);
    // Clearing the tree deletes its items, so both indexes must be emptied along with it or they
    // would keep pointers to deleted nodes.
    m_foodGroupsTV->clear();
    m_nodes.clear();
    m_nodeOrder.clear();
    const FoodGroupRows::Load load = FoodGroupRows::TreeGroups(*m_projectDb, m_sessionCountry);
    auto* root = new QTreeWidgetItem(m_foodGroupsTV, {FoodGroupRows::kRootText});
    root->setData(0, kKeyRole, NodeKey(FoodGroupRows::kRootCode));
    m_nodes.insert(NodeKey(FoodGroupRows::kRootCode), root);
    m_nodeOrder.push_back(root);
    QTreeWidgetItem* last = nullptr;
    for (const FoodGroupRows::Group& group : load.groups) {
        // The lookup finds only nodes already inserted, so a parent must come before its children
        // in load.groups. The root is inserted ahead of the loop for the same reason.
        QTreeWidgetItem* parent = m_nodes.value(NodeKey(FoodGroupRows::ParentCode(group.code)));
        // A node shows just the last two characters of its code, as its ancestors show the rest:
        // 010203 appears as "03" and the name. The full code stays in the key.
        auto* node = new QTreeWidgetItem(parent, {group.code.right(2) + QLatin1Char(' ') + group.fullName});
        node->setData(0, kKeyRole, NodeKey(group.code));
        node->setData(0, kGroupIdRole, group.id);
        node->setData(0, kLeafRole, group.isLeaf);
        m_nodes.insert(NodeKey(group.code), node);
        m_nodeOrder.push_back(node);
        last = node;
    }
    if (last)
        last->setExpanded(true);
    root->setExpanded(true);
    NoteLeftOutFoodGroups(load.leftOut);
}

// Takes the code from the current node's key by dropping the leading "K". The result is empty when
// no node is current; for the root it is kRootCode.
QString PhotoFrmV4::SelectedFoodGroupCode() const
{
    const QTreeWidgetItem* node = m_foodGroupsTV->currentItem();
    return node ? node->data(0, kKeyRole).toString().mid(1) : QString();
}

// Walks from the current node up to the root, putting each text in front, so the label reads from
// the root down with backslashes between the levels. With no current node the label is emptied.
void PhotoFrmV4::ShowSelectedFoodGroupPath()
{
    QStringList path;
    for (const QTreeWidgetItem* node = m_foodGroupsTV->currentItem(); node; node = node->parent())
        path.prepend(node->text(0));
    m_fgName->setText(path.join(QLatin1Char('\\')));
}

// Follows the code box: selects the node whose code has been typed so far. A code that matches no
// node, such as one still half typed, leaves the selection as it was, and the path label goes on
// showing that node.
void PhotoFrmV4::FGTB_Change()
{
    if (m_suppressCodeBox)
        return;
    QString code = m_fgTB->text();
    // A lone "0" stands for the root, so the user can reach it without knowing its code.
    if (code == QLatin1String("0"))
        code = FoodGroupRows::kRootCode;
    if (QTreeWidgetItem* node = m_nodes.value(NodeKey(code))) {
        node->setExpanded(true);
        if (node->parent())
            node->parent()->setExpanded(true);
        m_foodGroupsTV->setCurrentItem(node);
    }
    ShowSelectedFoodGroupPath();
}

// Moves the selection one node along m_nodeOrder, whether or not branches are expanded. The event
// filter passes only Up and Down here, so a key other than Down counts as Up. From position 4,
// Down goes to 5 and Up to 3; with nothing selected, either key picks position 0, the root.
void PhotoFrmV4::FGTB_KeyDown(QKeyEvent* event)
{
    const auto at = std::find(m_nodeOrder.begin(), m_nodeOrder.end(), m_foodGroupsTV->currentItem());
    // With no node selected, or at either end, the selection stays within the tree.
    int index = at == m_nodeOrder.end() ? 0 : static_cast<int>(at - m_nodeOrder.begin());
    if (at != m_nodeOrder.end())
        index += event->key() == Qt::Key_Down ? 1 : -1;
    index = std::clamp(index, 0, static_cast<int>(m_nodeOrder.size()) - 1);
    if (m_nodeOrder.empty())
        return;
    QTreeWidgetItem* node = m_nodeOrder[static_cast<size_t>(index)];
    m_foodGroupsTV->setCurrentItem(node);
    {
        // The node is already selected, so the box is written silently; FGTB_Change would only
        // look the same node up again.
        const QSignalBlocker quiet(m_fgTB);
        m_fgTB->setText(node->data(0, kKeyRole).toString().mid(1));
    }
    // Puts the cursor behind the code without selecting it, so that further typing extends the
    // code instead of replacing it.
    m_fgTB->end(false);
    ShowSelectedFoodGroupPath();
}

// Lets the user type a code while the tree has the focus: the key is applied to the code box's
// text and the result is looked up as if typed there.
void PhotoFrmV4::FoodGroupsTV_KeyPress(QKeyEvent* event)
{
    QString code = m_fgTB->text();
    if (event->key() == Qt::Key_Backspace)
        code = code.size() <= 1 ? QString() : code.left(code.size() - 2);
    else
        code += event->text();
    {
        // Without the blocker FGTB_Change would run twice, once from the signal and once from the
        // call below.
        const QSignalBlocker quiet(m_fgTB);
        m_fgTB->setText(code);
    }
    FGTB_Change();
}

void PhotoFrmV4::FoodGroupsTV_NodeClick(QTreeWidgetItem* node)
{
    // The click has already selected the node. The flag makes FGTB_Change return at once, so
    // writing the code does not select or expand anything again.
    m_suppressCodeBox = true;
    m_fgTB->setText(node->data(0, kKeyRole).toString().mid(1));
    m_suppressCodeBox = false;
}

// Only flips the state. ArrangeControls shows or hides the panel, raises it and changes the arrow
// on the button.
void PhotoFrmV4::ShowFGPanel_Click()
{
    m_showFoodGroupPanel = !m_showFoodGroupPanel;
    ArrangeControls();
}

// ---- Food-group codes in the product list ------------------------------------------------------

void PhotoFrmV4::ProductsLB_KeyDownEdit(int key, Qt::KeyboardModifiers modifiers)
{
    // Remembers for ProductsLB_BeforeEdit whether a plain Down led to the edit. Another key, or
    // Down with Shift, Ctrl or Alt, resets the flag; the keypad modifier is not tested, so Down on
    // the keypad counts.
    m_downKeyEdit = key == Qt::Key_Down && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

void PhotoFrmV4::ProductsLB_BeforeEdit(int32_t row, int col, bool& cancel)
{
    // Only the id column takes edits, as that is where the food-group code is typed.
    if (col != ProductListModel::kIdCol) {
        cancel = true;
        return;
    }
    ProductListModel& rows = m_productsLB->Rows();
    // The cell holds the row's product id until a code replaces it: the id
    // is kept as the row's data, so the code's save still names the product.
    if (rows.RowData(row).isNull())
        rows.SetRowData(row, GetRowProductId(row));
    // Stepping down repeats the code from the row above: if row 4 holds 0102 and row 5 is empty,
    // row 5 starts out with 0102. A cell that has text keeps it, and row 0 has nothing above to
    // copy.
    if (m_downKeyEdit && row > 0 && rows.Text(row, col).isEmpty())
        rows.SetText(row, col, rows.Text(row - 1, col));
}

void PhotoFrmV4::ProductsLB_AfterEdit(int32_t row)
{
    // The code typed into a project that may not be written goes: the list
    // shows what the file holds.
    if (RefuseProjectWriting(QStringLiteral("The food group code"))) {
        RequestProductListReload();
        return;
    }
    SaveImageFoodGroup(row);
}

void PhotoFrmV4::SaveImageFoodGroup(int32_t row)
{
    const QString code = m_productsLB->Rows().Text(row, ProductListModel::kIdCol);
    // An emptied cell is stored as NULL, not as an empty string, so clearing the code removes it
    // from the record.
    m_projectDb->Execute(QStringLiteral("UPDATE Images SET FoodGroupID=? WHERE Id=?"),
                         {code.isEmpty() ? QVariant() : QVariant(code), GetRowProductId(row)});
}

// Copies the code of the topmost row down to the lowest one. The range spans the current row and
// the selected rows without gaps: with rows 3 and 7 selected and row 5 current, the code of row 3
// goes into rows 4 to 7, replacing what they held.
void PhotoFrmV4::FillDownFoodGroupCodes()
{
    const QModelIndexList selected = m_productsLB->selectionModel()->selectedRows();
    int32_t first = GetCurrentRow();
    int32_t last = first;
    for (const QModelIndex& index : selected) {
        first = std::min(first, index.row());
        last = std::max(last, index.row());
    }
    // A negative current row pulls the minimum below zero, so without a current row nothing is
    // filled, even if rows are selected.
    if (first < 0)
        return;
    ProductListModel& rows = m_productsLB->Rows();
    const QString code = rows.Text(first, ProductListModel::kIdCol);
    // An empty top cell ends the command before the write check, so a fill never clears codes. The
    // check is made once for the whole range, before the first row changes.
    if (code.isEmpty() || RefuseProjectWriting(QStringLiteral("Fill Down")))
        return;
    for (int32_t row = first + 1; row <= last; ++row) {
        rows.SetText(row, ProductListModel::kIdCol, code);
        SaveImageFoodGroup(row);
    }
}

void PhotoFrmV4::CheckLeafFoodGroups()
{
    const FoodGroupRows::Load leaves = FoodGroupRows::LeafGroups(*m_projectDb, m_sessionCountry);
    // The message is put together even when the assertion holds. value(0) returns an empty string
    // for an empty list, where indexing it would fail.
    WER::Assert(leaves.leftOut.isEmpty(), QStringLiteral("PF34112-") + leaves.leftOut.value(0));
}

void PhotoFrmV4::ShowFoodGroupId(int32_t id) { m_foodGroupLbl->setText(QStringLiteral("FG=") + QString::number(id)); }

// ---- The product's food group and scores ---------------------------------------------------------

void PhotoFrmV4::SetFoodGroupCmd_Click()
{
    if (m_currentProductId == -1) {
        GlobalX::ShowError(QStringLiteral("Choose a product in the list first."));
        return;
    }
    const QTreeWidgetItem* node = m_foodGroupsTV->currentItem();
    if (!node) {
        GlobalX::ShowError(QStringLiteral("Choose a food group in the tree first."));
        return;
    }
    // Stays null if the root is selected, which both the UPDATE and ShowProductFoodGroup take as
    // not classified.
    QVariant groupId;
    if (node->data(0, kKeyRole).toString() != NodeKey(FoodGroupRows::kRootCode)) {
        if (!node->data(0, kLeafRole).toBool()) {
            GlobalX::ShowError(GlobalX::FormatAt(
                QStringLiteral("@ has groups under it: choose one of them, products are classified into the groups at the "
                               "ends of the tree."),
                node->text(0)));
            return;
        }
        groupId = node->data(0, kGroupIdRole).toInt();
    }
    if (RefuseProjectWriting(QStringLiteral("Set Food Group")))
        return;
    m_projectDb->Execute(QStringLiteral("UPDATE Products SET FoodGroupId=? WHERE Id=?"), {groupId, m_currentProductId});
    StampProductModified(m_currentProductId, QDateTime::currentDateTime());
    ShowProductFoodGroup(groupId);
    // The stored score and lights belong to the group the product had.
    m_scoreLbl->setText(QStringLiteral("Food group changed: scored at the next Update Products Database"));
}

// Shows the group as code and name. An id without a row in FoodGroups is shown as such, for
// example "Now: Food group 57 (not in the list)", so a stale id is not mistaken for an
// unclassified product.
void PhotoFrmV4::ShowProductFoodGroup(const QVariant& foodGroupId)
{
    QString text = QStringLiteral("Not classified");
    if (!foodGroupId.isNull()) {
        const std::shared_ptr<MyRecordset> rs =
            m_projectDb->OpenRecordset(QStringLiteral("SELECT FoodGroupCode, FullName FROM FoodGroups WHERE ID=?"),
                                       DAOConst::dbOpenSnapshot, false, {foodGroupId});
        text = rs->IsEOF() ? QStringLiteral("Food group ") + foodGroupId.toString() + QStringLiteral(" (not in the list)")
                           : rs->FValueStr(QStringLiteral("FoodGroupCode")) + QLatin1Char(' ')
                + rs->FValueStr(QStringLiteral("FullName"));
        rs->CloseRS();
    }
    m_productGroupLbl->setText(QStringLiteral("Now: ") + text);
}

namespace {

QString ColourName(const QVariant& code)
{
    // A missing value is turned into 8, which has no case of its own and so ends in "none", like
    // any other unlisted code.
    switch (code.isNull() ? 8 : code.toInt()) {
    case 1:
        return QStringLiteral("green");
    case 2:
        return QStringLiteral("amber");
    case 4:
        return QStringLiteral("red");
    default:
        return QStringLiteral("none");
    }
}

QString RatingName(const QVariant& code)
{
    switch (code.isNull() ? 8 : code.toInt()) {
    case 1:
        return QStringLiteral("low");
    case 2:
        return QStringLiteral("medium");
    case 4:
        return QStringLiteral("high");
    default:
        return QStringLiteral("none");
    }
}

}  // namespace

// Builds the two lines of the score label. Score 12 with rating 2 and overall 1 begins "Score 12,
// rating medium, overall green"; the second line names the colours of the four nutrients. Without
// a score the rating is dropped too, while the colours are still listed.
QString PhotoFrmV4::ScoreText(const QVariant& score, const QVariant& rating, const QVariant& overall,
                              const QVariant& fat, const QVariant& satFat, const QVariant& sugars,
                              const QVariant& sodium)
{
    const QString scored = score.isNull() ? QStringLiteral("Score none")
                                          : QStringLiteral("Score ") + QString::number(score.toInt())
            + QStringLiteral(", rating ") + RatingName(rating);
    return scored + QStringLiteral(", overall ") + ColourName(overall) + QLatin1Char('\n') + QStringLiteral("Fat ")
        + ColourName(fat) + QStringLiteral(", sat fat ") + ColourName(satFat) + QStringLiteral(", sugars ")
        + ColourName(sugars) + QStringLiteral(", sodium ") + ColourName(sodium);
}
