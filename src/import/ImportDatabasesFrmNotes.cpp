// The clean-ups of the notes of imported recall interviews: answers moved
// from a food item's note to its name or quantity, "don't know" notes
// cleared, brands rewritten, data-source links dropped and the flag report.

#include "import/ImportDatabasesFrm.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/AccessFormat.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Three clean-ups walk the rows of this query. Null notes are filtered out here, but an empty
// string still comes through, so the loops have to cope with an empty note.
const QString kNotedFoodsSql = QStringLiteral("SELECT * FROM DocFoods WHERE Not Note is NULL;");

// A whole-text match ignoring case: "*" any run, "[...]" one character of the set.
bool NoteMatches(const QString& text, const QString& pattern)
{
    // The pattern is turned into a regular expression one character at a time. Apart from "*" and
    // a closed "[...]", each character is escaped and stands for itself: "*[;, ]dk" becomes ".*[;,
    // ]dk".
    QString regex;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('*')) {
            regex += QStringLiteral(".*");
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = pattern.indexOf(QLatin1Char(']'), i + 1);
            // A "[" with no "]" after it counts as an ordinary character. Without this branch, i
            // would be set to -1 below and the loop would start over without end.
            if (end < 0) {
                regex += QRegularExpression::escape(QString(c));
                continue;
            }
            regex += QLatin1Char('[');
            // These four characters have a meaning of their own inside a set, as the "-" of "a-c"
            // has, so they are escaped to stand for themselves.
            for (const QChar member : pattern.mid(i + 1, end - i - 1))
                regex += member == QLatin1Char('\\') || member == QLatin1Char(']') || member == QLatin1Char('^') ||
                                 member == QLatin1Char('-')
                             ? QStringLiteral("\\") + member
                             : QString(member);
            regex += QLatin1Char(']');
            i = end;
        } else {
            regex += QRegularExpression::escape(QString(c));
        }
    }
    // Anchoring makes the pattern cover the whole text, so "dk" does not match "dk brand". Since
    // the dot also matches line breaks, "*" can span a note of several lines.
    const QRegularExpression re(QRegularExpression::anchoredPattern(regex),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

QString CollapseBlanks(const QString& text) { return GlobalX::ReplaceUntilStable(text, QStringLiteral("  "), QStringLiteral(" ")); }

QString NoteText(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// Writes one text field of the current row as its own edit.
void WriteNoteField(DBClass& db, MyRecordset& rs, const QString& field, const QString& text)
{
    rs.Edit();
    GlobalDBFunctions::SetStrField(rs.Fields().Item(field), text);
    db.UpdateRecord(rs);
}

}  // namespace

// Cuts the first "key:value" item out of a note. With the key BRAND, "sliced; BRAND:Acme; cold"
// gives the value "Acme" and the rest "sliced; cold;". If the item is missing, value is empty and
// rest is the note with its blanks tidied. An item without text also gives an empty value, but it
// is gone from rest, which is how callers tell that the note changed.
void ImportDatabasesFrm::TakeNoteItem(const QString& key, const QString& note, QString& rest, QString& value)
{
    // The added ";" ends an item that stands last in the note, and the one put before "$$" ends an
    // item there. These separators can stay in rest, so a note that lost an item may end in a ";"
    // it did not have before.
    const QString work = GlobalX::ReplaceText(note + QLatin1Char(';'), QStringLiteral("$$"), QStringLiteral(";$$"));
    if (!NoteMatches(work, QLatin1Char('*') + key + QStringLiteral(":*;*"))) {
        value.clear();
        rest = CollapseBlanks(note.trimmed());
        return;
    }
    // The match above proves that the key and its colon are present and that a ";" follows, so
    // neither search can give -1. Both ignore case, as the match does.
    const qsizetype b = work.indexOf(key + QLatin1Char(':'), 0, Qt::CaseInsensitive);
    const qsizetype d = b + key.size() + 1;
    const qsizetype e = work.indexOf(QLatin1Char(';'), d);
    value = work.mid(d, std::max<qsizetype>(0, e - d)).trimmed();
    // A blank takes the place of the item so that the words on either side do not run together;
    // surplus blanks are collapsed at the end.
    rest = (work.left(b) + QLatin1Char(' ') + work.mid(e + 1)).trimmed();
    if (rest.startsWith(QLatin1Char(';')))
        rest = rest.mid(1).trimmed();
    rest = CollapseBlanks(rest.trimmed());
}

// The old item is taken out first and the new one put in front, so the key's place in the note is
// not kept: setting BRAND to "Acme" in "cold; BRAND:Old" gives "BRAND:Acme; cold;". An empty value
// just removes the item.
QString ImportDatabasesFrm::SetNoteItem(const QString& key, const QString& value, const QString& note)
{
    QString rest;
    QString old;
    TakeNoteItem(key, note, rest, old);
    if (value.isEmpty())
        return rest;
    return key + QLatin1Char(':') + value + QStringLiteral("; ") + rest;
}

// An item counts only when it is the entire text, so "dk if salted" is kept although it contains
// "dk". A blanked note comes back as one blank, not as an empty string, and the caller still has
// to trim it.
QString ImportDatabasesFrm::BlankIfWholeNote(const QString& text, const QString& items)
{
    QString result = text;
    for (const QString& item : items.split(QLatin1Char('|'))) {
        if (!item.isEmpty() && NoteMatches(result, item))
            result = GlobalX::ReplaceText(result, item, QStringLiteral(" "));
    }
    return CollapseBlanks(result);
}

// A BRAND item moves behind "::" in FoodName, and a HOW_MUCH item moves behind Qty in "<...>". An
// ANYTHING_ELSE item is dropped only when it has no text; one with an answer stays in the note. A
// moved item leaves the note in the same edit that writes it elsewhere, so a second run does not
// find it again.
void ImportDatabasesFrm::SplitNoteItems()
{
    m_db->BackupForTool();
    const auto rs = m_db->OpenRecordset(kNotedFoodsSql, 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString note = NoteText(rs->FValue(QStringLiteral("Note"))).trimmed();
        const QString foodName = NoteText(rs->FValue(QStringLiteral("FoodName"))).trimmed();
        const QString qty = NoteText(rs->FValue(QStringLiteral("Qty"))).trimmed();
        QString rest;
        QString value;
        TakeNoteItem(QStringLiteral("BRAND"), note, rest, value);
        if (!value.isEmpty()) {
            // A brand already in the name is replaced, not added to: "Bread::Old" with BRAND:Acme
            // becomes "Bread::Acme".
            const qsizetype cut = foodName.indexOf(QStringLiteral("::"));
            rs->Edit();
            GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("FoodName")),
                                           (cut < 0 ? foodName : foodName.left(cut)) + QStringLiteral("::") + value);
            GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Note")), rest);
            m_db->UpdateRecord(*rs);
        } else if (rest != note) {
            // There is no brand to move, yet the text differs: an empty "BRAND:" was cut out or
            // double blanks were collapsed.
            WriteNoteField(*m_db, *rs, QStringLiteral("Note"), rest);
        }
        // The note is read again because the brand step may just have rewritten it; going on from
        // the old text would put the BRAND item back.
        QString current = NoteText(rs->FValue(QStringLiteral("Note"))).trimmed();
        TakeNoteItem(QStringLiteral("HOW_MUCH"), current, rest, value);
        if (!value.isEmpty()) {
            rs->Edit();
            GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Qty")),
                                           qty + QStringLiteral(" <") + value + QLatin1Char('>'));
            GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Note")), rest);
            m_db->UpdateRecord(*rs);
        } else if (rest != current) {
            WriteNoteField(*m_db, *rs, QStringLiteral("Note"), rest);
        }
        current = NoteText(rs->FValue(QStringLiteral("Note"))).trimmed();
        TakeNoteItem(QStringLiteral("ANYTHING_ELSE"), current, rest, value);
        if (value.isEmpty() && rest != current)
            WriteNoteField(*m_db, *rs, QStringLiteral("Note"), rest);
    }
    rs->CloseRS();
}

void ImportDatabasesFrm::AddQuantityMarkers()
{
    // With padded set, the note is tested with a blank at each end. The rules with clearsNote
    // match only when the phrase is the whole note, so emptying it loses no other text.
    struct MarkerRule {
        const char* pattern;
        bool padded;
        const char* marker;
        bool clearsNote;
    };
    static constexpr MarkerRule kRules[] = {
        {"chopped", false, " <chopped>", true},
        {"bakery", false, " <bakery>", true},
        {"* bakery *", true, " <bakery>", false},
        {"toast thickness", false, " <toast>", true},
        {"*[:;, ]toast thickness[;, ]*", true, " <toast>", false},
        {"toast slice", false, " <toast>", true},
        {"*[:;, ]toast slice[,:; ]*", true, " <toast>", false},
        {"*[;, ]toast thickness *", true, " <toast>", false},
    };
    m_db->BackupForTool();
    const auto rs = m_db->OpenRecordset(kNotedFoodsSql, 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString note = NoteText(rs->FValue(QStringLiteral("Note"))).trimmed();
        const QString qty = NoteText(rs->FValue(QStringLiteral("Qty"))).trimmed();
        // The blanks let a phrase at the very start or end of the note meet the separators that a
        // pattern asks for: "fresh bakery" matches "* bakery *" only as " fresh bakery ".
        const QString padded = QLatin1Char(' ') + note + QLatin1Char(' ');
        for (const MarkerRule& rule : kRules) {
            if (!NoteMatches(rule.padded ? padded : note, QString::fromLatin1(rule.pattern)))
                continue;
            rs->Edit();
            // Qty is built from the value read before the rules, so markers do not pile up. The
            // note "toast thickness" meets three of the rules and still ends with a single "
            // <toast>"; where rules with different markers match, the last one decides.
            GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Qty")), qty + QString::fromLatin1(rule.marker));
            if (rule.clearsNote)
                GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Note")), QString());
            m_db->UpdateRecord(*rs);
        }
    }
    rs->CloseRS();
}

// Strips separators from both ends and blanks the "don't know" phrases, over and over, since one
// step can expose work for the other. "(DK)" loses both brackets in the first pass and is blanked
// as "DK"; the second pass trims the blank and finds nothing more to do. Ordinary notes lose their
// edge characters too: "cold," becomes "cold".
void ImportDatabasesFrm::RemoveDontKnowNotes()
{
    static const QString kEdgeCharacters = QStringLiteral("+/,;:'()-");
    static const QString kDontKnow =
        QStringLiteral("DK|ANYTHING_ELSE:DK;|ANYTHING_ELSE:DK|ANYTHING_ELSE:|brand|dk brand name|dk;");
    m_db->BackupForTool();
    const auto rs = m_db->OpenRecordset(kNotedFoodsSql, 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString stored = NoteText(rs->FValue(QStringLiteral("Note")));
        QString note = stored;
        // The loop ends because a pass that sets changed has either shortened the note or blanked
        // it.
        for (bool changed = true; changed;) {
            changed = false;
            note = note.trimmed();
            if (!note.isEmpty() && kEdgeCharacters.contains(note.back())) {
                note.chop(1);
                changed = true;
            }
            if (!note.isEmpty() && kEdgeCharacters.contains(note.front())) {
                note.remove(0, 1);
                changed = true;
            }
            const QString blanked = BlankIfWholeNote(note, kDontKnow);
            changed = changed || blanked != note;
            note = blanked;
        }
        note = note.trimmed();
        // Compared with the untrimmed stored text, so a note whose only change is the trimming is
        // written as well, while an unchanged row is left alone.
        if (note != stored)
            WriteNoteField(*m_db, *rs, QStringLiteral("Note"), note);
    }
    rs->CloseRS();
}

// Puts the proposed name in front as a BRAND item, in the form that TakeNoteItem reads, and cleans
// its words out of the remaining text. With the proposed name "Acme Rye", the note "Acme Rye
// bread, sliced" becomes "BRAND:Acme Rye; bread, sliced". What remains of the note ends up in
// lower case.
void ImportDatabasesFrm::ApplyProposedBrands()
{
    m_db->BackupForTool();
    const auto rs = m_db->OpenRecordset(
        QStringLiteral("SELECT DocFoods!ID AS ID, DocFoods!SeqNo as SeqNo, DocFoods.FoodName as FN, DocFoods.Note as N, "
                       "ProposedBrands.Note AS OldBN, ProposedBrands.[Proposed Brand And Product Name] AS NewBN "
                       "FROM DocFoods INNER JOIN ProposedBrands ON DocFoods.FoodName = ProposedBrands.FoodName "
                       " WHERE (((DocFoods.Note) Like \"*\" & [proposedbrands]![Note] & \"*\")"
                       " AND ((PRoposedBrands.IsBRAND) = TRUE)"
                       " AND ((DocFoods.Note) Not Like \"*BRAND:*\"))"
                       " ORDER BY DocFoods!ID, DocFoods!SeqNo;"),
        0);
    const auto replaceAll = [](QString text, std::initializer_list<const char*> finds, const QString& with) {
        for (const char* find : finds)
            text = GlobalX::ReplaceText(text, QString::fromLatin1(find), with);
        return text;
    };
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString note = NoteText(rs->FValue(QStringLiteral("N")));
        if (NoteMatches(note, QStringLiteral("*brand:*")))
            continue;
        const QString proposed = NoteText(rs->FValue(QStringLiteral("NewBN")));
        QString c = note.toLower();
        // The full name goes first, as one piece; the loop below then takes out its words singly,
        // for notes that hold them apart or in another order.
        if (!proposed.isEmpty())
            c = GlobalX::ReplaceText(c, proposed.toLower(), QStringLiteral(" "));
        c.replace(QLatin1Char('"'), QLatin1Char('\''));
        // Blanks at the ends of the name would give empty words, which replace nothing.
        for (const QString& word : CollapseBlanks(proposed).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            c = GlobalX::ReplaceText(c, word, QStringLiteral(" "));
        c = CollapseBlanks(c).trimmed();
        if (c.startsWith(QStringLiteral(", ")))
            c = c.mid(2).trimmed();
        if (c.startsWith(QStringLiteral("- ")))
            c = c.mid(2).trimmed();
        c = c.replace(QLatin1Char('"'), QLatin1Char('\'')).trimmed();
        c = replaceAll(c, {"brand=", "brand,", "brand-"}, QString());
        c = GlobalX::ReplaceText(c, QStringLiteral(" brand "), QStringLiteral(" "));
        c = GlobalX::ReplaceText(c, QStringLiteral("brand -"), QString());
        c = GlobalX::ReplaceUntilStable(c, QStringLiteral(" / "), QStringLiteral("/"));
        c = CollapseBlanks(c);
        c = GlobalX::ReplaceText(c, QStringLiteral(" . "), QStringLiteral(" "));
        c = GlobalX::ReplaceText(c, QStringLiteral(" ."), QStringLiteral("."));
        c = CollapseBlanks(c.replace(QLatin1Char('"'), QLatin1Char('\'')));
        // Commas of the proposed name become blanks, so "Acme, Rye" is written as "Acme Rye".
        const QString brand = CollapseBlanks(GlobalX::ReplaceUntilStable(proposed, QStringLiteral(","), QStringLiteral(" ")));
        QString fresh = (QStringLiteral("BRAND:") + brand + QStringLiteral("; ") + c).trimmed();
        // The clean-up is repeated on the joined text, because the proposed name may bring in such
        // pieces itself. The "BRAND:" in front survives, as no search text here has the word
        // followed by a colon.
        fresh = replaceAll(fresh, {"brand=", "brand,", "brand-", "brand -"}, QString());
        fresh = GlobalX::ReplaceText(fresh, QStringLiteral(" brand;"), QStringLiteral(";"));
        fresh = GlobalX::ReplaceUntilStable(fresh, QStringLiteral(" / "), QStringLiteral(" /"));
        fresh = CollapseBlanks(fresh);
        fresh = GlobalX::ReplaceText(fresh, QStringLiteral(" . "), QStringLiteral(" "));
        fresh = GlobalX::ReplaceText(fresh, QStringLiteral(" , "), QStringLiteral(" "));
        fresh = GlobalX::ReplaceText(fresh, QStringLiteral(" ."), QStringLiteral("."));
        fresh = CollapseBlanks(fresh.replace(QLatin1Char('"'), QLatin1Char('\''))).trimmed();
        // The recordset is a join, so the food is updated by its own key, ID with SeqNo. Passing
        // the note as a parameter keeps any quotes in it from breaking the statement.
        if (fresh != note)
            m_db->DB()->Execute(QStringLiteral("UPDATE DocFoods SET [Note] = ? WHERE ID=? AND SeqNo=?"),
                                QVariantList{fresh, rs->FValue(QStringLiteral("ID")), rs->FValue(QStringLiteral("SeqNo"))},
                                DAOConst::dbFailOnError);
    }
    rs->CloseRS();
}

// Both halves of the link are emptied together, so no FoodID is left without its source. Foods
// linked to other sources keep theirs.
void ImportDatabasesFrm::ClearDataSourceFoodLinks()
{
    m_db->BackupForTool();
    m_db->Execute(QStringLiteral("UPDATE DocFoods SET FoodID = Null, FoodDSId = Null WHERE "
                                 "(((DocFoods.FoodDSId)=1694411823));"));
}

// Collects the passages marked "[FLAG$...$FLAG" in the documents' notes, one line each with date
// and user. If reading fails midway, the file is never committed and the previous report stays as
// it was. Without any flags, the report is a single blank line.
void ImportDatabasesFrm::WriteFlagReport()
{
    const QString path = GlobalX::GetParentFolderPath(m_db->databasepath()) + QLatin1Char('/') + m_db->DatabaseName() +
                         QStringLiteral("_REPORT.TXT");
    // Written beside and moved over the old report whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Err::Raise(ErrNo::PathFileAccess, kModule, QStringLiteral("Unable to create file ") + path);
    QByteArray text;
    const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * FROM Documents Where not Notes IS NULL;"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString notes = NoteText(rs->FValue(QStringLiteral("Notes")));
        for (const QString& part : notes.split(QLatin1Char('['))) {
            if (!part.startsWith(QStringLiteral("FLAG$")))
                continue;
            // The search starts at 5, just behind the opening "FLAG$", so that its own "$" cannot
            // be taken for the closing mark. "FLAG$check qty$FLAG] more" gives "FLAG$check qty";
            // without a closing mark the whole part is reported.
            const qsizetype end = part.indexOf(QStringLiteral("$FLAG"), 5);
            const QString flag = end < 0 ? part : part.left(end);
            const QString line = AccessFormat::Format(rs->FValue(QStringLiteral("DateCreated")), QStringLiteral("short date")) +
                                 QStringLiteral(" by ") + NoteText(rs->FValue(QStringLiteral("UserName"))) +
                                 QStringLiteral(": ") + flag;
            text += line.toLatin1() + "\r\n";
        }
    }
    rs->CloseRS();
    text += "\r\n";
    file.write(text);
    // The result of write needs no test of its own: QSaveFile remembers a failed write, and commit
    // then returns false.
    if (!file.commit())
        Err::Raise(ErrNo::PathFileAccess, kModule, QStringLiteral("Unable to write file ") + path);
}
