// The matching terms, the food-name index of a data source and the
// normalising of a description before it is split into terms.

#include "interview/MapFDDFoodsBuilder.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/kvsdrv.h"
#include "db/AccessFileConverter.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <QDir>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// Stands in the term tree for a source or keyword that a row leaves empty.
const QString kAnyText = QStringLiteral("*");

// Sources, keywords and terms pass through this both when they are stored and when they are looked
// up. A key folded on one side alone would not be found.
QString Folded(const QString& text)
{
    return text.toCaseFolded();
}

bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

// A Yes/No value as the file holds it: a Boolean, a number or a text.
bool IsYes(const QVariant& value)
{
    // A null counts as No. Access stores Yes as -1, so a number counts as Yes when it differs from
    // zero, not when it equals one.
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return GlobalX::SameText(text, QStringLiteral("Yes")) || GlobalX::SameText(text, QStringLiteral("True")) ||
               text == QLatin1String("-1") || text == QLatin1String("1");
    }
    return value.toDouble() != 0;
}

bool StartsWithText(const QString& text, const QString& start)
{
    return text.startsWith(start, Qt::CaseInsensitive);
}

}  // namespace

// ---- The matching terms ----------------------------------------------------------------------

QString MapFDDFoodsBuilder::MatchingTermsFilePath(const QString& folder) const
{
    // The file's name depends on the study the database belongs to; one study has no such file and
    // gets an empty path. Without a database the general name is used.
    QString name = QStringLiteral("FDDMatchingTerms.MDB");
    if (m_db && m_db->IsPastrel(QString()))
        name = QStringLiteral("PastrelFDDMatchingTerms.MDB");
    else if (m_db && m_db->IsVollarn(QString()))
        name = QStringLiteral("VollarnFDDMatchingTerms.MDB");
    else if (m_db && m_db->IsCarrow(QString()))
        return QString();
    return QDir(folder).filePath(name);
}

// Files one synonym under source, level, keyword and term. Synonyms of the same term gather in one
// string, each followed by a semicolon: "skim" and then an empty synonym give "skim;;". The empty
// entry carries meaning, because DropIgnorableTerms reads it as leave to drop the term.
void MapFDDFoodsBuilder::AddMatchingTerm(const QString& source, const QString& priority, const QString& keyword,
                                         const QString& term, const QString& synonym)
{
    const QString sourceKey = source.isEmpty() ? kAnyText : source;
    const QString keywordKey = keyword.isEmpty() ? kAnyText : keyword;
    // The level is kept as a plain decimal text, so " 02" is filed under "2", and a priority that
    // is no whole number under "1".
    const QString level = IsWholeNumber(priority) ? QString::number(priority.trimmed().toLongLong()) : QStringLiteral("1");
    QString& list = m_termTree[Folded(sourceKey)][level][Folded(keywordKey)][Folded(term)];
    list += synonym + QLatin1Char(';');
}

// Walks down the term tree and gives null as soon as a level has no entry. It does not fall back
// to the "*" entries: a caller who wants them passes "*" itself. The priority is compared as it
// stands, so it must be a plain decimal text such as "1". The pointer leads into m_termTree and
// must not be kept across LoadMatchingTerms, which clears the tree.
const MapFDDFoodsBuilder::TermDictionary* MapFDDFoodsBuilder::GetTermDictionary(const QString& source,
                                                                                const QString& priority,
                                                                                const QString& keyword) const
{
    const auto bySource = m_termTree.constFind(Folded(source));
    if (bySource == m_termTree.cend())
        return nullptr;
    const auto byLevel = bySource->constFind(priority);
    if (byLevel == bySource->cend())
        return nullptr;
    const auto byKeyword = byLevel->constFind(Folded(keyword));
    return byKeyword == byLevel->cend() ? nullptr : &*byKeyword;
}

// Gives the stored list with its semicolons. An empty result means that the term is not there,
// since a term filed with an empty synonym still gives ";".
QString MapFDDFoodsBuilder::SynonymList(const QString& source, const QString& priority, const QString& keyword,
                                        const QString& term) const
{
    const TermDictionary* terms = GetTermDictionary(source, priority, keyword);
    if (!terms)
        return QString();
    const auto found = terms->constFind(Folded(term));
    return found == terms->cend() ? QString() : *found;
}

void MapFDDFoodsBuilder::LoadMatchingTerms()
{
    DebugMod::Proc trace(28201001);
    m_termTree.clear();
    m_substitutions.clear();
    m_substitutionIndex.clear();
    // Set before the file is tried, so it tells that a load has been attempted, not that there are
    // terms.
    m_termsLoaded = true;
    // A folder from the settings is taken as it is. Without one the database's own folder is used,
    // and the archive folder steps in when the file is not found there.
    QString folder = MainModule::SettingsFile().value(QStringLiteral("MapFDDTermsPath"));
    if (folder.isEmpty() && m_db) {
        folder = GlobalX::GetParentFolderPath(m_db->databasepath());
        const QString archive = Win32API::GetSetting(QStringLiteral("FDDBuilder"), QStringLiteral("MatchingTermsArchive"), QString());
        if (!GlobalX::FileExists(MatchingTermsFilePath(folder)) && !archive.isEmpty())
            folder = archive;
    }
    const QString path = MatchingTermsFilePath(folder);
    if (!GlobalX::FileExists(path)) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Database file cannot be found: ") + path, QString(), QString());
        return;
    }
    // A file that does not read is named; the matching goes on without
    // terms rather than without the window.
    if (!Err::Trap([this, &path] {
            const auto terms =
                DAODBEngine::OpenDatabase(AccessFileConverter::OpenablePath(path), false, false, false, true, false);
            // Raised inside the trap, so a file that does not open ends in the same message and
            // the same empty tables as one that fails while being read.
            if (!terms)
                Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("DAO.Database"), DAODBEngine::LastErrorDescription());
            // A file without the table is refused here, before the engine's
            // retry question about a missing table.
            if (!GlobalDBFunctions::TableExists(*terms, QStringLiteral("FDDMatchingTerms")))
                Err::Raise(3078, QStringLiteral("DAO.Database"), QStringLiteral("The file has no table FDDMatchingTerms."));
            const auto rs = terms->OpenRecordset(QStringLiteral("SELECT * FROM FDDMatchingTerms"), DAOConst::dbOpenDynaset);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const QString source = rs->FValueStr(QStringLiteral("Source"));
                const QString term = rs->FValueStr(QStringLiteral("Term"));
                const QString level = rs->FValueStr(QStringLiteral("Priority"));
                const QString synonyms = rs->FValueStr(QStringLiteral("Synonyms"));
                const QString keyword = rs->FValueStr(QStringLiteral("Keyword"));
                // A row with Term "soda" and Synonyms "pop" files "pop;" under "soda". When it is
                // reversible, it also files "soda;" under "pop".
                if (!synonyms.isEmpty()) {
                    AddMatchingTerm(source, level, keyword, term, synonyms);
                    // An empty Reversible reads as No.
                    if (IsYes(rs->FValue(QStringLiteral("Reversible"))))
                        AddMatchingTerm(source, level, keyword, synonyms, term);
                } else {
                    // The empty synonym marks the term as one that a description can do without.
                    AddMatchingTerm(source, level, keyword, term, QString());
                }
                // A text with a comma spans several parts of a description, so such a pair is also
                // kept whole, in the order of the file. The first row of a term wins; later ones
                // with the same folded term are passed over.
                if ((synonyms.contains(QLatin1Char(',')) || term.contains(QLatin1Char(','))) &&
                    !m_substitutionIndex.contains(Folded(term))) {
                    // The index holds the pair's place in the list, so the size is taken before
                    // the pair is appended.
                    m_substitutionIndex.insert(Folded(term), static_cast<int>(m_substitutions.size()));
                    m_substitutions.append({term, synonyms});
                }
            }
            rs->CloseRS();
            terms->CloseDB();
        })) {
        const Err::Info error = Err::Current();
        // A failure in mid-file leaves the rows read so far. They are thrown away, so that the
        // matching does not run on part of the terms.
        m_termTree.clear();
        m_substitutions.clear();
        m_substitutionIndex.clear();
        GlobalX::ShowErrorWithDetail(QStringLiteral("The matching terms cannot be read from ") + path, QString(),
                                     error.description + QStringLiteral("\n\nThe foods are matched without them."));
    }
}

// ---- The food-name index -------------------------------------------------------------------------

uint32_t MapFDDFoodsBuilder::FoodNameIndex::HashOf(QStringView text)
{
    // FNV-1a over the text's code units: the terms are short.
    uint32_t hash = 2166136261u;
    // The text is hashed as it is given, so it must be folded beforehand. The multiplication is
    // meant to wrap, which unsigned arithmetic defines.
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

// Gives the term's number, which is its place in m_texts, or -1. The search starts at the slot
// chosen by the low bits of the hash and steps on, wrapping at the end: with 1024 slots a hash of
// 5000 starts at 904. The mask works only for a table size that is a power of two, and the loop
// ends only because a free slot exists; AddTerm keeps both true.
int32_t MapFDDFoodsBuilder::FoodNameIndex::FindTerm(QStringView text, uint32_t hash) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.term < 0)
            return -1;
        // The stored hash rules out most slots without reading their text. Equal hashes do not
        // prove equal texts, so the characters are compared as well.
        if (slot.hash == hash) {
            const QStringView stored = m_texts[static_cast<size_t>(slot.term)];
            if (stored.size() == text.size() && std::equal(stored.begin(), stored.end(), text.begin()))
                return slot.term;
        }
    }
}

// Takes in a term that FindTerm did not find; it does not check for a duplicate itself. The new
// term's number is the count of terms before it, and it stays the same when the table grows.
int32_t MapFDDFoodsBuilder::FoodNameIndex::AddTerm(QStringView text, uint32_t hash)
{
    // At most half full, so that a probe meets an empty slot soon.
    if ((m_texts.size() + 1) * 2 > m_slots.size()) {
        // The first term makes 1024 slots. The 513th needs 1026 by the half-full rule, so the
        // table doubles to 2048. The slots carry their hashes, so they are placed anew without
        // reading the texts. A fresh slot has to have a negative term to count as free.
        std::vector<Slot> slots(std::max<size_t>(1024, m_slots.size() * 2));
        const size_t mask = slots.size() - 1;
        for (const Slot& slot : m_slots)
            if (slot.term >= 0) {
                size_t i = slot.hash & mask;
                while (slots[i].term >= 0)
                    i = (i + 1) & mask;
                slots[i] = slot;
            }
        m_slots.swap(slots);
    }
    // Taken from the table as it is now, since it may just have grown.
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i].term >= 0)
        i = (i + 1) & mask;
    const int32_t term = static_cast<int32_t>(m_texts.size());
    m_texts.push_back(Store(text));
    m_slots[i] = {hash, term};
    return term;
}

// Gives the foods filed under a term, folding the term itself. The result is a range inside
// m_postings, from the term's offset up to the next term's, with one posting per food in ascending
// order. It is empty before Freeze has run, and it must not be used once the index is gone.
MapFDDFoodsBuilder::PostingSpan MapFDDFoodsBuilder::FoodNameIndex::Find(const QString& term) const
{
    if (term.isEmpty() || m_offsets.empty())
        return {};
    const QString folded = Folded(term);
    const int32_t found = FindTerm(folded, HashOf(folded));
    if (found < 0)
        return {};
    const Posting* all = m_postings.data();
    return {all + m_offsets[static_cast<size_t>(found)], all + m_offsets[static_cast<size_t>(found) + 1]};
}

// Copies a text into a block of characters and gives a view of the copy. A block does not move
// when m_blocks grows, so the views in m_texts stay valid; one growing buffer would break them. A
// text longer than kBlock gets a block of its own size, and the next text then opens another
// block.
QStringView MapFDDFoodsBuilder::FoodNameIndex::Store(QStringView text)
{
    if (m_blockUsed + text.size() > kBlock || m_blocks.empty()) {
        m_blocks.push_back(std::make_unique<QChar[]>(static_cast<size_t>(std::max(kBlock, text.size()))));
        m_blockUsed = 0;
    }
    QChar* at = m_blocks.back().get() + m_blockUsed;
    std::copy(text.begin(), text.end(), at);
    m_blockUsed += text.size();
    return QStringView(at, text.size());
}

// Records that a term stands in a food at a position. The term must be folded already. Foods must
// be added one after the other in ascending order, because Freeze relies on that for dropping
// repeats and for the order of the postings. An empty term may be filed here, but Find does not
// look one up.
void MapFDDFoodsBuilder::FoodNameIndex::Add(QStringView foldedTerm, int32_t food, int32_t position)
{
    const uint32_t hash = HashOf(foldedTerm);
    int32_t term = FindTerm(foldedTerm, hash);
    if (term < 0)
        term = AddTerm(foldedTerm, hash);
    m_entries.push_back({term, {food, position}});
}

// Regroups the flat entry list by term, without sorting: it counts the foods of each term, turns
// the counts into offsets, then places each posting. With two foods for the first term and one for
// the second, the offsets go from 0, 2, 1 to 0, 2, 3, so the first term has places 0 and 1 and the
// second has place 2.
void MapFDDFoodsBuilder::FoodNameIndex::Freeze()
{
    // The entries came food by food: a term's first entry for a food is the
    // one that stays, and its foods are in order already.
    const size_t terms = m_texts.size();
    // Food numbers start at 0, so -1 stands for no food seen yet.
    std::vector<int32_t> lastFood(terms, -1);
    m_offsets.assign(terms + 1, 0);
    for (Entry& entry : m_entries) {
        int32_t& last = lastFood[static_cast<size_t>(entry.term)];
        if (last == entry.posting.food) {
            // A repeat is marked rather than erased, so that the placing pass below can skip it
            // without moving the list.
            entry.term = -1;
            continue;
        }
        last = entry.posting.food;
        // Counted one place further on, so that the running sum leaves each term's start at its
        // own number.
        ++m_offsets[static_cast<size_t>(entry.term) + 1];
    }
    for (size_t t = 0; t < terms; ++t)
        m_offsets[t + 1] += m_offsets[t];
    m_postings.resize(m_offsets[terms]);
    // A working copy of the starts, which moves on as places are filled; m_offsets itself must
    // stay as it is for Find.
    std::vector<uint32_t> next(m_offsets.begin(), m_offsets.end() - 1);
    for (const Entry& entry : m_entries)
        if (entry.term >= 0)
            m_postings[next[static_cast<size_t>(entry.term)]++] = entry.posting;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<Entry>().swap(m_entries);
}

int32_t MapFDDFoodsBuilder::FoodNameIndex::PartCount(int32_t food) const
{
    // A food number outside the index counts as a name of one part.
    return food >= 0 && food < static_cast<int32_t>(m_parts.size()) ? m_parts[static_cast<size_t>(food)] : 1;
}

namespace {

// The comma parts of a text as views of it; n parts for n - 1 commas.
template <class Each>
void ForEachPart(QStringView text, Each&& each)
{
    const QChar* begin = text.data();
    const QChar* end = begin + text.size();
    int32_t i = 0;
    const QChar* start = begin;
    for (const QChar* at = begin;; ++at) {
        // The end is tested before the character is read, so an empty text is fine and gives one
        // empty part. "a,,b" gives "a", an empty part and "b", numbered 0, 1 and 2.
        if (at == end || at->unicode() == u',') {
            each(QStringView(start, at - start), i++);
            if (at == end)
                return;
            start = at + 1;
        }
    }
}

// A part of more than two words whose second word is "in" or "with" is
// also indexed as its first word and as the rest ("Tuna" and "in brine").
void AddConnectedWords(MapFDDFoodsBuilder::FoodNameIndex& index, QStringView part, int32_t food, int32_t position)
{
    const QChar* begin = part.data();
    const QChar* end = begin + part.size();
    const QChar* first = std::find(begin, end, QLatin1Char(' '));
    if (first == end)
        return;
    const QChar* second = std::find(first + 1, end, QLatin1Char(' '));
    if (second == end)
        return;
    // The second word lies between the first two blanks, so "tuna in" with nothing behind it is
    // not split. The lower-case comparison below is enough because the part is folded already.
    const QStringView word(first + 1, second - first - 1);
    const bool in = word.size() == 2 && word[0] == u'i' && word[1] == u'n';
    const bool with = word.size() == 4 && word[0] == u'w' && word[1] == u'i' && word[2] == u't' && word[3] == u'h';
    if (!in && !with)
        return;
    index.Add(QStringView(begin, first - begin), food, position);
    index.Add(QStringView(first + 1, end - first - 1), food, position);
}

// Gives a narrower view of the same characters, not a copy, so it lasts no longer than the text
// behind it. A text of blanks gives an empty view.
QStringView TrimmedBlanks(QStringView text)
{
    const QChar* begin = text.data();
    const QChar* end = begin + text.size();
    while (begin != end && begin->isSpace())
        ++begin;
    while (end != begin && (end - 1)->isSpace())
        --end;
    return QStringView(begin, end - begin);
}

// What one pass over a name gives: the name folded, and without its
// blanks, into buffers reused from name to name; its comma parts; whether
// it is a food the index leaves out (",dk", ",other", "+", ",;"); whether
// it holds a character that separates or joins terms too ("~/()" and "-").
struct NameShape {
    QString folded;
    // This buffer is as long as the name or longer than what it holds, so its content must be read
    // through squeezedSize and not through size().
    QString squeezed;
    qsizetype squeezedSize = 0;
    int32_t parts = 1;
    bool excluded = false;
    bool separators = false;
};

// Tests whether the characters from a place on begin with a plain ASCII text. Reaching the end
// first gives false, so a comma that closes a name needs no check by the caller.
bool FollowedBy(const QChar* at, const QChar* end, const char* text)
{
    for (; *text; ++text, ++at)
        if (at == end || at->unicode() != static_cast<char16_t>(*text))
            return false;
    return true;
}

// Fills the shape in one pass over the name, folding ASCII letters on the way. A name with other
// characters is folded once more by Qt after the pass. Since the shape is reused, every flag is
// reset first; a leftover one would exclude or split the next food.
void Shape(const QString& name, NameShape& shape)
{
    const qsizetype n = name.size();
    shape.folded.resize(n);
    shape.squeezed.resize(n);
    shape.parts = 1;
    shape.excluded = false;
    shape.separators = false;
    QChar* folded = shape.folded.data();
    QChar* squeezed = shape.squeezed.data();
    const QChar* in = name.constData();
    bool ascii = true;
    // Commas are checked for what follows them once the name is folded.
    QVarLengthArray<qsizetype, 16> commas;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = in[i].unicode();
        switch (c) {
        case u',':
            commas.append(i);
            break;
        case u'+':
            shape.excluded = true;
            break;
        case u'~':
        case u'/':
        case u'(':
        case u')':
        case u'-':
            shape.separators = true;
            break;
        default:
            if (c >= 0x80)
                ascii = false;
            else if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c + 32);
            break;
        }
        folded[i] = QChar(c);
        if (c != u' ')
            *squeezed++ = QChar(c);
    }
    if (!ascii) {
        // Letters beyond ASCII fold by Qt's rules.
        shape.folded = name.toCaseFolded();
        shape.squeezed = shape.folded;
        shape.squeezed.remove(QLatin1Char(' '));
        // The write position has to move to the new buffer, since the size below is its distance
        // from that buffer's start.
        squeezed = shape.squeezed.data() + shape.squeezed.size();
    }
    shape.squeezedSize = squeezed - shape.squeezed.constData();
    // One comma makes two parts, the same count as ForEachPart gives.
    shape.parts = static_cast<int32_t>(commas.size()) + 1;
    const QChar* end = shape.folded.constData() + shape.folded.size();
    for (const qsizetype comma : commas) {
        const QChar* after = shape.folded.constData() + comma + 1;
        if (FollowedBy(after, end, ";") || FollowedBy(after, end, "dk") || FollowedBy(after, end, "other"))
            shape.excluded = true;
    }
}

}  // namespace

// Indexes the foods of a driver under the folded pieces of their names, with the driver's own food
// numbers. A posting's position is the number of the piece within the name. "Tuna in brine,canned"
// gives "tuna in brine", "tuna" and "in brine" at 0, "canned" at 1, and the whole name without
// blanks at 2.
MapFDDFoodsBuilder::FoodNameIndex MapFDDFoodsBuilder::BuildFoodNameIndex(kvsdrv& driver)
{
    DebugMod::Proc trace(28201002);
    FoodNameIndex index;
    const int32_t count = driver.Count();
    const QString sourceName = Folded(driver.name());
    // A negative count would turn into a huge size in the cast, hence the lower bound of zero.
    index.m_parts.assign(static_cast<size_t>(std::max(0, count)), 1);
    index.m_entries.reserve(static_cast<size_t>(std::max(0, count)) * 8);
    NameShape shape;
    QString replaced;
    for (int32_t f = 0; f < count; ++f) {
        Shape(driver.FoodNames(f), shape);
        const QString& folded = shape.folded;
        const QStringView name(folded);
        const int32_t parts = shape.parts;
        // Set before a food can be skipped, so that PartCount also answers for foods left out of
        // the index.
        index.m_parts[static_cast<size_t>(f)] = parts;
        if (shape.excluded || driver.IsHidden1(f))
            continue;
        // A food named like the source itself is still filed by its parts as written and without
        // blanks, but not by its trimmed parts.
        const bool sameAsSource = name.size() == sourceName.size() && name == QStringView(sourceName);
        // The parts as written, their words around "in" and "with", then the
        // name without blanks, then the parts trimmed: a term met again for
        // the same food keeps the first position recorded.
        QVarLengthArray<std::pair<QStringView, int32_t>, 16> trimmed;
        ForEachPart(name, [&](QStringView part, int32_t i) {
            index.Add(part, f, i);
            AddConnectedWords(index, part, f, i);
            const QStringView piece = TrimmedBlanks(part);
            // A part with no blanks around it is in the index already.
            if (!shape.separators && !sameAsSource && !piece.isEmpty() && piece.size() != part.size())
                trimmed.append({piece, i});
        });
        // The position is the number of parts, one past the last part, which tells a match of the
        // whole name from a match of a part.
        index.Add(QStringView(shape.squeezed.constData(), shape.squeezedSize), f, parts);
        // Filed after the name without blanks, and the order shows in the result: for the name "
        // rye" the term "rye" is first recorded at 1, so the trimmed part at 0 is dropped by
        // Freeze. The views point into the shape's buffer and must be used before the next food
        // refills it.
        for (const auto& [piece, i] : trimmed)
            index.Add(piece, f, i);
        if (!shape.separators)
            continue;
        // Brackets, slashes and tildes separate terms too, and a hyphen
        // joins words as a blank does.
        replaced = folded;
        // From "milk (whole),dry" this makes "milk ,whole,,dry". It adds "milk" at 0 and "whole"
        // at 1. The term "dry" would now be at 3, but it keeps the 1 it got as a comma part.
        // Positions from this pass count the pieces of the changed text.
        for (const QChar c : {QLatin1Char('~'), QLatin1Char('/'), QLatin1Char('('), QLatin1Char(')')})
            replaced.replace(c, QLatin1Char(','));
        // So "low-fat milk" is found as "low fat milk" too.
        replaced.replace(QLatin1Char('-'), QLatin1Char(' '));
        if (replaced.size() == sourceName.size() && replaced == sourceName)
            continue;
        ForEachPart(replaced, [&](QStringView piece, int32_t j) {
            const QStringView term = TrimmedBlanks(piece);
            if (!term.isEmpty())
                index.Add(term, f, j);
        });
    }
    // Needed before the index is handed out, since Find gives nothing until the offsets exist.
    index.Freeze();
    return index;
}

// ---- Normalising and dropping -----------------------------------------------------------------

QString MapFDDFoodsBuilder::NormaliseDescription(const QString& description)
{
    // The clean-up runs in a fixed order: blanks for underscores first, so the comparisons below
    // see separate words, then whole terms and tails, and last the parts that repeat one another.
    QString text = GlobalX::ReplaceText(description, QStringLiteral("_"), QStringLiteral(" "));
    // "fish,fresh,cod" becomes "fish,cod".
    if (StartsWithText(text, QStringLiteral("fish,fresh,")))
        text = GlobalX::ReplaceText(text, QStringLiteral("fish,fresh,"), QStringLiteral("fish,"));
    // A carton is packaging, wherever the term stands after the keyword, the
    // last place included.
    if ((text + QLatin1Char(',')).contains(QLatin1String("carton,"), Qt::CaseInsensitive)) {
        // The added comma lets a last term match too: "milk,carton" becomes "milk,carton,", then
        // "milk,", and loses the comma again. A term such as "egg carton" passes the test above
        // but stays, as no comma stands right before "carton".
        const QString withComma = GlobalX::ReplaceText(text + QLatin1Char(','), QStringLiteral(",carton,"), QStringLiteral(","));
        text = withComma.chopped(1);
    }
    // Cuts the tail from the first ",<" on and then from the first ",+" on:
    // "rice,boiled,<100g,+salt" becomes "rice,boiled".
    const int portion = text.indexOf(QLatin1String(",<"));
    if (portion >= 0)
        text = text.left(portion);
    const int plus = text.indexOf(QLatin1String(",+"));
    if (plus >= 0)
        text = text.left(plus);
    QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return text;
    bool emptied = false;
    for (int i = 0; i < parts.size(); ++i)
        for (int j = 0; j < parts.size(); ++j) {
            // Every text starts with an empty one, so without this check an empty part would count
            // as a repeat and set the flag for nothing.
            if (i == j || parts[i].isEmpty() || parts[j].isEmpty())
                continue;
            // Of two parts where one begins with the other, the longer stays: "milk,milk whole"
            // becomes "milk whole". Of two equal parts the earlier stays, because this branch is
            // tried first.
            if (StartsWithText(parts[i], parts[j])) {
                parts[j].clear();
                emptied = true;
            } else if (StartsWithText(parts[j], parts[i])) {
                parts[i].clear();
                emptied = true;
            }
        }
    for (QString& part : parts)
        if (StartsWithText(part, QStringLiteral("other(")) || StartsWithText(part, QStringLiteral("other "))) {
            part.clear();
            emptied = true;
        }
    // When nothing was cleared, the text goes back untouched, with any empty parts it came with.
    if (!emptied)
        return text;
    // A cleared part leaves two commas in the middle, or one at the start or end, and these three
    // steps close the gaps.
    text = GlobalX::ReplaceText(parts.join(QLatin1Char(',')), QStringLiteral(",,"), QStringLiteral(","));
    if (text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

// Leaves out the parts that the matching terms mark as unneeded for this source, the current
// priority and the description's first part as keyword. Entries filed under "*" are not consulted
// here. Without a dictionary the description comes back as it was. The first part is tested like
// the others.
QString MapFDDFoodsBuilder::DropIgnorableTerms(const QString& description, const kvsdrv& driver) const
{
    const QStringList parts = description.split(QLatin1Char(','));
    const TermDictionary* terms = GetTermDictionary(driver.Abbrev(), QString::number(priority), parts.first());
    QStringList kept;
    for (const QString& part : parts) {
        bool droppable = false;
        if (terms) {
            const auto found = terms->constFind(Folded(part));
            if (found != terms->cend()) {
                // Each stored synonym ends in a semicolon, so the last one is cut off before
                // splitting, or every term would seem to have an empty synonym. "skim;" leaves
                // "skim" and the part stays; "skim;;" leaves "skim;", which holds an empty entry,
                // and the part is dropped.
                const int last = found->lastIndexOf(QLatin1Char(';'));
                droppable = last >= 0 && found->left(last).split(QLatin1Char(';')).contains(QString());
            }
        }
        if (!droppable)
            kept << part;
    }
    return kept.join(QLatin1Char(','));
}

// "brown rice boiled" becomes "rice brown boiled", and a single word is returned unchanged. Two
// blanks in a row enclose an empty word, which counts as a word here.
QString MapFDDFoodsBuilder::SwapFirstTwoWords(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    if (words.size() < 2)
        return text;
    words.swapItemsAt(0, 1);
    return words.join(QLatin1Char(' '));
}

// Parts count from 0, and a number outside the list gives an empty text: of "a,b" part 1 is "b"
// and part 2 is empty. A text without a comma is returned whole, whatever the number.
QString MapFDDFoodsBuilder::CommaPart(const QString& text, int32_t n)
{
    if (!text.contains(QLatin1Char(',')))
        return text;
    const QStringList parts = text.split(QLatin1Char(','));
    return n >= 0 && n < parts.size() ? parts[n] : QString();
}

// Removes the blanks of a text except those around the listed connecting words, so "salt and
// pepper mix" becomes "salt and peppermix".
QString MapFDDFoodsBuilder::GuardConnectingWords(const QString& text)
{
    if (!text.contains(QLatin1Char(' ')))
        return text;
    // The "#" marks a blank whose fate is open. The table turns the marks beside a connecting word
    // back into blanks, and the last step deletes the rest, along with any "#" the text itself
    // held.
    QString guarded = QString(text).replace(QLatin1Char(' '), QLatin1Char('#'));
    // The first entry covers "not" at the start of a part, where a comma and no blank stands
    // before it: "milk,not sweet" keeps its blank.
    const std::pair<const char*, const char*> words[] = {{",not#", ",not "}, {"#not#", " not "}, {"#&#", " & "},
                                                         {"#and#", " and "}, {"#or#", " or "},   {"#for#", " for "},
                                                         {"#in#", " in "}};
    for (const auto& [from, to] : words)
        guarded = GlobalX::ReplaceText(guarded, QLatin1String(from), QLatin1String(to));
    return guarded.remove(QLatin1Char('#'));
}
