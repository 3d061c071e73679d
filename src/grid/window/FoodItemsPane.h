#pragma once
// Where the food-items grid and the band under it sit in the object, in
// twips, with no window: the information line on top of the band, the serves
// and yield controls below it, the pane that holds both along the object's
// foot and the grid taking the room above it.

#include <QRectF>

#include <cstdint>

class QColor;
class QLineEdit;
class QString;
class QWidget;

class FoodItemsPane
{
public:
    // The serves and yield controls' height.
    static constexpr double kBandHeight = 300;

    // The information line as the pane is made, before the layout widens it.
    static QRectF InfoStart();
    // The serves and yield band, as wide as its controls.
    static QRectF BandPlace(double width);

    // The object's inside, where the band and the information line sit in
    // the pane, and the grid's style (1 a food record's, which shows no band).
    FoodItemsPane(double width, double height, const QRectF& band, const QRectF& info, int32_t style);

    // Along the object's foot, high enough for what the style shows.
    QRectF Pane() const;
    // The room above the pane.
    QRectF Grid() const;
    // The information line from the band's left edge, leaving as much again at its right.
    QRectF InfoLine() const;

    // The information line's text; a warning in bold dark red.
    static void ShowInfo(QLineEdit& info, const QString& text, bool warning);
    // The pane and its information line in one back colour.
    static void Paint(QWidget* pane, QWidget* info, const QColor& colour);

private:
    double mWidth;
    double mHeight;
    QRectF mBand;
    QRectF mInfo;
    double mPaneHeight;
};
