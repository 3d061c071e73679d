/*
 * Puts a small control into a shown host window and checks what its base class does around it:
 * keeping its place in twips, calling its handlers, passing on the host's font and colour, and
 * disabling what it contains. The control counts its resizes and notes the ambient properties it
 * is told of, and the tests read those records. Handlers also depend on state shared by the whole
 * process, such as the terminating flag, so the fixture calls ResetRuntime before and after each
 * test.
 */
#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "platform/SystemColours.h"
#include "platform/UserControl.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A control that records its handlers and fails when told to.
class ProbeControl : public UserControl {
public:
    // The name given here is the one that turns up in the error signature checked below.
    explicit ProbeControl(QWidget* parent) : UserControl(QStringLiteral("ProbeControl"), parent) {}

    int resizes = 0;
    QStringList ambient;
    bool failResize = false;

protected:
    void UserControl_Resize() override
    {
        ++resizes;
        if (failResize)
            throw KvError(ErrNo::Overflow, QStringLiteral("ProbeControl"), QStringLiteral("Overflow"));
    }
    void UserControl_AmbientChanged(const QString& propertyName) override { ambient.append(propertyName); }
};

// The host owns the control as its Qt parent and deletes it, so the raw pointer needs no delete.
// The host has to be declared first, since the control is built with its address.
class UserControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(400, 300);
        host.show();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    TestSupport::RecordingLauncher launcher;
    QWidget host;
    ProbeControl* control = new ProbeControl(&host);
};

}  // namespace

TEST_F(UserControlTest, KeepsTwipsAsWrittenWhilePixelsFollowRounded)
{
    // In pixels, 1000 / 15 is 66.7 and gives 67, 22.5 gives 1.5 and so 2, and 1510 gives 100.7 and
    // so 101.
    control->Move(1000, 22.5, 75, 1510);
    EXPECT_EQ(control->geometry(), QRect(67, 2, 5, 101));
    EXPECT_DOUBLE_EQ(control->Left(), 1000);
    EXPECT_DOUBLE_EQ(control->Top(), 22.5);
    EXPECT_DOUBLE_EQ(control->Width(), 75);
    EXPECT_DOUBLE_EQ(control->Height(), 1510);
    // Left still answers 1000, not the 1005 that 67 pixels would make, so small steps add up
    // without drift.
    control->SetLeft(control->Left() + 30);
    EXPECT_DOUBLE_EQ(control->Left(), 1030);
    EXPECT_EQ(control->x(), 69);

    control->SetHeight(-50);
    EXPECT_DOUBLE_EQ(control->Height(), 0);
    // Moved by its container, the control reports where it now is.
    control->move(10, 20);
    // A move made in pixels replaces the twips kept: 10 pixels are 150 twips. The width was not
    // touched and stays as written.
    EXPECT_DOUBLE_EQ(control->Left(), 150);
    EXPECT_DOUBLE_EQ(control->Top(), 300);
    EXPECT_DOUBLE_EQ(control->Width(), 75);
}

TEST_F(UserControlTest, HandlersReturnAtOnceWhileAFatalReportRuns)
{
    // Building and showing the control may already have resized it, so only the difference counts.
    const int before = control->resizes;
    WER::SetTerminating(true);
    control->SetWidth(3000);
    EXPECT_EQ(control->resizes, before);
    WER::SetTerminating(false);
    control->SetWidth(1500);
    EXPECT_EQ(control->resizes, before + 1);
}

TEST_F(UserControlTest, AHandlersErrorGoesToTheCentralHandler)
{
    control->failResize = true;
    // The handler's exception does not come out as a KvError: the central handler takes it and
    // ends the process, which the test runtime turns into ProcessEnded.
    EXPECT_THROW(control->SetWidth(4500), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("ProbeControl.UserControl_Resize-E6")))
        << WER::Signature().toStdString();
}

TEST_F(UserControlTest, AmbientFontAndColourChangesReachTheControl)
{
    QFont font = host.font();
    // The size must really differ from the old one, as Qt reports no font change otherwise.
    font.setPointSize(font.pointSize() + 3);
    host.setFont(font);
    ControlInfo::SetBackColour(&host, QColor(10, 20, 30));
    EXPECT_TRUE(control->ambient.contains(QStringLiteral("Font")));
    EXPECT_TRUE(control->ambient.contains(QStringLiteral("BackColor")));
    EXPECT_EQ(control->AmbientFont().pointSize(), font.pointSize());
    EXPECT_EQ(control->AmbientBackColor(), GlobalX::RGB(10, 20, 30));
}

TEST_F(UserControlTest, SystemBackColourPaintsItsRoleAndKeepsItsValue)
{
    EXPECT_EQ(control->BackColor(), SystemColours::ButtonFace);
    control->SetBackColor(SystemColours::ButtonShadow);
    EXPECT_EQ(control->BackColor(), SystemColours::ButtonShadow);
    // The value kept is the system colour itself; only the colour painted is looked up in the
    // palette.
    EXPECT_EQ(ControlInfo::BackColour(control), QApplication::palette(control).color(QPalette::Mid));
    control->SetBackColor(GlobalX::RGB(1, 2, 3));
    EXPECT_EQ(ControlInfo::BackColour(control), QColor(1, 2, 3));
}

TEST_F(UserControlTest, DisableUIReachesEveryContainedControl)
{
    // The edit sits two levels below the control, so disabling only direct children would not
    // pass.
    auto* inner = new ProbeControl(control);
    auto* edit = new QLineEdit(inner);
    auto* button = new QPushButton(control);
    auto* plain = new QWidget(&host);
    auto* plainChild = new QLineEdit(plain);
    control->DisableUI();
    for (QWidget* w : {static_cast<QWidget*>(control), static_cast<QWidget*>(inner), static_cast<QWidget*>(edit),
                       static_cast<QWidget*>(button)})
        EXPECT_TRUE(w->testAttribute(Qt::WA_Disabled)) << w->metaObject()->className();
    // A widget beside the control, under the same host, must stay enabled.
    EXPECT_TRUE(plain->isEnabled());
    DisableUI(plain);
    EXPECT_TRUE(plain->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(plainChild->testAttribute(Qt::WA_Disabled));
}
