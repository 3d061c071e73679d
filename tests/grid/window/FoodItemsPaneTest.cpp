// Where the food-items grid and the band under it sit, in twips, with no
// window: the object's inside and the band's and information line's places
// as the window measures them, and the rectangles the layout gives back.

#include "grid/window/FoodItemsPane.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The band and the information line as the pane is made.
const QRectF kPaneBand(60, 345, 5000, 300);
const QRectF kPaneInfo(60, 30, 4000, 285);

TEST(FoodItemsPane, TheMadePlacesOfTheInformationLineAndTheBand)
{
    EXPECT_EQ(FoodItemsPane::InfoStart(), kPaneInfo);
    EXPECT_EQ(FoodItemsPane::BandPlace(5000), kPaneBand);
    EXPECT_EQ(FoodItemsPane::BandPlace(0), QRectF(60, 345, 0, 300)) << "a band of no controls";
}

TEST(FoodItemsPane, ThePaneTakesTheFootAndTheGridTheRest)
{
    const struct {
        const char* what;
        double width, height;
        int32_t style;
        QRectF pane, grid, info;
    } cases[] = {
        // 345 to the band's top, 30 over the line and 300 of band: 675 high.
        {"a document's band", 9000, 6000, 0, {0, 5325, 9000, 675}, {0, 0, 9000, 5325}, {60, 30, 8880, 285}},
        {"another style shows the band's room too", 9000, 6000, 2, {0, 5325, 9000, 675}, {0, 0, 9000, 5325},
         {60, 30, 8880, 285}},
        // A food record's pane reaches only to the band's top.
        {"a food record's line alone", 9000, 6000, 1, {0, 5655, 9000, 345}, {0, 0, 9000, 5655}, {60, 30, 8880, 285}},
        {"the pane's top is a whole twip", 9000, 6000.5, 0, {0, 5325, 9000, 675}, {0, 0, 9000, 5325.5},
         {60, 30, 8880, 285}},
        {"an object lower than the pane", 9000, 500, 0, {0, 0, 9000, 675}, {0, 0, 9000, 0}, {60, 30, 8880, 285}},
        {"an object narrower than the line's margins", 100, 6000, 0, {0, 5325, 100, 675}, {0, 0, 100, 5325},
         {60, 30, 0, 285}},
    };
    for (const auto& c : cases) {
        const FoodItemsPane layout(c.width, c.height, kPaneBand, kPaneInfo, c.style);
        EXPECT_EQ(layout.Pane(), c.pane) << c.what;
        EXPECT_EQ(layout.Grid(), c.grid) << c.what;
        EXPECT_EQ(layout.InfoLine(), c.info) << c.what;
    }
}

TEST(FoodItemsPane, TheLineFollowsTheBandsLeftAndKeepsItsOwnHeight)
{
    const FoodItemsPane layout(9000, 6000, QRectF(300, 400, 5000, 450), QRectF(75, 45, 1000, 330), 0);
    EXPECT_EQ(layout.InfoLine(), QRectF(300, 45, 8400, 330));
    // 400 to the band's top, 45 over the line, 450 of band.
    EXPECT_EQ(layout.Pane(), QRectF(0, 5105, 9000, 895));
}

TEST(FoodItemsPane, ThePaneAndItsLineArePaintedAlike)
{
    QWidget pane;
    QWidget info(&pane);
    const QColor grey(245, 245, 245);
    FoodItemsPane::Paint(&pane, &info, grey);
    for (const QWidget* widget : {&pane, &info}) {
        EXPECT_EQ(widget->palette().color(QPalette::Window), grey);
        EXPECT_EQ(widget->palette().color(QPalette::Base), grey);
    }
}

TEST(FoodItemsPane, AWarningShowsInBoldDarkRedAndOtherTextPlain)
{
    QLineEdit info;
    const struct {
        const char* what;
        const char* text;
        bool warning;
        bool bold;
        QColor colour;
    } cases[] = {
        {"a warning", "No quantity", true, true, QColor(150, 0, 0)},
        {"plain text after it", "3 rows", false, false, QColor(Qt::black)},
        {"a warning again", "Unknown food", true, true, QColor(150, 0, 0)},
    };
    for (const auto& c : cases) {
        FoodItemsPane::ShowInfo(info, QString::fromLatin1(c.text), c.warning);
        EXPECT_EQ(info.text(), QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(info.font().bold(), c.bold) << c.what;
        EXPECT_EQ(info.palette().color(QPalette::Text), c.colour) << c.what;
    }
}

}  // namespace
