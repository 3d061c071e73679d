// Recall names without day codes, recall numbering and the import of newly
// approved interviews from the study database.

#include "postprocessing/PostInterviewProcessingTasks.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

namespace {

QString RecallText(MyRecordset& rs, const QString& field)
{
    return GlobalX::NullToEmpty(rs.FValue(field));
}

// Each pair works on the result of the pairs before it, so the order of the list is part of the
// rule.
QString ReplacedInOrder(QString text, std::initializer_list<std::pair<const char*, const char*>> replacements)
{
    for (const auto& [find, replacement] : replacements)
        text = GlobalX::ReplaceText(text, QLatin1String(find), QLatin1String(replacement));
    return text;
}

// A trailing day code "d1", "d2" or "d3" dropped.
QString WithoutTrailingDayCode(const QString& text)
{
    // At most one code is dropped, as the first hit returns: "Anna d1 d2" becomes "Anna d1". The
    // chop of 2 relies on every code in the list being two characters long.
    for (const char* code : {"d1", "d2", "d3"})
        if (text.endsWith(QLatin1String(code), Qt::CaseInsensitive))
            return text.chopped(2).trimmed();
    return text.trimmed();
}

// Upper case makes the test independent of the case of the name. Only the underscore form is
// looked for after a code, because the caller has already turned "-" into "_".
bool HasInnerDayCode(const QString& name)
{
    const QString upper = name.toUpper();
    return upper.endsWith(QLatin1String("  2")) || upper.endsWith(QLatin1String("D3 2")) ||
           upper.endsWith(QLatin1String("D2  2")) || upper.contains(QLatin1String(":D3_")) ||
           upper.contains(QLatin1String(":D2_")) || upper.contains(QLatin1String(":D1_"));
}

}  // namespace

void PostInterviewProcessingTasks::FixQuarlNamesAndSourceID2()
{
    DebugMod::Proc trace(27112001);
    // The check comes before the first write, so a database of another kind is left untouched.
    if (!mDB->IsVollarn(QString())) {
        GlobalX::ShowWarning(QStringLiteral("The names of the recalls are tidied only in a Vollarn study database: ") +
                             mDB->DatabaseName() + QStringLiteral(" is none, and nothing was changed."));
        return;
    }
    const auto rs = mDB->DB()->OpenRecordset(
        QStringLiteral("SELECT Name, SourceID2 FROM Documents WHERE DocType=2 AND FolderId<>") +
            QString::number(mDB->templatesfolderid()) + QStringLiteral(";"),
        DAOConst::dbOpenDynaset, false);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The brackets must become spaces before "d " is joined. "Smith (d 1)" turns into "Smith
        // d 1 ", then "Smith  d1 ", and is trimmed to "Smith  d1", which the next step can shorten
        // to "Smith".
        const QString name = ReplacedInOrder(RecallText(*rs, QStringLiteral("Name")),
                                             {{"-", "_"}, {"dd", "d"}, {"(", " "}, {")", " "}, {"d ", "d"},
                                              {"<D>", ""}, {"<I>", ""}})
                                 .trimmed();
        const QString source = ReplacedInOrder(RecallText(*rs, QStringLiteral("SourceID2")),
                                               {{"-", "_"}, {"dd", "d"}, {"(", " "}, {")", " "}, {"d ", "d"}})
                                   .trimmed();
        QString newName = WithoutTrailingDayCode(name);
        QString newSource = WithoutTrailingDayCode(source);
        // The name alone decides whether both texts are treated. The patterns for the source have
        // no leading colon and would match anywhere in it, so they are applied only when the name
        // shows such a code.
        if (HasInnerDayCode(newName)) {
            // The longer endings come before "  2": taken first, that one would turn "Anna D2  2"
            // into "Anna D2" and leave the code behind. A name "A:d2_05" becomes "A:05", and a
            // source "d2_05" becomes "05".
            newName = ReplacedInOrder(newName, {{":d3_", ":"}, {":d2_", ":"}, {":d1_", ":"}, {"D2  2", ""},
                                                {"D3 2", ""}, {"  2", ""}});
            newSource = ReplacedInOrder(newSource, {{"d3_", ""}, {"d2_", ""}, {"d1_", ""}, {"D2  2", ""},
                                                    {"D3 2", ""}, {"  2", ""}});
        }
        if (GlobalX::SameText(newName, name) && GlobalX::SameText(newSource, source))
            continue;
        rs->Edit();
        // Removing an ending can leave a space, as "Anna D3 2" becomes "Anna ", hence the second
        // trim.
        rs->Fields().Item(QStringLiteral("Name")).SetValue(newName.trimmed());
        rs->Fields().Item(QStringLiteral("SourceID2")).SetValue(newSource.trimmed());
        rs->Update();
    }
    rs->CloseRS();
}

// Numbers the recalls of each SourceId from 1 in the order of their creation and puts the number
// in the third part of the name.
void PostInterviewProcessingTasks::AppendInterviewNumberToName()
{
    DebugMod::Proc trace(27120001);
    // The sort is needed for the numbering: the counter restarts whenever SourceId changes, so the
    // rows of one id must follow each other. Templates and deleted items take no number.
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM Documents ") +
                                           QStringLiteral(" Where doctype = 2") + QStringLiteral(" AND FolderId<>") +
                                           QString::number(mDB->templatesfolderid()) +
                                           QStringLiteral(" AND FolderId<>") +
                                           QString::number(mDB->DeletedItemsFolderID()) +
                                           QStringLiteral(" ORDER BY SourceId,DateCreated "),
                                       0);
    int32_t n = 1;
    QString previous;
    // The counter advances in the loop header, so rows left by "continue" use up a number too.
    for (; !rs->IsEOF(); rs->MoveNext(), ++n) {
        const QString name = RecallText(*rs, QStringLiteral("Name"));
        const QString sourceId = RecallText(*rs, QStringLiteral("SourceId"));
        // The ids are compared without regard to case. Rows with a null id read as empty text and
        // are numbered together as one group.
        if (!GlobalX::SameText(sourceId, previous))
            n = 1;
        previous = sourceId;
        // A name without a colon names no interview record: it is counted
        // but keeps its name.
        const QStringList parts = name.split(QLatin1Char(':'));
        if (parts.size() < 2)
            continue;
        // Only the first two parts are kept, so a number from an earlier run is replaced and not
        // added to. "X:Y:3" as the second recall of its source becomes "X:Y:2", and "X:Y" becomes
        // "X:Y:2" as well.
        const QString numbered = parts.at(0) + QLatin1Char(':') + parts.at(1) + QLatin1Char(':') + QString::number(n);
        if (GlobalX::SameText(numbered, name))
            continue;
        rs->Edit();
        GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Name")), numbered.trimmed());
        GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("SourceId3")), QString::number(n));
        rs->Update();
    }
    rs->CloseRS();
}

// The study database lies in the same folder as the given one. A title such as "pastrel24_b" is
// cut to "pastrel24" and leads to "pastrel24All.KVB", so all databases with that prefix share one
// study. Another title, such as "abc", leads to "abcAll.KVB".
QString PostInterviewProcessingTasks::StudyDatabasePath(const QString& databasePath)
{
    QString title = GlobalX::GetFileTitle(databasePath);
    if (title.startsWith(QLatin1String("pastrel24"), Qt::CaseInsensitive))
        title = QStringLiteral("pastrel24");
    return FileInFolder(GlobalX::GetParentFolderPath(databasePath), title + QStringLiteral("All.KVB"));
}

// Each check that can end the import comes before the first write to the receiving database, so an
// early return leaves that database as it was.
void PostInterviewProcessingTasks::ImportNewApprovedInterviews()
{
    DebugMod::Proc trace(27120002);
    const QString studyPath = StudyDatabasePath(mDB->databasepath());
    if (!GlobalX::FileExists(studyPath)) {
        GlobalX::ShowWarning(QStringLiteral("The study database ") + studyPath +
                             QStringLiteral(" is missing: no interviews were imported."));
        return;
    }
    auto study = std::make_shared<DBClass>();
    bool opened = false;
    study->OpenDb(AccessFileConverter::OpenablePath(studyPath), opened, true);
    if (!opened) {
        GlobalX::ShowWarning(QStringLiteral("The study database ") + studyPath +
                             QStringLiteral(" cannot be opened: no interviews were imported."));
        return;
    }
    // The closer is declared after the study pointer and before the recordsets opened on the
    // study. Destruction runs in reverse, so the recordsets go first, then the database is closed,
    // and only then is the object released.
    struct StudyCloser {
        DBClass& db;
        // Also on the way out of a failed step, where a second error must
        // not replace the first.
        ~StudyCloser() { Err::Trap([this] { db.CloseDB(); }); }
    } closer{*study};

    const int32_t approvedFolder = study->FolderIdFromName(QStringLiteral("Approved"));
    if (approvedFolder == -1) {
        GlobalX::ShowWarning(QStringLiteral("The study database ") + studyPath +
                             QStringLiteral(" has no folder \"Approved\": no interviews were imported."));
        return;
    }
    const int32_t templateId = mDB->docid(QStringLiteral("24 hour recall"), mDB->templatesfolderid());
    // The folder is created on the first import and found by its name on later ones.
    int32_t interviewsFolder = mDB->FolderIdFromName(QStringLiteral("Interviews"));
    if (interviewsFolder == -1)
        interviewsFolder = mDB->FolderAddNew2(QStringLiteral("Interviews"));

    // This looks at all documents of the study and not just at those in the approved folder. The
    // loop below tests each approved interview again for itself.
    const auto unnamed = study->OpenRecordset(QStringLiteral("SELECT Id FROM Documents WHERE DocGUID IS NULL"), 0);
    if (!unnamed->IsEOF())
        GlobalX::ShowErrorWithDetail(QStringLiteral("INvalid source data: 21312"), QString(), QString());
    unnamed->CloseRS();

    // Both recordsets stay open for the whole loop and serve to append rows.
    const auto documents = mDB->OpenRecordset(QStringLiteral("Documents"), 0);
    const auto foods = mDB->OpenRecordset(QStringLiteral("DocFoods"), 0);
    const auto approved = study->OpenRecordset(
        GlobalX::FormatAt(QStringLiteral("SELECT * FROM Documents WHERE FolderId=@"), approvedFolder), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*approved));
    mProgress->Start();
    mProgress->SetShowStatusMessage(true);
    mProgress->SetActionName(QStringLiteral("Importing"));
    mDB->BeginTrans();
    for (; !approved->IsEOF(); approved->MoveNext()) {
        const int32_t studyId = approved->FValueLng(QStringLiteral("Id"), 0);
        const QVariant guid = approved->FValue(QStringLiteral("DocGUID"));
        // An interview without a GUID cannot be told from one imported
        // before: it is left for the study to repair.
        if (guid.isNull()) {
            WriteLogLine(QStringLiteral("not imported, the interview has no DocGUID:"),
                         GlobalX::FormatAt(QStringLiteral("id=@"), studyId),
                         RecallText(*approved, QStringLiteral("Name")));
        } else {
            // The GUID decides whether an interview is already here. The Id cannot, since an
            // imported interview may have been given another one below. This is what makes a
            // repeated import skip what it has brought in before.
            const auto existing = mDB->OpenRecordset(
                QStringLiteral("SELECT Id FROM Documents WHERE DocGUID=") +
                    GlobalDBFunctions::QuoteSQLString(guid.toString()),
                0);
            const bool imported = !existing->IsEOF();
            existing->CloseRS();
            if (!imported) {
                // The study's id is kept where it is free. If the study has 57 and a document 57
                // exists here, random ids are drawn until one is unused.
                int32_t newId = studyId;
                while (mDB->DocExists(newId))
                    newId = GlobalX::RandomLong();
                documents->AddNew();
                // The copy has to come before the fields set below, or it could put the study's
                // own id, folder and template back in their place.
                documents->CopyRowFrom(*approved, true, false, false);
                GlobalDBFunctions::SetLngField2(documents->Fields().Item(QStringLiteral("Id")), newId);
                GlobalDBFunctions::SetLngField2(documents->Fields().Item(QStringLiteral("FolderId")), interviewsFolder);
                GlobalDBFunctions::SetLngField2(documents->Fields().Item(QStringLiteral("BasedOnTemplateId")),
                                                templateId);
                documents->Update();
                // The food rows are looked up by the id they have in the study, and are then
                // stored under the new id so that they stay with their document.
                const auto rows = study->OpenRecordset(
                    GlobalX::FormatAt(QStringLiteral("SELECT * FROM DocFoods WHERE Id=@"), studyId), 0);
                for (; !rows->IsEOF(); rows->MoveNext()) {
                    foods->AddNew();
                    foods->CopyRowFrom(*rows, true, false, false);
                    GlobalDBFunctions::SetLngField2(foods->Fields().Item(QStringLiteral("Id")), newId);
                    // Both food references are stored as null, so no id from the study is left
                    // pointing at an unrelated document here.
                    foods->Fields().Item(QStringLiteral("FoodId")).SetValue(QVariant());
                    foods->Fields().Item(QStringLiteral("FoodDSId")).SetValue(QVariant());
                    foods->Update();
                }
                rows->CloseRS();
                // Tested before the row is counted and only after an import, so a multiple of 200
                // that falls on a skipped row commits nothing and the batch simply runs on.
                if (mProgress->value() % 200 == 0) {
                    mDB->CommitTrans();
                    mDB->BeginTrans();
                }
            }
        }
        mProgress->Increment();
    }
    // Commits the last batch, which is open even when nothing was imported.
    mDB->CommitTrans();
    approved->CloseRS();
    foods->CloseRS();
    documents->CloseRS();
}
