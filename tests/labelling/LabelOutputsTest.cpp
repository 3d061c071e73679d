// The sample's apple pie labelled in the label window with a 120 g serve,
// its description and the % Daily Intake column, as the screen shows it and
// as the exports write it: the carbohydrate's daily intake on screen, in the
// PDF and in the Word copy (its headings in the screen's lines); the Excel copy laid out from the drawn blocks,
// its bold words within a cell kept, and printed on one page; an export no program opens names its file.

#include "LabelWindowFixture.h"

#include "grid/window/FooditemsArray.h"
#include "platform/DocxPackage.h"
#include "platform/ReportCanvas.h"
#include "platform/XlsxReader.h"
#include "reports/KVReportsCtl.h"
#include "reports/NewWordDocumentDlg.h"
#include "support/DocxRunTexts.h"
#include "support/LibreOffice.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/RecordingLauncher.h"
#include "support/ReportScreenshots.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"
#include "support/WorkbookSheet.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <utility>

namespace {

using LabellingTest::LabelWindowFixture;

const QString kDescription = QStringLiteral("A shortcrust pie of apples");

class LabelOutputsTest : public LabelWindowFixture {
protected:
    // The label window on the apple pie with a serve of 120 g typed into
    // the document's serve box, the daily intake column ticked and a
    // description typed in the editor.
    void ShowLabelAsAUserSetsItUp()
    {
        LabelForm& form = ShowLabel();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The pie counts its serves: the user weighs one instead.
        QPushButton* serveKind = window->ui().FoodItemsGrid->ServesButton();
        ASSERT_EQ(serveKind->text(), ServesYieldBand::kNumberOfServesCaption);
        QTest::mouseClick(serveKind, Qt::LeftButton);
        ASSERT_EQ(serveKind->text(), ServesYieldBand::kServeWeightCaption);
        QLineEdit* serve = window->ui().FoodItemsGrid->Serves();
        serve->selectAll();
        Type(serve, QStringLiteral("120"));
        QCheckBox* dailyIntake = EditorUi().ShowDICheckbox;
        QTest::mouseClick(dailyIntake, Qt::LeftButton, {}, QPoint(6, dailyIntake->height() / 2));
        ASSERT_TRUE(dailyIntake->isChecked());
        Type(EditorUi().LabelDescriptionBox, kDescription);
        Wait(EditLabelsUserControl::kStoreDelay);
        StoreIfDue();
        SaveLabelPicture(QStringLiteral("LabelOutputs-label"));
    }
    KVReportsCtl& Reports() { return *label->Reports(); }

    // The apple pie's carbohydrate a serve of 120 g, as a percentage of its
    // daily intake of 310 g, from the values the sample stores for its
    // ingredients (carbohydrate by difference, nutrient 68).
    QString CarbohydrateDailyIntake()
    {
        const struct {
            int food;
            double grams;
        } ingredients[] = {{20481, 200}, {1001, 100}, {19335, 80}, {9003, 600}};
        const QString path = db->DB()->name();
        double carbohydrate = 0, weight = 0;
        for (const auto& i : ingredients) {
            const double per100g = TestSupport::SqliteCli(path, QStringLiteral("SELECT Value FROM DocNutrients WHERE "
                                                                               "Id=%1 AND Nutrient=68")
                                                                    .arg(i.food))
                                       .trimmed()
                                       .toDouble();
            EXPECT_GT(per100g, 0) << i.food;
            carbohydrate += per100g * i.grams / 100;
            weight += i.grams;
        }
        return QString::number(std::lround(carbohydrate / weight * 120 / 310 * 100)) + QLatin1Char('%');
    }

    ScriptedFileDialogs dialogs;
};

TEST_F(LabelOutputsTest, TheCarbohydratesDailyIntakeShowsOnScreenInThePdfAndInTheWordCopy)
{
    ASSERT_NO_FATAL_FAILURE(ShowLabelAsAUserSetsItUp());
    const QString expected = CarbohydrateDailyIntake();
    EXPECT_EQ(expected, QStringLiteral("12%")) << "38.6 g of 310 g";

    // On screen: the carbohydrate's row, in the daily intake column.
    const ReportCanvas& screen = Reports().KVPrinterScreen()->Canvas();
    double column = -1, row = -1;
    for (const auto& t : screen.PageTexts(1)) {
        if (t.text.startsWith(QStringLiteral("% Daily Intake")))
            column = t.box.left();
        if (t.text == QStringLiteral("Carbohydrate"))
            row = t.box.top();
    }
    ASSERT_GE(column, 0);
    ASSERT_GE(row, 0);
    QString shown;
    for (const auto& t : screen.PageTexts(1))
        if (std::abs(t.box.top() - row) < 20 && std::abs(t.box.left() - column) < 20)
            shown = t.text;
    EXPECT_EQ(shown, expected) << "on screen";

    // In the PDF the print view saves.
    const QString pdf = folder + QStringLiteral("/Apple pie label.pdf");
    dialogs.Answer(pdf);
    Reports().ToolBar_ButtonClick(QStringLiteral("Save"));
    ASSERT_TRUE(TestSupport::FileBytes(pdf).startsWith("%PDF-"));
    if (TestSupport::ToolInstalled(QStringLiteral("pdftotext"))) {
        const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QRegularExpression carbohydrate(QStringLiteral("Carbohydrate\\s+38\\.6g\\s+(\\S+)\\s+32\\.2g"));
        EXPECT_EQ(carbohydrate.match(text).captured(1), expected) << text.toStdString();
    }

    // In the Word copy, the cell after the carbohydrate's serve.
    TestSupport::RecordingLauncher launcher;
    const QString docx = folder + QStringLiteral("/Apple pie label.docx");
    TestSupport::WhenShown<NewWordDocumentDlg>([&docx](NewWordDocumentDlg& dialog) {
        dialog.DocumentBox()->selectAll();
        QTest::keyClicks(dialog.DocumentBox(), docx);
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    Reports().ToolBar_ButtonClick(QStringLiteral("Edit"));
    ASSERT_TRUE(QFile::exists(docx));
    const QByteArray body = Docx::Package::Read(docx).Part(QStringLiteral("word/document.xml"));
    // The heading in the lines the screen shows it in.
    EXPECT_TRUE(body.contains("% Daily Intake</w:t><w:br/><w:t xml:space=\"preserve\">(per Serving)</w:t>"))
        << "the heading's line break";
    const QStringList runs = TestSupport::DocxRunTexts(body);
    const qsizetype at = runs.indexOf(QStringLiteral("Carbohydrate"));
    ASSERT_GE(at, 0) << runs.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(runs.mid(at, 4), (QStringList{QStringLiteral("Carbohydrate"), QStringLiteral("38.6g"), expected,
                                            QStringLiteral("32.2g")}));
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
}

// What the drawn label's block gives a cell: its rules along the edges, as
// the sheet names them, and whether its text is bold.
struct DrawnCell {
    QString text;
    bool bold = false;
    QString borders;
};

std::vector<DrawnCell> DrawnCells(const ReportCanvas& canvas)
{
    std::vector<DrawnCell> cells;
    for (const ReportCanvas::FlowBlock& block : canvas.Blocks()) {
        if (block.kind != ReportCanvas::FlowBlock::Kind::Table)
            continue;
        const bool frame = block.border != ReportCanvas::BorderNone;
        const bool grid = block.border == ReportCanvas::BorderGrid;
        for (size_t r = 0; r < block.rows.size(); ++r) {
            const ReportCanvas::FlowRow& row = block.rows[r];
            for (size_t c = 0; c < row.cells.size(); ++c) {
                DrawnCell cell;
                bool bold = !row.cells[c].runs.empty();
                for (const ReportCanvas::FlowRun& run : ReportCanvas::RunsInDrawnLines(row.cells[c])) {
                    cell.text += run.text;
                    bold = bold && run.bold;
                }
                cell.bold = bold;
                QStringList sides;
                if ((frame && r == 0) || (grid && r > 0 && row.ruleAbove))
                    sides << QStringLiteral("top");
                if (frame && r + 1 == block.rows.size())
                    sides << QStringLiteral("bottom");
                if ((frame && c == 0) || (grid && block.columnRules && c > 0))
                    sides << QStringLiteral("left");
                if (frame && c + 1 == row.cells.size())
                    sides << QStringLiteral("right");
                cell.borders = sides.join(QLatin1Char(' '));
                if (!cell.text.trimmed().isEmpty())
                    cells.push_back(cell);
            }
        }
    }
    return cells;
}

TEST_F(LabelOutputsTest, TheExcelCopyHasTheDrawnLabelsBoldRulesAndWidthsAndPrintsOnOnePage)
{
    ASSERT_NO_FATAL_FAILURE(ShowLabelAsAUserSetsItUp());
    TestSupport::RecordingLauncher launcher;
    Reports().ToolBar_ButtonClick(QStringLiteral("Excel"));
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString workbook = QUrl(launcher.opened.first()).toLocalFile();
    ASSERT_TRUE(QFile::exists(workbook));
    TestSupport::KeepFile(workbook, QStringLiteral("LabelOutputs-Excel.xlsx"));
    const TestSupport::WorkbookSheet sheet = TestSupport::ReadFirstSheet(workbook);
    const SheetCells cells = Xlsx::Workbook::Read(workbook).Cells(1, 40, 8);
    const ReportCanvas& print = Reports().KVPrinterPrint()->Canvas();

    // Every text the label's tables drew, in its cell of the sheet with the
    // drawn bold and rules.
    const std::vector<DrawnCell> drawn = DrawnCells(print);
    ASSERT_GE(drawn.size(), 30u);
    int row = 1;
    for (const DrawnCell& cell : drawn) {
        SCOPED_TRACE(cell.text.toStdString());
        QString at;
        for (int r = row; r <= 40 && at.isEmpty(); ++r)
            for (int c = 1; c <= 8 && at.isEmpty(); ++c)
                if (cells.Cell(r, c) == cell.text) {
                    at = TestSupport::CellReference(r, c);
                    row = r;
                }
        ASSERT_FALSE(at.isEmpty()) << "in the sheet, in the label's order";
        const TestSupport::CellLook look = sheet.cells.value(at);
        EXPECT_EQ(look.bold, cell.bold) << at.toStdString();
        // A cell that spans the columns of a table below it draws its right
        // rule at the merged range's last column.
        QString borders = look.borders;
        for (const QString& merge : sheet.merges)
            if (merge.startsWith(at + QLatin1Char(':'))) {
                const TestSupport::CellLook end = sheet.cells.value(merge.section(QLatin1Char(':'), 1));
                if (end.borders.contains(QStringLiteral("right")))
                    borders = (borders + QStringLiteral(" right")).trimmed();
            }
        EXPECT_EQ(borders, cell.borders) << at.toStdString();
        EXPECT_EQ(look.wrap, cell.text.contains(QLatin1Char('\n'))) << at.toStdString();
    }
    EXPECT_TRUE(cells.Cell(2, 1) == kDescription || cells.Cell(2, 1) == QStringLiteral("A Shortcrust Pie Of Apples"))
        << "the description under the title: " << cells.Cell(2, 1).toStdString();

    // The columns as wide as the panel's four.
    std::vector<double> panel;
    for (const ReportCanvas::FlowBlock& block : print.Blocks())
        if (block.widths.size() > panel.size())
            panel = block.widths;
    ASSERT_EQ(panel.size(), 4u) << "the names, per serve, % daily intake and per 100 g";
    for (int column = 1; column <= 4; ++column)
        EXPECT_NEAR(TestSupport::ColumnPoints(sheet.columnWidths.value(column)), panel[column - 1] / 20, 1) << column;

    // LibreOffice prints it on one page, the footnote whole.
    if (!TestSupport::LibreOfficeInstalled() || !TestSupport::ToolInstalled(QStringLiteral("pdfinfo")))
        return;
    QString error;
    const QString pdf = TestSupport::ConvertWithLibreOffice(workbook, QStringLiteral("pdf"), folder, error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    TestSupport::KeepFile(pdf, QStringLiteral("LabelOutputs-Excel.pdf"));
    const QString info = TestSupport::RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("may be higher or lower depending on your energy needs."))) << text.toStdString();
}

// A text with "*" where its letters change weight; blanks change nothing.
QString WeightsMarked(const std::vector<std::pair<QString, bool>>& runs)
{
    QString marked;
    bool bold = false;
    for (const auto& [text, runBold] : runs)
        for (const QChar c : text) {
            if (!c.isSpace() && runBold != bold) {
                marked += QLatin1Char('*');
                bold = runBold;
            }
            marked += c;
        }
    return marked;
}

// The allergen statement prints in bold after the plain ingredients, in one
// cell of the label: the Excel copy keeps each stretch's weight in the
// cell's rich text, as every drawn cell of mixed weights does.
TEST_F(LabelOutputsTest, TheExcelCopyKeepsTheBoldContainsStatementWithinItsCell)
{
    ASSERT_NO_FATAL_FAILURE(ShowLabelAsAUserSetsItUp());
    TestSupport::RecordingLauncher launcher;
    Reports().ToolBar_ButtonClick(QStringLiteral("Excel"));
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString workbook = QUrl(launcher.opened.first()).toLocalFile();
    TestSupport::KeepFile(workbook, QStringLiteral("LabelOutputs-ExcelRichText.xlsx"));

    // What the label drew: each table cell, and each line of a paragraph
    // (a cell of its own in the sheet), of mixed weights.
    std::vector<std::vector<std::pair<QString, bool>>> pieces;
    for (const ReportCanvas::FlowBlock& block : Reports().KVPrinterPrint()->Canvas().Blocks()) {
        if (block.kind == ReportCanvas::FlowBlock::Kind::Paragraph) {
            pieces.emplace_back();
            for (const ReportCanvas::FlowRun& run : block.runs) {
                const QStringList lines = run.text.split(QLatin1Char('\n'));
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (i > 0)
                        pieces.emplace_back();
                    pieces.back().emplace_back(lines[i], run.bold);
                }
            }
        }
        for (const ReportCanvas::FlowRow& row : block.rows)
            for (const ReportCanvas::FlowCell& cell : row.cells) {
                pieces.emplace_back();
                for (const ReportCanvas::FlowRun& run : ReportCanvas::RunsInDrawnLines(cell))
                    pieces.back().emplace_back(run.text, run.bold);
            }
    }
    QStringList drawn;
    for (const auto& piece : pieces) {
        const QString marked = WeightsMarked(piece);
        const bool allBold = marked.startsWith(QLatin1Char('*')) && marked.count(QLatin1Char('*')) == 1;
        if (marked.contains(QLatin1Char('*')) && !allBold)
            drawn << marked;
    }
    ASSERT_FALSE(drawn.isEmpty()) << "the label draws a text of mixed weights";

    QStringList written;
    bool containsBold = false;
    for (const std::vector<TestSupport::RichRun>& string : TestSupport::RichSharedStrings(workbook)) {
        std::vector<std::pair<QString, bool>> runs;
        for (const TestSupport::RichRun& run : string) {
            runs.emplace_back(run.text, run.bold);
            if (run.text.contains(QStringLiteral("Contains")))
                containsBold = run.bold;
        }
        written << WeightsMarked(runs);
    }
    EXPECT_EQ(written, drawn);
    EXPECT_TRUE(containsBold) << "\"Contains\" in a bold run: " << written.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(written.join(QLatin1Char('|')).contains(QStringLiteral("*Contains Wheat, Milk.")))
        << written.join(QLatin1Char('|')).toStdString();
}

TEST_F(LabelOutputsTest, AnExcelCopyNoProgramOpensNamesItsFileAndOffersItsFolder)
{
    ASSERT_NO_FATAL_FAILURE(ShowLabelAsAUserSetsItUp());
    TestSupport::RecordingLauncher launcher;
    launcher.opensFiles = false;
    messages.Answer(GlobalX::MsgResult::Yes);
    Reports().ToolBar_ButtonClick(QStringLiteral("Excel"));
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    const QRegularExpressionMatch saved = QRegularExpression(QStringLiteral("saved as (.+\\.xlsx)\\.")).match(shown);
    ASSERT_TRUE(saved.hasMatch()) << shown.toStdString();
    const QString written = saved.captured(1);
    EXPECT_EQ(QFileInfo(written).absolutePath(), QDir(GlobalX::GetMyDocumentsFolder(nullptr)).absolutePath());
    EXPECT_TRUE(QFileInfo(written).fileName().startsWith(QStringLiteral("Apple pie"))) << written.toStdString();
    EXPECT_TRUE(QFile::exists(written));
    ASSERT_EQ(launcher.opened.size(), 2);
    EXPECT_EQ(QUrl(launcher.opened.last()).toLocalFile(), QFileInfo(written).absolutePath()) << "its folder, offered and opened";
}

}  // namespace
