// The brand question of a recall opens the brand finder the program
// installs at start-up: the interviewer types the respondent's words, picks
// a brand from the list (a slip of the keyboard allowed) and the brand goes
// into the food's note.

#include "RecallGridFixture.h"

#include "core/ClockTimer.h"
#include "imaging/BrandsListBox.h"
#include "imaging/FindBrandsDlg2.h"
#include "support/FakeClock.h"
#include "support/ModalWindows.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using RecallBrandFinder = RecallTest::RecallGridTest;

TEST_F(RecallBrandFinder, TheChosenBrandOfTheFinderGoesIntoTheNote)
{
    ShowBrandsDlg::Register();
    TestSupport::FakeClock clock;
    Brands({QStringLiteral("Acme Bakery"), QStringLiteral("Bolt"), QStringLiteral("Acme Dairy")});
    grid->probes[QStringLiteral("500")] = 512;
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast")});
    Pass(-4096);
    QStringList listed;
    TestSupport::WhenShown<FindBrandsDlg2>([&](FindBrandsDlg2& finder) {
        QTest::keyClicks(finder.Filter(), QStringLiteral("acme bakeri"));
        clock.Advance(BrandsListBox::kFilterDelayMs / 1000.0);
        finder.Brands()->FilterTimer()->FireIfDue();
        for (int16_t i = 0; i < finder.Brands()->ListCount(); ++i)
            listed.append(finder.Brands()->List(i));
        QTest::keyClick(finder.Filter(), Qt::Key_Down);
        TestSupport::SaveScreenshot(&finder, QStringLiteral("FindBrandsDlg2-recall"));
        QTest::mouseClick(finder.OKCmd(), Qt::LeftButton);
    });
    Click(2, 12);
    Keys(view(), QStringLiteral("t"));
    PickFood(QStringLiteral("toast"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("Acme Bakery")});
    EXPECT_TRUE(grid->Items().Note(2).startsWith(QStringLiteral("BRAND:Acme Bakery;")))
        << grid->Items().Note(2).toStdString();
    EXPECT_EQ(grid->Items().Food(2), QStringLiteral("Toast"));
}

}  // namespace
