/*
 * Keeps a food tree in step with one document window. Notices from the window and the application
 * restart a single-shot timer that ends in Rebuild, while SetDoc, SetDocID and Refresh call it
 * directly. Rebuild picks the document, obtains its composition, has the model write the rows and
 * then sizes the columns. mShownDocID and mShown carry over between rebuilds, because the next
 * choice of document depends on the composition shown last.
 */
#include "documents/XListCtl.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "documents/KalorvaneCC1.h"
#include "documents/XListCtlModel.h"
#include "nutrition/Composition.h"
#include "nutrition/DocCalc.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QTimer>

#include <algorithm>

const QString XListCtl::kModule = QStringLiteral("XListCtl");

XListCtl::XListCtl(QWidget* parent)
    : UserControl(kModule, parent), mGrid(new GridView(this)), mTimer(new QTimer(this))
{
    DebugMod::Proc trace(19106001);
    setObjectName(kModule);
    mGrid->setObjectName(QStringLiteral("Grid"));
    mTimer->setObjectName(QStringLiteral("Timer"));
    mTimer->setSingleShot(true);
    mTimer->setInterval(kRefreshDelayMs);
    // The model works on the grid's own data by reference. As a member it is destroyed before the
    // child widgets, so the grid outlives it.
    mModel = std::make_unique<XListCtlModel>(mGrid->Grid());

    GridModel& grid = mGrid->Grid();
    mModel->ResetLayout(BackColor());
    grid.SetRows(0);
    grid.SetAllowUserResizing(1);
    grid.RowColChange = [this] { Handle("Grid_RowColChange", [this] { Q_EMIT Changed(); }); };
    connect(mGrid, &GridView::DblClick, this, [this] { Handle("Grid_DblClick", [this] { Grid_DblClick(); }); });
    // A node the tree column's room cuts shows whole in its tooltip.
    mGrid->SetCellToolTip([this](int32_t row, int32_t col) {
        if (row < 1 || col != XListCtlModel::kTreeCol)
            return QString();
        return mGrid->ContentWidth(row, col) > mGrid->columnWidth(col - 1) ? mGrid->Grid().TextMatrix(row, col)
                                                                           : QString();
    });
    connect(mTimer, &QTimer::timeout, this, [this] { Handle("Timer_Timer", [this] { Timer_Timer(); }); });
    connect(&AppEvents::Instance(), &AppEvents::DocumentChanged, this, [this](const QString&, int32_t docId) {
        Handle("mAppevents_DocumentChanged", [&] { mAppevents_DocumentChanged(docId); });
    });
}

XListCtl::~XListCtl() = default;

KalorvaneCC1* XListCtl::Doc() const
{
    return m_doc.data();
}

int32_t XListCtl::DisplayMode() const
{
    return mModel->DisplayMode();
}

// ---- Operations ----

void XListCtl::SetDoc(KalorvaneCC1* doc)
{
    DebugMod::Proc trace(19106002);
    WatchDoc(doc);
    if (!doc) {
        mGrid->Grid().SetRows(0);
        return;
    }
    // Start on the window's own document. A window without an open document leaves the id as it
    // was.
    if (const DocumentControl* host = doc->GetDocumentControl(); host && host->Doc())
        mShownDocID = doc->docid();
    mModel->ResetLayout(BackColor());
    Rebuild();
}

// The id is a request: ChooseShownDocument keeps a document other than the window's only while the
// composition built last contains the window's document.
void XListCtl::SetDocID(int32_t id)
{
    DebugMod::Proc trace(19106003);
    mShownDocID = id;
    Rebuild();
}

void XListCtl::Refresh()
{
    DebugMod::Proc trace(19106004);
    Rebuild();
}

void XListCtl::Setnutid(int32_t id)
{
    // Clamping keeps the two name modes (-1 and -2) out of reach here; they arrive through the
    // window's nutrient notice. Nothing is redrawn until the next rebuild.
    mModel->SetDisplayMode(std::max(id, 0));
}

void XListCtl::SetDB(const std::shared_ptr<DBClass>& db)
{
    mDB = db;
}

QString XListCtl::CurrentFoodID() const
{
    const CompositionRef c = CurrentComposition();
    return c ? c->foodid() : QString();
}

CompositionRef XListCtl::CurrentComposition() const
{
    return mModel->RowComposition(mGrid->Grid().Row());
}

// ---- Handlers ----

void XListCtl::WatchDoc(KalorvaneCC1* doc)
{
    // Drops every connection from the old window to this control. Without it, setting the same
    // window twice would run each handler twice per notice.
    if (m_doc)
        disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    if (!doc)
        return;
    connect(doc, &KalorvaneCC1::AnalysisChanged, this,
            [this] { Handle("m_doc_AnalysisChanged", [this] { m_doc_AnalysisChanged(); }); });
    connect(doc, &KalorvaneCC1::SelectedNutrientChanged, this, [this](int32_t& nutrientId) {
        Handle("m_doc_SelectedNutrientChanged", [&] { m_doc_SelectedNutrientChanged(nutrientId); });
    });
}

void XListCtl::m_doc_AnalysisChanged()
{
    RestartTimer();
}

// Takes the mode unclamped, so negative modes pass, and leaves the rows to the timer. The id comes
// by reference but is only read.
void XListCtl::m_doc_SelectedNutrientChanged(int32_t& nutrientId)
{
    mModel->SetDisplayMode(nutrientId);
    RestartTimer();
}

// The id is ignored: a changed document may be an ingredient at any depth, so each such notice
// counts.
void XListCtl::mAppevents_DocumentChanged(int32_t)
{
    RestartTimer();
}

// Each notice starts the wait over: notices at 0, 60 and 120 ms give one rebuild, at 220 ms.
void XListCtl::RestartTimer()
{
    mTimer->stop();
    mTimer->setInterval(kRefreshDelayMs);
    mTimer->start();
}

void XListCtl::Timer_Timer()
{
    mTimer->stop();
    Rebuild();
}

void XListCtl::Grid_DblClick()
{
    const GridModel& grid = mGrid->Grid();
    const int32_t row = grid.Row();
    if (row < 1 || row > grid.Rows() - 1)
        return;
    const CompositionRef c = mModel->RowComposition(row);
    // Every row below the heading is written with its composition, so a missing one means the rows
    // and the model disagree.
    WER::Assert(c != nullptr, QStringLiteral("CL878"));
    if (!c)
        return;
    // A food of a data source has no document to open.
    QString key = c->foodid();
    if (key.isEmpty() || key.contains(QLatin1Char(':')) || !m_doc)
        return;
    bool flag = false;
    m_doc->RaiseRequestOpenDocument(key, flag);
}

void XListCtl::UserControl_Resize()
{
    mGrid->setGeometry(rect());
    SizeColumns();
}

void XListCtl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}

// ---- Rebuilding ----

void XListCtl::Rebuild()
{
    DebugMod::Proc trace(19106005);
    GridModel& grid = mGrid->Grid();
    if (!m_doc) {
        grid.SetRows(0);
        return;
    }
    // A window with no document open has no analysis to show.
    if (const DocumentControl* host = m_doc->GetDocumentControl(); host && host->Doc()) {
        ChooseShownDocument();
        TakeShownComposition();
    } else {
        // With no root the model leaves just the heading row, and the next choice falls back to
        // the window's document.
        mShown.reset();
    }
    // Must precede Build, which looks up names, pictures and the nutrient heading through it.
    mModel->SetDBCC(m_doc->GetDBCC());
    // Redrawing stays off until the rows are in and the columns sized, so the half-built tree is
    // not painted.
    grid.SetRedraw(false);
    mModel->Build(mShown);
    SizeColumns();
    grid.SetRedraw(true);
}

// Reads the composition of the previous rebuild, so it has to run before TakeShownComposition
// replaces it. Example: with recipe 12 shown, opening its part 7 in the window keeps 12, since its
// list contains 7; opening 30, which it lacks, switches to 30.
void XListCtl::ChooseShownDocument()
{
    const int32_t windowDoc = m_doc->docid();
    if (!mShown)
        mShownDocID = windowDoc;
    else if (mShownDocID != windowDoc && !mShown->IsFoodInCalcList(QString::number(windowDoc)))
        mShownDocID = windowDoc;
}

void XListCtl::TakeShownComposition()
{
    if (mShownDocID == m_doc->docid()) {
        mShown = m_doc->GetTotalsComposition();
        if (mShown) {
            // The model prefers a label to a database lookup, so the root carries the window's
            // name for the document.
            mShown->SetLabel(m_doc->DocName());
            if (mShown->foodid().isEmpty())
                mShown->SetFoodid(QString::number(mShownDocID));
        }
        return;
    }
    // A recipe whose part the window shows: its whole calculated anew.
    DBCC* dbcc = m_doc->GetDBCC();
    // Created before the database is checked: without one, an empty composition still gives the
    // tree a labelled root.
    mShown = std::make_shared<Composition>();
    if (const std::shared_ptr<DBClass> db = dbcc ? dbcc->DBClass() : nullptr) {
        DocCalc calc;
        calc.Init(*db);
        QString newName;
        QString newKey;
        QString newMeasureG;
        int16_t mapStatus = 0;
        int16_t errorCode = 0;
        // 100 with the unit "%" asks for the entire document rather than a weight of it.
        calc.CalcAmt(mShown, QString(), QString::number(mShownDocID), QStringLiteral("100"), QStringLiteral("%"),
                     QString(), QString(), newName, newKey, newMeasureG, mapStatus, errorCode, nullptr, false, true);
    }
    mShown->SetLabel(dbcc ? dbcc->DocName(mShownDocID) : QString());
    mShown->SetFoodid(QString::number(mShownDocID));
}

// Names alone: the tree column fits its nodes, within the window. With
// values: the values fit theirs and the tree takes the room left. A node
// the room cuts is elided, whole in its tooltip.
void XListCtl::SizeColumns()
{
    GridModel& grid = mGrid->Grid();
    if (grid.Cols() <= XListCtlModel::kValueCol)
        return;
    if (mModel->DisplayMode() < 0) {
        mGrid->AutoSize(XListCtlModel::kTreeCol, XListCtlModel::kTreeCol);
        const int32_t room = static_cast<int32_t>(mGrid->Width()) - XListCtlModel::kValueColMargin;
        // A grid not yet given a width has no positive room; the fitted width then stands.
        if (room > 0 && grid.ColWidth(XListCtlModel::kTreeCol) > room)
            grid.SetColWidth(XListCtlModel::kTreeCol, room);
        return;
    }
    mGrid->AutoSize(XListCtlModel::kValueCol, XListCtlModel::kValueCol);
    const int32_t rest = static_cast<int32_t>(mGrid->Width()) - grid.ColWidth(XListCtlModel::kValueCol) -
                         XListCtlModel::kValueColMargin;
    // Sized last, from what the values leave. Values wider than the window would make the rest
    // negative, so it stops at 0.
    grid.SetColWidth(XListCtlModel::kTreeCol, std::max(rest, 0));
}
