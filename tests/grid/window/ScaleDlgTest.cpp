// The scale window: the number of serves the caller reads back after OK,
// Cancel and the close box, and a fresh box on every use.

#include "grid/window/ScaleDlg.h"

#include "grid/editing/MeasuresListBox.h"
#include "support/ModalWindows.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Uses the scale window the way a caller does and checks the number of serves that is left to read
// once it has closed. Use() makes a new window, queues the steps of the test, blocks in exec()
// while they run, and reads NumServes() afterwards. The steps themselves have to close the window,
// or exec() would not return. An answer of -32 stands for no usable number, which keeps it apart
// from a typed 0.
class ScaleDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }

    // One use as a caller makes it: shown modally, left by step, read.
    static float Use(std::function<void(ScaleDlg&)> step)
    {
        ScaleDlg dialog;
        // Queued before exec(), because exec() does not return until the window has closed.
        TestSupport::WhenShown<ScaleDlg>(std::move(step));
        dialog.exec();
        return dialog.NumServes();
    }
};

TEST_F(ScaleDlgTest, OKAnswersTheTypedNumberOfServes)
{
    // An empty box and "-3" both give -32, so a negative entry counts as no answer, while "0" is
    // passed on as 0.
    const struct {
        const char* typed;
        float answer;
    } cases[] = {
        {"", -32.0f},
        {"2.5", 2.5f},
        {"0", 0.0f},
        {"-3", -32.0f},
    };
    for (const auto& c : cases) {
        const float answer = Use([&](ScaleDlg& dialog) {
            EXPECT_EQ(dialog.ServesBox()->text(), QString()) << "every use starts empty";
            QTest::keyClicks(dialog.ServesBox(), QString::fromLatin1(c.typed));
            QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        });
        EXPECT_FLOAT_EQ(answer, c.answer) << c.typed;
    }
}

TEST_F(ScaleDlgTest, CancelEscapeAndTheCloseBoxAnswerUnknown)
{
    const struct {
        const char* name;
        std::function<void(ScaleDlg&)> leave;
    } cases[] = {
        {"Cancel", [](ScaleDlg& d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); }},
        {"Escape", [](ScaleDlg& d) { QTest::keyClick(d.ServesBox(), Qt::Key_Escape); }},
        {"close box", [](ScaleDlg& d) { d.close(); }},
    };
    for (const auto& c : cases) {
        const float answer = Use([&](ScaleDlg& dialog) {
            // With 4 in the box, an answer of 4 would show that a cancelled entry had leaked
            // through to the caller.
            QTest::keyClicks(dialog.ServesBox(), QStringLiteral("4"));
            c.leave(dialog);
        });
        EXPECT_FLOAT_EQ(answer, -32.0f) << c.name;
    }
}

TEST_F(ScaleDlgTest, TheWindowHoldsItsControlsAndApplyDoesNothing)
{
    const float answer = Use([](ScaleDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Scale"));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Adjust to make"));
        EXPECT_EQ(dialog.ApplyButton()->text(), QStringLiteral("&Apply"));
        EXPECT_TRUE(dialog.Measures()->foodid().isEmpty());
        EXPECT_LT(dialog.ServesBox()->geometry().bottom(), dialog.Measures()->geometry().top());
        EXPECT_LT(dialog.ServesBox()->geometry().right(), dialog.OKButton()->geometry().left());
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("ScaleDlg"));
        // Typed before Apply is clicked, so the final answer of 3 shows that Apply neither closed
        // the window nor touched the entry.
        QTest::keyClicks(dialog.ServesBox(), QStringLiteral("3"));
        QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
    });
    EXPECT_FLOAT_EQ(answer, 3.0f);
}

TEST_F(ScaleDlgTest, DisableUIDisablesEveryControl)
{
    ScaleDlg dialog;
    // Qt disables the children of a disabled widget with it, so the controls report disabled even
    // if only the window itself was switched off.
    dialog.DisableUI();
    EXPECT_FALSE(dialog.isEnabled());
    for (QWidget* control : {static_cast<QWidget*>(dialog.ServesBox()), static_cast<QWidget*>(dialog.Measures()),
                             static_cast<QWidget*>(dialog.OKButton()), static_cast<QWidget*>(dialog.CancelButton()),
                             static_cast<QWidget*>(dialog.ApplyButton())})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

}  // namespace
