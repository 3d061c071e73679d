// A trace of an allergen in one ingredient, as a dietitian meets it: the
// sample's dark chocolate, whose supplier declares a trace of tree nuts
// (stored word 4), 20 g of it in the porridge. The recipe's tree nuts read
// "Trace" on every basis tab of the analysis pane, in the printed analysis,
// on the label's per-serve and per-100 g values and in its statement,
// never as an amount of 0.

#include "shell/GridEntryFixture.h"

#include "labelmodel/LabelSpec.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"
#include "support/ScriptedPrinters.h"
#include "support/SqliteCli.h"


namespace TraceOnEveryBasis {

constexpr int32_t kTreeNuts = 226;

// The set-up stores the trace in the sample file first, then opens the recipe in a window made
// afterwards and picks the nutrient's category, so that its row can be read from the pane.
class MainWinTraceOnEveryBasisTest : public GridEntryFixture {
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        // The window goes before the file is changed from outside it; the one made below then
        // starts from the changed rows.
        window.reset();
        ASSERT_EQ(TestSupport::SqliteCliChange(
                      sample, QStringLiteral("UPDATE DocNutrients SET Status = 4 WHERE Id = 19904 AND Nutrient = %1; "
                                             "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES "
                                             "(100003, 6, 'Dark chocolate', '20 g', 19904);")
                                  .arg(kTreeNuts)),
                  QString());
        // An UPDATE that matches no row still succeeds in SQL, so the status is read back to prove
        // that the food has a row for this nutrient.
        ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT Status FROM DocNutrients WHERE Id = 19904 AND "
                                                                "Nutrient = %1")
                                                     .arg(kTreeNuts)),
                  QStringLiteral("4"));
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1280, 800);
        window->show();
        ASSERT_NO_FATAL_FAILURE(Open(window->DB()->docid(QStringLiteral("Porridge with milk and honey"))));
        Doc().SetView(1);
        Settle();
        // The pane's views menu, the allergens' category chosen.
        Analysis().PrepareViewMenus();
        const QString category = window->DB()->Nutrients()->Item2(kTreeNuts)->CategoryName;
        QAction* chosen = nullptr;
        // Qt writes a literal ampersand in an action's text as two, so "A && B" in the menu
        // matches the category "A & B". The replacement works on a copy and leaves the menu's text
        // alone.
        for (QAction* item : Analysis().Categories())
            if (item->isVisible() && item->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == category)
                chosen = item;
        ASSERT_NE(chosen, nullptr) << category.toStdString();
        chosen->trigger();
        Settle();
    }
    QString Name() const { return window->DB()->Nutrients()->Item2(kTreeNuts)->name; }

    // As a member it is constructed before SetUp runs, so it already exists when the window is
    // remade.
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
};

TEST_F(MainWinTraceOnEveryBasisTest, TheRecipesTraceReadsTraceOnEveryBasisInPrintAndOnTheLabel)
{
    for (const char* basis : {"Serve", "100g", "1MJ", "Total"}) {
        SCOPED_TRACE(basis);
        ClickBasis(QString::fromLatin1(basis));
        EXPECT_EQ(ShownTextInTheAnalysis(Name()), QStringLiteral("Trace"));
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-TraceOnEveryBasis"));

    LabelSpec label;
    label.SetDoc(Doc().DocC());
    EXPECT_EQ(label.NutrientPerServeValue2(kTreeNuts), QStringLiteral("Trace"));
    EXPECT_EQ(label.NutrientPer100gValue2(kTreeNuts), QStringLiteral("Trace"));
    // The statement is searched for the nutrient's LabelName, a separate field from the name that
    // the pane and the print are searched for.
    const QString labelName = window->DB()->Nutrients()->Item2(kTreeNuts)->LabelName;
    EXPECT_TRUE(label.ContainsAllergenStatement(false).contains(labelName, Qt::CaseInsensitive))
        << label.ContainsAllergenStatement(false).toStdString();

    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->IsPrintPreview());
    QStringList texts;
    const ReportCanvas& canvas = window->ReportControl()->Canvas();
    // Pages count from 1. Their texts are joined into one list, so a heading and its rows are
    // found even across a page break.
    for (int page = 1; page <= canvas.PageCount(); ++page)
        for (const auto& t : canvas.PageTexts(page))
            texts << t.text;
    const qsizetype heading = texts.indexOf(QStringLiteral("ALLERGENS"));
    ASSERT_GE(heading, 0) << texts.join(QLatin1Char('|')).toStdString();
    // The search starts at the heading, so an earlier mention of the name is passed over. With the
    // heading at 40 and the name at 43, the value is expected at 44; a missing name gives -1 and
    // fails the next check.
    const qsizetype line = texts.indexOf(Name(), heading);
    ASSERT_GT(line, heading) << texts.join(QLatin1Char('|')).toStdString();
    ASSERT_LT(line + 1, texts.size());
    EXPECT_EQ(texts.at(line + 1), QStringLiteral("Trace"));
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

}  // namespace TraceOnEveryBasis
