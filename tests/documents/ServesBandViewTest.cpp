// The serves and yield band under the food items shows the open document's
// serves and yield and holds none of its own: typed into its boxes a value
// is the open document's at once, what the window works out from the serves
// and the yield reads the open document, and the analysis follows. Figures
// by hand from the sample's stored apple pie (sqlite3): 980 g in 8 serves.

#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/CalcFunctions.h"
#include "panes/Summaries2.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

constexpr float kPieGrams = 200 + 100 + 80 + 600;

class ServesBandViewTest : public TestSupport::SampleDocumentWindow
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenApplePie(QStringLiteral("servesband"))); }
    void TearDown() override { CloseApplePie(); }
    FooditemsArray& Grid() { return *window->ui().FoodItemsGrid; }
    OpenDocument& Open() { return window->DocC()->Open(); }
    void Settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Grid().IsRecalculating(); }, 10000));
        QApplication::processEvents();
    }
    // Replaces the box's text by typing, as a user does.
    void Type(QLineEdit* box, const QString& keys)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(ServesBandViewTest, TheBandShowsAndChangesTheOpenDocumentsServesAndYield)
{
    Settle();
    const QString stored =
        TestSupport::SqliteCli(folder + QStringLiteral("/Sample.kvb"),
                               QStringLiteral("SELECT ServeValue FROM Documents WHERE Name = 'Apple pie'"));
    EXPECT_EQ(Grid().Serves()->text(), stored);
    EXPECT_TRUE(Open().ServesValue().isNumberOfServes);
    EXPECT_EQ(Open().ServesValue().value, stored.toFloat());

    Type(Grid().Serves(), QStringLiteral("4"));
    EXPECT_EQ(Open().ServesValue().value, 4.0f);
    // The open document's rows are the grid's: the grid shows them, its
    // spare rows after them.
    ASSERT_EQ(Open().UsedRowCount(), 4);
    EXPECT_EQ(Open().RowCount() + 1, Grid().Grid().Rows());
    for (int32_t row = 1; row <= 4; ++row)
        EXPECT_EQ(Open().Row(row - 1).food, Grid().Grid().TextMatrix(row, FoodItemsModel::kFoodCol));
    Settle();
    EXPECT_FLOAT_EQ(Grid().ServeWeight(), kPieGrams / 4);

    Type(Grid().Yield(), QStringLiteral("80"));
    EXPECT_TRUE(Open().YieldValue().isPercent);
    EXPECT_EQ(Open().YieldValue().value, 80.0f);
    Settle();
    EXPECT_NEAR(window->DocC()->GetCalculatedAnalysis()->Weight(), 0.8 * kPieGrams, 1e-3);
    EXPECT_FLOAT_EQ(Grid().ServeWeight(), 0.8f * kPieGrams / 4);

    // The window reads the open document, not the boxes' text.
    Open().SetServes({false, 150.0f, CalcFunctions::kUnknown});
    EXPECT_FALSE(Grid().IsNumberOfServes());
    EXPECT_FLOAT_EQ(Grid().ServeWeight(), 150.0f);
    EXPECT_FLOAT_EQ(Grid().NumServes(), 0.8f * kPieGrams / 150.0f);

    // Switching the yield to a final weight keeps the yield, given as grams.
    QTest::mouseClick(Grid().YieldButton(), Qt::LeftButton);
    EXPECT_FALSE(Open().YieldValue().isPercent);
    EXPECT_NEAR(Open().YieldValue().value, 0.8 * kPieGrams, 1e-2);
    EXPECT_EQ(messages.Count(), 0);
}

// The yield box shows its whole figure, typed as a percentage or as a final
// weight, and after the focus has left it: a box that scrolled would hide
// the first digit ("5.44096" of 75.44096 %).
TEST_F(ServesBandViewTest, TheYieldBoxShowsItsWholeFigure)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    struct FigureCase {
        const char* typed;
        bool isPercent;
    };
    for (const FigureCase& c : {FigureCase{"75.44096", true}, FigureCase{"954.3887", false}}) {
        if (Open().YieldValue().isPercent != c.isPercent)
            QTest::mouseClick(Grid().YieldButton(), Qt::LeftButton);
        ASSERT_EQ(Open().YieldValue().isPercent, c.isPercent);
        QLineEdit* box = Grid().Yield();
        Type(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        EXPECT_FLOAT_EQ(Open().YieldValue().value, QString::fromLatin1(c.typed).toFloat());
        // The text, the two pixels the box keeps either side and its frame fit the box.
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        const QMargins margins = box->textMargins();
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 2 * 2 + 2 * frame + margins.left() +
                      margins.right(),
                  box->width())
            << c.typed << " in a box " << box->width() << " pixels wide";
        EXPECT_EQ(Grid().Serves()->width(), box->width()) << "the band's boxes are one width";
        TestSupport::SaveScreenshot(form.get(), QStringLiteral("ServesBand-") + QString::fromLatin1(c.typed));
    }
}

}  // namespace
