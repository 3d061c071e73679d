// The food picker as its callers use it: shown modally over the open
// database, searched from its filter box, confirmed, cancelled or closed.

#include "FoodListFixture.h"

#include "foodlists/GetFoodDlg.h"

#include "core/WER.h"
#include "core/Win32API.h"
#include "panes/FoodPicker.h"
#include "platform/Twips.h"
#include "support/ModalWindows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Runs the food picker modally over a small database and checks the key it answers. SetUp adds
// three foods that match "apple" and stores a search setting under this key; Pick then queues a
// step for the moment the dialog is shown, opens the dialog and returns its answer. The call into
// the dialog blocks, so a step has to end by closing it. Row 0 of the list holds the headings:
// foods start at row 1, and ListCount is one more than the number of foods found.
const QString kKey = QStringLiteral("PICKERTEST");

class GetFoodDlgTest : public TestSupport::FoodListFixture
{
protected:
    void SetUp() override
    {
        FoodListFixture::SetUp();
        Add(QStringLiteral("Apple, raw"), QStringLiteral("12"), kDocument);
        Add(QStringLiteral("Apple pie"), QStringLiteral("13"), kDocument, 3);
        Add(QStringLiteral("Applesauce"), QStringLiteral("14"), kDocument, 2);
        // The database's own documents are searched: the box starts checked.
        dbcc->SaveUserSettingBoolean(GetFoodDlg::kPlacementSection + QLatin1Char('\\') + kKey,
                                     QStringLiteral("FLSearchExclLocal"), false);
    }

    // Opens the picker with the text, runs the step once its first search
    // has filled the list, and returns the picker's answer.
    QString Pick(const QString& text, std::function<void(GetFoodDlg&)> step, int32_t excluded = -1)
    {
        // Queued before the dialog opens, because GetFoodID returns only once the dialog is
        // closed. The step is captured by value, so the queued callback holds its own copy.
        TestSupport::WhenShown<GetFoodDlg>([step](GetFoodDlg& dialog) {
            // EXPECT rather than ASSERT: after a timeout the step still runs and can close the
            // dialog, where an early return would leave it open.
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.FoodList()->IsFilterComplete(); }, 10000));
            step(dialog);
        });
        GetFoodDlg dialog;
        return dialog.GetFoodID(dbcc, QStringLiteral("Copy Measures From"), kKey, text, excluded);
    }
    static QString KeyAt(const FoodList2& foods, int32_t row)
    {
        return foods.Foods()->Grid().TextMatrix(row, FoodList2::kColKey);
    }
};

TEST_F(GetFoodDlgTest, CancelEscapeAndTheCloseBoxAnswerNothing)
{
    const std::pair<const char*, std::function<void(GetFoodDlg&)>> ways[] = {
        {"Cancel", [](GetFoodDlg& dialog) { dialog.CancelButton()->click(); }},
        {"Escape", [](GetFoodDlg& dialog) { QTest::keyClick(dialog.FilterBox(), Qt::Key_Escape); }},
        {"close box", [](GetFoodDlg& dialog) { dialog.close(); }},
    };
    for (const auto& [way, step] : ways) {
        SCOPED_TRACE(way);
        // The init-capture gives the lambda a name for the structured binding, which C++17 does
        // not let it capture directly.
        EXPECT_EQ(Pick(QStringLiteral("apple"),
                       [&step = step](GetFoodDlg& dialog) {
                           // Shows that OK would have had a key to answer, so the empty result
                           // comes from the way of closing and not from an empty selection.
                           EXPECT_EQ(dialog.FoodList()->foodid(), QStringLiteral("12")) << "a food row is current";
                           step(dialog);
                       }),
                  QString());
    }
}

TEST_F(GetFoodDlgTest, OkAnswersTheCurrentRowsKey)
{
    // "pie" matches one food, which is current without any key press. "zzz" leaves only the
    // heading row; OK still closes the dialog then, and the answer is an empty string.
    const struct {
        const char* reason;
        QString text;
        QString expected;
    } cases[] = {
        {"the first row is current after the search", QStringLiteral("pie"), QStringLiteral("13")},
        {"no food row", QStringLiteral("zzz"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(Pick(c.text, [](GetFoodDlg& dialog) { dialog.OKButton()->click(); }), c.expected);
    }
}

TEST_F(GetFoodDlgTest, DownAndEnterInTheFilterBoxPickTheNextRow)
{
    QString second;
    const QString picked = Pick(QStringLiteral("apple"), [&second](GetFoodDlg& dialog) {
        // Row 1 is current after the search, so one Down leads to row 2. Its key is read from the
        // list so that the test does not depend on how the foods are sorted.
        second = KeyAt(*dialog.FoodList(), 2);
        QTest::keyClick(dialog.FilterBox(), Qt::Key_Down);
        EXPECT_EQ(dialog.FilterBox()->text(), QStringLiteral("apple")) << "the key never reaches the box";
        QTest::keyClick(dialog.FilterBox(), Qt::Key_Return);
    });
    // Without this check, two empty strings would satisfy the comparison below.
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(picked, second);
}

TEST_F(GetFoodDlgTest, TheDocumentLeftOutNeverShows)
{
    Pick(
        QStringLiteral("apple"),
        [](GetFoodDlg& dialog) {
            const FoodList2& foods = *dialog.FoodList();
            // The heading row and two of the three apples; key 13 is the one left out.
            EXPECT_EQ(foods.ListCount(), 3);
            for (int32_t row = 1; row < foods.ListCount(); ++row)
                EXPECT_NE(KeyAt(foods, row), QStringLiteral("13"));
            dialog.CancelButton()->click();
        },
        13);
}

TEST_F(GetFoodDlgTest, PagesStopAtTheFirstAndTheLastRow)
{
    // Two padded digits, "Bean 01" to "Bean 15", make the text order match the number order. With
    // the heading row the list counts 16.
    for (int32_t n = 1; n <= 15; ++n)
        Add(QStringLiteral("Bean %1").arg(n, 2, 10, QLatin1Char('0')), QString::number(100 + n), kDocument);
    Pick(QStringLiteral("bean"), [](GetFoodDlg& dialog) {
        FoodList2& foods = *dialog.FoodList();
        ASSERT_EQ(foods.ListCount(), 16);
        // A page is ten rows, held between 1 and 15: 2 + 10 = 12, 12 + 10 = 22 becomes 15, 14 - 10
        // = 4, and 3 - 10 = -7 becomes 1, not the heading row 0.
        const struct {
            const char* reason;
            int32_t from;
            Qt::Key key;
            int32_t expected;
        } cases[] = {
            {"ten rows down", 2, Qt::Key_PageDown, 12},
            {"near the end", 12, Qt::Key_PageDown, 15},
            {"ten rows up", 14, Qt::Key_PageUp, 4},
            {"near the top", 3, Qt::Key_PageUp, 1},
        };
        for (const auto& c : cases) {
            // A fresh start row keeps the cases independent of one another.
            foods.SetListIndex(c.from);
            QTest::keyClick(dialog.FilterBox(), c.key);
            EXPECT_EQ(foods.ListIndex(), c.expected) << c.reason;
        }
        dialog.CancelButton()->click();
    });
}

TEST_F(GetFoodDlgTest, AnInitialTextOpensSelectedAndSearched)
{
    Pick(QStringLiteral("pie"), [](GetFoodDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Copy Measures From"));
        EXPECT_EQ(dialog.FilterBox()->selectedText(), QStringLiteral("pie"));
        EXPECT_TRUE(dialog.FilterBox()->hasFocus());
        EXPECT_EQ(dialog.FoodList()->ListCount(), 2);
        EXPECT_EQ(KeyAt(*dialog.FoodList(), 1), QStringLiteral("13"));
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("GetFoodDlg"));
        QTest::keyClick(dialog.FilterBox(), Qt::Key_P);
        EXPECT_EQ(dialog.FilterBox()->text(), QStringLiteral("p")) << "typing replaces the initial text";
        // Read right after the key click without waiting: the list takes the new filter at once,
        // whenever its results arrive.
        EXPECT_EQ(dialog.FoodList()->Filter(), QStringLiteral("p"));
        dialog.CancelButton()->click();
    });
}

TEST_F(GetFoodDlgTest, ReopensWhereItWasClosedWithItsDesignSize)
{
    const QSize design(Twips::SizeToPixels(GetFoodDlg::kDesignWidth), Twips::SizeToPixels(GetFoodDlg::kDesignHeight));
    Pick(QString(), [design](GetFoodDlg& dialog) {
        EXPECT_EQ(dialog.size(), design);
        // Pick builds a new dialog for every call, so the second one can know this position only
        // from what the first one stored, even though it was cancelled.
        dialog.move(40, 30);
        dialog.CancelButton()->click();
    });
    Pick(QString(), [design](GetFoodDlg& dialog) {
        EXPECT_EQ(dialog.pos(), QPoint(40, 30));
        EXPECT_EQ(dialog.size(), design);
        dialog.CancelButton()->click();
    });
}

TEST_F(GetFoodDlgTest, PanesPickThroughTheRegisteredPicker)
{
    GetFoodDlg::Register();
    TestSupport::WhenShown<GetFoodDlg>([](GetFoodDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Food/Recipe"));
        // Only "Apple, raw" matches "raw", so the finished list has the heading and one food,
        // which the double-click then picks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.FoodList()->ListCount() == 2; }, 10000));
        Q_EMIT dialog.FoodList()->DblClick();
    });
    EXPECT_EQ(FoodPicker::GetFoodID(dbcc, QStringLiteral("Select Food/Recipe"), kKey, QStringLiteral("raw"), -1),
              QStringLiteral("12"));
    // The registered picker outlives this test unless it is cleared.
    FoodPicker::SetPicker({});
}

TEST_F(GetFoodDlgTest, AnEmptyKeyIsAFaultOfTheCaller)
{
    // No step is queued to close the dialog, so the fault has to be raised before it opens
    // modally.
    GetFoodDlg dialog;
    EXPECT_THROW(dialog.GetFoodID(dbcc, QStringLiteral("Select Food/Recipe"), QString(), QString(), -1),
                 TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("GFD7672636"))) << WER::Signature().toStdString();
}

}  // namespace
