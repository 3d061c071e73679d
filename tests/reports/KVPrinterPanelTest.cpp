// The nutrition information panel and the label sheet of the sample
// database's apple pie: the panel's columns, title block, rows, widths and
// regions, and the label sheet's blocks, column width and regions.

#include "reports/KVPrinter.h"

#include "ApplePieReportFixture.h"

#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/ReportCanvas.h"
#include "support/ReportScreenshots.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"

#include <QObject>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace KVPrinterPanelTests {

// Draws the sample document's panel and label sheet on a canvas and then reads back the texts,
// fonts and named regions recorded there. Options go in through the window or the label, which
// share one document, so a test sets them first and draws afterwards. The DrawPanel and
// DrawLabelSheet helpers go through DuringReport, because the report has a label model only while
// it is being built. Texts and Region then look at the last drawing on sheet, so a value needed
// from an earlier drawing has to be saved before the next one.
class KVPrinterPanelTest : public TestSupport::ApplePieReportFixture {
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function ends just that function, so the check below is
        // what stops SetUp from going on with a window that was never opened.
        OpenApplePie(QStringLiteral("kvprinterpanel"));
        if (HasFatalFailure())
            return;
        window->SetStyle(1);
        // The label reads the window's own document, which is why an option set through the window
        // shows up in the label's getters.
        label.SetDoc(window->DocC());
    }
    void TearDown() override
    {
        // The label is a member and outlives this call, so it lets go of the document before the
        // document's window is closed.
        label.SetDoc(nullptr);
        CloseApplePie();
    }

    // Runs draw once while a report of the document is built: the report's
    // label model lives then.
    void DuringReport(const std::function<void()>& draw)
    {
        // The signal can come more than once in a run. The flag keeps draw to the first one, and
        // it also proves afterwards that draw ran at all.
        bool done = false;
        const QMetaObject::Connection during = QObject::connect(report, &KVPrinter::PageChanged, [&] {
            if (!done)
                draw();
            done = true;
        });
        report->PreviewDoc(false, true);
        // The lambda holds references to done and draw, which end with this call. A connection
        // left in place would use them after that, at the next page change.
        QObject::disconnect(during);
        ASSERT_TRUE(done);
    }
    // The panel drawn on a canvas of its own, width twips wide.
    void DrawPanel(double width = 5000)
    {
        // The drawing goes to sheet and not to the report's own canvas, so the texts and regions
        // read later belong to the panel alone. Tests draw several times and then look for missing
        // texts, so they count on StartDoc beginning with an empty canvas.
        DuringReport([&] {
            sheet.StartDoc();
            report->RenderNIP(sheet, width);
            sheet.EndDoc();
        });
    }
    void DrawLabelSheet()
    {
        DuringReport([&] {
            sheet.StartDoc();
            report->RenderLabelSheet(sheet);
            sheet.EndDoc();
        });
    }
    QStringList Texts() const
    {
        QStringList texts;
        // Pages count from 1, so the loop includes PageCount itself; a sheet without pages gives
        // an empty list.
        for (int page = 1; page <= sheet.PageCount(); ++page)
            for (const auto& t : sheet.PageTexts(page))
                texts << t.text;
        return texts;
    }
    // Selects the region as a side effect. A name that was not registered gives a top of -1 and no
    // size, so a test of top >= 0 tells a missing region from one that is registered but flat.
    QRectF Region(const QString& name)
    {
        if (!sheet.SelectRegion(name))
            return QRectF(-1, -1, 0, 0);
        return sheet.SelectedRegion();
    }
    // The panel's rows: the document's own list, rebuilt to the ids given.
    void PanelRows(const std::vector<int32_t>& ids)
    {
        // The list is shared with the document and changed in place, so the label's row indexes
        // follow the new order at once. An empty vector leaves a panel without nutrients.
        const std::shared_ptr<NutList> rows = window->DocC()->NutLabelDefs2();
        rows->RemoveAll();
        for (int32_t id : ids)
            rows->Add(id);
    }
    // The sample's panel rows: the first top-level one, and a parent with
    // its first child.
    struct PanelIds {
        // Zero means that no such row was found; tests check for it before they use an id.
        int32_t top = 0, parent = 0, child = 0;
    };
    // Reads the rows as they stand, so it has to run before PanelRows rewrites them.
    PanelIds Ids()
    {
        PanelIds ids;
        for (int32_t i = 0; i < label.NutrientCount(); ++i) {
            const bool hasParent = label.NutrientHasParent(i) == QStringLiteral("True");
            if (!ids.top && !hasParent)
                ids.top = label.NutrientId(i);
            // Stops at the first row with a parent. The row just before it has none, or it would
            // have been found earlier, and so it is taken as the parent: with rows A, B and then a
            // child C, top is A, parent is B and child is C.
            if (hasParent && !ids.child) {
                ids.child = label.NutrientId(i);
                ids.parent = label.NutrientId(i - 1);
            }
        }
        return ids;
    }

    // Members are built in this order before SetUp runs, so the temporary settings, the scripted
    // messages and the printer list are in place when the database is opened. They are destroyed
    // in reverse, the settings last.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
    LabelSpec label;
    ReportCanvas sheet;
};

// ---- The panel's columns ------------------------------------------------------------------------------

struct PanelColumnsCase {
    const char* name;
    bool perServe, dailyIntake, per100ml;
    // Columns are parted by bars. The header has as many fields as the format, and its leading bar
    // leaves the heading over the name column empty.
    const char* format;
    const char* header;
};

TEST(KVPrinterPanelColumns, TheColumnsFollowThePanelsSwitches)
{
    // Daily intake counts only together with the per-serve column: the last two cases differ in
    // that switch and both give two columns. The per 100 mL switch changes the last column's
    // heading and also its format, from <~1200 to <1300.
    const PanelColumnsCase cases[] = {
        {"per serve, daily intake, per 100 g", true, true, false, "<~1800|<~1200|<~1500|<~1200",
         "|Average Quantity per Serving|% Daily Intake (per Serving)|Average Quantity per 100g"},
        {"per serve, daily intake, per 100 mL", true, true, true, "<~1800|<~1200|<~1500|<1300",
         "|Average Quantity per Serving|% Daily Intake (per Serving)|Average Quantity per 100mL"},
        {"no per-serve column, daily intake on", false, true, false, "<~1800|<~1200", "|Average Quantity per 100g"},
        {"no per-serve column, daily intake off", false, false, true, "<~1800|<1300", "|Average Quantity per 100mL"},
    };
    for (const PanelColumnsCase& c : cases) {
        const auto layout = KVPrinter::NIPTableLayout(c.perServe, c.dailyIntake, c.per100ml);
        EXPECT_EQ(layout.format, QLatin1String(c.format)) << c.name;
        EXPECT_EQ(layout.header, QLatin1String(c.header)) << c.name;
    }
}

TEST_F(KVPrinterPanelTest, WithoutThePerServeColumnTheFootnoteStillPrints)
{
    // Pins the full wording once; the other checks look just for its opening words.
    EXPECT_EQ(LabelSpec::DailyIntakeMessage(),
              QStringLiteral("Percentage Daily Intakes are based on an average adult diet of 8700 kJ. Your daily "
                             "intakes may be higher or lower depending on your energy needs."));
    window->SetIsShowPerServeInNIP(false);
    window->SetIsShowDIInNIP(true);
    // The label still reports the daily intake column as on. It is the layout that leaves the
    // column out, while the footnote goes by the option alone.
    ASSERT_FALSE(label.IsShowPerServeColumn());
    ASSERT_TRUE(label.IsShowDailyIntakeColumn());
    DrawPanel();
    // Joining with a blank lets a phrase match even if it was drawn as several texts broken at the
    // blanks. The footnote says "Percentage", so it cannot trip the search for "% Daily Intake".
    const QString all = Texts().join(QLatin1Char(' '));
    EXPECT_FALSE(all.contains(QStringLiteral("% Daily Intake"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Average Quantity per 100g")));
    EXPECT_TRUE(all.contains(QStringLiteral("Percentage Daily Intakes are based on"))) << all.toStdString();
    window->SetIsShowDIInNIP(false);
    DrawPanel();
    EXPECT_FALSE(Texts().join(QLatin1Char(' ')).contains(QStringLiteral("Percentage Daily Intakes")));
}

// ---- The title block and the regions ------------------------------------------------------------------

TEST_F(KVPrinterPanelTest, TheTitleBlockHoldsTheTitleInBoldAndTheServingLines)
{
    window->SetIsShowServesPerPackInNIP(true);
    window->SetIsShowServeSizeInNIP(true);
    DrawPanel();
    TestSupport::SaveReport(sheet, QStringLiteral("KVPrinterPanel-Panel"));
    const auto texts = sheet.PageTexts(1);
    // front() on an empty list is undefined, so this has to stop the test and not merely record a
    // failure.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, QStringLiteral("NUTRITION INFORMATION"));
    EXPECT_TRUE(texts.front().font.bold);
    const QStringList all = Texts();
    // contains on a string list compares whole entries, so the caption, its three blanks and the
    // value must have been drawn as one text.
    EXPECT_TRUE(all.contains(QStringLiteral("Servings per package:   ") + label.ServesPerPack())) << all.join('|').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Serving size:   ") + label.ServeSize())) << all.join('|').toStdString();
    // Every region of the panel, the serving rows below the title row.
    const QRectF title = Region(QStringLiteral("_NIPTITLE"));
    const QRectF serves = Region(QStringLiteral("_NIPSERVES"));
    ASSERT_GT(title.height(), 0);
    EXPECT_DOUBLE_EQ(serves.top(), title.bottom());
    // Two rows, the last 24/20 of the title row's height.
    EXPECT_NEAR(serves.height(), title.height() * (1 + 24.0 / 20), 2);
    EXPECT_EQ(title.width(), 5000);
    const QRectF caption = Region(QStringLiteral("_NIPCAPTION"));
    const QRectF table = Region(QStringLiteral("_NIPTABLE"));
    // The four regions stack without gaps in the order title, serving rows, caption, table, each
    // starting where the one above ends.
    EXPECT_DOUBLE_EQ(caption.top(), serves.bottom());
    EXPECT_DOUBLE_EQ(table.top(), caption.bottom());
    EXPECT_GT(table.height(), 0);
}

TEST_F(KVPrinterPanelTest, WithBothServingRowsOffTheTitleBlockIsOneRowOfItsOwnHeight)
{
    window->SetIsShowServesPerPackInNIP(true);
    window->SetIsShowServeSizeInNIP(true);
    DrawPanel();
    // Taken before the options change, because the next drawing replaces the region.
    const double titleWithServes = Region(QStringLiteral("_NIPTITLE")).height();
    window->SetIsShowServesPerPackInNIP(false);
    window->SetIsShowServeSizeInNIP(false);
    DrawPanel();
    const QString all = Texts().join(QLatin1Char(' '));
    EXPECT_FALSE(all.contains(QStringLiteral("Servings per package:"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Serving size:"))) << all.toStdString();
    const QRectF title = Region(QStringLiteral("_NIPTITLE"));
    const QRectF serves = Region(QStringLiteral("_NIPSERVES"));
    ASSERT_GT(title.height(), 0);
    EXPECT_DOUBLE_EQ(title.height(), titleWithServes) << "the title row keeps its height";
    EXPECT_GE(serves.height(), 0);
    // With a title row of 300 twips, the serving block must stay under 75.
    EXPECT_LT(serves.height(), title.height() / 4) << "about no height";
}

TEST_F(KVPrinterPanelTest, APanelWithoutNutrientsDrawsNothingAndKeepsTheRecordedSettings)
{
    // The label's switch is set against the report's, so the last check would fail if the panel
    // copied the settings before finding that it has no rows.
    label.SetIsShowNIPGridlines(true);
    ASSERT_FALSE(report->IsShowNIPGridlines());
    PanelRows({});
    DrawPanel();
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_FALSE(sheet.SelectRegion(QStringLiteral("_NIPTITLE")));
    EXPECT_FALSE(sheet.SelectRegion(QStringLiteral("_NIPTABLE")));
    EXPECT_FALSE(report->IsShowNIPGridlines()) << "not recorded";
}

TEST_F(KVPrinterPanelTest, ThePanelRecordsTheLabelsSettings)
{
    label.SetIsShowLessThan(true);
    label.SetIsShowCalories(false);
    label.SetIsUseRoundingRules(true);
    label.SetIsShowNIPGridlines(false);
    label.SetIsShowMMOLS(true);
    // The report takes over the label's switches while a panel is drawn, so its getters mean
    // something for this label only after this call.
    DrawPanel();
    EXPECT_TRUE(report->IsShowLessThan());
    EXPECT_FALSE(report->IsShowCalories());
    EXPECT_TRUE(report->IsUseRoundingRules());
    EXPECT_FALSE(report->IsShowNIPGridlines());
    EXPECT_TRUE(report->IsShowMMOLS());
}

// ---- Rows and columns ----------------------------------------------------------------------------------

struct GrowCase {
    const char* name;
    // For n nutrients ruleAbove has n + 2 entries: the header, the rows, and the line under the
    // last row. The expected result has n + 1, the header and the rows.
    int rows;
    QVector<bool> ruleAbove;  // by row number, 0 the header
    bool gridlines;
    QVector<bool> grows;
};

TEST(KVPrinterPanelRows, TheHeaderAndLastRowGrowAndWithGridlinesEachRowARuleFollows)
{
    // Row r grows when ruleAbove[r + 1] is set and gridlines are on; the header and the last row
    // grow regardless. In the last case entry 2 is false, so row 1 stays, row 2 grows through
    // entry 3, and row 3 grows as the last. A single nutrient is the exception, where nothing
    // grows.
    const GrowCase cases[] = {
        {"one nutrient", 1, {true, true, true}, true, {false, false}},
        {"a sub-nutrient first: no rule above row 1, the header still grows", 3, {true, false, true, true, true},
         true, {true, true, true, true}},
        {"gridlines off", 3, {true, true, true, true, true}, false, {true, false, false, true}},
        {"gridlines on", 3, {true, true, true, true, true}, true, {true, true, true, true}},
        {"a child below row 1", 3, {true, true, false, true, true}, true, {true, false, true, true}},
    };
    for (const GrowCase& c : cases)
        EXPECT_EQ(KVPrinter::NIPRowsThatGrow(c.rows, c.ruleAbove, c.gridlines), c.grows) << c.name;
}

TEST_F(KVPrinterPanelTest, ASubNutrientFirstHasNoRuleAboveItAndThePanelStillDraws)
{
    const PanelIds ids = Ids();
    ASSERT_NE(ids.child, 0);
    // The child is put ahead of its parent on purpose, to get a first row that has a parent.
    PanelRows({ids.child, ids.parent});
    ASSERT_EQ(label.NutrientHasParent(0), QStringLiteral("True"));
    DrawPanel();
    EXPECT_GT(Region(QStringLiteral("_NIPTABLE")).height(), 0);
    PanelRows({ids.top});
    DrawPanel();
    EXPECT_TRUE(Texts().contains(label.NutrientName(0))) << "one nutrient";
}

TEST_F(KVPrinterPanelTest, TheNameColumnIsMeasuredWithoutTrailingBlanks)
{
    ReportCanvas& vp = report->vsPrinterCtlB();
    const int32_t plain = KVPrinter::NIPNameColumnWidth(vp, {QStringLiteral("Protein"), QStringLiteral("Fat")});
    // The widest name decides, plus 180: a name measuring 700 gives a column of 880. An empty list
    // gives 0 and not the bare 180.
    EXPECT_EQ(plain, KVPrinter::TextWidthOf(vp, QStringLiteral("Protein")) + 180);
    EXPECT_EQ(KVPrinter::NIPNameColumnWidth(vp, {QStringLiteral("Protein    "), QStringLiteral("Fat ")}), plain);
    EXPECT_EQ(KVPrinter::NIPNameColumnWidth(vp, {}), 0);
}

TEST(KVPrinterPanelColumns, TheValueColumnsShareThePanelOrKeepTheirWidths)
{
    // The count includes the name column, so four columns leave three to share 5000 - 2000 = 3000.
    EXPECT_EQ(KVPrinter::NIPValueColumnWidths(5000, 2000, 4), (QVector<double>{1000, 1000, 1000}));
    // 3001 twips over two columns do not divide evenly. The first column takes the odd one, 1501 +
    // 1500, so the widths still add up to the panel.
    EXPECT_EQ(KVPrinter::NIPValueColumnWidths(5001, 2000, 3), (QVector<double>{1501, 1500}));
    // A panel narrower than the name column: the format's widths stay.
    EXPECT_TRUE(KVPrinter::NIPValueColumnWidths(1500, 2000, 4).isEmpty());
    // With the name column alone there is nothing to share out, and the empty result means the
    // same as above: no widths to set.
    EXPECT_TRUE(KVPrinter::NIPValueColumnWidths(5000, 2000, 1).isEmpty());
}

// ---- The older panels ------------------------------------------------------------------------------------

TEST_F(KVPrinterPanelTest, TheOlderPanelsDrawTheTitleBlockAndEveryNutrientWithoutRegions)
{
    window->SetIsShowServesPerPackInNIP(true);
    window->SetIsShowServeSizeInNIP(true);
    window->SetIsShowDIInNIP(true);
    // Member pointers let one loop body run the three drawing methods, which take the same canvas
    // and width.
    const struct {
        const char* name;
        void (KVPrinter::*draw)(ReportCanvas&, double);
        bool tableRegions;  // drawn through the table of the current panel
    } panels[] = {
        {"the title in one cell", &KVPrinter::RenderNIPTitleCell, true},
        {"the title as drawn text", &KVPrinter::RenderNIPTitleText, true},
        {"the table in one body", &KVPrinter::RenderNIPTableWhole, false},
    };
    for (const auto& p : panels) {
        DuringReport([&] {
            sheet.StartDoc();
            (report->*p.draw)(sheet, 5000);
            sheet.EndDoc();
        });
        const QStringList texts = Texts();
        for (int32_t i = 0; i < label.NutrientCount(); ++i)
            EXPECT_TRUE(texts.contains(label.NutrientName(i))) << p.name << ": " << label.NutrientName(i).toStdString();
        EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("Percentage Daily Intakes are based on"))) << p.name;
        EXPECT_FALSE(sheet.SelectRegion(QStringLiteral("_NIPTITLE"))) << p.name;
        EXPECT_FALSE(sheet.SelectRegion(QStringLiteral("_NIPSERVES"))) << p.name;
        EXPECT_EQ(sheet.SelectRegion(QStringLiteral("_NIPTABLE")), p.tableRegions) << p.name;
        // The bold title and the serving lines are checked only for the two panels that draw
        // through the current panel's table.
        if (p.draw == &KVPrinter::RenderNIPTableWhole)
            continue;
        bool boldTitle = false;
        // Text and weight have to match in the same entry; && binds before |=, so a bold heading
        // elsewhere does not count.
        for (const auto& t : sheet.PageTexts(1))
            boldTitle |= t.text == QStringLiteral("NUTRITION INFORMATION") && t.font.bold;
        EXPECT_TRUE(boldTitle) << p.name;
        EXPECT_TRUE(texts.contains(QStringLiteral("Servings per package:   ") + label.ServesPerPack())) << p.name;
        EXPECT_TRUE(texts.contains(QStringLiteral("Serving size:   ") + label.ServeSize())) << p.name;
    }
    // None draws anything without panel nutrients.
    PanelRows({});
    for (const auto& p : panels) {
        DuringReport([&] {
            sheet.StartDoc();
            (report->*p.draw)(sheet, 5000);
            sheet.EndDoc();
        });
        EXPECT_TRUE(Texts().isEmpty()) << p.name;
    }
}

TEST_F(KVPrinterPanelTest, ThePanelFromTheAnalysisTakesTheWindowsOptions)
{
    window->SetIsShowPerServeInNIP(true);
    window->SetIsShowDIInNIP(false);
    // Drawn directly and not through DuringReport, so the report has no label model here and the
    // options come from the window.
    sheet.StartDoc();
    report->RenderNIPFromAnalysis(sheet, 5000);
    sheet.EndDoc();
    const QStringList texts = Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("NUTRITION INFORMATION"))) << texts.join('|').toStdString();
    // The captions are whole entries without trailing blanks in this panel, so the values are not
    // part of the same text as in the newer one.
    EXPECT_TRUE(texts.contains(QStringLiteral("Servings per package:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Serving size:")));
    // Joined with nothing in between, so a heading matches only if it was drawn in one piece or
    // its pieces carry their own blanks.
    const QString all = texts.join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("Average Quantity per Serving"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Average Quantity per 100g"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("% Daily Intake")));
    EXPECT_FALSE(sheet.SelectRegion(QStringLiteral("_NIPTITLE"))) << "no regions";
}

TEST_F(KVPrinterPanelTest, TheAllergenSentencesJoinAsTheSheetPrintsThemAndAOneCellTableIsALittleTaller)
{
    EXPECT_EQ(report->JoinAllergenSentences(), QString()) << "no label model outside a report";
    label.SetIsShowContainsStatement(true);
    label.SetIsShowContaminantsStatement(true);
    for (bool appended : {false, true}) {
        label.SetIsAppendContainsToIS(appended);
        QString joined;
        DuringReport([&] { joined = report->JoinAllergenSentences(); });
        // Statements appended to the ingredient statement are left out here, so the result is
        // empty. Otherwise the contains statement comes first and the contaminants statement
        // second, each passed through AppendSentence.
        const QString expected = appended ? QString()
                                          : KVPrinter::AppendSentence(KVPrinter::AppendSentence(QString(), label.ContainsAllergenStatement(true)),
                                                                      label.ContaminantsStatement(true));
        EXPECT_EQ(joined, expected) << appended;
    }
    ReportCanvas& vp = report->vsPrinterCtlB();
    vp.StartDoc();
    const double top = vp.CurrentY();
    KVPrinter::RenderOneCellTable(vp, 3000);
    // The table's height is read from how far the cursor moved, so nothing else may be drawn
    // between the two readings.
    const double oneCell = vp.CurrentY() - top;
    vp.StartTable();
    vp.AddTable(QStringLiteral("<3000"), QString(), QString());
    const double plain = vp.TableCell(ReportCanvas::CellRowHeight, 1).toDouble();
    vp.EndTable();
    vp.EndDoc();
    // A plain row of 240 twips asks for at least 240 * 22 / 20 - 1 = 263; the 1 allows for
    // rounding.
    EXPECT_GE(oneCell, plain * 22 / 20 - 1);
}

// ---- The label sheet -----------------------------------------------------------------------------------

TEST_F(KVPrinterPanelTest, WithoutALabelModelTheSheetSaysSo)
{
    // Outside a report run there is no label model, so the sheet is rendered directly;
    // DrawLabelSheet would supply one.
    ASSERT_EQ(report->Label(), nullptr);
    sheet.StartDoc();
    report->RenderLabelSheet(sheet);
    sheet.EndDoc();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("No label specifications defined.")});
}

TEST_F(KVPrinterPanelTest, TheLabelColumnIsThePanelsWidthOrThePrintableWidth)
{
    // Margins take 2880 twips, leaving 9360 in the first case and 1120 in the second, one wider
    // and one narrower than the panel.
    const struct {
        const char* name;
        double pageWidth;
        bool cut;
    } cases[] = {{"a narrower label", 12240, false}, {"a wider label", 4000, true}};
    for (const auto& c : cases) {
        sheet.SetMarginLeft(1440);
        // Set again on each pass, because rendering the sheet moves the right margin to narrow the
        // column.
        sheet.SetMarginRight(1440);
        sheet.SetPaperWidth(c.pageWidth);
        sheet.SetPageWidth(c.pageWidth);
        double panel = 0;
        DuringReport([&] {
            panel = report->GetNutritionPanelWidth(sheet);
            sheet.StartDoc();
            report->RenderLabelSheet(sheet);
            sheet.EndDoc();
        });
        const double printable = c.pageWidth - 2880;
        // Makes sure that the page widths really produce the case named, before the results are
        // judged by it.
        ASSERT_EQ(panel > printable, c.cut) << c.name;
        // A panel of 5000 on the wide page moves the margin to 12240 - 1440 - 5000 = 5800. When
        // the panel does not fit, the margin stays and the column is the printable width.
        EXPECT_EQ(sheet.MarginRight(), c.cut ? 1440 : c.pageWidth - 1440 - panel) << c.name;
        EXPECT_EQ(Region(QStringLiteral("_TITLE")).width(), c.cut ? printable : panel) << c.name;
    }
    TestSupport::SaveReport(sheet, QStringLiteral("KVPrinterPanel-LabelSheetCut"));
}

TEST_F(KVPrinterPanelTest, AppendedStatementsLeaveOnlyTheUnknownAllergensInRed)
{
    // Every allergen shown: the sample's foods carry no allergen values, so
    // every one is of unknown status.
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        if (catalogue->items(i)->isallergen) {
            catalogue->items(i)->IsEnabledForView = true;
            catalogue->items(i)->IsEnabledForDB = true;
        }
    label.SetIsShowContainsStatement(true);
    label.SetIsShowContaminantsStatement(true);
    label.SetIsAppendContainsToIS(false);
    const QString contains = label.ContainsAllergenStatement(true);
    const QString unknown = label.UnknownAllergens();
    ASSERT_EQ(unknown, QStringLiteral("Unknown Allergens"));
    // The texts of the allergen block, and how many print in red.
    const auto allergenBlock = [this](int& red) {
        // A text belongs to the block when its centre lies inside, so a neighbour that merely
        // touches the edge is not counted. If the region is missing, the rectangle is empty and so
        // is the result.
        const QRectF block = Region(QStringLiteral("_ALLERGENS"));
        QStringList texts;
        red = 0;
        for (const auto& t : sheet.PageTexts(1))
            if (block.contains(t.box.center())) {
                texts << t.text;
                red += t.colour == QColor(255, 0, 0) ? 1 : 0;
            }
        return texts.join(QLatin1Char(' '));
    };
    int red = 0;
    DrawLabelSheet();
    TestSupport::SaveReport(sheet, QStringLiteral("KVPrinterPanel-LabelSheet"));
    QString block = allergenBlock(red);
    // Whether the word appears depends on the sample's own statement, so the check holds for an
    // empty statement as well.
    EXPECT_EQ(block.contains(QStringLiteral("Contains")), !contains.isEmpty()) << block.toStdString();
    EXPECT_TRUE(block.contains(QStringLiteral("Unknown Allergens."))) << block.toStdString();
    EXPECT_GT(red, 0);

    // Moves the contains and contaminants statements out of this block; the unknown allergens have
    // to stay behind, still in red.
    label.SetIsAppendContainsToIS(true);
    DrawLabelSheet();
    block = allergenBlock(red);
    EXPECT_FALSE(block.contains(QStringLiteral("Contains"))) << block.toStdString();
    EXPECT_FALSE(block.contains(QStringLiteral("May contain"))) << block.toStdString();
    EXPECT_TRUE(block.contains(QStringLiteral("Unknown Allergens."))) << block.toStdString();
    EXPECT_GT(red, 0) << "in red";
}

TEST(KVPrinterLabelSheet, EachStatementEndsWithAFullStop)
{
    // The full stop is added only to a sentence that has text, but the blank depends on the text
    // already there. An empty sentence after "Contains milk." therefore leaves a trailing blank.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "Contains milk", "Contains milk."},
        {"Contains milk.", "May contain nuts", "Contains milk. May contain nuts."},
        {"Contains milk.", "", "Contains milk. "},
        {"", "", ""},
    };
    for (const auto& [text, sentence, expected] : cases)
        EXPECT_EQ(KVPrinter::AppendSentence(QLatin1String(text), QLatin1String(sentence)), QLatin1String(expected));
}

TEST_F(KVPrinterPanelTest, BlocksWithNothingToPrintStillRegisterTheirRegions)
{
    label.SetIsShowCharacterisingComponents(true);
    // Appending the components to the ingredient statement leaves their own block with nothing to
    // print, as the empty instructions do for storage.
    label.SetIsAppendCCToIS(true);
    label.SetShowStorageInstructions(true);
    window->SetStorageInstructions(QString());
    DrawLabelSheet();
    const QRectF cc = Region(QStringLiteral("_CC"));
    ASSERT_GE(cc.top(), 0) << "_CC registered";
    EXPECT_LT(cc.height(), 100);
    EXPECT_GE(Region(QStringLiteral("_SI")).top(), 0) << "_SI registered";
}

TEST_F(KVPrinterPanelTest, WithThePanelOffTheIngredientsFollowTheTitle)
{
    label.SetShowNIP(false);
    label.SetShowIngredientStatement(true);
    DrawLabelSheet();
    EXPECT_FALSE(sheet.SelectRegion(QStringLiteral("_NIPTABLE")));
    const QRectF title = Region(QStringLiteral("_TITLE"));
    const QRectF ingredients = Region(QStringLiteral("_INGRED"));
    ASSERT_GT(title.height(), 0);
    // The title's lower edge has to be the ingredients' upper edge exactly, so a panel that is
    // switched off leaves no gap.
    EXPECT_DOUBLE_EQ(ingredients.top(), title.bottom());
}

TEST_F(KVPrinterPanelTest, OnPrinterPagesTheReportRunLaysTheLabelOutInThePanelsColumn)
{
    report->SetReportType(KVPrinter::LabelSheet);
    // Type and view are set before PreviewDoc, which builds the pages from them. This test reads
    // the report's own canvas and not sheet.
    report->SetIsScreenView(false);
    report->PreviewDoc(false, true);
    const ReportCanvas& canvas = report->Canvas();
    ASSERT_GE(canvas.PageCount(), 1);
    EXPECT_NE(canvas.Device(), ReportCanvas::kDisplayDevice);
    EXPECT_LT(canvas.PageSize(1).width(), canvas.PageSize(1).height()) << "a printer's portrait page";
    QStringList texts;
    for (const auto& t : canvas.PageTexts(1))
        texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("NUTRITION INFORMATION"))) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("ANALYSIS SUMMARY"))) << "a label, not the document report";
    // The value columns' headings wrap in their narrow columns, whole.
    const QString all = texts.join(QLatin1Char(' '));
    EXPECT_TRUE(all.contains(QStringLiteral("per Serving"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("per 100g"))) << all.toStdString();
    // 0x2026 is the ellipsis character, the mark of a text shortened to fit its cell.
    EXPECT_FALSE(all.contains(QChar(0x2026))) << "nothing cut short: " << all.toStdString();
    TestSupport::SaveReport(canvas, QStringLiteral("KVPrinterPanel-LabelSheetPrinterPage"));
}

TEST_F(KVPrinterPanelTest, ALabelLongerThanOneScreenPageIsNotHeldToItsFirstMeasurement)
{
    label.SetShowLabelFootnotes(true);
    // The sentence has 57 characters, so 300 copies make 17100, far more than one page holds.
    window->SetLabelFootnotes(QStringLiteral("Keep refrigerated once opened and eat within three days. ").repeated(300));
    report->SetReportType(KVPrinter::LabelSheet);
    report->SetIsScreenView(true);
    report->PreviewDoc(false, true);
    EXPECT_GT(report->Canvas().PageCount(), 1);
}

}  // namespace KVPrinterPanelTests
