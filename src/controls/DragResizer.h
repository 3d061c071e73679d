#pragma once
// Splitter bars that move themselves: HResizer follows the pointer left and
// right, VResizer up and down. While a button is down the bar turns the
// button-shadow colour and shows a cross-hatched marker; a move with the
// left button keeps the point pressed under the pointer. The release raises
// Moved, and the host reads the bar's right (or bottom) edge, applies its
// limits and lays out. The bar is always 5 pixels thick.

#include "platform/UserControl.h"

#include <cstdint>

class DragResizer : public UserControl {
    Q_OBJECT
public:
    // The bar's Left + Width (Top + Height), in whole twips.
    int32_t right() const;
    void SetRight(int32_t value);
    int32_t bottom() const;
    void SetBottom(int32_t value);

    bool Pressed() const { return m_pressed; }
    QWidget* Marker() const { return m_shape; }

Q_SIGNALS:
    void Moved();

protected:
    DragResizer(const QString& module, Qt::Orientation drag, QWidget* parent);

    void UserControl_Resize() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The pointer's offset along the drag, in twips.
    float Along(const QMouseEvent* event) const;

    Qt::Orientation m_drag;
    QWidget* m_shape;
    int32_t m_pressPosition = 0;
    bool m_pressed = false;
};

// Dragged left and right.
class HResizer : public DragResizer {
    Q_OBJECT
public:
    explicit HResizer(QWidget* parent = nullptr);
};

// Dragged up and down.
class VResizer : public DragResizer {
    Q_OBJECT
public:
    explicit VResizer(QWidget* parent = nullptr);
};
