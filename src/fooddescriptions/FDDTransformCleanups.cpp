// The clean-ups of the term paths after the term rewrites: one form for
// don't-know and "other" terms, ampersands, empty and lone "&" terms,
// duplicate names, names that have a more detailed version, and the
// "cm cubed" measure as the volume factor.

#include "fooddescriptions/FDDTransformFunctionsClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <QSet>

namespace {

// The text comes first here, while LikeMatches takes the pattern first.
bool CleanupLike(const QString& text, const QString& pattern)
{
    return AccessFunctions::LikeMatches(pattern, text);
}

const QString kOrderedNames = QStringLiteral("SELECT Id, Name FROM Documents ORDER BY Name");

}  // namespace

// namePattern picks the documents and termPattern the terms within them. With the patterns of
// ApplyDKPatch, "bread,dk if toasted" becomes "bread,DK". Once a name is picked, all its terms are
// tested, the first included, although the name pattern asks for a match after a comma.
void FDDTransformFunctionsClass::ApplyTermKindPatch(const QString& namePattern, const QString& termPattern,
                                                    const QString& fixed)
{
    for (const NamedRow& row : ReadNamedRows(kOrderedNames)) {
        if (!CleanupLike(row.name, namePattern))
            continue;
        QStringList terms = row.name.split(QLatin1Char(','));
        for (QString& term : terms)
            if (CleanupLike(term, termPattern))
                term = fixed;
        WriteName(row.id, terms.join(QLatin1Char(',')));
    }
}

void FDDTransformFunctionsClass::ApplyDKPatch()
{
    DebugMod::Proc trace(28122001);
    ApplyTermKindPatch(QStringLiteral("*,dk *"), QStringLiteral("dk *"), QStringLiteral("DK"));
}

void FDDTransformFunctionsClass::ApplyOtherPatch()
{
    DebugMod::Proc trace(28122002);
    ApplyTermKindPatch(QStringLiteral("*,other *"), QStringLiteral("other *"), QStringLiteral("other"));
}

// Trims each term, gives an ampersand inside a term one blank on each side, and drops an empty
// term. "fish& chips, salted,,cold" becomes "fish & chips,salted,cold".
QString FDDTransformFunctionsClass::FormattedName(const QString& name)
{
    QStringList terms = name.split(QLatin1Char(','));
    for (QString& term : terms) {
        term = term.trimmed();
        // A term that is just "&" stays bare, because RemoveAmpersandTerms looks for ",&," and
        // would miss it with blanks around it.
        if (term == QLatin1String("&") || !term.contains(QLatin1Char('&')))
            continue;
        // Blanks beside the ampersand are taken off before they are put back, so "a&b", "a &b" and
        // "a & b" all end alike and a second run changes nothing in them.
        for (const char* spaced : {" & ", "& ", " &"})
            term = GlobalX::ReplaceText(term, QLatin1String(spaced), QStringLiteral("&"));
        term = GlobalX::ReplaceText(term, QStringLiteral("&"), QStringLiteral(" & "));
    }
    QString result = GlobalX::ReplaceText(terms.join(QLatin1Char(',')), QStringLiteral(",,"), QStringLiteral(","));
    if (result.endsWith(QLatin1Char(',')))
        result.chop(1);
    return result;
}

void FDDTransformFunctionsClass::ApplyFormattingPatch()
{
    DebugMod::Proc trace(28122003);
    for (const NamedRow& row : ReadNamedRows(kOrderedNames)) {
        const QString name = FormattedName(row.name);
        if (!GlobalX::SameText(name, row.name))
            WriteName(row.id, name);
    }
}

void FDDTransformFunctionsClass::RemoveAmpersandTerms()
{
    DebugMod::Proc trace(28122004);
    for (const NamedRow& row : ReadNamedRows(QStringLiteral("SELECT Id, Name FROM Documents"))) {
        // Both tests read the name as it was; a name that passes both keeps
        // the second write.
        if (CleanupLike(row.name, QStringLiteral("*,&,*")))
            WriteName(row.id, GlobalX::ReplaceText(row.name, QStringLiteral(",&,"), QStringLiteral(",")));
        if (CleanupLike(row.name, QStringLiteral("*,&")))
            WriteName(row.id, row.name.left(row.name.size() - 2));
    }
}

// Duplicates are moved to the dropped folder, not deleted. Names are compared without regard to
// case, so "Bread" and "bread" are one name and the first that the query returns stays where it
// is.
void FDDTransformFunctionsClass::RemoveDuplicates()
{
    DebugMod::Proc trace(28122005);
    QSet<QString> seen;
    for (const NamedRow& row : ReadNamedRows(kOrderedNames)) {
        const QString folded = row.name.toCaseFolded();
        if (seen.contains(folded))
            WriteFolder(row.id, kDroppedFolderId);
        else
            seen.insert(folded);
    }
}

// "bread" is moved to the problem folder when a name such as "bread,white" exists. The comma in
// the pattern keeps "breadcrumbs" from counting as a more detailed "bread".
void FDDTransformFunctionsClass::RemoveFoodsWhereLessDetail()
{
    DebugMod::Proc trace(28122006);
    const int32_t problems = FolderIdOrNew(QStringLiteral("Problem1"));
    const std::shared_ptr<MyDatabase> db = Db().DB();
    for (const NamedRow& row : ReadNamedRows(kOrderedNames)) {
        // The name stands for itself in the pattern: "[" or "*" in it match
        // only themselves.
        const auto detailed = db->OpenRecordset(QStringLiteral("SELECT Id FROM Documents WHERE Name LIKE ? ORDER BY Name"),
                                                DAOConst::dbOpenSnapshot, false,
                                                {AccessFunctions::LikeLiteral(row.name) + QStringLiteral(",*")});
        const bool found = !detailed->IsEOF();
        detailed->CloseRS();
        if (found)
            WriteFolder(row.id, problems);
    }
}

// A cubic centimetre is a millilitre, so the weight stored for the measure is the weight of 1 ml:
// an EPWeight of 0.9 gives VolumeG 0.9 with VolumeML 1. The update has to come first, because the
// delete removes the rows it reads the weight from.
void FDDTransformFunctionsClass::ConvertCubicCentimetreMeasures()
{
    DebugMod::Proc trace(28122007);
    DBClass& db = Db();
    db.Execute(QStringLiteral(" UPDATE Documents INNER JOIN DocMeasures ON Documents.Id = DocMeasures.Id ") +
               QStringLiteral(" SET Documents.VolumeG = [EPWeight], Documents.VolumeML = 1") +
               QStringLiteral(" WHERE (((DocMeasures.Measure)='cm cubed'));"));
    db.Execute(QStringLiteral(" DELETE FROM DocMeasures ") + QStringLiteral(" WHERE DocMeasures.Measure='cm cubed'; "));
}

void FDDTransformFunctionsClass::MoveLessDetailedToFix()
{
    DebugMod::Proc trace(28122008);
    const QList<NamedRow> rows = ReadNamedRows(QStringLiteral("SELECT Id,Name FROM Documents ORDER BY Name;"));
    QSet<QString> names;
    for (const NamedRow& row : rows)
        names.insert(row.name.toCaseFolded());
    // A name is less detailed when another begins with it and ",": each
    // name's leading terms are looked up instead of comparing every pair.
    QSet<QString> lessDetailed;
    for (const NamedRow& row : rows) {
        const QString folded = row.name.toCaseFolded();
        // Visits each comma in turn, so "bread,white,toasted" looks up "bread" and then
        // "bread,white". Those of the two that exist as names are noted as less detailed.
        for (int comma = folded.indexOf(QLatin1Char(',')); comma >= 0; comma = folded.indexOf(QLatin1Char(','), comma + 1))
            if (names.contains(folded.left(comma)))
                lessDetailed.insert(folded.left(comma));
    }
    DBClass& db = Db();
    int32_t fix = -1;
    if (db.FolderExists(QStringLiteral("Fix"))) {
        fix = db.FolderIdFromName(QStringLiteral("Fix"));
    } else {
        QString made;
        db.FolderAddNew(made, fix, QStringLiteral("FIX"), true);
    }
    QSet<QString> moved;
    for (const NamedRow& row : rows) {
        const QString folded = row.name.toCaseFolded();
        if (!lessDetailed.contains(folded) || moved.contains(folded))
            continue;
        moved.insert(folded);
        // Selects by name and not by Id, so one statement moves the documents that share the name,
        // and the set of moved names saves repeating it for their other rows. Documents in the
        // templates folder stay there.
        db.DB()->Execute(QStringLiteral("UPDATE Documents SET FolderId=? WHERE Name = ? AND FolderId <> ?"),
                         {fix, row.name, m_templatesFolderId});
    }
}

// Each term is trimmed and a double blank within it becomes a single one: "bread , white  sliced"
// turns into "bread,white sliced". Rows whose name comes out the same are not written.
void FDDTransformFunctionsClass::CollapseDoubleBlanks()
{
    DebugMod::Proc trace(28122009);
    for (const NamedRow& row : ReadNamedRows(QStringLiteral("SELECT Id, Name FROM Documents;"))) {
        QStringList terms = row.name.split(QLatin1Char(','));
        for (QString& term : terms)
            term = GlobalX::ReplaceText(term.trimmed(), QStringLiteral("  "), QStringLiteral(" "));
        const QString name = terms.join(QLatin1Char(','));
        if (name != row.name)
            WriteName(row.id, name);
    }
}

// Moves what follows the first semicolon of a measure into its description: "cup; sliced; packed"
// becomes the measure "cup" with the description "sliced; packed".
void FDDTransformFunctionsClass::SplitMeasureDescriptions()
{
    DebugMod::Proc trace(28122010);
    struct Measure {
        int32_t id;
        QString measure;
    };
    QList<Measure> measures;
    const std::shared_ptr<MyDatabase> db = Db().DB();
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM DocMeasures") +
                                          QStringLiteral(" WHERE Measure like '*;*' "),
                                      DAOConst::dbOpenSnapshot);
    // The rows are copied and the recordset closed before any update, since the updates change the
    // very column that the query filters on.
    for (; !rs->IsEOF(); rs->MoveNext())
        measures.append({rs->FValueLng(QStringLiteral("Id"), 0), rs->FValueStr(QStringLiteral("Measure"))});
    rs->CloseRS();
    for (const Measure& m : measures) {
        const int semicolon = m.measure.indexOf(QLatin1Char(';'));
        const QString head = m.measure.left(semicolon).trimmed();
        const QString tail = m.measure.mid(semicolon + 1).trimmed();
        if (head == m.measure)
            continue;
        // A measure the document has already under the short name keeps
        // its row as it is; the others go on.
        Err::Trap([&] {
            // The old measure text is part of the condition because a document can have several
            // measures under one Id; by Id alone, all of them would be overwritten.
            db->Execute(QStringLiteral("UPDATE DocMeasures SET Measure = ?, Description = ? WHERE Id = ? AND Measure = ?"),
                        {head, tail, m.id, m.measure});
        });
    }
    // An update that failed inside the trap has been passed over on purpose, so its error is not
    // left standing for the caller.
    Err::Clear();
}
