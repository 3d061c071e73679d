// Open, save and save as; the reader's and writer's frames, the deletion of
// a document's child rows, the column writers and the small services the
// row readers and writers share.

#include "docmodel/DocumentClass.h"

#include "core/AppEvents.h"
#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/MessageService.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"


namespace {

// Tries at most this many random ids before a save gives up: with ids drawn
// from two thousand million, reaching it means the generator is broken.
constexpr int kMostIdTries = 100;

// The database's own folder, above every other.
constexpr int32_t kRootFolderId = -1;

QString DocumentRowSql(int32_t id)
{
    return QStringLiteral("SELECT * FROM Documents WHERE Id=") + QString::number(id) + QStringLiteral(";");
}
// The same for the id bound to it, read for one document after another.
const QString kDocumentRowByIdSql = QStringLiteral("SELECT * FROM Documents WHERE Id=?;");

const QString& NewDocumentName()
{
    static const QString name = QStringLiteral("New Document");
    return name;
}

QString TwoLetters(const QVariant& value)
{
    return VariantKind::TypeNameOf(value).left(2);
}

}  // namespace

// ---- Open ------------------------------------------------------------------------------

void DocumentClass::OpenDoc(int32_t docid, bool isnew, bool IsFullRead, bool& success)
{
    DebugMod::Proc trace(8103001);
    WER::Assert(mDB != nullptr, QStringLiteral("DOC76476347"));
    if (!DocumentExists(docid)) {
        success = false;
        return;
    }
    BeginOpen(docid, isnew, IsFullRead);

    // A new document made from a wizard document starts without its food items.
    const bool isLoadFoodRows = !(isnew && DocumentName(docid).startsWith(QLatin1Char('@')));
    LoadDocumentRows(docid, IsFullRead, success, isLoadFoodRows);
    if (!success)
        return;
    if (isnew && DocumentFolder(docid) == mDB->templatesfolderid())
        SetDataProperty(QStringLiteral("BasedOnTemplateID"), QVariant::fromValue<int32_t>(docid));
    SetOpenedName(docid, isnew);
    KeepStoredRowValues();
    if (!isnew)
        NoteKnownRowValues();
    mStoredRowsDigest = isnew ? QByteArray() : mDB->DocumentRowsDigest(docid);
    mDigestState = mDB->Committed();
    mIsInterviewMode = false;
    mModified = false;
}

void DocumentClass::OpenDocForLabel(int32_t docid, bool& success, MyRecordset* documentRow)
{
    DebugMod::Proc trace(8103020);
    WER::Assert(mDB != nullptr, QStringLiteral("DOC76476347"));
    if (!documentRow && !DocumentExists(docid)) {
        success = false;
        return;
    }
    BeginOpen(docid, false, false);
    success = true;
    std::shared_ptr<MyRecordset> own;
    if (!documentRow) {
        own = mDB->OpenRecordset(kDocumentRowByIdSql, DAOConst::dbOpenSnapshot, {docid});
        if (own->IsEOF()) {
            success = false;
            return;
        }
        documentRow = own.get();
    }
    int32_t templateId = -1;
    LoadDocumentRow(*documentRow, true, templateId, success);
    if (own)
        own->CloseRS();
    LoadTemplateColumns(templateId, success);
    // The food items' property, empty: the label reads the analysis.
    LoadFoodRows(docid, false);
    LoadTabs(templateId);
    LoadLabelNutrients(docid);
    LoadCharacterisingIngredients(docid);
    mIsInterviewMode = false;
    mModified = false;
}

void DocumentClass::BeginOpen(int32_t docid, bool isnew, bool IsFullRead)
{
    mModified = false;
    mLabelNutsCache.reset();
    mDocID = docid;
    mIsNew = isnew;
    mIsFile = false;
    mAnalysis.reset();
    mIsPartlyRead = !IsFullRead;
    mStoredRowsDigest.clear();
    ResetValues();
}

void DocumentClass::LoadDocumentRow(MyRecordset& rs, bool IsFullRead, int32_t& templateId, bool& success)
{
    LoadStampColumns(rs);
    if (IsFullRead) {
        LoadRecordColumns(rs);
        LoadPersonInfo(rs);
    }
    LoadSettingsColumns(rs, templateId);
    CheckTemplate(rs, templateId, success);
}

void DocumentClass::SetOpenedName(int32_t docid, bool isnew)
{
    if (isnew) {
        const int32_t templateId = GlobalX::NullToLong(DataProperty(u"BasedOnTemplateID"), -1);
        mDocName = templateId == -1 ? NewDocumentName() : DocumentName(templateId);
        return;
    }
    if (!mDB->DB()) {
        mDocName = QStringLiteral("?");
        return;
    }
    const auto rs = mDB->OpenRecordset(QStringLiteral("Select name from documents WHERE Id=?;"),
                                       DAOConst::dbOpenSnapshot, {docid});
    // Deleted by someone else since the open found it.
    mDocName = rs->IsEOF() ? QString::number(docid) + QLatin1Char('?') : rs->FValueStr(QStringLiteral("Name"));
    rs->CloseRS();
}

void DocumentClass::LoadDocumentRows(int32_t docid, bool IsFullRead, bool& success, bool isLoadFoodRows)
{
    DebugMod::Proc trace(8103002);
    success = true;
    const auto rs = mDB->OpenRecordset(kDocumentRowByIdSql, DAOConst::dbOpenSnapshot, {docid});
    if (rs->IsEOF()) {
        success = false;
        return;
    }
    int32_t templateId = -1;
    LoadDocumentRow(*rs, IsFullRead, templateId, success);
    rs->CloseRS();
    LoadTemplateColumns(templateId, success);
    if (IsFullRead)
        LoadGridColumns(docid, templateId);
    LoadFoodRows(docid, isLoadFoodRows);
    LoadMeasures(docid);
    LoadOverrides(docid);
    LoadOverrideMappings(docid);
    if (IsFullRead) {
        LoadGoals(docid);
        LoadTabs(templateId);
        LoadLabelNutrients(docid);
        LoadCharacterisingIngredients(docid);
    }
}

// ---- Save ------------------------------------------------------------------------------

void DocumentClass::Save(bool& success, bool /*AllowDuplicates*/, bool& IsUpdateDocHistory, int32_t& PreferredDocId)
{
    DebugMod::Proc trace(8103003);
    success = false;
    WER::Assert(mDB != nullptr, QStringLiteral("DC9911"));
    WER::Assert(!mIsFile, QStringLiteral("DC343423"));
    if (!CanSave())
        return;
    // The document history records nothing in this program.
    Q_UNUSED(IsUpdateDocHistory);
    int32_t id = mDocID;
    if (!BeginSave())
        return;
    QDateTime othersSave;
    QByteArray othersRows;
    // A failed attempt leaves the document as it was stored: the stamp the
    // attempt read back went with its transaction.
    const QVariant storedStamp = DataProperty(u"DateLastModified");
    QByteArray savedRows;
    try {
        // A delete first, then another's save of the rows, then a rename:
        // a save in place of theirs takes their name as theirs.
        std::function<void()> onYes;
        QString question = mIsNew ? QString() : OthersChangeQuestion(id, onYes, false);
        const bool savedByAnother = question.isEmpty() && !mIsNew && SavedByAnotherSince(id, othersSave, othersRows);
        if (question.isEmpty() && !mIsNew && !savedByAnother)
            question = OthersChangeQuestion(id, onYes, true);
        if (!question.isEmpty()) {
            // As below: asked with the file let go, the edit kept whatever
            // the answer, and nothing of theirs undone unless Yes.
            mDB->Rollback(true);
            mModified = true;
            if (!GlobalX::AskQuestion(question, QStringLiteral("Save ") + mDocName))
                return;
            onYes();
            // A document saved again keeps its id, free since its delete.
            if (mIsNew && PreferredDocId == 0)
                PreferredDocId = id;
            Save(success, false, IsUpdateDocHistory, PreferredDocId);
            return;
        }
        if (savedByAnother) {
            // Nothing is written over the other user's save unasked, and the
            // question waits with the file let go: the user's edit stays in
            // the document whatever the answer.
            mDB->Rollback(true);
            mModified = true;
            if (!GlobalX::AskQuestion(
                    QStringLiteral("The document ") + mDocName +
                        QStringLiteral(" was saved by another user after you opened it. Save your changes in place "
                                       "of theirs?") +
                        GlobalX::kCrLf + GlobalX::kCrLf +
                        QStringLiteral("Click No to keep your changes here unsaved and their document as they saved it."),
                    QStringLiteral("Save ") + mDocName))
                return;
            // Their save is the one this save now follows.
            SetDataProperty(QStringLiteral("DateLastModified"), othersSave);
            mStoredRowsDigest = othersRows;
            mStoredName = DocumentName(id);
            Save(success, false, IsUpdateDocHistory, PreferredDocId);
            return;
        }
        if (mIsNew) {
            // A folder deleted since it was chosen is not written into the
            // row: the document goes to the database's own folder.
            if (!mDB->FolderExists2(mFolderID))
                mFolderID = kRootFolderId;
            id = FreeDocumentId(PreferredDocId != 0 ? PreferredDocId : GlobalX::NewRandomId());
            AddDocumentRow(id, mDocName, mFolderID, Clock::Current());
        }
        mDB->SetModified(true);
        SaveDocumentRows(id);
        WriteExtraRows(id);
        savedRows = mDB->DocumentRowsDigest(id);
        mDB->CommitTrans();
    } catch (const KvError& e) {
        SetDataProperty(QStringLiteral("DateLastModified"), storedStamp);
        RollBackSave(e);
        return;
    }
    mDocID = id;
    mIsNew = false;
    mStoredRowsDigest = savedRows;
    mDigestState = mDB->Committed();
    KeepStoredRowValues();
    NoteKnownRowValues();
    mDB->NoteOwnStamp(id, DateLastModified());
    AppEvents::Instance().AdviseDocumentChanged(mDB->databasepath(), id);
    success = true;
    if (mDB->CachesExist())
        mDB->RequeryCaches();
}

bool DocumentClass::SavedByAnotherSince(int32_t id, QDateTime& stored, QByteArray& storedRows)
{
    // Nothing committed to the file since the digest was taken, by anyone:
    // the rows are as it says.
    const CommittedState now = mDB->Committed();
    const bool untouched = !mStoredRowsDigest.isEmpty() && now.dataVersion == mDigestState.dataVersion &&
                           now.changes == mDigestState.changes;
    storedRows = untouched ? mStoredRowsDigest : mDB->DocumentRowsDigest(id);
    const auto rs = mDB->OpenRecordset(
        QStringLiteral("SELECT DateLastModified FROM Documents WHERE ID=") + QString::number(id) + QStringLiteral(";"),
        DAOConst::dbOpenSnapshot);
    if (rs->IsEOF()) {
        rs->CloseRS();
        return false;
    }
    stored = GlobalDBFunctions::ReadDateField(rs->Fields()[QStringLiteral("DateLastModified")], DateZero());
    rs->CloseRS();
    const QVariant read = DataProperty(u"DateLastModified");
    const QDateTime known = VariantKind::IsNothing(read) ? DateZero() : DateLastModified();
    if (!mStoredRowsDigest.isEmpty() && storedRows != mStoredRowsDigest)
        return true;
    // The stamp is stored to the second.
    return qAbs(stored.msecsTo(known)) >= 1000 && !mDB->IsOwnStamp(id, stored);
}

void DocumentClass::KeepStoredRowValues()
{
    mStoredName = mDocName;
    mStoredFolderID = mFolderID;
    mStoredDescription = TextValue(u"Description");
}

void DocumentClass::NoteKnownRowValues()
{
    // What this copy read or wrote last is its own: a value another copy
    // leaves different from it is theirs, and older writes of its own no
    // longer count.
    mDB->NoteOwnColumn(mDocID, QStringLiteral("Name"), mStoredName);
    mDB->NoteOwnColumn(mDocID, QStringLiteral("FolderID"), mStoredFolderID);
    mDB->NoteOwnColumn(mDocID, QStringLiteral("Description"), mStoredDescription);
}

QString DocumentClass::OthersChangeQuestion(int32_t id, std::function<void()>& onYes, bool renames)
{
    const auto rs = mDB->OpenRecordset(
        QStringLiteral("SELECT Name, FolderID, Description FROM Documents WHERE ID=") + QString::number(id) +
            QStringLiteral(";"),
        DAOConst::dbOpenSnapshot);
    const bool exists = !rs->IsEOF();
    const QString name = exists ? rs->FValueStr(QStringLiteral("Name")) : QString();
    const int32_t folder = exists ? rs->FValueLng(QStringLiteral("FolderID"), -1) : -1;
    const QString description =
        exists ? GlobalDBFunctions::ReadStrField(rs->Fields()[QStringLiteral("Description")], QString()) : QString();
    rs->CloseRS();
    const QString twoLines = GlobalX::kCrLf + GlobalX::kCrLf;
    const int32_t deletedItems = mDB->DeletedItemsFolderID();
    if (!exists) {
        // Back in its folder, or where it was read from when it was moved to
        // Deleted Items first; the database's own folder when that went too.
        const auto usable = [&](int32_t folder) { return folder != deletedItems && mDB->FolderExists2(folder); };
        const int32_t into = usable(mFolderID)         ? mFolderID
                             : usable(mStoredFolderID) ? mStoredFolderID
                                                       : kRootFolderId;
        onYes = [this, into] {
            mIsNew = true;
            mFolderID = into;
        };
        // A delete for good is never undone unasked, this user's own
        // included: "You cannot undo this action" was their answer to it.
        const QString who = mDB->IsDeletedHere(id)
                                ? QStringLiteral("You deleted the document ") + mStoredName +
                                      QStringLiteral(" permanently after you opened it.")
                                : QStringLiteral("The document ") + mStoredName +
                                      QStringLiteral(" was deleted permanently by another user after you opened it.");
        return who + QStringLiteral(" Save it again as a new document in ") + mDB->FolderName(into) +
               QStringLiteral("?") + twoLines + QStringLiteral("Click No to keep your changes here unsaved.");
    }
    if (folder == deletedItems && mStoredFolderID != deletedItems &&
        !mDB->IsOwnColumn(id, QStringLiteral("FolderID"), folder)) {
        const bool back = mFolderID != deletedItems && mDB->FolderExists2(mFolderID);
        onYes = [this, back, folder] {
            mStoredFolderID = folder;
            if (!back)
                mFolderID = folder;
        };
        return QStringLiteral("The document ") + name +
               QStringLiteral(" was deleted by another user after you opened it: it is now in ") +
               mDB->FolderName(deletedItems) + QStringLiteral(". ") +
               (back ? QStringLiteral("Save your changes and put it back in ") + mDB->FolderName(mFolderID) +
                           QStringLiteral("?")
                     : QStringLiteral("Its folder is gone too. Save your changes to it where it is?")) +
               twoLines + QStringLiteral("Click No to keep your changes here unsaved and the document where it is.");
    }
    if (!renames)
        return {};
    if (name != mStoredName && !mDB->IsOwnColumn(id, QStringLiteral("Name"), name)) {
        const bool renamedHere = mDocName != mStoredName;
        onYes = [this, name, renamedHere] {
            mStoredName = name;
            if (!renamedHere)
                mDocName = name;
        };
        return QStringLiteral("The document ") + mStoredName + QStringLiteral(" was renamed ") + name +
               QStringLiteral(" by another user after you opened it. ") +
               (renamedHere ? QStringLiteral("Save your changes under the name you gave it, ") + mDocName +
                                  QStringLiteral("?")
                            : QStringLiteral("Save your changes under its new name?")) +
               twoLines + QStringLiteral("Click No to keep your changes here unsaved and the document as they named it.");
    }
    // What the user left here is taken as stored: a move or a description
    // of another copy's, or of this copy's lists, stays.
    if (name != mStoredName && mDocName == mStoredName)
        mDocName = name;
    if (folder != mStoredFolderID && mFolderID == mStoredFolderID)
        mFolderID = folder;
    // A folder another copy deleted is not written into the row.
    if (mFolderID != folder && !mDB->FolderExists2(mFolderID))
        mFolderID = folder;
    if (description != mStoredDescription && TextValue(u"Description") == mStoredDescription)
        SetDataProperty(QStringLiteral("Description"), description);
    return {};
}

void DocumentClass::SaveAs(const QString& name, int32_t folderid, bool& success)
{
    DebugMod::Proc trace(8103004);
    success = false;
    WER::Assert(mDB != nullptr, QStringLiteral("DC9911"));
    if (!CanSave())
        return;
    int32_t id = 0;
    QByteArray savedRows;
    if (!BeginSave())
        return;
    try {
        id = mDB->docid(name, folderid);
        if (id < 0) {
            id = FreeDocumentId(GlobalX::NewRandomId());
            // A document saved for the first time is created now, not when
            // its template was; a copy under a new name keeps its own date.
            const QDateTime created = mIsNew || DateCreated() == DateZero() ? Clock::Current() : DateCreated();
            AddDocumentRow(id, name, folderid, created);
        }
        SaveDocumentRows(id);
        WriteExtraRows(id);
        savedRows = mDB->DocumentRowsDigest(id);
        mDB->CommitTrans();
    } catch (const KvError& e) {
        RollBackSave(e);
        return;
    }
    mIsFile = false;
    mIsNew = false;
    mDocName = name;
    mDocID = id;
    mStoredRowsDigest = savedRows;
    mDigestState = mDB->Committed();
    KeepStoredRowValues();
    NoteKnownRowValues();
    success = true;
}

void DocumentClass::WriteExtraRows(int32_t id)
{
    if (!mExtraRowsWriter)
        return;
    const int32_t kept = mDocID;
    mDocID = id;
    try {
        mExtraRowsWriter();
    } catch (...) {
        mDocID = kept;
        throw;
    }
    mDocID = kept;
}

bool DocumentClass::CanSave()
{
    // Without the full read the child rows that were not read would be
    // deleted by the save and never written again.
    if (!mIsPartlyRead)
        return true;
    GlobalX::ShowError(QStringLiteral("The document ") + mDocName +
                       QStringLiteral(" was opened for reading only and cannot be saved."));
    return false;
}

bool DocumentClass::BeginSave()
{
    try {
        // The check of a large file before its first write is made before
        // the save's transaction holds the file and reads what it compares.
        if (mDB->DB())
            mDB->DB()->CheckBeforeWritesBeside();
        mDB->BeginTrans();
    } catch (const KvError& e) {
        TellSaveFailed(e);
        return false;
    }
    return true;
}

void DocumentClass::RollBackSave(const KvError& error)
{
    // Nothing of the attempt stays: the rows it wrote go with the
    // transaction, and the document keeps the user's work as unsaved.
    mDB->Rollback(true);
    TellSaveFailed(error);
}

void DocumentClass::TellSaveFailed(const KvError& error)
{
    mModified = true;
    // A save inside a larger change (a step that saves many documents)
    // rolled back its own rows only: whether the database stays unchanged
    // is the larger change's to say, and its message comes after its end.
    const QString outcome = MessageService::InsideTransaction() ? QStringLiteral(" could not be saved: nothing of it was written.")
                                                                : QStringLiteral(" could not be saved. The database is unchanged.");
    GlobalX::ShowErrorWithDetail(QStringLiteral("The document ") + mDocName + outcome, QString(), error.Description());
}

int32_t DocumentClass::FreeDocumentId(int32_t candidate)
{
    int tries = 0;
    while (DocumentExists(candidate)) {
        DebugMod::WriteLog(QStringLiteral("Warning: A non unique Document ID was generated (") +
                               QString::number(candidate) + QStringLiteral(")."),
                           false, false);
        candidate = GlobalX::NewRandomId();
        ++tries;
        WER::Assert(tries < kMostIdTries, QStringLiteral("DC89798797"));
    }
    return candidate;
}

void DocumentClass::AddDocumentRow(int32_t id, const QString& name, int32_t folderId, const QDateTime& created)
{
    const auto rs = mDB->OpenRecordset(QStringLiteral(" SELECT * ") + QStringLiteral(" FROM Documents "), 0);
    rs->AddNew();
    MyFields fields = rs->Fields();
    fields[QStringLiteral("id")].SetValue(id);
    GlobalDBFunctions::SetStrField(fields[QStringLiteral("Name")], name);
    fields[QStringLiteral("folderid")].SetValue(folderId);
    GlobalDBFunctions::SetDateField(fields[QStringLiteral("DateCreated")], created);
    fields[QStringLiteral("BasedOnTemplateID")].SetValue(VariantConvert::ToLong(DataProperty(u"BasedOnTemplateID")));
    mDB->UpdateRecord(*rs);
    rs->CloseRS();
}

void DocumentClass::SaveDocumentRows(int32_t& id)
{
    DebugMod::Proc trace(8103005);
    const auto rs = mDB->OpenRecordset(DocumentRowSql(id), 0);
    if (rs->IsEOF()) {
        rs->AddNew();
        rs->Fields()[QStringLiteral("id")].SetValue(id);
    } else {
        mDB->EditRecord(*rs);
    }
    SaveStampColumns(*rs);
    id = GlobalDBFunctions::ReadLngField(rs->Fields()[QStringLiteral("id")], id);
    DeleteDocumentRows(id);
    SaveRecordColumns(*rs);
    SaveSettingsColumns(*rs, id);
    const bool isTemplateRow = IsTemplateRow(*rs);
    mDB->UpdateRecord(*rs);
    rs->CloseRS();
    // Seeks by id on the database's kept recordset see the new row.
    if (const auto documents = mDB->DocumentsRecordset())
        documents->Requery();

    SaveFoodRows(id);
    SaveMeasures(id);
    SaveOverrides(id);
    SaveLabelNutrients(id);
    SaveOverrideMappings(id);
    SaveCharacterisingIngredients(id);
    SaveGoals(id);
    SaveTabs(id, isTemplateRow);
    SaveGridColumns(id);
    SaveCellFormats(id, isTemplateRow);
    SaveTemplateColumnWidths(id, isTemplateRow);
    MarkModifiedByClient(id);
    // Inside the save's transaction: a save that fails leaves no mark.
    mDB->MarkDatabaseChanged();
}

bool DocumentClass::IsTemplateRow(MyRecordset& rs) const
{
    MyFields fields = rs.Fields();
    const QVariant basedOn = fields[QStringLiteral("BasedOnTemplateID")].value();
    if (basedOn.isNull())
        return true;
    const QVariant folder = fields[QStringLiteral("folderid")].value();
    if (!folder.isNull() && VariantConvert::ToLong(folder) == mDB->templatesfolderid())
        return true;
    return VariantConvert::ToLong(basedOn) == VariantConvert::ToLong(fields[QStringLiteral("id")].value());
}

void DocumentClass::DeleteDocumentRows(int32_t id)
{
    DebugMod::Proc trace(8103006);
    // Cell formats go with the others: they are written again from the
    // document's value, and a row left behind would refuse the new one.
    mDB->DeleteDocumentChildRows(id);
}

void DocumentClass::MarkModifiedByClient(int32_t id)
{
    if (GlobalDBFunctions::TableExists(*mDB->DB(), QStringLiteral("DocumentsEx")))
        mDB->Execute(QStringLiteral("UPDATE DocumentsEx SET IsModifiedByClient=1 WHERE DocID=") + QString::number(id));
}

// ---- Lookups of other documents -----------------------------------------------------------
// Live queries, not the database's kept Documents recordset: that one sees
// only the rows there at its last requery, and another copy of the program
// may have added documents since.

bool DocumentClass::DocumentExists(int32_t id) const
{
    const auto rs =
        mDB->OpenRecordset(QStringLiteral("SELECT Id FROM Documents WHERE Id=?"), DAOConst::dbOpenSnapshot, {id});
    const bool exists = !rs->IsEOF();
    rs->CloseRS();
    return exists;
}

int32_t DocumentClass::DocumentFolder(int32_t id) const
{
    const auto rs = mDB->OpenRecordset(
        QStringLiteral("SELECT FolderID FROM Documents WHERE Id=") + QString::number(id), DAOConst::dbOpenSnapshot);
    const int32_t folder = rs->IsEOF() ? -1 : rs->FValueLng(QStringLiteral("FolderID"), -1);
    rs->CloseRS();
    return folder;
}

QString DocumentClass::DocumentName(int32_t id) const
{
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT Name FROM Documents WHERE Id=") + QString::number(id),
                                       DAOConst::dbOpenSnapshot);
    const QString name = rs->IsEOF() ? QString() : rs->FValueStr(QStringLiteral("Name"));
    rs->CloseRS();
    return name;
}

// ---- Column writers ------------------------------------------------------------------------

void DocumentClass::WriteTextValue(MyField field, const QVariant& value)
{
    WER::Assert((VariantKind::VarTypeOf(value) & VariantKind::Text) != 0, QStringLiteral("DC3678632-") + TwoLetters(value));
    GlobalDBFunctions::SetStrField(field, GlobalX::NullToEmpty(value));
}

void DocumentClass::WriteBooleanValue(MyField field, const QVariant& value)
{
    const bool isNull = VariantKind::VarTypeOf(value) == VariantKind::Null;
    WER::Assert(isNull || (VariantKind::VarTypeOf(value) & VariantKind::Boolean) != 0,
                QStringLiteral("DC3678-") + TwoLetters(value));
    if (isNull) {
        WER::Assert(!field.Required(), QStringLiteral("DOC98594859845"));
        field.SetValue(QVariant());
        return;
    }
    GlobalDBFunctions::SetBoolField(field, VariantConvert::ToBoolean(value));
}

void DocumentClass::WriteAmountValue(MyField field, const QVariant& value)
{
    WER::Assert(VariantConvert::IsNumeric(value), QStringLiteral("DC87827382"));
    GlobalDBFunctions::SetAmountField(field, VariantConvert::ToSingle(value));
}

void DocumentClass::WriteIntegerValue(MyField field, const QVariant& value)
{
    WER::Assert((VariantKind::VarTypeOf(value) & VariantKind::Integer) != 0, QStringLiteral("DC36786-") + TwoLetters(value));
    field.SetValue(QVariant::fromValue<int16_t>(VariantConvert::ToInteger(value)));
}

void DocumentClass::WriteLongValue(MyField field, const QVariant& value)
{
    WER::Assert((VariantKind::VarTypeOf(value) & VariantKind::Long) != 0,
                QStringLiteral("DC367854645-") + TwoLetters(value));
    field.SetValue(VariantConvert::ToLong(value));
}

// ---- Small services ------------------------------------------------------------------------

int32_t DocumentClass::NewDocumentID()
{
    return GlobalX::NewRandomId();
}

QVariant DocumentClass::TrimToNull(const QVariant& value)
{
    return GlobalX::BlankToNull(value);
}

int32_t DocumentClass::DataSourceRevision(int32_t dsId)
{
    try {
        return Server::Instance().DSRevision(dsId);
    } catch (const KvError&) {
        return 0;
    }
}

std::optional<int32_t> DocumentClass::RowNutrientId(const QVariant& value, const QString& table, int32_t docid)
{
    if (VariantConvert::IsNumeric(value)) {
        try {
            return VariantConvert::ToLong(value);
        } catch (const KvError&) {
        }
    }
    DebugMod::WriteLog(QStringLiteral("Warning: A row of ") + table + QStringLiteral(" of document ") +
                           QString::number(docid) + QStringLiteral(" names no nutrient (") +
                           (value.isNull() ? QStringLiteral("Null") : GlobalX::NullToEmpty(value)) +
                           QStringLiteral("); the row was left out."),
                       false, true);
    return std::nullopt;
}

QVariant DocumentClass::DataSourceIdForCountry(int32_t countryCode)
{
    if (countryCode == 61)
        return 1;
    if (countryCode == 64)
        return 2;
    if (countryCode >= 670 && countryCode <= 690)
        return 3;
    if (countryCode == 60)
        return 4;
    return QVariant();
}
