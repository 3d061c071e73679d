// The term tables and the rewrites of names by the marks of the term table.

#include "fooddescriptions/FDDTransformFunctionsClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

namespace {

const QString kTermsSource = QStringLiteral("FDDTransformFunctionsClass");

bool TermLike(const QString& text, const char* pattern)
{
    return AccessFunctions::LikeMatches(QLatin1String(pattern), text);
}

// A term the editor marked twice would give two answers for one term: the
// transform stops before it changes any document.
void AddMarkedTerm(TextDictionary& terms, const QString& term, const QString& value, const QString& what)
{
    // Both callers fill their dictionary completely before they write to the first document, which
    // is what makes the message's promise true. A write moved into the reading loop would break
    // it.
    if (terms.Exists(term))
        Err::Raise(ErrNo::KeyAlreadyExists, kTermsSource,
                   GlobalX::FormatAt(QStringLiteral("The term table DocTerms2 marks the term \"@\" twice (@); no "
                                                    "document was changed."),
                                     term, what));
    terms.Add(term, value);
}

}  // namespace

// Turns commas within brackets into tildes, so that later splitting on commas keeps the bracket in
// one term: "Juice (apple, pear),fresh" becomes "Juice (apple~ pear),fresh". The depth counter
// covers nested brackets.
QString FDDTransformFunctionsClass::ProtectedCommas(const QString& name)
{
    QString result = name;
    int depth = 0;
    for (QChar& c : result) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth > 0)
            c = QLatin1Char('~');
    }
    return result;
}

// MapTerms, HasDeletedFoodTerm and SplitSlashTerm split on every comma, bracketed or not, so
// stored names need this pass before those run.
void FDDTransformFunctionsClass::ProtectBracketedCommas()
{
    DebugMod::Proc trace(28121001);
    for (const NamedRow& row : ReadNamedRows(QStringLiteral("SELECT Id, Name FROM Documents"))) {
        const QString name = ProtectedCommas(row.name);
        if (name != row.name)
            WriteName(row.id, name);
    }
}

// Fills DocTerms with every term of every name and DocTerms2 with each distinct term once, for the
// editor to mark. Both tables are emptied first, so marks already made in DocTerms2 are lost when
// this runs again.
void FDDTransformFunctionsClass::BuildTermTables()
{
    DebugMod::Proc trace(28121002);
    const std::shared_ptr<MyDatabase> db = Db().DB();
    db->Execute(QStringLiteral("DELETE FROM Docterms"));
    db->Execute(QStringLiteral("DELETE FROM Docterms2"));
    TextDictionary seen(TextDictionary::Compare::Text);
    for (const NamedRow& row : ReadNamedRows(QStringLiteral("SELECT Id, Name FROM Documents"))) {
        // Applied here as well, so the terms come out the same whether or not
        // ProtectBracketedCommas has already rewritten the names.
        const QString name = ProtectedCommas(row.name);
        const QStringList pieces = name.split(QLatin1Char(','));
        for (int k = 0; k < pieces.size(); ++k) {
            const QString term = pieces[k].trimmed();
            if (term.isEmpty())
                continue;
            // The sequence number is the place in the name, and empty pieces count: "Milk,,fresh"
            // stores Milk with 0 and fresh with 2.
            db->Execute(QStringLiteral("INSERT INTO DocTerms (ID, seq, term, name) VALUES (?, ?, ?, ?)"),
                        {row.id, k, term, name});
            // Only the keys matter; the dictionary serves as a set, hence the empty values.
            if (!seen.Exists(term))
                seen.Add(term, QVariant());
        }
    }
    for (const QString& term : seen.Keys()) {
        // An arrow in a term proposes a split into separate terms: "apple->raw" gets the new term
        // "apple,raw". Other terms start with null, which means no replacement is proposed.
        const QVariant newTerm = TermLike(term, "*->*")
                                     ? QVariant(GlobalX::ReplaceText(term, QStringLiteral("->"), QStringLiteral(",")))
                                     : QVariant();
        // Access stores True as -1. Terms with a slash start as ones to split; ApplySlashTransform
        // leaves whole those whose flag has been cleared.
        db->Execute(QStringLiteral("INSERT INTO DocTerms2 (Term, IsSplit, NewTerm) VALUES (?, ?, ?)"),
                    {term, TermLike(term, "*/*") ? -1 : 0, newTerm});
    }
    // The editor works on the tables with the file closed.
    CloseWorkingDatabase();
}

// Applies the editor's deletions and replacements to all names. The rewrites are gathered first,
// then each name goes through MapTerms and is written only if it changed.
void FDDTransformFunctionsClass::ApplySpecialNamesTransform()
{
    DebugMod::Proc trace(28121003);
    TextDictionary rewrites(TextDictionary::Compare::Text);
    const auto terms = Db().DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocTerms2"), DAOConst::dbOpenSnapshot);
    for (; !terms->IsEOF(); terms->MoveNext()) {
        const QString term = terms->FValueStr(QStringLiteral("Term"));
        const QString newTerm = terms->FValueStr(QStringLiteral("NewTerm"));
        // The delete mark wins over a replacement in the same row: the term maps to an empty text
        // and its NewTerm isn't used.
        if (terms->FValueBool(QStringLiteral("DelTerm"), false))
            AddMarkedTerm(rewrites, term, QString(), QStringLiteral("to delete or replace"));
        else if (!newTerm.isEmpty())
            AddMarkedTerm(rewrites, term, newTerm, QStringLiteral("to delete or replace"));
    }
    terms->CloseRS();
    for (const NamedRow& row : ReadNamedRows(QStringLiteral("SELECT Id, Name FROM Documents"))) {
        const QString name = MapTerms(row.name, rewrites);
        if (name != row.name)
            WriteName(row.id, name);
    }
}

// Replaces whole terms only, never parts of one, and passes terms without an entry through
// unchanged. A replacement may itself contain commas and so add several terms.
QString FDDTransformFunctionsClass::MapTerms(const QString& name, const TextDictionary& map)
{
    QStringList terms = name.split(QLatin1Char(','));
    for (QString& term : terms) {
        // A leading exclamation mark is set aside for the look-up and put back afterwards: with
        // "fresh" mapped to "raw", the term "!fresh" becomes "!raw".
        const bool bang = term.startsWith(QLatin1Char('!'));
        const QString looked = bang ? term.mid(1) : term;
        if (map.Exists(looked))
            term = (bang ? QStringLiteral("!") : QString()) + map.Item(looked).toString();
    }
    // A deleted term leaves an empty place between two commas, which is closed here:
    // "Milk,fresh,cold" without "fresh" is first "Milk,,cold" and then "Milk,cold".
    return GlobalX::ReplaceText(terms.join(QLatin1Char(',')), QStringLiteral(",,"), QStringLiteral(","));
}

// Foods with a disqualifying term are not deleted: their documents move to the folder
// kDroppedFolderId and keep their names.
void FDDTransformFunctionsClass::ApplyDeleteFoodsWhereInvalidTerms()
{
    DebugMod::Proc trace(28121004);
    TextDictionary disqualifying(TextDictionary::Compare::Text);
    const auto terms = Db().DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocTerms2"), DAOConst::dbOpenSnapshot);
    for (; !terms->IsEOF(); terms->MoveNext())
        if (terms->FValueBool(QStringLiteral("DelFood"), false))
            AddMarkedTerm(disqualifying, terms->FValueStr(QStringLiteral("Term")), QString(),
                          QStringLiteral("as a term that drops its foods"));
    terms->CloseRS();
    for (const NamedRow& row : ReadNamedRows(QStringLiteral("SELECT Id, Name FROM Documents")))
        if (HasDeletedFoodTerm(row.name, disqualifying))
            WriteFolder(row.id, kDroppedFolderId);
}

// One matching term is enough, but it must match as a whole: "egg" does not drop a food with the
// term "eggplant".
bool FDDTransformFunctionsClass::HasDeletedFoodTerm(const QString& name, const TextDictionary& terms)
{
    for (const QString& term : name.split(QLatin1Char(',')))
        if (terms.Exists(term))
            return true;
    return false;
}

// Each pass splits at most one slash term per name, so passes repeat until one changes nothing.
// "A/B,C/D" gives "A,C/D" and "B,C/D" in the first pass, four names in the second, and a third
// pass finds nothing to do.
void FDDTransformFunctionsClass::ApplySlashFoodsTransform()
{
    DebugMod::Proc trace(28121005);
    bool isChange = true;
    while (isChange) {
        DBClass& db = Db();
        // Each pass has its own transaction, so a failure undoes the current pass while the
        // earlier ones stay committed.
        db.BeginTrans();
        try {
            ApplySlashTransform(isChange);
        } catch (...) {
            // The pass's names and copies go together or not at all.
            Err::Trap([&db] { db.Rollback(true); });
            throw;
        }
        db.CommitTrans();
    }
}

// Runs one pass and reports through isChange whether a name was rewritten or a copy added; the
// caller's loop depends on that answer to end.
void FDDTransformFunctionsClass::ApplySlashTransform(bool& isChange)
{
    DebugMod::Proc trace(28121006);
    TextDictionary keepWhole(TextDictionary::Compare::Text);
    const auto terms = Db().DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocTerms2 WHERE IsSplit=FALSE"),
                                                DAOConst::dbOpenSnapshot);
    for (; !terms->IsEOF(); terms->MoveNext()) {
        // The term as it reads in the names once rewritten.
        QString term = terms->FValueStr(QStringLiteral("NewTerm"));
        // The names may already have gone through ApplySpecialNamesTransform, so the replacement
        // is what has to be recognised; without one, the term itself still stands in the names.
        if (term.isEmpty())
            term = terms->FValueStr(QStringLiteral("Term"));
        // Two terms may be rewritten to the same text. That is no conflict here, so the second is
        // passed over instead of raising an error as AddMarkedTerm does.
        if (TermLike(term, "*/*") && !keepWhole.Exists(term))
            keepWhole.Add(term, QVariant());
    }
    terms->CloseRS();
    isChange = false;
    for (const NamedRow& row : ReadNamedRows(QStringLiteral("SELECT Id, Name FROM Documents ORDER BY Name"))) {
        const QStringList variants = SplitSlashTerm(row.name, keepWhole);
        // The original document takes the first alternative and keeps its id; the others become
        // copies of it.
        if (!GlobalX::SameText(variants.first(), row.name)) {
            WriteName(row.id, variants.first());
            isChange = true;
        }
        for (int i = 1; i < variants.size(); ++i) {
            CopyDoc(variants[i], row.id, QStringLiteral("NewFoods"), QString());
            isChange = true;
        }
    }
}

// Splits only the first slash term that isn't kept whole and returns one name per alternative:
// "Bread,white/brown,sliced" gives "Bread,white,sliced" and "Bread,brown,sliced". With nothing to
// split, the list holds just the name itself, so callers may take the first entry without a check.
QStringList FDDTransformFunctionsClass::SplitSlashTerm(const QString& name, const TextDictionary& keepWhole)
{
    QString split;
    for (const QString& term : name.split(QLatin1Char(',')))
        if (TermLike(term, "*/*") && !keepWhole.Exists(term)) {
            split = term;
            break;
        }
    if (split.isEmpty())
        return {name};
    const QString comma = QStringLiteral(",");
    QStringList variants;
    for (const QString& alternative : split.split(QLatin1Char('/'))) {
        const QString a = alternative.trimmed();
        // The replacements go from the strictest surroundings to the loosest: the term between two
        // commas, after a comma, before a comma, and last on its own, for a name that is nothing
        // but this term.
        QString variant = GlobalX::ReplaceText(name, comma + split + comma, comma + a + comma);
        variant = GlobalX::ReplaceText(variant, comma + split, comma + a);
        variant = GlobalX::ReplaceText(variant, split + comma, a + comma);
        variants << GlobalX::ReplaceText(variant, split, a);
    }
    return variants;
}
