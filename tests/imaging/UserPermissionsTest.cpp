// Who may work at the imaging workstation: the country chosen from the
// user's permissions rows, the rights they give, the settings-file variant,
// and the session of each run.

#include "imaging/UserPermissions.h"

#include "controls/GetOptionDlg.h"
#include "core/GlobalX.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "support/ModalWindows.h"
#include "support/UserFileKinds.h"
#include "PhotoFrmV4Fixture.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Checks how a run settles the user's country and permission level, and whether it may start a
// session at all. Most tests grant rows in the permissions database of the fixture's project,
// start the window, then compare its country and level, the messages shown and the UserSessions
// rows. An attended start goes through Init, which may ask in the country dialog and ends the
// program when refused; InitUnattended returns its refusal as text instead. Others call
// UserPermissions directly, for the rows, the flags or the settings file. Grants have to be in
// place before the window starts.
class UserPermissionsTest : public ImagingTest::PhotoFrmV4Fixture {
protected:
    // The lines and the caption of the country dialog, answered by the step.
    struct Dialog {
        QString caption;
        QStringList lines;
        // Stays -1 if the dialog never appeared or had no row selected.
        int chosenRow = -1;
    };
    // Has to be called before the start that opens the dialog, since that start does not return
    // until the dialog is answered. The step keeps a reference to seen, which must therefore
    // outlive the dialog.
    void ExpectCountryDialog(Dialog& seen, bool ok)
    {
        TestSupport::WhenShown<GetOptionDlg>([&seen, ok](GetOptionDlg& dialog) {
            seen.caption = dialog.windowTitle();
            for (int i = 0; i < dialog.OptionsLB()->count(); ++i)
                seen.lines << dialog.OptionsLB()->item(i)->text();
            // Read before the click and without selecting anything, so this is the row the dialog
            // itself preselected.
            seen.chosenRow = dialog.OptionsLB()->currentRow();
            QTest::mouseClick(ok ? dialog.OKCmd() : dialog.CancelCmd(), Qt::LeftButton);
        });
    }
};

// Load gets the country choice as a callback, so the test can tell that one row settles the
// country without the callback being run.
TEST_F(UserPermissionsTest, OneRowNeedsNoDialog)
{
    bool asked = false;
    project.Grant(QStringLiteral("NZ"), QStringLiteral("keyer1"), false, false);
    auto projectDb = project.Project();
    auto permissions = project.Permissions();
    UserPermissions::Rights rights;
    EXPECT_TRUE(UserPermissions::Load(*projectDb, *permissions, QStringLiteral("keyer1"), QString(),
                                      [&asked](const TextDictionary&) {
                                          asked = true;
                                          return QString();
                                      },
                                      rights));
    EXPECT_FALSE(asked);
    EXPECT_EQ(rights.country, QStringLiteral("NZ"));
    EXPECT_EQ(rights.level, UserPermissions::kNoExtraRights);
}

// NZ is granted first but AU is listed first and preselected, so OK takes AU. Only the NZ row
// carries a flag; the expected level without extra rights shows that the rights come from the
// chosen country's row and are not merged over the user's rows.
TEST_F(UserPermissionsTest, TwoCountriesAskInTheCountryDialog)
{
    project.Grant(QStringLiteral("NZ"), QStringLiteral("keyer1"), false, true);
    project.Grant(QStringLiteral("AU"), QStringLiteral("keyer1"), false, false);
    Dialog seen;
    ExpectCountryDialog(seen, true);
    auto frm = OpenAsGranted();
    EXPECT_EQ(seen.caption, QStringLiteral("Country"));
    EXPECT_EQ(seen.lines, (QStringList{QStringLiteral("AU - keyer1"), QStringLiteral("NZ - keyer1")}));
    EXPECT_EQ(seen.chosenRow, 0);
    EXPECT_EQ(frm->SessionCountry(), QStringLiteral("AU"));
    EXPECT_EQ(frm->PermissionLevel(), UserPermissions::kNoExtraRights);
}

// The window is built here and Init called directly, because the run ends inside Init and the
// window is still needed for the last check.
TEST_F(UserPermissionsTest, CancelInTheCountryDialogEndsTheRunSilently)
{
    project.Grant(QStringLiteral("AU"), QStringLiteral("keyer1"), false, false);
    project.Grant(QStringLiteral("NZ"), QStringLiteral("keyer1"), false, false);
    Dialog seen;
    ExpectCountryDialog(seen, false);
    PhotoFrmV4 frm;
    EXPECT_THROW(frm.Init(QString()), TestSupport::ProcessEnded);
    // Two lines prove that the dialog did open, so the run ended by Cancel and not by an earlier
    // refusal.
    EXPECT_EQ(seen.lines.size(), 2);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_FALSE(frm.isVisible());
}

// The imaging window's start on a permissions database that is no database
// (a text file), a damaged one and one another program keeps to itself:
// one message in the sentence the window's open uses, the program ends
// without a session, and the file keeps its bytes.
TEST_F(UserPermissionsTest, AnUnusablePermissionsDatabaseIsToldInTheWindowsSentence)
{
    const QString path = project.Path(ImagingProject::kPermissionsDatabaseName);
    const QString shipped = path + QStringLiteral(".shipped");
    // Keeps a working copy aside, from which the second and third cases rebuild the file that the
    // first one replaces with text.
    ASSERT_TRUE(QFile::copy(path, shipped));
    const struct {
        const char* kind;
        // Puts the case's file at the path, which the loop has just cleared.
        std::function<void()> make;
        // True when another process is to hold the file during Init; the file itself is then
        // intact.
        bool exclusive;
        QString told;
    } cases[] = {
        {"a text file",
         [&] { TestSupport::WrittenFile(path, "UserName,Country\r\nkeyer1,AU\r\n"); },
         false, QStringLiteral("The file ") + path + QStringLiteral(" is not a Kalorvane database.")},
        {"its table's first page damaged",
         [&] {
             ASSERT_TRUE(QFile::copy(shipped, path));
             TestSupport::DamageFirstPage(path, QStringLiteral("Permissions"));
         },
         false, QStringLiteral("The database ") + path + QStringLiteral(" is damaged: part of the file cannot be read.")},
        {"kept to itself by another program", [&] { ASSERT_TRUE(QFile::copy(shipped, path)); }, true,
         QStringLiteral("The database ") + path +
             QStringLiteral(" is in use by another program: close it there and try again.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // QFile::copy does not overwrite an existing file, so the previous case's file has to go
        // first.
        QFile::remove(path);
        ASSERT_NO_FATAL_FAILURE(c.make());
        // A copy takes over the permissions of its source. Owner read and write are set so that
        // the message comes from the file's content or the hold, not from write protection.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // Declared outside the block below so that the hold lasts through Init.
        std::unique_ptr<TestSupport::OtherProgram> holder;
        if (c.exclusive) {
            holder = std::make_unique<TestSupport::OtherProgram>(path);
            ASSERT_TRUE(holder->Started() && holder->HoldExclusively());
        }
        // Taken once the file is made and any hold is in place, so a difference later can only
        // arise during the window's start.
        const QByteArray before = TestSupport::FileMd5(path);
        messages.Clear();
        PhotoFrmV4 frm;
        EXPECT_THROW(frm.Init(QString()), TestSupport::ProcessEnded);
        // Lets go of the file after Init has met the hold, and before the next case removes it.
        holder.reset();
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), c.told);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(project.Number(QStringLiteral("SELECT Count(*) FROM UserSessions")), 0) << "no session started";
        EXPECT_EQ(TestSupport::FileMd5(path), before);
    }
}

// A row with the country "-" gives every country. The product adds UK, a code the list shows
// without a name, ahead of the two named countries. OK without a selection made by the test then
// takes UK, and the level comes from the "-" row.
TEST_F(UserPermissionsTest, EveryCountryRowListsTheCountriesWithProductCountriesAdded)
{
    project.Grant(QStringLiteral("-"), QStringLiteral("keyer1"), true, false);
    project.RunInProject(QStringLiteral("INSERT INTO Products (ProductName, Country, Status) VALUES ('Shortbread', 'UK', 1)"));
    Dialog seen;
    ExpectCountryDialog(seen, true);
    auto frm = OpenAsGranted();
    EXPECT_EQ(seen.lines, (QStringList{QStringLiteral("UK"), QStringLiteral("AU - Australia"),
                                       QStringLiteral("NZ - New Zealand")}));
    EXPECT_EQ(frm->SessionCountry(), QStringLiteral("UK"));
    EXPECT_EQ(frm->PermissionLevel(), UserPermissions::kAdministrator);
}

// The only row belongs to keyer2, while the run's account is keyer1: full rights of another user
// do not count.
TEST_F(UserPermissionsTest, NoRowEndsTheRunWithItsMessage)
{
    project.Grant(QStringLiteral("AU"), QStringLiteral("keyer2"), true, true);
    PhotoFrmV4 frm;
    EXPECT_THROW(frm.Init(QString()), TestSupport::ProcessEnded);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("No user permissions were found."));
    EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
    EXPECT_FALSE(frm.isVisible());
}

// The granted row has the same blank name as the account, so a plain comparison of names would
// find it and give full rights. The start has to refuse the account before that.
TEST_F(UserPermissionsTest, AnAccountWithoutANameStartsNoSession)
{
    project.Grant(QStringLiteral("AU"), QString(), true, true);
    project.SetAccount(QString());
    PhotoFrmV4 frm;
    EXPECT_THROW(frm.Init(QString()), TestSupport::ProcessEnded);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), UserPermissions::kNoAccount);
    auto db = project.Project();
    auto sessions = db->OpenRecordset(QStringLiteral("SELECT * FROM UserSessions"));
    EXPECT_TRUE(sessions->IsEOF());
}

// The start-up synchronisation asks nobody: it takes the country from the
// user's own rows, "AU" first, and says which permission is missing.
TEST_F(UserPermissionsTest, AnUnattendedRunTakesTheCountryFromTheUsersOwnRows)
{
    const struct {
        const char* name;
        // A user may have several rows, one for each country; an empty list leaves the table
        // without rows.
        std::vector<std::pair<const char*, const char*>> rows;  // country, user
        bool settled;
        const char* country;
    } cases[] = {
        {"New Zealand rights only", {{"NZ", "keyer1"}}, true, "NZ"},
        {"Australia among others", {{"NZ", "keyer1"}, {"AU", "keyer1"}, {"UK", "keyer1"}}, true, "AU"},
        {"every country", {{"-", "keyer1"}}, true, "AU"},
        {"another user's row only", {{"AU", "keyer2"}}, false, ""},
        {"no row at all", {}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one project, so sessions of an earlier case would spoil the exact counts
        // below.
        project.RunInProject(QStringLiteral("DELETE FROM UserSessions"));
        {
            // Rows granted for earlier cases would add countries to this one. The block closes the
            // database before Grant writes the new rows.
            auto permissions = project.Permissions();
            permissions->Execute(QStringLiteral("DELETE FROM Permissions"));
            permissions->CloseDB();
        }
        for (const auto& [country, user] : c.rows)
            project.Grant(QString::fromLatin1(country), QString::fromLatin1(user), false, false);
        messages.Clear();
        PhotoFrmV4 frm;
        QString why;
        // A refusal comes back as false with the reason in why; unlike Init, no ProcessEnded is
        // expected here.
        EXPECT_EQ(frm.InitUnattended(why), c.settled);
        // Without a settled country the session country stays empty, which is what the last two
        // cases expect.
        EXPECT_EQ(frm.SessionCountry(), QString::fromLatin1(c.country));
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(messages.Count(), 0) << "nobody is asked, nothing is shown";
        if (c.settled) {
            EXPECT_TRUE(why.isEmpty());
            EXPECT_EQ(project.Number(QStringLiteral("SELECT Count(*) FROM UserSessions WHERE UserName='keyer1'")), 1);
        } else {
            // The reason names the user, the table and the file's full path, as nobody is there to
            // be asked.
            EXPECT_EQ(why, QStringLiteral("the user keyer1 has no imaging permission for any country: the Permissions "
                                          "table of ") +
                               project.Path(ImagingProject::kPermissionsDatabaseName) +
                               QStringLiteral(" has no row with that UserName (a Country, or \"-\" for every "
                                              "country)."));
            EXPECT_EQ(project.Number(QStringLiteral("SELECT Count(*) FROM UserSessions")), 0) << "no session started";
        }
    }
}

// The administrator flag wins over the approve flag: both together give 2, as does administrator
// alone, and approve alone gives 1. Neither gives 4, so the levels are codes and not a scale: the
// highest number carries the fewest rights.
TEST_F(UserPermissionsTest, TheFlagsGiveTheLevel)
{
    const struct {
        bool administrator, canApprove;
        int32_t level;
    } cases[] = {{true, true, 2}, {true, false, 2}, {false, true, 1}, {false, false, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(UserPermissions::LevelOf(c.administrator, c.canApprove), c.level);
    }
}

TEST_F(UserPermissionsTest, AKeyerSeesNeitherApproveNorChange)
{
    auto frm = Open(false, false);
    EXPECT_EQ(frm->PermissionLevel(), 4);
    // isVisibleTo asks whether the button would show along with its window, so the check does not
    // pass merely because the window is not on screen.
    EXPECT_FALSE(frm->ApproveCmd()->isVisibleTo(frm.get()));
    EXPECT_FALSE(frm->ChangeStatusCmd()->isVisibleTo(frm.get()));
    EXPECT_FALSE(frm->CanApprove());
}

// The level is 2 and not the approver's 1, yet CanApprove holds: an administrator may approve as
// well.
TEST_F(UserPermissionsTest, BothFlagsMakeAnAdministrator)
{
    auto frm = Open(true, true);
    EXPECT_EQ(frm->PermissionLevel(), 2);
    EXPECT_TRUE(frm->IsAdministrator());
    EXPECT_TRUE(frm->CanApprove());
}

// The file gives rights in two ways: by the Administrators and CanApprove lists, with names parted
// by semicolons, or by a line of the user's own holding country and level. Names must match whole,
// so keyer10 in a list gives keyer1 nothing. A user found in a list gets AU; one found in both
// gets the administrator's level 2. For the own line, "NZ;4" gives country NZ and level 4, while
// "NZ" lacks the level and "NZL;1" fails on its three-letter country.
TEST_F(UserPermissionsTest, TheSettingsFileNamesWholeUsers)
{
    const QString ini = project.Path(QStringLiteral("users.INI"));
    const struct {
        const char* name;
        const char* text;
        bool settled;
        QString country;
        int32_t level;
        // Empty where the load succeeds and shows nothing.
        QString message;
    } cases[] = {
        {"part of a longer name", "CanApprove=keyer2;keyer10\r\n", false, QString(), 0,
         QStringLiteral("Missing user configuration data.")},
        {"approver by whole name", "CanApprove=keyer2;keyer1\r\n", true, QStringLiteral("AU"), 1, QString()},
        {"administrator", "Administrators=boss;keyer1\r\nCanApprove=keyer1\r\n", true, QStringLiteral("AU"), 2, QString()},
        {"own line", "keyer1=NZ;4\r\n", true, QStringLiteral("NZ"), 4, QString()},
        {"no level", "keyer1=NZ\r\n", false, QString(), 0,
         QStringLiteral("User not configured correctly (country;permissions).")},
        {"long country", "keyer1=NZL;1\r\n", false, QString(), 0, QStringLiteral("Invalid country code.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        QFile file(ini);
        // Truncating matters because the cases reuse one file: the tail of a longer text would
        // otherwise remain behind a shorter one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // Closing flushes the buffered text, which LoadFromIni then reads through the path.
        file.close();
        // Fresh for each case, so a refused load is seen to leave the country empty and the level
        // 0, not values from the case before.
        UserPermissions::Rights rights;
        EXPECT_EQ(UserPermissions::LoadFromIni(ini, QStringLiteral("keyer1"), rights), c.settled);
        EXPECT_EQ(rights.country, c.country);
        EXPECT_EQ(rights.level, c.level);
        // The last message is asked for only when there is one.
        EXPECT_EQ(messages.Count() ? messages.Last().mainInstruction : QString(), c.message);
    }
    UserPermissions::Rights rights;
    messages.Clear();
    EXPECT_FALSE(UserPermissions::LoadFromIni(project.Path(QStringLiteral("missing.INI")), QStringLiteral("keyer1"), rights));
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("INI file is missing."));
}

// Follows one session through its life: Init creates the row with a start time and no end, a save
// stamps the product with its id and user, and closing the window fills in the end time.
TEST_F(UserPermissionsTest, ASessionRunsFromInitToClosing)
{
    auto frm = Open(true, true);
    const int32_t sessionId = frm->SessionId();
    EXPECT_GT(sessionId, 0);
    {
        auto db = project.Project();
        auto session = db->OpenRecordset(QStringLiteral("SELECT * FROM UserSessions WHERE Id=?"), 0, false, {sessionId});
        ASSERT_FALSE(session->IsEOF());
        EXPECT_EQ(session->FValueStr(QStringLiteral("UserName")), QStringLiteral("keyer1"));
        EXPECT_FALSE(session->FValue(QStringLiteral("StartTime")).isNull());
        EXPECT_TRUE(session->FValue(QStringLiteral("EndTime")).isNull());
        session->CloseRS();
        db->CloseDB();
    }
    // A save writes the session's id into the product.
    frm->SelectRow(0);
    const int32_t productId = frm->CurrentProductId();
    // -1 means that no product is selected, and the edit below would have nothing to change.
    ASSERT_NE(productId, -1);
    // F5 saves the product, so a value is changed first to give the save something to write.
    KeyCell(frm->InfoGrid(), 0, 1, QStringLiteral("renamed"));
    QTest::keyClick(frm->ProductsLB(), Qt::Key_F5);
    // The end time is written on closing, so the window has to close before the session row is
    // read again.
    frm->close();
    auto db = project.Project();
    auto product = db->OpenRecordset(QStringLiteral("SELECT * FROM Products WHERE Id=?"), 0, false, {productId});
    // The fallback of 0 cannot equal the session's id, which was checked to be above 0, so a
    // product without a session id fails here.
    EXPECT_EQ(product->FValueLng(QStringLiteral("SessionID"), 0), sessionId);
    EXPECT_EQ(product->FValueStr(QStringLiteral("LastModifiedBy")), QStringLiteral("keyer1"));
    product->CloseRS();
    auto session = db->OpenRecordset(QStringLiteral("SELECT * FROM UserSessions WHERE Id=?"), 0, false, {sessionId});
    EXPECT_FALSE(session->FValue(QStringLiteral("EndTime")).isNull());
    session->CloseRS();
    db->CloseDB();
}

}  // namespace
