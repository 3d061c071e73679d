// The import of a 24-hour-recall database: which interviews are taken,
// how their copies are named and tagged, and the interviewer check.

#include "DatabaseImportFixture.h"

namespace {

using DatabaseImportSupport::AddFolder;

// An interview document of the folder with its source ids and user name.
void AddInterview(MyDatabase& d, int32_t id, const QString& name, int32_t folder, const QVariant& sourceId,
                  const QVariant& sourceId2, const QVariant& userName = QVariant())
{
    // An interview without source ids or user name passes empty variants, which are stored as
    // NULL. The template is fixed at 1, so tests vary just the columns the import reads for naming
    // and checking.
    d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, SourceID, SourceID2, UserName) "
                             "VALUES (?, ?, ?, 1, ?, ?, ?)"),
              QVariantList{id, name, folder, sourceId, sourceId2, userName});
}

// Tests build a source database, run Recall to import it into the folder Wave 1, and read the
// copies back with NamesInWave. Messages raised on the way are collected by the fixture.
class Import24HourRecallTest : public DatabaseImportSupport::DatabaseImportFixture
{
protected:
    // Makes a fresh progress window for the run and closes the source before returning, so a test
    // can call it with just a path and a tag. Without a created argument the import receives a
    // null date.
    bool Recall(const QString& path, const QString& tag, const QDateTime& created = QDateTime())
    {
        window = std::make_unique<ImportFromKalorvaneDatabaseProgressDlg>();
        const auto source = OpenSource(path);
        const bool done = window->Import24HourRecall(*db, source, tag, QStringLiteral("Wave 1"), created);
        source->CloseDB();
        return done;
    }
    // The folder is found by name because the import, not the test, gives it its id. Sorting makes
    // the list comparable: digits come before colons, so 4711:2 precedes ::invalid::A17.
    QStringList NamesInWave() const
    {
        return Column(QStringLiteral("SELECT Name FROM Documents WHERE FolderID=? ORDER BY Name"),
                      {db->FolderIdFromName(QStringLiteral("Wave 1"))});
    }
};

// Anna's ids 4711 and 2 make the name 4711:2. Ben has neither id, so his copy is named ::invalid::
// followed by the tag; the original names are dropped in both cases.
TEST_F(Import24HourRecallTest, CopiesAreNamedFromTheirSourceIdsAndTagged)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Xmas"));
        AddInterview(d, 500, QStringLiteral("Anna"), 100, QStringLiteral("4711"), QStringLiteral("2"));
        AddInterview(d, 501, QStringLiteral("Ben"), 100, QVariant(), QVariant());
    });
    const QDateTime created(QDate(2012, 3, 3), QTime(9, 30));
    EXPECT_TRUE(Recall(path, QStringLiteral("A17"), created));
    EXPECT_EQ(NamesInWave(), (QStringList{QStringLiteral("4711:2"), QStringLiteral("::invalid::A17")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Description='A17'")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DateCreated FROM Documents WHERE Name='4711:2'")).toDateTime(), created);
}

// A folder whose name starts with an underscore does not count as a user folder, so Old stays
// behind. The single expected name also shows that the template documents are left out.
TEST_F(Import24HourRecallTest, OnlyDocumentsOfUserFoldersAreCopiedWhenThereAreAny)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Xmas"));
        AddFolder(d, 101, QStringLiteral("_Archive"));
        AddInterview(d, 500, QStringLiteral("Anna"), 100, QStringLiteral("1"), QStringLiteral("1"));
        AddInterview(d, 501, QStringLiteral("Old"), 101, QStringLiteral("2"), QStringLiteral("1"));
    });
    EXPECT_TRUE(Recall(path, QStringLiteral("A17")));
    EXPECT_EQ(NamesInWave(), QStringList{QStringLiteral("1:1")});
}

// With _Archive as the sole added folder, the choice falls back to all documents: one interview
// plus seven templates gives eight copies. The templates have no source ids, so they share one
// name, and the import must accept duplicates.
TEST_F(Import24HourRecallTest, SourceWithoutUserFolderDocumentsCopiesEveryDocument)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 101, QStringLiteral("_Archive"));
        AddInterview(d, 501, QStringLiteral("Old"), 101, QStringLiteral("2"), QStringLiteral("1"));
    });
    EXPECT_TRUE(Recall(path, QStringLiteral("A17")));
    // The interview and the template's seven templates.
    EXPECT_EQ(NamesInWave(), QStringList{QStringLiteral("2:1")} + QStringList(7, QStringLiteral("::invalid::A17")));
}

// One pairing of user names. The message is compared as a prefix, so the rest of its wording is
// free.
struct UserNameCase {
    const char* name;
    const char* sourceUser;   // of the "::original" interview; nullptr: there is none
    const char* copyUser;
    const char* message;      // "" for none
};

class RecallUserNameTest : public Import24HourRecallTest, public ::testing::WithParamInterface<UserNameCase>
{
};

TEST_P(RecallUserNameTest, InterviewerIsCheckedAgainstTheSource)
{
    const UserNameCase c = GetParam();
    const QString path = Source([&c](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Xmas"));
        AddInterview(d, 500, QStringLiteral("Day 1"), 100, QStringLiteral("1"), QStringLiteral("1"),
                     QString::fromLatin1(c.copyUser));
        // A null sourceUser leaves the ::original interview out altogether, which differs from
        // having one with an empty user name.
        if (c.sourceUser)
            AddInterview(d, 501, QStringLiteral("1::original"), 100, QStringLiteral("1"), QStringLiteral("2"),
                         QString::fromLatin1(c.sourceUser));
    });
    // The import succeeds in all three cases: a differing interviewer is reported but does not
    // stop the copying.
    EXPECT_TRUE(Recall(path, QStringLiteral("A17")));
    if (*c.message == 0) {
        EXPECT_EQ(messages.Count(), 0) << Shown().toStdString();
    } else {
        // Stops here when no message came, so that Last is not asked for one.
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_TRUE(messages.Last().text.startsWith(QString::fromLatin1(c.message))) << Shown().toStdString();
    }
}

// INT02 against int02 passes silently. For int01, both a missing original and an original by int02
// give a message starting with the copy's user name.
INSTANTIATE_TEST_SUITE_P(Names, RecallUserNameTest,
                         ::testing::Values(UserNameCase{"CaseIgnored", "int02", "INT02", ""},
                                           UserNameCase{"NoSourceName", nullptr, "int01", "username:int01"},
                                           UserNameCase{"Differ", "int02", "int01", "username:int01"}),
                         [](const ::testing::TestParamInfo<UserNameCase>& info) { return std::string(info.param.name); });

// The source has user int01 and no ::original interview, the same setup that makes
// Import24HourRecall raise a message in the NoSourceName case. Zero messages therefore shows that
// this form skips the check.
TEST_F(Import24HourRecallTest, EarlierFormCopiesTheSameWithoutTheCheck)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Xmas"));
        AddInterview(d, 500, QStringLiteral("Day 1"), 100, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("int01"));
    });
    // Spelled out here because Recall calls the other form.
    window = std::make_unique<ImportFromKalorvaneDatabaseProgressDlg>();
    const auto source = OpenSource(path);
    EXPECT_TRUE(window->Import24HourRecall0(*db, source, QStringLiteral("A17"), QStringLiteral("Wave 1"), QDateTime()));
    source->CloseDB();
    EXPECT_EQ(NamesInWave(), QStringList{QStringLiteral("1:1")});
    EXPECT_EQ(messages.Count(), 0);
}

// Both runs pass the full 120 characters. The first stores 100 of them; the second must cut the
// name before searching, or it would miss that folder and add another.
TEST_F(Import24HourRecallTest, LongFolderNameIsCutToTheFieldAndFoundAgain)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Xmas"));
        AddInterview(d, 500, QStringLiteral("Day 1"), 100, QStringLiteral("1"), QStringLiteral("1"));
    });
    const QString longName = QString(120, QLatin1Char('w'));
    for (const char* tag : {"A1", "A2"}) {
        window = std::make_unique<ImportFromKalorvaneDatabaseProgressDlg>();
        const auto source = OpenSource(path);
        EXPECT_TRUE(window->Import24HourRecall(*db, source, QString::fromLatin1(tag), longName, QDateTime()));
        source->CloseDB();
    }
    // One folder with two documents: the second run reuses the folder and still adds its own copy,
    // though the source ids are the same.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders WHERE Name=?"), {longName.left(100)}), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=?"),
                    {db->FolderIdFromName(longName.left(100))}),
              2);
}

}  // namespace
