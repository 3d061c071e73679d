// The upgrade of a food database file of an older schema version. The
// steps run on a working copy beside the file; the file itself is written
// back only after every step succeeded and a dated backup of it exists, so
// any failure before that leaves the user's file as it was. The copy has a name
// of its own run (a killed run's copy and journal never meet the next one)
// and goes, with its journal, however the run ends.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/CompactAndRepairTool.h"
#include "data/DBClassSchema.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/FileCompaction.h"
#include "db/MyTableDefs.h"
#include "db/WorkingCopies.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>

namespace {

using GlobalX::kCrLf;
// "diets" and "DIETS" are shown as "Diets".
QString Capitalised(const QString& text)
{
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString ReadOnlyRefusal(const QString& title)
{
    return QStringLiteral("Cannot open database ") + Capitalised(title) + QStringLiteral(" .") + kCrLf + kCrLf +
           QStringLiteral("You are attempting to open the database for read-only access. This database was created "
                          "by an earlier version of Kalorvane and ") +
           QStringLiteral("needs to be opened for read-write access first.");
}

// The backup is named as the file is written, so the user finds it beside
// the database under that very name.
QString UpgradeQuestion(const QString& title, const QString& backupName)
{
    const QString upper = title.toUpper();
    const QString caution = MainModule::IsMenuvale()
                                ? QStringLiteral("If you continue you will not be able to open ")
                                : QStringLiteral("CAUTION: If you continue you will not be able to open ");
    return QStringLiteral("The database ") + upper + QStringLiteral(" was created using an earlier version of Kalorvane. ") +
           GlobalX::GetAppTitle() + QLatin1Char(' ') + QString::number(GlobalX::GetVersionMajor()) +
           QStringLiteral(" needs to modify this database before it can be opened.") +
           QStringLiteral(" Before upgrading Kalorvane will make a backup copy with the name ") + backupName +
           QStringLiteral(".") + kCrLf + kCrLf + caution + upper +
           QStringLiteral(" with earlier versions of Kalorvane.") + kCrLf + kCrLf + QStringLiteral("Upgrade now?");
}

// The older version 3 of the program, which would write the report data,
// never exists beside this one: a version-5 file is upgraded without the
// report, if the user agrees.
QString NoReportQuestion()
{
    return QStringLiteral("Cannot generate upgrade report. Upgrade anyway?") + kCrLf + kCrLf +
           QStringLiteral("To generate an upgrade report for this database Kalorvane Version 3 must be installed. ") +
           QStringLiteral("The upgrade report will show important changes in the nutrition labelling information "
                          "generated with version 3 as compared to the latest version. ") +
           QStringLiteral("If this is an important database, it is recommended that you re-install Kalorvane version "
                          "3 on this computer before converting this database.");
}

// An engine error of an odd older file, in the words of its description.
void ShowConversionFailure(const KvError& error)
{
    GlobalX::ShowError(QStringLiteral("Unable to convert database: ") + error.Description());
}

QString FileBeside(const QString& path, const QString& suffix)
{
    const QString folder = GlobalX::GetFolderPart(path);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + GlobalX::GetFileTitle(path) + suffix;
}

// Whether some step starts from each version from the file's on; the
// highest version a step must start from depends on the database's kind.
bool StepsReachCurrent(const std::vector<DBClass::SchemaStep>& steps, int32_t version, int32_t lastFrom)
{
    for (int32_t v = version; v <= lastFrom; ++v)
        if (std::none_of(steps.begin(), steps.end(),
                         [v](const DBClass::SchemaStep& s) { return v >= s.fromLow && v <= s.fromHigh; }))
            return false;
    return true;
}

}  // namespace

QString DBClass::UpgradeWorkingCopyPath(const QString& path)
{
    return FileBeside(path, QStringLiteral(".TMP"));
}

QString DBClass::UpgradeBackupPath(const QString& path, const QDate& day)
{
    const QString extension = GlobalX::GetFileExtension(path);
    return FileBeside(path, QStringLiteral(" Backup ") + day.toString(QStringLiteral("dd-MM-yyyy")) +
                                (extension.isEmpty() ? QString() : QLatin1Char('.') + extension));
}

std::vector<DBClass::SchemaStep> DBClass::SchemaSteps()
{
    return {
        {1, 4, QStringLiteral("ConvertOldDatabase"), [](DBClass& db, bool& ok) { db.ConvertOldDatabase(ok); }, true},
        {5, 5, QStringLiteral("ConvertVersion5To6"), [](DBClass& db, bool& ok) { db.ConvertVersion5To6(ok); }, true},
        // The steps to 14 leave the driver's flag as it passes it: True.
        {6, 6, QStringLiteral("UpgradeToVersion7"), [](DBClass& db, bool& ok) { ok = true; db.UpgradeToVersion7(ok); }, true},
        {7, 7, QStringLiteral("UpgradeToVersion8"), [](DBClass& db, bool& ok) { ok = true; db.UpgradeToVersion8(ok); }, true},
        {8, 8, QStringLiteral("UpgradeToVersion9"), [](DBClass& db, bool& ok) { ok = true; db.UpgradeToVersion9(ok); }},
        {9, 9, QStringLiteral("UpgradeToVersion10"), [](DBClass& db, bool& ok) { ok = true; db.UpgradeToVersion10(ok); }},
        {10, 10, QStringLiteral("UpgradeToVersion11"), [](DBClass& db, bool& ok) { ok = true; db.UpgradeToVersion11(ok); }},
        {11, 11, QStringLiteral("UpgradeToVersion12"), [](DBClass& db, bool& ok) { ok = true; db.UpgradeToVersion12(ok); }},
        {12, 12, QStringLiteral("UpgradeToVersion13"), [](DBClass& db, bool& ok) { ok = true; db.UpgradeToVersion13(ok); }},
        {13, 13, QStringLiteral("UpgradeToVersion14"), [](DBClass& db, bool& ok) { ok = true; db.UpgradeToVersion14(ok); }},
        {14, 14, QStringLiteral("UpgradeToVersion15"), [](DBClass& db, bool& ok) { db.UpgradeToVersion15(ok); }},
        {15, 15, QStringLiteral("UpgradeToVersion16"), [](DBClass& db, bool& ok) { db.UpgradeToVersion16(ok); }},
        {16, 16, QStringLiteral("UpgradeToVersion17"), [](DBClass& db, bool& ok) { db.UpgradeToVersion17(ok); }},
        {17, 17, QStringLiteral("UpgradeToVersion18"), [](DBClass& db, bool& ok) { db.UpgradeToVersion18(ok); }},
        {18, 18, QStringLiteral("UpgradeToVersion19"), [](DBClass& db, bool& ok) { db.UpgradeToVersion19(ok); }},
        // Run only while the version is not current: for edition 3.
        {19, 19, QStringLiteral("UpgradeToVersion20"), [](DBClass& db, bool& ok) { db.UpgradeToVersion20(ok); }},
    };
}

void DBClass::UpgradeDatabase(const QString& path, bool& success, int32_t& oldVersion)
{
    UpgradeDatabaseBySteps(SchemaSteps(), path, success, oldVersion);
}

void DBClass::UpgradeDatabaseBySteps(const std::vector<SchemaStep>& steps, const QString& path, bool& success,
                                     int32_t& oldVersion)
{
    DebugMod::Proc trace(5110001);
    success = false;
    const QString title = GlobalX::GetFileTitle(path);
    if (!Connection().Updatable()) {
        GlobalX::ShowError(ReadOnlyRefusal(title));
        CloseDB();
        return;
    }
    // The upgrade rewrites the file: one another program holds now is left
    // as it is, the user told which file and why.
    if (const QString refusal = Connection().WriteRefusal(); !refusal.isEmpty()) {
        GlobalX::ShowError(QStringLiteral("Cannot open database ") + Capitalised(title) + QStringLiteral(".") + kCrLf +
                           kCrLf + refusal);
        CloseDB();
        return;
    }
    oldVersion = ReadSchemaVersion();
    const bool wasBelowVersion5 = oldVersion < 5;
    // The kind is read afresh from this file while it is open: the version
    // it must reach depends on it.
    m_applicationEdition = 0;
    const int32_t edition = DatabaseApplicationEdition();
    // A file this build has no steps for is refused before anything is
    // asked or written; a kind not yet known may still become edition 3.
    const int32_t lastFrom = edition == 0 || edition == LabellingEdition ? CurrentVersionEdition3 - 1
                                                                           : CurrentVersion - 1;
    if (!StepsReachCurrent(steps, oldVersion, lastFrom)) {
        GlobalX::ShowError(QStringLiteral("The database ") + path +
                           QStringLiteral(" was created by an earlier version of Kalorvane (database version ") +
                           QString::number(oldVersion) + QStringLiteral(").") + kCrLf + kCrLf +
                           QStringLiteral("This version of Kalorvane cannot convert it. The file has not been changed."));
        CloseDB();
        return;
    }
    // The backup is named, and later made, for the day the user was asked.
    const QDateTime asked = QDateTime::currentDateTime();
    const QString backupPath = BackupPath(path, BackupKind::Upgrade, asked);
    if (!m_upgradeAgreed && !GlobalX::AskQuestion(UpgradeQuestion(title, QFileInfo(backupPath).fileName()),
                                                  QStringLiteral("Upgrade ") + Capitalised(title))) {
        CloseDB();
        return;
    }
    // Another program may have taken the file while the question waited:
    // it is asked for again before the file is closed and replaced.
    if (const QString refusal = Connection().WriteRefusal(); !refusal.isEmpty()) {
        GlobalX::ShowError(QStringLiteral("Cannot open database ") + Capitalised(title) + QStringLiteral(".") + kCrLf +
                           kCrLf + refusal);
        CloseDB();
        return;
    }
    // Another copy of the program with the file open is asked to close it
    // first: the upgraded file is not one it can read.
    if (!CompactAndRepairTool::OtherCopiesClosed(path)) {
        CloseDB();
        return;
    }
    // A version-5 file gets no report: that is asked before the file is
    // taken, so nobody waits while the user reads it.
    if (oldVersion == 5 && !m_upgradeAgreed && !GlobalX::AskQuestion(NoReportQuestion())) {
        CloseDB();
        return;
    }
    CloseDB();

    // The file is held for this run alone from the copy of what it holds to
    // the write-back of the upgraded copy into it: another program's commit
    // lands before the copy (and is upgraded with it) or after the upgrade,
    // and its connection goes on with the upgraded file, whose inode and
    // access are the file's own. Killed anywhere, the file is as it was or
    // upgraded.
    const QString workingCopy = WorkingCopies::NewPath(path, QStringLiteral("upgrade"));
    const WorkingCopies::Guard removeCopy(workingCopy);
    FileCompaction held(path, workingCopy);
    if (const DaoErr::Mapped taken = held.Hold(); taken.number != 0) {
        GlobalX::ShowError(QStringLiteral("Cannot open database ") + Capitalised(title) + QStringLiteral(".") + kCrLf +
                           kCrLf +
                           (DaoErr::IsFileBusy(taken.number) ? MyDatabase::HeldRefusal(path) : taken.description));
        return;
    }
    if (const DaoErr::Mapped copied = held.CopyHeldFile(); copied.number != 0) {
        held.Release();
        GlobalX::ShowError(QStringLiteral("Unable to create copy of database: ") + copied.description);
        return;
    }
    DebugMod::MarkLineText(5110002, QStringLiteral("path=") + workingCopy);
    WER::Assert(GlobalX::FileExists(workingCopy), QStringLiteral("DBC828232370"));
    bool opened = false;
    OpenConnection(workingCopy, opened, true, true);
    if (!opened) {
        held.Release();
        return;
    }
    const int32_t copyVersion = ReadSchemaVersion();
    if (copyVersion == 5)
        Connection().Execute(QStringLiteral("UPDATE Documents SET CObj=NULL;"));
    CloseDB();

    ProgressMod::ShowProgress(CurrentSchemaVersion() - 4, QStringLiteral("Upgrading ") + title + QStringLiteral("..."));
    // Nothing is told while the file is held: others wait for it.
    const auto fail = [this, &held] {
        ProgressMod::HideProgress();
        CloseDB();
        held.Release();
    };
    ProgressMod::StepProgress(-1);
    if (!CompactDB(workingCopy, kCurrentFileFormat))
        return fail();
    ProgressMod::StepProgress(-1);
    OpenConnection(workingCopy, opened, true, true);
    if (!opened)
        return fail();
    ProgressMod::StepProgress(-1);

    for (const SchemaStep& step : steps) {
        if (IsCurrentSchemaVersion())
            break;
        const int32_t version = ReadSchemaVersion();
        // A file that reaches version 6 without a kind gets one before the
        // step from 6: the kind decides the version it must reach.
        if (version == 6 && DatabaseApplicationEdition() == 0) {
            if (wasBelowVersion5)
                SetDatabaseApplicationEdition(4);
            else if (MainModule::IsMenuvale())
                SetDatabaseApplicationEdition(1);
            else
                SetDatabaseApplicationEdition(HasLabellingContent() ? LabellingEdition : 4);
            if (IsCurrentSchemaVersion())
                break;
        }
        if (version >= step.fromLow && version <= step.fromHigh) {
            DebugMod::MarkLineText(5110003, step.name);
            bool stepSucceeded = false;
            // A step's error ends the upgrade with the working copy closed
            // and the progress window gone; the user's file is untouched.
            // An engine error of an odd older file is told to the user, as
            // the conversions tell theirs; a developer's machine sees it raised.
            try {
                step.run(*this, stepSucceeded);
            } catch (const KvError& error) {
                fail();
                if (DevEnvSwitch())
                    throw;
                ShowConversionFailure(error);
                return;
            } catch (...) {
                fail();
                throw;
            }
            if (!stepSucceeded)
                return fail();
            WER::Assert(ReadSchemaVersion() > version, QStringLiteral("DBC828232371-") + step.name);
        }
        if (step.stepsBar)
            ProgressMod::StepProgress(-1);
    }
    if (!IsCurrentSchemaVersion())
        WER::FatalError(QStringLiteral("DBC828232377"), true);
    try {
        AddTemplateSchema();
        AddDefaultLabelSettings();
    } catch (const KvError& error) {
        fail();
        if (DevEnvSwitch())
            throw;
        ShowConversionFailure(error);
        return;
    }

    ProgressMod::StepProgress(-1);
    CloseDB();
    // The backup is the held file's bytes, read through its own connection.
    if (const DaoErr::Mapped kept = held.KeepCopyAt(GlobalX::FileSystemPath(backupPath)); kept.number != 0) {
        held.Release();
        ProgressMod::HideProgress();
        GlobalX::ShowError(QStringLiteral("Unable to create copy of database: ") + kept.description);
        return;
    }
    ProgressMod::StepProgress(-1);
    if (const DaoErr::Mapped written = held.WriteBackCopy(); written.number != 0) {
        held.Release();
        ProgressMod::HideProgress();
        GlobalX::ShowError(QStringLiteral("Unable to update database: ") + written.description);
        return;
    }
    held.Release();
    ProgressMod::StepProgress(-1);
    DebugMod::MarkLineText(5110004, QStringLiteral("path=") + path);
    WER::Assert(IsValidDatabasePath(path), QStringLiteral("DBC828232372"));
    OpenConnection(path, opened, false, false);
    if (!opened) {
        ProgressMod::HideProgress();
        return;
    }
    ProgressMod::HideProgress();
    DebugMod::SafeDoEvents();
    m_upgradedFrom = oldVersion;
    m_upgradeBackup = backupPath;
    success = true;
}

QString DBClass::UpgradeTemplatePath()
{
    QString name = QStringLiteral("Standard.kvt");
    if (MainModule::IsMenuvale())
        name = QStringLiteral("Menuvale.mvbt");
    else if (DatabaseApplicationEdition() == LabellingEdition)
        name = QStringLiteral("Labelling.kvt");
    return GlobalX::GetTemplatesFolder() + QLatin1Char('/') + name;
}

void DBClass::AddTemplateSchema()
{
    DebugMod::Proc trace(5110005);
    const QString path = UpgradeTemplatePath();
    if (!GlobalX::FileExists(path)) {
        DebugMod::MarkLineText(5110006, QStringLiteral("no template ") + path);
        return;
    }
    const auto model = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    if (!model)
        Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("DBClass"), DAODBEngine::LastErrorDescription());
    QStringList added;
    try {
        added = Connection().AddSchemaOf(*model);
    } catch (...) {
        model->CloseDB();
        throw;
    }
    model->CloseDB();
    DebugMod::MarkLineText(5110007, QStringLiteral("added ") + added.join(QStringLiteral(", ")));
}

void DBClass::AddDefaultLabelSettings()
{
    DebugMod::Proc trace(5110008);
    MyDatabase& db = Connection();
    if (!db.TableDefs().Exists(DBClassSchema::kLabelProperties))
        return;
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM LabelProperties;"), DAOConst::dbOpenSnapshot);
    const bool empty = !rs->IsEOF() && rs->FieldValue(0).toInt() == 0;
    rs->CloseRS();
    if (empty)
        db.Execute(QStringLiteral("INSERT INTO LabelProperties (Name) VALUES (?);"),
                   {DBClassSchema::kDefaultLabelSettings});
}

// ---- Conversions of versions 1 to 5 --------------------------------------------------

namespace {

// Runs a conversion under the upgrade's error trap (none on a developer's
// machine): an error is shown with its number and ends it.
bool Converted(DBClass& database, const std::function<void()>& conversion)
{
    if (DevEnvSwitch()) {
        conversion();
        return true;
    }
    try {
        conversion();
        return true;
    } catch (const KvError& error) {
        ShowConversionFailure(error);
    }
    database.CloseDB();
    return false;
}

}  // namespace

void DBClass::ConvertOldDatabase(bool& success)
{
    DebugMod::Proc trace(5110010);
    success = false;
    const int32_t version = ReadSchemaVersion();
    WER::Assert(version >= 1 && version < 6, QStringLiteral("DBC828232373"));
    const bool converted = Converted(*this, [this] {
        if (ReadSchemaVersion() == 1)
            UpgradeToVersion2();
        WER::Assert(ReadSchemaVersion() > 1, QStringLiteral("DBC828232374"));
        if (ReadSchemaVersion() == 2)
            UpgradeToVersion3(Connection());
        WER::Assert(ReadSchemaVersion() > 2, QStringLiteral("DBC828232375"));
        const int32_t now = ReadSchemaVersion();
        if (now == 3 || now == 4) {
            WER::Assert(!Connection().name().isEmpty(), QStringLiteral("DBC828232376"));
            UpgradeToVersion5(Connection());
        }
    });
    if (!converted)
        return;
    WER::Assert(ReadSchemaVersion() == 5, QStringLiteral("DBC828232378"));
    success = true;
}

void DBClass::ConvertVersion5To6(bool& success)
{
    DebugMod::Proc trace(5110011);
    success = false;
    WER::Assert(ReadSchemaVersion() == 5 && !Connection().name().isEmpty(), QStringLiteral("DBC828232379"));
    const bool converted = Converted(*this, [this] {
        UpgradeToVersion6();
        FixDocFoodItemsGridColsBug(true);
    });
    if (!converted)
        return;
    WER::Assert(ReadSchemaVersion() == 6, QStringLiteral("DBC828232380"));
    success = true;
}
