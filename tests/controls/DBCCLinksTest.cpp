// The database control's questions to the link of its database: a new link
// object for each, the control itself passed, and "not linked" while no
// link is registered.

#include "controls/DBCC.h"

#include "controls/DatabaseLink.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Answers linked as "Outside" and records every call with the control it got.
struct LinkLog {
    int made = 0;
    QStringList calls;
    const DBCC* control = nullptr;
    QWidget* window = nullptr;
};

class FixedLink : public DatabaseLink
{
public:
    explicit FixedLink(LinkLog& log) : m_log(log) { ++m_log.made; }
    bool IsLinked(DBCC& db) override
    {
        Record(db, "IsLinked");
        return true;
    }
    QString LinkName(DBCC& db) override
    {
        Record(db, "LinkName");
        return QStringLiteral("Outside");
    }
    bool CanAutoSynchronise(DBCC& db) override
    {
        Record(db, "CanAutoSynchronise");
        return true;
    }
    // Sets isnewingredient to true whatever it was, so a test can see that the caller's own
    // variable reaches the link and comes back changed.
    void Synchronise(DBCC& db, bool IsUpdateAll, bool& isnewingredient, QWidget* hWnd) override
    {
        Record(db, IsUpdateAll ? "Synchronise all" : "Synchronise recent");
        isnewingredient = true;
        m_log.window = hWnd;
    }

private:
    void Record(const DBCC& db, const char* call)
    {
        m_log.calls.append(QString::fromLatin1(call));
        // Keeps the address, not a copy, so a test can check that the link was given the very
        // control that was asked. The last call wins.
        m_log.control = &db;
    }
    LinkLog& m_log;
};

class DBCCLinksTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    // The opener is global, and the lambda a test registers refers to a LinkLog local to that
    // test. That log is already gone here, so the opener must be emptied before the next test.
    void TearDown() override { DatabaseLinkOpener::Set({}); }

    ScriptedMessages messages;
    DBCC control;
};

TEST_F(DBCCLinksTest, WithoutARegisteredLinkTheDatabaseIsNotLinked)
{
    EXPECT_EQ(control.IsLinked(), QVariant(false));
    EXPECT_EQ(control.LinkName(), QVariant(QString()));
    EXPECT_FALSE(control.CanAutoSynchronise());
    bool isnewingredient = false;
    control.Synchronise(false, isnewingredient);
    EXPECT_FALSE(isnewingredient);
    // The three questions before are answered silently; the one message comes from Synchronise,
    // which was asked to act and could not.
    ASSERT_EQ(messages.Count(), 1);
    // The message box wraps the line with lone line breaks.
    EXPECT_EQ(QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              QStringLiteral("Synchronisation is not available yet."));
}

TEST_F(DBCCLinksTest, EachQuestionGoesToANewLinkWithTheControlItself)
{
    LinkLog log;
    DatabaseLinkOpener::Set([&log] { return std::make_unique<FixedLink>(log); });
    QWidget owner;
    EXPECT_EQ(control.IsLinked(), QVariant(true));
    EXPECT_EQ(control.LinkName(), QVariant(QStringLiteral("Outside")));
    EXPECT_TRUE(control.CanAutoSynchronise());
    bool isnewingredient = false;
    control.Synchronise(true, isnewingredient, &owner);
    EXPECT_TRUE(isnewingredient);
    EXPECT_EQ(log.window, &owner);
    // Called without a window. The log still holds the owner from the call before, so the null
    // checked next must have been written by this call.
    control.Synchronise(false, isnewingredient);
    EXPECT_EQ(log.window, nullptr);
    EXPECT_EQ(log.calls, QStringList({"IsLinked", "LinkName", "CanAutoSynchronise", "Synchronise all",
                                      "Synchronise recent"}));
    // Five calls, five links: the count equals the entries in the log, so no link served two
    // calls.
    EXPECT_EQ(log.made, 5);
    EXPECT_EQ(log.control, &control);
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
