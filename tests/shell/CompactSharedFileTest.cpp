// Tools > Compact Database in the window on files as users have them: a
// copy of the sample saved in (its update ID not 0), with the window losing
// and taking back its activation all through the command, as the X server
// tells a window when a dialog comes and goes or the user clicks elsewhere.
// The command closes the database and opens it again; nothing the
// activation, a timer or a paint runs meanwhile meets the closed database.

#include "shell/MainWinSampleFixture.h"

#include "core/WER.h"
#include "dbtools/CompactAndRepairDlg.h"
#include "support/MenuChoice.h"
#include "support/SqliteCli.h"
#include "support/XFocus.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>


// A namespace of its own: the shell's tests build in unity batches.
namespace CompactSharedFileTests {

using TestSupport::TakeXFocus;

// Moves the activation between the window and another one every few
// milliseconds while it lives, through the window system. The requests come
// from outside the window's thread, as the window system's do, so that they
// reach the window while a command waits with its timers held.
class ActivationToggler {
public:
    explicit ActivationToggler(QWidget& window) : m_window(window)
    {
        m_elsewhere.resize(200, 100);
        m_elsewhere.move(1300, 50);
        m_elsewhere.show();
        m_thread = std::thread([this] {
            while (!m_over) {
                QMetaObject::invokeMethod(&m_elsewhere, [this] { Toggle(); }, Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~ActivationToggler()
    {
        m_over = true;
        m_thread.join();
        // What the thread posted last runs before the other window goes.
        QCoreApplication::sendPostedEvents(&m_elsewhere);
        m_elsewhere.close();
    }
    ActivationToggler(const ActivationToggler&) = delete;
    ActivationToggler& operator=(const ActivationToggler&) = delete;
    int Toggles() const { return m_toggles; }

private:
    void Toggle()
    {
        QWidget& to = m_toWindow ? m_window : m_elsewhere;
        m_toWindow = !m_toWindow;
        TakeXFocus(to);
        to.activateWindow();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QApplication::setActiveWindow(&to);
        ++m_toggles;
    }

    QWidget& m_window;
    QWidget m_elsewhere;
    std::thread m_thread;
    std::atomic<bool> m_over{false};
    bool m_toWindow = false;
    int m_toggles = 0;
};

class CompactInTheWindow : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        if (HasFatalFailure())
            return;
        CompactAndRepairDlg::Register();
        window.reset();
        // As any save leaves the file.
        ASSERT_EQ(TestSupport::SqliteCliChange(sample, QStringLiteral("UPDATE Properties SET UpdateID=12345")),
                  QString());
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        TakeXFocus(*window);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        messages.Clear();
    }
    void ChooseFromToolsMenu(const QString& key) { TestSupport::ChooseFromToolsMenu(*window, key); }
};

// Five times in a row: the question, Yes, the file compacted and opened
// again, no error report; the update ID as it was, the file whole, and the
// window lists the documents of the file it opened again.
TEST_F(CompactInTheWindow, CompactOfAFileSavedInEndsWithTheDatabaseOpenAgainWhileTheActivationComesAndGoes)
{
    const QString documents = TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Documents"));
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Yes);
        int toggles = 0;
        {
            const ActivationToggler toggler(*window);
            const int before = toggler.Toggles();
            ChooseFromToolsMenu(QStringLiteral("ToolsCompactDatabase"));
            toggles = toggler.Toggles() - before;
        }
        // What the last activations posted runs too.
        QTest::qWait(20);
        ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        EXPECT_GT(toggles, 0) << "the activation came and went during the command";
        ASSERT_EQ(messages.Count(), 2) << TestSupport::Unwrapped(messages.Last().text).toStdString();
        EXPECT_EQ(messages.Messages()[0].title, QStringLiteral("Compact and Repair Database"));
        EXPECT_TRUE(messages.Last().mainInstruction.contains(QStringLiteral("has been compacted and repaired.")))
            << messages.Last().mainInstruction.toStdString();
        EXPECT_FALSE(window->DB()->iserror());
        ASSERT_TRUE(window->DB()->DBClass()->IsOpen());
        EXPECT_EQ(window->DB()->DBClass()->CurrentUpdateID(), 12345.0);
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT UpdateID FROM Properties")),
                  QStringLiteral("12345"));
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Documents")), documents);
    }
}

}  // namespace CompactSharedFileTests
