#include "core/GlobalX.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace GlobalX {

namespace {

const QString kWordBreakChars = QStringLiteral("[{}!() ,-<>:\u00B0");

// ---- Comparing two lists --------------------------------------------------

// Cuts before every "," (and at every "|"): the first piece has no comma,
// every later piece begins with its ",". An empty text has no piece.
QStringList DiffPieces(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString marked = text;
    marked.replace(QLatin1Char(','), QStringLiteral("|,"));
    return marked.split(QLatin1Char('|'));
}

QString PieceAt(const QStringList& pieces, qsizetype index)
{
    return index < pieces.size() ? pieces.at(index) : QString();
}

bool SamePiece(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString HtmlEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

class DiffMarkup {
public:
    // The pieces come from the user's data: their text is escaped so that it
    // can never turn into markup of its own.
    void Span(const char* className, const QString& text)
    {
        if (text.isEmpty())
            return;
        m_markup += QStringLiteral("<span class=") + QLatin1String(className) + QLatin1Char('>') + HtmlEscaped(text) +
                    QStringLiteral("</span>");
    }
    void Unchanged(const QString& text) { Span("UnchangedText", text); }
    void Deleted(const QString& text) { Span("DeletedText", text); }
    void New(const QString& text) { Span("NewText", text); }
    const QString& Markup() const { return m_markup; }

private:
    QString m_markup;
};

// ---- Word forms -----------------------------------------------------------

bool EndsWith(const QString& word, const char* suffix) { return word.endsWith(QLatin1String(suffix), Qt::CaseInsensitive); }

// The letter before the suffix of the given length is one of letters.
bool LetterBeforeIsOneOf(const QString& word, qsizetype suffixLength, const char* letters)
{
    const qsizetype at = word.size() - suffixLength - 1;
    return at >= 0 && QLatin1String(letters).contains(word.at(at), Qt::CaseInsensitive);
}

// ---- Code flags -----------------------------------------------------------

const QString kSkippedCodes = QStringLiteral(";SD;CH;B;ST;FL;T1;T;");

const QHash<QString, int32_t>& CodeTable()
{
    static const QHash<QString, int32_t> table = [] {
        const std::pair<const char*, int32_t> entries[] = {
            {"F", 1},        {"R1", 2},      {"sp", 4},       {"r2", 8},    {"SG", 16},   {"ct", 32},
            {"CF", 64},      {"R3", 128},    {"fi", 256},     {"B1", 512},  {"B2", 512},  {"br", 1024},
            {"H", 4096},     {"W", 32768},   {"TY", 65536},   {"XA", 131072},
        };
        QHash<QString, int32_t> built;
        for (const auto& [code, flag] : entries)
            built.insert(QString::fromLatin1(code).toUpper(), flag);
        return built;
    }();
    return table;
}

// ---- Path shortening ------------------------------------------------------

// Shortens the path once: the longest name among name 0 and names 2 up to the
// one before the file name becomes "..". False when nothing more can go.
bool ShortenOnce(QString& path, QChar separator)
{
    QStringList names = path.split(separator);
    qsizetype longest = 0;
    for (qsizetype i = 2; i < names.size() - 1; ++i) {
        if (names.at(i).size() > names.at(longest).size())
            longest = i;
    }
    if (longest == 0 || names.at(longest) == QLatin1String(".."))
        return false;
    names[longest] = QStringLiteral("..");
    path = names.join(separator);
    const QString pair = QString(separator) + QStringLiteral("..") + separator + QStringLiteral("..") + separator;
    const QString single = QString(separator) + QStringLiteral("..") + separator;
    while (path.contains(pair))
        path.replace(pair, single);
    return true;
}

}  // namespace

QString DiffText(const QString& oldText, const QString& newText)
{
    DebugMod::Proc trace(1180100);
    const QStringList oldPieces = DiffPieces(oldText);
    const QStringList newPieces = DiffPieces(newText);
    DiffMarkup out;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < oldPieces.size()) {
        const QString& o = oldPieces.at(i);
        const QString n = PieceAt(newPieces, j);
        if (SamePiece(n, o)) {
            out.Unchanged(o);
            ++i;
            ++j;
        } else if (n.isEmpty()) {
            out.Deleted(o);
            ++i;
        } else if (SamePiece(PieceAt(newPieces, j + 1), o)) {
            out.New(n);
            j += 1;
        } else if (SamePiece(PieceAt(newPieces, j + 2), o)) {
            out.New(n);
            out.New(PieceAt(newPieces, j + 1));
            j += 2;
        } else if (SamePiece(PieceAt(newPieces, j + 3), o)) {
            out.New(n);
            out.New(PieceAt(newPieces, j + 1));
            out.New(PieceAt(newPieces, j + 2));
            j += 3;
        } else if (const qsizetype p = o.indexOf(n, 0, Qt::CaseInsensitive); p >= 0) {
            out.Deleted(o.left(p));
            out.Unchanged(o.mid(p, n.size()));
            out.Deleted(o.mid(p + n.size()));
            ++i;
            ++j;
        } else if (n.startsWith(o, Qt::CaseInsensitive)) {
            out.Unchanged(n.left(o.size()));
            out.New(n.mid(o.size()));
            ++i;
            ++j;
        } else {
            out.Deleted(o);
            ++i;
        }
    }
    for (; j < newPieces.size(); ++j)
        out.New(newPieces.at(j));
    return out.Markup();
}

namespace {

// The Levenshtein distance of the two texts, ignoring case, worked out a row
// of the table at a time (each cell needs only the row above); limit + 1 as
// soon as every cell of a row is beyond limit, since no cell below can be
// less.
int BoundedEditDistance(const QString& first, const QString& second, int limit)
{
    const qsizetype rows = first.size();
    const qsizetype columns = second.size();
    if (std::abs(rows - columns) > limit)
        return limit + 1;
    if (rows == 0 || columns == 0)
        return static_cast<int>(std::max(rows, columns));
    std::vector<char16_t> folded(static_cast<size_t>(columns));
    for (qsizetype c = 0; c < columns; ++c)
        folded[static_cast<size_t>(c)] = second.at(c).toCaseFolded().unicode();
    std::vector<int> above(static_cast<size_t>(columns) + 1);
    std::vector<int> row(static_cast<size_t>(columns) + 1);
    for (qsizetype c = 0; c <= columns; ++c)
        above[static_cast<size_t>(c)] = static_cast<int>(c);
    for (qsizetype r = 1; r <= rows; ++r) {
        row[0] = static_cast<int>(r);
        int least = row[0];
        const char16_t a = first.at(r - 1).toCaseFolded().unicode();
        for (size_t c = 1; c <= static_cast<size_t>(columns); ++c) {
            const int cost = a == folded[c - 1] ? 0 : 1;
            row[c] = std::min({above[c] + 1, row[c - 1] + 1, above[c - 1] + cost});
            least = std::min(least, row[c]);
        }
        if (least > limit)
            return limit + 1;
        std::swap(above, row);
    }
    return above[static_cast<size_t>(columns)];
}

}  // namespace

int16_t EditDistance(const QString& first, const QString& second)
{
    DebugMod::Proc trace(1180200);
    constexpr qsizetype kMaxLength = std::numeric_limits<int16_t>::max();
    if (first.size() > kMaxLength || second.size() > kMaxLength)
        VariantConvert::RaiseRuntimeError(ErrNo::Overflow);
    return static_cast<int16_t>(BoundedEditDistance(first, second, static_cast<int>(kMaxLength)));
}

bool WithinEditDistance(const QString& first, const QString& second, int limit)
{
    // No distance exceeds the longer length, so a larger limit changes nothing.
    limit = static_cast<int>(std::min<qsizetype>(limit, std::max(first.size(), second.size())));
    return limit >= 0 && BoundedEditDistance(first, second, limit) <= limit;
}

QString Pluralise(const QString& word)
{
    DebugMod::Proc trace(1180300);
    if (EndsWith(word, "y"))
        return LetterBeforeIsOneOf(word, 1, "aeiou") ? word + QLatin1Char('s') : word.chopped(1) + QStringLiteral("ies");
    if (EndsWith(word, "s")) {
        if (LetterBeforeIsOneOf(word, 1, "ho"))
            return word + QLatin1Char('s');
        if (LetterBeforeIsOneOf(word, 1, "s"))
            return word + QStringLiteral("es");
        return word;
    }
    return word + QLatin1Char('s');
}

QString Singularise(const QString& word)
{
    DebugMod::Proc trace(1180400);
    if (word.isEmpty())
        return word;
    if (EndsWith(word, "ies"))
        return word.chopped(3) + QLatin1Char('y');
    if (EndsWith(word, "es") && LetterBeforeIsOneOf(word, 2, "oh"))
        return word.chopped(2);
    if (EndsWith(word, "ses"))
        return LetterBeforeIsOneOf(word, 3, "aeiou") ? word.chopped(1) : word.chopped(2);
    if (EndsWith(word, "s") && LetterBeforeIsOneOf(word, 1, "u"))
        return word;
    if (!EndsWith(word, "s"))
        return word;
    return word.chopped(1);
}

int32_t NormaliseCodeList(const QString& codes, bool& valid)
{
    DebugMod::Proc trace(1180500);
    valid = true;
    QString text = VariantConvert::Trim(codes);
    for (const QChar separator : {QLatin1Char(' '), QLatin1Char(','), QLatin1Char(':')})
        text.replace(separator, QLatin1Char(';'));
    const QHash<QString, int32_t>& table = CodeTable();
    int32_t flags = 0;
    for (const QString& piece : text.split(QLatin1Char(';'))) {
        if (piece.isEmpty())
            continue;
        if (kSkippedCodes.contains(QLatin1Char(';') + piece + QLatin1Char(';'), Qt::CaseInsensitive))
            continue;
        const auto found = table.constFind(piece.toUpper());
        if (found == table.constEnd()) {
            valid = false;
            continue;
        }
        flags |= found.value();
    }
    return flags;
}

QString NormalisePath(const QString& path, int32_t maxLength)
{
    DebugMod::Proc trace(1180600);
    if (path.isEmpty())
        return path;
    // Paths of this program are written with "/"; Windows-form paths kept in
    // stored data use "\". A network prefix takes part as one ordinary name,
    // held meanwhile by two characters that no path contains.
    const QChar separator = path.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    const QString networkPrefix = QString(2, separator);
    const QString placeholder = QString(2, QChar(0x0001));
    QString shortened = path;
    shortened.replace(networkPrefix, placeholder);
    while (shortened.count(separator) >= 3 && shortened.size() > maxLength) {
        if (!ShortenOnce(shortened, separator))
            break;
    }
    shortened.replace(placeholder, networkPrefix);
    return shortened;
}

bool IsWordBreakChar(const QString& character)
{
    DebugMod::Proc trace(1180700);
    return kWordBreakChars.contains(character, Qt::CaseInsensitive);
}

QString SpokenWords(const QString& text)
{
    QString words = text;
    words.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('~'), QLatin1Char(' '));
    return words.simplified();
}

}  // namespace GlobalX
