/*
 * Loads folder rows from the database into a tree widget and turns clicks, keys, label edits and
 * drops into calls on the view and signals for its host. Refresh is the main path: it finds the
 * database control, notes the selection by key, empties the tree, lists the folders and selects
 * again. A new binding or a folder notice leads there, while one-folder mode loads through SetID.
 * A rebuild deletes the nodes, so code that spans one has to hold keys instead of pointers, and
 * m_nodes must be emptied together with the tree.
 */
#include "shell/FoldersView.h"

#include "core/VariantConvert.h"
#include "shell/FoldersViewParts.h"

#include "controls/DBCC.h"
#include "controls/PropertyBag.h"
#include "core/AppColours.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/Publics.h"
#include "core/TimerClass.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "platform/SystemColours.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>

const QString FoldersView::kModule = QStringLiteral("FoldersView");
const QString FoldersView::kFoldersSection = QStringLiteral("Folders");

namespace {

const QString kRootKey = QStringLiteral("ROOT");
const QString kRootText = QStringLiteral("All Folders");

// The database keeps the deleted-items and templates folders by id in its
// properties, so the folder's kind comes from those ids; the root folder
// (-1) holds the database itself and is no folder of any kind here.
const QString kFolderKind = QStringLiteral("IIf(ID=?,1,IIf(ID=?,2,0))");
// The kind is computed in the inner query so that the outer one can filter and sort by it:
// ordinary folders come first, then deleted items, then templates. The two placeholders take the
// deleted-items id and then the templates id. The type list is joined in as text, so it must be
// plain numbers such as "0,-1,2".
QString FoldersSql(const QString& typeList)
{
    return QStringLiteral("SELECT Name,ID,FolderType  FROM (SELECT Name,ID,") + kFolderKind +
           QStringLiteral(" AS FolderType FROM Folders WHERE ID<>-1)  WHERE FolderType IN (") + typeList +
           QStringLiteral(") ORDER BY FolderType,Name;");
}
// Takes three values in this order: the deleted-items id, the templates id and the id of the
// folder wanted.
const QString kOneFolderSql =
    QStringLiteral("SELECT Name,ID,") + kFolderKind + QStringLiteral(" AS FolderType  FROM Folders  WHERE ID=?");

// Persisted properties and the user's settings of the two special folders.
const QString kEnabled = QStringLiteral("Enabled");
const QString kDataSource = QStringLiteral("DataSource");
const QString kShowDeletedItemsProperty = QStringLiteral("ShowDeletedItemsFolder");
const QString kShowStandardProperty = QStringLiteral("ShowStandardFolders");
const QString kShowTemplatesProperty = QStringLiteral("ShowTemplatesFolder");
const QString kShowHiddenKey = QStringLiteral("ShowHiddenFolders");

// Item data roles on column 0, counted up from Qt::UserRole to keep clear of Qt's own. A role that
// was never set reads as an empty text or 0.
enum NodeRole { KeyRole = Qt::UserRole, ImageRole, SelectedImageRole, ExpandedImageRole };

// Space the tree keeps from the border, in pixels beside the border's width.
constexpr int kTreeInsetLeft = 4;
constexpr int kTreeInsetTop = 2;
constexpr int kBorderWidth = 1;
constexpr int kIndentation = 16;

using VariantConvert::TextOrEmpty;

}  // namespace

// ---- The tree ----------------------------------------------------------------

FolderTree::FolderTree(FoldersView* view) : QTreeWidget(view), m_view(view) {}

// Every way of starting an edit passes through here, so this is where the view can refuse one. The
// answer starts as false, so a check that does not reach its result opens no editor.
bool FolderTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    QTreeWidgetItem* node = itemFromIndex(index);
    bool allowed = false;
    m_view->Handle("Tree_BeforeLabelEdit", [&] { allowed = m_view->Tree_BeforeLabelEdit(node); });
    if (!allowed || !QTreeWidget::edit(index, trigger, event))
        return false;
    // The key is kept because the name is stored later, when a rebuild may already have deleted
    // this node.
    m_view->m_editingKey = FoldersView::NodeKey(node);
    m_editing = index;
    return true;
}

// Closes the editor without a commit: the typed text is dropped and setModelData is not called.
void FolderTree::DropEditor()
{
    if (!IsEditing())
        return;
    if (QWidget* editor = indexWidget(m_editing))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void FolderTree::mousePressEvent(QMouseEvent* event)
{
    // The right button selects the folder under it, so the menu it opens acts
    // on that folder (a new folder is made inside it); on empty space it
    // keeps the selection.
    if (event->button() == Qt::RightButton) {
        if (QTreeWidgetItem* node = itemAt(event->position().toPoint()))
            setCurrentItem(node);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

// The base class was not given the right button's press, so it is not given the release either.
void FolderTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void FolderTree::dragEnterEvent(QDragEnterEvent* event)
{
    DragOver(event);
}

void FolderTree::dragMoveEvent(QDragMoveEvent* event)
{
    DragOver(event);
}

// Entering and moving share this test. The effect starts as ignore, so a drag is taken when the
// view names another effect and refused otherwise.
void FolderTree::DragOver(QDragMoveEvent* event)
{
    Qt::DropAction effect = Qt::IgnoreAction;
    m_view->Handle("Tree_OLEDragOver", [&] {
        effect = m_view->Tree_OLEDragOver(event->mimeData(), event->buttons(), event->position().toPoint());
    });
    if (effect == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    // The view's effect can differ from the one the drag source proposed, so it is set before the
    // event is accepted.
    event->setDropAction(effect);
    event->accept();
}

void FolderTree::dropEvent(QDropEvent* event)
{
    // Refused until the view's handler says otherwise. The base class is not called, so the tree
    // widget never inserts dropped items of its own accord.
    event->ignore();
    m_view->Handle("Tree_OLEDragDrop", [&] { m_view->Tree_Drop(event); });
}

FolderLabelDelegate::FolderLabelDelegate(FoldersView* view) : QStyledItemDelegate(view), m_view(view) {}

void FolderLabelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    (void)model;
    (void)index;
    // The typed name is taken once the editor has closed: storing it rebuilds
    // the tree, which must not happen under the editor's own commit.
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    // Text and key are copied now: by the time the queued call runs the editor is gone, and
    // m_editingKey may belong to another edit.
    const QString typed = line->text();
    const QString key = m_view->m_editingKey;
    QPointer<FoldersView> view(m_view);
    QMetaObject::invokeMethod(
        m_view,
        [view, key, typed] {
            if (view)
                view->Handle("Tree_AfterLabelEdit", [&] { view->Tree_AfterLabelEdit(key, typed); });
        },
        Qt::QueuedConnection);
}

// ---- The control -----------------------------------------------------------------

FoldersView::FoldersView(QWidget* parent)
    : UserControl(kModule, parent), m_tree(new FolderTree(this)), m_rect(new QFrame(this))
{
    DebugMod::Proc trace(15130001);
    setObjectName(QStringLiteral("FoldersView"));
    m_rect->setObjectName(QStringLiteral("rect"));
    m_rect->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_rect->setLineWidth(kBorderWidth);
    // The frame lies beneath the tree, which is inset from it, so the border and a narrow margin
    // stay visible.
    m_rect->lower();
    m_tree->setObjectName(QStringLiteral("Tree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIndentation(kIndentation);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on a node that is already selected starts an edit, which FolderTree::edit may still
    // refuse.
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked);
    // Replaces the default delegate, which would write the typed text straight into the node.
    m_tree->setItemDelegate(new FolderLabelDelegate(this));
    m_tree->setAcceptDrops(true);
    m_tree->viewport()->setAcceptDrops(true);
    // The tree takes drops but starts no drags.
    m_tree->setDragDropMode(QAbstractItemView::DropOnly);
    // The commands have to be in place before a host can call ShowFolders, SetShow1Folder or
    // ReadProperties, which switch them directly.
    BuildMenus();
    WireTree();
    connect(&AppEvents::Instance(), &AppEvents::FolderChanged, this,
            [this](const QString& databasePath, int32_t folderId) {
        Handle("mAppEvents_FolderChanged", [&] { mAppEvents_FolderChanged(databasePath, folderId); });
    });
}

FoldersView::~FoldersView()
{
    // The tree is a child widget and is destroyed after this class's own members. Closing the
    // editor here keeps a late commit from reaching m_editingKey once it is gone.
    m_tree->DropEditor();
}

QTreeWidget* FoldersView::Tree() const
{
    return m_tree;
}

void FoldersView::WireTree()
{
    // Qt sends itemClicked for a mouse click on a node, so selecting a node in code, as a rebuild
    // does, raises no Click.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { Handle("Tree_NodeClick", [this] { Q_EMIT Click(); }); });
    auto* keys = new InputRelay(m_tree);
    keys->OnKeyDown = [this](KeyArgs& args) { Handle("Tree_KeyDown", [&] { Tree_KeyDown(args); }); };
    // Enter (13) raises Click before KeyPress, so a folder reached with the arrow keys can be
    // chosen without the mouse.
    keys->OnKeyPress = [this](int16_t& keyAscii) {
        Handle("Tree_KeyPress", [&] {
            if (keyAscii == 13)
                Q_EMIT Click();
            Q_EMIT KeyPress(keyAscii);
        });
    };
    keys->OnKeyUp = [this](KeyArgs& args) { Handle("Tree_KeyUp", [&] { Q_EMIT KeyUp(args); }); };
    // A scroll area gets its mouse events on the viewport, so this relay watches the viewport
    // while the key relay watches the tree.
    auto* mouse = new InputRelay(m_tree->viewport(), m_tree);
    mouse->OnMouseUp = [this](MouseArgs& args) { Handle("Tree_Mouseup", [&] { Tree_MouseUp(args); }); };
    mouse->OnDblClick = [this](MouseArgs&) { Handle("Tree_DblClick", [this] { Q_EMIT DblClick(); }); };
}

// ---- Keys and nodes ----------------------------------------------------------------

QString FoldersView::KeyFromId(int32_t folderId)
{
    return QStringLiteral("X") + QString::number(folderId);
}

// Drops the first character whatever it is and reads the rest as a number: "X42" gives 42, while
// "_X42" leaves "X42", which is no number, and gives 0.
int32_t FoldersView::IdFromKey(const QString& key)
{
    if (key.isEmpty() || key == kRootKey)
        return -1;
    bool ok = false;
    const int32_t id = key.mid(1).toInt(&ok);
    return ok ? id : 0;
}

// Standard and templates without deleted items give "0,-1,2". With all three off the list is
// "-1,-1,-1", which is still valid SQL and matches no row.
QString FoldersView::FolderTypeList(bool standard, bool deletedItems, bool templates)
{
    return QLatin1String(standard ? "0," : "-1,") + QLatin1String(deletedItems ? "1," : "-1,") +
           QLatin1String(templates ? "2" : "-1");
}

QString FoldersView::NodeKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

int FoldersView::NodeImage(const QTreeWidgetItem* node)
{
    return node ? node->data(0, ImageRole).toInt() : 0;
}

int FoldersView::NodeSelectedImage(const QTreeWidgetItem* node)
{
    return node ? node->data(0, SelectedImageRole).toInt() : 0;
}

int FoldersView::NodeExpandedImage(const QTreeWidgetItem* node)
{
    return node ? node->data(0, ExpandedImageRole).toInt() : 0;
}

QIcon FoldersView::Image(int index)
{
    static const char* const kFiles[] = {":/folders/folder.svg", ":/folders/folder-open.svg",
                                         ":/folders/deleted-items.svg", ":/folders/templates-open.svg",
                                         ":/folders/templates.svg"};
    // Numbers count from 1, so 1 reads the first file and 5 the last; 0 or 6 gives a null icon.
    if (index < 1 || index > 5)
        return QIcon();
    return QIcon(QString::fromLatin1(kFiles[index - 1]));
}

// Appends the node under the parent, or at the top level when the parent is null, and records it
// in m_nodes. The tree widget owns the node; m_nodes holds a bare pointer.
QTreeWidgetItem* FoldersView::AddNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                                      int selectedImage, int expandedImage)
{
    auto* node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(m_tree, {text});
    // Without this flag Qt would open no editor at all. Whether a given folder may be renamed is
    // decided later, in Tree_BeforeLabelEdit.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    node->setData(0, KeyRole, key);
    node->setData(0, ImageRole, image);
    node->setData(0, SelectedImageRole, selectedImage);
    node->setData(0, ExpandedImageRole, expandedImage);
    // One icon carries the three pictures: the view draws the selected mode
    // for a selected node and the on state for an expanded one.
    QIcon icon;
    const auto addPicture = [&icon](int index, QIcon::Mode mode, QIcon::State state) {
        if (index != 0)
            icon.addPixmap(Image(index).pixmap(16, 16), mode, state);
    };
    addPicture(image, QIcon::Normal, QIcon::Off);
    addPicture(selectedImage, QIcon::Selected, QIcon::Off);
    // With no expanded image an open node keeps its closed pictures: images 1 and 2 with 0 show 1,
    // or 2 when selected, in both states. With 2 as the expanded image, an open node shows 2
    // whether selected or not.
    const int open = expandedImage != 0 ? expandedImage : image;
    const int openSelected = expandedImage != 0 ? expandedImage : selectedImage;
    addPicture(open, QIcon::Normal, QIcon::On);
    addPicture(openSelected, QIcon::Selected, QIcon::On);
    node->setIcon(0, icon);
    m_nodes.push_back(node);
    return node;
}

// Clearing the widget deletes its nodes, so the pointers in m_nodes are dead from that moment and
// must go too. Node pointers held by a caller die as well.
void FoldersView::ClearTree()
{
    m_tree->clear();
    m_nodes.clear();
}

// Scans in the order of adding and returns the first match.
QTreeWidgetItem* FoldersView::getNode(const QString& key) const
{
    for (QTreeWidgetItem* node : m_nodes) {
        if (NodeKey(node) == key)
            return node;
    }
    return nullptr;
}

// In Qt an item can be current without being selected, so both are tested before it counts as the
// user's choice.
QTreeWidgetItem* FoldersView::SelectedNode() const
{
    QTreeWidgetItem* node = m_tree->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

void FoldersView::SelectNode(QTreeWidgetItem* node)
{
    if (node) {
        m_tree->setCurrentItem(node);
        return;
    }
    // Leaves nothing current and nothing selected, so SelectedNode gives null and ID gives -1.
    m_tree->setCurrentItem(nullptr);
    m_tree->clearSelection();
}

// ---- Public interface ----------------------------------------------------------------

QString FoldersView::FolderName() const
{
    const QTreeWidgetItem* node = SelectedNode();
    return node ? node->text(0) : QString();
}

int32_t FoldersView::ID() const
{
    // No selection needs no test of its own: a null node gives an empty key, and an empty key
    // gives -1.
    return IdFromKey(NodeKey(SelectedNode()));
}

QVariant FoldersView::docid() const
{
    return SelectedNode() ? QVariant(QString()) : QVariant();
}

bool FoldersView::IsSpecialFolder(int32_t folderId) const
{
    // With no control bound there are no ids to compare, so no folder counts as special.
    if (!m_db)
        return false;
    return folderId == m_db->templatesfolderid() || folderId == m_db->DeletedItemsFolderID();
}

bool FoldersView::Enabled() const
{
    return m_tree->isEnabled();
}

void FoldersView::SetEnabled(bool enabled)
{
    // Switches the tree alone; the view itself stays enabled, and Enabled reads the same widget
    // back.
    m_tree->setEnabled(enabled);
    Q_EMIT PropertyChanged(kEnabled);
}

void FoldersView::SetDataSourceName(const QString& name)
{
    DebugMod::Proc trace(15130002);
    m_dataSource = name;
    Q_EMIT PropertyChanged(kDataSource);
    // An empty name makes the lookup in Refresh leave m_db as it is, so this line is what unbinds
    // the old control.
    m_db = nullptr;
    Refresh();
}

void FoldersView::SetDataSource(DBCC* control)
{
    DebugMod::Proc trace(15130003);
    m_db = control;
    // A name left here would make the lookup in Refresh replace the control just bound.
    m_dataSource.clear();
    Refresh();
}

void FoldersView::Update(QObject* host, bool toDocument, bool force)
{
    (void)host;
    (void)toDocument;
    (void)force;
    Refresh();
}

void FoldersView::SetShowDeleteditemsFolder(bool show)
{
    m_showDeletedItems = show;
    Q_EMIT PropertyChanged(kShowDeletedItemsProperty);
}

void FoldersView::SetShowStandardFolders(bool show)
{
    m_showStandard = show;
    Q_EMIT PropertyChanged(kShowStandardProperty);
}

void FoldersView::SetShowTemplatesFolder(bool show)
{
    m_showTemplates = show;
    Q_EMIT PropertyChanged(kShowTemplatesProperty);
}

void FoldersView::ShowFolders(bool showDeletedItems, bool showTemplates, bool showStandard)
{
    DebugMod::Proc trace(15130004);
    m_showDeletedItems = showDeletedItems;
    m_showTemplates = showTemplates;
    m_showStandard = showStandard;
    Command(QStringLiteral("ShowTemplatesFolderCmd"))->setEnabled(false);
    Command(QStringLiteral("ShowDeleteditemsFolderCmd"))->setEnabled(false);
    Refresh();
}

void FoldersView::SetShow1Folder(bool on)
{
    DebugMod::Proc trace(15130005);
    m_show1Folder = on;
    Command(QStringLiteral("ShowTemplatesFolderCmd"))->setEnabled(!on);
    Command(QStringLiteral("ShowDeleteditemsFolderCmd"))->setEnabled(!on);
    // Refresh lists by the three flags in either mode; the single folder appears with the next
    // SetID.
    Refresh();
}

void FoldersView::SetShowAllFolders(bool show)
{
    m_showAllFolders = show;
    Refresh();
}

bool FoldersView::IsShowHiddenFolders() const
{
    if (!m_db)
        return false;
    // Each database keeps its own value of this setting; without a stored one, hidden folders stay
    // hidden.
    return m_db->GetUserSettingBoolean(kFoldersSection, kShowHiddenKey, false);
}

void FoldersView::SetIsShowHiddenFolders(bool show)
{
    DebugMod::Proc trace(15130006);
    if (m_db)
        m_db->SaveUserSettingBoolean(kFoldersSection, kShowHiddenKey, show);
    Refresh();
    // The selected folder may just have been left out and its neighbour selected instead, so the
    // host is prompted to read the ID again.
    Q_EMIT Click();
}

void FoldersView::mAppEvents_FolderChanged(const QString& databasePath, int32_t folderId)
{
    (void)folderId;
    // Ids are each database's own: another database's folders are none of
    // this tree's.
    if (m_db && !AppEvents::IsSameDatabase(databasePath, m_db->databasepath()))
        return;
    // With no control bound the path test is passed over and the rebuild still runs, which gives a
    // named control that was not found earlier another chance.
    if (!m_addingFolder)
        Refresh();
}

void FoldersView::SetID(int32_t id)
{
    DebugMod::Proc trace(15130007);
    if (m_show1Folder)
        LoadOneFolder(id);
    // In list mode an unknown id keeps the old selection. In one-folder mode the tree has already
    // been emptied, so an unknown id leaves it empty.
    if (QTreeWidgetItem* node = getNode(KeyFromId(id)))
        SelectNode(node);
}

// ---- Loading ----------------------------------------------------------------------

void FoldersView::LookUpDataSource()
{
    // While a name is set, each lookup overwrites m_db, with null if no DBCC comes back. Without a
    // name the control given to SetDataSource stays. The search starts from the top-level window
    // the view is in at that moment.
    if (!m_dataSource.isEmpty())
        m_db = qobject_cast<DBCC*>(Publics::FindDBCCByName(window(), m_dataSource));
}

bool FoldersView::HasDatabase()
{
    // A control can be bound while it has no database open, so both are tested.
    return m_db && m_db->DB() != nullptr;
}

bool FoldersView::IsTemplateDatabase() const
{
    // Compares what follows the last dot, in any case: "menu.kvt" counts, "menu.kvt.bak" does not.
    // LoadFolders shows the folders beginning with "_" in such a database whatever the setting.
    return m_db && QFileInfo(m_db->databasepath()).suffix().compare(QLatin1String("KVT"), Qt::CaseInsensitive) == 0;
}

void FoldersView::Refresh()
{
    DebugMod::Proc trace(15130008);
    LookUpDataSource();
    TimerClass stopwatch;
    // Hidden while it is rebuilt, so that half-filled states are not drawn; each way out below has
    // to show it again.
    m_tree->hide();
    // The selection and the node beside it, should the selected folder go.
    QTreeWidgetItem* selected = SelectedNode();
    // Taken as a key because ClearTree deletes the node that selected points to.
    QString key = NodeKey(selected);
    QString neighbourKey;
    if (selected) {
        QTreeWidgetItem* parent = selected->parent();
        const int at = parent ? parent->indexOfChild(selected) : m_tree->indexOfTopLevelItem(selected);
        const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
        const auto sibling = [&](int index) {
            return parent ? parent->child(index) : m_tree->topLevelItem(index);
        };
        // The next sibling is preferred, then the one before. Among X3, X5 and X9, a selected X5
        // notes X9 and a selected X9 notes X5; an only child notes nothing.
        if (at + 1 < count)
            neighbourKey = NodeKey(sibling(at + 1));
        else if (at > 0)
            neighbourKey = NodeKey(sibling(at - 1));
    }
    ClearTree();
    m_tree->setRootIsDecorated(true);
    // Without a database the tree stays empty but visible, and the old selection is not carried
    // over to a later rebuild.
    if (!HasDatabase()) {
        m_tree->show();
        return;
    }
    LoadFolders(*m_db);
    RestoreSelection(key, neighbourKey);
    m_tree->show();
    m_tree->viewport()->update();
    update();
    DebugMod::WriteLog(QStringLiteral("REFRESH FOLDERVIEW (") + stopwatch.ElapsedSeconds() + QStringLiteral("secs)"),
                       false, false);
}

void FoldersView::LoadFolders(DBCC& db)
{
    // The ids must keep this order: the first placeholder marks kind 1, deleted items, and the
    // second kind 2, templates.
    const auto rs = db.DB()->OpenRecordset(FoldersSql(FolderTypeList(m_showStandard, m_showDeletedItems, m_showTemplates)),
                                           DAOConst::dbOpenSnapshot, false,
                                           {db.DeletedItemsFolderID(), db.templatesfolderid()});
    // Without the root the ordinary folders are added at the top level, since AddNode takes a null
    // parent that way. The two special folders stand beside the root in either case.
    QTreeWidgetItem* root = m_showAllFolders ? AddNode(nullptr, kRootKey, kRootText, kFolderImage, kOpenFolderImage)
                                             : nullptr;
    const bool showHidden = IsShowHiddenFolders();
    const bool templateDatabase = IsTemplateDatabase();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = rs->FValueLng(QStringLiteral("ID"), -1);
        const QString key = KeyFromId(id);
        // A folder with no name gets one made from its key: id 12 shows as "FolderX12".
        QString name = TextOrEmpty(rs->FValue(QStringLiteral("Name")));
        if (name.isEmpty())
            name = QStringLiteral("Folder") + key;
        switch (rs->FValueLng(QStringLiteral("FolderType"), -1)) {
        case kOrdinaryFolder:
            // The test covers ordinary folders alone; a special folder beginning with "_" is still
            // listed. The continue leaves the switch and goes on to the loop's MoveNext, so the
            // row is passed over.
            if (name.startsWith(QLatin1Char('_')) && !showHidden && !templateDatabase)
                continue;
            AddNode(root, key, name, kFolderImage, kOpenFolderImage);
            break;
        case kDeletedItemsFolder:
            AddNode(nullptr, key, name, kDeletedItemsImage, kDeletedItemsImage);
            break;
        case kTemplatesFolder:
            AddNode(nullptr, key, name, kTemplatesImage, kTemplatesImage);
            break;
        default:
            // The query yields 0, 1 or 2, so this is reached when it and the constants no longer
            // agree. The folder is still shown, and the assertion reports the mismatch.
            AddNode(nullptr, key, name, kFolderImage, kOpenFolderImage);
            WER::Assert(false, QStringLiteral("DV768988797"));
        }
    }
    rs->CloseRS();
    if (root)
        root->setExpanded(true);
}

// An earlier selection is looked for by its own key, then by its neighbour's, then taken as the
// single node there is. If none of these fits, nothing is selected, so the host does not get a
// folder the user never chose.
void FoldersView::RestoreSelection(const QString& key, const QString& neighbourKey)
{
    const int nodeCount = static_cast<int>(m_nodes.size());
    if (!key.isEmpty()) {
        QTreeWidgetItem* node = getNode(key);
        if (!node)
            node = getNode(neighbourKey);
        if (!node && nodeCount == 1)
            node = m_nodes.front();
        SelectNode(node);
        if (node)
            m_tree->scrollToItem(node);
        return;
    }
    // Nothing was selected before, so the first node is taken: the root when it is shown,
    // otherwise the first folder by kind and name.
    if (nodeCount == 1) {
        SelectNode(m_nodes.front());
    } else if (nodeCount > 1) {
        // A first node without a key is passed over for the second, which exists because this
        // branch needs more than one node.
        if (!NodeKey(m_nodes.front()).isEmpty()) {
            SelectNode(m_nodes.front());
        } else {
            WER::Assert(nodeCount >= 2, QStringLiteral("FV7972487"));
            SelectNode(m_nodes[1]);
        }
    }
}

// Replaces the whole tree with one folder, whatever the three flags and the hidden-folder setting
// say. It selects nothing itself; SetID does that afterwards.
void FoldersView::LoadOneFolder(int32_t folderId)
{
    Handle("Refresh", [&] {
        ClearTree();
        LookUpDataSource();
        // This leaves the lambda with the tree already emptied.
        if (!HasDatabase())
            return;
        // The order follows the query's placeholders: the two ids that decide the kind, then the
        // folder to read.
        const auto rs = m_db->DB()->OpenRecordset(kOneFolderSql, DAOConst::dbOpenSnapshot, false,
                                                  {m_db->DeletedItemsFolderID(), m_db->templatesfolderid(), folderId});
        if (!rs->IsEOF()) {
            const QString key = KeyFromId(rs->FValueLng(QStringLiteral("ID"), -1));
            const QString name = TextOrEmpty(rs->FValue(QStringLiteral("Name")));
            switch (rs->FValueLng(QStringLiteral("FolderType"), -1)) {
            case kOrdinaryFolder:
                // Here an expanded image is passed, unlike in LoadFolders, so an expanded node
                // shows the open folder even when it is not selected.
                AddNode(nullptr, key, name, kFolderImage, kOpenFolderImage, kOpenFolderImage);
                break;
            case kDeletedItemsFolder:
                AddNode(nullptr, key, name, kDeletedItemsImage, kDeletedItemsImage, kOpenFolderImage);
                break;
            case kTemplatesFolder:
                AddNode(nullptr, key, name, kTemplatesImage, kTemplatesImage, kOpenFolderImage);
                break;
            default:
                AddNode(nullptr, key, name, kFolderImage, kOpenFolderImage, kOpenFolderImage);
                WER::Assert(false, QStringLiteral("DV768988797"));
            }
        }
        rs->CloseRS();
        m_tree->viewport()->update();
    });
}

// ---- Design properties ----------------------------------------------------------------

void FoldersView::InitProperties()
{
    // Sets the defaults for a new control without a rebuild; they agree with the defaults
    // ReadProperties and WriteProperties pass.
    m_dataSource.clear();
    m_showDeletedItems = true;
    m_showStandard = true;
    m_showTemplates = true;
}

void FoldersView::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        // Values go straight to the widget and the fields, not through the setters, so reading a
        // design raises no PropertyChanged.
        m_tree->setEnabled(PropertyBag::Read(bag, kEnabled, true).toBool());
        m_tree->setIndentation(kIndentation);
        m_dataSource = PropertyBag::Read(bag, kDataSource, QString()).toString();
        m_showStandard = PropertyBag::Read(bag, kShowStandardProperty, true).toBool();
        m_showDeletedItems = PropertyBag::Read(bag, kShowDeletedItemsProperty, true).toBool();
        m_showTemplates = PropertyBag::Read(bag, kShowTemplatesProperty, true).toBool();
        // The user's own choice of the two special folders wins over the design.
        m_showDeletedItems = Win32API::GetBoolSetting(kFoldersSection, QStringLiteral("ShowDeletedItemssFolder"), true);
        // The fallback differs from the design's: with no stored choice the templates folder is
        // hidden, while the deleted items are shown.
        m_showTemplates = Win32API::GetBoolSetting(kFoldersSection, QStringLiteral("ShowTemplatesFolder"), false);
        // The menu's check marks have to follow the flags as finally settled, so they are set
        // after the user's settings are read.
        Command(QStringLiteral("ShowTemplatesFolderCmd"))->setChecked(m_showTemplates);
        Command(QStringLiteral("ShowDeleteditemsFolderCmd"))->setChecked(m_showDeletedItems);
        Refresh();
    });
}

void FoldersView::WriteProperties(QVariantMap& bag) const
{
    // The last argument is the default and must equal the one ReadProperties passes, or a value
    // missing from the bag would come back changed.
    PropertyBag::Write(bag, kEnabled, m_tree->isEnabled(), true);
    PropertyBag::Write(bag, kDataSource, m_dataSource, QString());
    PropertyBag::Write(bag, kShowDeletedItemsProperty, m_showDeletedItems, true);
    PropertyBag::Write(bag, kShowStandardProperty, m_showStandard, true);
    PropertyBag::Write(bag, kShowTemplatesProperty, m_showTemplates, true);
}

// ---- Layout ----------------------------------------------------------------------

void FoldersView::UserControl_Resize()
{
    QPalette palette = m_rect->palette();
    // A plain box frame is drawn in the WindowText colour. It is resolved at each layout, so a
    // changed system colour shows after the next resize.
    palette.setColor(QPalette::WindowText, SystemColours::Resolve(MainModule::PaneBorderColour));
    m_rect->setPalette(palette);
    m_rect->show();
    m_rect->setGeometry(0, 0, width(), height());
    const int border = m_rect->lineWidth();
    m_tree->setFrameShape(QFrame::NoFrame);
    // With a border of 1, a view of 200 by 100 puts the tree at 5,3 with a size of 194 by 96,
    // which leaves one pixel for the border at the right and bottom. A view narrower than the
    // insets gives 0 and not a negative size.
    m_tree->setGeometry(border + kTreeInsetLeft, border + kTreeInsetTop,
                        std::max(0, width() - (2 * border + kTreeInsetLeft)),
                        std::max(0, height() - (2 * border + kTreeInsetTop)));
}

void FoldersView::UserControl_AmbientChanged(const QString& propertyName)
{
    // Of the host's ambient properties, the font is the one followed here; other names are
    // ignored.
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}
