// The brand finder of a recall interview: the words typed filter the brand
// names, the arrows choose one, OK gives it (or the words typed) and Esc
// cancels.

#include "imaging/FindBrandsDlg2.h"

#include "data/BrandDS.h"
#include "data/Server.h"
#include "support/ModalWindows.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FindBrandsDlg2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        auto brands = std::make_shared<BrandDS>();
        brands->Alloc(3);
        brands->Add(1, QStringLiteral("Acme Bakery"), 11);
        brands->Add(2, QStringLiteral("Bolt"), 12);
        brands->Add(3, QStringLiteral("Acme Dairy"), 13);
        Server::Instance().SetBrandsDS(brands);
    }
    void TearDown() override
    {
        Server::Instance().SetBrandsDS(nullptr);
        TestSupport::ResetRuntime();
    }
    TestSupport::TempSettings settings;
};

TEST_F(FindBrandsDlg2Test, TheWordsTypedFilterTheBrandsAndTheArrowsChooseOne)
{
    ShowBrandsDlg finder;
    TestSupport::WhenShown<FindBrandsDlg2>([](FindBrandsDlg2& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Find Brand"));
        EXPECT_EQ(window.BrandsListBox()->count(), 2) << "the filter given";
        QTest::keyClicks(window.Filter(), QStringLiteral(" dai"));
        ASSERT_EQ(window.BrandsListBox()->count(), 1);
        QTest::keyClick(window.Filter(), Qt::Key_Down);
        EXPECT_EQ(window.Filter()->cursorPosition(), 8) << "the caret stays";
        QTest::mouseClick(window.OKCmd(), Qt::LeftButton);
    });
    finder.ShowFindDlg(nullptr, QStringLiteral("acme"));
    EXPECT_FALSE(finder.IsCancelled());
    EXPECT_EQ(finder.BrandName(), QStringLiteral("Acme Dairy"));
}

TEST_F(FindBrandsDlg2Test, OKWithoutAChoiceGivesTheWordsTypedAndEscCancels)
{
    ShowBrandsDlg finder;
    TestSupport::WhenShown<FindBrandsDlg2>([](FindBrandsDlg2& window) {
        QTest::keyClicks(window.Filter(), QStringLiteral("Zest "));
        QTest::mouseClick(window.OKCmd(), Qt::LeftButton);
    });
    finder.ShowFindDlg(nullptr, QString());
    EXPECT_FALSE(finder.IsCancelled());
    EXPECT_EQ(finder.BrandName(), QStringLiteral("Zest "));

    TestSupport::WhenShown<FindBrandsDlg2>([](FindBrandsDlg2& window) {
        QTest::keyClicks(window.Filter(), QStringLiteral("Bolt"));
        QTest::keyClick(window.Filter(), Qt::Key_Down);
        QTest::keyClick(window.Filter(), Qt::Key_Escape);
        EXPECT_EQ(window.Filter()->text(), QString());
    });
    finder.ShowFindDlg(nullptr, QString());
    EXPECT_TRUE(finder.IsCancelled());
    EXPECT_EQ(finder.BrandName(), QString());
}

}  // namespace
