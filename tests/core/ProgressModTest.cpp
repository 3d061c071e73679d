/*
 * Checks the progress calls against both of their targets. With a RecordingProgress alive they are
 * passed on to it and noted in order; without one they drive a QProgressDialog, which ShownDialog
 * finds among the top-level windows. ShowProgress has to come first and HideProgress last, and
 * calls outside that pair do nothing.
 */
#include "core/ProgressMod.h"

#include "support/RecordingProgress.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Hidden dialogs are passed over, so a null result means that no progress window is on the screen,
// even if one still exists. The caller does not own the dialog.
QProgressDialog* ShownDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST(ProgressModTest, CallsGoToTheInstalledSink)
{
    RecordingProgress sink;
    ProgressMod::ShowProgress(10, QStringLiteral("Compacting"), nullptr, true);
    ProgressMod::StepProgress(-1);
    ProgressMod::StepProgress(4, QStringLiteral("Saving"));
    ProgressMod::SetProgressText(QStringLiteral("Deleting..."));
    ProgressMod::StartProgressClock();
    ProgressMod::SetProgressMax(5);
    ProgressMod::SetProgressValue(2);
    ProgressMod::RefreshProgress();
    EXPECT_FALSE(ProgressMod::ProgressCancelled());
    ProgressMod::HideProgress();
    // A step without a text is recorded with an empty one, hence the blank after "step -1". The
    // question whether it was cancelled leaves no entry.
    EXPECT_EQ(sink.calls, QStringList({QStringLiteral("show 10 Compacting auto"), QStringLiteral("step -1 "),
                                       QStringLiteral("step 4 Saving"), QStringLiteral("text Deleting..."),
                                       QStringLiteral("start"), QStringLiteral("max 5"), QStringLiteral("value 2"),
                                       QStringLiteral("refresh"), QStringLiteral("hide")}));
}

TEST(ProgressModTest, DefaultWindowStepsAndKeepsItsText)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    ProgressMod::ShowProgress(10, QStringLiteral("Compacting database"), &owner, false);
    QProgressDialog* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    // -1 means one step further, so two calls reach 2. Other numbers are positions: 7 moves the
    // bar to 7, not to 9. A step without a text leaves the label alone.
    ProgressMod::StepProgress(-1);
    ProgressMod::StepProgress(-1);
    EXPECT_EQ(dialog->value(), 2);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Compacting database"));
    ProgressMod::StepProgress(7, QStringLiteral("Saving"));
    EXPECT_EQ(dialog->value(), 7);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Saving"));
    TestSupport::SaveScreenshot(dialog, QStringLiteral("ProgressMod_default"));
    ProgressMod::HideProgress();
    EXPECT_EQ(ShownDialog(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
    ProgressMod::StepProgress(3, QStringLiteral("after"));
    EXPECT_EQ(ShownDialog(), nullptr) << "a step without a window does nothing";
}

TEST(ProgressModTest, DefaultWindowSetsItsPartsAndCancels)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    // The last argument makes the window cancellable.
    ProgressMod::ShowProgress(3, QStringLiteral("Deleting..."), &owner, false, true);
    QProgressDialog* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    ProgressMod::StartProgressClock();
    ProgressMod::SetProgressMax(5);
    EXPECT_EQ(dialog->maximum(), 5);
    EXPECT_EQ(dialog->value(), 0) << "a new maximum starts the bar again";
    ProgressMod::SetProgressValue(9);
    // By default a QProgressDialog resets itself on reaching its maximum, so a bar that stays at 5
    // also shows that this is turned off.
    EXPECT_EQ(dialog->value(), 5) << "kept within the maximum";
    ProgressMod::SetProgressText(QStringLiteral("Deleting Apple pie..."));
    // Only the beginning is compared, as the label may carry more after the text.
    EXPECT_TRUE(dialog->labelText().startsWith(QStringLiteral("Deleting Apple pie...")));
    // A QProgressDialog whose minimum and maximum are both 0 shows a busy indicator instead of a
    // bar; taking 0 as 1 avoids that.
    ProgressMod::SetProgressMax(0);
    EXPECT_EQ(dialog->maximum(), 1) << "0 is taken as 1";
    EXPECT_FALSE(ProgressMod::ProgressCancelled());
    TestSupport::SaveScreenshot(dialog, QStringLiteral("ProgressMod_cancellable"));
    // Stands for the user's press on Cancel. It has to happen before HideProgress, after which the
    // dialog is no longer used.
    dialog->cancel();
    ProgressMod::RefreshProgress();
    EXPECT_TRUE(ProgressMod::ProgressCancelled());
    ProgressMod::HideProgress();
    EXPECT_FALSE(ProgressMod::ProgressCancelled()) << "no window, nothing cancelled";

    ProgressMod::ShowProgress(3, QStringLiteral("Again"), &owner, false, true);
    EXPECT_FALSE(ProgressMod::ProgressCancelled()) << "a new showing forgets the Cancel";
    ProgressMod::HideProgress();
}

}  // namespace
