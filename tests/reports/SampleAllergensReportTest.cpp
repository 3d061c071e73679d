// The sample's allergens as a dietitian meets them: a recipe of egg and soy
// sauce prints its allergens under the ALLERGENS heading and its label's
// statement names egg, soy and wheat; 50 g of a food with a trace of
// peanut leaves the recipe with a trace of peanut, which its label names;
// a database whose allergens are switched off prints no heading over
// nothing. Each allergen's word is worked out by hand from the stored
// words of the recipe's foods (read with sqlite3): any Yes gives Yes, else
// any Trace a trace, else any Maybe a Maybe, else No.

#include "reports/KVPrinter.h"

#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/ReportCanvas.h"
#include "support/ReportScreenshots.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace SampleAllergensReport {

namespace Code = CalcFunctions::Code;

constexpr int32_t kWheat = 204;
constexpr int32_t kEgg = 216;
constexpr int32_t kMilk = 220;
constexpr int32_t kPeanuts = 222;
constexpr int32_t kSoybean = 224;
constexpr int32_t kTreeNuts = 226;

struct AllergenCase {
    const char* label;
    const char* document;
    int32_t documentId;
    const char* sql;
    // The allergens the label's statement names and the printed table shows.
    std::vector<int32_t> named;
    // The allergens whose word the recipe's value is checked against by hand.
    std::vector<int32_t> checked;
};

const AllergenCase kAllergenCases[] = {
    {"EggAndSoySauce", "Scrambled eggs", 100004,
     "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (100004, 6, 'Soy sauce', '15 g', 16123);",
     {kEgg, kSoybean, kWheat},
     {kEgg, kSoybean, kWheat, kMilk, kPeanuts}},
    // Status 4 is a trace: the chocolate's supplier says it may hold a trace of peanut.
    {"FiftyGramsWithATraceOfPeanut", "Porridge with milk and honey", 100003,
     "UPDATE DocNutrients SET Status = 4 WHERE Id = 19904 AND Nutrient = 222;"
     "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (100003, 6, 'Dark chocolate', '50 g', 19904);",
     {kPeanuts},
     {kPeanuts, kMilk, kSoybean, kEgg}},
};

void PrintTo(const AllergenCase& c, std::ostream* os) { *os << c.label; }

void Prepare(const QString& path, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {path, sql});
    ASSERT_TRUE(shell.waitForFinished(60000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
}

class SampleAllergensReportTest : public TestSupport::SampleDocumentWindow
{
protected:
    void Open(const QString& document, const QString& sql)
    {
        ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("sampleallergens"), document, [&](const QString& copy) {
            path = copy;
            Prepare(copy, sql);
        }));
        form->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->ui().FoodItemsGrid->IsRecalculating(); }, 10000));
        QApplication::processEvents();
        report = new KVPrinter(form.get());
        report->setGeometry(0, 400, 900, 500);
        report->SetDataSource(QStringLiteral("Doc"));
        report->SetDoc(window);
        report->SetTitle(document);
    }
    void TearDown() override { CloseApplePie(); }

    // The printed texts, page after page, as File > Print Preview builds them.
    QStringList Printed(const QString& screenshot)
    {
        report->PreviewDoc(false, true);
        TestSupport::SaveReport(report->Canvas(), screenshot);
        QStringList texts;
        for (int page = 1; page <= report->Canvas().PageCount(); ++page)
            for (const auto& t : report->Canvas().PageTexts(page))
                texts << t.text;
        return texts;
    }
    // The word of an allergen in a recipe by hand, from its foods' stored words.
    float ByHand(int32_t documentId, int32_t allergen) const
    {
        const QStringList words =
            TestSupport::SqliteCli(path, QStringLiteral("SELECT n.Status FROM DocFoods f JOIN DocNutrients n ON "
                                                        "n.Id = f.FoodID AND n.Nutrient = %1 WHERE f.Id = %2")
                                             .arg(allergen)
                                             .arg(documentId))
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const float word : {Code::Yes, Code::Trace, Code::Maybe})
            if (words.contains(QString::number(static_cast<int>(-word))))
                return word;
        return Code::No;
    }
    QString LabelName(int32_t id) const { return window->GetNutrients()->Item2(id)->LabelName; }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
    QString path;
    KVPrinter* report = nullptr;
};

class SampleAllergensCaseTest : public SampleAllergensReportTest, public ::testing::WithParamInterface<AllergenCase>
{
};

TEST_P(SampleAllergensCaseTest, TheRecipesAllergensAreItsFoodsAndItsLabelAndReportNameThem)
{
    const AllergenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(QString::fromLatin1(c.document), QString::fromLatin1(c.sql)));
    const CompositionRef analysis = window->DocC()->GetCalculatedAnalysis();
    ASSERT_TRUE(analysis);
    for (const int32_t id : c.checked)
        EXPECT_EQ(analysis->nutrient(id), ByHand(c.documentId, id)) << "allergen " << id;

    LabelSpec label;
    label.SetDoc(window->DocC());
    const QString statement = label.ContainsAllergenStatement(false);
    const QStringList printed = Printed(QStringLiteral("SampleAllergens-") + QString::fromLatin1(c.label));
    const qsizetype heading = printed.indexOf(QStringLiteral("ALLERGENS"));
    ASSERT_GE(heading, 0) << printed.join(QLatin1Char('\n')).toStdString();
    const QStringList afterHeading = printed.mid(heading + 1);
    for (const int32_t id : c.named) {
        EXPECT_TRUE(statement.contains(LabelName(id), Qt::CaseInsensitive))
            << statement.toStdString() << " names no " << LabelName(id).toStdString();
        const QString name = window->GetNutrients()->Item2(id)->name;
        EXPECT_TRUE(std::any_of(afterHeading.cbegin(), afterHeading.cend(),
                                [&](const QString& t) { return t.contains(name); }))
            << "the printed allergens show " << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleAllergensCaseTest, ::testing::ValuesIn(kAllergenCases),
                         [](const ::testing::TestParamInfo<AllergenCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(SampleAllergensReportTest, AllergensSwitchedOffPrintNoHeading)
{
    ASSERT_NO_FATAL_FAILURE(Open(QStringLiteral("Scrambled eggs"),
                                 QStringLiteral("UPDATE Nutrients SET IsEnabledForView = 0, IsEnabledForEdit = 0 "
                                                "WHERE id BETWEEN 204 AND 230")));
    const QStringList printed = Printed(QStringLiteral("SampleAllergens-SwitchedOff"));
    EXPECT_FALSE(printed.contains(QStringLiteral("ALLERGENS"))) << printed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("ANALYSIS SUMMARY"))) << "the other sections print";
}

// 20 g of a dark chocolate whose supplier declares a trace of tree nuts
// (Status 4) in the porridge: the porridge holds a trace of tree nuts in
// the whole, per serve, per 100 g and per 1 MJ, as the grid gives the
// analysis pane its bases; the printed analysis and the label's statement
// say so in words, never as an amount of 0.
TEST_F(SampleAllergensReportTest, ATraceInAnIngredientIsATraceOnEveryBasis)
{
    ASSERT_NO_FATAL_FAILURE(Open(QStringLiteral("Porridge with milk and honey"),
                                 QStringLiteral("UPDATE DocNutrients SET Status = 4 WHERE Id = 19904 AND Nutrient = 226;"
                                                "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) "
                                                "VALUES (100003, 6, 'Dark chocolate', '20 g', 19904);")));
    ASSERT_EQ(ByHand(100003, kTreeNuts), Code::Trace);
    FooditemsArray& grid = *window->ui().FoodItemsGrid;
    for (const char* basis : {"Total", "PerServe", "Per100g", "1MJ"})
        EXPECT_EQ(grid.NutrientValue(kTreeNuts, QString::fromLatin1(basis)), Code::Trace) << basis;
    const CompositionRef analysis = window->DocC()->GetCalculatedAnalysis();
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->NutrientPer100G(kTreeNuts), Code::Trace);
    EXPECT_EQ(analysis->ScaledNutrient(kTreeNuts, 0.25f), Code::Trace);
    // A trace in no amount of the food at all is none.
    EXPECT_EQ(analysis->NutrientVal(kTreeNuts, 0.0f, CalcFunctions::kQtyGrams), 0.0f);

    LabelSpec label;
    label.SetDoc(window->DocC());
    const QString statement = label.ContainsAllergenStatement(false);
    EXPECT_TRUE(statement.contains(LabelName(kTreeNuts), Qt::CaseInsensitive)) << statement.toStdString();
    const QStringList printed = Printed(QStringLiteral("SampleAllergens-TraceOnEveryBasis"));
    const qsizetype heading = printed.indexOf(QStringLiteral("ALLERGENS"));
    ASSERT_GE(heading, 0) << printed.join(QLatin1Char('\n')).toStdString();
    const QString name = window->GetNutrients()->Item2(kTreeNuts)->name;
    const qsizetype line = printed.indexOf(name, heading);
    ASSERT_GT(line, heading) << printed.join(QLatin1Char('\n')).toStdString();
    ASSERT_LT(line + 1, printed.size());
    EXPECT_EQ(printed.at(line + 1), QStringLiteral("Trace"));
}

}  // namespace SampleAllergensReport
