// Reading typed search text and folding food names, shared by the food lists.

#include "foodlists/FoodSearchWords.h"

#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"

#include <QLocale>

#include <string>

namespace FoodSearchWords {

// One unit always gives one unit, so folded text keeps its length and positions in it fit the
// original. A folding that lies beyond 0xFFFF would need two units, so that character stays
// unchanged.
char16_t FoldUnit(char16_t c)
{
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (QChar::isSurrogate(c))
        return c;
    const char32_t folded = QChar::toCaseFolded(static_cast<char32_t>(c));
    return folded <= 0xFFFF ? static_cast<char16_t>(folded) : c;
}

QString FoldText(QStringView text)
{
    // The buffer starts without content; the loop writes each unit of it exactly once.
    QString folded(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = FoldUnit(text[i].unicode());
    return folded;
}

// Compares units exactly, so both texts must be folded first to ignore case, and from must not be
// negative.
qsizetype FindText(QStringView name, QStringView text, qsizetype from)
{
    const qsizetype length = text.size();
    if (length == 0)
        return from <= name.size() ? from : -1;
    const char16_t* base = name.utf16();
    const char16_t* word = text.utf16();
    const char16_t first = word[0];
    // The last place where the text still fits. For a name shorter than the text it lies before
    // the start, and the loop does not run.
    const char16_t* last = base + name.size() - length;
    for (const char16_t* at = base + from; at <= last; ++at)
        if (*at == first && std::char_traits<char16_t>::compare(at + 1, word + 1, length - 1) == 0)
            return at - base;
    return -1;
}

// Tabs and other white space stay, unlike with QString's own trimmed.
QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// A character in square brackets matches only itself, so "a#1" becomes "a[#]1".
QString TypedWordPattern(const QString& word)
{
    QString pattern;
    // Each bracketed character adds two, so there is room for four before the string has to grow.
    pattern.reserve(word.size() + 8);
    for (QChar c : word) {
        if (c == u'?' || c == u'#' || c == u'[') {
            pattern += u'[';
            pattern += c;
            pattern += u']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

bool IsNumberWord(const QString& word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return false;
    double value = 0;
    return VariantConvert::ParseNumberOrCForm(trimmed, QLocale::system(), value);
}

QString RemoveQuantityWords(const QString& text)
{
    WER::Assert(!text.trimmed().isEmpty(), QStringLiteral("FL8734734"));
    static const QStringList kStopWords{QStringLiteral("cup"),  QStringLiteral("tsp"),   QStringLiteral("g"),
                                        QStringLiteral("kg"),   QStringLiteral("of"),    QStringLiteral("the"),
                                        QStringLiteral("a"),    QStringLiteral("piece"), QStringLiteral("slice"),
                                        QStringLiteral("bottle")};
    QStringList words = text.split(u' ');
    // Words are emptied and not removed, so the number of blanks stays the same: "1 cup milk"
    // becomes "milk" after two blanks.
    for (QString& word : words)
        if (IsNumberWord(word) || kStopWords.contains(word, Qt::CaseInsensitive))
            word.clear();
    return words.join(u' ');
}

// The text must not be blank, because RemoveQuantityWords asserts that. For example "green apple"
// gives "green apple,", then "green apple", then "-apple green " with a closing blank.
QStringList SmartFilterTries(const QString& text)
{
    QStringList tries{text + u',', text};
    const QStringList words = RemoveQuantityWords(text).split(u' ');
    // Emptied words still count here, so "1 milk" also gets a third try.
    if (words.size() >= 2) {
        QString anchored = u'-' + words.last() + u' ';
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            anchored += words[i] + u' ';
        tries.append(anchored);
    }
    return tries;
}

void RemoveEntry(TextDictionary& dictionary, const QString& key)
{
    if (!dictionary.Exists(key))
        return;
    // A dictionary holds few keys: it is made again.
    TextDictionary kept(dictionary.CompareMode());
    // Follows the dictionary's own comparison, so the entry left out is the one that Exists found,
    // whatever its case in text mode.
    const Qt::CaseSensitivity cs =
        dictionary.CompareMode() == TextDictionary::Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0; i < dictionary.Count(); ++i)
        if (dictionary.Keys()[i].compare(key, cs) != 0)
            kept.Add(dictionary.Keys()[i], dictionary.Items()[i]);
    dictionary = kept;
}

namespace {

// Moves an entry to the end, with another item when one is given.
void MoveEntryToEnd(TextDictionary& dictionary, const QString& key, const QString& item = QString())
{
    if (!dictionary.Exists(key))
        return;
    // The item has to be read before the entry is removed. An empty item argument means that the
    // entry keeps its own.
    const QVariant kept = item.isEmpty() ? dictionary.Item(key) : QVariant(item);
    RemoveEntry(dictionary, key);
    dictionary.Add(key, kept);
}

}  // namespace

// The order of the moves sets the final order, as each one goes behind the last. Keys "NFS",
// "Raw", "Other" end as "Raw", "Other", "NFS", and the item of "NFS" becomes "Don't Know". An
// empty dictionary stays empty and gets no added answers.
void ArrangeAnswerCategories(TextDictionary& categories)
{
    if (categories.Count() == 0)
        return;
    QString lastNs;
    // Later hits overwrite earlier ones, so the last item that begins with "ns" remains. Its text
    // then serves as the key to move.
    for (const QVariant& item : categories.Items())
        if (item.toString().startsWith(QStringLiteral("ns"), Qt::CaseInsensitive))
            lastNs = item.toString();
    MoveEntryToEnd(categories, QStringLiteral("Other"));
    MoveEntryToEnd(categories, QStringLiteral("Other,"));
    if (!lastNs.isEmpty())
        MoveEntryToEnd(categories, lastNs, QStringLiteral("Other,"));
    if (!categories.Exists(QStringLiteral("Other")) && !categories.Exists(QStringLiteral("Other,")))
        categories.Add(QStringLiteral("Other"), QStringLiteral("Other"));
    MoveEntryToEnd(categories, QStringLiteral("NFS"), QStringLiteral("Don't Know"));
    MoveEntryToEnd(categories, QStringLiteral("NFS,"), QStringLiteral("Don't Know"));
    if (!categories.Exists(QStringLiteral("NFS")) && !categories.Exists(QStringLiteral("NFS,")))
        categories.Add(QStringLiteral("NFS"), QStringLiteral("Don't know"));
}

// The system is asked about input only when the pass may be interrupted.
bool InputWaiting(bool interruptible) { return interruptible && Win32API::IsUserInputPending(); }

// The word must be folded already, because the comparison is exact. It works one way: "aubergine"
// also finds "eggplant", but "eggplant" does not find "aubergine".
QString SynonymOf(const QString& word)
{
    static const QList<QPair<QString, QString>> kPairs{{QStringLiteral("aubergine"), QStringLiteral("eggplant")},
                                                      {QStringLiteral("cherries"), QStringLiteral("cherry")},
                                                      {QStringLiteral("hamburger"), QStringLiteral("burger")}};
    for (const auto& pair : kPairs)
        if (pair.first == word)
            return pair.second;
    return QString();
}

}  // namespace FoodSearchWords

namespace {

// Follows every name of an unwrapped block: no typed word holds it.
constexpr char16_t kNameEnd = 0xFFFF;

}  // namespace

// Lays all names end to end in mText, with mStart holding where each begins plus one closing
// offset. Wrapped, "Egg" and "Ham" become ",egg,,ham," with offsets 0, 5 and 10; unwrapped, each
// name has one end mark and the offsets are 0, 4 and 8.
void FoldedFoodNames::Update(const QStringList& names)
{
    // The list is copied on write, so an unchanged block means unchanged names.
    if (mStart.size() == static_cast<size_t>(names.size()) + 1 && names.constData() == mSource.constData())
        return;
    // Keeping a share of the list is what makes the address test above work: a later change to the
    // caller's list has to move to new storage, and the old address cannot be reused meanwhile.
    mSource = names;
    // This must equal the units the loop below adds to each name, as the buffer is sized from it
    // and written without a bounds check.
    const qsizetype extra = mWrapInCommas ? 2 : 1;
    qsizetype total = 0;
    for (const QString& name : names)
        total += name.size() + extra;
    mText = QString(total, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(mText.data());
    mStart.assign(1, 0);
    mStart.reserve(names.size() + 1);
    qsizetype at = 0;
    for (const QString& name : names) {
        if (mWrapInCommas)
            out[at++] = u',';
        const char16_t* in = reinterpret_cast<const char16_t*>(name.constData());
        for (qsizetype i = 0; i < name.size(); ++i)
            out[at++] = FoodSearchWords::FoldUnit(in[i]);
        out[at++] = mWrapInCommas ? u',' : kNameEnd;
        mStart.push_back(at);
    }
    mBits.resize(names.size());
    // At reads mText and mStart, so the bits can be taken only once both are complete.
    for (qsizetype i = 0; i < names.size(); ++i)
        mBits[i] = CharBitsOf(At(i));
}

// Sharing a bit can only let a name through to the full test, never rule out a name that holds the
// word. For example "(" is 40 and "|" is 124, both leave 12 when divided by 28, and so both set
// bit 48.
uint64_t FoldedFoodNames::CharBitsOf(QStringView folded)
{
    // Letters and digits have a bit each; every other character shares one
    // of the remaining 28.
    uint64_t bits = 0;
    for (QChar c : folded) {
        const char16_t u = c.unicode();
        int bit = 0;
        if (u >= u'a' && u <= u'z')
            bit = u - u'a';
        else if (u >= u'0' && u <= u'9')
            bit = 26 + (u - u'0');
        else
            bit = 36 + u % 28;
        // The one must be 64 bits wide before the shift, since the bit number goes up to 63.
        bits |= uint64_t(1) << bit;
    }
    return bits;
}
