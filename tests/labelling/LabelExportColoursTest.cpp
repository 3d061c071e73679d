// The sample's apple pie whose apples say nothing of egg: its label states
// "Unknown Status: Egg." in red, and the red stays in every copy of the
// label, the Word copy's run and the Excel copy's font as on the screen,
// while the black texts around it stay without a colour of their own.

#include "LabelWindowFixture.h"

#include "platform/DocxPackage.h"
#include "platform/ReportCanvas.h"
#include "platform/XlsxReader.h"
#include "reports/KVReportsCtl.h"
#include "reports/NewWordDocumentDlg.h"
#include "support/ModalWindows.h"
#include "support/RecordingLauncher.h"
#include "support/ReportScreenshots.h"
#include "support/SampleAllergens.h"
#include "support/SqliteCli.h"
#include "support/WorkbookSheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace {

using LabellingTest::LabelWindowFixture;

const QString kUnknown = QStringLiteral("Unknown Status: Egg.");
const QColor kRed(255, 0, 0);

class LabelExportColoursTest : public LabelWindowFixture {
protected:
    void SetUp() override
    {
        OpenWithPane(QStringLiteral("export-colours"), [](const QString& path) {
            TestSupport::GiveApplePieIngredientsAllergens(path);
            // The apples' egg unknown: no value, as the sample stores one
            // never given.
            EXPECT_EQ(TestSupport::SqliteCliChange(
                          path, QStringLiteral("UPDATE DocNutrients SET Value=NULL WHERE Id=%1 AND Nutrient=216")
                                    .arg(TestSupport::kApplesId)),
                      QString());
        });
    }
    KVReportsCtl& Reports() { return *label->Reports(); }
    void ShowTheLabel()
    {
        LabelForm& form = ShowLabel();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        SaveLabelPicture(QStringLiteral("LabelExportColours-label"));
    }
};

TEST_F(LabelExportColoursTest, TheRedUnknownAllergensStayRedInTheWordAndExcelCopies)
{
    ASSERT_NO_FATAL_FAILURE(ShowTheLabel());
    // On screen: the statement in red, the ingredients in black.
    QColor unknown, ingredients;
    for (const auto& t : Reports().KVPrinterScreen()->Canvas().PageTexts(1)) {
        if (t.text.contains(QStringLiteral("Unknown Status")))
            unknown = t.colour;
        if (t.text.startsWith(QStringLiteral("Ingredients")))
            ingredients = t.colour;
    }
    ASSERT_EQ(unknown, kRed) << "the screen draws it red: " << [&] {
        QStringList all;
        for (const auto& t : Reports().KVPrinterScreen()->Canvas().PageTexts(1))
            all << t.text;
        return all.join(QLatin1Char('|')).toStdString();
    }();
    ASSERT_EQ(ingredients, QColor(Qt::black));

    // The Word copy: the statement's run is red; no other run has a colour.
    TestSupport::RecordingLauncher launcher;
    const QString docx = folder + QStringLiteral("/Apple pie label.docx");
    TestSupport::WhenShown<NewWordDocumentDlg>([&docx](NewWordDocumentDlg& dialog) {
        dialog.DocumentBox()->selectAll();
        QTest::keyClicks(dialog.DocumentBox(), docx);
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    Reports().ToolBar_ButtonClick(QStringLiteral("Edit"));
    ASSERT_TRUE(QFile::exists(docx));
    const QString body = QString::fromUtf8(Docx::Package::Read(docx).Part(QStringLiteral("word/document.xml")));
    const QRegularExpression run(QStringLiteral("<w:r>(?:(?!</w:r>).)*</w:r>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    int red = 0, coloured = 0;
    for (auto it = run.globalMatch(body); it.hasNext();) {
        const QString r = it.next().captured(0);
        const bool isRed = r.contains(QStringLiteral("<w:color w:val=\"FF0000\"/>"));
        coloured += r.contains(QStringLiteral("<w:color")) ? 1 : 0;
        if (r.contains(QStringLiteral("Unknown Status")))
            EXPECT_TRUE(isRed) << r.toStdString();
        red += isRed ? 1 : 0;
    }
    EXPECT_GE(red, 1) << "document.xml holds the red run";
    EXPECT_EQ(coloured, red) << "only the statement has a colour of its own";

    // The Excel copy: the statement's cell has a red font in styles.xml.
    Reports().ToolBar_ButtonClick(QStringLiteral("Excel"));
    ASSERT_EQ(launcher.opened.size(), 2);
    const QString workbook = QUrl(launcher.opened.last()).toLocalFile();
    ASSERT_TRUE(QFile::exists(workbook));
    TestSupport::KeepFile(workbook, QStringLiteral("LabelExportColours.xlsx"));
    EXPECT_TRUE(Docx::Package::Read(workbook).Part(QStringLiteral("xl/styles.xml")).contains("rgb=\"FFFF0000\""));
    const TestSupport::WorkbookSheet sheet = TestSupport::ReadFirstSheet(workbook);
    const SheetCells cells = Xlsx::Workbook::Read(workbook).Cells(1, 60, 8);
    QString at;
    for (int r = 1; r <= 60 && at.isEmpty(); ++r)
        for (int c = 1; c <= 8; ++c)
            if (cells.Cell(r, c) == kUnknown)
                at = TestSupport::CellReference(r, c);
    ASSERT_FALSE(at.isEmpty()) << "the statement has a cell of its own";
    EXPECT_EQ(sheet.cells.value(at).colour, QStringLiteral("FFFF0000")) << at.toStdString();
    for (int r = 1; r <= 60; ++r)
        for (int c = 1; c <= 8; ++c) {
            const QString other = TestSupport::CellReference(r, c);
            if (other != at && !cells.Cell(r, c).isEmpty())
                EXPECT_TRUE(sheet.cells.value(other).colour.isEmpty()) << other.toStdString() << " is black";
        }
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
}

}  // namespace
