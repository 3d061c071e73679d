// Creating, opening and closing the food database, its transactions and
// its record access.

#include "data/DBClass.h"

#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "core/Switches.h"
#include "core/TimerClass.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClassSchema.h"
#include "data/DataSources.h"
#include "data/DatabaseFileState.h"
#include "data/PublishedFiles.h"
#include "data/RepairLosses.h"
#include "data/Server.h"
#include "db/DaoErrors.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "data/CompactAndRepairTool.h"
#include "db/PresenceMarks.h"

#include <QHash>
#include "db/WorkingCopies.h"
#include "nutrition/DocCalc.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/Nutrients.h"
#include "nutrition/RecordReads.h"
#include "nutrition/XList.h"

#include <QScopeGuard>

#include <exception>
#include <optional>

// Takes a database file from a path to a usable object and back again. OpenDB2 is the full open:
// it closes what was open, lets OpenDB1 connect, check, upgrade and load, then reads Properties.
// Damage met at either stage leads to an offered repair and another open. The database that holds
// the program role, kept in a file-level pointer, also sets program-wide state such as the current
// nutrients, the data sources and the calculation switches, and CloseDB gives that role up. The
// rest covers transactions, record access and recognising study databases by file title.
const QString DBClass::kModule = QStringLiteral("DBClass");

namespace {

// The files each database object has marked as open by this copy.
QHash<const DBClass*, QString>& MarkedFiles()
{
    // The key is the object's address, so an entry has to go before its object does;
    // CloseConnection sees to that.
    static QHash<const DBClass*, QString> marked;
    return marked;
}

// Works from the path noted when the mark was made, not from the object's current path, which an
// open may have cleared or changed since. A database without a mark is passed over, so this can
// run at each close.
void UnmarkPresence(const DBClass* db)
{
    const auto found = MarkedFiles().find(db);
    if (found == MarkedFiles().end())
        return;
    PresenceMarks::Unmark(*found);
    MarkedFiles().erase(found);
}

void MarkPresence(const DBClass* db, const QString& path)
{
    // The earlier mark goes first: the insert below would overwrite its path, and the old mark
    // could then no longer be found and removed.
    UnmarkPresence(db);
    PresenceMarks::Mark(path);
    MarkedFiles().insert(db, path);
}

}  // namespace

namespace {

// Where the password of protected files made by other programs is kept;
// our own files carry none, so it is empty unless a user sets it.
const QString kPasswordSection = QStringLiteral("General");
const QString kPasswordKey = QStringLiteral("DatabasePassword");

using DBClassSchema::kPrimaryKey;
using GlobalX::kCrLf;

const QString kStatusOpening = QStringLiteral("Opening database");
const QString kRefField = QStringLiteral("RefDataSourcePathName");
const QString kPIPField = QStringLiteral("IsPIPDatabase");
const QString kCalculations = QStringLiteral("Calculations");
// A reference file that was renamed when a newer one took its name.
const QString kAustralianRdis = QStringLiteral("Australian RDIs");
const QString kAustralianRdisSuperseded = QStringLiteral("NHMRC Australian RDIs 1991 [Superceded]");
// The Properties values every open reads; a row without one of them is damaged.
const QStringList kRequiredPropertiesColumns = {
    QStringLiteral("DeletedItemsfolder"), QStringLiteral("TemplatesFolder"), QStringLiteral("StartUpTemplateID"),
    QStringLiteral("IsAllowSelectionFromDatabase"), QStringLiteral("IsAllowSelectionFromDataSources")};
// Data sources below this id are published with the program.
constexpr int32_t kFirstUserDataSourceId = 256;

// The database whose facts are the program's (see DBClass::ProgramDatabase).
DBClass* g_programDatabase = nullptr;

// The folder whose data sources go with the database at path: its own
// folder; none for a database on a server.
QString DataSourcesFolder(const QString& path)
{
    const bool remote = GlobalX::IsServerPath(path) || MainModule::IsURL(path);
    return remote ? QString() : GlobalX::GetParentFolderPath(path);
}

void Status(const QString& text)
{
    AppEvents::Instance().SetStatusMsg(text);
}

}  // namespace

DBClass::DBClass()
    : m_databasePassword(Win32API::GetSetting(kPasswordSection, kPasswordKey, QString()))
{
    WER::Assert(!m_db, QStringLiteral("DBC9823981111"));
    // The link lasts as long as the object, not just while a database is open. The lambda holds a
    // bare this, so the destructor has to cut the link itself.
    m_documentChangedLink = QObject::connect(&AppEvents::Instance(), &AppEvents::DocumentChanged,
                                             [this](const QString& databasePath, int32_t docId) {
                                                 OnDocumentChanged(databasePath, docId);
                                             });
}

DBClass::~DBClass()
{
    QObject::disconnect(m_documentChangedLink);
    // Trapped because CloseDB passes on a failure to write the catalogue flags, and an exception
    // must not leave a destructor.
    Err::Trap([this] { CloseDB(); });
    // CloseDB returns early when there is no connection and then leaves the role alone. This check
    // keeps the pointer from outliving the object it points to.
    if (g_programDatabase == this)
        g_programDatabase = nullptr;
}

DBClass* DBClass::ProgramDatabase()
{
    return g_programDatabase;
}

bool DBClass::IsProgramDatabase() const
{
    return g_programDatabase == this;
}

// Takes the role only when nobody holds it, and answers whether this database holds it now. The
// holder gets true on each call; a second database gets false and so leaves the program-wide state
// alone.
bool DBClass::ClaimProgramRoleWhenFree()
{
    if (!g_programDatabase)
        g_programDatabase = this;
    return IsProgramDatabase();
}

void DBClass::ReleaseProgramRole()
{
    if (!IsProgramDatabase())
        return;
    // The shared catalogue and default ids are cleared only when they belong to this database.
    // During a failed open it can hold the role while the previous database's catalogue is still
    // the current one.
    if (m_nutrients && CurrentNutrients() == m_nutrients) {
        SetCurrentNutrients(nullptr);
        SetDefaultEnergyNutrientID(0);
        SetDefaultCHONutrientID(0);
    }
    g_programDatabase = nullptr;
}

void DBClass::ReinstallProgramFacts()
{
    DebugMod::Proc trace(5101022);
    if (!m_db)
        return;
    // Only what the failed open had replaced is put back.
    if (!m_nutrients || CurrentNutrients() != m_nutrients)
        InstallCatalogue();
    // A failed open may already have pointed the shared data sources at its own folder. When both
    // databases lie in the same folder, nothing has to be loaded again.
    if (Server::Instance().DataSources().dbfolder() != DataSourcesFolder(m_path)) {
        LoadDataSources(m_path);
        Publics::ClearFoodNamesList();
    }
    // Set without a comparison, because the failed open may have put its own switches in place
    // before it failed.
    SetCalculationSwitches();
}

// Takes the role before opening, so that the open loads program-wide data for this database even
// while another one holds the role. On failure the role goes back to the previous holder, which
// then restores its own facts. If this database was itself the holder, the role ends up free,
// because its old connection was closed on the way.
bool DBClass::OpenAsProgramDatabase(const QString& path)
{
    DebugMod::Proc trace(5101023);
    DBClass* const before = g_programDatabase;
    g_programDatabase = this;
    if (OpenDB2(path) && !iserror())
        return true;
    // Needed when the open returned true but iserror() is set, as the connection is then still
    // there. With no connection left this call does nothing.
    CloseDB(false);
    g_programDatabase = before == this ? nullptr : before;
    if (g_programDatabase)
        g_programDatabase->ReinstallProgramFacts();
    return false;
}

bool DBClass::OpenDB2(const QString& path, bool readOnly)
{
    DebugMod::Proc trace(5101001);
    const ClosedForWork away(*this);
    TimerClass stopwatch;
    stopwatch.Reset();
    DebugMod::WriteLog(QStringLiteral("BEGIN OPEN DATABASE ") + path, false, false);
    CloseDB(false);
    // The earlier database is already closed at this point, so a bad path leaves the object with
    // nothing open, an empty path and the error flag set.
    if (path.isEmpty() || !IsValidDatabasePath(path)) {
        m_path.clear();
        m_errorFlag = true;
        return false;
    }
    Status(kStatusOpening);
    bool success = false;
    OpenDB1(path, success, false, readOnly);
    if (!success) {
        m_errorFlag = true;
        return false;
    }
    std::optional<QString> damage;
    try {
        Status(QStringLiteral("Preparing database objects"));
        m_applicationEdition = 0;
        ReadPropertiesAfterOpen(path);
        CheckDocumentDataSources();
        WER::Assert(FolderExists2(-1), QStringLiteral("DBC989"));
        DebugMod::WriteLog(QStringLiteral("END OPEN DATABASE ") + path + QStringLiteral("  - time=") +
                               stopwatch.ElapsedSeconds() + QStringLiteral("secs"),
                           false, false);
        // A database opened while another holds the role installs nothing program-wide. Its own
        // catalogue is built when Nutrients() is first asked for it.
        if (ClaimProgramRoleWhenFree())
            InstallCatalogue();
        GenerateUpgradeReport();
    } catch (...) {
        // Copied before the trapped closes below, which may meet errors of their own and so change
        // what the current error is.
        const Err::Info error = Err::Current();
        // A busy file is sorted out before damage and before the general report: it needs neither
        // a repair nor an error report, only a message and a closed connection.
        if (DaoErr::IsFileBusy(error.number)) {
            Err::Trap([this] { CloseDB(false); });
            m_path.clear();
            RefuseBusyOpen(path, error.description);
            return false;
        }
        if (!DaoErr::IsDamagedFile(error.number)) {
            WER::ReportError(kModule, QStringLiteral("OpenDB2"));
            // The handler returns only under "-ide": the half-open database goes.
            m_errorFlag = m_errorFlag || DebugMod::ErrNumber() != 0;
            MainModule::HideWelcome();
            GlobalX::ShowError(QStringLiteral("Unable to open ") + path + kCrLf + kCrLf + DebugMod::ErrDescription() +
                               QStringLiteral(" [") + DebugMod::ErrSource() + QStringLiteral("]"));
            if (!Err::Trap([this] { CloseDB(false); }))
                WER::ReportError(kModule, QStringLiteral("OpenDB2"), WER::ExpectEngine);
            m_path.clear();
            return false;
        }
        damage = error.description;
        Err::Trap([this] { CloseDB(false); });
        m_path.clear();
    }
    // The repair and the open again run outside the handler: inside it the
    // damage handled would read as the error of every call they make.
    if (damage && !(RepairDamagedFile(path, *damage) && OpenDB2(path, readOnly))) {
        // Reached when the repair was declined or failed, or when the repaired file did not open.
        // If both steps worked, the nested OpenDB2 has already left this object fully open and the
        // method falls through to true.
        m_errorFlag = true;
        return false;
    }
    return true;
}

// Runs the first stage only, and for writing. The Properties values that ReadPropertiesAfterOpen
// loads, such as the folder ids and the reference file name, are not refreshed, and a database
// open before is not taken through CloseDB.
void DBClass::OpenDb(const QString& fn, bool& success, bool silent)
{
    DebugMod::Proc trace(5101005);
    OpenDB1(fn, success, silent);
}

// The order of the steps matters. Leftovers go before the connection opens, the file and version
// checks run before code that relies on the current schema, and the path is recorded only after
// the loading steps. The outcome comes back in success, not as a return value.
void DBClass::OpenDB1(const QString& path, bool& success, bool silent, bool readOnly)
{
    DebugMod::Proc trace(5101006);
    Q_UNUSED(silent);
    std::optional<QString> damage;
    try {
        WER::Assert(IsValidDatabasePath(path), QStringLiteral("DBC87238271387"));
        // These were built from the previous connection. If they stayed, Measures() and
        // Nutrients() would return them as though they belonged to the new file.
        m_measures.reset();
        m_nutrients.reset();
        // The cache of the database open before answers for none of this
        // one's foods, and its file goes below with the working copy's name.
        m_nutrientDataCache.reset();
        TerminateCaches();
        // The kind is this file's: a database open before may have been of another.
        m_applicationEdition = 0;
        success = false;
        // What a killed upgrade, compaction or repair left beside the file
        // goes first: an old journal must never meet a new copy.
        const bool local = !GlobalX::IsServerPath(path) && !MainModule::IsURL(path);
        // Server paths and URLs are left out, and a read-only open skips this clearing just as it
        // skips the settling of published files and the presence mark below.
        if (local && !readOnly) {
            WorkingCopies::RemoveLeftovers(path);
            DAODBEngine::RemoveStaleJournal(path);
            // A killed labelling publication leaves its label database's
            // journal beside it too: rolled back, or its zeroed header gone.
            DAODBEngine::SettleJournal(LabelDatabasePathOf(path));
        }
        OpenConnection(path, success, false, false, readOnly);
        if (!success)
            return;
        Status(kStatusOpening);
        // The order counts: versions are compared only after CheckFile has found the tables and a
        // readable Properties row. CheckVersion may upgrade the file before it answers true.
        if (!CheckFile(path, success) || !CheckVersion(path, success))
            return;
        if (local)
            WorkingCopies::Remove(UpgradeWorkingCopyPath(path));
        if (local && !readOnly)
            SettlePublishedFiles(path);
        Status(QStringLiteral("Loading database objects"));
        MarkStudyDatabase(path);
        if (!IDESwitch())
            WER::Assert(IsCurrentSchemaVersion(), QStringLiteral("DBC8382183743543"));
        Status(QStringLiteral("Applying schema changes"));
        ApplySchemaChanges();
        KeepRecordsets();
        SetApplicationEditionWhenUnset();
        Status(QStringLiteral("Initializing calculation engine"));
        m_calculator = std::make_shared<DocCalc>();
        m_calculator->Init(*this);
        // Claimed here, not before: an upgrade closes and opens the file
        // again on the way.
        if (ClaimProgramRoleWhenFree())
            LoadDataSources(path);
        // Set before the last steps on purpose for the handler below, which tests it: an ordinary
        // error from here on is reported but the connection stays, while a busy or damaged file
        // still closes it.
        success = true;
        // The switches are this database's settings, so its path is the
        // key they are read under.
        m_path = path;
        // Other copies of the program see that this one has the file open.
        if (local && !readOnly && !m_db->IsOpenedReadOnly())
            MarkPresence(this, path);
        if (IsProgramDatabase())
            SetCalculationSwitches();
        if (!Is24HourRecallMode()) {
            Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("RecoverDBPath"), QString());
            Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("RecoverType"), QString());
        }
    } catch (...) {
        const Err::Info error = Err::Current();
        if (DaoErr::IsFileBusy(error.number)) {
            Err::Trap([this] { CloseConnection(); });
            success = false;
            RefuseBusyOpen(path, error.description);
            return;
        }
        if (!DaoErr::IsDamagedFile(error.number)) {
            WER::ReportError(kModule, QStringLiteral("OpenDB1"));
            // Only under "-ide" does the handler return; no half-open database is kept.
            if (!success)
                Err::Trap([this] { CloseConnection(); });
            return;
        }
        damage = error.description;
        Err::Trap([this] { CloseConnection(); });
        success = false;
    }
    // Outside the handler, as in OpenDB2.
    if (damage && RepairDamagedFile(path, *damage))
        OpenDB1(path, success, silent, readOnly);
    // After a repair that worked, the nested call has set success, so the flag is raised only when
    // the file stays unopened.
    if (damage && !success)
        m_errorFlag = true;
}

// The engine's own text goes to the log, and the user reads the sentence from HeldSentence
// instead. Nothing is closed here: both callers close their half-open database before they call.
void DBClass::RefuseBusyOpen(const QString& path, const QString& engineText)
{
    DebugMod::WriteLog(QStringLiteral("DATABASE IN USE ") + path + QLatin1Char(' ') + engineText, false, false);
    m_errorFlag = true;
    MainModule::HideWelcome();
    GlobalX::ShowError(QStringLiteral("Unable to open ") + path + kCrLf + kCrLf + DatabaseFileState::HeldSentence(path));
}

// True means the file was repaired, not that it is open; the caller opens it again. Four gates
// come before the repair: no other offer under way, a writable file, the user's consent and no
// other copy using the file. This object's own connection must be closed beforehand, since the
// repair replaces the file.
bool DBClass::RepairDamagedFile(const QString& path, const QString& description)
{
    DebugMod::Proc trace(5101015);
    // One offer per open: a repaired file that is damaged still is refused.
    static int s_offering = 0;
    if (s_offering > 0)
        return false;
    ++s_offering;
    const auto done = qScopeGuard([] { --s_offering; });
    MainModule::HideWelcome();
    DebugMod::WriteLog(QStringLiteral("DAMAGED DATABASE ") + path + QLatin1Char(' ') + description, false, true);
    // The repair replaces the file: one the user may not write is left as it is.
    if (!GlobalX::IsWritableFile(path)) {
        GlobalX::ShowError(DatabaseFileState::DamagedSentence(path) + kCrLf + kCrLf +
                           DAODBEngine::ReadOnlyRepairRefusal(path));
        return false;
    }
    // A message has two paragraphs: what is wrong, then the question.
    // The engine's words went to the log: the user reads the sentence every
    // way of taking a file uses.
    if (!GlobalX::AskQuestion(DatabaseFileState::DamagedSentence(path) + kCrLf + kCrLf + DAODBEngine::kRecoverQuestion,
                              QString(), false))
        return false;
    if (!CompactAndRepairTool::OtherCopiesClosed(path))
        return false;
    bool repaired = false;
    QString kept;
    // The repair runs on a separate MyDatabase object, because this object's own connection has
    // been closed by the caller.
    MyDatabase::Create()->RepairDatabase(path, repaired, &kept);
    // Named as every repair names it: the documents and rows it lost.
    if (repaired)
        GlobalX::ShowInfo(RepairLosses::RepairedMessage(path, kept));
    return repaired;
}

void DBClass::SettlePublishedFiles(const QString& path)
{
    DebugMod::Proc trace(5101016);
    // Reads all columns instead of naming the two it needs: a query that names a missing column
    // fails, whereas HasField can simply ask whether it is there.
    const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * FROM Properties;"), DAOConst::dbOpenSnapshot);
    // A database never published may lack the columns.
    const bool stored = !rs->IsEOF() && RecordReads::HasField(*rs, QStringLiteral("PublishID")) &&
                        RecordReads::HasField(*rs, QStringLiteral("PublishRevision"));
    const int32_t id = stored ? RecordReads::Lng(*rs, QStringLiteral("PublishID"), 0) : 0;
    const int32_t revision = stored ? RecordReads::Lng(*rs, QStringLiteral("PublishRevision"), 0) : 0;
    rs->CloseRS();
    // A database never published holds no publication: what a killed first
    // one left beside it goes.
    const std::optional<int32_t> recorded = stored ? std::optional<int32_t>(id) : std::nullopt;
    // With the columns missing, Settle is given no id at all rather than 0, so the two cases can
    // be told apart.
    for (const QString& placed : PublishedFiles::Settle(path, recorded, int16_t(revision)))
        DebugMod::WriteLog(QStringLiteral("PUBLISHED FILE PUT IN PLACE ") + placed, false, false);
}

// Each check relies on the one before: the tables must exist before Properties can be read, and
// its row must be readable before its values are judged. A file turned away through Refuse has no
// connection left, so the caller must return on false without touching m_db.
bool DBClass::CheckFile(const QString& path, bool& success)
{
    DebugMod::Proc trace(5101007);
    if (!HasRequiredTables(m_db.get())) {
        Refuse(NotAValidKalorvaneDatabase(path), success);
        return false;
    }
    // A Properties row or version nothing can read is damage the open tells
    // as every other way of taking the file tells it, not an error of the
    // checks after it.
    if (const QString damage = PropertiesDamage(*m_db, path); !damage.isEmpty()) {
        Refuse(damage, success);
        return false;
    }
    if (!MeetsInvariants()) {
        Refuse(NotAValidKalorvaneDatabase(path), success);
        return false;
    }
    return !IncompatibleBetaVersion();
}

bool DBClass::MeetsInvariants()
{
    DebugMod::Proc trace(5101008);
    return MeetsInvariants(*m_db);
}

// Takes the database as a parameter, so the same rules can be applied to a file other than the one
// this object has open. The checks stop at the first rule broken.
bool DBClass::MeetsInvariants(MyDatabase& db)
{
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Properties;"), DAOConst::dbOpenSnapshot);
    bool valid = !rs->IsEOF();
    for (const QString& column : kRequiredPropertiesColumns) {
        // Stops at the first missing column or null value. For an empty Properties table it stops
        // before the first pass, so no field of an absent row is read.
        if (!valid)
            break;
        valid = RecordReads::HasField(*rs, column) && !rs->FValue(column).isNull();
    }
    rs->CloseRS();
    if (!valid)
        return false;
    // OpenDB2 asserts after the open that folder -1 exists. Looking for it here turns a file
    // without it into a refusal with a plain message.
    const auto root = db.OpenRecordset(QStringLiteral("SELECT ID FROM Folders WHERE ID=-1;"), DAOConst::dbOpenSnapshot);
    valid = !root->IsEOF();
    root->CloseRS();
    if (!valid)
        return false;
    MyTableDefs tables = db.TableDefs();
    // KeepRecordsets selects this index on the Documents table during each open and could not do
    // so if it were absent.
    return tables.Item(QStringLiteral("Documents")).Indexes().Exists(kPrimaryKey);
}

// There are three cases: a newer schema is refused, the current one passes, and an older one is
// upgraded first, except on a server, where it is refused too. Only a true result lets OpenDB1 go
// on.
bool DBClass::CheckVersion(const QString& path, bool& success)
{
    DebugMod::Proc trace(5101009);
    if (IsNewerSchemaVersion()) {
        MainModule::HideWelcome();
        GlobalX::ShowErrorWithDetail(LaterVersionText(path), QString(), QString());
        success = false;
        CloseConnection();
        return false;
    }
    if (IsCurrentSchemaVersion())
        return true;
    Status(QStringLiteral("Upgrading database"));
    if (GlobalX::IsServerPath(path)) {
        Refuse(QStringLiteral("This database was created using an earlier build of Kalorvane and cannot be "
                              "converted to the latest version."),
               success);
        return false;
    }
    // The upgrade asks its questions with the splash window out of the way.
    MainModule::HideWelcome();
    UpgradeOlderDatabase(path, success);
    // The working copy goes whether or not the upgrade succeeded, which is why this stands before
    // the test of success.
    WorkingCopies::Remove(UpgradeWorkingCopyPath(path));
    if (!success)
        return false;
    MainModule::ShowWelcome(false);
    return true;
}

void DBClass::UpgradeOlderDatabase(const QString& path, bool& success)
{
    DebugMod::Proc trace(5101010);
    int32_t oldVersion = 0;
    UpgradeDatabase(path, success, oldVersion);
}

// The common ending for a file the open turns away. Afterwards m_db is empty and success is false,
// so callers return at once.
void DBClass::Refuse(const QString& message, bool& success)
{
    MainModule::HideWelcome();
    GlobalX::ShowError(message);
    success = false;
    CloseConnection();
}

void DBClass::MarkStudyDatabase(const QString& path)
{
    DebugMod::Proc trace(5101012);
    // The path is passed on explicitly because m_path is not set until later in OpenDB1. With an
    // empty name IsStudy would judge by the path of the database open before.
    if (!IsExtendedFeatures() || !(IsCarrow(path) || IsPastrel(path) || IsVollarn(path)))
        return;
    MyTableDef properties = m_db->TableDefs().Item(QStringLiteral("Properties"));
    // A file opened read-only, or held by another program, stays as it
    // is: it opens unmarked.
    if (properties.Fields().Exists(kPIPField) || !WriteRefusal().isEmpty())
        return;
    // The column doubles as the sign that the marking has been done: once it exists, later opens
    // return above without writing to the file.
    GlobalDBFunctions::AddBoolField(properties, kPIPField, false, true, false);
    const auto rs = OpenRecordset(QStringLiteral("Properties"), 0);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC98349834"));
    EditRecord(*rs);
    RecordReads::SetBool(*rs, kPIPField, true);
    UpdateRecord(*rs);
    rs->CloseRS();
}

// Changes the stored reference name only when the file with the older name is gone from the data
// folder; while that file is there, the name still leads somewhere. OpenDB1 runs this before
// OpenDB2 reads Properties, so the same open already uses the new name.
void DBClass::ApplySchemaChanges()
{
    DebugMod::Proc trace(5101013);
    if (GlobalX::FileExists(GlobalX::GetDataFolder() + QStringLiteral("/") + kAustralianRdis + QStringLiteral(".KVX")))
        return;
    const auto rs = OpenRecordset(QStringLiteral("Properties"), 0);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DB837483477"));
    if (RecordReads::Str(*rs, kRefField).compare(kAustralianRdis, Qt::CaseInsensitive) == 0 &&
        WriteRefusal().isEmpty()) {
        EditRecord(*rs);
        GlobalDBFunctions::SetStrField(rs->Fields().Item(kRefField), kAustralianRdisSuperseded);
        UpdateRecord(*rs);
    }
    rs->CloseRS();
}

// Both recordsets stay open for the life of the connection, and CloseDB closes them before the
// connection goes. They are opened after the upgrade and schema changes, as those may alter the
// tables or open the file again.
void DBClass::KeepRecordsets()
{
    DebugMod::Proc trace(5101014);
    m_updateIdRS = OpenRecordset(QStringLiteral("SELECT UpdateID FROM Properties;"), 0);
    m_documentsRS = OpenRecordset(QStringLiteral("Documents"), DAOConst::dbOpenTable);
    // DAO allows an index to be chosen only on a table-type recordset, so Documents cannot be
    // opened here as a dynaset.
    m_documentsRS->SetIndex(kPrimaryKey);
    m_cachesUpdateID = CurrentUpdateID();
}

// Zero stands for an edition not yet chosen. Once one is stored, later opens keep it, even if
// labelling content is added or removed in the meantime.
void DBClass::SetApplicationEditionWhenUnset()
{
    DebugMod::Proc trace(5101015);
    // A file opened read-only (or held by another program) keeps its unset
    // edition; it is decided again at an open that may write it.
    if (DatabaseApplicationEdition() != 0 || !WriteRefusal().isEmpty())
        return;
    if (MainModule::IsMenuvale())
        SetDatabaseApplicationEdition(1);
    else
        SetDatabaseApplicationEdition(HasLabellingContent() ? LabellingEdition : 4);
}

void DBClass::LoadDataSources(const QString& path)
{
    DebugMod::Proc trace(5101016);
    Status(QStringLiteral("Loading datasources"));
    ::DataSources& sources = Server::Instance().DataSources();
    // For a database on a server or at a URL the folder is set to empty, so the folder of the
    // database open before does not linger.
    sources.Setdbfolder(DataSourcesFolder(path));
    sources.Refresh();
    Status(QStringLiteral("Loading datasources completed"));
}

void DBClass::SetCalculationSwitches()
{
    DebugMod::Proc trace(5101017);
    const int32_t edition = DatabaseApplicationEdition();
    SetIsFlagNaBrands(edition == 4 && GetUserSettingBoolean(kCalculations, QStringLiteral("IsFlagNaBrands"), false));
    // Edition 1 turns this switch and the next one on whatever the user chose, while the first
    // switch needs both edition 4 and the user's setting. With all three settings false, edition 1
    // gives off, on, on and edition 4 gives off, off, off.
    IList::SetGenISDataOn(GetUserSettingBoolean(kCalculations, QStringLiteral("GenISData"), true) || edition == 1);
    XList::SetGenAnalyserDataOn(GetUserSettingBoolean(kCalculations, QStringLiteral("GenAnalyserData"), true) ||
                                edition == 1);
}

void DBClass::ReadPropertiesAfterOpen(const QString& path)
{
    DebugMod::Proc trace(5101002);
    const auto rs = OpenRecordset(QStringLiteral("SELECT * FROM Properties;"), 0);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC9898"));
    m_deletedItemsFolderID = RecordReads::Lng(*rs, QStringLiteral("DeletedItemsfolder"), 0);
    m_templatesFolderID = RecordReads::Lng(*rs, QStringLiteral("TemplatesFolder"), 0);
    m_startUpTemplateID = RecordReads::Lng(*rs, QStringLiteral("StartUpTemplateID"), 0);
    // The value -1 means that there is no publication id; FoodSelectionDSIds tests for it.
    m_publishID = RecordReads::Lng(*rs, QStringLiteral("PublishID"), -1);
    m_allowSelectionFromDatabase = RecordReads::Bool(*rs, QStringLiteral("IsAllowSelectionFromDatabase"));
    m_allowSelectionFromDataSources = RecordReads::Bool(*rs, QStringLiteral("IsAllowSelectionFromDataSources"));
    m_deletedItemsFolderName = FolderName(m_deletedItemsFolderID);
    m_templatesFolderName = FolderName(m_templatesFolderID);
    QString name = RecordReads::Str(*rs, kRefField);
    if (GlobalX::GetFileExtension(name).isEmpty())
        name += QStringLiteral(".KVX");
    m_referenceFileName = name;
    rs->CloseRS();

    // The program's food names list is built again on its next use.
    if (IsProgramDatabase())
        Publics::ClearFoodNamesList();
    Status(QStringLiteral("Loading food lists"));
    Status(QStringLiteral("Loading food lists completed"));

    // The file name may just have changed, so the loaded values are dropped and the next call of
    // ReferenceSource() reads the file now named.
    m_referenceSource.reset();
    m_path = path;
}

// Nutrients() makes a catalogue current only when it builds one. One built earlier has to be set
// here, and ReinstallProgramFacts relies on that. Call this only with a database open, since
// Nutrients() returns null otherwise.
void DBClass::InstallCatalogue()
{
    DebugMod::Proc trace(5101018);
    Status(QStringLiteral("Loading nutrient data"));
    const std::shared_ptr<::Nutrients> catalogue = Nutrients();
    SetCurrentNutrients(catalogue);
    // A catalogue without a default nutrient gives 0, the same value ReleaseProgramRole leaves
    // behind.
    SetDefaultEnergyNutrientID(catalogue->DefaultEnergyForDB() ? catalogue->DefaultEnergyForDB()->ID : 0);
    SetDefaultCHONutrientID(catalogue->DefaultCHOForDB() ? catalogue->DefaultCHOForDB()->ID : 0);
}

// Only warns and never stops the open. For each data source it compares the highest revision used
// by document foods with the one installed: used 5 against installed 3 gives a warning, used 3
// against installed 5 does not. A source that is not installed is passed over without a message.
void DBClass::CheckDocumentDataSources()
{
    DebugMod::Proc trace(5101019);
    const auto rs = OpenRecordset(QStringLiteral("SELECT FoodDSID AS DSId,Max(FoodDSRevision) AS Revision"
                                                 " FROM DocFoods WHERE FoodDSID IS NOT NULL GROUP BY FoodDSId;"),
                                  0);
    Server& server = Server::Instance();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QVariant revision = rs->FValue(QStringLiteral("Revision"));
        bool numeric = false;
        // The flag starts false and only a successful conversion sets it, so a null or non-numeric
        // revision counts as 1 on the next line.
        const int32_t used = revision.isNull() ? 1 : static_cast<int32_t>(revision.toDouble(&numeric));
        const int32_t usedRevision = numeric ? used : 1;
        const int32_t id = GlobalX::NullToLong(rs->FValue(QStringLiteral("DSId")), 0);
        WER::Assert(id != 0, QStringLiteral("DBCc8273872"));
        if (!server.DataSources().Exists(id))
            continue;
        const int32_t installed = server.DSRevision(id);
        if (installed < usedRevision)
            GlobalX::ShowWarning(OutOfDateSourceWarning(id, server.dsname(id), installed, usedRevision));
    }
    rs->CloseRS();
}

QString DBClass::OutOfDateSourceWarning(int32_t id, const QString& name, int32_t installed, int32_t used)
{
    const QString first = QStringLiteral("The datasource ") + name + QStringLiteral(" (Revision ") +
                          QString::number(installed) + QStringLiteral(") is out of date.") + kCrLf + kCrLf +
                          QStringLiteral("One or more of the documents in this database use data from a more recent");
    // The id decides the advice: 255 still belongs to the sources published with the program, so
    // the user is told to update the program, while 256 leads to the advice to install a newer
    // release of that source.
    if (id < kFirstUserDataSourceId)
        return first + QStringLiteral(" release (Revision ") + QString::number(used) +
               QStringLiteral("). You will need to update your version of  Kalorvane to ensure these documents can "
                              "be analysed correctly.");
    return first + QStringLiteral(" version (Revision ") + QString::number(used) +
           QStringLiteral("). You will need install the latest release of this datasource to ensure these documents "
                          "can be analysed correctly.");
}

void DBClass::FoodSelectionDSIds(QVector<int32_t>& dslist)
{
    DebugMod::Proc trace(5101020);
    // The caller's list is replaced, not extended, and it begins with -1 whatever the table holds,
    // so it is never empty.
    dslist = QVector<int32_t>{-1};
    const auto rs = OpenRecordset(QStringLiteral("SELECT DSId  FROM SelectFromDataSources  WHERE IsSelected=TRUE;"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = GlobalX::NullToLong(rs->FValue(QStringLiteral("DSId")), 0);
        // A database that was itself published must not offer itself as a source. With a
        // publication id of 300 and the sources 12 and 300 selected, the list becomes -1, 12.
        if (m_publishID == -1 || m_publishID != id)
            dslist.append(id);
    }
    rs->CloseRS();
}

TextDictionary DBClass::FoodSelectionDSIds2()
{
    DebugMod::Proc trace(5101021);
    QVector<int32_t> ids;
    FoodSelectionDSIds(ids);
    TextDictionary dictionary;
    // Each id is stored under its own text, so the id 12 is found under the key "12".
    for (const int32_t id : ids)
        dictionary.Add(QString::number(id), id);
    return dictionary;
}

// The order is fixed. The catalogue flags are written while the connection and the catalogue still
// exist, and the kept recordsets are closed before the connection they came from. Without a
// connection the call does nothing, so it can be repeated.
void DBClass::CloseDB(bool isRevertToPreviousVersion)
{
    DebugMod::Proc trace(5101003);
    if (!m_db)
        return;
    m_measures.reset();
    TerminateCaches();
    // The database closes whatever becomes of the flags: a failure that is
    // not the database's own refusal reaches the caller after the close.
    std::exception_ptr failure;
    try {
        // Without a built catalogue there are no choices to store, and a file that refuses writing
        // is not tried at all.
        if (m_nutrients && m_db->WriteRefusal().isEmpty())
            WriteCatalogueFlags();
    } catch (...) {
        failure = std::current_exception();
    }
    // Has to come before the catalogue is dropped: the role's release recognises the shared
    // catalogue by comparing it with m_nutrients.
    ReleaseProgramRole();
    m_nutrients.reset();
    m_calculator.reset();
    m_referenceSource.reset();
    if (m_updateIdRS) {
        m_updateIdRS->CloseRS();
        m_updateIdRS.reset();
    }
    if (m_documentsRS) {
        m_documentsRS->CloseRS();
        m_documentsRS.reset();
    }
    CloseConnection();
    if (m_serverWindow) {
        Q_UNUSED(isRevertToPreviousVersion);
        CloseServerDatabaseWindow();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void DBClass::Terminate()
{
    DebugMod::Proc trace(6101001);
    // Dropped here as well, because CloseDB returns before reaching the calculator when no
    // database is open.
    m_calculator.reset();
    CloseDB(false);
}

// The smaller close used by opens that fail: it gives up the role, the presence mark and the
// connection, and leaves the catalogue, the calculator and the kept recordsets to CloseDB.
void DBClass::CloseConnection()
{
    DebugMod::Proc trace(5101011);
    ReleaseProgramRole();
    UnmarkPresence(this);
    if (m_db) {
        // The member is emptied before the close is called. If the close throws, this object
        // already counts as closed, and the local pointer still lets go of the database.
        const auto db = std::move(m_db);
        m_db.reset();
        db->CloseDB();
    }
}

// Raises an error instead of handing out a reference to nothing, so the transaction and record
// methods that go through it need no test of their own.
MyDatabase& DBClass::Connection() const
{
    if (!m_db)
        Err::Raise(91, QStringLiteral("DBClass"), QStringLiteral("No food database is open."));
    return *m_db;
}

// Brings the table into line with the choices held in memory, inside one transaction, so a failure
// part way does not leave some rows changed and others not. It needs m_nutrients, so it must run
// before CloseDB drops the catalogue.
bool DBClass::WriteCatalogueFlags()
{
    DebugMod::Proc trace(5101004);
    return WriteAsOneTransaction(QStringLiteral("The nutrients' summary and publishing choices"), [this] {
        const auto rs = OpenRecordset(QStringLiteral("Nutrients"), 0);
        // The column may be absent; then only the summary choice is compared and stored.
        const bool hasPublished = RecordReads::HasField(*rs, QStringLiteral("IsPublished"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int32_t id = RecordReads::Lng(*rs, QStringLiteral("id"), -1);
            // A row whose id the catalogue does not know is left as it is.
            if (!m_nutrients->exists2(id))
                continue;
            const NutrientRef& n = m_nutrients->Item2(id);
            // A row that says what the catalogue says is left alone: a
            // database only viewed is not written at its close.
            if (RecordReads::BoolOr(*rs, QStringLiteral("ShowInSummaryView"), false) == n->ShowInSummaryView &&
                (!hasPublished || RecordReads::BoolOr(*rs, QStringLiteral("IsPublished"), true) == n->IsPublished))
                continue;
            EditRecord(*rs);
            RecordReads::SetBool(*rs, QStringLiteral("ShowInSummaryView"), n->ShowInSummaryView);
            if (hasPublished)
                RecordReads::SetBool(*rs, QStringLiteral("IsPublished"), n->IsPublished);
            UpdateRecord(*rs);
        }
        rs->CloseRS();
    });
}

// ---- Transactions ----------------------------------------------------------------

void DBClass::BeginTrans()
{
    Connection().BeginTrans();
}

void DBClass::CommitTrans()
{
    Connection().CommitTrans();
}

void DBClass::Rollback(bool ignoreErrors)
{
    if (!ignoreErrors)
        return Connection().Rollback();
    // The trap covers Connection() too, so a call with no database open returns quietly as well.
    Err::Trap([this] { Connection().Rollback(); });
}

// ---- Record access ---------------------------------------------------------------

std::shared_ptr<MyRecordset> DBClass::OpenRecordset(const QString& source, int type)
{
    DebugMod::Proc trace(6104001);
    // A type of 0 is the caller's short way of asking for a dynaset, the kind whose rows can be
    // changed through EditRecord and UpdateRecord.
    return Connection().OpenRecordset(source, type == 0 ? DAOConst::dbOpenDynaset : type, false);
}

std::shared_ptr<MyRecordset> DBClass::OpenRecordset(const QString& source, int type, const QVariantList& values)
{
    DebugMod::Proc trace(6104001);
    return Connection().OpenRecordset(source, type == 0 ? DAOConst::dbOpenDynaset : type, false, values);
}

// Call this before setting any field and UpdateRecord afterwards; in DAO, moving to another row
// without the update drops the changes. The recordset must stand on a row.
void DBClass::EditRecord(MyRecordset& rs)
{
    DebugMod::Proc trace(6104002);
    WER::Assert(!rs.IsEOF(), QStringLiteral("DBC87871"));
    rs.Edit();
}

void DBClass::UpdateRecord(MyRecordset& rs)
{
    DebugMod::Proc trace(6104003);
    rs.Update();
}

void DBClass::Execute(const QString& sql)
{
    DebugMod::Proc trace(6104004);
    // With this option DAO raises an error when a row cannot be changed; without it such rows
    // could be passed over silently.
    Connection().Execute(sql, DAOConst::dbFailOnError);
}

// Turns each wide source row into several narrow target rows. A source row with ID 7, Fat 3 and
// Salt 1 becomes (7, Fat, 3) and (7, Salt, 1). The target is filled by position, so its query must
// yield key, name and value in that order. No transaction is started here; a caller that needs all
// rows or none has to provide one.
void DBClass::CopyRowsAsNameValuePairs(const QString& sourceSql, const QString& targetSql)
{
    DebugMod::Proc trace(6104005);
    const auto source = OpenRecordset(sourceSql, 0);
    const auto target = OpenRecordset(targetSql, 0);
    MyFields sourceFields(source);
    MyFields targetFields(target);
    for (; !source->IsEOF(); source->MoveNext()) {
        // Column 0 is the key repeated in each new row, so the pairs start at column 1. A source
        // with a single column adds nothing.
        for (int i = 1; i < sourceFields.Count(); ++i) {
            target->AddNew();
            targetFields.Item(0).SetValue(sourceFields.Item(0).value());
            targetFields.Item(1).SetValue(sourceFields.Item(i).name());
            targetFields.Item(2).SetValue(sourceFields.Item(i).value());
            target->Update();
        }
    }
    source->CloseRS();
    target->CloseRS();
}

// ---- What kind of database ----------------------------------------------------------

bool DBClass::IsStudy(const QString& dbName, const QString& prefix) const
{
    if (!IsExtendedFeatures())
        return false;
    // An empty name stands for this object's own path. Only the start of the title counts, and
    // case does not: with the prefix "carrow", the title Carrow_2 matches and Old_carrow does not.
    const QString title = GlobalX::GetFileTitle(dbName.isEmpty() ? m_path : dbName);
    return title.startsWith(prefix, Qt::CaseInsensitive);
}

bool DBClass::IsVollarn(const QString& dbName) const
{
    return IsStudy(dbName, QStringLiteral("vollarn"));
}

bool DBClass::IsPastrel(const QString& dbName) const
{
    return IsStudy(dbName, QStringLiteral("pastrel"));
}

bool DBClass::IsCarrow(const QString& dbName) const
{
    return IsStudy(dbName, QStringLiteral("carrow"));
}

bool DBClass::IsPostInterviewProcessingDatabase() const
{
    // The connection is tested first because m_path can outlast a closed database. The answer
    // follows the file title, not the column that MarkStudyDatabase writes.
    return m_db && (IsVollarn(QString()) || IsPastrel(QString()) || IsCarrow(QString()));
}

bool DBClass::IsPostInterviewProcessingDatabase2() const { return IsPostInterviewProcessingDatabase(); }
