// The repairs of the interview records: household and second ids, names,
// markers and the checks against the study's interviews list; the documents
// of the duplicate recall template.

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

#include <QDateTime>
#include <QHash>
#include <QLocale>

namespace {

// Ids recorded wrongly at the interview, by "<household>:<second id>".
const QHash<QString, QString>& KeyCorrections()
{
    // The keys are compared after the ids have been cleaned, so they are written without day
    // markers. In each pair only the household differs; the step relies on this, as it takes just
    // the household from the corrected key and keeps the second id it has.
    static const QHash<QString, QString> corrections{
        {QStringLiteral("1766525:525"), QStringLiteral("1766:525")},
        {QStringLiteral("11858:900"), QStringLiteral("11853:900")},
        {QStringLiteral("12731:628"), QStringLiteral("12371:628")},
        {QStringLiteral("13576:782"), QStringLiteral("13570:782")},
        {QStringLiteral("41698:220"), QStringLiteral("14698:220")},
        {QStringLiteral("178262:736"), QStringLiteral("17862:736")},
    };
    return corrections;
}

// The marks of this step and of other tools, in the order they stand in
// front of a name.
QString WithoutMarkers(const QString& name)
{
    // One pass in this fixed order takes each mark off at most once: "##<I>1766:525" becomes
    // "1766:525". Comparing and marking the plain name keeps a repeated run from treating an
    // earlier mark as part of the name.
    QString plain = name;
    for (const char* marker : {"** ", ">>", "##", "<I>", "<D>"})
        if (plain.startsWith(QLatin1String(marker), Qt::CaseInsensitive))
            plain = plain.mid(static_cast<qsizetype>(qstrlen(marker)));
    return plain;
}

QString TextOf(MyRecordset& rs, const QString& field)
{
    return GlobalX::NullToEmpty(rs.FValue(field));
}

void WriteText(MyRecordset& rs, const QString& field, const QString& text)
{
    // Changes the current row, so the caller wraps it in Edit and Update.
    GlobalDBFunctions::SetStrField(rs.Fields().Item(field), text);
}

QString ShortDate(const QVariant& value)
{
    // A Null value converts to an invalid date, which QLocale writes as an empty text, so a
    // missing birth date shows as a blank in the log.
    return QLocale().toString(value.toDate(), QLocale::ShortFormat);
}

// Interviews took place from 4 June 2007 to 3 February 2008.
bool InInterviewWindow(const QDateTime& created)
{
    return created >= QDateTime(QDate(2007, 6, 4), QTime(0, 0)) && created <= QDateTime(QDate(2008, 2, 3), QTime(0, 0));
}

}  // namespace

// Takes the documents one by one: the ids are put right first, because the household lookup
// further down reads the SourceId written here. A document that qualifies for checking is then
// matched by household, birth date and interview day, and the first failed match of household or
// day marks it and ends its turn.
void PostInterviewProcessingTasks::FixVollarnHHIDAnomalies()
{
    DebugMod::Proc trace(27102001);
    using GlobalX::FormatAt;
    const QString path = FileInFolder(GlobalX::GetParentFolderPath(mDB->databasepath()),
                                      QStringLiteral("vollarninterviews.mdb"));
    // The message tells the user which file is wanted; the error then ends the step before a
    // transaction is begun or a row is changed.
    if (!GlobalX::FileExists(path)) {
        GlobalX::ShowInfo(QStringLiteral("requires file ") + path);
        Err::Raise(3024, QStringLiteral("DAO.Database"), QStringLiteral("Could not find file '") + path +
                                                             QStringLiteral("'."));
    }
    // The study's list may be an Access file made elsewhere: its SQLite copy
    // is read and written, the original left as it is.
    const auto interviewsDb =
        DAODBEngine::OpenDatabase(AccessFileConverter::OpenablePath(path), false, false, false, true, false);
    // A failed open comes back as a null pointer with the reason kept by the engine, so it is
    // turned into an error here before the pointer is used.
    if (!interviewsDb)
        Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("DAO.Database"),
                   DAODBEngine::LastErrorDescription());
    const auto users = interviewsDb->OpenRecordset(QStringLiteral("SELECT * FROM Users;"), DAOConst::dbOpenDynaset);
    const auto interviews =
        interviewsDb->OpenRecordset(QStringLiteral(" SELECT * FROM Interviews"), DAOConst::dbOpenDynaset);
    const auto docs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM Documents ORDER BY Name;"), 0);
    // Clears the flags an earlier run may have left. Otherwise documents matched before would be
    // logged as duplicates of themselves.
    interviewsDb->Execute(QStringLiteral("UPDATE Interviews SET w1found=false,w2found=false,w3found=false"));

    mProgress->Start();
    mProgress->SetMax(docs->RecordCount());
    mDB->BeginTrans();
    for (; !docs->IsEOF(); docs->MoveNext()) {
        const QString name = TextOf(*docs, QStringLiteral("Name"));
        const QString sourceId = TextOf(*docs, QStringLiteral("SourceId"));
        const QString sourceId2 = TextOf(*docs, QStringLiteral("SourceId2"));
        const QString userName = TextOf(*docs, QStringLiteral("UserName"));
        const int32_t folderId = docs->FValueLng(QStringLiteral("FolderId"), 0);
        const QVariant createdValue = docs->FValue(QStringLiteral("DateCreated"));
        // A missing creation date becomes 30 December 1899, which lies outside the interview
        // window, so such a document is not checked against the list.
        const QDateTime created = createdValue.isNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                                        : createdValue.toDateTime();
        const QString plain = WithoutMarkers(name);

        // A document is checked only when its folder is neither 15 nor 16 and it was made within
        // the window. An unknown user name takes it out of the check as well, while a known user
        // who is no interviewer is only logged and the check goes on.
        bool check = folderId != 15 && folderId != 16 && InInterviewWindow(created);
        if (check) {
            users->FindFirst(QStringLiteral("UserName=") + GlobalDBFunctions::QuoteSQLString(userName));
            if (users->NoMatch()) {
                check = false;
                WriteLogLine(QStringLiteral("warning= username:") + userName, QString(), QString());
            } else if (!users->FValueBool(QStringLiteral("IsInterviewer"), false)) {
                WriteLogLine(FormatAt(QStringLiteral("incorrect interviewer: h2id=@ int=@ "), sourceId, userName),
                             QString(), QString());
            }
        }

        // An empty id or one of digits stays as it is, and any other goes through
        // ExtractNumericId. "d1-1234" becomes "1234", and an id of no known form becomes empty.
        const auto cleaned = [](const QString& id) { return !id.isEmpty() && !IsAllDigits(id) ? ExtractNumericId(id) : id; };
        QString household = cleaned(sourceId);
        const QString second = cleaned(sourceId2);
        QString key = household + QLatin1Char(':') + second;
        // With both ids empty the key would be the same for all such documents, so the row's own
        // Id goes into it: Id 57 gives "::invalid::57".
        if (key == QLatin1String(":"))
            key = QStringLiteral("::invalid::") + TextOf(*docs, QStringLiteral("Id"));
        if (const auto corrected = KeyCorrections().constFind(key); corrected != KeyCorrections().constEnd()) {
            key = corrected.value();
            household = GlobalX::TextBeforeOrAll(key, QStringLiteral(":"));
            // The corrected household is saved at once, because the name block below is passed
            // over when the name holds no colon.
            docs->Edit();
            WriteText(*docs, QStringLiteral("SourceId"), household);
            docs->Update();
        }
        // Only names that hold a colon are rewritten, when they carry a mark or differ from the
        // key; other names stay as they were given. "<I>1766525:525" with the ids 1766525 and 525
        // gets the corrected key and becomes "1766:525", its old mark gone until the check below
        // sets it again.
        if ((!GlobalX::SameText(name, plain) || !GlobalX::SameText(plain, key)) && plain.contains(QLatin1Char(':'))) {
            docs->Edit();
            WriteText(*docs, QStringLiteral("Name"), key);
            WriteText(*docs, QStringLiteral("SourceId"), household);
            WriteText(*docs, QStringLiteral("SourceId2"), second);
            docs->Update();
        }

        if (check) {
            // Read back from the row, since the id may have been cleaned or corrected above.
            const QString current = TextOf(*docs, QStringLiteral("SourceId"));
            bool found = false;
            // The id goes into the criterion as a bare number, so anything but digits counts as
            // not found without a search.
            if (IsAllDigits(current)) {
                interviews->FindFirst(QStringLiteral("HHID=") + current.trimmed());
                found = !interviews->NoMatch();
            }
            if (!found) {
                docs->Edit();
                WriteText(*docs, QStringLiteral("Name"), QStringLiteral("<I>") + TextOf(*docs, QStringLiteral("Name")));
                docs->Update();
                // Without a household there is no interview row to compare birth dates and days
                // with, so the rest of the check is left out. The loop still moves on to the next
                // document.
                continue;
            }
            const QDate day = created.date();
            // A recall may be entered on the interview day or the day after: for a listed date of
            // 10 June, documents made on 10 or 11 June match, those of 9 or 12 June do not.
            const QDate dayBefore = day.addDays(-1);
            // A birth date missing on either side is reported, not compared.
            const QVariant listDob = interviews->FValue(QStringLiteral("DOB"));
            const QVariant docDob = docs->FValue(QStringLiteral("DOB"));
            if (listDob.isNull() || docDob.isNull())
                WriteLogLine(FormatAt(QStringLiteral("missing dob: h2id=@ vollarn-dob=@  int-dob=@ "), current,
                                      ShortDate(listDob), ShortDate(docDob)),
                             QString(), QString());
            else if (listDob.toDate() != docDob.toDate())
                WriteLogLine(FormatAt(QStringLiteral("incorrect dob: h2id=@ vollarn-dob=@  int-dob=@ "), current,
                                      ShortDate(listDob), ShortDate(docDob)),
                             QString(), QString());
            int matched = 0;
            // Tries w1 to w3 and stops at the first that fits, so the lowest number wins. A Null
            // date is passed over, and matched stays 0 when none fits.
            for (int n = 1; n <= 3 && matched == 0; ++n) {
                const QVariant w = interviews->FValue(QStringLiteral("w") + QString::number(n));
                if (!w.isNull() && (w.toDate() == day || w.toDate() == dayBefore))
                    matched = n;
            }
            if (matched == 0) {
                docs->Edit();
                WriteText(*docs, QStringLiteral("Name"), QStringLiteral("<D>") + TextOf(*docs, QStringLiteral("Name")));
                docs->Update();
                continue;
            }
            // The flag belongs to the interview matched, so 2 gives "w2found". If it is already
            // set, another document has taken that interview, and this one is logged as a
            // duplicate but keeps its name.
            const QString flag = QStringLiteral("w%1found").arg(matched);
            if (interviews->FValueBool(flag, false))
                WriteLogLine(QStringLiteral("dupl: ") + plain + QLatin1Char(' ') + ShortDate(day), QString(), QString());
            interviews->Edit();
            GlobalDBFunctions::SetBoolField(interviews->Fields().Item(flag), true);
            interviews->Update();
        } else if (folderId > 100) {
            // Reached only by documents left out of the check. The mark goes in front of the name
            // without its marks, so running the step again does not pile up "##".
            docs->Edit();
            WriteText(*docs, QStringLiteral("Name"), QStringLiteral("##") + plain);
            docs->Update();
        }
    }
    // The whole pass over the documents is one transaction, so an error anywhere in the loop
    // leaves all their changes uncommitted for the window to roll back.
    mDB->CommitTrans();
    docs->CloseRS();
    // These two recordsets belong to the interviews database and are closed before it is.
    users->CloseRS();
    interviews->CloseRS();
    interviewsDb->CloseDB();
}

void PostInterviewProcessingTasks::FixVollarnTemplatesAnomaly()
{
    DebugMod::Proc trace(27102002);
    const int32_t templates = mDB->templatesfolderid();
    const int32_t standard = mDB->docid(QStringLiteral("24 hour recall"), templates);
    const int32_t duplicate = mDB->docid(QStringLiteral("_24hourrecall"), templates);
    // An id of -1 stands for a template that was not found. Without both there is nothing to move,
    // so the step ends without a message, as it does when run again after the duplicate has been
    // deleted.
    if (standard == -1 || duplicate == -1)
        return;
    // Only the reference in the documents changes. The duplicate template itself stays in its
    // folder, which is why the message asks for it to be deleted by hand.
    mDB->Execute(QStringLiteral("UPDATE Documents SET BasedOnTemplateId=") + QString::number(standard) +
                 QStringLiteral(" WHERE BasedOnTemplateId=") + QString::number(duplicate) + QStringLiteral(";"));
    GlobalX::ShowInfo(QStringLiteral("done. you now need to delete the unused template"));
}
