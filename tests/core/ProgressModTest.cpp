#include "core/ProgressMod.h"

#include "support/TestEnvironment.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class RecordingSink : public ProgressMod::Sink {
public:
    RecordingSink() { ProgressMod::SetSink(this); }
    ~RecordingSink() override { ProgressMod::SetSink(nullptr); }
    void Show(int32_t maximum, const QString& text, QWidget* owner, bool autoIncrement) override
    {
        calls << QStringLiteral("show %1 %2 %3 %4").arg(maximum).arg(text).arg(owner != nullptr).arg(autoIncrement);
    }
    void Step(int32_t value, const QString& text) override { calls << QStringLiteral("step %1 %2").arg(value).arg(text); }
    void Hide() override { calls << QStringLiteral("hide"); }

    QStringList calls;
};

QProgressDialog* ShownDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST(ProgressModTest, CallsGoToTheInstalledSink)
{
    RecordingSink sink;
    ProgressMod::ShowProgress(10, QStringLiteral("Compacting"), nullptr, true);
    ProgressMod::StepProgress(-1);
    ProgressMod::StepProgress(4, QStringLiteral("Saving"));
    ProgressMod::HideProgress();
    EXPECT_EQ(sink.calls, QStringList({QStringLiteral("show 10 Compacting 0 1"), QStringLiteral("step -1 "),
                                       QStringLiteral("step 4 Saving"), QStringLiteral("hide")}));
}

TEST(ProgressModTest, DefaultWindowStepsAndKeepsItsText)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    ProgressMod::ShowProgress(10, QStringLiteral("Compacting database"), &owner, false);
    QProgressDialog* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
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

}  // namespace
