// The sample's labels as a food technologist checks them by hand from the
// stored values (sqlite3): the apple pie's energy with "Show Calories with
// kJ" ticked, where EnergyNoDF stands in for the label's energy, reads kJ
// and Cal on screen, in the PDF, the Word and the Excel copies; the
// porridge's fat and saturated fat are rounded once, from the value, to one
// place.

#include "LabelWindowFixture.h"

#include "labelmodel/LabelSpec.h"
#include "platform/DocxPackage.h"
#include "platform/ReportCanvas.h"
#include "platform/XlsxReader.h"
#include "reports/KVReportsCtl.h"
#include "reports/NewWordDocumentDlg.h"
#include "support/DocxRunTexts.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"

#include <QLineEdit>
#include <QProcess>
#include <QUrl>

#include <cmath>

namespace {

using LabellingTest::LabelWindowFixture;

// A figure to three significant places, as the label's rounding rules give
// it; whole numbers only, as the energies are.
QString ThreeFigures(double v)
{
    const double step = std::pow(10.0, std::floor(std::log10(v)) - 2);
    return QString::number(std::llround(std::round(v / step) * step));
}

class LabelCaloriesRoundingTest : public LabelWindowFixture {
protected:
    KVReportsCtl& Reports() { return *label->Reports(); }
    double Stored(int food, int nutrient)
    {
        return TestSupport::SqliteCli(db->DB()->name(), QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=%1 AND "
                                                                       "Nutrient=%2")
                                                            .arg(food)
                                                            .arg(nutrient))
            .toDouble();
    }
    double Scalar(const QString& sql) { return TestSupport::SqliteCli(db->DB()->name(), sql).toDouble(); }
    // Every text the screen's label drew.
    QStringList ScreenTexts()
    {
        QStringList texts;
        for (const auto& t : Reports().KVPrinterScreen()->Canvas().PageTexts(1))
            texts << t.text;
        return texts;
    }
    void LaidOut()
    {
        label->Refresh2();
        Wait(KVPrinter::kPreviewDelay);
        Reports().KVPrinterScreen()->UpdateTimer()->FireIfDue();
    }

    ScriptedFileDialogs dialogs;
};

TEST_F(LabelCaloriesRoundingTest, TheStandInEnergyShowsItsCaloriesOnScreenInThePdfWordAndExcel)
{
    // The option as the label's properties store it.
    {
        LabelSpec spec;
        spec.SetDoc(&Document());
        spec.SetIsShowCalories(true);
    }
    ShowLabel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(label.data()));
    LaidOut();
    // A serve of the pie by hand: its energy over its number of serves.
    const struct {
        int food;
        double grams;
    } pie[] = {{20481, 200}, {1001, 100}, {19335, 80}, {9003, 600}};
    double energy = 0;
    for (const auto& i : pie)
        energy += Stored(i.food, 1) * i.grams / 100;
    const double serves = Scalar(QStringLiteral("SELECT ServeValue FROM Documents WHERE Name='Apple pie'"));
    ASSERT_GT(serves, 0);
    const double kJ = energy / serves;
    const QString expected = ThreeFigures(kJ) + QStringLiteral("kJ (") + ThreeFigures(kJ / 4.186) + QStringLiteral("Cal)");
    EXPECT_EQ(expected, QStringLiteral("1080kJ (258Cal)")) << "the sample's pie, a serve of an eighth";
    EXPECT_TRUE(ScreenTexts().contains(expected)) << ScreenTexts().join(QLatin1Char('|')).toStdString();
    TestSupport::SaveScreenshot(label.data(), QStringLiteral("LabelCalories"));

    const QString pdf = folder + QStringLiteral("/Apple pie calories.pdf");
    dialogs.Answer(pdf);
    Reports().ToolBar_ButtonClick(QStringLiteral("Save"));
    ASSERT_TRUE(TestSupport::FileBytes(pdf).startsWith("%PDF-"));
    if (TestSupport::ToolInstalled(QStringLiteral("pdftotext"))) {
        const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    }

    TestSupport::RecordingLauncher launcher;
    const QString docx = folder + QStringLiteral("/Apple pie calories.docx");
    TestSupport::WhenShown<NewWordDocumentDlg>([&docx](NewWordDocumentDlg& dialog) {
        dialog.DocumentBox()->selectAll();
        QTest::keyClicks(dialog.DocumentBox(), docx);
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    Reports().ToolBar_ButtonClick(QStringLiteral("Edit"));
    ASSERT_TRUE(QFile::exists(docx));
    const QStringList runs = TestSupport::DocxRunTexts(Docx::Package::Read(docx).Part(QStringLiteral("word/document.xml")));
    EXPECT_TRUE(runs.contains(expected)) << runs.join(QLatin1Char('|')).toStdString();

    Reports().ToolBar_ButtonClick(QStringLiteral("Excel"));
    ASSERT_EQ(launcher.opened.size(), 2) << "the Word copy, then the workbook";
    const QString workbook = QUrl(launcher.opened.last()).toLocalFile();
    const SheetCells cells = Xlsx::Workbook::Read(workbook).Cells(1, 40, 8);
    bool inSheet = false;
    for (int r = 1; r <= 40; ++r)
        for (int c = 1; c <= 8; ++c)
            inSheet = inSheet || cells.Cell(r, c) == expected;
    EXPECT_TRUE(inSheet) << "in the Excel copy";
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
}

// Porridge of 40 g oats, 250 ml milk and a tablespoon of honey: 3.446 g fat
// and 1.647 g saturated fat a 100 g, rounded once to one place.
TEST_F(LabelCaloriesRoundingTest, ThePorridgesFatIsRoundedOnceFromItsValue)
{
    const int porridge = db->docid(QStringLiteral("Porridge with milk and honey"));
    ASSERT_GT(porridge, 0);
    // As the user changes the quantities: the milk by volume, the honey by the spoon.
    db->DB()->Execute(QStringLiteral("UPDATE DocFoods SET Qty='250 ml' WHERE Id=%1 AND FoodID=1077").arg(porridge));
    db->DB()->Execute(QStringLiteral("UPDATE DocFoods SET Qty='1 tbsp' WHERE Id=%1 AND FoodID=19296").arg(porridge));
    window->OpenDoc(porridge);
    ASSERT_EQ(window->DocName(), QStringLiteral("Porridge with milk and honey"));

    const double milk = 250 * Scalar(QStringLiteral("SELECT VolumeG / VolumeML FROM Documents WHERE ID=1077"));
    const double honey = Scalar(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=19296 AND Measure='@tbsp'"));
    ASSERT_GT(honey, 0);
    const double weight = 40 + milk + honey;
    const double fat = (40 * Stored(8120, 4) + milk * Stored(1077, 4) + honey * Stored(19296, 4)) / weight;
    const double saturated = (40 * Stored(8120, 8) + milk * Stored(1077, 8) + honey * Stored(19296, 8)) / weight;
    EXPECT_NEAR(fat, 3.446, 0.001);
    EXPECT_NEAR(saturated, 1.647, 0.001);

    ShowLabel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(label.data()));
    LaidOut();
    LabelSpec spec;
    spec.SetDoc(&Document());
    spec.Refresh();
    EXPECT_EQ(spec.NutrientPer100gValue2(4), QString::number(fat, 'f', 1) + QStringLiteral("g"));
    EXPECT_EQ(spec.NutrientPer100gValue2(8), QString::number(saturated, 'f', 1) + QStringLiteral("g"));
    EXPECT_EQ(spec.NutrientPer100gValue2(4), QStringLiteral("3.4g"));
    const QStringList shown = ScreenTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("3.4g"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("1.6g"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("3.5g")));
    TestSupport::SaveScreenshot(label.data(), QStringLiteral("LabelPorridgeRounding"));
}

}  // namespace
