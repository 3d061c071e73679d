// The object, its files and working database, the term tests, the document
// copy and the full run.

#include "fooddescriptions/FDDTransformFunctionsClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// Runs the rewrite of a food description database on a local working file and supplies the helpers
// the transforms share. ApplyTransforms optionally refreshes that file, has WithWorkingDatabase
// open it, run the steps and close it, and then copies the result beside the source. While the
// database is open, m_db holds it and the helpers reach it through Db(), which raises an error
// when nothing is open. Opening also sets the templates folder id that WriteFolder relies on, so
// documents can be moved only after an open.
const QString FDDTransformFunctionsClass::kSettingsSection = QStringLiteral("FDDTransforms");
const QString FDDTransformFunctionsClass::kSourceFileName = QStringLiteral("ternel.mdb");
const QString FDDTransformFunctionsClass::kWorkingFileName = QStringLiteral("delvana2009.mdb");
const QString FDDTransformFunctionsClass::kReferenceFileName = QStringLiteral("delvana2009Ref.mdb");
const QString FDDTransformFunctionsClass::kReferenceCopyName = QStringLiteral("delvana2009.kvb");
const QString FDDTransformFunctionsClass::kTestCopyName = QStringLiteral("delvana2009test.mdb");
const QString FDDTransformFunctionsClass::kFixedCopyName = QStringLiteral("delvana2009fixed.mdb");

namespace {

const QString kTransformSource = QStringLiteral("FDDTransformFunctionsClass");
// The error number of a copy onto a file that exists.
constexpr int kFileAlreadyExists = 58;

// The fallback for a folder that has no setting, below the user's local application data.
QString DefaultFolder(const char* leaf)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/FDD/") +
           QLatin1String(leaf);
}

// Does not return, so CopyDoc can go on after each check without a branch of its own. The tag goes
// in parentheses at the end of the text.
[[noreturn]] void StopCopy(const QString& tag, const QString& text)
{
    Err::Raise(ErrNo::InvalidCall, kTransformSource, text + QStringLiteral(" (") + tag + QLatin1Char(')'));
}

}  // namespace

// Each list begins and ends with ";" because HasTermInList looks for a term with a ";" on both
// sides; a first or last entry without one would not be found. The empty list matches no term.
FDDTransformFunctionsClass::FDDTransformFunctionsClass()
    : m_questionTermLists{QStringLiteral(";homemade;home prepared;"), QString(),
                          QStringLiteral(";packaged;commercial;canned;tinned;instant mix;crumpets;")}
    , m_preparationExclusionLists{QStringLiteral(";packaged;commercial;canned;tinned;crumpets;"),
                                  QStringLiteral(";packaged;canned;tinned;"), QStringLiteral(";homemade;home prepared;")}
    , m_now([] { return QDateTime::currentDateTime(); })
{
}

// An error that left a destructor would end the program, so the close runs inside a trap.
FDDTransformFunctionsClass::~FDDTransformFunctionsClass()
{
    if (m_db)
        Err::Trap([this] { CloseWorkingDatabase(); });
}

// ---- Files --------------------------------------------------------------------------

QString FDDTransformFunctionsClass::SourceFolder() const
{
    return Win32API::GetSetting(kSettingsSection, QStringLiteral("SourceFolder"), DefaultFolder("Source"));
}

QString FDDTransformFunctionsClass::WorkingFolder() const
{
    return Win32API::GetSetting(kSettingsSection, QStringLiteral("WorkingFolder"), DefaultFolder("Working"));
}

QString FDDTransformFunctionsClass::SourcePath() const
{
    return QDir(SourceFolder()).filePath(kSourceFileName);
}

QString FDDTransformFunctionsClass::WorkingPath() const
{
    return QDir(WorkingFolder()).filePath(kWorkingFileName);
}

// A source "ternel.mdb" at 14:07 on 5 March 2009 gives "ternel_050309_1407.mdb". The name is exact
// to the minute only, so two runs finished within one minute get the same name.
QString FDDTransformFunctionsClass::ResultPath(const QDateTime& at) const
{
    const QFileInfo source(SourcePath());
    return source.dir().filePath(source.completeBaseName() + QLatin1Char('_') +
                                 at.toString(QStringLiteral("ddMMyy_HHmm")) + QLatin1Char('.') + source.suffix());
}

// The source is checked and made readable before the old target is touched, so a missing source
// leaves the target in place.
void FDDTransformFunctionsClass::CopyDatabaseFile(const QString& from, const QString& to, bool overwrite)
{
    if (!QFileInfo::exists(from))
        Err::Raise(ErrNo::FileNotFound, kTransformSource, QStringLiteral("The file ") + from + QStringLiteral(" is not there."));
    const QString readable = AccessFileConverter::OpenablePath(from);
    if (QFileInfo::exists(to)) {
        if (!overwrite)
            Err::Raise(kFileAlreadyExists, kTransformSource,
                       QStringLiteral("The file ") + to + QStringLiteral(" exists already; it is left as it is."));
        // QFile::copy does not write over an existing file, so the old target has to go first.
        if (!QFile::remove(to))
            Err::Raise(ErrNo::PathFileAccess, kTransformSource,
                       QStringLiteral("The file ") + to + QStringLiteral(" cannot be replaced."));
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (!QFile::copy(readable, to))
        Err::Raise(ErrNo::PathFileAccess, kTransformSource,
                   QStringLiteral("The file ") + from + QStringLiteral(" cannot be copied to ") + to + QLatin1Char('.'));
    // QFile::copy hands on the source's permissions; without this a read-only source would give a
    // working file that cannot be written.
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// ---- The working database --------------------------------------------------------------

void FDDTransformFunctionsClass::OpenWorkingDatabase(const QString& path)
{
    DebugMod::Proc trace(28120001);
    auto db = std::make_shared<DBClass>();
    bool success = false;
    db->OpenDb(path, success, false);
    // A database that did not open would let every transform fail on its
    // first access with no word of which file it was.
    if (!success || !db->DB())
        Err::Raise(3024, kTransformSource,
                   QStringLiteral("The food description database ") + path + QStringLiteral(" cannot be opened."));
    // The open leaves the Properties values unread; the templates folder is
    // the one value the transforms need of them.
    const auto properties = db->DB()->OpenRecordset(QStringLiteral("SELECT TemplatesFolder FROM Properties"),
                                                    DAOConst::dbOpenSnapshot);
    // With no Properties row the id is -1, and WriteFolder then holds back no real folder.
    m_templatesFolderId = properties->IsEOF() ? -1 : properties->FValueLng(QStringLiteral("TemplatesFolder"), -1);
    properties->CloseRS();
    // Set last, so an open that fails leaves m_db as it was.
    m_db = std::move(db);
}

// m_db is emptied before the close, so the object counts as closed even if CloseDB raises an
// error, and a second call does nothing.
void FDDTransformFunctionsClass::CloseWorkingDatabase()
{
    DebugMod::Proc trace(28120002);
    const std::shared_ptr<DBClass> db = std::move(m_db);
    if (db)
        db->CloseDB(false);
}

// The open stands outside the try because a failed open leaves nothing for this method to close.
// On the normal path an error from the close reaches the caller.
void FDDTransformFunctionsClass::WithWorkingDatabase(const QString& path, const std::function<void()>& steps)
{
    OpenWorkingDatabase(path);
    try {
        steps();
    } catch (...) {
        // The file keeps what the finished steps wrote and is not left open.
        Err::Trap([this] { CloseWorkingDatabase(); });
        // Passes on the step's own error; the trap above keeps a failing close from taking its
        // place.
        throw;
    }
    CloseWorkingDatabase();
}

DBClass& FDDTransformFunctionsClass::Db() const
{
    if (!m_db || !m_db->DB())
        Err::Raise(ErrNo::ObjectNotSet, kTransformSource, QStringLiteral("No food description database is open."));
    return *m_db;
}

// Needs an open database, and gives an id that can be written to FolderId whether or not the
// folder was there before.
int32_t FDDTransformFunctionsClass::FolderIdOrNew(const QString& name)
{
    DBClass& db = Db();
    if (!db.FolderExists(name))
        return db.FolderAddNew2(name);
    return db.FolderIdFromName(name);
}

// The query must give the columns Id and Name. All rows are read and the recordset is closed
// before returning, so a caller can change Documents while it goes through the list.
QList<FDDTransformFunctionsClass::NamedRow> FDDTransformFunctionsClass::ReadNamedRows(const QString& sql)
{
    QList<NamedRow> rows;
    const auto rs = Db().DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        rows.append({rs->FValueLng(QStringLiteral("Id"), 0), rs->FValueStr(QStringLiteral("Name"))});
    rs->CloseRS();
    return rows;
}

void FDDTransformFunctionsClass::WriteName(int32_t id, const QString& name)
{
    Db().DB()->Execute(QStringLiteral("UPDATE Documents SET Name = ? WHERE Id = ?"), {name, id});
}

// A document in the templates folder is passed over without an error, since the condition then
// matches no row.
void FDDTransformFunctionsClass::WriteFolder(int32_t id, int32_t folderId)
{
    Db().DB()->Execute(QStringLiteral("UPDATE Documents SET FolderId = ? WHERE Id = ? AND FolderId <> ?"),
                     {folderId, id, m_templatesFolderId});
}

// ---- Terms ---------------------------------------------------------------------------------

bool FDDTransformFunctionsClass::HasTerm(const QString& name, const QString& term)
{
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    const QString comma = QStringLiteral(",");
    // The four tests cover the last, a middle, the first and the sole term. In
    // "bread,white,toasted" they find "toasted", "white" and "bread", but not "toast". Blanks
    // count, so "bread, white" does not hold the term "white".
    return name.endsWith(comma + term, cs) || name.contains(comma + term + comma, cs) ||
           name.startsWith(term + comma, cs) || GlobalX::SameText(name, term);
}

bool FDDTransformFunctionsClass::HasTermInList(const QString& name, const QString& list)
{
    // The separators make it a whole-term test: "Canned" is looked up as ";Canned;" and found in
    // ";packaged;canned;tinned;", while "can" is not.
    for (const QString& term : name.split(QLatin1Char(',')))
        if (list.contains(QLatin1Char(';') + term + QLatin1Char(';'), Qt::CaseInsensitive))
            return true;
    return false;
}

// The source is opened before the folder is made, so a source that does not open adds no folder. A
// failed save can leave a new, empty one behind.
void FDDTransformFunctionsClass::CopyDoc(const QString& newName, int32_t sourceDocId, const QString& folderName,
                                         const QString& questions)
{
    DebugMod::Proc trace(28120003);
    // -1 is how a caller says that it found no source document.
    if (sourceDocId == -1)
        StopCopy(QStringLiteral("KWLG93849328948"),
                 QStringLiteral("No source document to copy as \"") + newName + QStringLiteral("\""));
    DBClass& db = Db();
    DocumentClass document;
    document.SetDB2(m_db);
    bool success = false;
    document.OpenDoc(sourceDocId, true, true, success);
    if (!success)
        StopCopy(QStringLiteral("KWLG543543"), GlobalX::FormatAt(QStringLiteral("The document @ does not open to be "
                                                                                 "copied as \"@\""),
                                                                  sourceDocId, newName));
    document.SetDocName(newName);
    if (!db.FolderExists(folderName))
        db.FolderAddNew2(folderName);
    document.Setfolderid(db.FolderIdFromName(folderName));
    // With no question codes given, the Description of the opened source is not touched.
    if (!questions.isEmpty())
        document.SetDataProperty(QStringLiteral("Description"), questions);
    bool history = true;
    int32_t preferred = 0;
    document.Save(success, true, history, preferred);
    if (!success)
        StopCopy(QStringLiteral("KWLG543543"), QStringLiteral("The copy \"") + newName + QStringLiteral("\" cannot be saved"));
}

// ---- The full run -----------------------------------------------------------------------

void FDDTransformFunctionsClass::ApplyTransforms()
{
    DebugMod::Proc trace(28126001);
    GlobalX::ShowInfo(QStringLiteral("using fixed dfid = 15"));
    const QString source = SourcePath();
    const QString working = WorkingPath();
    // Without the copy, the run goes on with the working file as the last run left it.
    if (GlobalX::AskQuestion(QStringLiteral("is copy from source?"))) {
        // The answer to the second question does not change what happens:
        // it shows which file is copied.
        GlobalX::AskQuestion(QStringLiteral("copy source is ") + source);
        CopyDatabaseFile(source, working, true);
    }
    WithWorkingDatabase(working, [this] {
        // Comes first because the terms are split at commas; a comma inside parentheses would
        // otherwise cut one term in two.
        ProtectBracketedCommas();
        ApplySpecialNamesTransform();
        AddCategoryDocuments();
        ApplyHomemadeCommercialTransform();
        ApplyDeleteFoodsWhereInvalidTerms();
        ApplyDKPatch();
        ApplyOtherPatch();
        // Names are brought to one form before duplicates are sought, so that two names differing
        // only in the blanks around a term count as the same.
        ApplyFormattingPatch();
        RemoveDuplicates();
        ApplySlashFoodsTransform();
        ApplyQuestions();
        // The slash split makes new names, so formatting and the search for duplicates run a
        // second time.
        ApplyFormattingPatch();
        RemoveDuplicates();
        RemoveAmpersandTerms();
        // Two names that differed only by a lone "&" term are equal once it is removed, hence a
        // third search.
        RemoveDuplicates();
        RemoveFoodsWhereLessDetail();
        ConvertCubicCentimetreMeasures();
    });
    // Runs after the database is closed and is dated by the end of the run. An existing result is
    // not replaced: a second one in the same minute raises an error, and the working file keeps
    // the changes.
    CopyDatabaseFile(working, ResultPath(m_now()), false);
}
