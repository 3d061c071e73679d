// The fried foods: one generic document per food without its frying oil,
// the oil documents parked.

#include "fooddescriptions/FDDTransformFunctionsClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "db/AccessFunctions.h"

#include <QDir>

namespace {

// Finds the foods fried in a named oil and saves one document for each run of names that share the
// text before the oil, then moves the oil documents to another folder. QualifyingFriedRows reads
// the whole list before anything is written; FixFriedOilDocuments walks it once and takes the new
// Description from FriedCodes. The walk depends on the name order of that list, because it
// compares a row only with the generic name made last. The two drivers at the end run the walk on
// a fresh copy of a database file, not on the file they copy from.
bool FriedLike(const QString& text, const QString& pattern)
{
    return AccessFunctions::LikeMatches(pattern, text);
}

// The blank before "oil" counts: "chicken,fried,canola oil" matches, "chicken,fried,oil" does not.
const QString kOilPattern = QStringLiteral("* oil");

}  // namespace

// Folder ids are collected with the rows so that the folder names are looked up only after the
// recordset is closed. The result keeps the query's name order, which FixFriedOilDocuments needs.
QList<FDDTransformFunctionsClass::FriedRow> FDDTransformFunctionsClass::QualifyingFriedRows()
{
    DBClass& db = Db();
    struct Read {
        FriedRow row;
        int32_t folderId;
    };
    QList<Read> read;
    const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Name LIKE '*fried*' ORDER BY Name"),
                                           DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        read.append({{rs->FValueLng(QStringLiteral("Id"), 0), rs->FValueStr(QStringLiteral("Name")),
                      rs->FValueStr(QStringLiteral("Description"))},
                     rs->FValueLng(QStringLiteral("FolderId"), 0)});
    rs->CloseRS();
    QList<FriedRow> rows;
    for (const Read& r : read) {
        const QString& name = r.row.name;
        // The query takes "fried" anywhere in a name, so the real choice is made here. "fried
        // rice,canola oil" passes the query and the oil pattern, but is left out below because
        // none of its terms is exactly "fried".
        if (!FriedLike(name, kOilPattern))
            continue;
        // A fried food parked in a "_" folder stays parked; stir-fried
        // foods qualify wherever they are.
        const bool fried = HasTerm(name, QStringLiteral("fried")) && !db.FolderName(r.folderId).startsWith(QLatin1Char('_'));
        const bool stirFried = HasTerm(name, QStringLiteral("stir fried")) || HasTerm(name, QStringLiteral("stir-fried")) ||
                               HasTerm(name, QStringLiteral("stir-fry"));
        if (fried || stirFried)
            rows.append(r.row);
    }
    return rows;
}

// An empty description gives just "F". Otherwise the codes are framed with blanks and ";" becomes
// a blank, so that each code can be found as a whole word.
QString FDDTransformFunctionsClass::FriedCodes(const QString& description)
{
    if (description.isEmpty())
        return QStringLiteral("F");
    QString codes = QLatin1Char(' ') + description + QLatin1Char(' ');
    codes = GlobalX::ReplaceText(codes, QStringLiteral(";"), QStringLiteral(" "));
    codes = GlobalX::ReplaceText(codes, QStringLiteral("  "), QStringLiteral(" "));
    // The frame lets "F" match at either end too: "F;B1" becomes " F B1 " and is returned with its
    // outer blanks. Without an F, "B1" becomes " B1 ", then "B1  F" after the append and trim.
    if (FriedLike(codes, QStringLiteral("* F *")))
        return codes;
    return (codes + QStringLiteral(" F")).trimmed();
}

// No transaction is opened here, so an error part way leaves the foods already handled as they are
// written.
void FDDTransformFunctionsClass::FixFriedOilDocuments()
{
    DebugMod::Proc trace(28124001);
    DBClass& db = Db();
    // Both folders are made before the loop, even when no row qualifies. The leading "_" of this
    // one keeps plain fried documents parked in it from qualifying again, as QualifyingFriedRows
    // passes over such folders.
    const int32_t parked = FolderIdOrNew(QStringLiteral("_SupercededOils"));
    const int32_t generic = FolderIdOrNew(QStringLiteral("FriedDocuments"));
    QString previous;
    for (const FriedRow& row : QualifyingFriedRows()) {
        // The oil versions of one food follow each other in name order: the
        // first gives the generic document.
        const QString previousPattern = AccessFunctions::LikeLiteral(previous);
        // After "fish,fried,canola oil" previous is "fish,fried", so "fish,fried,olive oil"
        // matches the second pattern and is only parked. Escaping previous keeps any pattern
        // characters in a food name from acting as wildcards.
        if (!FriedLike(row.name, previousPattern + QStringLiteral(",other")) &&
            !FriedLike(row.name, previousPattern + QStringLiteral(",* oil"))) {
            QStringList terms = row.name.split(QLatin1Char(','));
            if (!FriedLike(terms.last(), kOilPattern))
                Err::Raise(ErrNo::InvalidCall, QStringLiteral("FDDTransformFunctionsClass"),
                           QStringLiteral("The fried food \"") + row.name +
                               QStringLiteral("\" does not end in its oil (FDDT87238271)"));
            terms.removeLast();
            const QString name = terms.join(QLatin1Char(','));
            DocumentClass document;
            document.SetDB2(m_db);
            bool success = false;
            // The one success flag covers both open and save: a failed open skips the save and
            // ends in the error below.
            document.OpenDoc(row.id, true, true, success);
            if (success) {
                document.SetDocName(name);
                document.SetDataProperty(QStringLiteral("Description"), FriedCodes(row.description));
                document.Setfolderid(generic);
                bool history = true;
                int32_t preferred = 0;
                document.Save(success, false, history, preferred);
            }
            // The codes are written as they are, the blanks at their ends
            // included: a save keeps no trailing blank.
            if (success)
                db.DB()->Execute(QStringLiteral("UPDATE Documents SET Description = ? WHERE Id = ?"),
                                 {FriedCodes(row.description), document.docid()});
            if (!success)
                Err::Raise(ErrNo::InvalidCall, QStringLiteral("FDDTransformFunctionsClass"),
                           QStringLiteral("The generic fried food \"") + name + QStringLiteral("\" cannot be made from \"") +
                               row.name + QStringLiteral("\"; its oil documents are left where they are."));
            previous = name;
        }
        // Reached only once the generic document of the row's food is saved, so a failure does not
        // park the row that caused it.
        WriteFolder(row.id, parked);
    }
}

// Each row is fetched again by its id as an editable recordset, because the list comes from a
// closed snapshot. No field is set between Edit and Update.
void FDDTransformFunctionsClass::ApplyFriedFixupsB()
{
    DebugMod::Proc trace(28124002);
    const std::shared_ptr<MyDatabase> db = Db().DB();
    for (const FriedRow& row : QualifyingFriedRows()) {
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Id = ?"), DAOConst::dbOpenDynaset,
                                          false, {row.id});
        if (!rs->IsEOF()) {
            rs->Edit();
            rs->Update();
        }
        rs->CloseRS();
    }
}

// The copy is replaced on every call, so the fixups start from the reference file's names each
// time and do not build on an earlier result.
void FDDTransformFunctionsClass::ApplyPostFixups()
{
    DebugMod::Proc trace(28124003);
    const QDir folder(WorkingFolder());
    const QString copy = folder.filePath(kReferenceCopyName);
    CopyDatabaseFile(folder.filePath(kReferenceFileName), copy, true);
    WithWorkingDatabase(copy, [this] { FixFriedOilDocuments(); });
}

// Takes the local working file as its input, so it sees what the last full run left there, and
// writes to the test copy only.
void FDDTransformFunctionsClass::ApplyDKPostFixups()
{
    DebugMod::Proc trace(28124004);
    const QDir folder(WorkingFolder());
    const QString copy = folder.filePath(kTestCopyName);
    CopyDatabaseFile(folder.filePath(kWorkingFileName), copy, true);
    WithWorkingDatabase(copy, [this] { FixFriedOilDocuments(); });
}
