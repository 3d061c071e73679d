/*
 * Stacks a search box, a folder tree, a document list and a where-used pane, with a draggable bar
 * above the list and another below it. A click in the tree chooses what the list loads, and a
 * click in the list sets the document the where-used pane looks up; when that lookup completes,
 * the layout runs again to show or hide the pane. Refresh finds the database if none is held yet
 * and hands it to the three panes. ArrangeControls does the layout in twips, starting from the
 * positions the user wanted, which are kept apart from those actually placed.
 */
#include "shell/DBView.h"

#include "controls/DBCC.h"
#include "controls/DocWhereUsedCtl.h"
#include "controls/KvTitle.h"
#include "controls/TextBox2.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "platform/KeyCodes.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

const QString DBView::kModule = QStringLiteral("DBView");

namespace {

// The error a lookup meets while the pane sits on no window yet.
constexpr int kNotSited = 398;
// The type of documents other documents use as foods.
constexpr int16_t kFoodDocType = 1;
const QString kDragColour = QStringLiteral("background-color: #E0E0E0;");

double AtLeastZero(double value)
{
    return std::max(0.0, value);
}

}  // namespace

// The search box has the container as its parent, not the pane, so the loops over children() below
// meet the container and not the box itself.
DBView::DBView(QWidget* parent)
    : UserControl(kModule, parent)
    , m_caption(new KvTitle(this))
    , m_searchContainer(new QWidget(this))
    , m_searchBox(new TextBox2(m_searchContainer))
    , m_folders(new FoldersView(this))
    , m_splitterBar(new QLabel(this))
    , m_documents(new DocumentsView(this))
    , m_splitterBarUnderDocs(new QLabel(this))
    , m_whereUsed(new DocWhereUsedCtl(this))
    , m_rect(new QFrame(this))
{
    DebugMod::Proc trace(13100001);
    setObjectName(QStringLiteral("DBView"));
    m_caption->setObjectName(QStringLiteral("DBViewCaption"));
    m_caption->SetCaption(QStringLiteral("Folders"));
    m_caption->hide();
    m_searchContainer->setObjectName(QStringLiteral("SearchContainer"));
    m_searchBox->setObjectName(QStringLiteral("SearchBox"));
    m_searchBox->ReadProperties({{QStringLiteral("DefaultText"), QStringLiteral("Search")}});
    m_folders->setObjectName(QStringLiteral("Folders"));
    m_documents->setObjectName(QStringLiteral("Documents"));
    m_whereUsed->setObjectName(QStringLiteral("WhereUsedCtl"));
    m_splitterBar->setObjectName(QStringLiteral("SplitterBar"));
    m_splitterBarUnderDocs->setObjectName(QStringLiteral("SplitterBarUnderDocs"));
    // The bars are plain labels, so their mouse events are caught by eventFilter, which turns them
    // into the drag handlers.
    for (QLabel* bar : {m_splitterBar, m_splitterBarUnderDocs}) {
        bar->setCursor(Qt::SizeVerCursor);
        bar->installEventFilter(this);
    }
    // The bar keeps its height whatever font the host gives.
    ControlInfo::SetTag(m_splitterBar, QStringLiteral("LOCKFONT"));
    m_rect->setObjectName(QStringLiteral("rect"));
    m_rect->setFrameShape(QFrame::Box);
    m_rect->hide();

    // Set before Wire, so a signal the tree raises here reaches no handler of the pane.
    m_folders->SetShowAllFolders(true);
    Wire();
}

DBView::~DBView() = default;

void DBView::SearchBox_Change()
{
    // The box raises a change also when it only puts its prompt back as it
    // loses the focus; reloading the list then would drop the user's choice.
    const QString text = m_searchBox->Text();
    if (text != m_documents->Filter())
        m_documents->SetFilter(text);
}

void DBView::Wire()
{
    connect(m_searchBox, &TextBox2::Change, this,
            [this] { Handle("SearchBox_Change", [this] { SearchBox_Change(); }); });
    connect(m_folders, &FoldersView::Click, this, [this] { Handle("Folders_Click", [this] { ShowFolderContents(); }); });
    connect(m_folders, &FoldersView::UserAction, this, [this](int16_t& action, QString& id, QString& text) {
        Handle("Folders_UserAction", [&] { Folders_UserAction(action, id, text); });
    });
    connect(m_documents, &DocumentsView::Click, this, [this] { Handle("Documents_Click", [this] { Documents_Click(); }); });
    // Enter raises the same Click as a mouse choice, but does not start a where-used search as
    // Documents_Click does.
    connect(m_documents, &DocumentsView::KeyPress, this, [this](int& keyAscii) {
        Handle("Documents_KeyPress", [&] {
            if (keyAscii == KeyCodes::Enter)
                Q_EMIT Click();
        });
    });
    connect(m_documents, &DocumentsView::UserAction, this, [this](int16_t& action, QString& id, QString& text) {
        Handle("Documents_UserAction", [&] { Q_EMIT UserAction(action, id, text); });
    });
    connect(m_documents, &DocumentsView::RequestOpenDocument, this, [this](int32_t& id) {
        Handle("Documents_RequestOpenDocument", [&] { Q_EMIT RequestOpenDocument(id); });
    });
    connect(m_whereUsed, &DocWhereUsedCtl::OpenDocument, this, [this](int32_t id) {
        Handle("WhereUsedCtl_OpenDocument", [&] { Q_EMIT RequestOpenDocument(id); });
    });
    connect(m_whereUsed, &DocWhereUsedCtl::UpdateComplete, this,
            [this] { Handle("WhereUsedCtl_UpdateComplete", [this] { WhereUsedCtl_UpdateComplete(); }); });
}

// ---- Binding ----------------------------------------------------------------

void DBView::SetDataSource(const QString& name)
{
    DebugMod::Proc trace(13100002);
    m_dataSource = name;
    m_db = qobject_cast<DBCC*>(Publics::FindDBCCByName(window(), name));
    // The tree and the list get the result at once, even a null one, because Refresh can return
    // before it hands the database on.
    m_folders->SetDataSource(m_db);
    m_documents->SetDataSource(m_db);
    Refresh();
}

// The arguments make no difference: each call is a full Refresh.
void DBView::Update(QObject* host, bool toDocument, bool force)
{
    (void)host;
    (void)toDocument;
    (void)force;
    Refresh();
}

// Looks the database up by name only while none is held; once found it is kept until SetDataSource
// looks again. A lookup that finds nothing without an error goes on, and the panes are given null.
void DBView::Refresh()
{
    DebugMod::Proc trace(13100003);
    if (!m_db) {
        // A pane on no window has no controls to look in yet.
        if (!parentWidget())
            return;
        DBCC* found = nullptr;
        if (!Err::Trap([&] { found = qobject_cast<DBCC*>(Publics::FindDBCCByName(window(), m_dataSource)); })) {
            const int number = Err::Current().number;
            // A pane not sited yet is expected and passes quietly; another error number is
            // reported in the assertion's text before the refresh is given up.
            if (number == kNotSited)
                return;
            WER::Assert(false, QStringLiteral("DBV999:") + QString::number(number));
            return;
        }
        m_db = found;
    }
    m_folders->SetDataSource(m_db);
    m_documents->SetDataSource(m_db);
    m_whereUsed->SetDB(m_db);
    // Must come before the contents are shown, or the new database's list would first load under
    // the old one's search words.
    ForgetSearchOfAnotherDatabase();
    if (m_showFolders)
        ShowFolderContents();
    else
        m_documents->Refresh();
}

void DBView::ForgetSearchOfAnotherDatabase()
{
    const QString opened = m_db ? m_db->databasepath() : QString();
    // A refresh of the same database keeps the user's search; no database counts as an empty path.
    if (opened == m_searchedDatabase)
        return;
    m_searchedDatabase = opened;
    if (!m_searchBox->Text().isEmpty())
        m_searchBox->SetText(QString());
    // If clearing the box has raised its Change, SearchBox_Change has emptied the filter already,
    // and this check saves setting it twice.
    if (!m_documents->Filter().isEmpty())
        m_documents->SetFilter(QString());
}

// ---- Choosing ---------------------------------------------------------------

void DBView::ShowFolderContents()
{
    DebugMod::Proc trace(13100005);
    const int32_t folder = m_folders->ID();
    // The tree's ID is -1 when all folders are chosen, and the list then needs to know whether
    // hidden folders count.
    if (folder == -1)
        m_documents->ShowContentsOfAllFolders(m_folders->IsShowHiddenFolders());
    else
        m_documents->Setfolderid(folder);
    // A folder of its own starts a new search; all folders keep the words.
    if (folder != -1 && !m_searchBox->Text().isEmpty())
        m_searchBox->SetText(QString());
}

void DBView::Documents_Click()
{
    // Directly connected listeners run first, so docid() is read after them and follows a choice
    // they may have moved. With no document chosen the search is given "-1".
    Q_EMIT Click();
    m_whereUsed->SetSearchFoodID(QString::number(docid()));
}

void DBView::WhereUsedCtl_UpdateComplete()
{
    bool numeric = false;
    const int32_t id = m_whereUsed->SearchFoodID().toInt(&numeric);
    // The tests run left to right, so nothing is asked of a missing database. A search text that
    // names no existing document leaves the layout as it stands.
    if (!numeric || !m_db || !m_db->DB() || !m_db->DBClass() || !m_db->DBClass()->DocExists(id))
        return;
    WER::Assert(m_db->DBClass()->DocExists(id), QStringLiteral("DBV837282337"));
    ArrangeControls();
}

void DBView::Folders_UserAction(int16_t action, const QString& id, const QString& text)
{
    // A renamed folder and documents dropped on one change nothing the pane
    // shows; the tree and the list follow the database's notices.
    if (action != FoldersView::kActionRenamed && action != FoldersView::kActionDropped)
        Refresh();
    // Folder actions go out as their number plus 10, so 3 becomes 13, while the list's own actions
    // are passed on unshifted. The refresh above is done by then, so listeners meet the updated
    // pane.
    Q_EMIT UserAction(static_cast<int16_t>(action + 10), id, text);
}

int32_t DBView::docid() const
{
    const QVariant id = m_documents->docid();
    // A null value has to be tested for, since toInt would turn it into 0 rather than the -1 that
    // means no document.
    return id.isNull() ? -1 : id.toInt();
}

void DBView::Setdocid(int32_t id)
{
    // The list loads in timed slices: what it is about to show is loaded
    // first, so that the document can be found in it.
    if (m_documents->IsRefreshScheduled())
        m_documents->Timer_Timer();
    // Runs the timer's slices in a row instead of waiting for them, so the call returns only after
    // the whole list is loaded.
    while (m_documents->IsLoading())
        m_documents->LoadDocListTimer_Timer();
    const int row = m_documents->RowOfDocument(id);
    m_documents->SelectItem(row);
    if (row >= 0) {
        m_documents->ScrollToItem(row);
        return;
    }
    // A list that does not show the document (its search or its folder
    // leaves it out) holds no other row chosen in its place, and the
    // where-used pane follows the document itself.
    m_whereUsed->SetSearchFoodID(QString::number(id));
}

DBCC* DBView::Database() const
{
    return m_db;
}

int32_t DBView::folderid() const
{
    return m_folders->ID();
}

void DBView::Setfolderid(int32_t id)
{
    if (m_showFolders) {
        // The contents are shown explicitly, so the list follows the new folder without relying on
        // the tree to raise Click.
        m_folders->SetID(id);
        ShowFolderContents();
    } else {
        m_documents->SetFolder(id);
    }
}

// ---- Properties and operations ---------------------------------------------

int32_t DBView::SplitterBarTop() const
{
    // Gives the position the user wanted, not the one placed: a bar wanted at 3000 but squeezed to
    // 1800 by a low pane still reports 3000.
    return static_cast<int32_t>(std::lround(m_wantedBarTop));
}

void DBView::SetSplitterBarTop(int32_t top)
{
    m_storedBarTop = top;
    m_wantedBarTop = top;
    ArrangeControls();
}

void DBView::SetShowFolders(bool show)
{
    m_showFolders = show;
    if (show)
        ShowFolderContents();
    m_caption->SetCaption(QStringLiteral("Folders"));
    ArrangeControls();
}

void DBView::GotoNextItem()
{
    m_documents->GotoNextItem();
}

void DBView::GotoRandomItem()
{
    m_documents->GotoRandomItem();
}

void DBView::GotoFirstItem()
{
    m_documents->GotoFirstItem();
}

void DBView::TestRenameCurrentItem()
{
    m_documents->TestRenameCurrentItem();
}

void DBView::TestDeleteCurrentItem()
{
    m_documents->TestDeleteCurrentItem();
}

void DBView::TestAction(const QString& action, const QString& text)
{
    DebugMod::Proc trace(13100004);
    (void)text;
    // Names match in any case, and an unknown one does nothing.
    if (action.compare(QLatin1String("RenameDoc"), Qt::CaseInsensitive) == 0)
        m_documents->TestRenameCurrentItem();
    else if (action.compare(QLatin1String("DeleteDoc"), Qt::CaseInsensitive) == 0)
        m_documents->TestDeleteCurrentItem();
}

QString DBView::Info() const
{
    const int32_t count = m_documents->Count();
    const int32_t current = m_documents->CurrentIndex();
    // With 20 documents, index 4 gives "4 of 20" and -1, for no choice, gives "20 items".
    if (current != -1)
        return QString::number(current) + QStringLiteral(" of ") + QString::number(count);
    return QString::number(count) + QStringLiteral(" items");
}

void DBView::DisableUI()
{
    setEnabled(false);
    // Qt keeps a child that was disabled itself disabled even when its parent is enabled again.
    // Each call is trapped separately, so a control that fails stops neither its own second step
    // nor the controls after it.
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control)
            continue;
        Err::Trap([control] { ::DisableUI(control); });
        Err::Trap([control] { control->setEnabled(false); });
    }
}

// ---- Layout -----------------------------------------------------------------

bool DBView::WhereUsedShows() const
{
    // The document comes from the pane's own search, not from the list's selection, so a document
    // that Setdocid could not find in the list still counts. Its type is read only once it is
    // known to exist.
    bool numeric = false;
    const int32_t id = m_whereUsed->SearchFoodID().toInt(&numeric);
    if (!numeric || !m_db || !m_db->DB())
        return false;
    const auto db = m_db->DBClass();
    return db && db->DocExists(id) && db->doctype(id) == kFoodDocType;
}

// Only moves the label; the callers keep the stored positions.
void DBView::PlaceBar(QLabel* bar, double top)
{
    bar->setGeometry(Twips::ToPixels(QRectF(0, top, AtLeastZero(ScaleWidth()), kBarHeight)));
}

// Works out the where-used pane first, because its bar sets the lower limit for the list and for
// the upper bar. It reads m_wantedBarTop and m_wantedWhereUsedHeight but never changes them, so it
// can run at any size without losing the user's choice.
void DBView::ArrangeControls()
{
    DebugMod::Proc trace(13100006);
    const double left = 0;
    const double top = 0;
    const double width = AtLeastZero(ScaleWidth());
    const double height = AtLeastZero(ScaleHeight());
    double bottomLimit = height;
    m_rect->setGeometry(Twips::ToPixels(QRectF(left, top, width, height)));
    m_rect->hide();

    const bool whereUsed = WhereUsedShows();
    m_splitterBarUnderDocs->setVisible(whereUsed);
    m_whereUsed->setVisible(whereUsed);
    // The list keeps the height the user gave it: a pane made low for a
    // moment shows it shorter but gives the height back when it grows.
    m_lowerBarTop = AtLeastZero(std::round(height - (m_wantedWhereUsedHeight + kBarHeight)));
    // With a height of 6000, a wanted pane of 1500 and a bar of, say, 60, the list ends at 4440.
    // Without the pane it runs to 6000.
    if (whereUsed)
        bottomLimit = m_lowerBarTop;

    m_caption->hide();
    const double searchTop = top;
    m_searchContainer->setGeometry(Twips::ToPixels(QRectF(left, searchTop, width, kSearchRowHeight)));
    const bool searchShows = MainModule::IsKalorvane();
    m_searchContainer->setVisible(searchShows);
    // A hidden search row gives its height to what lies below it.
    const double contentTop = searchShows ? searchTop + kSearchRowHeight : searchTop;
    m_searchBox->Move(0, (kSearchRowHeight - kSearchBoxHeight) / 2.0, width, kSearchBoxHeight);

    // Each layout starts from where the user put the bar, so that a pane
    // made low for a moment (or not sized yet) gives the position back.
    m_barTop = m_wantedBarTop;
    if (m_barTop < contentTop + kTreeMinHeight)
        m_barTop = contentTop + kTreeMinHeight;
    // Tested after the tree's minimum, so the list wins where there is no room for both. Say the
    // content starts at 400, the minimums are 600 and 900, and the limit is 1500: a bar wanted at
    // 200 is first pushed down to 1000, then pulled up to 600, which leaves the tree 200.
    if (m_barTop > bottomLimit - kListMinHeight)
        m_barTop = AtLeastZero(bottomLimit - kListMinHeight);

    if (m_showFolders) {
        m_caption->SetCaption(QStringLiteral("Folders"));
        m_splitterBar->show();
        m_folders->show();
        if (m_barTop < top)
            m_barTop = top;
        // Rounded once and used for both the tree's end and the list's start, so the two agree on
        // where the bar is.
        const double barTop = std::round(m_barTop);
        m_foldersTop = contentTop;
        // The list's minimum can put the bar above the content's top; the tree then gets no height
        // rather than a negative one.
        m_foldersHeight = AtLeastZero(std::round(barTop - contentTop));
        m_folders->Move(left, m_foldersTop, width, m_foldersHeight);
        m_documents->show();
        m_documentsTop = barTop + kBarHeight;
        m_documentsHeight = AtLeastZero(std::round(bottomLimit - barTop - kBarHeight));
        m_documents->Move(left, m_documentsTop, width, m_documentsHeight);
        PlaceBar(m_splitterBar, m_barTop);
    } else {
        m_documentsTop = contentTop;
        m_documentsHeight = AtLeastZero(std::round(bottomLimit - contentTop));
        m_documents->Move(left, m_documentsTop, width, m_documentsHeight);
        // The tree and the upper bar are not hidden here, so the list is raised in front of them.
        m_documents->raise();
    }

    PlaceBar(m_splitterBarUnderDocs, m_lowerBarTop);
    // Taken from the bar as placed, not from the wanted height: in a pane 1000 high that wants
    // 1500 under a bar of 60, the bar stops at 0 and 940 is left.
    m_whereUsedHeight = AtLeastZero(std::round(height - (m_lowerBarTop + kBarHeight)));
    m_whereUsed->Move(left, m_lowerBarTop + kBarHeight, width, m_whereUsedHeight);
}

void DBView::UserControl_Resize()
{
    ArrangeControls();
}

// ---- The bars ---------------------------------------------------------------

void DBView::SplitterBar_MouseDown(QLabel* bar, double y)
{
    // Where in the bar the mouse took hold; subtracting it on each move keeps the bar from jumping
    // its top to the pointer.
    m_grabOffset = y;
    m_dragging = true;
    bar->setStyleSheet(kDragColour);
    if (bar == m_splitterBarUnderDocs)
        bar->raise();
}

void DBView::SplitterBar_MouseMove(QLabel* bar, double y)
{
    if (!m_dragging)
        return;
    const bool lower = bar == m_splitterBarUnderDocs;
    const double barTop = lower ? m_lowerBarTop : m_barTop;
    // y is measured from the bar's own top, so it is added to where the bar stands now: a bar at
    // 2000 taken hold of at 20, with the mouse now at 50, goes to 2030.
    const double newTop = AtLeastZero(barTop + y - m_grabOffset);
    PlaceBar(bar, newTop);
    if (lower) {
        m_lowerBarTop = std::max(newTop, static_cast<double>(kLowerBarMinTop));
        m_whereUsedHeight = AtLeastZero(ScaleHeight() - (m_lowerBarTop + kBarHeight));
        // The layout derives the lower bar from this height, so a drag has to be stored as one or
        // it would be overwritten. At a height of 6000 with a bar of 60, a top of 4000 is kept as
        // 1940, which the layout turns back into 4000.
        m_wantedWhereUsedHeight = m_whereUsedHeight;
        bar->show();
        bar->raise();
    } else {
        m_wantedBarTop = newTop;
        bar->raise();
    }
    ArrangeControls();
    // Takes over the position after the layout's limits. Otherwise a drag past a limit would be
    // remembered, and the bar would jump there once the pane grew.
    if (!lower)
        m_wantedBarTop = m_barTop;
}

// Ends the drag and makes the placed position the wanted one. That holds for a press and release
// without a move too, so a bar squeezed by a low pane then keeps its squeezed place.
void DBView::SplitterBar_MouseUp(QLabel* bar)
{
    m_dragging = false;
    // An empty style sheet takes the drag colour off again.
    bar->setStyleSheet(QString());
    if (bar == m_splitterBarUnderDocs) {
        m_lowerBarTop = AtLeastZero(m_lowerBarTop);
        m_whereUsedHeight = AtLeastZero(ScaleHeight() - (m_lowerBarTop + kBarHeight));
        m_wantedWhereUsedHeight = m_whereUsedHeight;
    } else {
        m_wantedBarTop = AtLeastZero(m_barTop);
    }
    ArrangeControls();
}

bool DBView::eventFilter(QObject* watched, QEvent* event)
{
    auto* bar = qobject_cast<QLabel*>(watched);
    if (bar && (bar == m_splitterBar || bar == m_splitterBarUnderDocs)) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt gives pixels, while the stored positions and the bar's height are in twips.
            const double y = Twips::FromPixels(mouse->position().y());
            const bool upper = bar == m_splitterBar;
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
                Handle(upper ? "SplitterBar_MouseDown" : "SplitterBarUnderDocs_MouseDown",
                       [&] { SplitterBar_MouseDown(bar, y); });
            else if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
                Handle(upper ? "SplitterBar_MouseMove" : "SplitterBarUnderDocs_MouseMove",
                       [&] { SplitterBar_MouseMove(bar, y); });
            else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
                Handle(upper ? "SplitterBar_MouseUp" : "SplitterBarUnderDocs_MouseUp",
                       [&] { SplitterBar_MouseUp(bar); });
            // Presses, moves and releases over a bar end here for every button, though only the
            // left one drags; other events go on to the base class.
            return true;
        }
    }
    return UserControl::eventFilter(watched, event);
}

// ---- Font -------------------------------------------------------------------

void DBView::UserControl_AmbientChanged(const QString& propertyName)
{
    // Other ambient properties are ignored.
    if (propertyName != QLatin1String("Font"))
        return;
    QFont own = font();
    const QFont ambient = AmbientFont();
    // Changes a copy of the pane's font, which takes effect only through setFont; the same copy
    // then goes to each direct child widget.
    GlobalX::CopyFont(&own, &ambient);
    setFont(own);
    for (QObject* child : children()) {
        if (auto* control = qobject_cast<QWidget*>(child))
            GlobalX::ApplyFont(control, &own);
    }
}
