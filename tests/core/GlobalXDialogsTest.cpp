/*
 * Tests how the file dialog filter is put together and how the wizard frame is loaded, shown and
 * unloaded. The filter depends on the kinds passed in and on two process-wide settings, the
 * running product and the developer switch, which the test sets before each case. The wizard test
 * installs a factory that makes a fake frame, then goes through the required order: load, show,
 * unload. A second load before the unload must end in an assertion.
 */
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/WizardFrame.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

class GlobalXDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        // Runs after the filter test too, where no wizard was loaded, so UnloadWizard has to
        // accept that. A frame left by a test that stopped early is removed here before the
        // factory is cleared.
        GlobalX::UnloadWizard();
        GlobalX::SetWizardFactory(nullptr);
        TestSupport::ResetRuntime();
    }
    TestSupport::RecordingLauncher launcher;
};

struct KindsFilterCase {
    const char* name;
    bool menuvale;
    bool devEnv;
    // The six arguments of the call. An entry may be a single bit or several bits added together,
    // and a zero adds nothing.
    int32_t kinds[6];
    const char* expected;
};

TEST_F(GlobalXDialogsTest, FileDialogFilter)
{
    // Separate arguments keep their order and repeats: 8, 2, 4, 16 gives four entries in that
    // order. Bits within one argument come out in a fixed order instead: 8 | 16 lists kind 16
    // before kind 8. 230 is 2 + 4 + 32 + 64 + 128, five bits and five entries, of which the second
    // product keeps just the one for bit 4.
    const KindsFilterCase cases[] = {
        {"four kinds in argument order", false, false, {8, 2, 4, 16, 0, 0},
         "Kalorvane Template (*.kvt)|*.kvt|Kalorvane Database (*.kvb)|*.kvb|Menuvale Database (*.mvb)|*.mvb|"
         "Menuvale Template (*.mvbt)|*.mvbt"},
        {"six zeros", false, false, {0, 0, 0, 0, 0, 0}, ""},
        {"one set follows the fixed order, not bit order", false, false, {230, 0, 0, 0, 0, 0},
         "Kalorvane Database (*.kvb)|*.kvb|Menuvale Database (*.mvb)|*.mvb|All Templates (*.kvt;*.mvbt)|*.kvt;*.mvbt|"
         "Kalorvane Cabinet File (*.kvc)|*.kvc|All Files (*.*)|*.*"},
        {"second product offers only its database", true, false, {230, 0, 0, 0, 0, 0},
         "Menuvale Database (*.mvb)|*.mvb"},
        {"second product keeps the Access kind", true, false, {1 | 256, 0, 0, 0, 0, 0},
         "Microsoft Access (*.mdb)|*.mdb"},
        {"template bits: Menuvale's before Kalorvane's", false, false, {8 | 16, 0, 0, 0, 0, 0},
         "Menuvale Template (*.mvbt)|*.mvbt|Kalorvane Template (*.kvt)|*.kvt"},
        {"developer machine adds mdb to the databases", false, true, {1 | 2, 0, 0, 0, 0, 0},
         "All Databases (*.kvb;*.mvb;*.mdb)|*.kvb;*.mvb;*.mdb|Kalorvane Database (*.kvb;*.mdb)|*.kvb;*.mdb"},
        {"a kind asked twice comes twice", false, false, {4, 0, 4, 0, 0, 0},
         "Menuvale Database (*.mvb)|*.mvb|Menuvale Database (*.mvb)|*.mvb"},
    };
    for (const KindsFilterCase& c : cases) {
        // Switches and product are both set anew on each turn, so no case inherits them from the
        // one before.
        SwitchSet switches;
        switches.devEnv = c.devEnv;
        SwitchFlags::Set(switches);
        SetProductString(c.menuvale ? QStringLiteral("MV") : QString());
        const int32_t* k = c.kinds;
        EXPECT_EQ(GlobalX::GetFileDialogFilter(k[0], k[1], k[2], k[3], k[4], k[5]), QString::fromLatin1(c.expected))
            << c.name;
    }
}

namespace {

// A frame with one page type; it closes itself once shown modally.
class FakeWizard : public WizardFrame {
public:
    // The page is a child of the frame and is deleted with it. The requested type name becomes the
    // object name, which lets the test see that the name reached Init.
    QWidget* Init(const QString& pageTypeName) override
    {
        auto* page = new QLabel(QStringLiteral("Publish labelling information"), this);
        page->setObjectName(pageTypeName);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(5, 5, 5, 5);
        layout->addWidget(page);
        return page;
    }
    // Static because the factory creates the frame and the test holds no pointer to it.
    static int shown;

protected:
    void showEvent(QShowEvent* event) override
    {
        WizardFrame::showEvent(event);
        ++shown;
        TestSupport::SaveScreenshot(this, QStringLiteral("GlobalXDialogs_Wizard"));
        // The zero timer fires once the modal event loop is running and closes the dialog. Without
        // it ShowWizard would wait for a user and the test would hang.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};
int FakeWizard::shown = 0;

}  // namespace

TEST_F(GlobalXDialogsTest, WizardLoadsShowsAndUnloadsOneFrameAtATime)
{
    // The return type is spelled out because the lambda would otherwise return a FakeWizard
    // pointer instead of the base type.
    GlobalX::SetWizardFactory([]() -> WizardFrame* { return new FakeWizard; });
    QWidget* page = nullptr;
    GlobalX::LoadWizard(page, QStringLiteral("PublishPage"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("PublishPage"));
    EXPECT_TRUE(GlobalX::IsFormLoaded(QStringLiteral("wizard")));

    GlobalX::ShowWizard();
    // ShowWizard is modal, so the frame has been shown and accepted by the time it returns.
    EXPECT_EQ(FakeWizard::shown, 1);

    QWidget* second = nullptr;
    // Accepting the dialog does not unload the frame, so the name is still taken and another load
    // is fatal until UnloadWizard is called.
    EXPECT_THROW(GlobalX::LoadWizard(second, QStringLiteral("PublishPage")), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-GX137326")));

    GlobalX::UnloadWizard();
    EXPECT_FALSE(GlobalX::IsFormLoaded(QStringLiteral("Wizard")));
}
