/*
 * Checks how VistaLabel and BottomPane lay out their child widgets when resized, and how
 * VistaLabel treats its caption, font and background colour. Sizes are set in twips, through
 * Twips::FromPixels where a test thinks in pixels, and are checked as pixel geometry on the
 * children. The controls are created as children of a host widget, which deletes them.
 */
#include "controls/BottomPane.h"
#include "controls/VistaLabel.h"
#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "platform/Twips.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// ---- Heading ------------------------------------------------------------------------

class VistaLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(300, 60);
        // The object name matters: a heading loaded without a caption builds its text from it.
        heading->setObjectName(QStringLiteral("RecentLabel"));
        // The measures are twips at 15 to the pixel, so 3600 is 240 pixels wide.
        heading->Move(150, 150, 3600, 400);
        heading->SetCaption(QStringLiteral("Recent databases"));
        host.show();
    }

    QWidget host;
    VistaLabel* heading = new VistaLabel(&host);
};

TEST_F(VistaLabelTest, TheCaptionSitsThreePixelsInAndNeverGetsANegativeSize)
{
    // The label gets the control's size less 3 pixels each way, held at 0: a width of 2 would give
    // -1 and ends as 0, while a height of 30 leaves 27.
    const struct {
        int width, height;  // pixels
        QRect label;
    } cases[] = {
        {240, 27, QRect(3, 3, 237, 24)},
        {3, 3, QRect(3, 3, 0, 0)},
        {2, 30, QRect(3, 3, 0, 27)},
    };
    for (const auto& c : cases) {
        heading->SetWidth(Twips::FromPixels(c.width));
        heading->SetHeight(Twips::FromPixels(c.height));
        EXPECT_EQ(heading->Label()->geometry(), c.label) << c.width << "x" << c.height;
    }
    heading->SetWidth(3600);
    heading->SetHeight(400);
    TestSupport::SaveScreenshot(&host, QStringLiteral("VistaLabel"));
}

TEST_F(VistaLabelTest, TheHostsFontLeavesTheHeadingAndItsBackgroundColourReachesIt)
{
    GlobalX::SetThemeActive(true);
    const QFont before = heading->Label()->font();
    // Qt normally hands a parent's font down to its children; the heading has to keep its own
    // family and size regardless.
    host.setFont(QFont(QStringLiteral("Liberation Serif"), 14));
    EXPECT_EQ(heading->Label()->font().family(), before.family());
    EXPECT_EQ(heading->Label()->font().pointSizeF(), 10.5);

    ControlInfo::SetBackColour(&host, QColor(200, 220, 240));
    EXPECT_EQ(heading->BackColor(), GlobalX::RGB(200, 220, 240));
    // This fixture has no TearDown, so the theme switch is put back by hand.
    GlobalX::SetThemeActive(false);
}

TEST_F(VistaLabelTest, TheCaptionIsAlwaysStoredAndANewHeadingShowsItsName)
{
    QVariantMap bag;
    heading->WriteProperties(bag);
    EXPECT_EQ(bag, (QVariantMap{{QStringLiteral("Caption"), QStringLiteral("Recent databases")}}));
    heading->SetCaption(QString());
    heading->WriteProperties(bag);
    EXPECT_EQ(bag, (QVariantMap{{QStringLiteral("Caption"), QString()}}));

    // The entry is found although its name is written in lower case. An empty bag, as in the next
    // load, gives the object name followed by " Label".
    heading->ReadProperties({{QStringLiteral("caption"), QStringLiteral("Templates")}});
    EXPECT_EQ(heading->Caption(), QStringLiteral("Templates"));
    heading->ReadProperties({});
    EXPECT_EQ(heading->Caption(), QStringLiteral("RecentLabel Label"));
}

// ---- Bottom pane ----------------------------------------------------------------------

TEST(BottomPaneTest, TheEtchedRuleIsAlwaysAsWideAsThePane)
{
    TestSupport::ResetRuntime();
    QWidget host;
    host.resize(320, 120);
    auto* pane = new BottomPane(&host);
    pane->Move(0, 900, 4800, 900);
    auto* ok = new QPushButton(QStringLiteral("OK"), &host);
    ok->setGeometry(230, 70, 80, 26);
    host.show();
    // Widths 0 and 1 are the edge cases: each rule keeps its height of one pixel and follows the
    // width down to nothing.
    for (const int width : {320, 1, 0, 1000}) {
        pane->SetWidth(Twips::FromPixels(width));
        EXPECT_EQ(pane->HLine1()->geometry(), QRect(0, 0, width, 1)) << width;
        EXPECT_EQ(pane->HLine2()->geometry(), QRect(0, 1, width, 1)) << width;
    }
    pane->SetWidth(4800);
    ok->raise();
    // The etched look needs two different colours, one for each rule.
    EXPECT_NE(ControlInfo::BackColour(pane->HLine1()), ControlInfo::BackColour(pane->HLine2()));
    TestSupport::SaveScreenshot(&host, QStringLiteral("BottomPane"));
}

}  // namespace
