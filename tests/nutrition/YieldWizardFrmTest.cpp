// The yield calculator: its boxes and rules, and the dialog as the
// food-items grid opens it.

#include "core/GlobalX.h"
#include "nutrition/AdjustFinalMoistureFrm.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/YieldWizardFrm.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using CalcFunctions::kUnknown;

// Gives each test a reset runtime with the visual styles on. The styles flag is global to the
// process, so it is put back afterwards.
class YieldWizardFrmTest : public ::testing::Test
{
protected:
    // The desktop's visual styles on, as the program finds them at start-up.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // Read after the reset and before the change, so that TearDown restores the value this
        // test started from.
        m_stylesWere = GlobalX::IsThemeActive();
        GlobalX::SetThemeActive(true);
    }
    void TearDown() override { GlobalX::SetThemeActive(m_stylesWere); }

private:
    bool m_stylesWere = false;
};

// The texts of the three boxes and the state of OK. Texts are compared exactly: a worked-out value
// has three decimals, as in "850.000", while a typed one stays as typed, as in "900".
struct Boxes {
    QString raw;
    QString finalWeight;
    QString percent;
    bool ok;
};

void ExpectBoxes(const YieldWizard& wizard, const Boxes& expected)
{
    EXPECT_EQ(wizard.RawWeight(), expected.raw);
    EXPECT_EQ(wizard.FinalWeight(), expected.finalWeight);
    EXPECT_EQ(wizard.YieldPercent(), expected.percent);
    EXPECT_EQ(wizard.OKEnabled(), expected.ok);
}

// The final weight comes first, 1000 x 85 / 100 = 850, and the percentage is then derived from it.
// With 3 and 33.3333 the weight 0.999999 is shown as 1.000, which gives back 33.333. A raw weight
// of 0 allows no such division, so the percentage stays empty and the result unknown.
TEST_F(YieldWizardFrmTest, OpeningFillsTheBoxesFromTheRawWeightAndYield)
{
    struct Case {
        const char* name;
        float raw;
        float yield;
        Boxes expected;
        float result;
    } cases[] = {
        {"a known yield", 1000, 85, {"1000.000", "850.000", "85.000", true}, 85},
        {"an unknown yield", 1000, kUnknown, {"1000.000", "", "", false}, kUnknown},
        {"a lower-bound yield counts as unknown", 1000, -40, {"1000.000", "", "", false}, kUnknown},
        {"no raw weight", 0, 85, {"0.000", "0.000", "", false}, kUnknown},
        {"the percentage is worked out again from the final weight", 3, 33.3333f,
         {"3.000", "1.000", "33.333", true}, 33.333f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YieldWizard wizard;
        wizard.Prepare(c.raw, c.yield);
        ExpectBoxes(wizard, c.expected);
        EXPECT_FLOAT_EQ(wizard.Result(), c.result);
    }
}

TEST_F(YieldWizardFrmTest, TypingIntoOneBoxKeepsTheOtherInStep)
{
    struct Case {
        const char* name;
        float raw;
        // The user's action on the wizard, held as a function so that a row can type into
        // whichever box it needs.
        std::function<void(YieldWizard&)> typing;
        Boxes expected;
    } cases[] = {
        {"a final weight gives the percentage", 1000, [](YieldWizard& w) { w.SetFinalWeight("900"); },
         {"1000.000", "900", "90.000", true}},
        {"a percentage gives the final weight", 400, [](YieldWizard& w) { w.SetYieldPercent("50"); },
         {"400.000", "200.000", "50", true}},
        {"no percentage without a raw weight", 0, [](YieldWizard& w) { w.SetFinalWeight("500"); },
         {"0.000", "500", "", false}},
        {"a final weight that is no number", 1000, [](YieldWizard& w) { w.SetFinalWeight("abc"); },
         {"1000.000", "abc", "", false}},
        {"clearing the raw weight leaves OK as it was", 1000,
         [](YieldWizard& w) {
             // The order matters: the weight first brings a percentage and enables OK, and only
             // then is the raw weight emptied.
             w.SetFinalWeight("900");
             w.SetRawWeight("");
         },
         {"", "900", "", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YieldWizard wizard;
        // An unknown yield leaves the other two boxes without a yield to show and OK off, so what
        // the checks find afterwards comes from the typing.
        wizard.Prepare(c.raw, kUnknown);
        c.typing(wizard);
        ExpectBoxes(wizard, c.expected);
    }
}

// Cancel acts like setting the yield to unknown: the raw weight is kept, OK goes off and Result no
// longer gives the 50 typed before.
TEST_F(YieldWizardFrmTest, CancelEmptiesThePercentageAndTheFinalWeight)
{
    struct Case {
        float raw;
        Boxes expected;
    } cases[] = {
        {1000, {"1000.000", "", "", false}},
        {0, {"0.000", "0.000", "", false}},  // zero times unknown is still zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        YieldWizard wizard;
        wizard.Prepare(c.raw, kUnknown);
        wizard.SetYieldPercent(QStringLiteral("50"));
        EXPECT_TRUE(wizard.OKEnabled());
        wizard.Cancel();
        ExpectBoxes(wizard, c.expected);
        EXPECT_EQ(wizard.Result(), kUnknown);
    }
}

// The weight filter depends on the text so far, as it admits one decimal point, with a comma
// counting as one too. The percentage filter looks at the key alone and lets through digits and
// Backspace, so percentages are typed as whole numbers. Enter and Escape pass only the weight
// filter.
TEST_F(YieldWizardFrmTest, KeystrokeFilters)
{
    struct Case {
        char key;
        const char* textSoFar;
        bool weight;
        bool percent;
    } cases[] = {
        {'7', "", true, true},
        {'.', "12", true, false},
        {'.', "1.2", false, false},  // a second decimal point
        {'.', ".", true, false},     // a lone point may be typed again
        {',', "1", true, false},
        {'-', "", false, false},
        {'e', "1", false, false},
        {'\b', "1.2", true, true},
        {'\r', "", true, false},
        {'\x1b', "", true, false},
    };
    for (const Case& c : cases) {
        // As a number, because Backspace, Enter and Escape would be unreadable characters in a
        // failure report.
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(YieldWizard::IsWeightKey(c.key, QLatin1String(c.textSoFar)), c.weight);
        EXPECT_EQ(YieldWizard::IsPercentKey(c.key), c.percent);
    }
}

// Runs GetYield with the user's actions done once the dialog is up; the
// dialog is ended regardless, so a failing action cannot hang the test.
float RunDialog(YieldWizardFrm& dlg, float raw, float yield, const std::function<void()>& actions)
{
    // Queued before GetYield is called, and run by the event loop that GetYield starts. Capturing
    // by reference holds because GetYield does not return until the dialog has ended.
    QTimer::singleShot(0, &dlg, [&] {
        actions();
        if (dlg.isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dlg.done(QDialog::Rejected);
        }
    });
    return dlg.GetYield(nullptr, raw, yield);
}

// Finds a box by its object name. The name must exist in the dialog, as callers use the pointer
// without a check.
QLineEdit* Box(YieldWizardFrm& dlg, const char* name) { return dlg.findChild<QLineEdit*>(QLatin1String(name)); }
QPushButton* Button(YieldWizardFrm& dlg, const char* name)
{
    return dlg.findChild<QPushButton*>(QLatin1String(name));
}

TEST_F(YieldWizardFrmTest, OkReturnsTheShownYield)
{
    YieldWizardFrm dlg;
    const float result = RunDialog(dlg, 1000, 85, [&] {
        EXPECT_EQ(Box(dlg, "FinalWeight")->text(), QStringLiteral("850.000"));
        EXPECT_EQ(Box(dlg, "YieldPercent")->text(), QStringLiteral("85.000"));
        EXPECT_EQ(Box(dlg, "RawWeight")->text(), QStringLiteral("1000.000"));
        EXPECT_TRUE(Button(dlg, "OKCmd")->isEnabled());
        // The whole weight is selected on opening, so the first key typed replaces it.
        EXPECT_EQ(Box(dlg, "FinalWeight")->selectedText(), QStringLiteral("850.000"));
        // Taken before the click, which closes the dialog.
        TestSupport::SaveScreenshot(&dlg, QStringLiteral("YieldWizardFrm"));
        Button(dlg, "OKCmd")->click();
    });
    EXPECT_EQ(result, 85.0f);
}

// Each way out gets its own dialog, opened with a yield of 85. Escape and Enter return that 85;
// Cancel and the close box return unknown, even though the yield was known on opening.
TEST_F(YieldWizardFrmTest, TheWaysOutOfTheDialog)
{
    struct Case {
        const char* name;
        std::function<void(YieldWizardFrm&)> leave;
        float result;
    } cases[] = {
        {"Cancel", [](YieldWizardFrm& d) { Button(d, "CancelCmd")->click(); }, kUnknown},
        {"Escape accepts, as OK does", [](YieldWizardFrm& d) { QTest::keyClick(Box(d, "FinalWeight"), Qt::Key_Escape); },
         85},
        {"Enter presses OK", [](YieldWizardFrm& d) { QTest::keyClick(Box(d, "FinalWeight"), Qt::Key_Return); }, 85},
        {"the close box counts as Cancel", [](YieldWizardFrm& d) { d.close(); }, kUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YieldWizardFrm dlg;
        EXPECT_EQ(RunDialog(dlg, 1000, 85, [&] { c.leave(dlg); }), c.result);
    }
}

TEST_F(YieldWizardFrmTest, TypingIsFilteredAndKeepsTheBoxesInStep)
{
    YieldWizardFrm dlg;
    const float result = RunDialog(dlg, 1000, kUnknown, [&] {
        QLineEdit* finalBox = Box(dlg, "FinalWeight");
        EXPECT_FALSE(Button(dlg, "OKCmd")->isEnabled());
        EXPECT_EQ(dlg.focusWidget(), finalBox);
        // The "x" and the second point are refused, which leaves 90.05; of 1000 that is 9.005 %.
        QTest::keyClicks(finalBox, QStringLiteral("9x0.0.5"));
        EXPECT_EQ(finalBox->text(), QStringLiteral("90.05"));
        EXPECT_EQ(Box(dlg, "YieldPercent")->text(), QStringLiteral("9.005"));
        EXPECT_TRUE(Button(dlg, "OKCmd")->isEnabled());

        QLineEdit* percentBox = Box(dlg, "YieldPercent");
        percentBox->selectAll();
        // Emptying the percentage empties the final weight too and takes OK away again.
        QTest::keyClick(percentBox, Qt::Key_Backspace);
        EXPECT_EQ(finalBox->text(), QString());
        EXPECT_FALSE(Button(dlg, "OKCmd")->isEnabled());
        // The point is refused in this box, so "4.5" arrives as 45, and 45 % of 1000 is 450.
        QTest::keyClicks(percentBox, QStringLiteral("4.5"));
        EXPECT_EQ(percentBox->text(), QStringLiteral("45"));
        EXPECT_EQ(finalBox->text(), QStringLiteral("450.000"));
        Button(dlg, "OKCmd")->click();
    });
    EXPECT_EQ(result, 45.0f);
}

// There is nothing to divide 250 by, so no percentage appears and OK cannot be used; the dialog
// has to be left by Cancel.
TEST_F(YieldWizardFrmTest, NoRawWeightKeepsOkDisabled)
{
    YieldWizardFrm dlg;
    RunDialog(dlg, 0, kUnknown, [&] {
        QTest::keyClicks(Box(dlg, "FinalWeight"), QStringLiteral("250"));
        EXPECT_EQ(Box(dlg, "YieldPercent")->text(), QString());
        EXPECT_FALSE(Button(dlg, "OKCmd")->isEnabled());
        Button(dlg, "CancelCmd")->click();
    });
}

TEST_F(YieldWizardFrmTest, TheDialogsAreLaidOutWithNothingClipped)
{
    YieldWizardFrm yield;
    AdjustFinalMoistureFrm moisture;
    moisture.show();
    // Sizes and positions are only measured once the window is up, after its layout has been
    // applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&moisture));
    TestSupport::SaveScreenshot(&moisture, QStringLiteral("AdjustFinalMoistureFrm"));
    EXPECT_EQ(yield.windowTitle(), QStringLiteral("Weight Change"));
    EXPECT_EQ(moisture.windowTitle(), QStringLiteral("Set Final Moisture"));

    for (QDialog* dlg : {static_cast<QDialog*>(&yield), static_cast<QDialog*>(&moisture)}) {
        SCOPED_TRACE(dlg->objectName().toStdString());
        for (QWidget* control : dlg->findChildren<QWidget*>()) {
            // Only labels, buttons and edit boxes are measured; other child widgets have no text
            // that could be cut off.
            if (!qobject_cast<QLabel*>(control) && !qobject_cast<QPushButton*>(control) &&
                !qobject_cast<QLineEdit*>(control))
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            const QRect inside = dlg->rect();
            EXPECT_TRUE(inside.contains(control->geometry())) << "outside the dialog";
            auto* label = qobject_cast<QLabel*>(control);
            // A wrapped label may be narrower than its hint as long as it is tall enough for the
            // lines that its width causes.
            if (label && label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            } else if (!qobject_cast<QLineEdit*>(control)) {  // a box's hint is no text's need
                EXPECT_GE(control->width(), control->sizeHint().width());
            }
            EXPECT_GE(control->height(), control->sizeHint().height());
        }
    }
    // No two of the yield dialog's controls overlap.
    const QList<QWidget*> controls = yield.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < controls.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a control with itself, which would
        // always overlap.
        for (int j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " / " << controls[j]->objectName().toStdString();
        }
    }

    // Comes last, so that the measurements above are those of the enabled dialogs.
    moisture.DisableUI();
    yield.DisableUI();
    EXPECT_FALSE(Box(yield, "FinalWeight")->isEnabled());
    EXPECT_FALSE(moisture.findChild<QLineEdit*>(QStringLiteral("FinalMoisture"))->isEnabled());
}

}  // namespace
