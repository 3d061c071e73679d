// The save of a keyword's descriptions, the documents it makes, and the
// change logs it leaves: rows in FDDEditChanges and blocks in the keyword's
// and the database's text logs.

#include "fooddescriptions/KeyWordListGrid.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "platform/GridView.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QInputDialog>

namespace {

// Writes the grid's edits to the database in one transaction and records them in a table and two
// text logs. SaveKeywordDescriptions leads: it checks that new documents can be made, asks for a
// comment, writes the text logs, then renames, creates, removes and updates questions in four
// passes over the rows. A row's document id, its strike-through and the difference between its
// name and the stored one decide which passes touch it. Errors raised inside the transaction end
// in a rollback that also gives the rows back their earlier ids, while the text logs stay as
// written.
const QString kSaveSource = QStringLiteral("KeyWordListGrid");
const QString kArchived = QStringLiteral("_Archived");
// This is the name the folder is looked up by in the database. With another spelling FolderOrNew
// would make a second folder beside the one in use.
const QString kSuperceded = QStringLiteral("_Superceded");

// Never returns, so CreateDoc can go on after a check without a branch for the failure. The tag
// ends the message in brackets and tells the places that stop a save apart.
[[noreturn]] void StopSave(const QString& tag, const QString& text)
{
    Err::Raise(ErrNo::InvalidCall, kSaveSource, text + QStringLiteral(" (") + tag + QLatin1Char(')'));
}

int32_t FolderOrNew(DBClass& db, const QString& name)
{
    if (!db.FolderExists(name))
        db.FolderAddNew2(name);
    return db.FolderIdFromName(name);
}

// The line of a text log, in the 8-bit code page, ended by CR LF.
QByteArray LogLine(const QString& text)
{
    // The cut to text.size() counts one byte for each character, as in a single-byte code page,
    // and drops anything the conversion adds behind the text.
    QByteArray bytes;
    GlobalX::StringToBytes(text, bytes);
    return bytes.left(text.size()) + "\r\n";
}

}  // namespace

// ---- Documents -------------------------------------------------------------------------------

int32_t KeyWordListGrid::CreateDoc(const QString& newName, const QString& description, int32_t sourceDocId,
                                   const QString& folderName)
{
    DebugMod::Proc trace(29109001);
    DBClass& db = *m_db;
    if (!db.FolderExists(folderName)) {
        QString made;
        int32_t id = -1;
        db.FolderAddNew(made, id, folderName, true);
    }
    // The id is looked up by name whether the folder was there or has just been made, so -1 here
    // means that making it failed.
    const int32_t folder = db.FolderIdFromName(folderName);
    if (folder == -1)
        StopSave(QStringLiteral("KWLG454353"), QStringLiteral("The folder \"") + folderName + QStringLiteral("\" cannot be made"));
    // -1 stands for no document. The row's source comes first, then the "Recipe" template, then
    // "Food".
    int32_t base = sourceDocId;
    if (base == -1)
        base = db.docid(QStringLiteral("Recipe"), db.templatesfolderid());
    if (base == -1)
        base = db.docid(QStringLiteral("Food"), db.templatesfolderid());
    // The template check at the start of the save looks at new rows alone, so this stop also
    // covers the copy made for a renamed published document.
    if (base == -1)
        StopSave(QStringLiteral("KWLG93849328948"), QStringLiteral("No document to make \"") + newName + QStringLiteral("\" from"));
    DocumentClass document;
    document.SetDB2(m_db);
    bool success = false;
    document.OpenDoc(base, true, true, success);
    if (!success)
        StopSave(QStringLiteral("KWLG543543"), GlobalX::FormatAt(QStringLiteral("The document @ does not open to make \"@\""),
                                                                  base, newName));
    // Folder, name and description are what is changed here; the other contents come from the base
    // document.
    document.Setfolderid(folder);
    document.SetDocName(newName);
    document.SetDataProperty(QStringLiteral("Description"), description);
    bool history = true;
    int32_t preferred = 0;
    document.Save(success, true, history, preferred);
    if (!success)
        StopSave(QStringLiteral("KWLG543543"), QStringLiteral("The description \"") + newName + QStringLiteral("\" cannot be saved"));
    // The object was opened on the base document, so its id is read only after the save. The
    // callers store it as the row's document.
    return document.docid();
}

// ---- The change table ------------------------------------------------------------------------

void KeyWordListGrid::EnsureKeywordEditChangesTable()
{
    MyDatabase& db = *m_db->DB();
    if (GlobalDBFunctions::TableExists(db, QStringLiteral("FDDEditChanges")))
        return;
    // Date is a reserved word in Access SQL and needs its brackets. Action has room for 10
    // characters; the longest one written here, "CHANGE_Q", takes 8.
    db.Execute(QStringLiteral("CREATE TABLE FDDEditChanges ([Date] DATETIME, Action TEXT(10), Comment TEXT(255), DocID LONG, "
                              "DocName TEXT(255), OldDocID LONG, OldDocName TEXT(255), NewQ TEXT(255), OldQ TEXT(255), "
                              "FolderName TEXT(255))"));
}

// Adds one row to the table. The save calls this between BeginTrans and CommitTrans, so that a
// change and its record stand or fall together.
void KeyWordListGrid::LogKeywordEditChange(const QString& action, const QString& comment, int32_t docId,
                                           const QString& docName, int32_t oldDocId, const QString& oldDocName,
                                           const QString& newQ, const QString& oldQ, const QString& folderName)
{
    const auto rs = m_db->OpenRecordset(QStringLiteral("FDDEditChanges"), 0);
    rs->AddNew();
    MyFields fields = rs->Fields();
    GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("Action")), action);
    GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("Comment")), comment);
    fields.Item(QStringLiteral("DocID")).SetValue(docId);
    fields.Item(QStringLiteral("Date")).SetValue(QDateTime::currentDateTime());
    GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("DocName")), docName);
    // No old document is written as an unset field, not as the id -1.
    if (oldDocId != -1)
        fields.Item(QStringLiteral("OldDocID")).SetValue(oldDocId);
    GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("OldDocName")), oldDocName);
    GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("FolderName")), folderName);
    GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("NewQ")), newQ);
    GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("OldQ")), oldQ);
    rs->Update();
    rs->CloseRS();
}

void KeyWordListGrid::LogNewDescription(int32_t docId, const QString& docName, int32_t oldDocId,
                                        const QString& oldDocName, const QString& folderName, const QString& comment)
{
    LogKeywordEditChange(QStringLiteral("NEW"), comment, docId, docName, oldDocId, oldDocName, QString(), QString(),
                         folderName);
}

void KeyWordListGrid::LogRenamedDescription(int32_t docId, const QString& docName, int32_t oldDocId,
                                            const QString& oldDocName, const QString& folderName, const QString& comment)
{
    LogKeywordEditChange(QStringLiteral("RENAME"), comment, docId, docName, oldDocId, oldDocName, QString(), QString(),
                         folderName);
}

void KeyWordListGrid::LogDeletedDescription(int32_t docId, const QString& docName, const QString& folderName,
                                            const QString& comment)
{
    LogKeywordEditChange(QStringLiteral("DEL"), comment, docId, docName, -1, QString(), QString(), QString(), folderName);
}

// The old question comes first here but second in LogKeywordEditChange, so the two are passed on
// in swapped order. The folder is left empty, as a new question moves nothing.
void KeyWordListGrid::LogChangedQuestion(int32_t docId, const QString& docName, const QString& oldQ, const QString& newQ,
                                         const QString& comment)
{
    LogKeywordEditChange(QStringLiteral("CHANGE_Q"), comment, docId, docName, -1, QString(), newQ, oldQ, QString());
}

// ---- The text logs ------------------------------------------------------------------------------

bool KeyWordListGrid::HasStructuralChanges() const
{
    // Three things count: a named new row, a struck-through row that has a document, and a name
    // that differs from the stored one. A new row struck through before it was saved counts as
    // nothing. Changed questions do not count either, so a save with nothing else to do adds no
    // block to the text logs.
    for (int32_t row = 1; row < m_grid->Grid().Rows(); ++row) {
        const int32_t id = RowDocId(row);
        const bool deleted = IsRowDeleted(row);
        if (id == -1 && !deleted && !RowDocName(row).isEmpty())
            return true;
        if (id != -1 && deleted)
            return true;
        if (id != -1 && !GlobalX::SameText(RowDocName(row), m_db->DocName(id)))
            return true;
    }
    return false;
}

// A "/" in the keyword would be read as a folder. For the keyword "Tea/Coffee" and a DatabaseName
// of "Foods" the file is "Tea-Coffee_Foods_Log.txt", in a ChangeLogs folder inside the parent
// folder of the database path.
QString KeyWordListGrid::KeywordLogPath() const
{
    return GlobalX::GetParentFolderPath(m_db->databasepath()) + QStringLiteral("/ChangeLogs/") +
           QString(m_keyword).replace(QLatin1Char('/'), QLatin1Char('-')) + QLatin1Char('_') + m_db->DatabaseName() +
           QStringLiteral("_Log.txt");
}

QString KeyWordListGrid::MasterLogPath() const
{
    return GlobalX::GetParentFolderPath(m_db->databasepath()) + QStringLiteral("/ChangeLogs/") + m_db->DatabaseName() +
           QStringLiteral("__Master_Log.txt");
}

void KeyWordListGrid::WriteKeywordChangeLog(const QString& comment)
{
    DebugMod::Proc trace(29106001);
    if (!HasStructuralChanges())
        return;
    // mkpath makes missing folders on the way and also succeeds when the folder is already there.
    QDir().mkpath(GlobalX::GetParentFolderPath(m_db->databasepath()) + QStringLiteral("/ChangeLogs"));
    QFile keywordLog(KeywordLogPath());
    QFile masterLog(MasterLogPath());
    // Both files are opened before the first line is written, so if one fails neither gets half a
    // block. The error is raised before the save begins its transaction, so there is nothing to
    // roll back.
    for (QFile* file : {&keywordLog, &masterLog})
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
            Err::Raise(ErrNo::PathFileAccess, kSaveSource,
                       QStringLiteral("The change log ") + file->fileName() + QStringLiteral(" cannot be written."));
    const QString date = QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString equals(49, QLatin1Char('='));
    const QString dashes(49, QLatin1Char('-'));
    for (const QString& line : {equals, date, dashes, comment, equals})
        keywordLog.write(LogLine(line));
    // The master log is shared by the database's keywords, so its block also names the keyword.
    for (const QString& line : {equals, QStringLiteral("KeyWord: ") + m_keyword, date, dashes, comment, equals})
        masterLog.write(LogLine(line));
    const auto both = [&](const QString& line) {
        keywordLog.write(LogLine(line));
        masterLog.write(LogLine(line));
    };
    for (int32_t row = 1; row < m_grid->Grid().Rows(); ++row) {
        const QString display = RowDisplayName(row);
        if (display.isEmpty())
            continue;
        const int32_t id = RowDocId(row);
        const bool deleted = IsRowDeleted(row);
        if (id == -1) {
            if (deleted || RowDocName(row).isEmpty())
                continue;
            // A new row is logged with what it is made from: "[based on ...]" with the source
            // document's name, or "[new]" when it has none and a template is used.
            const int32_t source = RowSourceDocId(row);
            both(source == -1 ? QStringLiteral("New ") + display + QStringLiteral(" [new]")
                              : QStringLiteral("New ") + display + QStringLiteral(" [based on ") + m_db->DocName(source) +
                                    QLatin1Char(']'));
        } else if (deleted) {
            both(QStringLiteral("Del ") + display + QStringLiteral(" [id=") + QString::number(id) + QLatin1Char(']'));
        } else if (!GlobalX::SameText(RowDocName(row), m_db->DocName(id))) {
            both(QStringLiteral("Ren ") + display + QStringLiteral(" [from ") + m_db->DocName(id) + QLatin1Char(']'));
        } else {
            // Unchanged rows are listed as well, so the block shows the keyword's whole list. Four
            // spaces line them up with "New ", "Del " and "Ren ".
            both(QStringLiteral("    ") + display);
        }
    }
    // A second loop, so that the question lines follow the complete list of names. New and
    // struck-through rows are left out.
    for (int32_t row = 1; row < m_grid->Grid().Rows(); ++row) {
        const int32_t id = RowDocId(row);
        if (id == -1 || IsRowDeleted(row) || GlobalX::SameText(RowQuestion(row), m_db->DocDescription(id)))
            continue;
        both(QStringLiteral("Updated Question for ") + RowDocName(row) + QStringLiteral(": ") + RowQuestion(row) +
             QStringLiteral(" from ") + m_db->DocDescription(id));
    }
}

// ---- The save -------------------------------------------------------------------------------------

bool KeyWordListGrid::SaveKeywordDescriptions()
{
    DebugMod::Proc trace(29103001);
    // Here and below, true means that the save did not go through: no database, no template, no
    // comment, or an error. Only the end of a committed save returns false.
    if (!m_db || !m_db->DB())
        return true;
    DBClass& db = *m_db;
    GridModel& grid = m_grid->Grid();
    // A new description needs a template to be made from: without one,
    // nothing is written.
    bool needsTemplate = false;
    // A template is needed by a row that has a name but neither a document, a strike-through nor a
    // source. One such row settles it, so the loop ends there.
    for (int32_t row = 1; row < grid.Rows() && !needsTemplate; ++row)
        needsTemplate = RowDocId(row) == -1 && !IsRowDeleted(row) && !RowDocName(row).isEmpty() && RowSourceDocId(row) == -1;
    if (needsTemplate && db.docid(QStringLiteral("Recipe"), db.templatesfolderid()) == -1 &&
        db.docid(QStringLiteral("Food"), db.templatesfolderid()) == -1) {
        GlobalX::ShowError(QStringLiteral("The database has neither a \"Recipe\" nor a \"Food\" template, so the new "
                                          "descriptions cannot be made.\n\nNothing was saved."));
        return true;
    }
    EnsureKeywordEditChangesTable();
    const QString comment = QInputDialog::getText(this, GlobalX::GetAppTitle(), QStringLiteral("Enter comments"));
    // Cancelling the dialog also gives an empty text, so leaving the comment out and cancelling
    // both stop the save before anything is logged.
    if (comment.isEmpty())
        return true;
    // This has to come before the passes below: it finds changes by comparing the grid with the
    // stored names, and after the renames the two would be equal.
    WriteKeywordChangeLog(comment);
    // A caller may already have a transaction open. The depth from before BeginTrans tells the
    // rollback where to stop, so that an outer transaction is left alone.
    const int depth = db.DB()->TransactionDepth();
    db.BeginTrans();
    // The ids a row held before the save gave it a new one; they come back
    // when the save fails.
    struct Before {
        int32_t row;
        QVariant rowData;
        QString idText;
    };
    std::vector<Before> madeIds;
    try {
        for (int32_t row = 1; row < grid.Rows(); ++row) {
            const int32_t id = RowDocId(row);
            if (id == -1)
                continue;
            const QString stored = db.DocName(id);
            const QString name = RowDocName(row);
            if (GlobalX::SameText(name, stored))
                continue;
            if (db.IsDocumentPublished(id)) {
                // A published document keeps its name: it is archived and a
                // copy under the new name takes its place.
                db.SetDocumentFolder(id, FolderOrNew(db, kArchived));
                const int32_t made = CreateDoc(name, RowQuestion(row), RowSourceDocId(row), QStringLiteral("Foods"));
                // Recorded after CreateDoc has succeeded and before the id is overwritten, so the
                // list holds just the rows that were changed, with the values to put back.
                madeIds.push_back({row, grid.RowData(row), grid.TextMatrix(row, kDocIdCol)});
                SetRowDocId(row, made);
                grid.SetTextMatrix(row, kDocIdCol, QString::number(made));
                LogRenamedDescription(made, name, RowSourceDocId(row), stored, QStringLiteral("Foods"), comment);
            } else {
                db.SetDocName(id, name);
                LogRenamedDescription(id, name, id, stored, db.FolderName(db.DocFolderId(id)), comment);
            }
        }
        // New documents go to "NewFoods", whereas the copy for a renamed published one goes to
        // "Foods". A new row that is struck through is passed over, so no document is made just to
        // be removed.
        for (int32_t row = 1; row < grid.Rows(); ++row) {
            const QString name = RowDocName(row);
            if (RowDocId(row) != -1 || name.isEmpty() || IsRowDeleted(row))
                continue;
            const int32_t made = CreateDoc(name, RowQuestion(row), RowSourceDocId(row), QStringLiteral("NewFoods"));
            madeIds.push_back({row, grid.RowData(row), grid.TextMatrix(row, kDocIdCol)});
            // From here on the row counts as having a document, so the passes below treat it like
            // the others.
            SetRowDocId(row, made);
            grid.SetTextMatrix(row, kDocIdCol, QString::number(made));
            LogNewDescription(made, name, -1, QString(), db.FolderName(db.DocFolderId(made)), comment);
        }
        // The folder is made if missing on every save, even when no row is struck through.
        const int32_t superceded = FolderOrNew(db, kSuperceded);
        WER::Assert(superceded != -1, QStringLiteral("KWL9348938"));
        for (int32_t row = 1; row < grid.Rows(); ++row) {
            const int32_t id = RowDocId(row);
            if (id == -1 || !IsRowDeleted(row))
                continue;
            // No document is erased here: a published one moves to the superceded folder, any
            // other to the deleted items.
            db.SetDocumentFolder(id, db.IsDocumentPublished(id) ? superceded : db.DeletedItemsFolderID());
            // The folder is read after the move, so the record names where the document went, not
            // where it came from.
            LogDeletedDescription(id, RowDocName(row), db.FolderName(db.DocFolderId(id)), comment);
        }
        // Coming last, this pass finds renamed and new rows under their final ids and names.
        for (int32_t row = 1; row < grid.Rows(); ++row) {
            const int32_t id = RowDocId(row);
            if (id == -1)
                continue;
            const QString stored = db.DocDescription(id);
            if (GlobalX::SameText(RowQuestion(row), stored))
                continue;
            // The stored text was fetched before it is overwritten below, so the record can hold
            // both questions.
            LogChangedQuestion(id, db.DocName(id), stored, RowQuestion(row), comment);
            db.SetDocDescription(id, RowQuestion(row));
        }
        db.CommitTrans();
    } catch (const std::exception&) {
        // The database goes back to where it was; the grid keeps its edits.
        const Err::Info error = Err::FromException(std::current_exception());
        // Rolls back level by level to the depth from before the save. The limit of 1000 rounds
        // ends the loop should a rollback fail to lower the depth.
        for (int guard = 0; db.DB() && db.DB()->TransactionDepth() > depth && guard < 1000; ++guard)
            db.Rollback(true);
        // The documents made in this save went with the rollback, so their ids must not stay in
        // the grid: the next try would take these rows for saved ones.
        for (auto it = madeIds.rbegin(); it != madeIds.rend(); ++it) {
            grid.SetRowData(it->row, it->rowData);
            grid.SetTextMatrix(it->row, kDocIdCol, it->idText);
        }
        GlobalX::ShowErrorWithDetail(QStringLiteral("The descriptions of \"") + m_keyword +
                                         QStringLiteral("\" could not be saved: ") + error.description,
                                     QString(),
                                     QStringLiteral("Nothing was written to the database; the grid keeps your changes. "
                                                    "The text change logs already describe them."));
        return true;
    }
    // Slots connected directly run during the signal: they find m_changed already false, but the
    // grid not yet loaded again from the database. After a failure this point is not reached, so
    // the flag is left as it was.
    m_changed = false;
    Q_EMIT Saved();
    LoadKeywordGrid();
    return false;
}
