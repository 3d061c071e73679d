// The brand finder of a recall interview and its brand list: the words typed
// filter the brand names 200 ms after the last key, the arrows of the filter
// box choose one, OK gives it (or the words typed), Esc and the close box
// cancel.

#include "imaging/FindBrandsDlg2.h"

#include "core/ClockTimer.h"
#include "data/BrandDS.h"
#include "data/Server.h"
#include "imaging/BrandsListBox.h"
#include "platform/GridView.h"
#include "support/FakeClock.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinting.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the two brand finder windows and their list against four brands held by the server object,
// with a fake clock in place of real waiting. A test types into the filter box, lets the wait pass
// with ApplyFilter, then chooses with the arrow keys and reads the list or the finder's result.
// The brand data lives in a process-wide object, so SetUp puts it there and TearDown takes it out
// before the runtime is reset. Windows opened through ShowBrandsDlg are modal, so what happens
// inside them is arranged before they are shown.
class FindBrandsDlg2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        auto brands = std::make_shared<BrandDS>();
        // Room for the four rows is made before they are added, so a brand added below needs this
        // number raised as well.
        brands->Alloc(4);
        brands->Add(1, QStringLiteral("Acme Bakery"), 11);
        brands->Add(2, QStringLiteral("Bolt"), 42);
        brands->Add(3, QStringLiteral("Acme Dairy"), 13);
        brands->Add(4, QStringLiteral("Chocolate Bar"), 14);
        Server::Instance().SetBrandsDS(brands);
    }
    void TearDown() override
    {
        Server::Instance().SetBrandsDS(nullptr);
        TestSupport::ResetRuntime();
    }

    // Lets the clock run past the list's wait and the list fill itself.
    void ApplyFilter(FindBrandsDlg2& window)
    {
        // The clock counts in seconds and the delay is in milliseconds: 200 / 1000.0 moves it on
        // by 0.2. Moving the fake clock does not run the timer, hence the explicit FireIfDue().
        m_clock.Advance(BrandsListBox::kFilterDelayMs / 1000.0);
        window.Brands()->FilterTimer()->FireIfDue();
    }

    TestSupport::TempSettings m_settings;
    TestSupport::FakeClock m_clock;
};

TEST_F(FindBrandsDlg2Test, KeysTypedWithinTheWaitRunOneSearchForTheLastText)
{
    FindBrandsDlg2 window;
    window.show();
    QSignalSpy applied(window.Brands(), &BrandsListBox::FilterApplied);
    QTest::keyClick(window.Filter(), Qt::Key_B);
    ApplyFilter(window);
    EXPECT_EQ(applied.count(), 1);
    // The keys come 50 ms apart, well within the 200 ms wait, so the timer is never due between
    // them. ApplyFilter then lets the full wait pass after the T, and the one search sees the
    // whole word.
    for (const Qt::Key key : {Qt::Key_O, Qt::Key_L, Qt::Key_T}) {
        m_clock.Advance(0.05);
        EXPECT_FALSE(window.Brands()->FilterTimer()->FireIfDue());
        QTest::keyClick(window.Filter(), key);
    }
    ApplyFilter(window);
    EXPECT_EQ(applied.count(), 2) << "one search for the three keys";
    ASSERT_EQ(window.Brands()->ListCount(), 1);
    EXPECT_EQ(window.Brands()->List(0), QStringLiteral("Bolt"));
    EXPECT_EQ(window.Brands()->EAN(0), QStringLiteral("42"));
    TestSupport::SaveScreenshot(&window, QStringLiteral("FindBrandsDlg2"));

    // Four Backspaces remove the four letters of bolt. The emptied text still goes through the
    // wait and a search, which is why the signal count rises to 3.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(window.Filter(), Qt::Key_Backspace);
    ApplyFilter(window);
    EXPECT_EQ(window.Brands()->ListCount(), 0) << "a blank filter empties the list";
    EXPECT_EQ(applied.count(), 3);
}

TEST_F(FindBrandsDlg2Test, TheArrowsOfTheFilterBoxMoveTheChoiceWithinTheList)
{
    FindBrandsDlg2 window;
    window.show();
    // Typed in small letters, yet it finds Acme Bakery and Acme Dairy: case does not matter.
    QTest::keyClicks(window.Filter(), QStringLiteral("acme"));
    ApplyFilter(window);
    BrandsListBox& list = *window.Brands();
    ASSERT_EQ(list.ListCount(), 2);
    // A freshly filled list has nothing chosen, which is index -1. The keys below then lead from
    // -1 to 0 with Up, to 1 with Down, and no further.
    EXPECT_EQ(list.ListIndex(), -1);
    QTest::keyClick(window.Filter(), Qt::Key_Up);
    EXPECT_EQ(list.ListIndex(), 0) << "Up with nothing chosen chooses the first";
    QTest::keyClick(window.Filter(), Qt::Key_Down);
    QTest::keyClick(window.Filter(), Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 1) << "Down on the last stays there";
    EXPECT_EQ(list.Text(), QStringLiteral("Acme Dairy"));
    TestSupport::SaveScreenshot(&list, QStringLiteral("BrandsListBox"));
    EXPECT_EQ(window.Filter()->cursorPosition(), 4) << "the caret stays";

    list.SetListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), QString());
    // -1 is allowed and clears the choice, but the count itself is one past the last row. Such an
    // index ends the program, which shows up here as an exception; the runtime is reset afterwards
    // to clear that state.
    EXPECT_THROW(list.SetListIndex(list.ListCount()), TestSupport::ProcessEnded);
    TestSupport::ResetRuntime();
}

TEST_F(FindBrandsDlg2Test, OKGivesTheChosenBrandOrTheWordsTypedOrNothing)
{
    // A chosen brand wins over the words typed, and without a choice the words come back as typed,
    // with the blank at the end of "Zest ". An empty result from OK is still not a cancel, so
    // callers must ask IsCancelled().
    const struct {
        QString filter;
        QString typed;
        bool choose;
        QString brand;
    } cases[] = {
        {QStringLiteral("acme"), QStringLiteral(" dairy"), true, QStringLiteral("Acme Dairy")},
        {QString(), QStringLiteral("Zest "), false, QStringLiteral("Zest ")},
        {QString(), QString(), false, QString()},
    };
    for (const auto& c : cases) {
        ShowBrandsDlg finder;
        TestSupport::WhenShown<FindBrandsDlg2>([&](FindBrandsDlg2& window) {
            if (!c.filter.isEmpty()) {
                ApplyFilter(window);
                EXPECT_EQ(window.Brands()->ListCount(), 2) << "the filter given is searched without typing";
            }
            // The keys are added to the filter given: "acme" and " dairy" make "acme dairy", which
            // narrows the list from two brands to one.
            QTest::keyClicks(window.Filter(), c.typed);
            ApplyFilter(window);
            if (c.choose)
                QTest::keyClick(window.Filter(), Qt::Key_Down);
            QTest::mouseClick(window.OKCmd(), Qt::LeftButton);
        });
        finder.ShowFindDlg(nullptr, c.filter);
        EXPECT_FALSE(finder.IsCancelled());
        EXPECT_EQ(finder.BrandName(), c.brand);
    }
}

TEST_F(FindBrandsDlg2Test, EscAndTheCloseBoxCancel)
{
    ShowBrandsDlg finder;
    TestSupport::WhenShown<FindBrandsDlg2>([&](FindBrandsDlg2& window) {
        QTest::keyClicks(window.Filter(), QStringLiteral("Bolt"));
        ApplyFilter(window);
        // A brand is chosen before Esc, so the test shows that cancelling drops the choice as well
        // as the text.
        QTest::keyClick(window.Filter(), Qt::Key_Down);
        QTest::keyClick(window.Filter(), Qt::Key_Escape);
        EXPECT_EQ(window.Filter()->text(), QString());
    });
    finder.ShowFindDlg(nullptr, QString());
    EXPECT_TRUE(finder.IsCancelled());
    EXPECT_EQ(finder.BrandName(), QString());

    TestSupport::WhenShown<FindBrandsDlg2>([&](FindBrandsDlg2& window) {
        QTest::keyClicks(window.Filter(), QStringLiteral("Bolt"));
        // With OK the typed word would have been the result; closing the window gives an empty
        // name instead.
        window.close();
    });
    finder.ShowFindDlg(nullptr, QString());
    EXPECT_TRUE(finder.IsCancelled());
    EXPECT_EQ(finder.BrandName(), QString());
}

TEST_F(FindBrandsDlg2Test, WithoutABrandFileTheListStaysEmpty)
{
    // Having no brand data is a valid state: the search still runs and reports itself, it just
    // finds nothing.
    Server::Instance().SetBrandsDS(nullptr);
    FindBrandsDlg2 window;
    window.show();
    QSignalSpy applied(window.Brands(), &BrandsListBox::FilterApplied);
    QTest::keyClicks(window.Filter(), QStringLiteral("acme"));
    ApplyFilter(window);
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(window.Brands()->ListCount(), 0);
}

TEST_F(FindBrandsDlg2Test, TheTwinNamesItsOKButtonByWhatItWillDo)
{
    FindBrandsDlg window;
    window.show();
    EXPECT_EQ(window.Prompt()->text(), QStringLiteral("Do you know the brand or product name?"));
    EXPECT_EQ(window.OKCmd()->text(), QStringLiteral("Don't Know"));
    QTest::keyClicks(window.Filter(), QStringLiteral("acme"));
    // The caption follows the text at once, before the filter's wait is over.
    EXPECT_EQ(window.OKCmd()->text(), QStringLiteral("&Next"));
    ApplyFilter(window);
    QTest::keyClick(window.Filter(), Qt::Key_Down);
    QTest::keyClick(window.Filter(), Qt::Key_Space);
    EXPECT_EQ(window.OKCmd()->text(), QStringLiteral("&Close"));
    window.Filter()->clear();
    EXPECT_EQ(window.OKCmd()->text(), QStringLiteral("&Don't Know"));

    window.WordList()->Grid().SetTextMatrix(1, 1, QStringLiteral("dairy"));
    const QRect cell = window.WordList()->CellRect(1, 1);
    QWidget* cells = window.WordList()->viewport();
    // CellRect() is measured in the word list, while the click goes to its viewport, so the point
    // has to be mapped from one to the other.
    QTest::mouseClick(cells, Qt::LeftButton, {}, cells->mapFrom(window.WordList(), cell.center()));
    EXPECT_EQ(window.Filter()->text(), QStringLiteral(" dairy "));
    // The word is put in with a blank on either side, 1 + 5 + 1 = 7 characters, and the caret
    // stands behind the last.
    EXPECT_EQ(window.Filter()->cursorPosition(), 7);
}

}  // namespace
