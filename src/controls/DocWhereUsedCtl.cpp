#include "controls/DocWhereUsedCtl.h"

#include "controls/DBCC.h"
#include "controls/ItemTextTips.h"
#include "core/AppColours.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/AccessFormat.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/TextOrder.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <span>
#include <vector>


const QString DocWhereUsedCtl::kModule = QStringLiteral("DocWhereUsedCtl");
const QString DocWhereUsedCtl::kPlaceholder = QStringLiteral("(...)");

namespace {

const QString kNoDocuments = QStringLiteral("No documents found.");
const QString kUsedIn = QStringLiteral(" is used in:");
const QString kEllipsis = QStringLiteral("...");
constexpr int kKeyRole = Qt::UserRole;
constexpr double kIndentTwips = 10.0;
constexpr int kMinIndentPixels = 16;

// The food-item rows a fill follows, read in one pass however many nodes
// it fills: every row that uses a document of this database (one node per
// row, so a document holding the item in two rows shows twice), and for a
// food of a data source the rows that use that food in documents that exist.
const QString kDocumentUses = QStringLiteral("Select ID, foodID, Qty from DocFoods WHERE fooddsid is NULL;");
const QString kDocumentAndSourceFoodUses = QStringLiteral(
    "Select ID, foodID, fooddsid, Qty from DocFoods df WHERE fooddsid is NULL"
    " OR (foodID=? AND fooddsid=? AND EXISTS (SELECT 1 FROM Documents d WHERE d.ID=df.ID));");

// The node pictures, by number from 1: a plate (food), a pear (recipe), a
// bowl (meal) and a page with a pear (a food of a data source or a document
// without a template).
const QList<QIcon>& Images()
{
    static const QList<QIcon> pictures = [] {
        QList<QIcon> icons;
        for (QStyle::StandardPixmap picture : {QStyle::SP_FileIcon, QStyle::SP_FileDialogContentsView,
                                               QStyle::SP_FileDialogDetailedView, QStyle::SP_DirIcon})
            icons.append(QApplication::style()->standardIcon(picture));
        return icons;
    }();
    return pictures;
}

QString KeyOf(const QTreeWidgetItem* node)
{
    return node->data(0, kKeyRole).toString();
}

// Sorted by text ignoring case, as people read the list; the sort is
// stable, so equal texts keep the order their rows came in.
class Node : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

int32_t Descendants(const QTreeWidgetItem* node)
{
    int32_t count = node->childCount();
    for (int i = 0; i < node->childCount(); ++i)
        count += Descendants(node->child(i));
    return count;
}

QString QuantityText(const QVariant& qty)
{
    if (qty.isNull())
        return QString();
    return AccessFormat::Format(qty, QStringLiteral("General Number"));
}

}  // namespace

// The tree itself: hands Enter and the right button's release to the
// control before its own handling.
class WhereUsedTree : public QTreeWidget {
public:
    explicit WhereUsedTree(DocWhereUsedCtl* owner) : QTreeWidget(owner), m_owner(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        bool used = false;
        m_owner->Handle("Docs_KeyDown",
                        [&] { m_owner->Docs_KeyDown(used, event->key(), event->modifiers()); });
        if (used)
            return;
        QTreeWidget::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (IsEnter(event->key()) && event->modifiers() == Qt::NoModifier)
            return;
        QTreeWidget::keyReleaseEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTreeWidget::mouseReleaseEvent(event);
        const QPoint position = event->position().toPoint();
        const Qt::MouseButton button = event->button();
        m_owner->Handle("Docs_MouseUp", [&] { m_owner->Docs_MouseUp(button, position); });
    }

private:
    static bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
    friend class DocWhereUsedCtl;
    DocWhereUsedCtl* m_owner;
};

DocWhereUsedCtl::DocWhereUsedCtl(QWidget* parent)
    : UserControl(kModule, parent),
      m_docs(new WhereUsedTree(this)),
      m_rect(new QFrame(this)),
      m_notifyMsg(new QLabel(kNoDocuments, this)),
      m_timer(new QTimer(this)),
      m_menu(new QMenu(this))
{
    DebugMod::Proc trace(15140001);
    setObjectName(kModule);
    m_rect->setObjectName(QStringLiteral("rect"));
    m_rect->setFrameShape(QFrame::Box);
    m_rect->lower();
    m_docs->setObjectName(QStringLiteral("Docs"));
    m_docs->setHeaderHidden(true);
    m_docs->setColumnCount(1);
    m_docs->setIconSize(QSize(16, 16));
    m_docs->setFrameShape(QFrame::NoFrame);
    m_docs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_docs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A node reads whole however deep it stands: the column takes the
    // widest node and the tree scrolls across, where a column cut to the
    // window's width left "Apple pie [10...".
    m_docs->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_docs->header()->setStretchLastSection(false);
    // Till it is scrolled to, the end of a node past the pane's edge reads in its tooltip.
    ItemTextTips::Install(m_docs);
    m_notifyMsg->setObjectName(QStringLiteral("NotifyMsg"));
    m_notifyMsg->setAutoFillBackground(true);
    m_notifyMsg->hide();
    ApplyTreeSettings();

    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setSingleShot(false);
    m_timer->setInterval(kRefreshDelayMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!Handle("Timer_Timer", [this] { Timer_Timer(); }))
            m_timer->stop();
    });

    m_menu->setObjectName(QStringLiteral("DocumentsContextMenu"));
    m_openCmd = m_menu->addAction(QStringLiteral("&Open"));
    m_openCmd->setObjectName(QStringLiteral("OpenCmd"));
    connect(m_openCmd, &QAction::triggered, this, [this] { Handle("OpenCmd_Click", [this] { OpenSelected(); }); });

    connect(m_docs, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { Handle("Docs_Expand", [&] { Docs_Expand(node); }); });
    connect(m_docs, &QTreeWidget::itemClicked, this, [this] {
        Handle("Docs_Click", [this] {
            if (!m_docs->selectedItems().isEmpty())
                OpenSelected();
        });
    });
    connect(m_docs, &QTreeWidget::itemDoubleClicked, this,
            [this] { Handle("Docs_DblClick", [this] { OpenSelected(); }); });
    connect(&AppEvents::Instance(), &AppEvents::DocumentChanged, this,
            [this](const QString& databasePath, int32_t docId) {
        Handle("mAppevents_DocumentChanged",
               [this, &databasePath, docId] { mAppevents_DocumentChanged(databasePath, docId); });
    });
    ArrangeControls();
}

DocWhereUsedCtl::~DocWhereUsedCtl() = default;

// ---- Binding and the search key ----------------------------------------------

void DocWhereUsedCtl::SetDB(DBCC* db)
{
    DebugMod::Proc trace(15140002);
    m_db = db;
    m_shownFoodID.clear();
    Refresh();
}

void DocWhereUsedCtl::Update(QObject* host, bool toDocument, bool force)
{
    (void)host;
    (void)toDocument;
    (void)force;
    Refresh();
}

bool DocWhereUsedCtl::HasDatabase() const
{
    return m_db && m_db->DB() != nullptr && m_db->DBClass() != nullptr;
}

void DocWhereUsedCtl::SetSearchDocID(int32_t id)
{
    (void)id;
    WER::FatalError(QStringLiteral("DWU872872387"), true);
}

void DocWhereUsedCtl::SetSearchFoodID(const QString& key)
{
    DebugMod::Proc trace(15140003);
    if (key.compare(m_shownFoodID, Qt::CaseInsensitive) == 0 || IsShownInTree(key))
        return;
    m_searchFoodID = key;
    m_shownFoodID = key;
    ScheduleRefresh();
}

bool DocWhereUsedCtl::IsShownInTree(const QString& key) const
{
    const QString prefix = QStringLiteral("D") + key + QLatin1Char('-');
    for (QTreeWidgetItemIterator it(m_docs); *it; ++it)
        if (KeyOf(*it).startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

QVariant DocWhereUsedCtl::docid() const
{
    const QList<QTreeWidgetItem*> selected = m_docs->selectedItems();
    if (selected.isEmpty() || KeyOf(selected.first()).isEmpty())
        return QVariant();
    return IdFromKey(KeyOf(selected.first()));
}

QString DocWhereUsedCtl::DocName() const
{
    const QList<QTreeWidgetItem*> selected = m_docs->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

int32_t DocWhereUsedCtl::Count() const
{
    return m_nodeCount;
}

// ---- Deferred rebuilds ---------------------------------------------------------

void DocWhereUsedCtl::ScheduleRefresh()
{
    m_timer->stop();
    ClearTree();
    m_timer->setInterval(kRefreshDelayMs);
    m_timer->start();
}

bool DocWhereUsedCtl::IsRefreshScheduled() const
{
    return m_timer->isActive();
}

void DocWhereUsedCtl::Timer_Timer()
{
    m_timer->stop();
    Refresh();
}

void DocWhereUsedCtl::mAppevents_DocumentChanged(const QString& databasePath, int32_t docId)
{
    (void)docId;
    // Another database's document is nothing this tree shows.
    if (m_db && !AppEvents::IsSameDatabase(databasePath, m_db->databasepath()))
        return;
    ScheduleRefresh();
}

// ---- The rebuild -----------------------------------------------------------------

void DocWhereUsedCtl::Refresh()
{
    DebugMod::Proc trace(15140004);
    m_timer->stop();
    m_notifyMsg->hide();
    m_docs->hide();
    const QList<QTreeWidgetItem*> selected = m_docs->selectedItems();
    const QString remembered = selected.isEmpty() ? QString() : KeyOf(selected.first());
    ClearTree();
    ApplyTreeSettings();
    if (!HasDatabase() || m_shownFoodID.isEmpty() || m_shownFoodID == QStringLiteral("-1")) {
        m_docs->show();
        return;
    }
    QTreeWidgetItem* root = AddDocumentNode(nullptr, m_shownFoodID, QString());
    QString name = m_db->DBClass()->FoodNameFromId(m_shownFoodID, false);
    root->setText(0, GlobalX::CapitaliseFirst(name) + kUsedIn);
    FillUsers(root, false);
    ExpandQuietly(root);
    SortChildren(root);
    if (!remembered.isEmpty()) {
        m_docs->clearSelection();
        m_docs->setCurrentItem(nullptr);
        for (QTreeWidgetItemIterator it(m_docs); *it; ++it) {
            if (KeyOf(*it) == remembered) {
                (*it)->setSelected(true);
                m_docs->scrollToItem(*it);
                break;
            }
        }
    }
    m_docs->show();
    m_docs->viewport()->update();
    m_notifyMsg->setVisible(m_nodeCount == 0);
    m_notifyMsg->raise();
    Q_EMIT UpdateComplete();
}

// The rows of one fill: for each document of this database the rows that
// use it, in the order read, and for the food of a data source the fill
// starts from, its users once per document and quantity.
struct DocWhereUsedCtl::Uses {
    struct Use {
        int32_t used = 0;  // the document the row uses
        QVariant id;       // the document that holds the row
        QVariant qty;
    };
    // The rows that use documents of this database, by the document used;
    // the rows of one in the order read.
    std::vector<Use> ofDocuments;
    QString sourceFoodKey;
    std::vector<Use> ofSourceFood;
    // The text and picture of each document the fill has shown.
    struct Look {
        QString text;
        int picture = 0;
    };
    QHash<QString, Look> looks;
    // The quantities as nodes show them, by the text stored: formatting
    // one costs more than the rest of its node.
    QHash<QString, QString> quantities;

    QString QuantityOf(const QVariant& qty)
    {
        if (qty.isNull())
            return QString();
        // A number and a text that read alike may format apart.
        const QString stored = QString::number(qty.typeId()) + QLatin1Char(':') + qty.toString();
        auto known = quantities.constFind(stored);
        if (known == quantities.constEnd())
            known = quantities.insert(stored, QuantityText(qty));
        return *known;
    }

    std::span<const Use> Of(const QString& key) const
    {
        if (!GlobalX::IsPlainNumericId(key))
            return key == sourceFoodKey ? std::span<const Use>(ofSourceFood) : std::span<const Use>();
        const int32_t used = GlobalX::GetFoodIdPart(key);
        const auto [first, last] = std::equal_range(ofDocuments.begin(), ofDocuments.end(), Use{used, {}, {}}, ByUsed);
        return std::span<const Use>(first, last);
    }
    static bool ByUsed(const Use& a, const Use& b) { return a.used < b.used; }
};

namespace {

// One use per document and quantity, ordered by document id and quantity
// as the database orders text, the first row read standing for the rows of
// equal quantity.
template <typename Use>
void KeepOnePerDocumentAndQuantity(std::vector<Use>& uses)
{
    const auto order = [](const Use& a, const Use& b) {
        const int32_t x = a.id.toInt();
        const int32_t y = b.id.toInt();
        return x != y ? x < y : TextOrder::Compare(a.qty, b.qty) < 0;
    };
    std::stable_sort(uses.begin(), uses.end(), order);
    const auto same = [](const Use& a, const Use& b) {
        return a.id.toInt() == b.id.toInt() && TextOrder::Compare(a.qty, b.qty) == 0;
    };
    uses.erase(std::unique(uses.begin(), uses.end(), same), uses.end());
}

}  // namespace

DocWhereUsedCtl::Uses DocWhereUsedCtl::ReadUses(const QString& key) const
{
    Uses uses;
    const bool sourceFood = !GlobalX::IsPlainNumericId(key);
    const auto rs = sourceFood ? m_db->DB()->OpenRecordset(kDocumentAndSourceFoodUses, DAOConst::dbOpenSnapshot, false,
                                                           {GlobalX::GetFoodIdPart(key), GlobalX::GetDataSourceIdPart(key)})
                               : m_db->DB()->OpenRecordset(kDocumentUses, DAOConst::dbOpenSnapshot);
    const int sourceField = 2;
    const int qtyField = sourceFood ? 3 : 2;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (sourceFood && !rs->FieldValue(sourceField).isNull()) {
            uses.ofSourceFood.push_back({0, rs->FieldValue(0), rs->FieldValue(qtyField)});
            continue;
        }
        const QVariant used = rs->FieldValue(1);
        if (!used.isNull())
            uses.ofDocuments.push_back({used.toInt(), rs->FieldValue(0), rs->FieldValue(qtyField)});
    }
    rs->CloseRS();
    std::stable_sort(uses.ofDocuments.begin(), uses.ofDocuments.end(), Uses::ByUsed);
    if (sourceFood) {
        uses.sourceFoodKey = key;
        KeepOnePerDocumentAndQuantity(uses.ofSourceFood);
    }
    return uses;
}

void DocWhereUsedCtl::ReadLooks(Uses& uses) const
{
    std::vector<int32_t> holders;
    for (const auto* rows : {&uses.ofDocuments, &uses.ofSourceFood})
        for (const Uses::Use& use : *rows)
            if (!use.id.isNull())
                holders.push_back(use.id.toInt());
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    // A document's picture is its template's, as the documents list shows
    // it. A document not found, of no template or whose template is gone
    // is left to the lookup of its own. The ids go as one bound list.
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(holders.size()));
    for (const int32_t id : holders)
        ids << QString::number(id);
    const auto rs = m_db->DB()->OpenRecordset(
        QStringLiteral("SELECT d.ID, d.Name, d.BasedOnTemplateID, t.ID AS TemplateID, t.Icon FROM Documents AS d "
                       "LEFT JOIN Documents AS t ON t.ID = d.BasedOnTemplateID "
                       "WHERE d.ID IN (SELECT value FROM json_each(?))"),
        DAOConst::dbOpenSnapshot, false, {QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']')});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (rs->FieldValue(2).isNull() || rs->FieldValue(3).isNull())
            continue;
        const int picture = Rounding::CInt(rs->FieldValue(4).toDouble());
        uses.looks.insert(GlobalX::NullToEmpty(rs->FieldValue(0)),
                          Uses::Look{GlobalX::NullToEmpty(rs->FieldValue(1)), picture});
    }
    rs->CloseRS();
}

void DocWhereUsedCtl::FillUsers(QTreeWidgetItem* node, bool all)
{
    const int depth = NodeDepth(node);
    if (depth >= kMaxDepth)
        return;
    Uses uses = ReadUses(IdFromKey(KeyOf(node)));
    ReadLooks(uses);
    // The nodes are made apart from the tree, which would lay itself out
    // again at every node and every sort, and join it at once.
    Node apart;
    apart.setText(0, node->text(0));
    apart.setData(0, kKeyRole, KeyOf(node));
    std::vector<QTreeWidgetItem*> filled;
    FillUsers(&apart, depth, all, uses, filled);
    node->addChildren(apart.takeChildren());
    for (QTreeWidgetItem* child : filled)
        ExpandQuietly(child);
}

void DocWhereUsedCtl::FillUsers(QTreeWidgetItem* node, int depth, bool all, Uses& uses,
                                std::vector<QTreeWidgetItem*>& filled)
{
    if (depth >= kMaxDepth)
        return;
    for (const Uses::Use& use : uses.Of(IdFromKey(KeyOf(node)))) {
        QTreeWidgetItem* child =
            AddDocumentNode(node, GlobalX::NullToEmpty(use.id), uses.QuantityOf(use.qty), &uses);
        if (m_nodeCount > kAutoFillNodes && !all) {
            new Node(child, QStringList{kPlaceholder});
            ++m_nodeCount;
        } else if (child->text(0).compare(node->text(0), Qt::CaseInsensitive) != 0) {
            FillUsers(child, depth + 1, all, uses, filled);
            filled.push_back(child);
            SortApart(child);
        } else {
            child->setText(0, child->text(0) + kEllipsis);
        }
    }
}

void DocWhereUsedCtl::SortApart(QTreeWidgetItem* node)
{
    // As the tree sorts: by text, equal texts in the order they came.
    QList<QTreeWidgetItem*> children = node->takeChildren();
    std::stable_sort(children.begin(), children.end(),
                     [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return *a < *b; });
    node->addChildren(children);
}

QTreeWidgetItem* DocWhereUsedCtl::AddDocumentNode(QTreeWidgetItem* parent, const QString& foodKey,
                                                  const QString& quantity, Uses* uses)
{
    // A document shown at many nodes of one fill is looked up once.
    const auto look = [&] {
        DBClass& db = *m_db->DBClass();
        return Uses::Look{db.FoodNameFromId(foodKey, false), Rounding::CInt(db.DocIcon(foodKey).toDouble())};
    };
    Uses::Look found;
    if (uses) {
        auto known = uses->looks.find(foodKey);
        if (known == uses->looks.end())
            known = uses->looks.insert(foodKey, look());
        found = *known;
    } else {
        found = look();
    }
    QString text = found.text;
    const int picture = found.picture;
    if (!quantity.trimmed().isEmpty())
        text += QStringLiteral("  [") + quantity + QLatin1Char(']');
    WER::Assert(Images().size() >= picture, QStringLiteral("WU984984"));
    auto* node = parent ? new Node(parent) : new Node(m_docs);
    node->setText(0, text);
    node->setData(0, kKeyRole, MakeNodeKey(foodKey));
    if (picture >= 1)
        node->setIcon(0, Images().at(picture - 1));
    ++m_nodeCount;
    return node;
}

QString DocWhereUsedCtl::MakeNodeKey(const QString& foodKey) const
{
    return QStringLiteral("D") + foodKey + QLatin1Char('-') + QString::number(GlobalX::RandomLong());
}

QString DocWhereUsedCtl::IdFromKey(const QString& key)
{
    const int dash = key.indexOf(QLatin1Char('-'), 1);
    return dash < 0 ? key.mid(1) : key.mid(1, dash - 1);
}

int DocWhereUsedCtl::NodeDepth(const QTreeWidgetItem* node)
{
    int depth = 0;
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++depth;
    return depth;
}

void DocWhereUsedCtl::ExpandQuietly(QTreeWidgetItem* node)
{
    QScopedValueRollback<bool> quiet(m_ignoreExpand, true);
    node->setExpanded(true);
}

void DocWhereUsedCtl::SortChildren(QTreeWidgetItem* node)
{
    node->sortChildren(0, Qt::AscendingOrder);
}

void DocWhereUsedCtl::RemoveNode(QTreeWidgetItem* node)
{
    m_nodeCount -= 1 + Descendants(node);
    delete node;
}

void DocWhereUsedCtl::ClearTree()
{
    m_docs->clear();
    m_nodeCount = 0;
}

void DocWhereUsedCtl::ApplyTreeSettings()
{
    // Lines, plus and minus boxes, pictures and text; the selection stays
    // visible when the tree loses the focus.
    m_docs->setRootIsDecorated(true);
    // The tree never indents a level by less than its plus and minus boxes
    // take, however small the indentation asked for.
    m_docs->setIndentation(std::max(kMinIndentPixels, Twips::SizeToPixels(kIndentTwips)));
}

// ---- Opening and expanding ------------------------------------------------------------

void DocWhereUsedCtl::OpenSelected()
{
    const QList<QTreeWidgetItem*> selected = m_docs->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* node = selected.first();
    const QString key = KeyOf(node);
    if (!key.isEmpty()) {
        const QString foodKey = IdFromKey(key);
        if (GlobalX::IsPlainNumericId(foodKey)) {
            Q_EMIT OpenDocument(GlobalX::GetFoodIdPart(foodKey));
            m_docs->setFocus();
        }
        return;
    }
    QTreeWidgetItem* parent = node->parent();
    RemoveNode(node);
    if (parent)
        FillUsers(parent, true);
}

bool DocWhereUsedCtl::IsWaiting(const QTreeWidgetItem* node)
{
    return node->childCount() == 1 && node->child(0)->text(0).compare(kPlaceholder, Qt::CaseInsensitive) == 0;
}

void DocWhereUsedCtl::Docs_Expand(QTreeWidgetItem* node)
{
    if (m_ignoreExpand || !IsWaiting(node))
        return;
    RemoveNode(node->child(0));
    FillUsers(node, true);
    ExpandQuietly(node);
    SortChildren(node);
    m_docs->scrollToItem(node);
}

void DocWhereUsedCtl::Docs_KeyDown(bool& used, int key, Qt::KeyboardModifiers modifiers)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || modifiers != Qt::NoModifier)
        return;
    used = true;
    OpenSelected();
    const QList<QTreeWidgetItem*> selected = m_docs->selectedItems();
    if (!selected.isEmpty())
        selected.first()->setExpanded(true);
}

void DocWhereUsedCtl::Docs_MouseUp(Qt::MouseButton button, const QPoint& position)
{
    if (button != Qt::RightButton)
        return;
    m_menu->popup(m_docs->viewport()->mapToGlobal(position));
}

// ---- Layout and font ------------------------------------------------------------------

void DocWhereUsedCtl::UserControl_Resize()
{
    ArrangeControls();
}

void DocWhereUsedCtl::ArrangeControls()
{
    QPalette frame = m_rect->palette();
    frame.setColor(QPalette::WindowText,
                   SystemColours::Resolve(MainModule::PaneBorderColour, QApplication::palette(m_rect)));
    m_rect->setPalette(frame);
    m_rect->show();
    m_rect->setGeometry(0, 0, width(), height());
    const int bw = m_rect->lineWidth();
    m_docs->setGeometry(bw, bw + 2, GlobalX::NonNegative(width() - 2 * bw),
                        GlobalX::NonNegative(height() - (2 * bw + 2)));
    m_notifyMsg->move(Twips::ToPixels(100), Twips::ToPixels(100));
    m_notifyMsg->resize(GlobalX::NonNegative(m_docs->width() - Twips::SizeToPixels(150)),
                        m_notifyMsg->sizeHint().height());
}

void DocWhereUsedCtl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QStringLiteral("Font"))
        FollowAmbientFont();
}
