#pragma once
// The preview of a report canvas: its pages at the canvas's zoom (0 the
// zoom per cent, 1 the whole page, 2 two pages side by side), page by page,
// on the canvas's background colour, with a focus box that marks a region
// of the page. Mouse presses, moves and releases on a page are passed to
// the host in twips of the page. It draws the canvas's retained pages, so
// what it shows is what prints.

#include <QPointF>
#include <QRectF>
#include <QWidget>

class QScrollArea;
class ReportCanvas;
class ReportPreviewPages;

class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);
    ~ReportPreview() override;

    // The canvas shown; it must outlive the preview or be replaced.
    void SetCanvas(ReportCanvas* canvas);
    ReportCanvas* Canvas() const { return mCanvas; }
    // Shows the canvas as it is now: its pages, page and zoom.
    void Refresh();

    // The pages shown: none while the canvas is empty or its preview mode
    // is off.
    int PageCount() const;
    // The page shown, from 1 (the canvas's preview page).
    int Page() const;
    void SetPage(int page);
    void NextPage();
    void PreviousPage();

    // The rectangle of a region, in twips of the page shown, framed; an
    // empty rectangle hides the box.
    void ShowFocusBox(const QRectF& twips);
    void HideFocusBox() { ShowFocusBox(QRectF()); }
    const QRectF& FocusBox() const { return mFocusBox; }

    // A point of the page shown, in twips, and where the preview shows it.
    QPoint PageToControl(const QPointF& twips) const;
    QPointF ControlToPage(const QPoint& point) const;

Q_SIGNALS:
    // The page shown changed (by the user or the host).
    void PageChanged(int page);
    // The mouse on the page shown, in twips of the page.
    void PageMousePressed(Qt::MouseButton button, double x, double y);
    void PageMouseMoved(Qt::MouseButtons buttons, double x, double y);
    void PageMouseReleased(Qt::MouseButton button, double x, double y);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ReportPreviewPages;
    // Pixels of the screen for a twip at the present zoom.
    double Scale() const;
    // Where the shown pages stand in the pages widget.
    QRectF PageRect(int index) const;
    void UpdateLayout();

    ReportCanvas* mCanvas = nullptr;
    QScrollArea* mScroll;
    ReportPreviewPages* mPages;
    QRectF mFocusBox;
};
