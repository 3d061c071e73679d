#pragma once
// A 24-hour recall interviewed in the real document window on a copy of
// the sample database, as the interviewer drives it: the food list offers
// the sample's own foods under their keys, the interview mode is on, and a
// test reaches the detail pass or a food's open Quantity cell in one step;
// the saved recall's analysis is read as the analysis pane shows it.

#include "RecallDriver.h"
#include "SampleInterviewFixture.h"

#include "panes/Summaries2.h"

#include <QTest>

namespace SampleInterview {

// The sample's energy in kJ, the one its analysis pane shows.
constexpr int32_t kEnergyKJ = 1;

inline const QString kBread = QStringLiteral("Bread,white,commercially prepared (includes soft bread crumbs)");
inline const QString kTea = QStringLiteral("Beverages,tea,black,brewed,prepared with tap water");

class SampleRecall : public SampleInterviewWindow, protected RecallTest::RecallDriver
{
protected:
    void SetUp() override
    {
        SampleInterviewWindow::SetUp();
        if (HasFatalFailure())
            return;
        // The food list offers the sample's own bread and tea under their keys.
        RecallTest::RecallFoodList::foods = {
            {kBread, QString::number(DocumentId(kBread, QStringLiteral("Foods")))},
            {kTea, QString::number(DocumentId(kTea, QStringLiteral("Foods")))}};
        FoodSelectionList::Register([](QWidget* parent) { return new RecallTest::RecallFoodList(parent); });
        SetIs24HourRecallMode(true);
        OpenWindow();
    }
    KalorvaneCC1& RecallWindow() override { return *window; }

    // The screen of a pass, and its picture.
    void ExpectScreen(const QString& picture, const RecallTest::Screen& expected)
    {
        const RecallTest::Screen shown = Shown();
        TestSupport::SaveScreenshot(window, QStringLiteral("recall-") + picture);
        EXPECT_EQ(shown, expected) << picture.toStdString();
    }
    // The value per 100 g of the sample's food for the nutrient.
    double Per100g(const QString& food, int32_t nutrient)
    {
        return Cli(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=%1 AND Nutrient=%2;")
                       .arg(DocumentId(food, QStringLiteral("Foods")))
                       .arg(nutrient))
            .trimmed()
            .toDouble();
    }
};

class SampleRecallByKeyboard : public SampleRecall
{
protected:
    void SetUp() override
    {
        SampleRecall::SetUp();
        if (HasFatalFailure())
            return;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The sample's recall interviewed up to the detail pass: the quick list
    // typed, every food at 7:30, the forgotten foods answered No.
    void ToTheDetailPass(const QStringList& quickList)
    {
        OpenDocument(SampleInterview::kRecallName);
        StartInterview();
        ASSERT_NO_FATAL_FAILURE(QuickListToTimes(quickList));
        ASSERT_NO_FATAL_FAILURE(EnterTyped(QStringLiteral("7:30")));
        for (qsizetype i = 1; i < quickList.size(); ++i)
            Press(QStringLiteral("Same As Above"));
        Press(QStringLiteral("Continue"));
        Press(QStringLiteral("Continue"));
        ASSERT_EQ(Grid().Interview().Pass(), InterviewRows::kPassDetail);
        Press(QStringLiteral("No"));
    }
    // The row's food picked by its words and its probes answered No, up to
    // its open Quantity cell.
    void ToTheAmountOf(int32_t row, const QString& words)
    {
        ASSERT_EQ(Shown().cursor, QStringLiteral("%1,12").arg(row));
        Pick(words);
        while (Shown().cursor != QStringLiteral("%1,13").arg(row) && !bar().isHidden() &&
               bar().Button(0)->text() == QStringLiteral("No"))
            Press(QStringLiteral("No"));
        ASSERT_EQ(Shown().cursor, QStringLiteral("%1,13").arg(row));
    }
    // The saved recall opened outside the interview, on its food items: the
    // analysis pane's figure and unit on the row of the caption.
    QString SavedRecallsAnalysis(const QString& caption)
    {
        SetIs24HourRecallMode(false);
        OpenWindow();
        OpenDocument(SampleInterview::kRecallName);
        window->SetView(KalorvaneCC1::kFoodItemsPane);
        Grid().RecalcAnalysis(false);
        Summaries2& analysis = *window->ui().Summaries;
        analysis.RefreshTimer_Timer();
        QString shown;
        for (int32_t r = 0; r + Summaries2::kTop < analysis.Grid().Rows(); ++r)
            if (analysis.CellText(r, Summaries2::kCaptionCol) == caption)
                shown = analysis.DescribeCell(r).rightText.trimmed();
        return shown;
    }
};

}  // namespace SampleInterview
