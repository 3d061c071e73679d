/*
 * Shows the pages of a ReportCanvas in a scroll area and turns mouse positions into places on the
 * page. The inner widget paints and sends mouse events on as the preview's signals, while
 * ReportPreview works out the geometry. Scale gives the pixels per twip and PageRect places the
 * pages with it; painting and both conversions build on these two, so they agree. Page and zoom
 * are read from the canvas each time, and Refresh brings size and picture up to date with them.
 */
#include "platform/ReportPreview.h"

#include "platform/ReportCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pixels around and between the pages.
constexpr int kPreviewGap = 12;

}  // namespace

// The widget the pages are painted on, inside the scroll area.
class ReportPreviewPages : public QWidget
{
public:
    explicit ReportPreviewPages(ReportPreview* preview) : QWidget(preview), mPreview(preview)
    {
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const ReportCanvas* canvas = mPreview->mCanvas;
        painter.fillRect(rect(), canvas ? canvas->BackgroundColour() : QColor(Qt::white));
        // On page 5 of 5 the two-page zoom shows min(1, 2) = 1 page. With no canvas PageCount is 0
        // and Page is 1, so shown is 0 and the loop does not touch the null pointer.
        const int shown = std::min(mPreview->PageCount() - mPreview->Page() + 1,
                                   canvas && canvas->ZoomMode() == ReportCanvas::ZoomTwoPages ? 2 : 1);
        for (int i = 0; i < shown; ++i) {
            const QRectF target = mPreview->PageRect(i);
            painter.fillRect(target.translated(3, 3), QColor(0, 0, 0, 60));
            canvas->PaintPage(painter, mPreview->Page() + i, target);
        }
        if (!mPreview->mFocusBox.isEmpty() && shown > 0) {
            // The box is in twips from the corner of the current page, which is the first
            // rectangle.
            const QRectF page = mPreview->PageRect(0);
            const double scale = mPreview->Scale();
            const QRectF box(page.topLeft() + mPreview->mFocusBox.topLeft() * scale,
                             mPreview->mFocusBox.size() * scale);
            painter.setPen(QPen(palette().highlight().color(), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // ControlToPage expects the preview's coordinates, so the position is mapped up first. A
        // press beside the page is sent too, with values below 0 or past the page's size.
        const QPointF at = mPreview->ControlToPage(mapTo(mPreview, event->position().toPoint()));
        Q_EMIT mPreview->PageMousePressed(event->button(), at.x(), at.y());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPointF at = mPreview->ControlToPage(mapTo(mPreview, event->position().toPoint()));
        Q_EMIT mPreview->PageMouseMoved(event->buttons(), at.x(), at.y());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPointF at = mPreview->ControlToPage(mapTo(mPreview, event->position().toPoint()));
        Q_EMIT mPreview->PageMouseReleased(event->button(), at.x(), at.y());
    }

private:
    ReportPreview* mPreview;
};

ReportPreview::ReportPreview(QWidget* parent)
    : QWidget(parent)
    , mScroll(new QScrollArea(this))
    , mPages(new ReportPreviewPages(this))
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mScroll);
    // The scroll area takes ownership of the pages and puts them under its viewport. They remain
    // descendants of the preview, which mapTo and mapFrom need.
    mScroll->setWidget(mPages);
    // UpdateLayout sets the size of the pages, so the scroll area must not stretch them.
    mScroll->setWidgetResizable(false);
    mScroll->setAlignment(Qt::AlignCenter);
    mScroll->setFrameShape(QFrame::NoFrame);
    // The whole-page zooms fit the pages to the room the scroll area gives,
    // which is known only once it has been laid out.
    mScroll->viewport()->installEventFilter(this);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::SetCanvas(ReportCanvas* canvas)
{
    mCanvas = canvas;
    Refresh();
}

void ReportPreview::Refresh()
{
    UpdateLayout();
    // Asked for as well because a resize to the same size repaints nothing.
    mPages->update();
}

int ReportPreview::PageCount() const
{
    if (!mCanvas || !mCanvas->PreviewMode() || mCanvas->IsEmpty())
        return 0;
    return mCanvas->PageCount();
}

int ReportPreview::Page() const { return mCanvas ? mCanvas->PreviewPage() : 1; }

void ReportPreview::SetPage(int page)
{
    if (!mCanvas)
        return;
    const int before = mCanvas->PreviewPage();
    mCanvas->SetPreviewPage(page);
    Refresh();
    // The canvas decides which page it ends on, so the signal is sent only if that changed, and
    // after the new layout is in place.
    if (mCanvas->PreviewPage() != before)
        Q_EMIT PageChanged(mCanvas->PreviewPage());
}

void ReportPreview::NextPage() { SetPage(Page() + 1); }

void ReportPreview::PreviousPage() { SetPage(Page() - 1); }

void ReportPreview::ShowFocusBox(const QRectF& twips)
{
    // A rectangle with negative sides is turned round, or paintEvent would take it for empty. An
    // empty one removes the box.
    mFocusBox = twips.normalized();
    mPages->update();
}

double ReportPreview::Scale() const
{
    if (!mCanvas || PageCount() == 0)
        return 1;
    const QSizeF page = mCanvas->PageSize(Page());
    if (page.isEmpty())
        return 1;
    const QSize room = mScroll->viewport()->size() - QSize(2 * kPreviewGap, 2 * kPreviewGap);
    switch (mCanvas->ZoomMode()) {
    case ReportCanvas::ZoomWholePage:
        // The tighter side decides: a viewport of 800 by 600 leaves 776 by 576, and a page of
        // 12000 by 16000 twips gets 576 / 16000 = 0.036. The floor keeps the scale above 0 when
        // the viewport is smaller than the gaps, since ControlToPage divides by it.
        return std::max(0.001, std::min(room.width() / page.width(), room.height() / page.height()));
    case ReportCanvas::ZoomTwoPages:
        return std::max(0.001, std::min((room.width() - kPreviewGap) / (2 * page.width()), room.height() / page.height()));
    default:
        return mCanvas->Zoom() / 100.0 * logicalDpiX() / ReportCanvas::kTwipsPerInch;
    }
}

// Index 0 is the current page, not the report's first. At a scale of 0.05, a page 12000 twips wide
// spans 12 to 612 and the next starts at 624. Callers make sure that there is a canvas with a page
// at that index.
QRectF ReportPreview::PageRect(int index) const
{
    const double scale = Scale();
    double x = kPreviewGap;
    for (int i = 0; i < index; ++i)
        x += mCanvas->PageSize(Page() + i).width() * scale + kPreviewGap;
    const QSizeF size = mCanvas->PageSize(Page() + index) * scale;
    return QRectF(QPointF(x, kPreviewGap), size);
}

void ReportPreview::UpdateLayout()
{
    if (PageCount() == 0) {
        mPages->resize(mScroll->viewport()->size());
        return;
    }
    const int shown = std::min(PageCount() - Page() + 1, mCanvas->ZoomMode() == ReportCanvas::ZoomTwoPages ? 2 : 1);
    const QRectF last = PageRect(shown - 1);
    const QSize content(static_cast<int>(last.right()) + kPreviewGap, static_cast<int>(last.bottom()) + kPreviewGap);
    // At least as large as the viewport, so that the background reaches its edges.
    mPages->resize(content.expandedTo(mScroll->viewport()->size()));
}

QPoint ReportPreview::PageToControl(const QPointF& twips) const
{
    if (!mCanvas || PageCount() == 0)
        return QPoint();
    const QRectF page = PageRect(0);
    const QPointF inPages = page.topLeft() + twips * Scale();
    return mPages->mapTo(this, inPages.toPoint());
}

QPointF ReportPreview::ControlToPage(const QPoint& point) const
{
    if (!mCanvas || PageCount() == 0)
        return QPointF();
    const QPointF inPages = mPages->mapFrom(this, point);
    // Measured from the current page even over the second of two, where x runs past the first
    // one's width.
    return (inPages - PageRect(0).topLeft()) / Scale();
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        NextPage();
        break;
    case Qt::Key_PageUp:
        PreviousPage();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateLayout();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport also changes size when a scroll bar comes or goes, without a resize of the
    // preview itself.
    if (watched == mScroll->viewport() && event->type() == QEvent::Resize)
        UpdateLayout();
    return QWidget::eventFilter(watched, event);
}
