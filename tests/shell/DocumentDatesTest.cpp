// The General tab's Created and Modified of a new recipe as the user saves
// it: both filled at the first save, the time it was saved; a later save
// moves Modified on and leaves Created. The stored stamps are read back
// with sqlite3; the clock is the test's own.

#include "MainWinSampleFixture.h"

#include "controls/KVTabStrip.h"
#include "core/Clock.h"
#include "controls/KvTextBox.h"
#include "documents/DocInfo.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinting.h"
#include "support/SqliteCli.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

namespace {

// The system's steady clock and waits, with the date and time of day the
// test sets: the stamps are the test's, the timers run as ever.
class DatedClock : public Clock {
public:
    // Installed once the runtime is set up, which puts its own clock in place.
    void Install()
    {
        // Keeps the clock in place at this moment, because Seconds and Sleep pass straight on to
        // it. Install must therefore run before either of them is called: until then m_previous is
        // null.
        m_previous = &Clock::Instance();
        Clock::SetInstance(this);
    }
    // The clock was registered by address, so it has to leave the global slot before its memory
    // goes.
    ~DatedClock() override { Clock::SetInstance(nullptr); }
    double Seconds() const override { return m_previous->Seconds(); }
    void Sleep(int32_t milliseconds) override { m_previous->Sleep(milliseconds); }
    // Date and DateTime both read the one field now, so a date can never disagree with the time of
    // day beside it.
    QDate Date() const override { return now.date(); }
    QDateTime DateTime() const override { return now; }

    // A default-constructed QDateTime is invalid, so a test sets this before it does anything that
    // stamps a document.
    QDateTime now;

private:
    // Borrowed from Clock, not owned.
    Clock* m_previous = nullptr;
};

class DocumentDatesTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        clock.Install();
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void ClickTab(const QString& caption)
    {
        // Looks the tab up by its caption and clicks the middle of it. A caption that no tab bears
        // clicks nothing and raises no failure here.
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
    }
    void SaveWithCtrlS()
    {
        // The shortcut goes out as a key press on the window, which has to be active to act on it.
        // A failed assert leaves this helper alone, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QString Stored(const char* column, const QString& name) const
    {
        // The two-argument arg fills both places in one pass, so a percent sign in the name is not
        // taken for another place.
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT %1 FROM Documents WHERE Name = '%2';")
                                                  .arg(QLatin1String(column), name))
            .trimmed();
    }
    QLineEdit* Created() { return Doc().ui().Information->DateCreated(); }
    // Found by object name, so the result is null when the tab has no such field; the test asserts
    // that before it reads the text.
    QLineEdit* Modified() { return Doc().findChild<QLineEdit*>(QStringLiteral("DateLastModified")); }

    DatedClock clock;
};

TEST_F(DocumentDatesTest, TheFirstSaveFillsCreatedAndModifiedAndALaterSaveMovesModifiedOn)
{
    // A whole minute: the database then holds 10:15:00, while the field is searched for 10:15.
    clock.now = QDateTime(QDate(2025, 3, 4), QTime(10, 15));
    ASSERT_NE(NewDocumentItem(QStringLiteral("Recipe")), nullptr);
    NewDocumentItem(QStringLiteral("Recipe"))->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(Doc().isnew());
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("General")));
    ASSERT_NE(Modified(), nullptr);
    EXPECT_TRUE(Created()->text().isEmpty()) << "not saved yet";

    // Has to be set up before Ctrl+S, since the dialog opens and is answered while SaveWithCtrlS
    // is still running. Ctrl+A makes the typed name replace whatever the box suggests.
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        QTest::keyClick(dialog.NameBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.NameBox(), QStringLiteral("Dated scones"));
        QTest::keyClick(dialog.NameBox(), Qt::Key_Return);
    });
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_FALSE(Doc().isnew()) << "saved";
    EXPECT_EQ(Stored("DateCreated", QStringLiteral("Dated scones")), QStringLiteral("2025-03-04 10:15:00"));
    EXPECT_EQ(Stored("DateLastModified", QStringLiteral("Dated scones")), QStringLiteral("2025-03-04 10:15:00"));
    const QString year = QStringLiteral("2025");
    // Looks for the year and the time alone, which leaves the layout of the date open.
    EXPECT_TRUE(Created()->text().contains(year) && Created()->text().contains(QStringLiteral("10:15")))
        << Created()->text().toStdString();
    EXPECT_TRUE(Modified()->text().contains(year) && Modified()->text().contains(QStringLiteral("10:15")))
        << "Modified shows from the first save: " << Modified()->text().toStdString();
    const QString created = Created()->text();

    // The same day, 85 minutes later, so the time of day is all that tells the two stamps apart.
    clock.now = QDateTime(QDate(2025, 3, 4), QTime(11, 40));
    KvTextBox* description = Doc().ui().DescriptionBox;
    QTest::mouseClick(description, Qt::LeftButton);
    // The typing gives the second save a change to store.
    QTest::keyClicks(description, QStringLiteral("Light and quick."));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    EXPECT_EQ(Stored("DateCreated", QStringLiteral("Dated scones")), QStringLiteral("2025-03-04 10:15:00"));
    EXPECT_EQ(Stored("DateLastModified", QStringLiteral("Dated scones")), QStringLiteral("2025-03-04 11:40:00"));
    EXPECT_EQ(Created()->text(), created);
    EXPECT_TRUE(Modified()->text().contains(QStringLiteral("11:40"))) << Modified()->text().toStdString();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("DocumentDates-General"));
}

}  // namespace
