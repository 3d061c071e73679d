// The hyperlink label: the text it shows, the hover look, and what a press
// on it raises and opens (through a launcher that opens nothing).

#include "controls/HyperLink.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "platform/GridView.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QCursor>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Records what a press sets off: the signals go into events in the order they are raised, opened
// addresses into launcher and message boxes into messages. Tests compare these records after Load
// and Press.
class HyperLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        window.resize(360, 80);
        link->setObjectName(QStringLiteral("HyperLink3"));
        link->Move(150, 150, 3600, 450);
        // The handler answers through the reference it is given, so cancelSelected must be set
        // before the press.
        QObject::connect(link, &HyperLink::Selected, [this](bool& cancel) {
            events << QStringLiteral("Selected");
            cancel = cancelSelected;
        });
        QObject::connect(link, &HyperLink::BeforeNavigate, [this](bool&) { events << QStringLiteral("BeforeNavigate"); });
        // The target is logged as the signal delivers it, which is the stored address and not the
        // resolved one.
        QObject::connect(link, &HyperLink::AfterNavigate, [this](QString& target, bool& succeeded) {
            events << QStringLiteral("AfterNavigate %1 %2").arg(target, QLatin1String(succeeded ? "true" : "false"));
        });
        window.show();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Loads the link as its window does, from the stored design.
    void Load(const QString& url, const QString& caption)
    {
        // An empty argument is left out of the bag, so the link meets a missing property and not
        // one that is present but empty.
        QVariantMap bag;
        if (!url.isEmpty())
            bag.insert(QStringLiteral("url"), url);
        if (!caption.isEmpty())
            bag.insert(QStringLiteral("caption"), caption);
        link->ReadProperties(bag);
    }
    // Model indexes count from 0 and the grid's cells from 1, so index (0, 0) is the cell that
    // Shown reads as (1, 1).
    QPoint TextCentre() const { return link->Grid()->visualRect(link->Grid()->model()->index(0, 0)).center(); }
    void Press(Qt::MouseButton button)
    {
        QTest::mousePress(link->Grid()->viewport(), button, {}, TextCentre());
        QTest::mouseRelease(link->Grid()->viewport(), button, {}, TextCentre());
    }
    QString Shown() const { return link->Grid()->Grid().TextMatrix(1, 1); }

    // The launcher and the messages stand before the window and are therefore destroyed after it
    // and its link.
    TestSupport::RecordingLauncher launcher;
    ScriptedMessages messages;
    QWidget window;
    HyperLink* link = new HyperLink(&window);
    QStringList events;
    bool cancelSelected = false;
};

struct ShownCase {
    const char* why;
    const char* url;
    const char* caption;
    const char* shown;
};

class HyperLinkShows : public HyperLinkTest, public ::testing::WithParamInterface<ShownCase> {};

}  // namespace

TEST_P(HyperLinkShows, TheCaptionTheAddressOrTheName)
{
    const ShownCase& c = GetParam();
    Load(QString::fromLatin1(c.url), QString::fromLatin1(c.caption));
    EXPECT_EQ(Shown(), QString::fromLatin1(c.shown));
    EXPECT_EQ(link->Caption(), QString::fromLatin1(c.shown));
    // The text shown is what gets saved, even where it was derived from the address or the name
    // and no caption was stored.
    QVariantMap saved;
    link->WriteProperties(saved);
    EXPECT_EQ(saved.value(QStringLiteral("Caption")).toString(), QString::fromLatin1(c.shown)) << "the host saves it";
}

// The tests are named by index because the descriptions hold spaces and signs that GoogleTest does
// not allow in a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, HyperLinkShows,
    ::testing::Values(ShownCase{"home keyword, resolved", "=home", "", "https://www.tarvosoftware.com"},
                      ShownCase{"http:// is not shown", "http://www.example.org/page", "", "www.example.org/page"},
                      ShownCase{"nothing: the name in brackets", "", "", "<HyperLink3>"},
                      ShownCase{"a caption is trimmed", "=DOWNLOAD", " Download ", "Download"}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::to_string(info.index); });

TEST_F(HyperLinkTest, APressRaisesTheEventsAndOpensTheResolvedAddress)
{
    Load(QStringLiteral("=home"), QString());
    TestSupport::SaveScreenshot(&window, QStringLiteral("HyperLink"));
    Press(Qt::LeftButton);
    // AfterNavigate still carries "=home", while the launcher receives the address the keyword
    // resolves to.
    EXPECT_EQ(events, (QStringList{QStringLiteral("Selected"), QStringLiteral("BeforeNavigate"),
                                   QStringLiteral("AfterNavigate =home true")}));
    EXPECT_EQ(launcher.opened, QStringList{QStringLiteral("https://www.tarvosoftware.com")});
}

TEST_F(HyperLinkTest, TheRightButtonOpensLikeTheLeft)
{
    Load(QStringLiteral("mailto:info@example.org"), QStringLiteral("Write to us"));
    Press(Qt::RightButton);
    EXPECT_EQ(launcher.opened, QStringList{QStringLiteral("mailto:info@example.org")});
    EXPECT_EQ(events.size(), 3);
}

TEST_F(HyperLinkTest, AnEmptyTargetRaisesNothing)
{
    // The caption gives the press something to hit; the empty address then ends it before Selected
    // is raised.
    Load(QString(), QStringLiteral("Nowhere"));
    Press(Qt::LeftButton);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(HyperLinkTest, CancellingSelectedStopsTheRest)
{
    Load(QStringLiteral("=home"), QString());
    // Cancelling in Selected means neither BeforeNavigate nor AfterNavigate follows and nothing is
    // opened.
    cancelSelected = true;
    Press(Qt::LeftButton);
    EXPECT_EQ(events, QStringList{QStringLiteral("Selected")});
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(HyperLinkTest, ALinkTheDesktopMayNotOpenIsRefusedAndSaidSo)
{
    // The launcher is never asked for this scheme. The user gets one message, and AfterNavigate is
    // still raised, with false for success.
    Load(QStringLiteral("javascript:alert(1)"), QStringLiteral("Script"));
    Press(Qt::LeftButton);
    EXPECT_TRUE(launcher.opened.isEmpty());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Unable to open javascript:alert(1)."));
    EXPECT_EQ(events.last(), QStringLiteral("AfterNavigate javascript:alert(1) false"));
}

TEST_F(HyperLinkTest, RightAlignmentNeverGoesPastTheLeftEdge)
{
    Load(QStringLiteral("=home"), QStringLiteral("Short"));
    // Alignment 4 puts the text at the right edge and 3 at the left. One pixel of tolerance covers
    // the rounding from twips.
    link->SetAlignment(4);
    EXPECT_NEAR(link->Grid()->geometry().right(), link->width() - 1, 1) << "against the right edge";
    EXPECT_GT(link->GridLeft(), 0);

    link->SetCaption(QStringLiteral("A link text much wider than the control that shows it"));
    link->SetCaption(QString());  // keeps the text, which is not empty
    // 600 twips are 40 pixels, narrower than the text. Right alignment would then need a negative
    // left position, which is held at 0 so that the start of the text stays visible.
    link->SetWidth(600);
    EXPECT_DOUBLE_EQ(link->GridLeft(), 0);
    EXPECT_EQ(link->Grid()->x(), 0);

    link->SetAlignment(3);
    link->SetWidth(3600);
    EXPECT_EQ(link->Grid()->x(), 0);
}

TEST_F(HyperLinkTest, TheTextIsCentredInTheHeightAndSizedToItsFont)
{
    Load(QStringLiteral("=home"), QStringLiteral("Home"));
    const QFontMetricsF metrics(link->font());
    // The grid is measured in twips: the text width in pixels times 15 plus 100, and the font
    // height times 15 with a fifth added. The top is half of what the control's 450 leaves over.
    const double width = metrics.horizontalAdvance(QStringLiteral("Home")) * 15 + 100;
    const double height = metrics.height() * 15 * 1.2;
    EXPECT_EQ(link->Grid()->Grid().ColWidth(1), std::lround(width));
    EXPECT_NEAR(link->GridTop(), (450 - height) / 2, 1);
    // Four pixels are lower than the text, so the centred top would be negative and is held at 0.
    link->SetHeight(60);
    EXPECT_DOUBLE_EQ(link->GridTop(), 0) << "a control lower than the text";
}

TEST_F(HyperLinkTest, ThePointerOverTheTextShowsTheHoverLookUntilItLeaves)
{
    Load(QStringLiteral("=home"), QStringLiteral("Home"));
    EXPECT_FALSE(link->IsHot());
    EXPECT_EQ(link->Grid()->Grid().ForeColor(), GlobalX::RGB(0, 102, 204));
    // Both steps are needed: the move event turns the hover look on, and the timer then compares
    // the real cursor position, which setPos provides.
    QCursor::setPos(link->Grid()->viewport()->mapToGlobal(TextCentre()));
    QTest::mouseMove(link->Grid()->viewport(), TextCentre());
    EXPECT_TRUE(link->IsHot());
    EXPECT_EQ(link->Grid()->Grid().ForeColor(), GlobalX::RGB(51, 153, 255));
    EXPECT_TRUE(link->HoverTimer()->isActive());
    EXPECT_EQ(link->HoverTimer()->interval(), 50);
    TestSupport::SaveScreenshot(&window, QStringLiteral("HyperLink-Hover"));

    // The timer's handler is called directly, so the result does not depend on waiting 50
    // milliseconds.
    link->Timer_Timer();
    EXPECT_TRUE(link->IsHot()) << "still over the text";
    // The cursor moves without an event being sent to the link; the next timer call has to notice
    // that it left and stop the timer.
    QCursor::setPos(window.mapToGlobal(QPoint(window.width() - 2, window.height() - 2)));
    link->Timer_Timer();
    EXPECT_FALSE(link->IsHot());
    EXPECT_EQ(link->Grid()->Grid().ForeColor(), GlobalX::RGB(0, 102, 204));
    EXPECT_FALSE(link->HoverTimer()->isActive());
}

TEST_F(HyperLinkTest, ReloadingStartsFromTheLeftAndAPressBesideTheTextMissesIt)
{
    Load(QStringLiteral("=home"), QStringLiteral("Home"));
    link->SetAlignment(4);
    // The bag holds no alignment, so loading again returns it to 3 and does not keep the 4 set
    // before.
    Load(QStringLiteral("=home"), QStringLiteral("Home"));
    EXPECT_EQ(link->Alignment(), 3);
    EXPECT_TRUE(link->mask().contains(link->Grid()->geometry().center()));
    // The mask follows the text, so points of the control beside it take no mouse press.
    EXPECT_FALSE(link->mask().contains(QPoint(link->width() - 2, link->height() / 2))) << "beside the text";
}
