// The person pane of the sample's food record "Day of eating" in its real
// window, as a dietitian fills it in with the mouse and the keyboard: a box
// takes a new value whether it is reached by a click or by Tab, Ctrl+A
// selects, a value out of range is not taken and says so beside the box; a
// measured RMR gives the energy requirement the analysis compares with; a
// woman both pregnant and lactating has reference values. The reference
// values are the shipped ones.

#include "controls/EntryNote.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/Nutrients.h"
#include "panes/PersonInfo.h"
#include "panes/Summaries2.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// Protein, whose reference values the shipped file gives for every person.
constexpr int32_t kProtein = 3;

class PersonPaneInWindowTest : public TestSupport::SampleDocumentWindow
{
protected:
    void Open(const std::function<void(const QString& path)>& prepare = {})
    {
        OpenSampleDocument(QStringLiteral("personpane"), QStringLiteral("Day of eating"), prepare);
        if (::testing::Test::HasFatalFailure())
            return;
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        window->SetView(KalorvaneCC1::kGeneralPane);
        person = window->ui().Person;
        ASSERT_TRUE(person->isVisible());
    }
    void TearDown() override { CloseApplePie(); }

    const PersonInfo::Controls& ui() const { return person->ui(); }
    // Waits for the pane's deferred refresh after an edit.
    void AwaitRefresh(QSignalSpy& refreshed)
    {
        ASSERT_TRUE(refreshed.wait(TestSupport::TimeLimitMs(5000)));
        refreshed.clear();
    }
    void Click(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center()); }
    // Types text over what a click in the box selected, then leaves it by Tab.
    void ClickAndType(QLineEdit* box, const QString& text)
    {
        Click(box);
        TypeAndTab(box, text);
    }
    // Types into the box that Tab brought the focus to, its text selected.
    void TypeAndTab(QLineEdit* box, const QString& text)
    {
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // The analysis on the Foods tab in one of its views, once its rows are
    // filled; the row whose code is given, -1 when none.
    Summaries2* Analysis(int32_t view)
    {
        window->SetView(KalorvaneCC1::kFoodItemsPane);
        Summaries2* analysis = window->ui().Summaries;
        analysis->SetView(view);
        EXPECT_TRUE(QTest::qWaitFor([&] { return analysis->Rows() > 0 || analysis->IsNoNRVsMessageShown(); }, 5000));
        return analysis;
    }
    static int32_t RowOf(const Summaries2& analysis, const QString& code)
    {
        for (int32_t row = 0; row < analysis.Rows(); ++row) {
            if (analysis.RowCode(row) == code)
                return row;
        }
        return -1;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    PersonInfo* person = nullptr;
};

TEST_F(PersonPaneInWindowTest, ABoxTakesANewValueAfterAClickOrCtrlAAndRefusesOneOutOfRange)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QSignalSpy refreshed(person, &PersonInfo::DataChange);
    QLineEdit* age = ui().Age;
    ASSERT_EQ(age->text(), QStringLiteral("35")) << "the sample's client";

    ClickAndType(age, QStringLiteral("75"));
    EXPECT_EQ(age->text(), QStringLiteral("75")) << "the click selected the whole age";
    ClickAndType(age, QStringLiteral("30"));
    EXPECT_EQ(age->text(), QStringLiteral("30"));

    // A second click in the box puts the caret there; Ctrl+A selects again.
    Click(age);
    Click(age);
    EXPECT_FALSE(age->hasSelectedText());
    QTest::keyClick(age, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(age->selectedText(), QStringLiteral("30"));
    QTest::keyClicks(age, QStringLiteral("40"));
    QTest::keyClick(age, Qt::Key_Tab);
    EXPECT_EQ(age->text(), QStringLiteral("40"));
    ASSERT_NO_FATAL_FAILURE(AwaitRefresh(refreshed));
    // A woman of 40 and 65 kg: 0.66 and 0.8 g of protein per kg.
    EXPECT_FLOAT_EQ(person->EAR(kProtein), 0.66f * 65);
    EXPECT_FLOAT_EQ(person->rdi(kProtein), 0.8f * 65);

    ClickAndType(ui().Weight, QStringLiteral("70"));
    EXPECT_EQ(ui().Weight->text(), QStringLiteral("70"));
    TypeAndTab(ui().PHeight, QStringLiteral("170"));
    EXPECT_EQ(ui().PHeight->text(), QStringLiteral("170"));
    ASSERT_NO_FATAL_FAILURE(AwaitRefresh(refreshed));
    const float rdi = person->rdi(kProtein);
    EXPECT_FLOAT_EQ(rdi, 0.8f * 70);

    Click(age);
    QTest::keyClicks(age, QStringLiteral("201"));
    const QString note = EntryNote::Text(age);
    EXPECT_TRUE(note.contains(QStringLiteral("from 0 to 200"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("stays 40"))) << note.toStdString();
    const QLabel* shown = EntryNote::Of(age);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->mapTo(person, QPoint(0, 0)).y(), age->geometry().bottom() + 1) << "beside the box";
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("PersonPaneAgeOutOfRange"));
    ASSERT_NO_FATAL_FAILURE(AwaitRefresh(refreshed));
    EXPECT_FLOAT_EQ(person->rdi(kProtein), rdi) << "the reference values stay those of the age 40";
    QTest::keyClick(age, Qt::Key_Tab);
    EXPECT_EQ(age->text(), QStringLiteral("40")) << "leaving the box shows the age kept";

    Summaries2* analysis = Analysis(Summaries2::kRDIView);
    EXPECT_FALSE(analysis->IsNoNRVsMessageShown()) << analysis->NoNRVsMessageText().toStdString();
    EXPECT_GE(RowOf(*analysis, QStringLiteral("RDI")), 0);
}

TEST_F(PersonPaneInWindowTest, AMeasuredRMRGivesTheRequirementTheAnalysisComparesWithWhateverTheBMI)
{
    // One day of 100 g of whole milk, whose energy the stored values give.
    ASSERT_NO_FATAL_FAILURE(Open([](const QString& path) {
        auto file = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        const QVariant record = 200002;
        file->Execute(QStringLiteral("DELETE FROM DocFoods WHERE Id = ?"), {record});
        file->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Day) VALUES (?, 2, 'Day 1')"), {record});
        file->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (?, 3, ?, "
                                     "'100 g', 1077)"),
                      {record, QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d")});
        file->CloseDB();
    }));
    QSignalSpy refreshed(person, &PersonInfo::DataChange);
    QTest::keyClick(ui().Sex, 'm');
    ClickAndType(ui().Age, QStringLiteral("75"));
    ClickAndType(ui().Weight, QStringLiteral("78"));
    TypeAndTab(ui().PHeight, QStringLiteral("175"));
    ui().EENAme->setFocus();
    QTest::keyClick(ui().EENAme, 'l');
    ASSERT_EQ(ui().EENAme->currentText(), QStringLiteral("Light"));
    ui().EnergyCalculationMethod->setFocus();
    QTest::keyClick(ui().EnergyCalculationMethod, Qt::Key_Down);
    ASSERT_EQ(ui().EnergyCalculationMethod->currentIndex(), 1) << "Calculate from RMR measurement";
    ASSERT_TRUE(ui().RMRBox->isVisible());
    ui().RMRBox->setFocus();
    QTest::keyClicks(ui().RMRBox, QStringLiteral("7000"));
    ASSERT_NO_FATAL_FAILURE(AwaitRefresh(refreshed));

    // BMI 78 / 1.75^2 = 25.5; BMR 7000 / 1.2 = 5833; light activity 1.55:
    // 5833.3 x 1.55 = 9042 kJ.
    EXPECT_EQ(ui().BMIBox->text(), QStringLiteral("25"));
    EXPECT_EQ(ui().BMRBox->text(), QStringLiteral("5833 kJ"));
    EXPECT_EQ(ui().EEBox->text(), QStringLiteral("9042 kJ"));
    EXPECT_EQ(ui().LabelB->text(), QStringLiteral("Estimated Energy Requirement (EER):"));
    EXPECT_TRUE(person->IsEERM());
    EXPECT_NEAR(person->EER(), 7000.0f / 1.2f * 1.55f, 0.01f);

    const NutrientRef energy = dbcc->Nutrients()->DefaultEnergyForDB();
    ASSERT_TRUE(energy);
    auto stored = db->DB()->OpenRecordset(
        QStringLiteral("SELECT [Value] FROM DocNutrients WHERE Id = 1077 AND Nutrient = ?"), DAOConst::dbOpenSnapshot,
        false, {energy->ID});
    ASSERT_FALSE(stored->IsEOF());
    const double milk = stored->FValue(QStringLiteral("Value")).toDouble();
    ASSERT_GT(milk, 0);

    Summaries2* analysis = Analysis(Summaries2::kRDIView);
    const int32_t row = RowOf(*analysis, QStringLiteral("EER"));
    ASSERT_GE(row, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return analysis->RowData(row).isValid(); }, 5000));
    EXPECT_EQ(analysis->CellText(row, 8), QStringLiteral("EERM"));
    const double requirement = 7000.0 / 1.2 * 1.55;
    EXPECT_NEAR(analysis->RowData(row).toDouble(), milk / requirement, 1e-4);
    const long percent = std::lround(100.0 * milk / requirement);
    EXPECT_EQ(analysis->DescribeCell(row).rightText, QString::number(percent) + QLatin1Char('%')) << "of 9042 kJ";
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("PersonPaneMeasuredRMR"));
}

TEST_F(PersonPaneInWindowTest, AWomanPregnantAndLactatingHasTheLactationReferenceValues)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QSignalSpy refreshed(person, &PersonInfo::DataChange);
    ClickAndType(ui().Age, QStringLiteral("30"));
    ui().Pregnancy->setFocus();
    QTest::keyClick(ui().Pregnancy, 't');
    QTest::keyClick(ui().Pregnancy, Qt::Key_Down);
    ASSERT_EQ(ui().Pregnancy->currentText(), QStringLiteral("Trimester 2"));
    QTest::mouseClick(ui().IsLactating, Qt::LeftButton, Qt::NoModifier, ui().IsLactating->rect().center());
    ASSERT_TRUE(ui().IsLactating->isChecked());
    ASSERT_NO_FATAL_FAILURE(AwaitRefresh(refreshed));
    // Lactation: 1.3 g of protein per kg of the sample client's 65 kg.
    EXPECT_FLOAT_EQ(person->rdi(kProtein), 1.3f * 65);

    Summaries2* analysis = Analysis(Summaries2::kRDIView);
    EXPECT_FALSE(analysis->IsNoNRVsMessageShown()) << analysis->NoNRVsMessageText().toStdString();
    EXPECT_GE(RowOf(*analysis, QStringLiteral("RDI")), 0);
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("PersonPanePregnantAndLactating"));
}

// The shipped reference values hold suggested dietary targets of the
// energy ratios only, which the SDT view leaves out, and no activity lists:
// neither view is offered. A baby of three months has
// values in the views that are: the infants' fat RDI, her adequate intakes.
TEST_F(PersonPaneInWindowTest, TheViewsOfferWhatTheShippedValuesHold)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(ui().ActivityCmd->isVisible()) << "no level lists the activities of its day";
    QSignalSpy refreshed(person, &PersonInfo::DataChange);
    ClickAndType(ui().Age, QStringLiteral("0.25"));
    ASSERT_NO_FATAL_FAILURE(AwaitRefresh(refreshed));

    Summaries2* analysis = Analysis(Summaries2::kRDIView);
    EXPECT_TRUE(analysis->Profiles(Summaries2::kRDIView)->isVisible());
    EXPECT_FALSE(analysis->Profiles(Summaries2::kSDTView)->isVisible()) << "no suggested dietary targets it lists ship";
    EXPECT_FALSE(analysis->IsNoNRVsMessageShown()) << analysis->NoNRVsMessageText().toStdString();
    EXPECT_GE(RowOf(*analysis, QStringLiteral("RDI")), 0);

    analysis->SetView(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowOf(*analysis, QStringLiteral("AI")) >= 0; }, 5000))
        << "her adequate intakes show";
}

}  // namespace

// The shipped activity factors are adults': a child's requirement from them
// says so beside it, an adult's does not.
TEST_F(PersonPaneInWindowTest, AChildsRequirementSaysItsActivityFactorIsTheAdults)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QSignalSpy refreshed(person, &PersonInfo::DataChange);
    ui().Sex->setFocus();
    QTest::keyClick(ui().Sex, 'm');
    ClickAndType(ui().Age, QStringLiteral("7"));
    ClickAndType(ui().Weight, QStringLiteral("23"));
    TypeAndTab(ui().PHeight, QStringLiteral("122"));
    ui().EENAme->setFocus();
    QTest::keyClick(ui().EENAme, 'm');
    ASSERT_EQ(ui().EENAme->currentText(), QStringLiteral("Moderate"));
    ASSERT_NO_FATAL_FAILURE(AwaitRefresh(refreshed));

    // A boy of 7 and 23 kg: BMR (0.095 x 23 + 2.110) MJ = 4295 kJ; the
    // adults' moderate factor 1.78 gives 7645 kJ.
    EXPECT_EQ(ui().EEFactorBox->text(), QStringLiteral("1.78"));
    EXPECT_EQ(ui().EEBox->text(), QStringLiteral("7645 kJ"));
    const QLabel* note = ui().EnergyNote;
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(),
              QStringLiteral("Adults' activity factors: a child's EER is an estimate."));
    EXPECT_LE(note->heightForWidth(note->width()), note->height()) << "the whole note reads";
    EXPECT_GT(note->x(), ui().EEBox->geometry().right()) << "beside the requirement";
    EXPECT_LT(note->geometry().bottom(), ui().Line3->y()) << "above the line under the requirement";
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("PersonPaneChildsRequirement"));

    ClickAndType(ui().Age, QStringLiteral("30"));
    ASSERT_NO_FATAL_FAILURE(AwaitRefresh(refreshed));
    EXPECT_FALSE(ui().EEBox->text().isEmpty());
    EXPECT_FALSE(note->isVisible()) << "an adult's factor for an adult";

    ClickAndType(ui().Age, QStringLiteral("17"));
    ASSERT_NO_FATAL_FAILURE(AwaitRefresh(refreshed));
    EXPECT_TRUE(note->isVisible()) << "under 18";
}
