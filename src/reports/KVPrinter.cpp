#include "reports/KVPrinter.h"

#include "controls/FocusBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "documents/FooditemsArray.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "platform/GridModel.h"
#include "platform/Printers.h"
#include "platform/ReportPreview.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kModule = QStringLiteral("KVPrinter");

// The columns of the food-items grid a report shows, as far as the user
// shows them: the food, its quantity and the chosen nutrient.
constexpr int32_t kReportColumns[] = {FooditemsArray::kFoodCol, FooditemsArray::kQuantityCol,
                                      FooditemsArray::kNutrientCol};

}  // namespace

KVPrinter::KVPrinter(QWidget* parent)
    : UserControl(kModule, parent)
    , mPreviewWidget(new ReportPreview(this))
    , mFocusBox(new ::FocusBox(this))
    , mUpdateTimer(new QTimer(this))
{
    DebugMod::Proc trace(20101001);
    setObjectName(QStringLiteral("KVPrinter"));
    mPreviewWidget->setObjectName(QStringLiteral("PreviewPages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPreviewWidget);
    mPreviewWidget->SetCanvas(&mCanvas);
    mFocusBox->setObjectName(QStringLiteral("FocusBox"));
    mFocusBox->hide();
    mUpdateTimer->setObjectName(QStringLiteral("UpdateTimer"));
    mUpdateTimer->setSingleShot(true);
    mUpdateTimer->setInterval(kPreviewDelay);
    connect(mUpdateTimer, &QTimer::timeout, this, [this] {
        if (!Handle("UpdateTimer_Timer", [this] { UpdateTimer_Timer(); }))
            mUpdateTimer->stop();
    });
}

KVPrinter::~KVPrinter()
{
    // The preview shows the canvas up to its end.
    delete mPreviewWidget;
}

void KVPrinter::ShowFocusBox(const QRectF& region)
{
    if (region.isEmpty()) {
        mFocusBox->hide();
        return;
    }
    const QRectF twips = region.normalized();
    const QPoint topLeft = mPreviewWidget->mapTo(this, mPreviewWidget->PageToControl(twips.topLeft()));
    const QPoint bottomRight = mPreviewWidget->mapTo(this, mPreviewWidget->PageToControl(twips.bottomRight()));
    mFocusBox->setGeometry(QRect(topLeft, bottomRight - QPoint(1, 1)));
    mFocusBox->show();
    mFocusBox->raise();
}

KalorvaneCC1* KVPrinter::Document() const
{
    if (mDataSource.isEmpty())
        return nullptr;
    QWidget* form = GlobalX::GetParentForm(const_cast<KVPrinter*>(this));
    return form ? form->findChild<KalorvaneCC1*>(mDataSource) : nullptr;
}

void KVPrinter::PrintDoc(QWidget* owner)
{
    DebugMod::Proc trace(20101002);
    if (!Printers::PrinterInstalled()) {
        GlobalX::ShowInfo(QStringLiteral("Unable to print: no printer is installed."));
        return;
    }
    LayOut(false);
    mCanvas.Print(owner);
}

void KVPrinter::PreviewDoc(bool recalcDoc, bool immediate)
{
    DebugMod::Proc trace(20101003);
    if (!Printers::PrinterInstalled()) {
        GlobalX::ShowInfo(QStringLiteral("No printer is installed."));
        return;
    }
    mPreview = true;
    mPendingRecalc = mPendingRecalc || recalcDoc;
    if (Document() && !recalcDoc && !immediate) {
        mUpdateTimer->start();
    } else {
        mUpdateTimer->stop();
        UpdateTimer_Timer();
    }
    show();
}

void KVPrinter::UpdateTimer_Timer()
{
    DebugMod::Proc trace(20101004);
    mUpdateTimer->stop();
    if (!mPreview)
        return;
    LayOut(mPendingRecalc);
    mPendingRecalc = false;
    mPreviewWidget->Refresh();
}

void KVPrinter::ShowPageSetupDlg()
{
    DebugMod::Proc trace(20101005);
    mCanvas.PageSetup(this);
    if (mPreview && !mUpdateTimer->isActive())
        mPreviewWidget->Refresh();
}

void KVPrinter::SetPreview(bool value)
{
    mPreview = value;
    if (value)
        return;
    mUpdateTimer->stop();
    mPendingRecalc = false;
    mCanvas.Clear();
    mPreviewWidget->Refresh();
}

void KVPrinter::LayOut(bool recalcDoc)
{
    KalorvaneCC1* document = Document();
    if (document && recalcDoc) {
        bool recalcAll = true;
        document->Refresh2(false, recalcAll);
    }
    const QPageLayout page = mCanvas.PageLayout();
    FillCanvas(mCanvas, mTitle, document);
    mCanvas.SetPageLayout(page);
}

void KVPrinter::FillCanvas(ReportCanvas& canvas, const QString& title, KalorvaneCC1* document)
{
    canvas.Clear();
    canvas.SetTitle(title);
    canvas.AddParagraph(title);
    FooditemsArray* items = document ? document->FoodItemsGrid() : nullptr;
    if (!items || !document->DocC())
        return;
    QVector<int32_t> columns;
    QStringList headings;
    for (const int32_t col : kReportColumns) {
        if (!items->IsColumnShown(col))
            continue;
        columns << col;
        headings << items->ColHeader(col);
    }
    if (columns.isEmpty())
        return;
    canvas.AddTableRow(headings, 0, true);
    const GridModel& grid = items->Grid();
    for (int32_t row = 1; row < items->Count(); ++row) {
        if (items->RowIsEmpty(row))
            continue;
        QStringList cells;
        for (const int32_t col : columns)
            cells << grid.TextMatrix(row, col);
        canvas.AddTableRow(cells);
    }
    // The totals: the document's weight under the quantities and the shown
    // nutrient's total under its column, as the grid writes its values.
    const CompositionRef totals = document->GetTotalsComposition();
    if (!totals)
        return;
    QStringList cells;
    for (const int32_t col : columns) {
        if (col == FooditemsArray::kFoodCol)
            cells << QStringLiteral("Total");
        else if (col == FooditemsArray::kQuantityCol)
            cells << CalcFunctions::FormatValueDP(totals->Weight(), QStringLiteral("?"), 0, -1) + QStringLiteral(" g");
        else if (items->nutrient() > 0)
            cells << CalcFunctions::FormatValueDP(totals->nutrient(items->nutrient()), QStringLiteral("?"), 2, -1);
        else
            cells << QString();
    }
    canvas.AddTableRow(cells, 0, true);
}
