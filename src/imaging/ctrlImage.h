#pragma once
// An image view that fits the host's picture into its area, keeping its
// proportions from the top left corner, and lets the user draw a selection
// rectangle on it with the mouse (rubber band); no window of the program
// places it yet. The selection is kept in the picture's pixels and limited
// to them; a selection less than two pixels wide or high is none.

#include "platform/UserControl.h"

#include <QImage>
#include <QRectF>

#include <cstdint>

class QLabel;

class ctrlImage : public UserControl
{
    Q_OBJECT
public:
    explicit ctrlImage(QWidget* parent = nullptr);

    // The picture the host assigns; UpdateImage shows it.
    const QImage& oImage() const { return m_image; }
    void SetImage(const QImage& image) { m_image = image; }

    // The rectangle from (x1, y1) to (x2, y2), in the picture's pixels,
    // drawn over the picture (dashed); the draw mode is kept for the host.
    void DrawSelection(double x1, double y1, double x2, double y2, int32_t drawMode);
    void UpdateImage();
    void CloseImage();
    void ClearSelection();
    bool IsSelection() const;
    // The selection in whole pixels, left before right and top before bottom;
    // all 0 without a picture or when it is less than two pixels wide or high.
    void Selection(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;

    QLabel* Image1() const { return m_image1; }
    QWidget* Picture1() const { return m_picture1; }
    // The picture's pixels per pixel of the control.
    double Scale() const { return m_scale; }
    // The rectangle drawn over the picture, in the control's pixels.
    const QRectF& DrawnSelection() const { return m_drawn; }

Q_SIGNALS:
    // The user let go of the mouse after drawing a selection.
    void SelectionComplete();

protected:
    void UserControl_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HasImage() const { return !m_image.isNull(); }
    static double ClampValue(double value, double minimum, double maximum);
    // A point of the control in the picture's pixels, within the picture.
    double PictureX(double x) const;
    double PictureY(double y) const;
    void Image1_MouseDown(double x, double y);
    void Image1_MouseMove(double x, double y, bool buttonHeld);
    void Image1_MouseUp();

    QImage m_image;
    QWidget* m_picture1;
    QLabel* m_image1;
    QWidget* m_band;
    double m_scale = 0;
    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
    bool m_selecting = false;
    QRectF m_drawn;
};
