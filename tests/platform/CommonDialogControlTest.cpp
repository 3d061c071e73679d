/*
 * Drives the file dialog control without a window: ScriptedFileDialogs holds the answer that the
 * next dialog gives and keeps the request it received. The answer must therefore be set before
 * ShowSave or ShowOpen is called, and the request is read afterwards.
 */
#include "platform/CommonDialogControl.h"

#include "core/KvError.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(CommonDialogControlTest, SaveShowsTheSettingsAndReturnsTheChoice)
{
    ScriptedFileDialogs dialogs;
    CommonDialogControl dialog;
    dialog.SetFileName(QStringLiteral("Foods"));
    dialog.SetInitDir(QStringLiteral("/data"));
    dialog.SetFilter(QStringLiteral("Kalorvane Database (*.kvb)|*.kvb"));
    dialog.SetDefaultExt(QStringLiteral("KVB"));
    dialogs.Answer(QStringLiteral("/data/New"));
    dialog.ShowSave();
    // The answer had no extension, so the default one is added as it was set, in capitals.
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/data/New.KVB"));
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::SaveFile);
    // The request keeps the name from before the dialog, though FileName has since changed to the
    // choice.
    EXPECT_EQ(dialogs.Last().fileName, QStringLiteral("Foods"));
    EXPECT_EQ(dialogs.Last().startFolder, QStringLiteral("/data"));
}

TEST(CommonDialogControlTest, CancelRaisesOnlyWhenAsked)
{
    const struct {
        const char* name;
        bool cancelError;
        int error;
    } cases[] = {
        {"cancel error set", true, CommonDialogControl::kCancelError},
        {"cancel error not set", false, 0},
    };
    for (const auto& c : cases) {
        ScriptedFileDialogs dialogs;
        CommonDialogControl dialog;
        dialog.SetFileName(QStringLiteral("Foods"));
        dialog.SetCancelError(c.cancelError);
        dialogs.Cancel();
        // ErrorOf gives 0 when nothing was raised. Cancelling keeps the earlier file name in both
        // cases.
        EXPECT_EQ(TestSupport::ErrorOf([&] { dialog.ShowOpen(); }), c.error) << c.name;
        EXPECT_EQ(dialog.FileName(), QStringLiteral("Foods")) << c.name;
    }
}

}  // namespace
