// The document report of the sample database's apple pie, as a recipe and
// as a per-day document: which sections print, the headings, the yield and
// serves lines, the food list and the nutrient tables, whose values are the
// document's own analysis.

#include "reports/KVPrinter.h"

#include "ApplePieReportFixture.h"

#include "controls/DBCC.h"
#include "controls/KvTextBox.h"
#include "core/Switches.h"
#include "core/VariantArray.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "docmodel/DocumentClass.h"
#include "panes/AnalysesClass.h"
#include "grid/window/FooditemsArray.h"
#include "panes/GoalsGrid.h"
#include "panes/fi.h"
#include "platform/GridModel.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/ReportCanvas.h"
#include "support/ReportScreenshots.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

namespace KVPrinterDocumentTests {

// Opens the sample document before each test and closes it afterwards; window and report come from
// the base fixture. Most tests set switches or fields, build the report and search the printed
// texts. The others draw one part straight onto the report's canvas between StartDoc and EndDoc.
class KVPrinterDocumentTest : public TestSupport::ApplePieReportFixture {
protected:
    // The document is opened here and not in a constructor, so the settings, messages and printers
    // declared below already exist when it opens.
    void SetUp() override { OpenApplePie(QStringLiteral("kvprinterdocument")); }
    void TearDown() override { CloseApplePie(); }

    // Switches are kept as the words "True" and "False" under "Sections", so a change counts from
    // the next build on.
    void SetSection(const QString& key, bool on)
    {
        report->SaveReportSetting(QStringLiteral("Sections"), key, on ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // Builds the report the way File > Print Preview does and returns its
    // texts, page after page.
    QStringList Build(const QString& screenshot = QString())
    {
        // Every call prints the whole report anew, so a test can build, change one thing and build
        // again to compare. The picture is saved only when a name is given.
        report->PreviewDoc(false, true);
        if (!screenshot.isEmpty())
            TestSupport::SaveReport(report->Canvas(), screenshot);
        QStringList texts;
        // Pages count from 1. The texts keep their printing order, so a test can look at the entry
        // after a label to find the cell beside it.
        for (int page = 1; page <= report->Canvas().PageCount(); ++page)
            for (const auto& t : report->Canvas().PageTexts(page))
                texts << t.text;
        return texts;
    }
    // Matches one printed text as a whole, which suits headings and cells. Text inside a longer
    // line or paragraph needs HasPart.
    static bool Has(const QStringList& texts, const QString& t) { return texts.contains(t); }
    static bool HasPart(const QStringList& texts, const QString& t)
    {
        for (const QString& s : texts)
            if (s.contains(t))
                return true;
        return false;
    }
    // The window's tabs as they are, with the notes tab shown or hidden.
    void ShowNotesTab(bool shown)
    {
        // Both lists are rebuilt in full for tabs 0 to 8, because SetTabLists takes complete
        // lists. Tab 7, the notes, gets the wanted state, and the others keep the one they have.
        QVariantList names;
        QVariantList visible;
        for (int32_t tab = 0; tab <= 8; ++tab) {
            names << window->GetTabName(tab);
            visible << (tab == 7 ? shown : window->IsTabVisible(tab));
        }
        window->SetTabLists(QVariant::fromValue(VariantArray(VariantKind::Text, 0, names)),
                            QVariant::fromValue(VariantArray(VariantKind::Boolean, 0, visible)));
        // The style given is the one the window already has, so the layout stays as it was.
        window->SetStyle(window->Style());
    }
    // The id must be in the catalogue, since the entry is dereferenced without a check.
    const nutrient& Nutrient(int32_t id) const { return *window->GetNutrients()->Item2(id); }

    // These are destroyed after TearDown has closed the document, so they outlast it.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
};

// ---- Sections -------------------------------------------------------------------------------------

TEST_F(KVPrinterDocumentTest, AnEmptyDescriptionPrintsNoDescriptionSection)
{
    // Headings print in upper case, so the tab's name is raised before it is looked for. It must
    // not be empty, or the search would say nothing about the heading.
    const QString heading = window->GetTabName(6).toUpper();
    ASSERT_FALSE(heading.isEmpty());
    // The section is switched on, which leaves the empty text as the only reason for the heading
    // to be missing.
    SetSection(QStringLiteral("Description"), true);
    window->ui().DescriptionBox->SetText(QString());
    EXPECT_FALSE(Has(Build(), heading));
    window->ui().DescriptionBox->SetText(QStringLiteral("A deep-dish pie"));
    const QStringList texts = Build(QStringLiteral("KVPrinterDocument-Description"));
    EXPECT_TRUE(Has(texts, heading));
    EXPECT_TRUE(HasPart(texts, QStringLiteral("deep-dish")));
}

// The notes are printed once with the tab shown before it is hidden. Without that first check,
// their absence could have had some other cause.
TEST_F(KVPrinterDocumentTest, HiddenNotesTabNeverPrintsTheNotes)
{
    window->ui().NotesBox->SetText(QStringLiteral("Serve warm"));
    ShowNotesTab(true);
    ASSERT_TRUE(window->IsTabVisible(7));
    EXPECT_TRUE(HasPart(Build(), QStringLiteral("Serve warm")));
    ShowNotesTab(false);
    ASSERT_FALSE(window->IsTabVisible(7));
    EXPECT_FALSE(HasPart(Build(), QStringLiteral("Serve warm")));
}

TEST_F(KVPrinterDocumentTest, AllSectionsOffLeaveTheTitleBlockAndFooterAlone)
{
    // The fixed sections are switched off by their own keys. The sections that belong to tabs use
    // the tab's name as the key, so those names are read from the window.
    for (const char* key : {"Description", "Analysis Summary", "Allergens", "Graphs", "Nutrient Information Panel",
                            "Food List (Percentages)", "Ingredient List (Percentages)", "Ingredient Statement",
                            "Contributions by Day/Meal", "Contributions by Food"})
        SetSection(QLatin1String(key), false);
    for (int tab : {1, 2, 7})
        SetSection(window->GetTabName(tab), false);
    // Both boxes are filled, so these sections are left out because of their switches and not
    // because they are empty.
    window->ui().DescriptionBox->SetText(QStringLiteral("A deep-dish pie"));
    window->ui().NotesBox->SetText(QStringLiteral("Serve warm"));
    const QStringList texts = Build(QStringLiteral("KVPrinterDocument-NoSections"));
    EXPECT_EQ(report->Canvas().PageCount(), 1);
    // The title, then the footer's title, date and page number.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("Apple pie"));
    // Anything beyond the title has to look like part of the footer: it must hold "Page" or a
    // digit.
    for (const QString& t : texts)
        EXPECT_TRUE(t == QStringLiteral("Apple pie") || t.contains(QStringLiteral("Page")) || t.contains(QRegularExpression(QStringLiteral("\\d"))))
            << t.toStdString();
}

// ---- Text sections --------------------------------------------------------------------------------

struct LineCase {
    // What the pair means depends on the table it is in: a weight and a yield percentage, or a
    // number of serves and the weight of one.
    float a, b;
    const char* expected;
};

TEST(KVPrinterTextLines, YieldsAndServesLines)
{
    // The weight before cooking is worked back from the yield: 850 / 0.85 = 1000. At 100% there is
    // nothing to tell, so the line is empty, as it is when either figure is unknown.
    const LineCase yields[] = {{850, 85, "Yields 850g   (85% of 1000g)"},
                               {850, 100, ""},
                               {CalcFunctions::kUnknown, 85, ""},
                               {850, CalcFunctions::kUnknown, ""}};
    for (const auto& c : yields)
        EXPECT_EQ(KVPrinter::YieldsLine(c.a, c.b), QLatin1String(c.expected)) << c.expected;
    // One serve takes the singular; an unknown number of serves gives no line even though the
    // serve size is known.
    const LineCase serves[] = {{4, 250, "Makes 4 Serves (250g per serve)"},
                               {1, 250, "Makes 1 Serve (250g per serve)"},
                               {CalcFunctions::kUnknown, 250, ""}};
    for (const auto& c : serves)
        EXPECT_EQ(KVPrinter::ServesLine(c.a, c.b), QLatin1String(c.expected)) << c.expected;
}

TEST_F(KVPrinterDocumentTest, HeadingsPrintInUpperCaseAndPinkOnColourOutput)
{
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    // Black is set as a known starting colour, so the last check can tell that printing a coloured
    // heading put the colour back.
    vp.SetTextColour(Qt::black);
    vp.SetColourMode(ReportCanvas::ColourOutput);
    report->PrintHeading(vp, QStringLiteral("Method"), 0);
    vp.SetColourMode(ReportCanvas::Monochrome);
    report->PrintHeading(vp, QStringLiteral("Notes"), 0);
    vp.EndDoc();
    const auto texts = vp.PageTexts(1);
    // One text for each heading, so the first was printed in colour and the second in monochrome.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("METHOD"));
    EXPECT_EQ(texts[0].colour, QColor(255, 155, 155));
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(texts[1].text, QStringLiteral("NOTES"));
    EXPECT_EQ(texts[1].colour, QColor(Qt::black));
    EXPECT_EQ(vp.TextColour(), QColor(Qt::black));
}

// Style 1 is the recipe layout and style 2 the per-day layout. The same window is switched from
// one to the other, and each heading checked is found in just one of the two.
TEST_F(KVPrinterDocumentTest, EachLayoutPrintsItsOwnSections)
{
    window->SetStyle(1);
    QStringList texts = Build(QStringLiteral("KVPrinterDocument-Recipe"));
    EXPECT_TRUE(Has(texts, QStringLiteral("NUTRITION INFORMATION PANEL")));
    EXPECT_TRUE(Has(texts, QStringLiteral("INGREDIENT LIST")));
    EXPECT_FALSE(Has(texts, QStringLiteral("FOOD LIST")));
    EXPECT_FALSE(Has(texts, QStringLiteral("GOALS (MINIMUMS)"))) << "no graphs for recipes";
    window->SetStyle(2);
    texts = Build();
    EXPECT_FALSE(Has(texts, QStringLiteral("NUTRITION INFORMATION PANEL")));
    EXPECT_FALSE(Has(texts, QStringLiteral("INGREDIENT LIST")));
    EXPECT_TRUE(Has(texts, QStringLiteral("FOOD LIST")));
    EXPECT_TRUE(Has(texts, QStringLiteral("GOALS (MINIMUMS)")));
}

TEST_F(KVPrinterDocumentTest, TheSecondProductNeverPrintsTheFoodList)
{
    window->SetStyle(2);
    SetSection(QStringLiteral("Food List (Percentages)"), true);
    // The food list must print for the usual product first; otherwise its absence after the switch
    // would prove nothing.
    ASSERT_TRUE(Has(Build(), QStringLiteral("FOOD LIST")));
    SetProductString(QStringLiteral("MV"));
    const QStringList texts = Build(QStringLiteral("KVPrinterDocument-SecondProduct"));
    // Put back before the checks, so a failing check can't leave the other product set.
    SetProductString(QString());
    EXPECT_FALSE(Has(texts, QStringLiteral("FOOD LIST")));
    EXPECT_TRUE(Has(texts, QStringLiteral("CONTRIBUTIONS BY DAY/MEAL"))) << "the sections after it still print";
}

TEST_F(KVPrinterDocumentTest, WithoutAnyRDIThereAreNoRDIColumns)
{
    window->SetStyle(2);
    // If the sample ever gained RDIs, the rest of this test would no longer apply, so it stops
    // here.
    ASSERT_FALSE(report->HasRDIValues()) << "the sample's person has no RDIs";
    // The RDI column is asked for but dropped, because no nutrient has a value to fill it. The
    // header starts with a bar because the first column, the nutrient names, has an empty heading.
    const auto layout = report->NutrientTableHeader(KVPrinter::RowAll, KVPrinter::ColValue | KVPrinter::ColRDI, false);
    EXPECT_EQ(layout.header, QStringLiteral("|Avg/Day"));
    EXPECT_FALSE(HasPart(Build(), QStringLiteral("NRVs based on: ")));
}

// ---- The analysis table ---------------------------------------------------------------------------

TEST_F(KVPrinterDocumentTest, APerDayDocumentWithTheDefaultSettingsGetsTheValueEARAndAlertColumns)
{
    window->SetStyle(2);
    // The format and the header describe the same columns, divided by bars: five widths and five
    // headings, the first of them empty. They must stay in step, or headings would stand over the
    // wrong columns.
    const auto layout = report->NutrientTableHeader(KVPrinter::RowAll, 8711, false);
    EXPECT_EQ(layout.format, QStringLiteral("<~1800|>1000|>1200|>1000|<1500"));
    EXPECT_EQ(layout.header, QStringLiteral("|Avg/Day|EAR|EAR(%)|Alerts"));
}

// The same columns are asked for in both cases. What decides is the text in the serves box: empty
// means unknown and leaves out the per-serve column.
TEST_F(KVPrinterDocumentTest, ARecipeShowsPerServeOnlyWhenItsServesAreKnown)
{
    window->SetStyle(1);
    const struct {
        const char* serves;
        const char* header;
    } cases[] = {
        {"", "|Quantity per 100g"},
        {"4", "|Quantity per Serving|Quantity per 100g"},
    };
    for (const auto& c : cases) {
        window->FoodItemsGrid()->Serves()->setText(QLatin1String(c.serves));
        // Makes sure the text has reached the food items before the header is built. *c.serves ==
        // 0 is true only for the empty string.
        ASSERT_EQ(CalcFunctions::IsUnknown(window->GetFi()->NumServes2()), *c.serves == 0) << c.serves;
        EXPECT_EQ(report->NutrientTableHeader(KVPrinter::RowAll, 8711, false).header, QLatin1String(c.header))
            << "serves \"" << c.serves << '"';
    }
}

// Here the last argument is true, which selects the label style. Its cells are aligned left, and
// its headings are longer than those of the plain table, such as "Average Quantity per Serving"
// for "Quantity per Serving".
TEST_F(KVPrinterDocumentTest, TheLabelStyleTableHasLeftAlignedColumnsAndTheDailyIntakeFootnote)
{
    window->SetStyle(1);
    const int32_t columns = KVPrinter::ColPerServe | KVPrinter::ColDailyIntake | KVPrinter::ColPer100mlOrAI;
    const auto layout = report->NutrientTableHeader(KVPrinter::RowLabel, columns, true);
    EXPECT_EQ(layout.format, QStringLiteral("<~1800|<~1200|<~1500|<~1300"));
    EXPECT_EQ(layout.header,
              QStringLiteral("|Average Quantity per Serving|% Daily Intake (per Serving)|Average Quantity per 100mL"));
}

// ---- Rows -----------------------------------------------------------------------------------------

TEST(KVPrinterRows, AlertsListEveryReferenceMissedOrExceeded)
{
    nutrient n;
    const float u = CalcFunctions::kUnknown;
    // Against a value of 5, the references 10 and 8 are missed and 4 is exceeded, which gives
    // three alerts. The unknown references give none.
    const KVPrinter::NutrientReferences refs{10, u, 8, 4, u, u, u, u};
    EXPECT_EQ(KVPrinter::AnalysisAlerts(n, 5, refs), QStringLiteral("<EAR, <RDI, >UL"));
    // Energy gets no alerts, even with the same value and references.
    n.isenergy = true;
    EXPECT_EQ(KVPrinter::AnalysisAlerts(n, 5, refs), QString());
    // Every reference is known here and would be missed or exceeded by 5, yet only the two goal
    // alerts appear: goals take the place of the other references. An unknown value can't be
    // compared, so it gives no alert.
    const KVPrinter::NutrientReferences goals{10, 10, 10, 1, 10, 1, 10, 1};
    EXPECT_EQ(KVPrinter::AnalysisAlerts(n, 5, goals), QStringLiteral("<Goal, >Goal"));
    EXPECT_EQ(KVPrinter::AnalysisAlerts(n, u, goals), QString());
}

// 1044 / 8700 = 12%. The flag adds the intake in brackets with its unit. An unknown value gives an
// empty cell, not a question mark.
TEST(KVPrinterRows, TheDailyIntakeCellCarriesTheIntake)
{
    nutrient n;
    n.AnzfaDI = 8700;
    n.FormattedUnit = QStringLiteral("kJ");
    EXPECT_EQ(KVPrinter::DailyIntakeCell(1044, n, true), QStringLiteral("12%  (8700kJ)"));
    EXPECT_EQ(KVPrinter::DailyIntakeCell(1044, n, false), QStringLiteral("12%"));
    EXPECT_EQ(KVPrinter::DailyIntakeCell(CalcFunctions::kUnknown, n, true), QString());
}

// One value with the settings that shape its label. An unknown minimum means that there is none,
// and -1 decimals leaves the number of places to the general rule.
struct LabelValueCase {
    const char* name;
    float value;
    const char* units;
    float minimum;
    int32_t decimals;
    int32_t id;
    bool lessThan;
    bool calories;
    const char* expected;
};

TEST_F(KVPrinterDocumentTest, LabelValuesFollowTheLabellingRules)
{
    const float u = CalcFunctions::kUnknown;
    // A value under the minimum is replaced by the minimum in words, but an exact zero prints as
    // zero. With no fixed places, 12.5 keeps one decimal and 250.4 none. 1234 kJ is shown as 1230,
    // but its calories come from the unrounded value: 1234 / 4.184 is about 295, where 1230 would
    // give 294.
    const LabelValueCase cases[] = {
        {"below the minimum", 12, "kJ", 40, 0, 112, false, false, "less than 40kJ"},
        {"zero", 0, "kJ", 40, 0, 112, false, false, "0kJ"},
        {"less-than on", 0.005f, "g", u, -1, 5, true, false, "less than 0.01g"},
        {"less-than off", 0.005f, "g", u, -1, 5, false, false, "0.0g"},
        {"three digits", 250.4f, "g", u, -1, 5, false, false, "250g"},
        {"calories", 1234, "kJ", u, -1, 112, false, true, "1230kJ (295Cal)"},
        {"unknown", u, "g", u, -1, 5, false, false, "?g"},
        {"lower bound", CalcFunctions::ToLowerBound(12.5f), "g", u, -1, 5, false, false, ">12.5g"},
    };
    for (const auto& c : cases) {
        // A new nutrient for each case, so no setting carries over from the one before.
        nutrient n;
        n.ID = c.id;
        n.units = QLatin1String(c.units);
        n.ANZFALabelMinValue = c.minimum;
        n.ANZFALabelDecimalPlaces = c.decimals;
        n.AnzfaRDI = u;
        // The report lives through the whole loop, so both switches are set every time, off as
        // well as on.
        report->SetIsShowLessThan(c.lessThan);
        report->SetIsShowCalories(c.calories);
        EXPECT_EQ(report->FormatLabelValue(c.value, n, true, false), QLatin1String(c.expected)) << c.name;
    }
}

TEST_F(KVPrinterDocumentTest, TheFirstRowIsTopLevelAndChildrenOfOneParentBothGetADash)
{
    window->SetStyle(1);
    nutrient parent;
    parent.ID = 200;
    parent.name = QStringLiteral("Fat");
    // -1 marks a nutrient without a parent, which prints at the top level.
    parent.LabelParentNutID = -1;
    // The children are copies of the parent and then of each other, so they differ only in what is
    // set here.
    nutrient child1 = parent;
    child1.ID = 201;
    child1.name = QStringLiteral("Saturated");
    child1.LabelParentNutID = 200;
    nutrient child2 = child1;
    child2.ID = 202;
    child2.name = QStringLiteral("Trans");
    // Carries the state from one row to the next and is changed by each call, so the rows must be
    // built in printing order. -1 stands for no row before this one, and then even a child prints
    // without a dash.
    int32_t last = -1;
    EXPECT_TRUE(report->BuildAnalysisRow(child1, 0, last).startsWith(QStringLiteral("Saturated"))) << "first row";
    last = -1;
    EXPECT_TRUE(report->BuildAnalysisRow(parent, 0, last).startsWith(QStringLiteral("Fat")));
    EXPECT_TRUE(report->BuildAnalysisRow(child1, 0, last).startsWith(QStringLiteral(" - Saturated")));
    // The row before this one is the other child and not the parent, yet the dash is still given,
    // because both have the same parent.
    EXPECT_TRUE(report->BuildAnalysisRow(child2, 0, last).startsWith(QStringLiteral(" - Trans")));
    // The label style: upper case, two blanks without an alert.
    last = -1;
    EXPECT_TRUE(report->BuildLabelRow(parent, 0, last).startsWith(QStringLiteral("FAT  ;")))
        << report->BuildLabelRow(parent, 0, last).toStdString();
}

// The goals are given as multiples of the nutrient's own value, so the cases hold whatever the
// sample's figure is.
struct LabelMarkCase {
    const char* name;
    float minGoalShare;  // of the value; 0 none
    float maxGoalShare;
    const char* mark;
};

TEST_F(KVPrinterDocumentTest, ALabelStyleRowWithAnAlertEndsItsLabelWithAStar)
{
    window->SetStyle(2);
    Build();
    // A nutrient of the document with a value.
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    const nutrient* found = nullptr;
    float value = 0;
    // Looks for the first nutrient with a known value above zero, because goals made by
    // multiplying zero would all be the same. It must also be at the top level, so that its label
    // has no dash in front.
    for (int16_t i = 0; i < catalogue->Count() && !found; ++i) {
        value = window->GetAnalyses()->NutrientValue(catalogue->items(i)->ID, QString());
        if (!CalcFunctions::IsUnknown(value) && value > 0 && catalogue->items(i)->LabelParentNutID == -1)
            found = catalogue->items(i).get();
    }
    ASSERT_NE(found, nullptr);
    const nutrient& n = *found;
    // The label name is used when there is one and the plain name otherwise, both in upper case as
    // in the row itself.
    const QString label = (n.LabelName.isEmpty() ? n.name : n.LabelName).toUpper();
    // A maximum of half the value is exceeded and a minimum of twice the value is missed; both
    // give a star. Between half and twice there is no alert, and two blanks take the star's place.
    const LabelMarkCase cases[] = {
        {"above the maximum goal", 0, 0.5f, "*"},
        {"below the minimum goal", 2, 0, "*"},
        {"within both goals", 0.5f, 2, "  "},
    };
    for (const LabelMarkCase& c : cases) {
        GoalsGrid& goals = *window->ui().Goals;
        // Goals from the case before would add alerts of their own.
        goals.Clear();
        if (c.minGoalShare > 0)
            goals.SetMinGoal(n.ID, value * c.minGoalShare);
        if (c.maxGoalShare > 0)
            goals.SetMaxGoal(n.ID, value * c.maxGoalShare);
        int32_t last = -1;
        const QString row = report->BuildLabelRow(n, KVPrinter::ColGoal, last);
        EXPECT_TRUE(row.startsWith(label + QLatin1String(c.mark) + QLatin1Char('|'))) << c.name << ": " << row.toStdString();
    }
}

// ---- The numbers of the analysis --------------------------------------------------------------------

TEST_F(KVPrinterDocumentTest, TheAnalysisSummaryPrintsTheDocumentsOwnValues)
{
    window->SetStyle(2);
    SetSection(QStringLiteral("Allergens"), false);
    const QStringList texts = Build(QStringLiteral("KVPrinterDocument-AnalysisPerDay"));
    ASSERT_TRUE(Has(texts, QStringLiteral("ANALYSIS SUMMARY")));
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    int checked = 0;
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const nutrient& n = *catalogue->items(i);
        // Leaves out the nutrients that this table doesn't list, as no row could be found for
        // them.
        if (!n.IsEnabledForView || !n.IsEnabledForDB || n.isallergen || n.IsCharacterisingComponent)
            continue;
        const float v = window->GetAnalyses()->NutrientValue(n.ID, QString());
        // Unknown and zero values are passed over, so only rows with a real figure are compared.
        if (CalcFunctions::IsUnknown(v) || v <= 0)
            continue;
        const QString label = n.name + (n.units.isEmpty() ? QString() : QStringLiteral(" (") + n.units + QLatin1Char(')'));
        // A child's row has a dash before its label, so that form is tried when the plain one
        // isn't found.
        int at = static_cast<int>(texts.indexOf(label));
        if (at < 0)
            at = static_cast<int>(texts.indexOf(QStringLiteral(" - ") + label));
        ASSERT_GE(at, 0) << label.toStdString();
        // The cell after the label is the first value column. It is compared as formatted text,
        // with the nutrient's own number of decimals, so a wrong rounding fails as well as a wrong
        // value.
        EXPECT_EQ(texts.value(at + 1), CalcFunctions::FormatValueDP(v, QStringLiteral("?"), n.DecimalPlaces, -1))
            << label.toStdString();
        ++checked;
    }
    // Guards against a loop that skipped nearly every nutrient and so passed without testing much.
    EXPECT_GT(checked, 3);
}

TEST_F(KVPrinterDocumentTest, NoQualifyingNutrientPrintsNoTable)
{
    window->SetStyle(2);
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    // Set by the call to the width of the table. It starts at 0, and still being 0 afterwards goes
    // with a page that has no text.
    double width = 0;
    // Row bit 128 counts only outside the per-day layout.
    report->RenderNutrientTable(vp, KVPrinter::RowLabel, 8711, false, width);
    vp.EndDoc();
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(vp.PageTexts(1).empty());
}


// ---- Contributions ----------------------------------------------------------------------------------

TEST(KVPrinterContributions, PercentTextIsAWholeNumberOrAQuestionMark)
{
    // 1 of 3 is 33.3 and 2 of 3 is 66.7, so the text is rounded to the nearest whole number. A
    // zero total would mean a division by zero, and negative, missing or non-numeric input has no
    // sensible share; all of these give a question mark.
    const std::tuple<QVariant, QVariant, const char*> cases[] = {
        {1, 3, "33"},       {2, 3, "67"},      {1, 0, "?"},
        {-1, 3, "?"},       {1, -3, "?"},      {QStringLiteral("x"), 3, "?"},
        {QVariant(), 3, "?"}, {3, 3, "100"},
    };
    for (const auto& [part, total, expected] : cases)
        EXPECT_EQ(KVPrinter::PercentText(part, total), QLatin1String(expected))
            << part.toString().toStdString() << "/" << total.toString().toStdString();
    EXPECT_EQ(KVPrinter::GetTen(), 10);
}

// Adds page sizes measured in columns and lists of nutrient ids for the tables of contributions.
// These tables are as wide as the page allows, so the tests need exact control over the room.
class KVPrinterContributionsTest : public KVPrinterDocumentTest {
protected:
    // A page with room for the food column, the Freq column when shown and
    // the given number of nutrient columns.
    void PageFor(ReportCanvas& vp, int nutrientColumns)
    {
        fi& items = *window->GetFi();
        // The fixed part is 3400 twips, plus 550 when the Freq column is shown. Ten nutrient
        // columns with Freq need 3400 + 550 + 12000 = 16050 with the spare 100, which is far too
        // little for an eleventh column of 1200.
        const double used = 3400 + (items.ColHidden(FoodItemsModel::kFreqCol) ? 0 : 550);
        // With no margins, the whole page width can be used for the table.
        vp.SetMarginLeft(0);
        vp.SetMarginRight(0);
        vp.SetPaperWidth(used + 1200 * nutrientColumns + 100);
        vp.SetPageWidth(used + 1200 * nutrientColumns + 100);
    }
    QVector<int32_t> Ids(int count) const
    {
        // The first entry is a filler, so the nutrients begin at index 1 and the list is one
        // longer than the count. If the catalogue is too short the list is shorter, which is why
        // tests that need an exact number check its size.
        QVector<int32_t> nl{0};
        const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
        for (int16_t i = 0; i < catalogue->Count() && nl.size() <= count; ++i)
            nl << catalogue->items(i)->ID;
        return nl;
    }
    // The same of the entries each of whose headings' words fits a standard
    // column (1200 twips, less the room either side of the word) in the
    // canvas's font; a longer word widens its column.
    QVector<int32_t> StandardIds(const ReportCanvas& vp, int count) const
    {
        QVector<int32_t> nl{0};
        const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
        for (int16_t i = 0; i < catalogue->Count() && nl.size() <= count; ++i) {
            const nutrient& entry = *catalogue->items(i);
            bool fits = true;
            // Each word is measured by itself because a heading can break between words: only the
            // longest word sets the least width. The room beside it is 240 twips in all, so a word
            // may be up to 960 wide.
            for (const QString& word : entry.DisplayName(entry.ShortName).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                fits = fits && vp.TextWidth(word) + 240 <= 1200;
            if (fits)
                nl << entry.ID;
        }
        return nl;
    }
};

// Shows how the table is continued: each call starts at one position, prints what fits and reports
// the last position printed, and the next call starts one further on. Positions count from 0
// without the filler, so ten columns from 0 end at 9.
TEST_F(KVPrinterContributionsTest, ThirtyNutrientsWithRoomForTenColumnsGiveThreeTables)
{
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    PageFor(vp, 10);
    const QVector<int32_t> nl = StandardIds(vp, 30);
    ASSERT_EQ(nl.size(), 31);
    std::vector<int32_t> lasts;
    for (int32_t start = 0; start < 30;) {
        int32_t last = 0;
        report->PrintFoodNutrientTable(vp, start, last, nl);
        lasts.push_back(last);
        // Stops the test if a call makes no progress; otherwise the loop might never end.
        ASSERT_LT(start, last);
        start = last + 1;
    }
    vp.EndDoc();
    EXPECT_EQ(lasts, (std::vector<int32_t>{9, 19, 29}));
}

// A heading whose word is wider than a standard column (a fatty acid's
// name) widens its column to the word at the headings' font, and the table
// holds the fewer columns the page has room for.
TEST_F(KVPrinterContributionsTest, ALongWordInAHeadingWidensItsColumn)
{
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    PageFor(vp, 10);
    // Ten nutrients that would fill the page exactly; the wide one is added to them below.
    QVector<int32_t> nl = StandardIds(vp, 10);
    ASSERT_EQ(nl.size(), 11);
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    ASSERT_TRUE(catalogue->exists2(105));
    ASSERT_TRUE(catalogue->Item2(105)->name.contains(QStringLiteral("docosahexaenoic")));
    // Index 2 is the second column, so the wide heading is sure to fall on the first table with a
    // standard one before it.
    nl.insert(2, 105);
    const double wide = vp.TextWidth(QStringLiteral("docosahexaenoic"));
    ASSERT_GT(wide + 240, 1200) << "wider than a standard column";
    int32_t last = 0;
    report->PrintFoodNutrientTable(vp, 0, last, nl);
    vp.EndDoc();
    // The extra width is counted in whole standard columns, rounded up. A word 1300 wide needs
    // 1540, which is 340 too much, so one column is lost and the last position is 8 instead of 9.
    const int32_t standardsLost = static_cast<int32_t>(std::ceil((wide + 240 - 1200) / 1200));
    EXPECT_EQ(last, 9 - standardsLost) << "the wide column takes the room of " << standardsLost;
    double size = 0;
    double standardSize = 0;
    for (const auto& t : vp.PageTexts(1)) {
        // The size must not have been reduced to make the word fit, so it is compared with the
        // heading of the first column, which is standard.
        if (t.text.contains(QStringLiteral("docosahexaenoic")))
            size = t.font.size;
        if (t.text == catalogue->Item2(nl[1])->ShortName.trimmed())
            standardSize = t.font.size;
    }
    ASSERT_GT(standardSize, 0);
    EXPECT_EQ(size, standardSize) << "the word at the headings' font";
}

TEST_F(KVPrinterContributionsTest, NoColumnThatFitsPrintsTheRowsAndSaysSo)
{
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    // Room for the fixed columns and 100 twips more, so not even one nutrient column fits.
    PageFor(vp, 0);
    report->PrintContributionsByFood(vp);
    vp.EndDoc();
    // The shortage is told once, not once for each nutrient that is left out.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages().at(0).text.startsWith(QStringLiteral("Insufficient space to print Nutrients")));
    QStringList texts;
    for (const auto& t : vp.PageTexts(1))
        texts << t.text;
    const GridModel& grid = window->FoodItemsGrid()->Grid();
    // Only the first ten characters are looked for, and as part of a text, so what stands around
    // the name in its cell doesn't matter.
    const QString food = grid.TextMatrix(1, FoodItemsModel::kFoodCol).left(10);
    EXPECT_TRUE(HasPart(texts, food)) << texts.join('|').toStdString();
    // The section ends there: the rows printed once, no second table.
    EXPECT_EQ(texts.filter(food).size(), 1) << texts.join('|').toStdString();
    EXPECT_EQ(vp.PageCount(), 1);
}

TEST_F(KVPrinterContributionsTest, DayRowsAreBoldMealRowsBoldItalicAndFoodsIndented)
{
    GridModel& grid = window->FoodItemsGrid()->Grid();
    // Read before the day and meal are entered, so the expected line comes from the untouched food
    // row.
    const QString food = grid.TextMatrix(2, FoodItemsModel::kFoodCol);
    const QString quantity = grid.TextMatrix(2, FoodItemsModel::kQuantityCol);
    // A day row and a meal row above the foods.
    window->FoodItemsGrid()->Items().SetText(3, FoodItemsModel::kDayCol, QStringLiteral("Monday"));
    window->FoodItemsGrid()->Items().SetText(1, FoodItemsModel::kMealCol, QStringLiteral("Lunch"));
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    PageFor(vp, 2);
    int32_t last = 0;
    report->PrintFoodNutrientTable(vp, 0, last, Ids(2));
    vp.EndDoc();
    QStringList texts;
    for (const auto& t : vp.PageTexts(1))
        texts << t.text;
    // The quantity and the food share one cell, with four blanks in front as the indent below the
    // day and meal rows.
    EXPECT_TRUE(Has(texts, QStringLiteral("    ") + quantity + QLatin1Char(' ') + food)) << texts.join('|').toStdString();
    int marked = 0;
    for (const auto& t : vp.PageTexts(1)) {
        if (t.text == QStringLiteral("Monday")) {
            EXPECT_TRUE(t.font.bold && !t.font.italic);
            ++marked;
        }
        if (t.text == QStringLiteral("Lunch")) {
            EXPECT_TRUE(t.font.bold && t.font.italic);
            ++marked;
        }
    }
    // Both rows must have been found; without the count, the checks in the loop would pass if
    // neither was printed.
    EXPECT_EQ(marked, 2) << texts.join('|').toStdString();
}

TEST_F(KVPrinterContributionsTest, DayRowValuesAreBoldAndAnUnknownValuePrintsAQuestionMark)
{
    fi& items = *window->GetFi();
    window->FoodItemsGrid()->Items().SetText(3, FoodItemsModel::kDayCol, QStringLiteral("Monday"));
    // A nutrient the second food has no value of.
    int32_t unknown = 0;
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    for (int16_t i = 0; i < catalogue->Count() && !unknown; ++i)
        if (items.FoodNutVal(2, catalogue->items(i)->ID) == QStringLiteral("?"))
            unknown = catalogue->items(i)->ID;
    ASSERT_NE(unknown, 0);
    // Row 3 is made the day row above, so this is the value expected in bold on that line.
    const QString dayValue = items.FoodNutVal(3, 112);
    ASSERT_FALSE(dayValue.isEmpty());
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    PageFor(vp, 2);
    int32_t last = 0;
    // The filler, then one nutrient with a value on the day row and the one found to be unknown,
    // for the two columns the page has room for.
    report->PrintFoodNutrientTable(vp, 0, last, QVector<int32_t>{0, 112, unknown});
    vp.EndDoc();
    const auto texts = vp.PageTexts(1);
    // Negative until the day's text is found; the assertion below stops the test if it never is.
    double dayTop = -1;
    for (const auto& t : texts)
        if (t.text == QStringLiteral("Monday"))
            dayTop = t.box.top();
    ASSERT_GE(dayTop, 0);
    int boldValues = 0;
    int questionMarks = 0;
    for (const auto& t : texts) {
        // Cells belong to the day's line when their tops agree to within one twip. The text is
        // compared as well, so the other cells of the line are left out.
        if (std::abs(t.box.top() - dayTop) < 1 && t.text == dayValue) {
            EXPECT_TRUE(t.font.bold);
            ++boldValues;
        }
        if (t.text == QStringLiteral("?"))
            ++questionMarks;
    }
    EXPECT_GE(boldValues, 1);
    EXPECT_GE(questionMarks, 1);
}

TEST_F(KVPrinterContributionsTest, AHiddenFreqColumnLeavesNoFreqColumn)
{
    GridModel& grid = window->FoodItemsGrid()->Grid();
    const QString heading = Nutrient(112).ShortName.trimmed();
    // The right edge of the first nutrient column's heading.
    const auto headingRight = [&] {
        ReportCanvas& vp = report->vsPrinterCtlB();
        vp.StartDoc();
        PageFor(vp, 1);
        // PageFor makes the page narrower when Freq is hidden. A fixed width replaces that here,
        // so the only difference between the two runs is the column itself.
        vp.SetPaperWidth(20000);
        vp.SetPageWidth(20000);
        int32_t last = 0;
        report->PrintFoodNutrientTable(vp, 0, last, QVector<int32_t>{0, 112});
        vp.EndDoc();
        for (const auto& t : vp.PageTexts(1))
            if (t.text == heading)
                return t.box.right();
        // Not found. If that happened in the first run the difference would not be 550, and in the
        // second the assertion below catches it.
        return -1.0;
    };
    grid.SetColHidden(FoodItemsModel::kFreqCol, false);
    const double shown = headingRight();
    grid.SetColHidden(FoodItemsModel::kFreqCol, true);
    const double hidden = headingRight();
    ASSERT_GT(hidden, 0);
    EXPECT_EQ(shown - hidden, 550) << "the Freq column's width";
}

TEST_F(KVPrinterDocumentTest, TheContributionsStartOnALandscapePageAndThePageTurnsBackAfter)
{
    window->SetStyle(2);
    SetSection(QStringLiteral("Allergens"), false);
    const QStringList texts = Build(QStringLiteral("KVPrinterDocument-Contributions"));
    const ReportCanvas& vp = report->Canvas();
    int dayMeal = 0;
    int byFood = 0;
    for (int page = 1; page <= vp.PageCount(); ++page)
        for (const auto& t : vp.PageTexts(page)) {
            // Keeps the first page with each heading; a later one would not replace it.
            if (t.text == QStringLiteral("CONTRIBUTIONS BY DAY/MEAL") && !dayMeal)
                dayMeal = page;
            if (t.text == QStringLiteral("CONTRIBUTIONS BY FOOD") && !byFood)
                byFood = page;
        }
    // The page before is looked at next, so the heading can't be on page 1.
    ASSERT_GT(dayMeal, 1);
    ASSERT_GE(byFood, dayMeal);
    const QSizeF before = vp.PageSize(dayMeal - 1);
    const QSizeF first = vp.PageSize(dayMeal);
    EXPECT_LT(before.width(), before.height()) << "portrait before";
    EXPECT_GT(first.width(), first.height()) << "a new landscape page";
    // The first line of the new page is the heading: the break was made
    // for it. The second table follows on.
    for (int page = dayMeal; page <= byFood; ++page)
        EXPECT_GT(vp.PageSize(page).width(), vp.PageSize(page).height());
    EXPECT_EQ(byFood, dayMeal) << "the second table follows on the same page";
    // The canvas is left in portrait, so a section printed after the contributions would not
    // inherit the turned page.
    EXPECT_EQ(vp.PageOrientation(), ReportCanvas::Portrait) << "portrait again at the end";
}

// ---- Ingredient list and food list ----------------------------------------------------------------

TEST(KVPrinterIngredients, SharesHaveTwoDecimalsBelowFivePerCentAndOneFromFive)
{
    EXPECT_EQ(KVPrinter::IngredientShareText(5, 100), QStringLiteral("5.0"));
    EXPECT_EQ(KVPrinter::IngredientShareText(4.996f, 100), QStringLiteral("5.00"));
    EXPECT_EQ(KVPrinter::IngredientShareText(CalcFunctions::kUnknown, 100), QStringLiteral("?"));
}

TEST(KVPrinterIngredients, TheStatementTextFollowsTheLabelsSettings)
{
    const QString statement = QStringLiteral("flour, {milk}, sugar");
    // Without a statement nothing is printed, even though the other two texts are given.
    EXPECT_EQ(KVPrinter::IngredientStatementText(QString(), QStringLiteral("Apple 20%. "), QStringLiteral("Contains milk. "), true, 1),
              QString());
    // With the flag off, the braces inside the statement are removed and the allergen sentence is
    // put in braces instead. With the flag on, the braces in the statement stay as they are.
    EXPECT_EQ(KVPrinter::IngredientStatementText(statement, QString(), QStringLiteral("Contains milk. "), false, 1),
              QStringLiteral("INGREDIENTS: flour, milk, sugar. {Contains milk. }"));
    EXPECT_EQ(KVPrinter::IngredientStatementText(statement, QString(), QString(), true, 1),
              QStringLiteral("INGREDIENTS: flour, {milk}, sugar. "));
    // The last argument sets the case of the leading word: 0 lower, 1 upper, 3 a capital first
    // letter. 7 is none of these and gives upper case.
    EXPECT_EQ(KVPrinter::IngredientStatementText(QStringLiteral("flour"), QString(), QString(), true, 0),
              QStringLiteral("ingredients: flour. "));
    EXPECT_EQ(KVPrinter::IngredientStatementText(QStringLiteral("flour"), QString(), QString(), true, 3),
              QStringLiteral("Ingredients: flour. "));
    EXPECT_EQ(KVPrinter::IngredientStatementText(QStringLiteral("flour"), QString(), QString(), true, 7),
              QStringLiteral("INGREDIENTS: flour. "));
}

TEST_F(KVPrinterDocumentTest, AnEmptyIngredientListPrintsItsHeaderAndAnEmptyParagraph)
{
    // The list is emptied in the document's own totals, which is where the report reads it from.
    window->GetTotalsComposition()->IList()->ClearIngredients();
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    report->PrintIngredientList(vp, true, false, 0);
    vp.EndDoc();
    QStringList texts;
    for (const auto& t : vp.PageTexts(1))
        texts << t.text;
    // The whole list of texts is compared, so any row or message below the two headings would fail
    // the test.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Ingredient"), QStringLiteral("Weight(%)")}));
}

TEST_F(KVPrinterDocumentTest, TheIngredientListSectionFollowsItsSwitches)
{
    window->SetStyle(1);
    // The section holds both the list and the statement, so both are switched off before its
    // heading is expected to go.
    SetSection(QStringLiteral("Ingredient List (Percentages)"), false);
    SetSection(QStringLiteral("Ingredient Statement"), false);
    EXPECT_FALSE(Has(Build(), QStringLiteral("INGREDIENT LIST")));
    SetSection(QStringLiteral("Ingredient List (Percentages)"), true);
    const QStringList texts = Build(QStringLiteral("KVPrinterDocument-IngredientList"));
    EXPECT_TRUE(Has(texts, QStringLiteral("INGREDIENT LIST")));
    EXPECT_TRUE(Has(texts, QStringLiteral("Weight(%)")));
    // A diet document follows "Food List (Percentages)" and never prints
    // the statement.
    window->DocC()->SetDataProperty(QStringLiteral("DocType"), 2);
    ASSERT_EQ(window->DocC()->doctype(), 2);
    // Both recipe switches are on, yet the heading is missing while the food list switch is off:
    // for this type they no longer bring the section in.
    SetSection(QStringLiteral("Ingredient List (Percentages)"), true);
    SetSection(QStringLiteral("Ingredient Statement"), true);
    SetSection(QStringLiteral("Food List (Percentages)"), false);
    EXPECT_FALSE(Has(Build(), QStringLiteral("INGREDIENT LIST")));
    SetSection(QStringLiteral("Food List (Percentages)"), true);
    const QStringList diet = Build();
    EXPECT_TRUE(Has(diet, QStringLiteral("INGREDIENT LIST")));
    EXPECT_TRUE(Has(diet, QStringLiteral("Weight(%)")));
    EXPECT_FALSE(HasPart(diet, QStringLiteral("INGREDIENTS: "))) << "no statement";
}

// The page is 20000 twips wide, well over the limit, so the page itself can't be what holds the
// list back. Eight inches at 1440 twips each are 11520.
TEST_F(KVPrinterDocumentTest, TheFoodListIsAtMostEightInchesWide)
{
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    vp.SetMarginLeft(0);
    vp.SetMarginRight(0);
    vp.SetPaperWidth(20000);
    vp.SetPageWidth(20000);
    report->PrintFoodList(vp);
    vp.EndDoc();
    double right = 0;
    for (const auto& t : vp.PageTexts(1))
        right = std::max(right, t.box.right());
    EXPECT_GT(right, 0);
    EXPECT_LE(right, 11520);
}

TEST_F(KVPrinterDocumentTest, TheSecondProductAlwaysListsFoodsInTheTabularLayout)
{
    // The compact layout is asked for and shown to work with the usual product first. The second
    // product then ignores the same setting.
    report->SaveReportSetting(QString(), QStringLiteral("CompactLayoutForFoods"), QStringLiteral("True"));
    const GridModel& grid = window->FoodItemsGrid()->Grid();
    const QString food = grid.TextMatrix(2, FoodItemsModel::kFoodCol);
    const QString quantity = grid.TextMatrix(2, FoodItemsModel::kQuantityCol);
    // Reads the product and the setting at the time of the call, so it can be run before and after
    // the switch.
    const auto foodListTexts = [&] {
        ReportCanvas& vp = report->vsPrinterCtlB();
        vp.StartDoc();
        report->PrintFoodList(vp);
        vp.EndDoc();
        QStringList texts;
        for (const auto& t : vp.PageTexts(1))
            texts << t.text;
        return texts;
    };
    QStringList texts = foodListTexts();
    // In the compact layout the quantity and the food are one text with two blanks between them.
    // In the tabular layout each stands in its own cell, so they are found apart and the joined
    // text is not.
    EXPECT_TRUE(Has(texts, quantity + QStringLiteral("  ") + food)) << "compact: " << texts.join('|').toStdString();
    SetProductString(QStringLiteral("MV"));
    texts = foodListTexts();
    SetProductString(QString());
    EXPECT_TRUE(Has(texts, food)) << texts.join('|').toStdString();
    EXPECT_TRUE(Has(texts, quantity)) << "its own column";
    EXPECT_FALSE(Has(texts, quantity + QStringLiteral("  ") + food));
}

// ---- Rich text and graphs ---------------------------------------------------------------------------

TEST_F(KVPrinterDocumentTest, TableHeadingRowsAreMarkedAndBlueOnColourOutputOnly)
{
    for (const int mode : {ReportCanvas::ColourOutput, ReportCanvas::Monochrome}) {
        ReportCanvas& vp = report->vsPrinterCtlB();
        vp.StartDoc();
        vp.SetColourMode(mode);
        // A known colour to start from, so the check after the call can tell that a blue row did
        // not leave the canvas blue.
        vp.SetTextColour(Qt::black);
        KVPrinter::AddTableHeadingRow(vp, QStringLiteral("<~5000"), QString(), QStringLiteral("Monday"), true, true, false);
        EXPECT_EQ(vp.TextColour(), QColor(Qt::black)) << "restored";
        vp.EndDoc();
        bool found = false;
        QStringList all;
        // Gathered only for the message of a failing check.
        for (const auto& t : vp.PageTexts(1))
            all << t.text;
        for (const auto& t : vp.PageTexts(1)) {
            if (t.text != QStringLiteral("Monday"))
                continue;
            found = true;
            EXPECT_TRUE(t.font.bold);
            EXPECT_TRUE(t.font.italic);
            EXPECT_EQ(t.colour, mode == ReportCanvas::ColourOutput ? QColor(0, 0, 255) : QColor(Qt::black));
        }
        EXPECT_TRUE(found) << all.join('|').toStdString();
    }
    // Neither mark: a group without marks, printed plain; bold alone.
    const struct {
        bool bold, italic;
    } marks[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& m : marks) {
        ReportCanvas& vp = report->vsPrinterCtlB();
        vp.StartDoc();
        KVPrinter::AddTableHeadingRow(vp, QStringLiteral("<~5000"), QString(), QStringLiteral("Tuesday"), m.bold, m.italic,
                                      false);
        vp.EndDoc();
        int found = 0;
        for (const auto& t : vp.PageTexts(1)) {
            EXPECT_FALSE(t.text.contains(QLatin1Char('{')) || t.text.contains(QLatin1Char('\\'))) << "no mark printed";
            if (t.text == QStringLiteral("Tuesday")) {
                ++found;
                EXPECT_EQ(t.font.bold, m.bold);
                EXPECT_EQ(t.font.italic, m.italic);
            }
        }
        // Exactly one text: the row must be neither lost nor split in two by its marks.
        EXPECT_EQ(found, 1) << m.bold << m.italic;
    }
}

// The first case grows with the number of points, by 450 twips for each and 450 more: 20 x 450 +
// 450 = 9450. Other styles have a fixed height, such as 2880 or 4320, two and three inches. When
// no style applies, the height passed in as the last argument is returned.
TEST(KVPrinterGraphSizes, TheHeightFollowsTheStyleAndThePoints)
{
    using S = KVPrinter::GraphStyle;
    EXPECT_EQ(KVPrinter::ReferenceGraphHeight(S{false, true, false, false, true}, 20, 1500), 9450);
    EXPECT_EQ(KVPrinter::ReferenceGraphHeight(S{false, false, true, false, true}, 20, 1500), 7200);
    EXPECT_EQ(KVPrinter::ReferenceGraphHeight(S{true, true, false, false, false}, 20, 1500), 2880);
    EXPECT_EQ(KVPrinter::ReferenceGraphHeight(S{false, true, false, true, false}, 20, 1500), 4320);
    EXPECT_EQ(KVPrinter::ReferenceGraphHeight(S{false, false, false, false, false}, 20, 1500), 1500);
}

// The width is what the margins leave, up to the limit: 20000 - 1440 = 18560 is cut to 8000, while
// 8000 - 1440 = 6560 is under it and stays.
TEST_F(KVPrinterDocumentTest, TheGraphWidthStopsAt8000Twips)
{
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.SetMarginLeft(720);
    vp.SetMarginRight(720);
    vp.SetPaperWidth(20000);
    vp.SetPageWidth(20000);
    EXPECT_EQ(KVPrinter::ReportGraphWidth(vp), 8000);
    vp.SetPaperWidth(8000);
    vp.SetPageWidth(8000);
    EXPECT_EQ(KVPrinter::ReportGraphWidth(vp), 6560);
}

// The designer shows some sections with a dash in front. The setting is stored once, without it,
// so asking by either name must give the same answer.
TEST_F(KVPrinterDocumentTest, OneSettingServesTheDesignersListEntryAndTheKey)
{
    SetSection(QStringLiteral("EAR"), false);
    EXPECT_FALSE(report->IsSectionOn(QStringLiteral("- EAR")));
    EXPECT_FALSE(report->IsSectionOn(QStringLiteral("EAR")));
    SetSection(QStringLiteral("EAR"), true);
    EXPECT_TRUE(report->IsSectionOn(QStringLiteral("- EAR")));
}

// A document that sets no goal: each goals section says so in words, not
// that its values are invalid.
TEST_F(KVPrinterDocumentTest, GoalsSectionsOfADocumentWithoutGoalsSaySoInWords)
{
    window->SetStyle(2);
    // Graphs on and tables off, so the sentence can't come from a goals table.
    report->SaveReportSetting(QString(), QStringLiteral("NRVGraphs"), QStringLiteral("True"));
    report->SaveReportSetting(QString(), QStringLiteral("NRVTables"), QStringLiteral("False"));
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    report->PrintReferenceGraph(vp, QStringLiteral("MinGoal"), 10, QStringLiteral("Goals (Minimums)"), 720, 8720, 0);
    report->PrintReferenceGraph(vp, QStringLiteral("MaxGoal"), 10, QStringLiteral("Goals (Maximums)"), 720, 8720, 0);
    vp.EndDoc();
    QStringList texts;
    for (int page = 1; page <= vp.PageCount(); ++page)
        for (const auto& t : vp.PageTexts(page))
            texts << t.text;
    // Once for each of the two sections; a single one would mean that one of them said something
    // else or nothing.
    EXPECT_EQ(texts.count(QStringLiteral("No goals are set for this document.")), 2) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Has(texts, QStringLiteral("Unable to show graph - invalid values")));
}

TEST_F(KVPrinterDocumentTest, WithoutGraphsEachKindPrintsItsHeadingAndTableAndRatiosNoTable)
{
    window->SetStyle(2);
    // The opposite switches: tables on and graphs off, so anything below a heading must be a
    // table.
    report->SaveReportSetting(QString(), QStringLiteral("NRVGraphs"), QStringLiteral("False"));
    report->SaveReportSetting(QString(), QStringLiteral("NRVTables"), QStringLiteral("True"));
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    report->PrintReferenceGraph(vp, QStringLiteral("MinGoal"), 10, QStringLiteral("Goals (Minimums)"), 720, 8720, 0);
    // The key is given in lower case, so the ratio kinds must be recognised whatever the case.
    report->PrintReferenceGraph(vp, QStringLiteral("pfca"), 4, QStringLiteral("Ratio Energy"), 720, 8720, 0);
    report->PrintReferenceGraph(vp, QStringLiteral("PMS"), 4, QStringLiteral("Ratio Fats"), 720, 8720, 0);
    vp.EndDoc();
    QStringList texts;
    for (int page = 1; page <= vp.PageCount(); ++page)
        for (const auto& t : vp.PageTexts(page))
            texts << t.text;
    EXPECT_TRUE(Has(texts, QStringLiteral("GOALS (MINIMUMS)")));
    EXPECT_TRUE(Has(texts, QStringLiteral("RATIO ENERGY")));
    EXPECT_FALSE(Has(texts, QStringLiteral("Unable to show graph - invalid values")));
    // Whatever the goals table holds, nothing follows a ratio heading.
    const auto energy = texts.indexOf(QStringLiteral("RATIO ENERGY"));
    ASSERT_GE(energy, 0);
    ASSERT_LT(energy + 1, texts.size());
    EXPECT_EQ(texts.at(energy + 1), QStringLiteral("RATIO FATS"));
    EXPECT_EQ(texts.last(), QStringLiteral("RATIO FATS"));
}

TEST_F(KVPrinterDocumentTest, APersonWithoutAnyEARGetsNoEARGraph)
{
    window->SetStyle(2);
    // The report checks for references before it prints the graph. The goals heading below shows
    // that the other graphs are still printed.
    ASSERT_FALSE(report->HasEARValues()) << "the sample's person has no EARs";
    const QStringList texts = Build(QStringLiteral("KVPrinterDocument-Graphs"));
    EXPECT_FALSE(Has(texts, QStringLiteral("ESTIMATED AVERAGE REQUIREMENT (EAR)")));
    EXPECT_TRUE(Has(texts, QStringLiteral("GOALS (MINIMUMS)")));
}

// Names that stand for an account and not a person give an empty text, in capitals or small
// letters alike. Other names come back unchanged.
TEST(KVPrinterUser, SharedAccountsGiveNoUserName)
{
    for (const char* none : {"User", "guest", "ADMINISTRATOR"})
        EXPECT_EQ(KVPrinter::ReportUserName(QLatin1String(none)), QString()) << none;
    EXPECT_EQ(KVPrinter::ReportUserName(QStringLiteral("jane")), QStringLiteral("jane"));
}

TEST(KVPrinterGraphSizes, AGraphTallerThanThePageIsScaledDownToFit)
{
    // Sixty nutrients as horizontal bars in 2D.
    const double height = KVPrinter::ReferenceGraphHeight(KVPrinter::GraphStyle{false, true, false, false, true}, 60, 1500);
    // 60 points at 450 twips each and 450 more make 27450, more than twice the height available,
    // so the graph is cut to 13000. A graph that already fits keeps its height; it is not
    // stretched.
    EXPECT_EQ(height, 27450);
    EXPECT_EQ(KVPrinter::FittedGraphHeight(height, 13000), 13000);
    EXPECT_EQ(KVPrinter::FittedGraphHeight(4320, 13000), 4320);
}

// The contributions are the part that turns the page by default, so with the setting off each page
// must be higher than it is wide.
TEST_F(KVPrinterDocumentTest, WithoutForceLandscapeTheContributionsKeepThePagesOrientation)
{
    window->SetStyle(2);
    report->SaveReportSetting(QString(), QStringLiteral("ForceLandscape"), QStringLiteral("False"));
    Build();
    const ReportCanvas& vp = report->Canvas();
    for (int page = 1; page <= vp.PageCount(); ++page)
        EXPECT_LT(vp.PageSize(page).width(), vp.PageSize(page).height()) << page;
}

TEST_F(KVPrinterDocumentTest, TheLabelStyleTableEndsWithTheDailyIntakeFootnote)
{
    window->SetStyle(1);
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    // A page far wider than the table.
    vp.SetPaperWidth(40000);
    vp.SetPageWidth(40000);
    double width = 0;
    report->RenderNutrientTable(vp, KVPrinter::RowAll,
                                KVPrinter::ColPerServe | KVPrinter::ColDailyIntake | KVPrinter::ColPer100g, true, width);
    vp.EndDoc();
    QStringList texts;
    for (int page = 1; page <= vp.PageCount(); ++page)
        for (const auto& t : vp.PageTexts(page))
            texts << t.text;
    // The label style always has the per-serve column, so the note follows.
    EXPECT_TRUE(HasPart(texts, QStringLiteral("Percentage Daily Intakes are based on an average adult diet of 8700 kJ.")))
        << texts.join('|').toStdString();
    // The least widths of the four columns add up to 5700; one twip is allowed for rounding.
    EXPECT_GT(width, 1800 + 1200 + 1500 + 1200 - 1) << "the table's fitted width";
    // The note is a box as wide as the table: its lines wrap within the
    // table's width (well below the page's) and fill most of it.
    double noteLeft = 1e9;
    double noteRight = 0;
    for (int page = 1; page <= vp.PageCount(); ++page)
        for (const auto& t : vp.PageTexts(page))
            if (t.font.size < vp.Font().size) {
                noteLeft = std::min(noteLeft, t.box.left());
                noteRight = std::max(noteRight, t.box.right());
            }
    ASSERT_GT(noteRight, 0) << "the note in its smaller font";
    // Makes sure that the page leaves clearly more room than the table takes, or the next two
    // checks could not tell the two widths apart.
    ASSERT_GT(vp.PageWidth() - vp.MarginLeft() - vp.MarginRight(), width * 1.25) << "a page wider than the table";
    EXPECT_LE(noteRight - noteLeft, width);
    EXPECT_GT(noteRight - noteLeft, width * 0.8);
}

TEST_F(KVPrinterDocumentTest, TheDisclaimerIsABoldShadedBox)
{
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    KVPrinter::PrintResultsDisclaimer(vp, 1000);
    // Checked right after the call, as anything printed next would otherwise be bold too.
    EXPECT_FALSE(vp.Font().bold) << "restored";
    vp.EndDoc();
    bool found = false;
    for (const auto& t : vp.PageTexts(1))
        if (t.text.startsWith(QStringLiteral("IMPORTANT: THESE RESULTS"))) {
            found = true;
            EXPECT_TRUE(t.font.bold);
        }
    EXPECT_TRUE(found);
}

TEST_F(KVPrinterDocumentTest, WarningsListPresentAndTraceAndTheUnknownApart)
{
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    // Four nutrients become warnings: present, in trace, absent, unknown.
    std::vector<int32_t> ids;
    for (int16_t i = 0; i < catalogue->Count() && ids.size() < 4; ++i) {
        nutrient& n = *catalogue->items(i);
        if (n.IsEnabledForView && n.IsEnabledForDB)
            ids.push_back(n.ID);
    }
    ASSERT_EQ(ids.size(), 4u);
    // The flag is set on every entry, true or false, so nutrients that carry it in the sample
    // can't add lines of their own.
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        nutrient& n = *catalogue->items(i);
        n.IsWarningOrAdvisory = std::find(ids.begin(), ids.end(), n.ID) != ids.end();
    }
    Composition totals;
    // The four values are codes, not amounts. Yes and Trace belong in the warnings, unknown in its
    // own list, and No in neither.
    totals.SetNutrient(ids[0], CalcFunctions::Code::Yes);
    totals.SetNutrient(ids[1], CalcFunctions::Code::Trace);
    totals.SetNutrient(ids[2], CalcFunctions::Code::No);
    totals.SetNutrient(ids[3], CalcFunctions::kUnknown);
    QString warnings;
    QString unknown;
    // The last two arguments receive the lists. The items are joined by a full stop and a blank,
    // with none after the last.
    KVPrinter::WarningStatementLists(*catalogue, totals, warnings, unknown);
    const auto name = [&](int k) { return catalogue->Item2(ids[k])->name; };
    EXPECT_EQ(warnings, QStringLiteral("Warning ") + name(0) + QStringLiteral(". Warning ") + name(1));
    EXPECT_EQ(unknown, QStringLiteral("Unknown Status: ") + name(3));
}

TEST_F(KVPrinterDocumentTest, TheFixedColumnLayoutHoldsEveryColumn)
{
    window->SetStyle(2);
    // The header names every column whether it is shown or not, which keeps the column numbers the
    // same for all settings. Only the two value columns differ between the layouts: the per-day
    // one has a single value and a "?" in the place of the second.
    EXPECT_EQ(report->BuildFixedAnalysisHeader(),
              QStringLiteral("|Nutrient|Avg/Day|?|RDI|%RDI|Min.Goal|%Min|Max.Goal|%Max|Goal|%Goal|Alerts;"));
    // A column that isn't wanted keeps its place with a width of 0. Here the unused second value
    // column is 0 wide.
    EXPECT_TRUE(report->BuildFixedAnalysisFormat(KVPrinter::ColAlerts)
                    .startsWith(QStringLiteral("<~0|<~1600|>~1000|>~0")));
    EXPECT_TRUE(report->BuildFixedAnalysisFormat(KVPrinter::ColAlerts).endsWith(QStringLiteral("|<~1500;")));
    window->SetStyle(1);
    EXPECT_EQ(report->BuildFixedAnalysisHeader(),
              QStringLiteral("|Nutrient|Per Serve|Per 100g|RDI|%RDI|Min.Goal|%Min|Max.Goal|%Max|Goal|%Goal|Alerts;"));
    // Without the alerts flag the last column closes to 0 in the same way, instead of 1500.
    EXPECT_EQ(report->BuildFixedAnalysisFormat(0).right(5), QStringLiteral("|<~0;"));
}

TEST_F(KVPrinterContributionsTest, TheOtherFoodTableLayoutsPrintHeadingRowsAndTheirColumns)
{
    GridModel& grid = window->FoodItemsGrid()->Grid();
    // Makes row 1 a day row, which each of the three layouts should print as a heading.
    window->FoodItemsGrid()->Items().SetText(1, FoodItemsModel::kDayCol, QStringLiteral("Monday"));
    const QString food = grid.TextMatrix(2, FoodItemsModel::kFoodCol);
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    vp.SetMarginLeft(0);
    vp.SetMarginRight(0);
    // The fixed columns take 2500, 900 and 550, then three nutrient columns of 800, with 100 to
    // spare: not enough for a fourth. Starting at 0, the last position is 2.
    vp.SetPaperWidth(2500 + 900 + 550 + 3 * 800 + 100);
    vp.SetPageWidth(2500 + 900 + 550 + 3 * 800 + 100);
    int32_t last = 0;
    report->PrintFoodNutrientColumnsTable(vp, 0, last, Ids(10));
    EXPECT_EQ(last, 2) << "three 800-twip columns";
    // Starts from position 0 again and overwrites last, which has been checked by now.
    report->PrintFoodNutrientTableWithHeadings(vp, 0, last, Ids(10));
    report->PrintFoodListTable(vp, window);
    vp.EndDoc();
    QStringList texts;
    int bold = 0;
    for (int page = 1; page <= vp.PageCount(); ++page)
        for (const auto& t : vp.PageTexts(page)) {
            texts << t.text;
            if (t.text == QStringLiteral("Monday") && t.font.bold)
                ++bold;
        }
    // One bold day row from each of the three tables printed above.
    EXPECT_EQ(bold, 3) << texts.join('|').toStdString();
    EXPECT_TRUE(HasPart(texts, food.left(8))) << texts.join('|').toStdString();
}

// This layout has heights of its own for the same styles: nine points as horizontal bars take 5000
// here, where the report's rule would give 9 x 450 + 450 = 4500. As in the report, the height
// passed in is returned when no style applies.
TEST(KVPrinterGraphSizes, TheHostFormLayoutHasItsOwnHeights)
{
    using S = KVPrinter::GraphStyle;
    EXPECT_EQ(KVPrinter::HostFormGraphHeight(S{true, true, false, false, false}, 4, 1500), 4320);
    EXPECT_EQ(KVPrinter::HostFormGraphHeight(S{false, true, false, true, false}, 4, 1500), 5760);
    EXPECT_EQ(KVPrinter::HostFormGraphHeight(S{false, true, false, false, true}, 9, 1500), 5000);
    EXPECT_EQ(KVPrinter::HostFormGraphHeight(S{false, false, true, false, true}, 9, 1500), 6000);
    EXPECT_EQ(KVPrinter::HostFormGraphHeight(S{false, false, false, false, false}, 9, 1500), 1500);
}

TEST_F(KVPrinterDocumentTest, TheGraphsBlockDrawsTheRatioGraphsWithoutHeadings)
{
    window->SetStyle(2);
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    report->PrintGraphsBlock(vp);
    // Printed after the block to see where it left the position, and to show that headings still
    // work once it has drawn its graphs without any.
    report->PrintHeadingAllowBreak(vp, QStringLiteral("Next"), 0);
    vp.EndDoc();
    QStringList texts;
    for (int page = 1; page <= vp.PageCount(); ++page)
        for (const auto& t : vp.PageTexts(page))
            texts << t.text;
    EXPECT_FALSE(HasPart(texts, QStringLiteral("Ratio")));
    EXPECT_TRUE(Has(texts, QStringLiteral("NEXT")));
    // 4320 twips are three inches, so the position has moved down past a graph of that height and
    // the heading isn't printed over it.
    EXPECT_GT(vp.CurrentY(), 4320) << "the last graph stands above the heading";
}

}  // namespace KVPrinterDocumentTests
