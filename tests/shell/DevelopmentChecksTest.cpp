// The development build's start-up check: when the nutrient definitions
// database changed since the built-in rows were last written from it, offer
// to write them again and end the program.

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "nutrition/NutrientDefinitions.h"
#include "shell/DevelopmentChecks.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Runs the check against a private copy of the definitions database, with settings and message
// answers supplied by the test. The first test calls CheckNutrientDefinitions directly with both
// paths and follows the stored time, the messages and the written rows for each answer. The second
// goes through RunAtStartup, which takes its path from NutrientDefinitions and depends on the
// switches. The last passes a path where no file exists.
const QString kShippedDefinitions = QStringLiteral(KV_BINARY_DIR "/nutrients.mdb");
const QString kQuestion = QStringLiteral("generate new LoadNutrients function");
const QString kRestart = QStringLiteral("exit and restart vb");

class DevelopmentChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // Ten hex digits of a fresh UUID give each test its own folder, so rows left by one test
        // cannot satisfy or break another.
        m_folder = TestSupport::TempFolder() + QStringLiteral("/devchecks-") +
                   QUuid::createUuid().toString(QUuid::Id128).left(10);
        QDir().mkpath(m_folder);
        m_definitions = m_folder + QStringLiteral("/nutrients.mdb");
        ASSERT_TRUE(QFile::copy(kShippedDefinitions, m_definitions));
        // Only named here, not created: the cases that write nothing expect this folder to be
        // absent afterwards.
        m_rows = m_folder + QStringLiteral("/LoadNutrients");
    }
    void TearDown() override
    {
        // Takes back the path set by the start-up test, so that it does not carry over into later
        // tests in the same process.
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    QString m_folder;
    QString m_definitions;
    QString m_rows;
};

TEST_F(DevelopmentChecksTest, AsksOnlyWhenTheDefinitionsChangedAndWritesOnlyOnYes)
{
    const QString fileTime = DevelopmentChecks::DefinitionsFileTime(m_definitions);
    struct Case {
        const char* name;
        QString stored;
        int answer;  // 0: no question expected
        bool generates;
    };
    const Case cases[] = {
        {"stored time equals the file's: nothing asked", fileTime, 0, false},
        // Nothing stored reads as 0, which no file time equals.
        {"never generated, answer No: nothing written", QString(), GlobalX::MsgResult::No, false},
        {"older time, answer No: nothing written", QStringLiteral("2001-02-03 04:05:06"), GlobalX::MsgResult::No,
         false},
        {"older time, answer Yes: written, stored, told, ended", QStringLiteral("2001-02-03 04:05:06"),
         GlobalX::MsgResult::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_rows).removeRecursively();
        // Fresh settings for each case: the first stores the file's time, and the second must
        // still read "0".
        TestSupport::TempSettings settings;
        // A null string means that nothing is stored at all, which differs from storing an empty
        // time.
        if (!c.stored.isNull())
            DevelopmentChecks::StoreDefinitionsTime(c.stored);
        ScriptedMessages messages;
        if (c.answer)
            messages.Answer(c.answer);

        const bool ended = DevelopmentChecks::CheckNutrientDefinitions(m_definitions, m_rows);

        EXPECT_EQ(ended, c.generates);
        // A queued answer that is still pending would mean the question was never asked.
        EXPECT_EQ(messages.PendingAnswers(), 0);
        if (c.answer) {
            EXPECT_EQ(messages.Messages().front().mainInstruction, kQuestion);
            EXPECT_EQ(messages.Messages().front().buttons(), GlobalX::MsgStyle::YesNo);
        } else
            EXPECT_EQ(messages.Count(), 0);
        if (c.generates) {
            // The question comes first and the restart notice second; the notice needs no queued
            // answer.
            ASSERT_EQ(messages.Count(), 2);
            EXPECT_EQ(messages.Last().mainInstruction, kRestart);
            EXPECT_EQ(DevelopmentChecks::StoredDefinitionsTime(), fileTime);
            EXPECT_TRUE(QFile::exists(m_rows + QStringLiteral("/groups.tsv")));
            EXPECT_TRUE(QFile::exists(m_rows + QStringLiteral("/26-declarations.tsv")));
            EXPECT_TRUE(QFile::exists(m_rows + QStringLiteral("/label-nutrients.tsv")));
        } else {
            // After a No the old value stays, "2001-02-03 04:05:06" for instance, so it still
            // differs from the file's time.
            EXPECT_EQ(DevelopmentChecks::StoredDefinitionsTime(), c.stored.isNull() ? QStringLiteral("0") : c.stored);
            EXPECT_FALSE(QFileInfo::exists(m_rows));
        }
    }
}

TEST_F(DevelopmentChecksTest, StartUpChecksOnlyWithTheIdeSwitch)
{
    NutrientDefinitions::SetPath(m_definitions);
    struct Case {
        const char* name;
        bool ide;
        QString stored;
    };
    // Each case has one reason for silence: "0" differs from the file's time, so only the missing
    // switch prevents the question; in the other the switch is on and only the equal times do.
    const Case cases[] = {
        // Without -ide a changed file goes unnoticed.
        {"no -ide, changed definitions", false, QStringLiteral("0")},
        // With -ide and an unchanged file the program starts as usual.
        {"-ide, unchanged definitions", true, DevelopmentChecks::DefinitionsFileTime(m_definitions)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchSet switches;
        switches.ide = c.ide;
        SwitchFlags::Set(switches);
        TestSupport::TempSettings settings;
        DevelopmentChecks::StoreDefinitionsTime(c.stored);
        ScriptedMessages messages;
        // False lets the start go on; true would end the program.
        EXPECT_FALSE(DevelopmentChecks::RunAtStartup());
        EXPECT_EQ(messages.Count(), 0);
        EXPECT_EQ(DevelopmentChecks::StoredDefinitionsTime(), c.stored);
    }
}

TEST_F(DevelopmentChecksTest, MissingDefinitionsRaiseFileNotFound)
{
    EXPECT_EQ(TestSupport::ErrorOf([&] {
                  DevelopmentChecks::CheckNutrientDefinitions(m_folder + QStringLiteral("/none.mdb"), m_rows);
              }),
              ErrNo::FileNotFound);
}

}  // namespace
