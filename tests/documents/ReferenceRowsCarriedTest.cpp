// The shipped reference values against the sample's foods: every nutrient
// a reference row names is one the foods carry (carbohydrate by difference,
// preformed niacin, alpha-tocopherol), so the analysis compares it; the
// sample's food record of a woman of 35 shows vitamin E against its EAR of
// 12 mg and its RDI of 15 mg, the values the shipped file holds for her
// (sqlite3).

#include "documents/KalorvaneCC1.h"
#include "panes/RDIS.h"
#include "panes/Summaries2.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"

#include <QApplication>
#include <QSet>
#include <QTest>

namespace ReferenceRowsCarried {

constexpr int32_t kAlphaTocopherol = 63;
const QString kReferences = QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX");
const QString kSample = QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb");

class ReferenceRowsCarriedTest : public TestSupport::SampleDocumentWindow
{
protected:
    void TearDown() override { CloseApplePie(); }

    // The woman's reference value of the type for the nutrient, by hand.
    static double Reference(int type, int32_t nutrient)
    {
        return TestSupport::SqliteCli(kReferences, QStringLiteral("SELECT b FROM NutrientReferenceValues WHERE "
                                                                  "NRVType = %1 AND Nutrient = %2 AND Category = "
                                                                  "'Female' AND FromAge <= 35 AND ToAge > 35")
                                                       .arg(type)
                                                       .arg(nutrient))
            .toDouble();
    }
    // The view's row of the nutrient and its texts, joined by "|"; empty when none.
    static QString RowTexts(Summaries2& analysis, int32_t nutrient)
    {
        for (int32_t row = 0; row < analysis.Rows(); ++row) {
            if (analysis.CellText(row, 1) != QString::number(nutrient))
                continue;
            QStringList texts;
            for (int32_t col = 0; col < analysis.Grid().Cols(); ++col)
                texts << analysis.CellText(row, col);
            return texts.join(QLatin1Char('|'));
        }
        return QString();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

// Biotin, chloride, iodine, chromium and molybdenum have reference rows and
// entries of their own, but the release the sample comes from gives none
// of them a value. The energy ratios, which have targets, are worked out
// from the energy of protein, fat and carbohydrate, which the foods carry.
TEST_F(ReferenceRowsCarriedTest, EveryReferenceRowNamesANutrientTheFoodsCarry)
{
    const QSet<int32_t> notInTheRelease{42, 46, 52, 195, 196};
    const QStringList named =
        TestSupport::SqliteCli(kReferences, QStringLiteral("SELECT DISTINCT Nutrient FROM NutrientReferenceValues"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(named.size(), 30);
    const QStringList ratios =
        TestSupport::SqliteCli(kSample, QStringLiteral("SELECT ID FROM Nutrients WHERE IsEnergyRatio <> 0"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& nutrient : named) {
        if (ratios.contains(nutrient)) {
            for (const int32_t source : {3, 4, 68})
                EXPECT_GT(TestSupport::SqliteCli(kSample, QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE "
                                                                          "Nutrient = %1 AND Value IS NOT NULL")
                                                               .arg(source))
                              .toInt(),
                          0)
                    << "the energy ratio " << nutrient.toStdString() << " needs nutrient " << source;
            continue;
        }
        const int held = TestSupport::SqliteCli(kSample, QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE "
                                                                         "Nutrient = %1 AND Value IS NOT NULL")
                                                              .arg(nutrient))
                             .toInt();
        if (notInTheRelease.contains(nutrient.toInt()))
            EXPECT_EQ(held, 0) << "nutrient " << nutrient.toStdString();
        else
            EXPECT_GT(held, 0) << "nutrient " << nutrient.toStdString() << " is carried by no food";
    }
    for (const int32_t carried : {68, 16, kAlphaTocopherol})
        EXPECT_TRUE(named.contains(QString::number(carried))) << carried;
    for (const int32_t uncarried : {5, 17})
        EXPECT_FALSE(named.contains(QString::number(uncarried))) << uncarried << " has no values in the foods";
}

TEST_F(ReferenceRowsCarriedTest, TheClientsDayShowsVitaminEAgainstItsReferenceValues)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("vitamine"), QStringLiteral("Day of eating")));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    window->SetView(KalorvaneCC1::kFoodItemsPane);
    Summaries2* analysis = window->ui().Summaries;
    const double ear = Reference(1, kAlphaTocopherol);
    const double rdi = Reference(2, kAlphaTocopherol);
    ASSERT_EQ(ear, 12);
    ASSERT_EQ(rdi, 15);
    for (const auto& [view, value] : {std::pair{Summaries2::kRDIView, rdi}, std::pair{3, ear}}) {
        analysis->SetView(view);
        ASSERT_TRUE(QTest::qWaitFor([&] { return analysis->Rows() > 0 && !analysis->IsRefreshPending(); }, 5000));
        QApplication::processEvents();
        const QString row = RowTexts(*analysis, kAlphaTocopherol);
        EXPECT_FALSE(row.isEmpty()) << "view " << view << " shows vitamin E";
        EXPECT_EQ(row.section(QLatin1Char('|'), 0, 0), view == Summaries2::kRDIView ? "RDI" : "EAR") << row.toStdString();
    }
    // The figures the rows draw its bars against.
    EXPECT_FLOAT_EQ(window->RDIS()->EAR(kAlphaTocopherol), ear);
    EXPECT_FLOAT_EQ(window->RDIS()->rdi(kAlphaTocopherol), rdi);
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("ReferenceRows-vitaminE"));
}

}  // namespace ReferenceRowsCarried
