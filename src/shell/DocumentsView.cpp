#include "shell/DocumentsView.h"

#include "controls/DBCC.h"
#include "controls/ItemTextTips.h"
#include "controls/OLEDragDropObject.h"
#include "controls/WhereUsedFrm.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "core/Publics.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/TimerClass.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/TextOrder.h"
#include "platform/InputArgs.h"
#include "platform/KeyCodes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractListModel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>

const QString DocumentsView::kModule = QStringLiteral("DocumentsView");
QString DocumentsView::NoDocumentsHintText()
{
    // The import of another database is named as the product's menu names it.
    return QStringLiteral("No foods yet. File > Import brings them in: USDA Standard Reference... a food composition "
                          "release, ") +
           GlobalX::GetAppTitle() +
           QStringLiteral(" Database... the foods of another database. File > New starts a document.");
}

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kSearching = QStringLiteral("Searching...");
const QString kViewSection = QStringLiteral("View");
const QString kShowTypeKey = QStringLiteral("DocShowType");
const QString kDataSourceProperty = QStringLiteral("DataSource");
constexpr int kKeyRole = Qt::UserRole;

// Row fields of the listing query, by index.
enum Field { FieldName = 0, FieldFolder, FieldUserId, FieldId, FieldDocIcon, FieldTemplIcon };

// The refresh waits this long after a trigger, so that several give one.
constexpr int kRefreshDelayMs = 100;
// Rows go in for at most this long per tick; the first tick comes soon, the
// others leave the window time to answer in between.
constexpr float kSliceSeconds = 0.1f;
constexpr int kFirstSliceMs = 10;
constexpr int kNextSliceMs = 50;
// A row costs the list less than a look at the clock: the slice's time is
// read after every few rows.
constexpr int32_t kRowsPerClockRead = 4;
// The list lays out this many rows before it shows and the rest in the
// moments after, so a search that lets through thousands of rows shows its
// first ones at once.
constexpr int kLayoutBatch = 1000;
// More rows than a first paint shows: they are sorted before it, the rest
// after it.
constexpr size_t kFirstSorted = 256;

// The folders the listing takes in the all-folders views: ordinary ones,
// that is neither the deleted items nor the templates. The database keeps
// these two by id in its properties, so that is how they are told apart.
const QString kAllFoldersHead = QStringLiteral(
    "Select d!Name as Name,f!Name as Folder,d!SourceID as UserID,d!ID as ID,d!Icon as DocIcon,t!Icon as TemplIcon"
    " from Documents d, Documents t, Folders f"
    " WHERE (d!FolderID=f!ID)"
    " AND (d!BasedOnTemplateID=t!ID)"
    " AND (f!ID<>? AND f!ID<>?)");
const QString kNotHidden = QStringLiteral(" AND NOT f!Name LIKE \"_*\" ");
// The same folders, their names matched once each rather than once a row.
const QString kInFoldersNotHidden = QStringLiteral(" AND f!ID IN (SELECT ID FROM Folders WHERE NOT Name LIKE \"_*\")");
const QString kAllFoldersOrder = QStringLiteral(" ORDER BY d!Name;");
const QString kOneFolderSelects = QStringLiteral(
    "Select d!Name as Name,\"\" AS Folder,d!SourceID as UserID,d!ID as ID,d!Icon as DocIcon,t!Icon as TemplIcon"
    " from Documents d, Documents t"
    " WHERE d!FolderID=?"
    " AND (d!BasedOnTemplateID=t.ID)"
    " UNION"
    " Select d!Name as Name,\"\" AS Folder,d!SourceID as UserID,d!ID as ID,d!Icon as DocIcon,d!Icon as TemplIcon"
    " from Documents d"
    " WHERE d!FolderID=?"
    " AND d!BasedOnTemplateID IS NULL");
const QString kOneFolderOrder = QStringLiteral(" ORDER BY Name;");
// The listing is read unsorted and sorted by name as ORDER BY would: the
// engine's sorter takes a third of a second over a hundred thousand names.
const QString kUnordered = QStringLiteral(";");
// The all-folders listing is the join above made here: the documents and
// the folders each read once, without a look-up of the folder and of the
// template for every document.
const QString kFolderNamesSql = QStringLiteral("Select ID, Name from Folders;");
const QString kDocumentCountSql = QStringLiteral("Select Count(*) from Documents;");
const QString kDocumentRowsSql =
    QStringLiteral("Select Name, SourceID, ID, Icon, FolderID, BasedOnTemplateID from Documents;");
namespace DocumentColumn {
enum : int { Name = 0, UserId, Id, Icon, Folder, Template };
}  // namespace DocumentColumn
const QString kFolderDocumentsSql =
    QStringLiteral("Select Name,ID,DocType from Documents where folderid=?  order by Name;");
const QString kAllFoldersSql = QStringLiteral(
    "Select Name,ID,IIf(ID=?,1,IIf(ID=?,2,0)) AS FolderType from Folders order by Name;");

using VariantConvert::TextOrEmpty;

// The display type a stored setting gives: a number from 0 to 2, else 1.
int32_t DisplayTypeOf(const QString& stored)
{
    bool numeric = false;
    const double value = stored.trimmed().toDouble(&numeric);
    if (!numeric || value < -0.5 || value >= 2.5)
        return DocumentsView::kNameAndId;
    return Rounding::CInt(value);
}

const QIcon& DocumentIcon(int index)
{
    // The four document pictures, made once: a folder of thousands of
    // documents shares them. A row whose icon is no index shows none.
    static const QList<QIcon> pictures = [] {
        QList<QIcon> icons;
        for (QStyle::StandardPixmap picture : {QStyle::SP_FileIcon, QStyle::SP_FileDialogContentsView,
                                               QStyle::SP_FileDialogDetailedView, QStyle::SP_DirIcon})
            icons.append(QApplication::style()->standardIcon(picture));
        return icons;
    }();
    static const QIcon none;
    return index >= 1 && index <= pictures.size() ? pictures.at(index - 1) : none;
}

}  // namespace

// The rows the list shows: the listing's rows that pass the filter, as far
// as the timed load has gone. Nothing is copied per row: the texts are made
// as the list paints them, so a listing of a hundred thousand documents
// goes in or out in one step.
class DocumentsModel : public QAbstractListModel {
public:
    explicit DocumentsModel(DocumentsView* view) : QAbstractListModel(view), m_view(view) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_view->m_loaded; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_view->m_loaded)
            return {};
        const DocumentsView::ListingRow& listed = m_view->ListedRow(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_view->ItemText(index.row());
        case Qt::DecorationRole:
            return DocumentIcon(listed.icon);
        case kKeyRole:
            return DocumentsView::KeyFromId(listed.id);
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || index.row() >= m_view->m_loaded)
            return false;
        m_view->RenameListedRow(index.row(), value.toString());
        Q_EMIT dataChanged(index, index);
        return true;
    }

    // The whole list changes: emptied, or its rows replaced.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginAppend(int first, int last) { beginInsertRows({}, first, last); }
    void EndAppend() { endInsertRows(); }
    void BeginRemove(int row) { beginRemoveRows({}, row, row); }
    void EndRemove() { endRemoveRows(); }

private:
    DocumentsView* m_view;
};

// The list itself: hands its keys, clicks, moves and label edits to the
// view's handlers before (or instead of) its own handling.
class DocumentsList : public QListView {
public:
    explicit DocumentsList(DocumentsView* view) : QListView(view), m_view(view)
    {
        setItemDelegate(new LabelDelegate(this, view));
    }

    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        bool used = false;
        m_view->Handle("Docs_KeyDown", [&] {
            m_view->Docs_KeyDown(event);
            used = event->isAccepted();
        });
        if (used)
            return;
        QListView::keyPressEvent(event);
        const int16_t typed = InputArgs::KeyAscii(*event);
        if (typed != 0) {
            int keyAscii = typed;
            m_view->Handle("Docs_KeyPress", [&] { Q_EMIT m_view->KeyPress(keyAscii); });
        }
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        const KeyArgs args = InputArgs::FromKeyEvent(*event);
        int keyCode = args.KeyCode;
        int shift = args.Shift;
        m_view->Handle("Docs_KeyUp", [&] { Q_EMIT m_view->KeyUp(keyCode, shift); });
        QListView::keyReleaseEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint position = event->position().toPoint();
        m_view->Handle("Docs_MouseDown", [&] { m_view->Docs_MouseDown(position); });
        // A right button only selects on its release.
        if (event->button() != Qt::RightButton)
            QListView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint position = event->position().toPoint();
        m_view->Handle("Docs_MouseMove", [&] { m_view->Docs_MouseMove(event->buttons(), position); });
        if (!(event->buttons() & (Qt::LeftButton | Qt::RightButton)) || !indexAt(position).isValid())
            QListView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::RightButton)
            QListView::mouseReleaseEvent(event);
        const QPoint position = event->position().toPoint();
        m_view->Handle("Docs_MouseUp", [&] { m_view->Docs_MouseUp(event->button(), position); });
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QListView::mouseDoubleClickEvent(event);
        m_view->Handle("Docs_DblClick", [&] { Q_EMIT m_view->DblClick(); });
    }
    void paintEvent(QPaintEvent* event) override
    {
        QListView::paintEvent(event);
        m_view->Docs_Painted();
    }

private:
    // Ends a label edit through the view, which may cancel it.
    class LabelDelegate : public QStyledItemDelegate {
    public:
        LabelDelegate(QObject* parent, DocumentsView* view) : QStyledItemDelegate(parent), m_view(view) {}
        void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
        {
            const auto* line = qobject_cast<QLineEdit*>(editor);
            if (!line)
                return;
            const QString typed = line->text();
            bool cancel = true;
            m_view->Handle("Docs_AfterLabelEdit", [&] { m_view->Docs_AfterLabelEdit(typed, cancel); });
            if (!cancel)
                model->setData(index, typed);
        }

    private:
        DocumentsView* m_view;
    };

    DocumentsView* m_view;
};

DocumentsView::DocumentsView(QWidget* parent)
    : UserControl(kModule, parent),
      m_docs(new DocumentsList(this)),
      m_model(new DocumentsModel(this)),
      m_notifyMsg(new QLabel(QStringLiteral("This folder is empty."), this)),
      m_noDocumentsHint(new QLabel(NoDocumentsHintText(), this)),
      m_rect(new QFrame(this)),
      m_loadTimer(new QTimer(this)),
      m_timer(new QTimer(this)),
      m_menu(new QMenu(this))
{
    DebugMod::Proc trace(15120001);
    setObjectName(kModule);
    setFocusPolicy(Qt::StrongFocus);
    static_cast<QFrame*>(m_rect)->setFrameShape(QFrame::Box);
    m_rect->setObjectName(QStringLiteral("rect"));
    m_notifyMsg->setObjectName(QStringLiteral("NotifyMsg"));
    m_notifyMsg->hide();
    m_noDocumentsHint->setObjectName(QStringLiteral("NoDocumentsHint"));
    m_noDocumentsHint->setWordWrap(true);
    m_noDocumentsHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noDocumentsHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noDocumentsHint->setContentsMargins(2, 2, 2, 2);
    m_noDocumentsHint->hide();
    m_docs->setObjectName(QStringLiteral("Docs"));
    m_docs->setModel(m_model);
    m_docs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_docs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_docs->setIconSize(QSize(16, 16));
    m_docs->setUniformItemSizes(true);
    m_docs->setLayoutMode(QListView::Batched);
    m_docs->setBatchSize(kLayoutBatch);
    m_docs->setFrameShape(QFrame::NoFrame);
    m_docs->setMouseTracking(true);
    m_docs->raise();

    m_loadTimer->setObjectName(QStringLiteral("LoadDocListTimer"));
    m_loadTimer->setInterval(kFirstSliceMs);
    connect(m_loadTimer, &QTimer::timeout, this, [this] {
        if (!Handle("LoadDocListTimer_Timer", [this] { LoadDocListTimer_Timer(); }))
            m_loadTimer->stop();
    });
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(kRefreshDelayMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!Handle("Timer_Timer", [this] { Timer_Timer(); }))
            m_timer->stop();
    });

    m_menu->setObjectName(QStringLiteral("DocumentsContextMenu"));
    m_deleteCmd = m_menu->addAction(QStringLiteral("&Delete\tDel"));
    m_deleteCmd->setObjectName(QStringLiteral("DeleteCmd"));
    connect(m_deleteCmd, &QAction::triggered, this, [this] { Handle("DeleteCmd_Click", [this] { DeleteCmd_Click(); }); });
    m_renameCmd = m_menu->addAction(QStringLiteral("&Rename\tF2"));
    m_renameCmd->setObjectName(QStringLiteral("RenameCmd"));
    connect(m_renameCmd, &QAction::triggered, this, [this] { Handle("RenameCmd_Click", [this] { RenameCmd_Click(); }); });
    m_menu->addSeparator()->setObjectName(QStringLiteral("BeforeWhereUsedSep"));
    m_whereUsedCmd = m_menu->addAction(QStringLiteral("Where &Used..."));
    m_whereUsedCmd->setObjectName(QStringLiteral("WhereUsedCmd"));
    connect(m_whereUsedCmd, &QAction::triggered, this,
            [this] { Handle("WhereUsedCmd_Click", [this] { WhereUsedCmd_Click(); }); });
    // The list has no new command of its own: the host's File menu makes documents.
    m_newCmd = m_menu->addAction(QStringLiteral("&New"));
    m_newCmd->setObjectName(QStringLiteral("NewCmd"));
    m_newCmd->setVisible(false);
    m_menu->addSeparator()->setObjectName(QStringLiteral("BeforeShowIDSep"));
    QMenu* showMenu = m_menu->addMenu(QStringLiteral("&Show"));
    showMenu->setObjectName(QStringLiteral("ShowMenu"));
    const QStringList showCaptions{QStringLiteral("Name Only"), QStringLiteral("Name + ID"), QStringLiteral("ID + Name")};
    for (int i = 0; i < showCaptions.size(); ++i) {
        QAction* entry = showMenu->addAction(showCaptions.at(i));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, i] {
            Handle("ShowType_Click", [this, i] {
                ApplyShowType(i);
                Refresh();
            });
        });
        m_showType.append(entry);
    }

    connect(&AppEvents::Instance(), &AppEvents::DocumentChanged, this,
            [this](const QString& databasePath, int32_t docId) {
        Handle("mAppevents_DocumentChanged",
               [this, &databasePath, docId] { mAppevents_DocumentChanged(databasePath, docId); });
    });
    // A folder renamed, added or removed changes the folder names listed.
    connect(&AppEvents::Instance(), &AppEvents::FolderChanged, this, [this](const QString& databasePath, int32_t) {
        if (!m_db || AppEvents::IsSameDatabase(databasePath, m_db->databasepath()))
            m_listing.valid = false;
    });
    ArrangeControls();
}

DocumentsView::~DocumentsView() = default;

QListView* DocumentsView::Docs() const
{
    return m_docs;
}

// ---- Binding -----------------------------------------------------------------

void DocumentsView::SetDataSourceName(const QString& name)
{
    DebugMod::Proc trace(15120002);
    m_dataSource = name;
    if (!m_changedProperties.contains(kDataSourceProperty))
        m_changedProperties.append(kDataSourceProperty);
    m_db = nullptr;
    Refresh();
}

void DocumentsView::UserControl_ReadProperties(const QVariantMap& bag)
{
    m_dataSource = bag.value(kDataSourceProperty, QString()).toString();
}

void DocumentsView::UserControl_WriteProperties(QVariantMap& bag) const
{
    if (m_dataSource.isEmpty())
        bag.remove(kDataSourceProperty);
    else
        bag.insert(kDataSourceProperty, m_dataSource);
}

QStringList DocumentsView::TakeChangedProperties()
{
    return std::exchange(m_changedProperties, QStringList());
}

void DocumentsView::SetDataSource(DBCC* control)
{
    DebugMod::Proc trace(15120003);
    m_db = control;
    m_dataSource.clear();
    Setfolderid(kAllFolders);
}

void DocumentsView::Update(QObject* host, bool toDocument, bool force)
{
    (void)host;
    (void)toDocument;
    (void)force;
    Refresh();
}

bool DocumentsView::HasDatabase()
{
    return m_db && !m_db->iserror() && m_db->DB() != nullptr;
}

// ---- Refresh and the timed load ----------------------------------------------

DocumentsView::Listing DocumentsView::ListingQuery(int32_t folderId, bool ordered) const
{
    const QVariantList special{m_db ? m_db->DeletedItemsFolderID() : -1, m_db ? m_db->templatesfolderid() : -1};
    if (folderId == kAllFoldersWithHidden)
        return {kAllFoldersHead + (ordered ? kAllFoldersOrder : kUnordered), special};
    if (folderId == kAllFolders)
        return ordered ? Listing{kAllFoldersHead + kNotHidden + kAllFoldersOrder, special}
                       : Listing{kAllFoldersHead + kInFoldersNotHidden + kUnordered, special};
    return {kOneFolderSelects + (ordered ? kOneFolderOrder : kUnordered), {folderId, folderId}};
}

void DocumentsView::Refresh()
{
    Refresh(false);
}

void DocumentsView::Refresh(bool filterOnly)
{
    DebugMod::Proc trace(15120004);
    m_timer->stop();
    m_filterOnlyPending = false;
    if (!m_dataSource.isEmpty())
        m_db = qobject_cast<DBCC*>(Publics::FindDBCCByName(window(), m_dataSource));
    ReadDisplayType();
    TimerClass stopwatch;
    SplitFilter();
    m_notifyMsg->setText(kSearching);
    ShowNoDocumentsHint(false);
    ShowList(false);
    EmptyList();
    if (!HasDatabase()) {
        // Rows of a database no longer at hand must never arrive, and no
        // search is under way.
        m_loadTimer->stop();
        ForgetListing();
        m_notifyMsg->clear();
        ShowList(true);
        return;
    }
    m_loadTimer->stop();
    if (!filterOnly || !HasListing())
        ReadListing();
    FilterListing();
    m_loadTimer->start(kFirstSliceMs);
    ShowList(true);
    DebugMod::WriteLog(QStringLiteral("REFRESH Docs=") + stopwatch.ElapsedSeconds() + QStringLiteral("secs"), false,
                       false);
}

void DocumentsView::EmptyList()
{
    if (m_loaded == 0)
        return;
    m_model->BeginReset();
    m_loaded = 0;
    m_model->EndReset();
}

bool DocumentsView::HasListing() const
{
    return m_listing.valid && !m_listing.database.expired() && m_listing.database.lock() == m_db->DB() &&
           m_listing.folder == m_currentFolder;
}

void DocumentsView::ForgetListing()
{
    EmptyList();
    m_listing = {};
    m_shown.clear();
    m_shownWords.reset();
}

void DocumentsView::ReadAllFoldersRows(std::vector<ListingRow>& read, std::vector<QVariant>& names) const
{
    // The folders listed, by id, with their names.
    const bool withHidden = m_currentFolder == kAllFoldersWithHidden;
    const int32_t deleted = m_db->DeletedItemsFolderID();
    const int32_t templates = m_db->templatesfolderid();
    std::unordered_map<int32_t, QString> folders;
    {
        const auto rs = m_db->DB()->OpenRecordset(kFolderNamesSql, DAOConst::dbOpenSnapshot, false);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QVariant id = rs->FieldValue(0);
            const QVariant name = rs->FieldValue(1);
            // A hidden folder's name starts with "_"; one without a name
            // passes no test of its name, so it is hidden too.
            if (id.isNull() || id.toInt() == deleted || id.toInt() == templates ||
                (!withHidden && (name.isNull() || name.toString().startsWith(QLatin1Char('_')))))
                continue;
            folders.emplace(id.toInt(), TextOrEmpty(name));
        }
        rs->CloseRS();
    }
    // The documents in the order the table holds them, as the join's scan
    // read them; each must be based on a document of the table.
    size_t count = 0;
    {
        const auto rs = m_db->DB()->OpenRecordset(kDocumentCountSql, DAOConst::dbOpenSnapshot, false);
        count = rs->IsEOF() ? 0 : static_cast<size_t>(std::max(0, rs->FieldValue(0).toInt()));
        rs->CloseRS();
    }
    read.reserve(count);
    names.reserve(count);
    std::vector<int32_t> ids;
    ids.reserve(count);
    const auto rs = m_db->DB()->OpenRecordset(kDocumentRowsSql, DAOConst::dbOpenSnapshot, false);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QVariant id = rs->FieldValue(DocumentColumn::Id);
        if (!id.isNull())
            ids.push_back(id.toInt());
        const QVariant folderId = rs->FieldValue(DocumentColumn::Folder);
        const QVariant templateId = rs->FieldValue(DocumentColumn::Template);
        if (folderId.isNull() || templateId.isNull())
            continue;
        const auto folder = folders.find(folderId.toInt());
        if (folder == folders.end())
            continue;
        ListingRow listed;
        names.push_back(rs->FieldValue(DocumentColumn::Name));
        listed.nullName = names.back().isNull();
        listed.name = TextOrEmpty(names.back());
        listed.folder = folder->second;
        listed.userId = TextOrEmpty(rs->FieldValue(DocumentColumn::UserId));
        listed.id = id.toInt();
        listed.icon = rs->FieldValue(DocumentColumn::Icon).toInt();
        listed.templateId = templateId.toInt();
        read.push_back(std::move(listed));
    }
    rs->CloseRS();
    std::sort(ids.begin(), ids.end());
    size_t kept = 0;
    for (size_t i = 0; i < read.size(); ++i) {
        if (!std::binary_search(ids.begin(), ids.end(), read[i].templateId))
            continue;
        if (kept != i) {
            read[kept] = std::move(read[i]);
            names[kept] = std::move(names[i]);
        }
        ++kept;
    }
    read.resize(kept);
    names.resize(kept);
}

void DocumentsView::ReadListing()
{
    // Row by row as the query gives them, then in name order.
    std::vector<ListingRow> read;
    std::vector<QVariant> names;
    double updateId = 0;
    if (m_currentFolder == kAllFolders || m_currentFolder == kAllFoldersWithHidden) {
        if (const auto database = m_db->DBClass())
            updateId = database->CurrentUpdateID();
        ReadAllFoldersRows(read, names);
        ForgetListing();
    } else {
        const Listing listing = ListingQuery(m_currentFolder, false);
        const auto rs = m_db->DB()->OpenRecordset(listing.sql, DAOConst::dbOpenSnapshot, false, listing.values);
        ForgetListing();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            ListingRow listed;
            names.push_back(rs->FieldValue(FieldName));
            listed.nullName = names.back().isNull();
            listed.name = TextOrEmpty(names.back());
            listed.folder = TextOrEmpty(rs->FieldValue(FieldFolder));
            listed.userId = TextOrEmpty(rs->FieldValue(FieldUserId));
            listed.id = rs->FieldValue(FieldId).toInt();
            listed.icon = rs->FieldValue(FieldDocIcon).toInt();
            read.push_back(std::move(listed));
        }
        rs->CloseRS();
    }
    // The rows a first paint shows come first in name order, and the last
    // row, whose size the list gives every row; the rest in the order read
    // until something asks for them (EnsureSorted): the list paints before
    // a hundred thousand names are sorted.
    m_listing.rows.reserve(read.size());
    for (const int32_t at : TextOrder::FirstInOrder(names, kFirstSorted))
        m_listing.rows.push_back(std::move(read[static_cast<size_t>(at)]));
    m_listing.unsortedFrom = read.size() > kFirstSorted ? static_cast<int32_t>(kFirstSorted) : -1;
    // The search's texts wait until the list shows (PrepareSearch): the
    // list needs none of them to show.
    m_listing.database = m_db->DB();
    m_listing.folder = m_currentFolder;
    m_listing.updateId = updateId;
    m_listing.valid = true;
}

bool DocumentsView::ListedDocuments(std::vector<DBClass::ListedDocument>& listed, double& updateId) const
{
    if (!m_listing.valid || m_listing.folder != kAllFolders || !m_db || m_listing.database.expired() ||
        m_listing.database.lock() != m_db->DB())
        return false;
    EnsureSorted();
    listed.clear();
    listed.reserve(m_listing.rows.size());
    for (const ListingRow& row : m_listing.rows)
        listed.push_back({row.id, row.name, row.userId, row.folder, row.templateId});
    updateId = m_listing.updateId;
    return true;
}

QString DocumentsView::RowText(const ListingRow& row) const
{
    if (m_displayType == kNameOnly || row.userId.isEmpty())
        return row.name;
    return m_displayType == kNameAndId ? row.name + QStringLiteral(" -- ") + row.userId
                                       : row.userId + QStringLiteral(" -- ") + row.name;
}

void DocumentsView::EnsureSorted() const
{
    if (m_listing.unsortedFrom < 0)
        return;
    const auto from = static_cast<size_t>(m_listing.unsortedFrom);
    m_listing.unsortedFrom = -1;
    std::vector<ListingRow>& rows = m_listing.rows;
    // The last row is in its place already.
    const size_t end = rows.size() - 1;
    std::vector<QVariant> names;
    names.reserve(end - from);
    for (size_t i = from; i < end; ++i)
        names.push_back(rows[i].nullName ? QVariant() : QVariant(rows[i].name));
    std::vector<ListingRow> rest;
    rest.reserve(names.size());
    for (const int32_t at : TextOrder::StableOrder(names))
        rest.push_back(std::move(rows[from + static_cast<size_t>(at)]));
    std::move(rest.begin(), rest.end(), rows.begin() + static_cast<std::ptrdiff_t>(from));
}

void DocumentsView::MakeTexts()
{
    EnsureSorted();
    m_listing.filter.Clear();
    for (ListingRow& listed : m_listing.rows) {
        listed.text = RowText(listed);
        m_listing.filter.Add(listed.text);
    }
    m_listing.filter.Index();
    m_listing.textsType = m_displayType;
}

void DocumentsView::FilterListing()
{
    const auto rows = static_cast<int32_t>(m_listing.rows.size());
    if (m_filter.isEmpty()) {
        m_shown.resize(static_cast<size_t>(rows));
        std::iota(m_shown.begin(), m_shown.end(), 0);
        m_shownWords = QStringList();
        return;
    }
    EnsureSorted();
    if (m_listing.textsType != m_displayType) {
        MakeTexts();
        m_shownWords.reset();
    }
    // Words that only lengthen the last ones can let through only rows that
    // passed before: those are all the new filter needs to look at.
    const bool narrows = m_shownWords && ListingFilter::Narrows(*m_shownWords, m_filterWords);
    m_shown = m_listing.filter.Match(m_filterWords, narrows ? &m_shown : nullptr);
    m_shownWords = m_filterWords;
}

void DocumentsView::ReadDisplayType()
{
    if (!HasDatabase()) {
        ApplyShowType(kNameAndId);
        return;
    }
    // Stored again only when the stored text is not the type it gives: a
    // refresh comes at every keystroke of a search.
    const QString stored = m_db->GetUserSetting(kViewSection, kShowTypeKey, QStringLiteral("0"));
    const int32_t type = DisplayTypeOf(stored);
    ApplyShowType(type, stored != QString::number(type));
}

void DocumentsView::ApplyShowType(int32_t type)
{
    ApplyShowType(type, true);
}

void DocumentsView::ApplyShowType(int32_t type, bool store)
{
    m_displayType = type;
    for (int i = 0; i < m_showType.size(); ++i)
        m_showType.at(i)->setChecked(i == type);
    if (store && HasDatabase())
        m_db->SaveUserSetting(kViewSection, kShowTypeKey, type);
}

void DocumentsView::SplitFilter()
{
    m_filter = m_filter.trimmed();
    if (DevEnvSwitch() && !m_filter.isEmpty())
        m_filter = m_filter.section(QLatin1Char('/'), 0, 0);
    m_filterWords = m_filter.isEmpty() ? QStringList{QString()} : m_filter.split(QLatin1Char(' '));
}

int32_t DocumentsView::RowCount() const
{
    return static_cast<int32_t>(m_shown.size());
}

void DocumentsView::LoadDocListTimer_Timer()
{
    DebugMod::Proc trace(15120005);
    m_loadTimer->stop();
    TimerClass stopwatch;
    const int32_t rows = RowCount();
    ShowList(false);
    int32_t next = m_loaded;
    while (next < rows && stopwatch.ElapsedTime() < kSliceSeconds)
        next = std::min(rows, next + kRowsPerClockRead);
    if (next > m_loaded) {
        m_model->BeginAppend(m_loaded, next - 1);
        m_loaded = next;
        m_model->EndAppend();
    }
    if (m_loaded < rows) {
        m_loadTimer->start(kNextSliceMs);
        return;
    }
    ShowList(true);
    ShowNoDocumentsHint(true);
    // The search's texts are made once the list has painted its rows, before
    // the first keystroke; a list that does not show makes them now.
    m_searchPending = true;
    if (!m_docs->isVisible())
        PrepareSearch();
}

// The notice lies where the list does and shows only while the list is
// hidden.
void DocumentsView::ShowList(bool shown)
{
    m_docs->setVisible(shown);
    m_notifyMsg->setVisible(!shown);
}

// Only the listing of every folder can tell that the database holds
// nothing but its templates; it shows once that listing has gone in.
void DocumentsView::ShowNoDocumentsHint(bool loaded)
{
    const bool allFolders = m_currentFolder == kAllFolders || m_currentFolder == kAllFoldersWithHidden;
    const bool shown = loaded && allFolders && m_listing.valid && m_listing.rows.empty();
    m_noDocumentsHint->setVisible(shown);
    if (shown)
        m_noDocumentsHint->raise();
}

void DocumentsView::Docs_Painted()
{
    if (!m_searchPending || m_prepareQueued)
        return;
    // A paint before the list has laid out its rows draws none: the texts
    // wait for the paint that shows them.
    if (m_model->rowCount(QModelIndex()) > 0 && !m_docs->indexAt(QPoint(1, 1)).isValid())
        return;
    m_prepareQueued = true;
    QTimer::singleShot(0, this, [this] { Handle("PrepareSearch", [this] { PrepareSearch(); }); });
}

void DocumentsView::PrepareSearch()
{
    m_prepareQueued = false;
    if (!m_searchPending)
        return;
    m_searchPending = false;
    EnsureSorted();
    if (m_listing.valid && m_listing.textsType != m_displayType)
        MakeTexts();
}

bool DocumentsView::IsBusy() const
{
    return IsRefreshScheduled() || IsLoading() || m_searchPending;
}

bool DocumentsView::ShowsDocument(int32_t id) const
{
    // Rows not yet sorted may stand anywhere in the list: any of them with
    // the id counts, without sorting them for the question.
    const auto& rows = m_listing.rows;
    if (m_listing.unsortedFrom >= 0 &&
        std::any_of(rows.begin() + std::min<size_t>(static_cast<size_t>(m_listing.unsortedFrom), rows.size()),
                    rows.end(), [id](const ListingRow& row) { return row.id == id; }))
        return true;
    return std::any_of(m_shown.begin(), m_shown.end(), [&rows, id](int32_t listed) {
        return rows[static_cast<size_t>(listed)].id == id;
    });
}

const DocumentsView::ListingRow& DocumentsView::ListedRow(int row) const
{
    const auto listed = static_cast<size_t>(m_shown[static_cast<size_t>(row)]);
    if (m_listing.unsortedFrom >= 0 && listed >= static_cast<size_t>(m_listing.unsortedFrom) &&
        listed + 1 < m_listing.rows.size())
        EnsureSorted();
    return m_listing.rows[listed];
}

QString DocumentsView::ItemText(int row) const
{
    const ListingRow& listed = ListedRow(row);
    QString text = m_listing.textsType == m_displayType ? listed.text : RowText(listed);
    if (!listed.folder.isEmpty())
        text += QStringLiteral(" [") + listed.folder + QLatin1Char(']');
    return text;
}

void DocumentsView::RenameListedRow(int row, const QString& name)
{
    EnsureSorted();
    const int32_t listedRow = m_shown[static_cast<size_t>(row)];
    ListingRow& listed = m_listing.rows[static_cast<size_t>(listedRow)];
    listed.name = name;
    // Texts not made yet are made from the rows as they are then.
    if (m_listing.textsType != m_displayType)
        return;
    listed.text = RowText(listed);
    m_listing.filter.Replace(listedRow, listed.text);
}

void DocumentsView::RemoveListedRow(int row)
{
    m_model->BeginRemove(row);
    m_shown.erase(m_shown.begin() + row);
    --m_loaded;
    m_model->EndRemove();
    // The listing still holds the row: the next refresh reads it again.
    m_listing.valid = false;
}

bool DocumentsView::FilterMatch(const QString& text, const QStringList& words)
{
    return std::all_of(words.begin(), words.end(),
                       [&](const QString& word) { return ListingFilter::WordFound(text, word); });
}

bool DocumentsView::IsLoading() const
{
    return m_loadTimer->isActive();
}

bool DocumentsView::IsRefreshScheduled() const
{
    return m_timer->isActive();
}

void DocumentsView::RestartScheduledRefresh()
{
    if (!m_timer->isActive())
        return;
    m_timer->start(kRefreshDelayMs);
    if (!m_awaitingFirstPaint.isValid() && m_docs->viewport()->isVisibleTo(window())) {
        m_awaitingFirstPaint.start();
        m_docs->viewport()->installEventFilter(this);
    }
}

bool DocumentsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_docs->viewport() && event->type() == QEvent::Paint && m_awaitingFirstPaint.isValid()) {
        m_awaitingFirstPaint.invalidate();
        m_docs->viewport()->removeEventFilter(this);
    }
    return UserControl::eventFilter(watched, event);
}

// ---- Folder choice, filter and notices ----------------------------------------

void DocumentsView::Setfolderid(int32_t folderId)
{
    if (folderId == m_currentFolder && folderId != kAllFolders)
        return;
    m_currentFolder = folderId;
    m_pendingFolder = folderId;
    ScheduleRefresh();
}

void DocumentsView::SetFolder(int32_t folderId)
{
    m_currentFolder = folderId;
    Refresh();
}

void DocumentsView::ShowContentsOfAllFolders(bool includeHidden)
{
    Setfolderid(includeHidden ? kAllFoldersWithHidden : kAllFolders);
}

void DocumentsView::SetFilter(const QString& text)
{
    m_filter = text;
    // Another filter over the rows already read needs no new reading,
    // unless something else is waiting for the refresh too.
    if (!m_timer->isActive())
        m_filterOnlyPending = true;
    m_timer->stop();
    m_timer->start(kRefreshDelayMs);
}

void DocumentsView::ScheduleRefresh()
{
    m_filterOnlyPending = false;
    m_timer->stop();
    m_timer->setInterval(kRefreshDelayMs);
    if (m_db)
        m_timer->start();
}

void DocumentsView::Timer_Timer()
{
    m_timer->stop();
    // The wait for the first paint below polls at a shorter interval; every
    // other start of the timer waits the whole delay.
    m_timer->setInterval(kRefreshDelayMs);
    if (WER::Terminating())
        return;
    // On a machine busy enough to draw the window later than the list's
    // wait, the rows wait for the list's first paint.
    constexpr qint64 kMostFirstPaintWaitMs = 2000;
    if (m_awaitingFirstPaint.isValid() && m_awaitingFirstPaint.elapsed() < kMostFirstPaintWaitMs) {
        m_timer->start(kRefreshDelayMs / 4);
        return;
    }
    const bool filterOnly = m_filterOnlyPending && m_currentFolder == m_pendingFolder;
    m_currentFolder = m_pendingFolder;
    Refresh(filterOnly);
}

void DocumentsView::mAppevents_DocumentChanged(const QString& databasePath, int32_t docId)
{
    // Ids are each database's own: another database's change is none of
    // this list's rows.
    if (m_db && !AppEvents::IsSameDatabase(databasePath, m_db->databasepath()))
        return;
    // A document the list shows may have left its folder (restored from
    // Deleted Items, moved, renamed elsewhere): the list is read again then
    // too, not only when the document now lies in the folder shown.
    const bool shown = ShowsDocument(docId);
    // A change anywhere may show in some listing: the rows are read again.
    m_listing.valid = false;
    if (!HasDatabase())
        return;
    const int32_t folder = m_db->DocFolderID(docId);
    if ((m_currentFolder == folder || m_currentFolder == kAllFolders || shown) && !m_ownChange) {
        m_pendingFolder = m_currentFolder;
        ScheduleRefresh();
    }
}

// ---- Selection -----------------------------------------------------------------

QString DocumentsView::KeyFromId(int32_t id)
{
    return QStringLiteral("D") + QString::number(id);
}

int32_t DocumentsView::IdFromKey(const QString& key)
{
    return key.mid(1).toInt();
}

int DocumentsView::SelectedRow() const
{
    // The row the list's commands act on: the current one when it is
    // selected, else the first selected one.
    const QItemSelectionModel* selection = m_docs->selectionModel();
    const QModelIndex current = m_docs->currentIndex();
    if (current.isValid() && selection->isSelected(current))
        return current.row();
    int first = -1;
    for (const QModelIndex& index : selection->selectedIndexes())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

std::vector<int> DocumentsView::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_docs->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int32_t DocumentsView::RowId(int row) const
{
    return ListedRow(row).id;
}

QString DocumentsView::value() const
{
    const int row = SelectedRow();
    return row >= 0 ? QString::number(RowId(row)) : QString();
}

QVariant DocumentsView::docid() const
{
    const int row = SelectedRow();
    return row >= 0 ? QVariant(RowId(row)) : QVariant();
}

QString DocumentsView::DocName() const
{
    const int row = SelectedRow();
    return row >= 0 ? ItemText(row) : QString();
}

int32_t DocumentsView::Count() const
{
    return m_loaded;
}

int32_t DocumentsView::CurrentIndex() const
{
    const int row = SelectedRow();
    return row >= 0 ? row + 1 : -1;
}

QModelIndex DocumentsView::IndexOf(int row) const
{
    return m_model->index(row, 0);
}

void DocumentsView::SelectOnly(int row)
{
    m_docs->selectionModel()->setCurrentIndex(IndexOf(row), QItemSelectionModel::ClearAndSelect);
}

void DocumentsView::SelectItem(int row, bool only)
{
    if (only)
        SelectOnly(row);
    else
        m_docs->selectionModel()->select(IndexOf(row), QItemSelectionModel::Select);
}

bool DocumentsView::IsItemSelected(int row) const
{
    return m_docs->selectionModel()->isSelected(IndexOf(row));
}

QRect DocumentsView::ItemRect(int row) const
{
    return m_docs->visualRect(IndexOf(row));
}

void DocumentsView::ScrollToItem(int row)
{
    m_docs->scrollTo(IndexOf(row));
}

int DocumentsView::FindItem(const QString& text, bool whole) const
{
    for (int row = 0; row < m_loaded; ++row) {
        const QString shown = ItemText(row);
        if (whole ? shown == text : shown.startsWith(text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

int DocumentsView::RowOfDocument(int32_t docId) const
{
    for (int row = 0; row < m_loaded; ++row)
        if (RowId(row) == docId)
            return row;
    return -1;
}

void DocumentsView::Find(const QString& text)
{
    DebugMod::Proc trace(15120006);
    const int found = FindItem(text, false);
    m_docs->clearSelection();
    if (found >= 0) {
        SelectOnly(found);
        ScrollToItem(found);
    }
    WER::Assert((SelectedRow() >= 0) == (found >= 0), QStringLiteral("DV767686"));
}

// ---- Layout and look ----------------------------------------------------------------

void DocumentsView::UserControl_Resize()
{
    ArrangeControls();
}

void DocumentsView::ArrangeControls()
{
    const int b = 1;  // the frame's line width in pixels
    const int w = width();
    const int h = height();
    m_rect->setGeometry(0, 0, w, h);
    const int listTop = b + 2;
    m_docs->setGeometry(b + 1, listTop, GlobalX::NonNegative(w - 2 * (b + 1)), GlobalX::NonNegative(h - (2 * b + 2)));
    m_notifyMsg->setGeometry(b + 3, listTop, GlobalX::NonNegative(w - 2 * (b + 3)), m_notifyMsg->sizeHint().height());
    const int hintWidth = GlobalX::NonNegative(w - 2 * (b + 3));
    m_noDocumentsHint->setGeometry(b + 3, listTop, hintWidth,
                                   std::min(GlobalX::NonNegative(h - listTop - b),
                                            m_noDocumentsHint->heightForWidth(hintWidth)));
    if (const int row = SelectedRow(); row >= 0)
        ScrollToItem(row);
}

void DocumentsView::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QStringLiteral("Font"))
        FollowAmbientFont();
}

int32_t DocumentsView::Width2() const
{
    return static_cast<int32_t>(Width());
}

int32_t DocumentsView::Height2() const
{
    return static_cast<int32_t>(Height());
}

// ---- Keys, mouse and the context menu ------------------------------------------------

void DocumentsView::keyPressEvent(QKeyEvent* event)
{
    // Enter in the list reaches here too when the list leaves it; only the
    // control's own Enter is a click.
    if (InputArgs::KeyCode(event->key()) == KeyCodes::Enter && hasFocus()) {
        Handle("UserControl_KeyDown", [this] { Q_EMIT Click(); });
        return;
    }
    UserControl::keyPressEvent(event);
}

void DocumentsView::Docs_KeyDown(QKeyEvent* event)
{
    const KeyArgs args = InputArgs::FromKeyEvent(*event);
    int keyCode = args.KeyCode;
    int shift = args.Shift;
    if (keyCode == KeyCodes::Delete && shift == 0) {
        DeleteCmd_Click();
        keyCode = 0;
    } else if (keyCode == KeyCodes::F2) {
        RenameCmd_Click();
        keyCode = 0;
    }
    const bool used = keyCode == 0;
    Q_EMIT KeyDown(keyCode, shift);
    event->setAccepted(used || keyCode == 0);
}

void DocumentsView::Docs_MouseDown(const QPoint& position)
{
    m_pressPosition = position;
}

void DocumentsView::Docs_MouseUp(Qt::MouseButton button, const QPoint& position)
{
    const int row = m_docs->indexAt(position).row();
    if (row < 0)
        return;
    const int selected = SelectedRow();
    if (selected < 0 || RowId(selected) != RowId(row)) {
        SelectOnly(row);
        return;
    }
    if (button == Qt::RightButton) {
        DocumentsContextMenu_Click();
        m_menu->popup(m_docs->viewport()->mapToGlobal(position));
    } else if (button == Qt::LeftButton) {
        Q_EMIT Click();
    }
}

void DocumentsView::DocumentsContextMenu_Click()
{
    const bool selected = SelectedRow() >= 0;
    m_deleteCmd->setEnabled(selected);
    m_whereUsedCmd->setEnabled(selected && HasDatabase());
    m_renameCmd->setEnabled(m_displayType == kNameOnly && m_currentFolder != kAllFolders && selected);
    if (HasDatabase())
        ApplyShowType(DisplayTypeOf(m_db->GetUserSetting(kViewSection, kShowTypeKey, QStringLiteral("0"))));
}

// ---- Where used ----------------------------------------------------------------------

WhereUsedFrm* DocumentsView::WhereUsedCmd_Click()
{
    const QVariant id = docid();
    if (id.isNull() || !HasDatabase())
        return nullptr;
    // A window of the list's top-level window, gone when the user closes it.
    auto* window = new WhereUsedFrm(this->window());
    connect(window, &WhereUsedFrm::OpenDocument, this, [this](int32_t docId) {
        Handle("WhereUsedFrm_OpenDocument", [&] { Q_EMIT RequestOpenDocument(docId); });
    });
    window->SetDB(m_db);
    window->SetSearchDocID(id.toInt());
    window->show();
    return window;
}

// ---- Delete ------------------------------------------------------------------------------

bool DocumentsView::IsDeletedItemsFolder() const
{
    return m_db && m_currentFolder == m_db->DeletedItemsFolderID();
}

QString DocumentsView::DeleteQuestion(bool forGood, int32_t count, const QString& text)
{
    const QString verb = forGood ? QStringLiteral("Are you sure you want to permanently delete ")
                                 : QStringLiteral("Are you sure you want to delete ");
    QString question = count == 1 ? verb + kCRLF + text + QLatin1Char('?')
                                  : verb + QStringLiteral("all ") + QString::number(count) + QStringLiteral(" items?");
    if (forGood)
        question += kCRLF + kCRLF + QStringLiteral("Note: You cannot undo this action.");
    return question;
}

void DocumentsView::DocDelete()
{
    DeleteCmd_Click();
}

void DocumentsView::DeleteCmd_Click()
{
    DebugMod::Proc trace(15121001);
    const int remembered = SelectedRow();
    if (remembered < 0 || !HasDatabase())
        return;
    const int32_t id = RowId(remembered);
    int32_t position = remembered + 1;
    const QString text = ItemText(remembered);
    bool can = false;
    m_db->CanDeleteDocument(id, can, true);
    if (!can)
        return;
    const auto count = static_cast<int32_t>(SelectedRows().size());
    const bool forGood = IsDeletedItemsFolder();
    bool yes = false;
    if (forGood) {
        // A plain box: the note stands as written and the stress test gets no
        // automatic answer to a delete that cannot be undone.
        MessageRequest request;
        request.text = DeleteQuestion(true, count, text);
        request.mainInstruction = request.text;
        request.style = GlobalX::MsgStyle::YesNoCancel;
        request.title = GlobalX::GetAppTitle();
        yes = MessageService::Instance().Show(request) == GlobalX::MsgResult::Yes;
    } else {
        yes = GlobalX::AskQuestion(DeleteQuestion(false, count, text), GlobalX::GetAppTitle());
    }
    if (yes) {
        DeleteSelected(forGood, position);
        if (position > Count())
            position = Count();
        if (position > 0)
            m_docs->selectionModel()->setCurrentIndex(IndexOf(position - 1), QItemSelectionModel::Select);
        int16_t action = forGood ? kActionDeleted : kActionMovedToDeletedItems;
        QString noId;
        QString noText;
        Q_EMIT UserAction(action, noId, noText);
    }
    m_docs->setFocus();
}

// Takes the selected documents out of the list as the database lets them
// go: deleted for good, or each one that may be deleted moved to the
// deleted items. A refused one stays, selected. position follows the
// remembered item's place.
void DocumentsView::DeleteSelected(bool forGood, int32_t& position)
{
    const int32_t deletedItems = m_db->DeletedItemsFolderID();
    if (!forGood)
        m_db->BeginTrans();
    int32_t i = 1;
    while (i <= Count()) {
        if (!IsItemSelected(i - 1)) {
            ++i;
            continue;
        }
        const int32_t docId = RowId(i - 1);
        bool done = false;
        m_ownChange = true;
        if (forGood) {
            m_db->DeleteDocument(docId, done, true);
        } else {
            m_db->CanDeleteDocument(docId, done, true);
            if (done)
                m_db->MoveDocument(docId, deletedItems);
        }
        m_ownChange = false;
        if (!done) {
            ++i;
            continue;
        }
        RemoveListedRow(i - 1);
        if (position > i)
            position = i;
    }
    if (!forGood)
        m_db->CommitTrans();
}

// ---- Rename --------------------------------------------------------------------------

void DocumentsView::DocRename()
{
    WER::Assert(false, QStringLiteral("Dv7671"));
}

void DocumentsView::RenameCmd_Click()
{
    if (IDESwitch() || m_displayType != kNameOnly || m_currentFolder == kAllFolders)
        return;
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_docs->selectionModel()->setCurrentIndex(IndexOf(row), QItemSelectionModel::ClearAndSelect);
    m_docs->edit(IndexOf(row));
}

bool DocumentsView::IsEditingLabel() const
{
    return m_docs->IsEditing();
}

void DocumentsView::Docs_AfterLabelEdit(const QString& typed, bool& cancel)
{
    DebugMod::Proc trace(15121002);
    cancel = true;
    const int row = SelectedRow();
    if (typed.trimmed().isEmpty() || row < 0 || !HasDatabase())
        return;
    const int32_t id = RowId(row);
    bool done = false;
    m_ownChange = true;
    m_db->RenameDocument(id, typed, done);
    m_ownChange = false;
    cancel = false;
    int16_t action = kActionRenamed;
    QString idText = QString::number(id);
    QString name = typed;
    Q_EMIT UserAction(action, idText, name);
}

// ---- Drag ------------------------------------------------------------------------------

void DocumentsView::Docs_MouseMove(Qt::MouseButtons buttons, const QPoint& position)
{
    int over = m_docs->indexAt(position).row();
    // A pointer that shook a little during a click drags nothing.
    const bool far = !m_pressPosition ||
                     (position - *m_pressPosition).manhattanLength() >= QApplication::startDragDistance();
    if ((buttons & (Qt::LeftButton | Qt::RightButton)) && over >= 0) {
        // Templates stay in their folder: no drag starts over one.
        if (far && HasDatabase() && m_db->DocFolderID(RowId(over)) != m_db->templatesfolderid())
            StartDrag();
    }
    over = m_docs->indexAt(position).row();
    UpdateTooltip(over);
}

// The item's place in the list, under its whole name where the list cuts it.
void DocumentsView::UpdateTooltip(int row)
{
    QString tip;
    if (row >= 0) {
        const QString whole = ItemTextTips::CutText(*m_docs, IndexOf(row));
        tip = (whole.isEmpty() ? QString() : whole + QLatin1Char('\n')) + QString::number(row + 1) +
              QStringLiteral(" of ") + QString::number(Count());
    }
    if (m_docs->toolTip() != tip)
        m_docs->setToolTip(tip);
}

QMimeData* DocumentsView::DragData() const
{
    DebugMod::Proc trace(15122001);
    OLEDragDropObject payload;
    payload.Setdbpath(m_db ? m_db->databasepath() : QString());
    for (const int row : SelectedRows())
        payload.Add(QString::number(RowId(row)));
    const QString problem = payload.CarryProblem();
    if (!problem.isEmpty()) {
        GlobalX::ShowInfo(problem, QString());
        return nullptr;
    }
    auto* data = new QMimeData;
    payload.ToMimeData(*data);
    return data;
}

void DocumentsView::StartDrag()
{
    QMimeData* data = DragData();
    if (!data)
        return;
    Docs_OLECompleteDrag(RunDrag(data));
}

Qt::DropAction DocumentsView::RunDrag(QMimeData* data)
{
    auto* drag = new QDrag(m_docs);
    drag->setMimeData(data);
    return drag->exec(Qt::CopyAction | Qt::MoveAction);
}

void DocumentsView::Docs_OLECompleteDrag(Qt::DropAction effect)
{
    if (effect & Qt::MoveAction)
        Refresh();
}

// ---- The stress test's operations -------------------------------------------------------

void DocumentsView::GotoNextItem()
{
    DebugMod::Proc trace(15123001);
    DebugMod::SafeDoEvents();
    if (Count() == 0)
        Refresh();
    if (!m_docs->isVisible())
        return;
    m_docs->setFocus();
    Publics::Sendkeys2(QStringLiteral("{DOWN}"), m_docs);
    Publics::Sendkeys2(QStringLiteral("{ENTER}"), m_docs);
    if (Count() > 0 && SelectedRow() == Count() - 1) {
        SelectOnly(0);
        Publics::Sendkeys2(QStringLiteral("{ENTER}"), m_docs);
    }
}

void DocumentsView::GotoFirstItem()
{
    if (Count() > 0)
        SelectOnly(0);
}

void DocumentsView::TestRenameCurrentItem()
{
    DebugMod::Proc trace(15123002);
    const int row = SelectedRow();
    if (Count() == 0 || row < 0)
        return;
    ScrollToItem(row);
    m_docs->setFocus();
    const QString name = ItemText(row).left(10) + QLatin1Char('-') + QString::number(GlobalX::RandomLong());
    Publics::Sendkeys2(QStringLiteral("{F2}"), nullptr);
    Publics::Sendkeys2(name, nullptr);
    Publics::Pause(100);
    Publics::Sendkeys2(QStringLiteral("{ENTER}"), nullptr);
}

void DocumentsView::TestDeleteCurrentItem()
{
    DebugMod::Proc trace(15123003);
    if (Count() == 0 || SelectedRow() < 0)
        return;
    m_docs->setFocus();
    Publics::Pause(100);
    Publics::Sendkeys2(QStringLiteral("{DELETE}"), m_docs);
    Publics::Pause(100);
}

// ---- Files and folders -----------------------------------------------------------------

void DocumentsView::MoveFile(const QString& source, const QString& destination)
{
    if (source.compare(destination, Qt::CaseInsensitive) == 0)
        return;
    QFile file(source);
    if (!file.rename(destination))
        GlobalX::ShowError(QStringLiteral("Unable to move file: ") + file.errorString(), QString());
}

void DocumentsView::CopyFile(const QString& source, const QString& destination)
{
    if (source.compare(destination, Qt::CaseInsensitive) == 0)
        return;
    QFile file(source);
    if (!file.exists()) {
        GlobalX::ShowError(QStringLiteral("Unable to copy file: ") + source + QStringLiteral(" does not exist"),
                           QString());
        return;
    }
    if (QFile::exists(destination) && !QFile::remove(destination)) {
        GlobalX::ShowError(QStringLiteral("Unable to copy file: ") + destination + QStringLiteral(" cannot be replaced"),
                           QString());
        return;
    }
    if (!file.copy(destination))
        GlobalX::ShowError(QStringLiteral("Unable to copy file: ") + file.errorString(), QString());
}

void DocumentsView::CopyItem(const QString& source, const QString& destination)
{
    const QFileInfo info(source);
    if (info.isDir()) {
        if (destination.isEmpty())
            GlobalX::ShowInfo(QStringLiteral("Cannot copy folders."), QString());
        return;
    }
    if (info.isFile()) {
        CopyFile(source, destination);
        return;
    }
    WER::Assert(false, QStringLiteral("DV5432"));
}

void DocumentsView::MoveDocumentByKeys(const QString& documentKey, const QString& folderKey)
{
    WER::Assert(false, QStringLiteral("X93434"));
    m_db->SetDocumentFolder(IdFromKey(documentKey), IdFromKey(folderKey));
}

QList<QVariantList> DocumentsView::FolderDocuments(int32_t folderId)
{
    if (!HasDatabase())
        return {};
    GlobalX::SetBusyState(true, false);
    const auto rs = m_db->DB()->OpenRecordset(kFolderDocumentsSql, DAOConst::dbOpenSnapshot, false, {folderId});
    QList<QVariantList> rows;
    if (!rs->IsEOF())
        rows = rs->GetRows(-1);
    rs->CloseRS();
    GlobalX::SetBusyState(false, false);
    return rows;
}

QList<QVariantList> DocumentsView::AllFolders()
{
    if (!HasDatabase())
        return {};
    const auto rs = m_db->DB()->OpenRecordset(kAllFoldersSql, DAOConst::dbOpenSnapshot, false,
                                              {m_db->DeletedItemsFolderID(), m_db->templatesfolderid()});
    QList<QVariantList> rows = rs->GetRows(-1);
    rs->CloseRS();
    return rows;
}

void DocumentsView::MoveDocumentToFolder(int32_t docId, int32_t folderId)
{
    m_db->Execute(QStringLiteral("UPDATE Documents SET FolderID=") + QString::number(folderId) +
                  QStringLiteral(" WHERE ID=") + QString::number(docId) + QLatin1Char(';'));
}
