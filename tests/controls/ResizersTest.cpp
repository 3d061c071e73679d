#include "controls/DragResizer.h"
#include "controls/ResizerBar.h"
#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "platform/SystemColours.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Sends a mouse event with exactly these buttons held, at a point of the
// widget in pixels.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class ResizersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(300, 200);
        ControlInfo::SetBackColour(&host, QColor(250, 250, 250));
        host.show();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    TestSupport::RecordingLauncher launcher;
    QWidget host;
};

}  // namespace

TEST_F(ResizersTest, RightEdgeReadsAndMovesTheBar)
{
    auto* bar = new HResizer(&host);
    bar->show();
    bar->Move(1000, 0, 75, 1500);
    EXPECT_DOUBLE_EQ(bar->Width(), 75);
    EXPECT_EQ(bar->right(), 1075);
    bar->SetRight(2000);
    EXPECT_DOUBLE_EQ(bar->Left(), 1925);
    EXPECT_DOUBLE_EQ(bar->Width(), 75);

    auto* vertical = new VResizer(&host);
    vertical->show();
    vertical->Move(0, 600, 3000, 75);
    EXPECT_EQ(vertical->bottom(), 675);
    vertical->SetBottom(1500);
    EXPECT_DOUBLE_EQ(vertical->Top(), 1425);
}

TEST_F(ResizersTest, BarsAreFivePixelsThickWhateverTheHostGives)
{
    auto* bar = new HResizer(&host);
    bar->show();
    auto* vertical = new VResizer(&host);
    vertical->show();
    for (double given : {15.0, 75.0, 70.0, 3000.0, 0.0}) {
        bar->Move(300, 0, given, 1500);
        vertical->Move(0, 300, 1500, given);
        EXPECT_EQ(bar->width(), 5) << given;
        EXPECT_DOUBLE_EQ(bar->Width(), 75) << given;
        EXPECT_EQ(bar->height(), 100) << given;
        EXPECT_EQ(vertical->height(), 5) << given;
        EXPECT_EQ(vertical->width(), 100) << given;
        EXPECT_EQ(bar->Marker()->geometry(), bar->rect());
    }
}

TEST_F(ResizersTest, APressAndReleaseWithoutMovingRaisesMovedOnce)
{
    auto* bar = new HResizer(&host);
    bar->show();
    bar->Move(1000, 0, 75, 1500);
    int moved = 0;
    QObject::connect(bar, &DragResizer::Moved, [&] { ++moved; });
    SendMouse(bar, QEvent::MouseButtonPress, QPoint(2, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(bar->Marker()->isVisible());
    EXPECT_EQ(bar->BackColor(), SystemColours::ButtonShadow);
    TestSupport::SaveScreenshot(&host, QStringLiteral("HResizerPressed"));
    SendMouse(bar, QEvent::MouseButtonRelease, QPoint(2, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(moved, 1);
    EXPECT_DOUBLE_EQ(bar->Left(), 1000);
    EXPECT_FALSE(bar->Marker()->isVisible());
    EXPECT_EQ(bar->BackColor(), GlobalX::RGB(250, 250, 250));
}

TEST_F(ResizersTest, DraggingThirtyTwipsRightAddsThirtyToLeft)
{
    for (int pressedAt : {0, 2, 4}) {
        auto* bar = new HResizer(&host);
    bar->show();
        bar->Move(1000, 0, 75, 1500);
        SendMouse(bar, QEvent::MouseButtonPress, QPoint(pressedAt, 10), Qt::LeftButton, Qt::LeftButton);
        SendMouse(bar, QEvent::MouseMove, QPoint(pressedAt + 2, 10), Qt::NoButton, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(bar->Left(), 1030) << pressedAt;
        SendMouse(bar, QEvent::MouseButtonRelease, QPoint(pressedAt, 10), Qt::LeftButton, Qt::NoButton);
        delete bar;
    }

    auto* vertical = new VResizer(&host);
    vertical->show();
    vertical->Move(0, 600, 3000, 75);
    SendMouse(vertical, QEvent::MouseButtonPress, QPoint(40, 1), Qt::LeftButton, Qt::LeftButton);
    SendMouse(vertical, QEvent::MouseMove, QPoint(90, -1), Qt::NoButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(vertical->Top(), 570);
    EXPECT_DOUBLE_EQ(vertical->Left(), 0);
}

TEST_F(ResizersTest, TheRightButtonPressesButDoesNotDrag)
{
    auto* bar = new HResizer(&host);
    bar->show();
    bar->Move(1000, 0, 75, 1500);
    int moved = 0;
    QObject::connect(bar, &DragResizer::Moved, [&] { ++moved; });
    SendMouse(bar, QEvent::MouseButtonPress, QPoint(2, 10), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(bar->Marker()->isVisible());
    EXPECT_EQ(bar->BackColor(), SystemColours::ButtonShadow);
    SendMouse(bar, QEvent::MouseMove, QPoint(20, 10), Qt::NoButton, Qt::RightButton);
    EXPECT_DOUBLE_EQ(bar->Left(), 1000);
    SendMouse(bar, QEvent::MouseButtonRelease, QPoint(20, 10), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(moved, 1);
}

TEST_F(ResizersTest, AResizerBarReportsItsMouseAndLeavesMovingToTheHost)
{
    auto* bar = new ResizerBar(&host);
    bar->show();
    bar->Move(1500, 300, 90, 1500);
    std::vector<std::pair<char, MouseArgs>> seen;
    QObject::connect(bar, &ResizerBar::MouseDown, [&](MouseArgs& a) { seen.emplace_back('D', a); });
    QObject::connect(bar, &ResizerBar::MouseMove, [&](MouseArgs& a) { seen.emplace_back('M', a); });
    QObject::connect(bar, &ResizerBar::MouseUp, [&](MouseArgs& a) { seen.emplace_back('U', a); });
    QFrame* surface = bar->Surface();
    ASSERT_EQ(surface->frameShape(), QFrame::NoFrame);
    const QPoint inBar = surface->mapFrom(bar, QPoint(3, 10));

    SendMouse(surface, QEvent::MouseMove, inBar, Qt::NoButton, Qt::NoButton);
    SendMouse(surface, QEvent::MouseButtonPress, inBar, Qt::LeftButton, Qt::LeftButton);
    SendMouse(surface, QEvent::MouseMove, inBar + QPoint(4, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(surface, QEvent::MouseButtonRelease, inBar + QPoint(4, 0), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, 'M');
    EXPECT_EQ(seen[0].second.Button, 0);
    EXPECT_EQ(seen[1].first, 'D');
    EXPECT_EQ(seen[1].second.Button, 1);
    EXPECT_FLOAT_EQ(seen[1].second.X, 45.0f);
    // 1000 twips above the bar, to the nearest pixel.
    EXPECT_NEAR(seen[1].second.Y, 150.0f + 1000.0f, 15.0f);
    EXPECT_EQ(seen[2].first, 'M');
    EXPECT_FLOAT_EQ(seen[2].second.X - seen[1].second.X, 60.0f);
    EXPECT_EQ(seen[3].first, 'U');
    EXPECT_DOUBLE_EQ(bar->Left(), 1500);
    EXPECT_EQ(bar->BackColor(), SystemColours::ButtonFace);
    EXPECT_EQ(ControlInfo::BackColour(surface), ControlInfo::BackColour(bar));
    EXPECT_EQ(surface->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(ResizersTest, ABarFollowsItsContainersFontAndKeepsItsColour)
{
    auto* bar = new ResizerBar(&host);
    bar->show();
    auto* caption = new QLabel(QStringLiteral("x"), bar->Surface());
    bar->Move(1500, 300, 90, 1500);
    QFont font(QStringLiteral("DejaVu Serif"), 15);
    host.setFont(font);
    EXPECT_EQ(bar->font().family(), font.family());
    EXPECT_EQ(bar->font().pointSize(), 15);
    EXPECT_EQ(caption->font().family(), font.family());
    ControlInfo::SetBackColour(&host, QColor(1, 2, 3));
    EXPECT_EQ(bar->BackColor(), SystemColours::ButtonFace);
    TestSupport::SaveScreenshot(&host, QStringLiteral("ResizerBar"));
}

TEST_F(ResizersTest, DisableUIDisablesTheBars)
{
    auto* bar = new ResizerBar(&host);
    bar->show();
    auto* resizer = new HResizer(&host);
    resizer->show();
    bar->DisableUI();
    resizer->DisableUI();
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_TRUE(bar->Surface()->testAttribute(Qt::WA_Disabled));
    EXPECT_FALSE(resizer->isEnabled());
}
