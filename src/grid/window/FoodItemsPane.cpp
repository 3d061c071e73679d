/*
 * Computes the places of the food-items grid, the pane under it and the pane's contents, and
 * styles the pane's widgets. The constructor settles the pane's height from where the band and the
 * information line sit, and the layout methods derive their rectangles from the numbers it keeps.
 * The starting places come from static methods, so they can be had before a layout exists.
 */
#include "grid/window/FoodItemsPane.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Places inside the pane, in twips: the information line on top, the serves
// and yield controls below it.
constexpr double kInfoTop = 30;
constexpr double kInfoHeight = 285;
constexpr double kInfoStartWidth = 4000;
constexpr double kRowTop = 345;
constexpr double kServesButtonLeft = 60;

}  // namespace

QRectF FoodItemsPane::InfoStart() { return {kServesButtonLeft, kInfoTop, kInfoStartWidth, kInfoHeight}; }

QRectF FoodItemsPane::BandPlace(double width) { return {kServesButtonLeft, kRowTop, width, kBandHeight}; }

FoodItemsPane::FoodItemsPane(double width, double height, const QRectF& band, const QRectF& info, int32_t style)
    : mWidth(width), mHeight(height), mBand(band), mInfo(info), mPaneHeight(band.top())
{
    // With the band at 345 and 300 high and the line at 30, style 1 gives 345 and the others 345 +
    // 30 + 300 = 675.
    if (style != 1)
        mPaneHeight += info.top() + band.height();
}

QRectF FoodItemsPane::Pane() const
{
    return {0, std::max(0.0, std::floor(mHeight - mPaneHeight)), mWidth, mPaneHeight};
}

QRectF FoodItemsPane::Grid() const { return {0, 0, std::max(0.0, mWidth), std::max(0.0, mHeight - mPaneHeight)}; }

QRectF FoodItemsPane::InfoLine() const
{
    const double left = mBand.left();
    // A left edge of 60 in a width of 6000 leaves 5880.
    return {left, mInfo.top(), std::max(0.0, mWidth - 2 * left), mInfo.height()};
}

void FoodItemsPane::ShowInfo(QLineEdit& info, const QString& text, bool warning)
{
    QFont font = info.font();
    font.setBold(warning);
    info.setFont(font);
    QPalette palette = info.palette();
    palette.setColor(QPalette::Text, warning ? QColor(150, 0, 0) : QColor(Qt::black));
    info.setPalette(palette);
    info.setText(text);
    // A text longer than the line reads from its start, and whole in its tooltip.
    info.setCursorPosition(0);
    info.setToolTip(text);
}

void FoodItemsPane::Paint(QWidget* pane, QWidget* info, const QColor& colour)
{
    // A plain widget fills with its Window colour and a line edit with Base, so both roles are
    // set.
    for (QWidget* widget : {pane, info}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::Base, colour);
        widget->setPalette(palette);
    }
}
