// The country filter list, the folder box and the focus box.

#include "ListsFixture.h"

#include "controls/CountriesDropDownList.h"
#include "controls/FocusBox.h"
#include "controls/FolderCtl.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace ListsTestSupport;

namespace {

class CountriesDropDownListTest : public ListsTest
{
protected:
    // Reads the rows of the combo box itself, so the leading "All" is part of the result.
    QStringList Texts(const CountriesDropDownList& list) const
    {
        QStringList texts;
        for (int i = 0; i < list.Countries()->count(); ++i)
            texts.append(list.Countries()->itemText(i));
        return texts;
    }
    QWidget form;
};

TEST_F(CountriesDropDownListTest, EachCountryOfTheSourcesOnceAfterAll)
{
    // 1 and 6 are Australian (61), 2 from New Zealand (64), 2000 has no country.
    for (const int32_t id : {1, 2000, 6, 2})
        ASSERT_NO_FATAL_FAILURE(InstallSource(id, QStringLiteral("Source %1").arg(id)));
    // Built only after the sources are installed, because the rows are checked straight from
    // construction with no refill in between.
    CountriesDropDownList list(&form);
    EXPECT_EQ(Texts(list), (QStringList{"All", "Australia", "New Zealand"}));
    EXPECT_EQ(list.Countries()->currentIndex(), 0);
    // -1 is the answer for "All" and not a country number.
    EXPECT_EQ(list.Country(), -1);

    QSignalSpy changes(&list, &CountriesDropDownList::Changed);
    list.SetCountry(64);
    EXPECT_EQ(list.Country(), 64);
    // Setting the country from code also raises Changed, once.
    EXPECT_EQ(changes.count(), 1);
    // An unlisted country clears the selection. Country then answers -1 just as for "All", so only
    // the combo's index tells the two apart.
    list.SetCountry(999);
    EXPECT_EQ(list.Countries()->currentIndex(), -1);
    EXPECT_EQ(list.Country(), -1);
    list.SetCountry(-1);
    EXPECT_EQ(list.Countries()->currentText(), QStringLiteral("All"));

    // The user picks with the keys.
    form.show();
    list.Countries()->setFocus();
    // Down goes from row 0, "All", to row 1, Australia, whose number is 61.
    QTest::keyClick(list.Countries(), Qt::Key_Down);
    EXPECT_EQ(list.Country(), 61);
    EXPECT_EQ(list.height(), list.Countries()->height());
    TestSupport::SaveScreenshot(&form, QStringLiteral("CountriesDropDownList"));
}

TEST_F(CountriesDropDownListTest, WithoutSourcesOnlyAll)
{
    CountriesDropDownList list(&form);
    EXPECT_EQ(Texts(list), QStringList{QStringLiteral("All")});
    EXPECT_EQ(list.Country(), -1);
}

class FolderCtlTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    QWidget form;
};

TEST_F(FolderCtlTest, TheButtonSitsRightAndNeverLeavesTheControl)
{
    FolderCtl box(&form);
    box.Move(0, 0, 3000, 330);
    const int button = box.BrowseCmd()->width();
    EXPECT_EQ(box.BrowseCmd()->x() + button, box.width());
    EXPECT_EQ(box.PathBox()->width(), box.BrowseCmd()->x());
    // Four pixels narrower than the button: right alignment would put it at -4, but it stops at 0
    // and the path box is left with no width.
    box.SetWidth(Twips::FromPixels(button - 4));
    EXPECT_EQ(box.BrowseCmd()->x(), 0);
    EXPECT_EQ(box.PathBox()->width(), 0);
}

TEST_F(FolderCtlTest, ACancelledBrowserLeavesThePath)
{
    FolderCtl box(&form);
    box.Move(0, 0, 3000, 330);
    // The blanks at both ends are deliberate: the path must come back untrimmed.
    box.Setpath(QStringLiteral(" /data/foods "));
    EXPECT_EQ(box.path(), QStringLiteral(" /data/foods "));
    form.show();
    bool shown = false;
    // The click below does not return while the modal dialog is open, so the cancel is queued
    // beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    QTest::mouseClick(box.BrowseCmd(), Qt::LeftButton);
    // Without this the test would also pass if no dialog had opened.
    EXPECT_TRUE(shown);
    EXPECT_EQ(box.path(), QStringLiteral(" /data/foods "));
    TestSupport::SaveScreenshot(&form, QStringLiteral("FolderCtl"));
}

TEST(FocusBoxTest, TheOutlineRunsAlongTheEdges)
{
    QWidget form;
    form.resize(200, 120);
    FocusBox box(&form);
    form.show();
    box.setGeometry(10, 10, 80, 40);
    // The outline is in the box's own coordinates, so it starts at 0, 0 although the box stands at
    // 10, 10.
    EXPECT_EQ(box.Outline(), QRect(0, 0, 80, 40));
    // Move takes twips where setGeometry takes pixels; the outline has to follow either.
    box.Move(0, 0, Twips::FromPixels(150), Twips::FromPixels(90));
    EXPECT_EQ(box.Outline(), QRect(0, 0, 150, 90));
    // Mouse events pass through to whatever lies beneath the box.
    EXPECT_TRUE(box.testAttribute(Qt::WA_TransparentForMouseEvents));
    TestSupport::SaveScreenshot(&form, QStringLiteral("FocusBox"));
}

}  // namespace
