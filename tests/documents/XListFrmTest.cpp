// The food/ingredient tree window: its placement from one opening to the
// next, the tree's place inside it, its closing and the database it refuses.

#include "documents/XListCtl.h"
#include "documents/XListFrm.h"

#include "core/WER.h"
#include "core/Win32API.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class XListFrmTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // An empty result means that no value was saved, which is how the tests tell whether a
    // placement was stored.
    static QString Stored(const char* name)
    {
        return Win32API::GetSetting(XListFrm::kPlacementSection, QString::fromLatin1(name), QString());
    }

    TestSupport::TempSettings settings;
};

TEST_F(XListFrmTest, TheFirstOpeningIsCentredAtTheDesignSize)
{
    XListFrm window;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize design(Twips::SizeToPixels(XListFrm::kDesignWidth), Twips::SizeToPixels(XListFrm::kDesignHeight));
    EXPECT_EQ(window.size(), design);
    EXPECT_EQ(window.pos(), QPoint((screen.width() - design.width()) / 2, (screen.height() - design.height()) / 2));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Food/Ingredient Tree"));
}

TEST_F(XListFrmTest, ItReopensAtTheStoredSizeAndPlace)
{
    // On the heap, as a window that closes schedules its own deletion. Position and size are read
    // back after moving and resizing, so the comparison uses what the platform really gave.
    auto* first = new XListFrm;
    QPointer<XListFrm> guard(first);
    first->show();
    first->move(40, 50);
    first->resize(333, 444);
    const QPoint position = first->pos();
    const QSize size = first->size();
    first->close();
    EXPECT_FALSE(Stored("Width").isEmpty());
    EXPECT_FALSE(Stored("Top").isEmpty());

    XListFrm second;
    EXPECT_EQ(second.size(), size);
    EXPECT_EQ(second.pos(), position);
}

TEST_F(XListFrmTest, AStoredPositionOffTheScreenIsPulledBack)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const double tpp = Win32API::TwipsPerPixel();
    // Settings hold twips, so pixel positions are multiplied by the twips per pixel. The stored
    // corner lies 500 pixels beyond both the right and the bottom edge.
    Win32API::SaveSetting(XListFrm::kPlacementSection, QStringLiteral("Left"), (screen.width() + 500) * tpp);
    Win32API::SaveSetting(XListFrm::kPlacementSection, QStringLiteral("Top"), (screen.height() + 500) * tpp);
    XListFrm window;
    EXPECT_LT(window.x(), screen.width());
    EXPECT_LT(window.y(), screen.height());
}

TEST_F(XListFrmTest, TheTreeFillsTheInsideAndNeverGetsANegativeWidth)
{
    XListFrm window;
    window.show();
    window.resize(300, 200);
    // The tree starts 2 pixels from the left and loses 4 of the width and 2 of the height. At 3 by
    // 1 that would make -1 both ways, so both are held at 0.
    EXPECT_EQ(window.Tree()->geometry(), QRect(2, 0, 296, 198));
    window.resize(3, 1);
    EXPECT_EQ(window.Tree()->width(), 0);
    EXPECT_EQ(window.Tree()->height(), 0);
}

TEST_F(XListFrmTest, ClosingSavesThePlacementThenAsksWhetherToStay)
{
    auto* window = new XListFrm;
    QPointer<XListFrm> guard(window);
    window->show();
    bool stay = true;
    QString widthSeen;
    QObject::connect(window, &XListFrm::WindowUnloaded, [&](bool& cancel) {
        // Reading the settings inside the handler shows the order: placement first, then the
        // question. Setting cancel keeps the window open and alive, so the same window can be
        // closed a second time.
        widthSeen = Stored("Width");
        cancel = stay;
    });
    window->close();
    EXPECT_FALSE(widthSeen.isEmpty()) << "the placement is saved before the event";
    ASSERT_TRUE(guard);
    EXPECT_TRUE(window->isVisible());
    stay = false;
    window->close();
    // Closing deletes the window through a posted event, and no event loop runs here to deliver
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

TEST_F(XListFrmTest, GivingItADatabaseEndsTheProgram)
{
    XListFrm window;
    EXPECT_THROW(window.SetDB(nullptr), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("XLF9849849"))) << WER::Signature().toStdString();
}

TEST_F(XListFrmTest, DisablingTheWindowDisablesTheTree)
{
    XListFrm window;
    window.DisableUI();
    // Qt counts a widget as disabled when its parent is, so the grid follows the window.
    EXPECT_FALSE(window.isEnabled());
    EXPECT_FALSE(window.Tree()->Grid()->isEnabled());
}

}  // namespace
