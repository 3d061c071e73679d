// The nutrient information box of the analysis pane, on the sample's apple
// pie in its window: the pointer rests on a nutrient's caption, the box
// opens under it over the rows below, and the pointer moving on down over
// the box to another nutrient's caption brings that nutrient's box.

#include "documents/KalorvaneCC1.h"
#include "panes/Summaries2.h"
#include "platform/GridView.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"

#include <QApplication>
#include <QFrame>
#include <QTest>
#include <QWindow>

namespace {

class Summaries2InfoPointerTest : public TestSupport::SampleDocumentWindow
{
protected:
    void TearDown() override { CloseApplePie(); }

    Summaries2& Analysis() { return *window->ui().Summaries; }
    // The centre of a row's caption cell, in the form's coordinates.
    QPoint CaptionCentre(int32_t row)
    {
        GridView* grid = Analysis().AnalysesGrid();
        return grid->mapTo(form.get(), grid->CellRect(row + Summaries2::kTop, Summaries2::kCaptionCol).center());
    }
    // The pointer moved to a point of the form, as the window system
    // delivers it: to the widget under it.
    void PointTo(const QPoint& at)
    {
        QTest::mouseMove(form->windowHandle(), at);
        QApplication::processEvents();
    }
    bool InfoShows(const QString& name)
    {
        return QTest::qWaitFor([&] { return Analysis().IsInfoPaneShown() && Analysis().InfoText().startsWith(name); },
                               3000);
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(Summaries2InfoPointerTest, TheBoxFollowsThePointerOverItToTheNextNutrient)
{
    ASSERT_NO_FATAL_FAILURE(OpenApplePie(QStringLiteral("infopointer")));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    window->SetView(KalorvaneCC1::kFoodItemsPane);
    window->SetShowSummary(true);
    ASSERT_TRUE(Analysis().isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Analysis().IsRefreshPending(); }, 5000));
    QApplication::processEvents();
    // A nutrient with three rows below it in sight.
    GridView* grid = Analysis().AnalysesGrid();
    int32_t first = -1;
    for (int32_t row = 0; row < Analysis().Rows() && first < 0; ++row)
        if (Analysis().RowCode(row).compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 &&
            grid->rect().contains(grid->mapFrom(form.get(), CaptionCentre(row + 3))))
            first = row;
    ASSERT_GE(first, 0);
    const QString firstName = Analysis().CellText(first, Summaries2::kCaptionCol).trimmed();
    PointTo(CaptionCentre(first) + QPoint(1, 0));
    PointTo(CaptionCentre(first));
    ASSERT_TRUE(InfoShows(firstName)) << firstName.toStdString() << ": " << Analysis().InfoText().toStdString();

    // The first nutrient below whose caption the box lies.
    const auto* box = Analysis().findChild<QFrame*>(QStringLiteral("InfoPane"));
    ASSERT_NE(box, nullptr);
    const QRect boxArea(box->mapTo(form.get(), QPoint(0, 0)), box->size());
    int32_t covered = -1;
    for (int32_t row = first + 1; row < Analysis().Rows() && covered < 0; ++row)
        if (Analysis().RowCode(row).compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 &&
            boxArea.contains(CaptionCentre(row)))
            covered = row;
    ASSERT_GE(covered, 0) << "a nutrient's caption under the box";
    const QString coveredName = Analysis().CellText(covered, Summaries2::kCaptionCol).trimmed();
    ASSERT_NE(coveredName, firstName);
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("AnalysisInfoBox-first"));

    PointTo(CaptionCentre(covered));
    EXPECT_TRUE(InfoShows(coveredName)) << coveredName.toStdString() << " under the pointer, the box shows: "
                                        << Analysis().InfoText().toStdString();
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("AnalysisInfoBox-followed"));
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
