// The help windows: dynamic help, the help file, the guidance windows, the
// contact window and the mail holder, driven through their controls.

#include "controls/HyperLink.h"
#include "controls/Web.h"
#include "core/AppEvents.h"
#include "core/GlobalX.h"
#include "core/ProductAddresses.h"
#include "core/SettingsStore.h"
#include "core/Win32API.h"
#include "help/ContactUs.h"
#include "help/CountryCombo.h"
#include "help/CountryTelNumber.h"
#include "help/DynamicHelpFrm.h"
#include "help/DynamicHelpUC.h"
#include "help/Guidance.h"
#include "help/HTMLHelp.h"
#include "help/InstallerDlg.h"
#include "help/MAPIFrm.h"
#include "help/RaverEvedWizard.h"
#include "help/RaverEvedWizard2.h"
#include "help/ShowInfoFrm.h"
#include "support/ModalWindows.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Follows a link the way a user does with the keyboard: the pane shows a
// page with the one link, the cursor goes onto it, and Enter follows it.
void FollowWithEnter(Web* pane, const QString& href)
{
    // The href goes between the quotes as it is, so it must hold no double quote itself.
    pane->SetInnerHTML(QStringLiteral("<a href=\"") + href + QStringLiteral("\">link</a>"));
    QTextCursor cursor = pane->Browser()->textCursor();
    // Position 1 lies just after the first letter of the link text, so the character before the
    // cursor belongs to the anchor. textCursor() hands out a copy, which is why the moved cursor
    // has to be set back on the browser.
    cursor.setPosition(1);
    pane->Browser()->setTextCursor(cursor);
    QTest::keyClick(pane->Browser(), Qt::Key_Return);
}

// The rendered text without its markup, so a check on it fails when a page has the right address
// but the wrong content.
QString Shown(const Web* pane) { return pane->Browser()->toPlainText(); }

// Windows that a test makes on its stack go before the fixture's members do, so the owner outlives
// them. A window made with new and this owner is deleted with it at the latest.
class HelpWindowsTest : public ::testing::Test {
protected:
    // No topic was announced before the test.
    void SetUp() override
    {
        DynamicHelpUC::RecordTopics();
        // AppEvents is one instance for the whole process. A topic left by an earlier test would
        // otherwise be picked up by the next pane as soon as it is built.
        AppEvents::Instance().SetDynamicHelpTopic(QString());
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QWidget owner;
};

// ---- Dynamic help -------------------------------------------------------------------------

TEST_F(HelpWindowsTest, AnAnnouncedTopicNamesTheTabAndShowsItsShippedPage)
{
    DynamicHelpFrm window(&owner);
    DynamicHelpUC* pane = window.Pane();
    EXPECT_EQ(pane->TabStrip()->tabText(0), QStringLiteral("Kalorvane"));
    // The tab keeps the topic as announced, while the page name is in lower case with .htm added:
    // General.ID3 becomes general.id3.htm.
    AppEvents::Instance().SetDynamicHelpTopic(QStringLiteral("General.ID3"));
    EXPECT_EQ(pane->TabStrip()->tabText(1), QStringLiteral("General.ID3"));
    EXPECT_EQ(pane->WebPane()->LastAddress(), DynamicHelpUC::kTopicBase + QStringLiteral("general.id3.htm"));
    EXPECT_TRUE(Shown(pane->WebPane()).contains(QStringLiteral("Identification box 4"))) << Shown(pane->WebPane()).toStdString();
    window.show();
    TestSupport::SaveScreenshot(&window, QStringLiteral("DynamicHelpFrm"));

    // No page belongs to this topic, so the tab still takes its name but the pane falls back to
    // the index page.
    AppEvents::Instance().SetDynamicHelpTopic(QStringLiteral("Total Fat"));
    EXPECT_EQ(pane->TabStrip()->tabText(1), QStringLiteral("Total Fat"));
    EXPECT_EQ(pane->WebPane()->LastAddress(), DynamicHelpUC::kTopicBase + DynamicHelpUC::kTopicIndex)
        << "a topic without a page of its own shows the tab's index";
    // The address alone would not show whether the fallback page loaded, so its text is checked
    // too.
    EXPECT_FALSE(Shown(pane->WebPane()).contains(QStringLiteral("Page not found")));
    EXPECT_TRUE(Shown(pane->WebPane()).contains(QStringLiteral("Click a nutrient in the analysis pane")));
    // Withdrawing the topic must restore both halves of the starting state, the tab's own name and
    // the index page.
    AppEvents::Instance().SetDynamicHelpTopic(QString());
    EXPECT_EQ(pane->TabStrip()->tabText(1), DynamicHelpUC::kNutritionTab);
    EXPECT_EQ(pane->WebPane()->LastAddress(), DynamicHelpUC::kTopicBase + DynamicHelpUC::kTopicIndex);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(HelpWindowsTest, APaneOpenedLaterShowsTheCurrentTopic)
{
    // The topic is set before the pane exists, so no later change announces it. The pane has to
    // ask for the current topic while it is being built.
    AppEvents::Instance().SetDynamicHelpTopic(QStringLiteral("General.ID1"));
    DynamicHelpUC pane;
    EXPECT_EQ(pane.TabStrip()->tabText(1), QStringLiteral("General.ID1"));
    EXPECT_EQ(pane.WebPane()->LastAddress(), DynamicHelpUC::kTopicBase + QStringLiteral("general.id1.htm"));
}

TEST_F(HelpWindowsTest, OpenTopicUsesTheBaseAddressOfTheSettings)
{
    const QString base = TestSupport::TempFolder() + QStringLiteral("/topics");
    DynamicHelpUC pane;
    // The address is remembered rather than spelled out, so the check holds whatever page a new
    // pane starts with.
    const QString before = pane.WebPane()->LastAddress();
    pane.OpenTopic(QStringLiteral("Foods:Apple"));
    EXPECT_EQ(pane.WebPane()->LastAddress(), before) << "no base address: nothing shown";
    // The same pane sees the new setting on its next call, so OpenTopic has to read the base
    // address each time and not just once at construction.
    Win32API::SaveSetting(QStringLiteral("DynamicHelp"), QStringLiteral("BaseURL"), base);
    pane.OpenTopic(QStringLiteral("Foods:Apple"));
    // A colon in the topic becomes a backslash and the slash after the base is added: Foods:Apple
    // gives base, then /Foods\Apple.htm.
    EXPECT_EQ(pane.WebPane()->LastAddress(), base + QStringLiteral("/Foods\\Apple.htm"));
    // A topic that already starts with a slash gets no second one, so /Index and Index would lead
    // to the same address.
    pane.OpenTopic(QStringLiteral("/Index"));
    EXPECT_EQ(pane.WebPane()->LastAddress(), base + QStringLiteral("/Index.htm"));
    EXPECT_EQ(pane.TabStrip()->tabText(1), QStringLiteral("Nutrition")) << "the tab is left as it is";

    // The base address saved above belongs to the DynamicHelp section, so this control still finds
    // its own base empty.
    QuickHelpCtl quick;
    quick.OpenTopic(QStringLiteral("Index"));
    EXPECT_EQ(quick.BaseAddress(), QString()) << "the quick help reads its own section";
    // Unlike the pane's OpenTopic, Settopic goes ahead without a base address: the empty base plus
    // /Index.htm is what the pane is given.
    quick.Settopic(QStringLiteral("Index"));
    EXPECT_EQ(quick.WebPane()->LastAddress(), QStringLiteral("/Index.htm"));
}

TEST_F(HelpWindowsTest, ACommandLinkIsToldAsNotAvailable)
{
    DynamicHelpFrm window(&owner);
    window.show();
    FollowWithEnter(window.Pane()->WebPane(), QStringLiteral("kv://print/now"));
    // An ASSERT, because Last() below needs a message to look at.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("command=print\r\n\r\n").replace(QLatin1Char('\r'), QLatin1Char(' ')) +
                  DynamicHelpUC::kCommandNotAvailable);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("command=print"));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation), DynamicHelpUC::kCommandNotAvailable);
    EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Information);
}

TEST_F(HelpWindowsTest, TheWindowKeepsItsPlacementFromOneOpeningToTheNext)
{
    auto* first = new DynamicHelpFrm(&owner);
    first->show();
    first->setGeometry(40, 60, 500, 400);
    // Read back instead of repeating 40, 60, 500, 400, since the window system or a minimum size
    // may adjust the request. The copy also means that the first window is not needed once it is
    // closed.
    const QRect placed = first->geometry();
    first->close();
    // Built only after the first window has closed, so the placement must have been stored by
    // then.
    DynamicHelpFrm second(&owner);
    second.show();
    EXPECT_EQ(second.geometry(), placed);
    QuickHelp quick(&owner);
    EXPECT_EQ(quick.windowTitle(), QString());
    EXPECT_EQ(quick.objectName(), QStringLiteral("QuickFacts"));
}

// ---- The help file ------------------------------------------------------------------------

TEST_F(HelpWindowsTest, TheHelpOpensAtItsContentsPage)
{
    HTMLHelp::DisplayHelpFile(&owner, HTMLHelp::ContentsPage(QStringLiteral("kalorvane")));
    // DisplayHelpFile hands no window to this test, so it is looked up among the owner's children.
    auto* window = owner.findChild<HTMLHelpWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Shown(window->Pane()).contains(QStringLiteral("Contents")));
    TestSupport::SaveScreenshot(window, QStringLiteral("HTMLHelpWindow"));
    // The second call must load the other page into the window already open. The pointer found
    // above is therefore still good and now shows the other help.
    HTMLHelp::DisplayHelpFile(&owner, HTMLHelp::ContentsPage(QStringLiteral("menuvale")));
    EXPECT_EQ(owner.findChildren<HTMLHelpWindow*>().size(), 1) << "one help window per owner";
    EXPECT_TRUE(Shown(window->Pane()).contains(QStringLiteral("Menuvale Help")));
    EXPECT_EQ(messages.Count(), 0);
    // Checks that each contents page is there to be opened, including the surveys one, which no
    // call above displays.
    for (const char* kind : {"kalorvane", "kalorvane-surveys", "menuvale"})
        EXPECT_TRUE(QFile::exists(HTMLHelp::ContentsPage(QString::fromLatin1(kind)))) << kind;
    window->close();
}

TEST_F(HelpWindowsTest, AMissingHelpFileIsNamed)
{
    // The folder none is never created, so opening must fail whatever the temporary folder holds.
    const QString missing = TestSupport::TempFolder() + QStringLiteral("/none/index.htm");
    HTMLHelp::DisplayHelpFile(&owner, missing);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("Error: Cannot open help file ") + missing + QStringLiteral("."));
    // An empty path is reported like any other missing file, with nothing between the blank and
    // the full stop.
    HTMLHelp::DisplayHelpFile(&owner, QString());
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("Error: Cannot open help file ."));
    // Neither failed call may leave an empty help window behind.
    EXPECT_EQ(owner.findChild<HTMLHelpWindow*>(), nullptr);
}

// ---- Guidance -----------------------------------------------------------------------------

TEST_F(HelpWindowsTest, GuidanceFollowsItsGotoLinksOnly)
{
    RaverEvedWizard2 window(&owner);
    Web* pane = window.WebPane();
    EXPECT_EQ(pane->LastAddress(), Guidance::Page(QStringLiteral("default")));
    window.show();
    TestSupport::SaveScreenshot(&window, QStringLiteral("RaverEvedWizard2"));
    // The part after goto/ names the page, so this link leads to Guidance::Page of start.
    FollowWithEnter(pane, QStringLiteral("kv://goto/start"));
    EXPECT_EQ(pane->LastAddress(), Guidance::Page(QStringLiteral("start")));
    EXPECT_TRUE(Shown(pane).contains(QStringLiteral("Starting the interview")));
    // QUrl turns a host name into lower case, so a handler that took the command from there would
    // see goto and follow this link. The page staying at start shows that the spelling in the link
    // counts.
    FollowWithEnter(pane, QStringLiteral("kv://Goto/pass_2"));
    EXPECT_EQ(pane->LastAddress(), Guidance::Page(QStringLiteral("start"))) << "the command is case-sensitive";
    // Without a page name the address is still built, with nothing between the folder and .htm.
    // The pane records it and no message appears.
    FollowWithEnter(pane, QStringLiteral("kv://goto"));
    EXPECT_EQ(pane->LastAddress(), QStringLiteral("qrc:/guidance/.htm"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(HelpWindowsTest, GuidanceOpensInTheLowerRightCorner)
{
    RaverEvedWizard2 window(&owner);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The margins are in twips and the window's position in pixels. At 15 twips per pixel, 100
    // twips are about 6.7 pixels and 500 about 33.3. On a 1920 by 1080 screen the window is then
    // 640 by 540 at about 1273, 507. The tolerance of one pixel takes up the rounding.
    const double twips = Win32API::TwipsPerPixel();
    EXPECT_NEAR(window.width(), screen.width() / 3.0, 1.0);
    EXPECT_NEAR(window.height(), screen.height() / 2.0, 1.0);
    EXPECT_NEAR(window.x(), screen.width() - window.width() - 100 / twips, 1.0);
    EXPECT_NEAR(window.y(), screen.height() - window.height() - 500 / twips, 1.0);
}

TEST_F(HelpWindowsTest, ThePassTabsShowTheirGuidancePages)
{
    RaverEvedWizard window(&owner);
    window.show();
    EXPECT_EQ(window.WebPane()->LastAddress(), Guidance::Page(QStringLiteral("pass_1")));
    QTabBar* tabs = window.Pass();
    // Tabs count from 0 and pages from 1, so the tab at index 2 shows pass_3. A real click at the
    // tab's centre also tests the link between tab bar and page.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(window.WebPane()->LastAddress(), Guidance::Page(QStringLiteral("pass_3")));
    EXPECT_TRUE(Shown(window.WebPane()).contains(QStringLiteral("Pass 3")));
    TestSupport::SaveScreenshot(&window, QStringLiteral("RaverEvedWizard"));
    // Both rectangles are taken before the resize, because the point is that a larger window
    // leaves them exactly where they were.
    const QRect frame = window.PassFrame(0)->geometry();
    const QRect web = window.WebPane()->geometry();
    window.resize(window.width() + 80, window.height() + 40);
    EXPECT_EQ(window.PassFrame(0)->geometry(), frame) << "outside the interview mode nothing moves";
    EXPECT_EQ(window.WebPane()->geometry(), web);
}

TEST_F(HelpWindowsTest, TheLogShowsItsTextUntilClosed)
{
    ShowInfoFrm log;
    int shown = 0;
    // Shared by both showings. The click on the button is what ends the showing, and the counter
    // proves that the hook ran at all.
    const auto close = [&](ShowInfoFrm& window) {
        ++shown;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Log"));
        QTest::mouseClick(window.ContinueCmd(), Qt::LeftButton);
    };
    // The hook has to be in place before ShowInfo is called, since the test cannot click anything
    // until that call returns.
    TestSupport::WhenShown<ShowInfoFrm>(close);
    log.ShowInfo(QString(), &owner);
    EXPECT_EQ(log.Info()->toPlainText(), QString());
    TestSupport::WhenShown<ShowInfoFrm>([&](ShowInfoFrm& window) {
        TestSupport::SaveScreenshot(&window, QStringLiteral("ShowInfoFrm"));
        close(window);
    });
    log.ShowInfo(QStringLiteral("second text"), &owner);
    EXPECT_EQ(log.Info()->toPlainText(), QStringLiteral("second text"));
    // Two showings give exactly two calls, so a hook serves one window. Had the first one stayed
    // active, the count would be 3.
    EXPECT_EQ(shown, 2);
}

// ---- Contact and mail ---------------------------------------------------------------------

struct CountryCase {
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and no duplicates. That is why it reads NewZealand while the country has a
    // blank.
    const char* name;
    const char* regionalCode;
    const char* country;
    const char* number;
};

// Joins the fixture with the parameter interface, so each country case also runs SetUp and has the
// same settings, messages and owner.
class ContactCountry : public HelpWindowsTest, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(ContactCountry, TheRegionalCodeChoosesTheCountryAndItsNumber)
{
    // Written before the window is built, because the country is chosen during construction.
    SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"),
                         QString::fromLatin1(GetParam().regionalCode));
    ContactUs window(&owner);
    ContactUsTelephoneNumbers* telephone = window.Details()->Telephone();
    EXPECT_EQ(telephone->Combo()->List()->currentText(), QString::fromLatin1(GetParam().country));
    EXPECT_EQ(telephone->TelNumber()->TelNumber()->text(), QString::fromLatin1(GetParam().number));
    window.show();
    const QLineEdit* number = telephone->TelNumber()->TelNumber();
    // Measured in bold, the wider setting, so the number still fits if the box is shown that way.
    // For the cases without a number the width needed is 0.
    QFont bold = number->font();
    bold.setBold(true);
    EXPECT_GE(number->width(), QFontMetrics(bold).horizontalAdvance(number->text())) << "the number is whole";
    // The box's right edge is translated into the window's coordinates, since its own are relative
    // to its direct parent.
    EXPECT_LE(number->mapTo(&window, QPoint(number->width(), 0)).x(), window.width()) << "inside the window";
}

// Codes without an entry, here 1 and 44, leave the prompt row selected and the number empty. The
// code 0 does not count as missing: it selects Malaysia.
INSTANTIATE_TEST_SUITE_P(
    Codes, ContactCountry,
    ::testing::Values(CountryCase{"Australia", "61", "Australia", "(07) 5550 1234"},
                      CountryCase{"NewZealand", "64", "New Zealand", "0800 555 012 (International Freecall)"},
                      CountryCase{"Singapore", "65", "Singapore", "800 555 0123 (International Freecall)"},
                      CountryCase{"UnitedStates", "1", "Select your Country", ""},
                      CountryCase{"UnitedKingdom", "44", "Select your Country", ""},
                      CountryCase{"ZeroIsTheFirstRowOfZero", "0", "Malaysia", "+61 7 5550 1234"}),
    [](const ::testing::TestParamInfo<CountryCase>& info) { return std::string(info.param.name); });

TEST_F(HelpWindowsTest, TheContactWindowFollowsTheChosenCountryAndClosesWithEscape)
{
    // Fixes the starting row at Australia, which the three Down keys below count from.
    SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"), QStringLiteral("61"));
    ContactUs window(&owner);
    ContactDetails* details = window.Details();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Contact Us"));
    EXPECT_EQ(details->Fax()->text(), QStringLiteral("+61 7 5550 1299"));
    EXPECT_TRUE(details->Fax()->isReadOnly());
    EXPECT_TRUE(details->Address()->toPlainText().startsWith(QStringLiteral("Tarvo Software")));
    EXPECT_EQ(details->EmailLink()->url(), QStringLiteral("=mailto"));
    EXPECT_EQ(details->WebLink()->url(), QStringLiteral("=home"));
    // The value 1 is not taken over; Appearance still answers 0.
    details->SetAppearance(1);
    EXPECT_EQ(details->Appearance(), 0);
    QComboBox* countries = details->Telephone()->Combo()->List();
    QLineEdit* number = details->Telephone()->TelNumber()->TelNumber();
    // The window runs its own event loop in exec, so the keys must be sent from this hook. The
    // locals it captures by reference stay alive because exec returns first.
    TestSupport::WhenShown<ContactUs>([&](ContactUs& shown) {
        TestSupport::SaveScreenshot(&shown, QStringLiteral("ContactUs"));
        countries->setFocus();
        for (int n = 0; n < 3; ++n)
            QTest::keyClick(countries, Qt::Key_Down);
        EXPECT_EQ(countries->currentText(), QStringLiteral("Malaysia"));
        EXPECT_EQ(number->text(), QStringLiteral("+61 7 5550 1234"));
        // Home goes to the prompt row, which has no number, so the number of the country before it
        // must be cleared.
        QTest::keyClick(countries, Qt::Key_Home);
        EXPECT_EQ(countries->currentText(), QStringLiteral("Select your Country"));
        EXPECT_EQ(number->text(), QString());
        // Ends exec; without it the test would hang there.
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    window.exec();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(HelpWindowsTest, TheEmailActionOpensTheMailProgramOrSaysItCannot)
{
    ContactDetails details;
    {
        // The launcher is not handed to details, so making it is what puts it in place. The inner
        // block ends its life before the refusing one takes over.
        TestSupport::RecordingLauncher launcher;
        details.SendEmail();
        // Comparing the whole list also proves that just one document was opened.
        EXPECT_EQ(launcher.opened, QStringList{QStringLiteral("MAILTO:") + ProductAddresses::InformationEmail()});
        EXPECT_EQ(messages.Count(), 0);
    }
    // Reports failure for any document, which is the only way this test reaches the error message.
    struct Refusing : TestSupport::RecordingLauncher {
        bool OpenDocument(const QString&) override { return false; }
    } refusing;
    details.SendEmail();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().mainInstruction.startsWith(QStringLiteral("Unable to open email client: ")));
}

TEST(CountryTelNumberTest, ANarrowBoxGetsNoNegativeWidth)
{
    CountryTelNumber number;
    // A width of 20 leaves no room for the number, so its box ends at 0 instead of a negative
    // width.
    number.SetWidth(20);
    EXPECT_EQ(number.TelNumber()->width(), 0);
    number.SetBold(true);
    EXPECT_TRUE(number.Bold());
}

TEST_F(HelpWindowsTest, MailSaysItIsNotAvailable)
{
    MAPIFrm holder(&owner);
    EXPECT_FALSE(holder.SignOn());
    // Signing on fails with one message rather than silently, and the holder itself stays hidden.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Sending mail from Kalorvane is not available."));
    EXPECT_TRUE(messages.Last().explanation.contains(QStringLiteral("Write to info@tarvosoftware.com")))
        << messages.Last().explanation.toStdString();
    // The word is searched for anywhere in the explanation, so a new wording that contains file,
    // even inside a longer word, fails here.
    EXPECT_FALSE(messages.Last().explanation.contains(QStringLiteral("file"))) << "there is no file to attach";
    EXPECT_FALSE(holder.isVisible());
}

TEST_F(HelpWindowsTest, TheComponentSetupWindowSaysWhatItDoes)
{
    InstallerDlg dialog(&owner);
    EXPECT_EQ(dialog.Info()->text(), QStringLiteral("Installing Kalorvane components."));
    dialog.DisableUI();
    // isEnabled is also false when a parent is disabled, so this holds whether DisableUI acts on
    // the label or on the whole dialog.
    EXPECT_FALSE(dialog.Info()->isEnabled());
}

}  // namespace

// ---- The editions' task pages ---------------------------------------------------------------

namespace {
// Counts the words a reader sees. A page that cannot be opened gives -1, which differs from 0 for
// an empty page and fails the minimum below as well.
int WordsOfPage(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QTextDocument page;
    // Going through a text document drops the tags, so markup cannot lift a thin page over the
    // limit.
    page.setHtml(QString::fromUtf8(file.readAll()));
    // Splits at runs of white space, and the empty parts at either end are skipped: a line break,
    // Add a day and a blank count as 3.
    return static_cast<int>(page.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}
}  // namespace

// The Surveys and Menuvale editions' task pages walk a user through the whole
// task, as the main edition's do: a page of a line or two left a new
// interviewer or menu planner with nothing to follow.
TEST(HelpTaskPages, EveryEditionsTaskPageHasSubstance)
{
    struct Case {
        const char* page;
        const char* mustSay;
    };
    // The paths start with a colon, so the pages come from the resources built into the test
    // program, not from disk.
    const Case cases[] = {
        {":/help/kalorvane-surveys/interviews.htm", "Post-processing"},
        {":/help/menuvale/menus.htm", "Add a day"},
        {":/help/kalorvane/food-records.htm", "To add a day"},
    };
    for (const Case& c : cases) {
        const QString resource = QString::fromLatin1(c.page);
        // Exactly 150 words is still too few.
        EXPECT_GT(WordsOfPage(resource), 150) << c.page;
        QFile file(resource);
        // An ASSERT leaves the whole test, so the pages after a missing one are not checked in
        // that run.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.page;
        // This searches the raw HTML, not the rendered text. The phrase must stand in the source
        // in one piece, with no tag or line break inside it.
        EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QString::fromLatin1(c.mustSay))) << c.page;
    }
}
