// The third food selection list as a person meets it: a host's text box
// feeds its filter, the suggested terms and the probing step show in the
// list, the header sorts, a double-click acts only on the current row and
// the cell under the mouse is highlighted.

#include "FoodListFixture.h"

#include "foodlists/FoodList3.h"
#include "core/GlobalX.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Runs the list through real key and mouse events. Text typed into a QLineEdit reaches SetFilter
// through a signal, the deferred search fills the grid while the event loop runs, and the tests
// read the grid after ListChanged. The base fixture creates the window and the list before each
// test.
class FoodList3WidgetTest : public TestSupport::FoodListFixtureOf<FoodList3>
{
protected:
    void SetUp() override
    {
        // Must come first: it creates the window and the list used below, and empties the shared
        // names list that Add appends to.
        FoodListFixtureOf<FoodList3>::SetUp();
        // The window owns the text box, so the base TearDown deletes it along with the window.
        typed = new QLineEdit(window.get());
        typed->setGeometry(0, 0, 400, 24);
        list->setGeometry(0, 30, 400, 470);
        // Each change of the text sets the filter, so typing "appl" sets it four times.
        QObject::connect(typed, &QLineEdit::textChanged, list, &FoodList3::SetFilter);
        int32_t key = 100;
        // The key is raised before use, so the six foods get the keys 101 to 106.
        for (const char* name : {"Bread,white,sliced", "Bread,white,toasted", "Bread,wholemeal,sliced", "Apple,raw",
                                 "Applesauce", "Crab apple,raw"})
            Add(QString::fromUtf8(name), QString::number(++key), kDocument, 1, QStringLiteral("Food"));
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    QPoint CellCentre(int32_t row, int32_t col, QWidget*& target)
    {
        // The cell is scrolled into view and the pending events are handled before its rectangle
        // is read; otherwise the position could be that of the old layout.
        Grid().ShowCell(row, col);
        QApplication::processEvents();
        const QRect cell = list->Foods()->CellRect(row, col);
        // The header cells belong to the header's own viewport, the data rows to that of the grid.
        // Mouse events go to the widget they are sent to, so the cell's centre is mapped into that
        // widget's coordinates.
        target = row == 0 ? list->Foods()->horizontalHeader()->viewport() : list->Foods()->viewport();
        return target->mapFrom(list->Foods(), cell.center());
    }
    void ClickCell(int32_t row, int32_t col, bool twice = false)
    {
        QWidget* target = nullptr;
        const QPoint at = CellCentre(row, col, target);
        if (twice)
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    void Type(const QString& text)
    {
        QSignalSpy filled(list, &FoodList3::ListChanged);
        // Clearing first makes the new text replace the old one, so a test can call Type several
        // times.
        typed->clear();
        typed->setFocus();
        QTest::keyClicks(typed, text);
        // This ASSERT ends only Type, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE. The text is added to the message so that a timeout shows which
        // filter was waiting.
        ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000))) << text.toStdString();
    }
    int32_t BackColour(int32_t row, int32_t col)
    {
        return Grid().Cell(GridModel::CellProperty::BackColor, row, col).toInt();
    }

    QLineEdit* typed = nullptr;
};

TEST_F(FoodList3WidgetTest, TypingAWordListsTermsAndACommaAsksTheProbingQuestion)
{
    list->SetIsInterviewMode(true);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("appl")));
    EXPECT_EQ(Names(), (QStringList{"apple", "applesauce", "crab apple"}));
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("bread,")));
    EXPECT_EQ(Names(), (QStringList{"white,", "wholemeal,", "Other", "DK"}));
    EXPECT_EQ(list->Prompt()->text(), QStringLiteral("For the bread was it white, wholemeal, or something else?"));
    EXPECT_TRUE(list->Prompt()->isVisible());
    // Row 0 is the header, so index 1 is "white,".
    EXPECT_EQ(list->ListIndex(), 1) << "the first answer is selected in interview mode";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodList3Probing"));
}

TEST_F(FoodList3WidgetTest, SettingTheSameFilterTwiceSearchesTwice)
{
    QSignalSpy filled(list, &FoodList3::ListChanged);
    list->SetFilter(QStringLiteral("appl"));
    ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    // The filter is unchanged, and a second ListChanged is still expected. The first food search
    // list differs here: it treats a repeated filter as no change.
    list->SetFilter(QStringLiteral("appl"));
    ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    EXPECT_EQ(filled.count(), 2);
    EXPECT_EQ(Names(), (QStringList{"apple", "applesauce", "crab apple"})) << "the list is filled once, not twice";
}

TEST_F(FoodList3WidgetTest, HeaderClicksSortAscendingThenDescending)
{
    list->SetMode(1);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("appl")));
    ASSERT_TRUE(list->IsFilterComplete());
    ClickCell(0, FoodList3::kColName);
    // The search already left the rows in this order, so the first click changes nothing that can
    // be seen. The second click, which turns them round, shows that clicks reach the sorting.
    EXPECT_EQ(Names(), (QStringList{"apple", "applesauce", "crab apple"}));
    ClickCell(0, FoodList3::kColName);
    EXPECT_EQ(Names(), (QStringList{"crab apple", "applesauce", "apple"}));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodList3Sorted"));
}

TEST_F(FoodList3WidgetTest, ADoubleClickActsOnlyOnADataRow)
{
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("appl")));
    QSignalSpy doubles(list, &FoodList3::DblClick);
    ClickCell(0, FoodList3::kColName, true);
    EXPECT_EQ(doubles.count(), 0) << "the header row";
    // Makes row 1 current so that the double-click on row 2 lands on another row and must be
    // ignored.
    list->SetListIndex(1);
    ClickCell(2, FoodList3::kColName, true);
    EXPECT_EQ(doubles.count(), 0) << "a row that was not the current one";
    // The row is set explicitly, so the result does not depend on what the ignored double-click
    // did to the selection.
    list->SetListIndex(2);
    ClickCell(2, FoodList3::kColName, true);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(list->TType(), -1) << "a suggested term that can be chosen";
    EXPECT_EQ(list->value(), QStringLiteral("applesauce"));
}

TEST_F(FoodList3WidgetTest, TheCellUnderTheMouseIsHighlighted)
{
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("appl")));
    QWidget* target = nullptr;
    QPoint at = CellCentre(1, FoodList3::kColName, target);
    QTest::mouseMove(target, at);
    QApplication::processEvents();
    EXPECT_EQ(BackColour(1, FoodList3::kColName), GlobalX::RGB(230, 230, 230));
    // CellCentre sets target again, since the widget depends on the row. After this move row 1
    // must be white again: among the data rows the highlight follows the mouse.
    at = CellCentre(2, FoodList3::kColName, target);
    QTest::mouseMove(target, at);
    QApplication::processEvents();
    EXPECT_EQ(BackColour(1, FoodList3::kColName), GlobalX::RGB(255, 255, 255));
    EXPECT_EQ(BackColour(2, FoodList3::kColName), GlobalX::RGB(230, 230, 230));
}

TEST_F(FoodList3WidgetTest, AHeaderCellTheMousePassedKeepsTheHoverColour)
{
    list->SetMode(1);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("appl")));
    QWidget* target = nullptr;
    QPoint at = CellCentre(0, FoodList3::kColName, target);
    QTest::mouseMove(target, at);
    // CellCentre handles pending events itself, so the move over the header is dealt with before
    // the mouse goes on to row 1.
    at = CellCentre(1, FoodList3::kColName, target);
    QTest::mouseMove(target, at);
    QApplication::processEvents();
    // Unlike a data row, the header cell is not set back when the mouse leaves it, so two cells
    // carry the hover colour at the end.
    EXPECT_EQ(BackColour(0, FoodList3::kColName), GlobalX::RGB(230, 230, 230));
    EXPECT_EQ(BackColour(1, FoodList3::kColName), GlobalX::RGB(230, 230, 230));
}

}  // namespace
