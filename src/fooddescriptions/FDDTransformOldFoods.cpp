// The comparison with an older description list: the old names whose
// keyword no current description uses come in, marked, for an editor to see.

#include "fooddescriptions/FDDTransformFunctionsClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

namespace {

// Reads the whole name column into memory and closes the recordset before it returns, so no
// snapshot is open on the table while CopyDoc adds documents. The names keep the order of the
// query.
QStringList ReadNames(MyDatabase& db, const QString& sql)
{
    QStringList names;
    const auto rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        names << rs->FValueStr(QStringLiteral("Name"));
    rs->CloseRS();
    return names;
}

// The keyword is the text before the first comma: "Bread,white" gives "Bread". A name without a
// comma is its own keyword, and it isn't trimmed.
QString KeywordOf(const QString& name)
{
    return name.section(QLatin1Char(','), 0, 0);
}

}  // namespace

void FDDTransformFunctionsClass::AddOldFoodsInTransaction()
{
    DebugMod::Proc trace(28125001);
    DBClass& db = Db();
    // The transaction opens outside the try block, so a failing BeginTrans is not answered with a
    // rollback of something that never began.
    db.BeginTrans();
    try {
        AddOldFoodsMissingKeyword();
    } catch (...) {
        // The marked documents come in all together or not at all.
        Err::Trap([&db] { db.Rollback(true); });
        throw;
    }
    db.CommitTrans();
}

void FDDTransformFunctionsClass::AddOldFoodsMissingKeyword()
{
    DebugMod::Proc trace(28125002);
    MyDatabase& db = *Db().DB();
    QStringList current = ReadNames(db, QStringLiteral("SELECT Name FROM Documents ORDER BY Name;"));
    const QStringList old = ReadNames(db, QStringLiteral("SELECT Name FROM DocumentsVollarnFDD ORDER BY Name;"));
    // With either list empty there is nothing to compare.
    if (current.isEmpty() || old.isEmpty())
        return;
    // The added comma closes the last term, so IsKeywordInNames can look for a term with its comma
    // at any place: "Bread,white" becomes "Bread,white," and the search for ",white," finds it.
    for (QString& name : current)
        name += QLatin1Char(',');
    // The list of current names isn't extended as copies come in, so several old names with the
    // same missing keyword are all added, not just the first.
    for (const QString& oldName : old) {
        const QString keyword = KeywordOf(oldName);
        if (IsKeywordInNames(current, keyword))
            continue;
        QStringList terms = oldName.split(QLatin1Char(','));
        // The mark goes behind the keyword alone: "Bread,white" comes in as "BREAD>>,WHITE".
        // Splitting gives at least one term even for an empty name, so index 0 exists.
        terms[0] = keyword + QStringLiteral(">>");
        CopyDoc(terms.join(QLatin1Char(',')).toUpper(), Db().docid(QStringLiteral("Food")), QStringLiteral("OldFDDFoods"),
                QString());
    }
}

// Expects names that already end in a comma, as AddOldFoodsMissingKeyword prepares them; without
// it, a keyword standing as the last or only term would be missed.
bool FDDTransformFunctionsClass::IsKeywordInNames(const QStringList& names, const QString& keyword)
{
    const QString inner = QLatin1Char(',') + keyword + QLatin1Char(',');
    for (const QString& name : names) {
        if (name.startsWith(keyword + QLatin1Char(','), Qt::CaseInsensitive))
            return true;
        // The first term has no comma before it, which is why the test above handles it
        // separately. An empty keyword is kept out here, as it would match any ",,".
        if (!keyword.isEmpty() && name.indexOf(inner, 1, Qt::CaseInsensitive) >= 1)
            return true;
    }
    return false;
}

// Picks the current name with the same keyword that agrees with the old name in the most
// positions, then appends the old terms it lacks. Old "Milk,full cream,fresh" against "Milk,fresh"
// (1 shared) and "Milk,full cream" (2 shared) gives "Milk,full cream,fresh". Without a name of
// that keyword the result is empty.
QString FDDTransformFunctionsClass::MergedOldName(const QString& oldName, const QStringList& currentNames)
{
    const QStringList oldTerms = oldName.split(QLatin1Char(','));
    const QString keyword = oldTerms.first();
    QString best;
    int bestShared = -1;
    for (const QString& name : currentNames) {
        const QStringList terms = name.split(QLatin1Char(','));
        if (!GlobalX::SameText(terms.first(), keyword))
            continue;
        int shared = 0;
        for (int i = 0; i < std::min(terms.size(), oldTerms.size()); ++i)
            shared += GlobalX::SameText(terms[i], oldTerms[i]) ? 1 : 0;
        // The strict comparison keeps the first of several equally good names, so the order of
        // currentNames decides ties.
        if (shared > bestShared) {
            best = name;
            bestShared = shared;
        }
    }
    if (best.isEmpty())
        return QString();
    QStringList merged = best.split(QLatin1Char(','));
    for (const QString& term : oldTerms)
        if (!merged.contains(term, Qt::CaseInsensitive))
            merged << term;
    return merged.join(QLatin1Char(','));
}
