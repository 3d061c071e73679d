/*
 * Turns Access SQL into SQL that SQLite runs by rewriting a flat list of tokens, without building
 * a syntax tree. Translate reads the text into tokens, drops the final semicolon and adjusts
 * single words. Row actions and DDL may then be rebuilt as text and read again, after which TOP,
 * LIKE, arithmetic and Boolean values are rewritten in that order. AnalyseSelect works last, on
 * the finished tokens. Tokens mostly point into the text they came from, so that text must outlive
 * them, and paren indices hold for one exact list, so each pass computes its own.
 * CachedTranslation shares finished results between threads under a mutex, while ColumnClause and
 * CounterStatements write the SQLite DDL for columns and counters.
 */
#include "db/AccessSql.h"

#include "core/DebugMod.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

namespace AccessSql {
namespace {

// String also covers date literals and, in Access text, double-quoted text, both already rewritten
// as single-quoted SQLite literals. Bracket is a quoted name in any form: [x], `x`, or "x" when
// the layer's own text is read again.
enum class Kind { Space, Comment, String, Bracket, Word, Number, Param, Op };

// The text keeps its quotes or brackets, so a bracketed [Order] never compares equal to the
// keyword ORDER. Joining the texts of a list gives the statement back, white space included.
struct Token {
    Kind kind;
    QString text;
};

using Tokens = std::vector<Token>;

// The noreturn mark matters to callers: several of them, such as the quote search in Tokenize, end
// with this call and return no value after it.
[[noreturn]] void SyntaxError(const QString& what)
{
    DaoErr::Raise(DaoErr::SyntaxError, DaoErr::SourceDatabase, what);
}

bool IsSig(const Token& t) { return t.kind != Kind::Space && t.kind != Kind::Comment; }

// The token's text is the ASCII word (given in upper case), case ignored.
bool SameWord(const QString& text, const char* upper)
{
    // The terminator of the upper-case word is tested inside the loop, so a longer text stops
    // there and nothing is read beyond it. "TOPS" against "TOP" fails at the fourth character, and
    // "TO" against "TOP" fails at the final test, where "P" is still left.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        if (upper[i] == 0 || c != static_cast<unsigned char>(upper[i]))
            return false;
    }
    return upper[n] == 0;
}

// The kind is tested first, so a text literal or a bracketed name that spells a keyword is not
// taken for one.
bool IsWord(const Token& t, const char* word) { return t.kind == Kind::Word && SameWord(t.text, word); }

// Operators are one or two characters.
inline bool IsOp(const Token& t, const char* op)
{
    // Reading the first character relies on operator tokens having text. A one-character operator
    // must match in full: "<" does not match the token "<=", because the size is compared as well.
    if (t.kind != Kind::Op || t.text.front().unicode() != static_cast<unsigned char>(op[0]))
        return false;
    if (op[1] == 0)
        return t.text.size() == 1;
    return t.text.size() == 2 && t.text[1].unicode() == static_cast<unsigned char>(op[1]);
}

// A word of up to 16 ASCII characters in capitals, packed into two whole
// numbers: keywords are looked up many times per statement, and numbers
// compare without a call.
struct WordKey {
    // The first eight characters sit in high and the next eight in low, the earliest character in
    // the top byte, so comparing the numbers gives alphabetical order. The defaulted comparison
    // goes through the fields as declared, so high must stay before low.
    uint64_t high = 0;
    uint64_t low = 0;
    auto operator<=>(const WordKey&) const = default;
};

// "AS" becomes high = 0x4153000000000000: "A" (0x41) is shifted by 56 bits and "S" (0x53) by 48,
// with zero bytes as padding. Characters after the sixteenth are dropped, so a word added to a
// keyword list must not be longer than that.
constexpr WordKey KeyOfUpper(std::string_view word)
{
    WordKey key;
    for (size_t i = 0; i < word.size() && i < 16; ++i) {
        const auto c = static_cast<uint64_t>(static_cast<unsigned char>(word[i]));
        (i < 8 ? key.high : key.low) |= c << (8 * (7 - i % 8));
    }
    return key;
}

// The key of a token's text, case ignored; false for a text that is no
// word of up to maxLength ASCII characters (none of them NUL).
bool KeyOfText(const QString& text, WordKey& key, qsizetype maxLength = 16)
{
    const qsizetype n = text.size();
    // A text that is too long is refused instead of being cut, otherwise a long name could share
    // the key of its first 16 characters.
    if (n > maxLength || n > 16)
        return false;
    key = {};
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = text[i].unicode();
        // NUL is refused because it equals the padding: "AS" followed by a NUL would get the same
        // key as "AS". An empty text passes with an all-zero key, which matches no keyword.
        if (c == 0 || c >= 128)
            return false;
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        (i < 8 ? key.high : key.low) |= static_cast<uint64_t>(c) << (8 * (7 - i % 8));
    }
    return true;
}

// Upper-case words as sorted keys.
template <size_t N>
std::array<WordKey, N> SortedKeys(const std::string_view (&words)[N])
{
    // The sorted order is what lets InWords use a binary search. Callers keep the result in a
    // static, so the sorting is done once per list.
    std::array<WordKey, N> keys;
    for (size_t i = 0; i < N; ++i)
        keys[i] = KeyOfUpper(words[i]);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Whether the word is one of the keys, case ignored.
template <size_t N>
bool InWords(const QString& text, const std::array<WordKey, N>& keys)
{
    WordKey key;
    return KeyOfText(text, key) && std::binary_search(keys.begin(), keys.end(), key);
}

// A keyword is a Word as well, so this test alone does not prove a name. Places where a keyword
// could stand add IsKeyword.
bool IsNameToken(const Token& t) { return t.kind == Kind::Word || t.kind == Kind::Bracket; }

// The search starts after i, so -1 finds the first significant token and begin - 1 lets begin
// itself count. With nothing left it returns the list's size, which must be compared with the end
// before it is used as an index.
int NextSig(const Tokens& t, int i)
{
    for (++i; i < static_cast<int>(t.size()); ++i)
        if (IsSig(t[i]))
            return i;
    return static_cast<int>(t.size());
}

// The search starts before i and gives -1 when nothing significant comes earlier, so callers test
// for a negative index first.
int PrevSig(const Tokens& t, int i)
{
    for (--i; i >= 0; --i)
        if (IsSig(t[i]))
            return i;
    return -1;
}

// The range is half open and its end is cut to the list's size. The sizes are added up first, so
// the text is built in one reserved buffer. The result is a new string that no longer depends on
// the source of the tokens.
QString Join(const Tokens& t, int begin, int end)
{
    end = std::min(end, static_cast<int>(t.size()));
    qsizetype size = 0;
    for (int i = begin; i < end; ++i)
        size += t[i].text.size();
    QString text;
    text.reserve(size);
    for (int i = begin; i < end; ++i) {
        // Access SQL has no comments: "10--2" is 10 minus -2, and written
        // back for SQLite the two signs must not meet as "--" (or "/*").
        const QString& piece = t[i].text;
        if (!text.isEmpty() && !piece.isEmpty()) {
            const QChar last = text.back();
            const QChar first = piece.front();
            if ((last == QLatin1Char('-') && first == QLatin1Char('-')) ||
                (last == QLatin1Char('/') && first == QLatin1Char('*')))
                text += QLatin1Char(' ');
        }
        text += piece;
    }
    return text;
}

// A piece of the statement's text, not copied: tokens never outlive the
// text they were read from, and what leaves the translation is copied
// (Owned) or built anew.
QString Piece(const QString& sql, int from, int length) { return QString::fromRawData(sql.constData() + from, length); }

// Building from pointer and size copies the characters. An ordinary QString copy of a Piece would
// share the raw pointer and be left dangling once the statement's text is gone.
QString Owned(const QString& text) { return QString(text.constData(), text.size()); }

QString JoinAll(const Tokens& t) { return Join(t, 0, static_cast<int>(t.size())); }

// ---- Tokenizer ---------------------------------------------------------------

bool IsWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Quotes inside are doubled, the way SQLite escapes them: O'Neil becomes 'O''Neil'.
QString QuoteLiteral(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The date is brought to the stored text form here, so a date literal later compares with stored
// dates as plain text. An empty answer from StoredDateText counts as no date and raises a syntax
// error that shows the literal.
QString DateLiteral(const QString& inner)
{
    const QString stored = DaoType::StoredDateText(inner);
    if (stored.isEmpty())
        SyntaxError(QLatin1Char('#') + inner + QLatin1Char('#'));
    return QLatin1Char('\'') + stored + QLatin1Char('\'');
}

// Access text reads double quotes as a text literal; the layer's own
// SQLite text (read again after a rewrite) uses them for names.
Tokens Tokenize(const QString& sql, int& parameterCount, bool accessDialect = true)
{
    // One pass from left to right, each branch taking a whole token and moving i behind it. The
    // order of the branches matters: comments and quotes are tried before the last branch, which
    // takes whatever is left as an operator.
    Tokens tokens;
    const int n = static_cast<int>(sql.size());
    tokens.reserve(static_cast<size_t>(n / 3 + 4));
    int i = 0;
    auto closing = [&](QChar quote, int from) {
        // The position of the quote that ends a literal begun before from;
        // a doubled quote stands for itself.
        for (int j = from; j < n; ++j) {
            // In 'it''s' the two quotes in the middle are skipped as a pair, and the search ends
            // at the last one. Running off the end raises an error that shows up to 40 characters
            // from the opening quote.
            if (sql[j] != quote)
                continue;
            if (j + 1 < n && sql[j + 1] == quote) {
                ++j;
                continue;
            }
            return j;
        }
        SyntaxError(sql.mid(from - 1, 40));
    };
    while (i < n) {
        const QChar c = sql[i];
        // At the end of the text this is a null character, so the tests on two characters fail
        // there without a bounds check of their own.
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            int j = i;
            while (j < n && sql[j].isSpace())
                ++j;
            tokens.push_back({Kind::Space, Piece(sql, i, j - i)});
            i = j;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-') && !accessDialect) {
            // The line break stays outside the comment and becomes part of the following white
            // space, so the comment still ends when the tokens are joined again.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            tokens.push_back({Kind::Comment, Piece(sql, i, j - i)});
            i = j;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*') && !accessDialect) {
            const int j = static_cast<int>(sql.indexOf(QStringLiteral("*/"), i + 2));
            if (j < 0)
                SyntaxError(sql.mid(i, 40));
            tokens.push_back({Kind::Comment, Piece(sql, i, j + 2 - i)});
            i = j + 2;
        } else if (c == QLatin1Char('\'')) {
            const int j = closing(c, i + 1);
            tokens.push_back({Kind::String, Piece(sql, i, j + 1 - i)});
            i = j + 1;
        } else if (c == QLatin1Char('"') && !accessDialect) {
            const int j = closing(c, i + 1);
            tokens.push_back({Kind::Bracket, Piece(sql, i, j + 1 - i)});
            i = j + 1;
        } else if (c == QLatin1Char('"')) {
            // Access takes double quotes as a text literal.
            const int j = closing(c, i + 1);
            // The literal is decoded from double quotes and encoded again in single ones: "say
            // ""it's""" is read as say "it's" and written as 'say "it''s"'. This text is built
            // anew, so the token owns it and does not point into the statement.
            QString inner = sql.mid(i + 1, j - i - 1);
            inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            tokens.push_back({Kind::String, QuoteLiteral(inner)});
            i = j + 1;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            // The first closing character ends the name, and everything before it, blanks and
            // keywords included, belongs to it. Nothing in between is read as an escape.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`');
            const int j = static_cast<int>(sql.indexOf(close, i + 1));
            if (j < 0)
                SyntaxError(sql.mid(i, 40));
            tokens.push_back({Kind::Bracket, Piece(sql, i, j + 1 - i)});
            i = j + 1;
        } else if (c == QLatin1Char('#')) {
            const int j = static_cast<int>(sql.indexOf(QLatin1Char('#'), i + 1));
            if (j < 0)
                SyntaxError(sql.mid(i, 40));
            tokens.push_back({Kind::String, DateLiteral(sql.mid(i + 1, j - i - 1))});
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            // A sign is never part of the number: "-5" is an operator and a number, and the
            // arithmetic rewrite decides later what the minus means. Both "5." and ".5" are
            // accepted.
            int j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            // The exponent is taken only when a digit follows. "1e-3" is one number, whereas "2e"
            // ends at 2 and leaves "e" as a word of its own.
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            tokens.push_back({Kind::Number, Piece(sql, i, j - i)});
            i = j;
        } else if (IsWordStart(c)) {
            int j = i;
            while (j < n && IsWordChar(sql[j]))
                ++j;
            tokens.push_back({Kind::Word, Piece(sql, i, j - i)});
            i = j;
        } else if (c == QLatin1Char('?')) {
            int j = i + 1;
            while (j < n && sql[j].isDigit())
                ++j;
            // Bare markers are numbered as they are read: the first "?" becomes ?1 and the second
            // ?2. Later rewrites move clauses and repeat BETWEEN bounds, and the number keeps each
            // marker tied to its argument. A marker that already has a number is kept and does not
            // advance the count.
            if (j == i + 1)
                tokens.push_back({Kind::Param, QStringLiteral("?%1").arg(++parameterCount)});
            else
                tokens.push_back({Kind::Param, Piece(sql, i, j - i)});
            i = j;
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) && IsWordStart(next)) {
            // The sign counts as a parameter only when a letter or underscore follows. Otherwise
            // it falls through to the operator branch.
            int j = i + 1;
            while (j < n && IsWordChar(sql[j]))
                ++j;
            tokens.push_back({Kind::Param, Piece(sql, i, j - i)});
            i = j;
        } else {
            const char16_t a = c.unicode();
            const char16_t b = next.unicode();
            // These pairs must become one token. Split in two, "<=" would look like two
            // comparisons to the Boolean rewrite, and the "!" of "!=" could be taken for the one
            // between a table and its column.
            const bool pair = (a == u'<' && (b == u'>' || b == u'=')) || (a == u'>' && b == u'=') ||
                              (a == u'|' && b == u'|') || (a == u'!' && b == u'=') || (a == u'=' && b == u'=');
            tokens.push_back({Kind::Op, Piece(sql, i, pair ? 2 : 1)});
            i += pair ? 2 : 1;
        }
    }
    return tokens;
}

// Parentheses (and CASE ... END) nest at most this deep, the rewrites' own
// included: the rewrites recurse once per level, and SQLite's parser refuses
// nesting not much deeper.
constexpr int kMaxNesting = 128;
// Expressions nest at most this deep by any means (NOT NOT ... as well),
// each a level of recursion of the Boolean rewrite, which reads the whole
// expression at every level.
constexpr int kMaxExpressionDepth = 256;

[[noreturn]] void TooDeep(const char* what, int limit)
{
    SyntaxError(QStringLiteral("%1 nested deeper than %2 levels").arg(QLatin1String(what)).arg(limit));
}

// The index of the ")" that closes each "(" and of the "(" that opens each
// ")"; -1 elsewhere.
std::vector<int> MatchParens(const Tokens& t)
{
    // The indices belong to this exact list. Any insertion or removal of tokens makes them wrong,
    // so a pass that edits the list has to call this again. Callers follow the entries without
    // testing them, which works because an unbalanced text raises here.
    std::vector<int> match(t.size(), -1);
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        if (IsOp(t[i], "(")) {
            // The test comes before the push, so 128 open parentheses are accepted and the 129th
            // raises.
            if (open.size() == kMaxNesting)
                TooDeep("parentheses", kMaxNesting);
            open.push_back(i);
        } else if (IsOp(t[i], ")")) {
            if (open.empty())
                SyntaxError(QStringLiteral(")"));
            match[i] = open.back();
            match[open.back()] = i;
            open.pop_back();
        }
    }
    if (!open.empty())
        SyntaxError(QStringLiteral("("));
    return match;
}

// ---- Token rewrites --------------------------------------------------------

// Access functions whose names SQLite keeps as keywords are called by
// another name.
const std::array<std::pair<const char*, QString>, 3>& RenamedFunctions()
{
    static const std::array<std::pair<const char*, QString>, 3> names = {{
        {"ISNULL", QStringLiteral("kv_isnull")},
        {"LEFT", QStringLiteral("kv_left")},
        {"RIGHT", QStringLiteral("kv_right")},
    }};
    return names;
}

void RewriteWords(Tokens& t)
{
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        Token& tok = t[i];
        // Access writes [Orders]![ID] where SQLite expects a dot. The sign is changed only between
        // two names; elsewhere it stays as it was.
        if (IsOp(tok, "!")) {
            const int p = PrevSig(t, i);
            const int q = NextSig(t, i);
            if (p >= 0 && q < static_cast<int>(t.size()) && IsNameToken(t[p]) && IsNameToken(t[q]))
                tok.text = QStringLiteral(".");
            continue;
        }
        if (tok.kind != Kind::Word)
            continue;
        const int p = PrevSig(t, i);
        const int q = NextSig(t, i);
        // A word after a dot is a column, so t.Left or t.True must stay as written. The "(" after
        // the word separates the function Left(x, 2) from the LEFT of a join.
        const bool qualified = p >= 0 && IsOp(t[p], ".");
        const bool call = q < static_cast<int>(t.size()) && IsOp(t[q], "(");
        if (!qualified && !call && (IsWord(tok, "TRUE") || IsWord(tok, "FALSE"))) {
            // Access's True is -1, so the word becomes that number and not SQLite's 1. The sign is
            // inside the token here, which still counts as a single number literal for the
            // arithmetic rewrite.
            tok = {Kind::Number, IsWord(tok, "TRUE") ? QStringLiteral("-1") : QStringLiteral("0")};
        } else if (!qualified && !call && IsWord(tok, "MOD")) {
            // As "%" the word counts as arithmetic from here on, so this has to happen before
            // RewriteConcat gathers its runs.
            tok = {Kind::Op, QStringLiteral("%")};
        } else if (call && !qualified) {
            for (const auto& [name, renamed] : RenamedFunctions())
                if (SameWord(tok.text, name)) {
                    // The new name also matters for the later passes: LEFT and RIGHT are keywords
                    // to them, so without it the word would not be joined to its arguments as a
                    // call, and From would read it as the start of a join.
                    tok.text = renamed;
                    break;
                }
        }
    }
}

// A LIKE whose pattern is one literal with only "*" and "?" wildcards keeps
// SQLite's LIKE (which an index on a case-insensitive column can serve);
// any other pattern goes to MATCH, which the connection implements with
// Access's full pattern language. Both ignore case.
void RewriteLike(Tokens& t)
{
    const int n = static_cast<int>(t.size());
    for (int i = 0; i < n; ++i) {
        if (!IsWord(t[i], "LIKE"))
            continue;
        const int p = NextSig(t, i);
        bool literal = p < n && t[p].kind == Kind::String;
        // An operator after the literal means that it is just the first part of the pattern, as in
        // LIKE 'A' & x. The whole pattern is then known only when the statement runs, and the word
        // becomes MATCH.
        if (literal) {
            const int after = NextSig(t, p);
            if (after < n && (IsOp(t[after], "&") || IsOp(t[after], "+") || IsOp(t[after], "||") ||
                               IsOp(t[after], "-") || IsOp(t[after], "*") || IsOp(t[after], "/") ||
                               IsOp(t[after], "%")))
                literal = false;
        }
        if (literal) {
            const QString inner = t[p].text.mid(1, t[p].text.size() - 2);
            // "%" and "_" are plain characters in Access but wildcards in SQLite's LIKE, and "["
            // and "#" have no counterpart there. So 'A*' becomes LIKE 'A%', while 'a_b*' keeps its
            // text and goes to MATCH.
            if (!inner.contains(QLatin1Char('%')) && !inner.contains(QLatin1Char('_')) &&
                !inner.contains(QLatin1Char('[')) && !inner.contains(QLatin1Char('#'))) {
                QString pattern = inner;
                pattern.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
                // The inner text was taken with its quotes still doubled, so it goes back between
                // single quotes without being escaped again.
                t[p].text = QLatin1Char('\'') + pattern + QLatin1Char('\'');
                continue;
            }
        }
        t[i].text = QStringLiteral("MATCH");
    }
}

// Decides what ends a run of arithmetic: a word in this list separates operands, and any other
// word counts as a name or value. NULL is left out for that reason, being an operand like a
// number. Mod needs no entry, as RewriteWords has already made it "%".
bool IsKeyword(const QString& word)
{
    static constexpr std::string_view kWords[] = {
        "ADD", "ALL", "ALTER", "AND", "AS", "ASC", "BETWEEN", "BY", "CASE", "COLLATE", "COLUMN", "CONSTRAINT",
        "CREATE", "CROSS", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DISTINCTROW", "DROP", "ELSE", "END",
        "ESCAPE", "EXCEPT", "EXISTS", "FROM", "FULL", "GLOB", "GROUP", "HAVING", "IN", "INDEX", "INNER",
        "INSERT", "INTERSECT", "INTO", "IS", "JOIN", "KEY", "LEFT", "LIKE", "LIMIT", "MATCH", "NATURAL", "NOT",
        "OFFSET", "ON", "OR", "ORDER", "OUTER", "PERCENT", "PIVOT", "PRIMARY", "REFERENCES", "REGEXP", "RIGHT",
        "SELECT", "SET", "TABLE", "THEN", "TOP", "TRANSFORM", "UNION", "UNIQUE", "UPDATE", "USING", "VALUES",
        "WHEN", "WHERE", "WITH"};
    static const auto kKeys = SortedKeys(kWords);
    return InWords(word, kKeys);
}

// "||" counts as arithmetic for finding runs although ArithmeticRun has no level for it. A run
// that holds it fails to parse there and is written unchanged. "&" is kept apart, as it has a
// looser binding and an item type of its own.
bool IsArithmetic(const Token& t)
{
    return t.kind == Kind::Op &&
           (t.text == QLatin1String("+") || t.text == QLatin1String("-") || t.text == QLatin1String("*") ||
            t.text == QLatin1String("/") || t.text == QLatin1String("%") || t.text == QLatin1String("||") ||
            t.text == QLatin1String("\\") || t.text == QLatin1String("^"));
}

// One element of an expression level: an operand (a name, a literal, a
// call, a parenthesised group, a qualified name) or a single token.
struct Item {
    // Operand and the two operator types build runs, and Other ends them: keywords, commas,
    // comparisons and trailing white space.
    enum Type { Operand, Arithmetic, Concat, Other } type;
    Tokens tokens;  // with the white space that went before it
};

Tokens RewriteConcatLevel(const Tokens& t, int begin, int end, const std::vector<int>& match);

// Cuts [begin, end) into items without losing a token. Groups are rewritten from the inside out by
// calling RewriteConcatLevel, so the parser of the outer level sees each group as one finished
// operand.
std::vector<Item> Items(const Tokens& t, int begin, int end, const std::vector<int>& match)
{
    std::vector<Item> items;
    Tokens pending;  // white space and comments before the next item
    for (int i = begin; i < end; ++i) {
        const Token& tok = t[i];
        if (!IsSig(tok)) {
            pending.push_back(tok);
            continue;
        }
        Item item{Item::Other, std::move(pending)};
        // A moved-from vector has no promised content, so it is cleared before white space is
        // collected for the next item.
        pending.clear();
        if (IsOp(tok, "(")) {
            const int close = match[i];
            item.type = Item::Operand;
            item.tokens.push_back(tok);
            const Tokens inner = RewriteConcatLevel(t, i + 1, close, match);
            item.tokens.insert(item.tokens.end(), inner.begin(), inner.end());
            item.tokens.push_back(t[close]);
            i = close;
            // A call: a plain name right before the group is part of it.
            if (!items.empty() && items.back().type == Item::Operand) {
                // Exactly one significant token, an unquoted word, makes the group its argument
                // list. In x IN (1, 2) the word IN is a keyword and so no operand, and the group
                // stays an operand of its own.
                int sig = 0;
                const Token* name = nullptr;
                for (const Token& s : items.back().tokens)
                    if (IsSig(s)) {
                        ++sig;
                        name = &s;
                    }
                if (sig == 1 && name->kind == Kind::Word) {
                    items.back().tokens.insert(items.back().tokens.end(), item.tokens.begin(), item.tokens.end());
                    continue;
                }
            }
        } else {
            item.tokens.push_back(tok);
            switch (tok.kind) {
            case Kind::String:
            case Kind::Number:
            case Kind::Param:
            case Kind::Bracket:
                item.type = Item::Operand;
                break;
            case Kind::Word:
                item.type = IsKeyword(tok.text) ? Item::Other : Item::Operand;
                break;
            case Kind::Op:
                if (tok.text == QLatin1String("&"))
                    item.type = Item::Concat;
                else if (IsArithmetic(tok))
                    item.type = Item::Arithmetic;
                else if (tok.text == QLatin1String(".") && !items.empty() && items.back().type == Item::Operand) {
                    // A qualified name: "t" "." "col" (or "*") is one operand.
                    items.back().tokens.insert(items.back().tokens.end(), item.tokens.begin(), item.tokens.end());
                    // The part after the dot is taken at once, above all for t.*: left for the
                    // next turn, the star would be read as multiplication. For a.b.c the second
                    // dot adds to the same operand.
                    const int q = NextSig(t, i);
                    if (q < end && (IsNameToken(t[q]) || IsOp(t[q], "*"))) {
                        for (int k = i + 1; k <= q; ++k)
                            items.back().tokens.push_back(t[k]);
                        i = q;
                    }
                    continue;
                }
                break;
            default:
                break;
            }
        }
        items.push_back(std::move(item));
    }
    // White space at the end becomes an item as well, so the blank before a closing parenthesis or
    // at the end of the statement survives.
    if (!pending.empty())
        items.push_back({Item::Other, std::move(pending)});
    return items;
}

// Parses one run of operands joined by arithmetic and "&" with Access's
// precedence (^, unary minus, * and /, \, Mod, + and -, &) and writes it as
// calls of the connection's operator functions, which compute as Access
// does: "/" divides as floating point, "\" and Mod round their operands
// first, "+" joins two texts, dates add and subtract as day numbers, and
// division by zero or a text that is no number is an error. "&" joins texts
// with Null counting as empty.
class ArithmeticRun {
public:
    // The white space before the first item (its first `blank` tokens) is
    // left out: it stays before the rewritten run.
    ArithmeticRun(const std::vector<Item>& items, size_t first, size_t last, size_t blank)
        : m_items(items), m_first(first), m_blank(blank), m_pos(first), m_end(last + 1)
    {
    }

    // The rewritten run; false when it holds an operator this rewrite does
    // not know, and the run is then written as it stands.
    bool Rewrite(Tokens& out)
    {
        // The run counts as understood only if the cursor reached its end. For a || b the levels
        // take "a" and stop at the unknown operator, so the result is thrown away and the caller
        // writes the items as they stood.
        Tokens result = ConcatLevel();
        if (m_failed || m_pos != m_end)
            return false;
        out.insert(out.end(), result.begin(), result.end());
        return true;
    }

private:
    const Item* Peek() const { return m_pos < m_end ? &m_items[m_pos] : nullptr; }

    // The operator text of the item at the cursor; empty for an operand.
    QString OperatorAt() const
    {
        // The operator is the last token of its item, since only white space can precede it there.
        // An operand gives an empty text, which matches no operator.
        const Item* item = Peek();
        if (!item || item->type == Item::Operand)
            return QString();
        return item->tokens.back().text;
    }

    bool TakeOperator(const char* op)
    {
        if (OperatorAt() != QLatin1String(op))
            return false;
        ++m_pos;
        return true;
    }

    // Writes name(a) or name(a,b). The operands are copied with their own white space, so the
    // result is itself an operand for the next level up.
    static Tokens Call(const char* name, const Tokens& a, const Tokens* b = nullptr)
    {
        Tokens out;
        out.reserve(a.size() + (b ? b->size() : 0) + 4);
        out.push_back({Kind::Word, QLatin1String(name)});
        out.push_back({Kind::Op, QStringLiteral("(")});
        out.insert(out.end(), a.begin(), a.end());
        if (b) {
            out.push_back({Kind::Op, QStringLiteral(",")});
            out.insert(out.end(), b->begin(), b->end());
        }
        out.push_back({Kind::Op, QStringLiteral(")")});
        return out;
    }

    // A chain becomes one call: a & b & c is written as kv_concat(a,b,c) and not as nested calls,
    // so a long chain does not add nesting. A single part goes back as it is, without the
    // collation.
    Tokens ConcatLevel()
    {
        std::vector<Tokens> parts{Binary(0)};
        while (TakeOperator("&"))
            parts.push_back(Binary(0));
        if (parts.size() == 1)
            return std::move(parts.front());
        Tokens out;
        out.push_back({Kind::Word, QStringLiteral("kv_concat")});
        out.push_back({Kind::Op, QStringLiteral("(")});
        for (size_t k = 0; k < parts.size(); ++k) {
            if (k > 0)
                out.push_back({Kind::Op, QStringLiteral(",")});
            out.insert(out.end(), parts[k].begin(), parts[k].end());
        }
        out.push_back({Kind::Op, QStringLiteral(")")});
        // In SQLite the result of a function carries no collation, so comparing it would be
        // sensitive to letter case. The postfix COLLATE brings back Access's way of comparing
        // text.
        out.push_back({Kind::Space, QStringLiteral(" ")});
        out.push_back({Kind::Word, QStringLiteral("COLLATE")});
        out.push_back({Kind::Space, QStringLiteral(" ")});
        out.push_back({Kind::Word, QStringLiteral("NOCASE")});
        return out;
    }

    // The binary levels, loosest first: + and -, Mod, \\, * and /.
    struct BinaryOperator {
        const char* op;
        const char* fn;
    };
    // The index is the level, loosest first, and null entries fill the second place of a level
    // with one operator. For 2 + 3 * 4, level 0 reads 2, takes "+" and asks the tighter levels for
    // the right side, which gives kv_add(2,kv_mul(3,4)).
    static constexpr BinaryOperator kLevels[][2] = {
        {{"+", "kv_add"}, {"-", "kv_sub"}},
        {{"%", "kv_mod"}, {nullptr, nullptr}},
        {{"\\", "kv_idiv"}, {nullptr, nullptr}},
        {{"*", "kv_mul"}, {"/", "kv_div"}},
    };

    // Operands of one level joined left to right; below the last level
    // come the signs.
    Tokens Binary(size_t level)
    {
        if (level == std::size(kLevels))
            return Unary();
        // Operators of one level group from the left: 10 - 3 - 2 becomes kv_sub(kv_sub(10,3),2),
        // which is 5. The right operand is read one level tighter, so the loop and not the
        // recursion takes the second "-".
        Tokens left = Binary(level + 1);
        for (;;) {
            const QString op = OperatorAt();
            const char* fn = nullptr;
            for (const BinaryOperator& candidate : kLevels[level])
                if (candidate.op && op == QLatin1String(candidate.op))
                    fn = candidate.fn;
            if (!fn)
                return left;
            ++m_pos;
            const Tokens right = Binary(level + 1);
            left = Call(fn, left, &right);
        }
    }

    // A minus sign right before a number literal makes a negative number,
    // which "^" then raises: -10 ^ 2 is 100. Before anything else (a name,
    // a call, a group) the sign is negation, which binds more loosely than
    // "^": -x ^ 2 and -(10) ^ 2 are -100.
    Tokens Unary()
    {
        // A plus sign changes nothing and is dropped.
        if (TakeOperator("+"))
            return Unary();
        if (OperatorAt() == QLatin1String("-") && NumberLiteralAt(m_pos + 1)) {
            ++m_pos;
            // The sign goes to the number before the power is read, which gives kv_pow(-10,2) for
            // -10 ^ 2. In the case below, the whole power is read first and then negated: -x ^ 2
            // becomes kv_neg(kv_pow(x,2)).
            return PowerLevel(Negated(Primary()));
        }
        if (TakeOperator("-"))
            return Negated(Unary());
        return PowerLevel(Primary());
    }

    // Whether the item at k is a number literal alone.
    bool NumberLiteralAt(size_t k) const
    {
        // A group such as (10) is an operand of several significant tokens, so it does not count
        // as a literal.
        if (k >= m_end || m_items[k].type != Item::Operand)
            return false;
        const Token* only = nullptr;
        for (const Token& t : m_items[k].tokens)
            if (IsSig(t)) {
                if (only)
                    return false;
                only = &t;
            }
        return only && only->kind == Kind::Number;
    }

    // Powers also group from the left: 2 ^ 3 ^ 2 becomes kv_pow(kv_pow(2,3),2), that is 64. That
    // is why the exponent is read as a single operand and not as a further power.
    Tokens PowerLevel(Tokens left)
    {
        while (TakeOperator("^")) {
            const Tokens right = PowerOperand();
            left = Call("kv_pow", left, &right);
        }
        return left;
    }

    // The exponent may carry its own sign: 2^-1 is 0.5.
    Tokens PowerOperand()
    {
        if (TakeOperator("+"))
            return PowerOperand();
        if (TakeOperator("-"))
            return Negated(PowerOperand());
        return Primary();
    }

    // A number literal keeps its plain sign, so constants stay constants
    // (a column's DEFAULT -1); anything else is negated by the function.
    static Tokens Negated(const Tokens& operand)
    {
        // The white space around a number is dropped, so the sign stands right before it. For
        // -True the tokens are "-" and "-1", and Join puts a blank between them so that they do
        // not begin a comment.
        int sig = 0;
        const Token* only = nullptr;
        for (const Token& t : operand)
            if (IsSig(t)) {
                ++sig;
                only = &t;
            }
        if (sig == 1 && only->kind == Kind::Number) {
            Tokens out;
            out.push_back({Kind::Op, QStringLiteral("-")});
            out.push_back(*only);
            return out;
        }
        return Call("kv_neg", operand);
    }

    Tokens Primary()
    {
        const Item* item = Peek();
        if (!item || item->type != Item::Operand) {
            // A missing operand, as in a + * b, ends the parse: moving the cursor to the end stops
            // the loops of every level, and the flag makes Rewrite report failure whatever has
            // been built so far.
            m_failed = true;
            m_pos = m_end;
            return Tokens();
        }
        // Only the first item of the run loses its leading white space, because EmitRun has
        // already set that aside to stand before the outermost call.
        const size_t skip = m_pos == m_first ? m_blank : 0;
        ++m_pos;
        return Tokens(item->tokens.begin() + static_cast<long>(skip), item->tokens.end());
    }

    // A reference: the items must stay alive and unchanged while the run is parsed. The end index
    // is one past the last item of the run.
    const std::vector<Item>& m_items;
    size_t m_first;
    size_t m_blank;
    size_t m_pos;
    size_t m_end;
    bool m_failed = false;
};

// Writes items [first, last] as they stand.
void EmitItems(Tokens& out, const std::vector<Item>& items, size_t first, size_t last)
{
    for (size_t k = first; k <= last; ++k)
        out.insert(out.end(), items[k].tokens.begin(), items[k].tokens.end());
}

// A run of operands joined by operators, rewritten; the white space before
// the run stays outside it.
void EmitRun(Tokens& out, const std::vector<Item>& items, size_t first, size_t last)
{
    // An operand alone needs no parser. This is the usual case for plain column lists, and it
    // keeps their tokens as they are.
    bool hasOperator = false;
    for (size_t k = first; k <= last && !hasOperator; ++k)
        hasOperator = items[k].type != Item::Operand;
    if (!hasOperator)
        return EmitItems(out, items, first, last);
    const Tokens& lead = items[first].tokens;
    size_t blank = 0;
    while (blank < lead.size() && !IsSig(lead[blank]))
        ++blank;
    Tokens rewritten;
    ArithmeticRun parser(items, first, last, blank);
    // If the run can't be parsed, its own operators stay as written. Groups inside it have already
    // been rewritten by Items.
    if (!parser.Rewrite(rewritten))
        return EmitItems(out, items, first, last);
    out.insert(out.end(), lead.begin(), lead.begin() + static_cast<long>(blank));
    // Keep the rewritten run apart from a word right before it.
    if (blank == 0 && !out.empty() && (out.back().kind == Kind::Word || out.back().kind == Kind::Number))
        out.push_back({Kind::Space, QStringLiteral(" ")});
    out.insert(out.end(), rewritten.begin(), rewritten.end());
}

// Only a sign can open a run without an operand. A star can't, which leaves the "*" of SELECT *
// and COUNT(*) as it is.
bool StartsRun(const Item& item)
{
    return item.type == Item::Operand ||
           (item.type == Item::Arithmetic &&
            (item.tokens.back().text == QLatin1String("-") || item.tokens.back().text == QLatin1String("+")));
}

// The run of operands and operators that starts at k: `last` is its last
// item and `lastOperand` its last operand (k when it has none).
void ScanRun(const std::vector<Item>& items, size_t k, size_t& last, size_t& lastOperand)
{
    // Alternates between waiting for an operand and waiting for an operator. While an operand is
    // due, further arithmetic items are accepted as signs: a - -b is one run, with b as its last
    // operand.
    last = lastOperand = k;
    bool expectOperand = items[k].type != Item::Operand;
    for (size_t m = k + 1; m < items.size(); ++m) {
        const Item& next = items[m];
        if (expectOperand) {
            if (next.type == Item::Operand) {
                expectOperand = false;
                last = lastOperand = m;
            } else if (next.type == Item::Arithmetic) {
                last = m;
            } else {
                break;
            }
        } else if (next.type == Item::Arithmetic || next.type == Item::Concat) {
            expectOperand = true;
            last = m;
        } else {
            break;
        }
    }
    // Operators left over behind the last operand are reported through last being greater than
    // lastOperand. A trailing "&" is refused at once, while trailing arithmetic is left to the
    // caller to write as it stands.
    if (last > lastOperand)
        for (size_t m = lastOperand + 1; m <= last; ++m)
            if (items[m].type == Item::Concat)
                SyntaxError(QStringLiteral("&"));
}

bool IsWordItem(const Item& item, const char* word)
{
    for (const Token& t : item.tokens)
        if (IsSig(t))
            return IsWord(t, word);
    return false;
}

// "x BETWEEN a AND b" finds the same rows with its bounds either way round:
// the bounds become the lesser and the greater of the two.
bool EmitBetweenBounds(Tokens& out, const std::vector<Item>& items, size_t& k)
{
    // Every refusal comes before out or k is touched, so after false the caller can go on as if
    // nothing had been tried, writing BETWEEN and its bounds in the ordinary way.
    const size_t lowStart = k + 1;
    if (lowStart >= items.size() || !StartsRun(items[lowStart]))
        return false;
    size_t lowLast = 0;
    size_t lowOperand = 0;
    ScanRun(items, lowStart, lowLast, lowOperand);
    const size_t andAt = lowLast + 1;
    // The run of the lower bound ends at AND because that is a keyword, so this AND belongs to the
    // BETWEEN. A bound that ends in an operator is not taken.
    if (lowLast != lowOperand || andAt >= items.size() || !IsWordItem(items[andAt], "AND"))
        return false;
    const size_t highStart = andAt + 1;
    if (highStart >= items.size() || !StartsRun(items[highStart]))
        return false;
    size_t highLast = 0;
    size_t highOperand = 0;
    ScanRun(items, highStart, highLast, highOperand);
    if (highLast != highOperand)
        return false;
    Tokens low;
    Tokens high;
    // Both bounds are written twice, once in each call: x BETWEEN 10 AND 1 becomes x BETWEEN
    // kv_lesser(10, 1) AND kv_greater(10, 1), each call with COLLATE NOCASE. A parameter in a
    // bound is thereby repeated, which its number allows.
    EmitRun(low, items, lowStart, lowLast);
    EmitRun(high, items, highStart, highLast);
    auto bound = [&](const char* fn) {
        out.push_back({Kind::Space, QStringLiteral(" ")});
        out.push_back({Kind::Word, QLatin1String(fn)});
        out.push_back({Kind::Op, QStringLiteral("(")});
        out.insert(out.end(), low.begin(), low.end());
        out.push_back({Kind::Op, QStringLiteral(",")});
        out.insert(out.end(), high.begin(), high.end());
        out.push_back({Kind::Op, QStringLiteral(")")});
        out.push_back({Kind::Space, QStringLiteral(" ")});
        out.push_back({Kind::Word, QStringLiteral("COLLATE")});
        out.push_back({Kind::Space, QStringLiteral(" ")});
        out.push_back({Kind::Word, QStringLiteral("NOCASE")});
    };
    out.insert(out.end(), items[k].tokens.begin(), items[k].tokens.end());
    bound("kv_lesser");
    out.insert(out.end(), items[andAt].tokens.begin(), items[andAt].tokens.end());
    bound("kv_greater");
    // The cursor moves behind the upper bound, so the caller must not advance it again.
    k = highLast + 1;
    return true;
}

// Each run of operands joined by arithmetic and "&" operators is rewritten
// as one expression of operator calls; "&" binds more loosely than
// arithmetic and more tightly than comparison.
Tokens RewriteConcatLevel(const Tokens& t, int begin, int end, const std::vector<int>& match)
{
    // Works on one level of nesting, from begin to end. The groups inside have been rewritten by
    // the time Items returns, so this loop deals with flat items.
    const std::vector<Item> items = Items(t, begin, end, match);
    Tokens out;
    size_t k = 0;
    while (k < items.size()) {
        const Item& item = items[k];
        if (item.type == Item::Other && IsWordItem(item, "BETWEEN") && EmitBetweenBounds(out, items, k))
            continue;
        if (!StartsRun(item)) {
            // An "&" that meets the loop here has no left operand, as any other would have been
            // taken into a run.
            if (item.type == Item::Concat)
                SyntaxError(QStringLiteral("&"));
            out.insert(out.end(), item.tokens.begin(), item.tokens.end());
            ++k;
            continue;
        }
        size_t last = 0;
        size_t lastOperand = 0;
        ScanRun(items, k, last, lastOperand);
        // Signs with no operand after them form no expression, so they are written as they stand.
        // Otherwise only the part up to the last operand is rewritten, and the operators behind it
        // follow unchanged.
        if (item.type != Item::Operand && lastOperand == k) {
            EmitItems(out, items, k, last);
        } else {
            EmitRun(out, items, k, lastOperand);
            EmitItems(out, items, lastOperand + 1, last);
        }
        k = last + 1;
    }
    return out;
}

// Rewrites the statement's arithmetic and "&" (nothing when it has none).
Tokens RewriteConcat(const Tokens& t)
{
    // "*" alone is no reason: most statements select every column.
    bool any = false;
    // The token before a star tells multiplication from "every column". In 3 * x it is a number,
    // so a rewrite is due; in SELECT *, COUNT(*) and t.* it is a keyword, "(" or ".", so the star
    // gives no reason for one.
    const Token* previous = nullptr;
    for (const Token& tok : t) {
        if (!IsSig(tok))
            continue;
        // BETWEEN counts too, although it is no operator here, since its bounds are put in order
        // by the same pass.
        if (IsOp(tok, "&") || (IsArithmetic(tok) && !IsOp(tok, "*")) || IsWord(tok, "BETWEEN"))
            any = true;
        else if (IsOp(tok, "*") && previous &&
                 (previous->kind == Kind::Number || previous->kind == Kind::Bracket ||
                  previous->kind == Kind::String || previous->kind == Kind::Param || IsOp(*previous, ")") ||
                  (previous->kind == Kind::Word && !IsKeyword(previous->text))))
            any = true;
        if (any)
            break;
        previous = &tok;
    }
    if (!any)
        return t;
    return RewriteConcatLevel(t, 0, static_cast<int>(t.size()), MatchParens(t));
}

// ---- Statement rewrites ----------------------------------------------------

// Indices of the significant tokens at the top level between begin and end.
int FindTopWord(const Tokens& t, const std::vector<int>& match, int begin, int end, std::initializer_list<const char*> words)
{
    // Gives the first of the words that stands outside any group opened within the range, or end
    // when there is none. Callers compare the result with the end they passed, so "not found" also
    // works directly as the end of a clause.
    for (int i = begin; i < end; ++i) {
        if (IsOp(t[i], "(")) {
            i = match[i];
            continue;
        }
        for (const char* w : words)
            if (IsWord(t[i], w))
                return i;
    }
    return end;
}

int FindTopOp(const Tokens& t, const std::vector<int>& match, int begin, int end, const char* op)
{
    for (int i = begin; i < end; ++i) {
        if (IsOp(t[i], "(")) {
            // Jumps to the closing parenthesis, so an operator inside a call or a sub-query is not
            // taken for one of this level.
            i = match[i];
            continue;
        }
        if (IsOp(t[i], op))
            return i;
    }
    return end;
}

std::vector<std::pair<int, int>> SplitTop(const Tokens& t, const std::vector<int>& match, int begin, int end)
{
    // An empty range still gives one, empty, part. The commas themselves belong to no part, and
    // the commas of a call such as f(a, b) do not separate anything here.
    std::vector<std::pair<int, int>> parts;
    int start = begin;
    for (int i = begin; i < end; ++i) {
        if (IsOp(t[i], "(")) {
            i = match[i];
            continue;
        }
        if (IsOp(t[i], ",")) {
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    parts.emplace_back(start, end);
    return parts;
}

// One statement: text after the first top-level ";" must be empty.
void DropFinalSemicolon(Tokens& t)
{
    // A semicolon inside a text literal is part of a String token and can't match. This runs
    // before the other rewrites, because RewriteTop and RewriteDelete add text at the end of the
    // statement.
    const std::vector<int> match = MatchParens(t);
    const int semi = FindTopOp(t, match, 0, static_cast<int>(t.size()), ";");
    if (semi == static_cast<int>(t.size()))
        return;
    if (NextSig(t, semi) < static_cast<int>(t.size()))
        SyntaxError(QStringLiteral("more than one statement: ") + Join(t, semi, static_cast<int>(t.size())).left(60));
    t.erase(t.begin() + semi, t.end());
}

// SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n, at the
// end of that SELECT (which may be a sub-query).
bool RewriteTop(Tokens& t)
{
    // One TOP is handled per call. The insertion and removal below make the paren indices wrong,
    // so the caller repeats the call until it returns false; each success removes one TOP, so the
    // loop ends.
    const std::vector<int> match = MatchParens(t);
    const int n = static_cast<int>(t.size());
    for (int i = 0; i < n; ++i) {
        if (!IsWord(t[i], "SELECT"))
            continue;
        int k = NextSig(t, i);
        if (k < n && (IsWord(t[k], "DISTINCT") || IsWord(t[k], "ALL") || IsWord(t[k], "DISTINCTROW")))
            k = NextSig(t, k);
        if (k >= n || !IsWord(t[k], "TOP"))
            continue;
        const int count = NextSig(t, k);
        // Only a number literal is accepted as the count; a parameter or an expression in its
        // place raises.
        if (count >= n || t[count].kind != Kind::Number)
            SyntaxError(QStringLiteral("TOP"));
        const int after = NextSig(t, count);
        if (after < n && IsWord(t[after], "PERCENT"))
            SyntaxError(QStringLiteral("TOP ") + t[count].text + QStringLiteral(" PERCENT is not supported"));
        // The end of this SELECT: the ")" that closes the group it stands in.
        int end = n;
        // Walks back from the SELECT. Each ")" opens a neighbouring group to be passed over, and
        // the first "(" met at depth 0 is the one this SELECT stands in. If there is none, LIMIT
        // goes to the end of the statement.
        for (int j = i - 1, depth = 0; j >= 0; --j) {
            if (IsOp(t[j], ")"))
                ++depth;
            else if (IsOp(t[j], "(") && depth-- == 0) {
                end = match[j];
                break;
            }
        }
        const QString limit = t[count].text;
        // The insertion comes first because end lies behind TOP, so k and count keep their meaning
        // for the removal. SELECT TOP 5 a FROM t ORDER BY a becomes SELECT a FROM t ORDER BY a
        // LIMIT 5.
        t.insert(t.begin() + end, {{Kind::Space, QStringLiteral(" ")}, {Kind::Word, QStringLiteral("LIMIT")},
                                   {Kind::Space, QStringLiteral(" ")}, {Kind::Number, limit}});
        const int eraseEnd = count + 1 < static_cast<int>(t.size()) && t[count + 1].kind == Kind::Space ? count + 2 : count + 1;
        t.erase(t.begin() + k, t.begin() + eraseEnd);
        return true;
    }
    return false;
}

void DropDistinctRow(Tokens& t)
{
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
        if (IsWord(t[i], "DISTINCTROW")) {
            // The next token moves into this place, so the index goes back by one to look at it.
            t.erase(t.begin() + i);
            --i;
        }
}

// The table a FROM clause names for a given alias (or the name itself).
QString TableOfRef(const Tokens& t, int begin, int end, const QString& ref)
{
    // For FROM Orders AS o the reference "o" gives Orders as it was written, with its brackets if
    // it had them. A keyword after the name, such as INNER, is no alias. Without a matching alias
    // the reference is itself the table and is returned quoted.
    for (int i = begin; i < end; ++i) {
        if (!IsNameToken(t[i]))
            continue;
        int a = NextSig(t, i);
        if (a < end && IsWord(t[a], "AS"))
            a = NextSig(t, a);
        if (a < end && IsNameToken(t[a]) && !IsKeyword(t[a].text) &&
            UnquoteName(t[a].text).compare(ref, Qt::CaseInsensitive) == 0)
            return t[i].text;
    }
    return QuoteName(ref);
}

// DELETE * FROM t, DELETE t.* FROM t ...; with a join, the rows of the
// named table that the join finds.
QString RewriteDelete(const Tokens& t)
{
    const std::vector<int> match = MatchParens(t);
    const int n = static_cast<int>(t.size());
    const int del = NextSig(t, -1);
    const int from = FindTopWord(t, match, del + 1, n, {"FROM"});
    // An empty result tells Translate to keep the statement's tokens as they are; RewriteUpdate
    // and RewriteDdl use the same sign.
    if (from == n)
        return QString();
    QString target;
    // The first name before FROM is the table whose rows go. DELETE * names none, and a join then
    // takes the first table after FROM.
    for (int i = del + 1; i < from; ++i)
        if (IsNameToken(t[i]) && target.isEmpty())
            target = UnquoteName(t[i].text);
    const int where = FindTopWord(t, match, from + 1, n, {"WHERE"});
    const bool join = FindTopWord(t, match, from + 1, where, {"JOIN"}) < where ||
                      FindTopOp(t, match, from + 1, where, ",") < where;
    // With one table, whatever stands between DELETE and FROM is dropped: DELETE * FROM t WHERE x
    // becomes DELETE FROM t WHERE x. The token before FROM, normally the blank, is kept so the
    // words don't run together.
    if (!join)
        return QStringLiteral("DELETE") + Join(t, from - 1 > del ? from - 1 : from, from) + Join(t, from, n);
    if (target.isEmpty()) {
        const int first = NextSig(t, from);
        target = UnquoteName(t[first].text);
    }
    const QString table = TableOfRef(t, from + 1, where, target);
    // The join moves into a sub-query that gives row ids: DELETE a.* FROM a INNER JOIN b ON c
    // becomes DELETE FROM a WHERE rowid IN (SELECT "a".rowid FROM a INNER JOIN b ON c). A row that
    // the join finds several times is still just one member of the set.
    QString sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE rowid IN (SELECT ") +
                  QuoteName(target) + QStringLiteral(".rowid ") + Join(t, from, n) + QStringLiteral(")");
    return sql;
}

// UPDATE a, b SET a.x = b.y WHERE ... and UPDATE a INNER JOIN b ON c SET
// ... become SQLite's UPDATE a SET x = b.y FROM b WHERE ...
QString RewriteUpdate(const Tokens& t)
{
    const std::vector<int> match = MatchParens(t);
    const int n = static_cast<int>(t.size());
    const int upd = NextSig(t, -1);
    const int set = FindTopWord(t, match, upd + 1, n, {"SET"});
    if (set == n)
        return QString();
    const int comma = FindTopOp(t, match, upd + 1, set, ",");
    const int joinWord = FindTopWord(t, match, upd + 1, set, {"JOIN"});
    // An update of one table needs no FROM and passes through unchanged.
    if (comma == set && joinWord == set)
        return QString();
    const int where = FindTopWord(t, match, set + 1, n, {"WHERE"});

    QString targetRef;
    QString targetAlias;
    QString fromList;
    QStringList conditions;
    if (joinWord == set) {
        const auto refs = SplitTop(t, match, upd + 1, set);
        // In the comma form the first table is the one updated, and the others move to the FROM
        // list.
        targetRef = Join(t, refs[0].first, refs[0].second).trimmed();
        QStringList others;
        for (size_t k = 1; k < refs.size(); ++k)
            others << Join(t, refs[k].first, refs[k].second).trimmed();
        fromList = others.join(QStringLiteral(", "));
    } else {
        // Only inner joins: their ON conditions join the WHERE clause.
        const int before = FindTopWord(t, match, upd + 1, set, {"INNER", "LEFT", "RIGHT", "JOIN"});
        if (!IsWord(t[before], "INNER") && !IsWord(t[before], "JOIN"))
            SyntaxError(QStringLiteral("an update through an outer join"));
        targetRef = Join(t, upd + 1, before).trimmed();
        QStringList others;
        int i = before;
        while (i < set) {
            // Each turn takes one "JOIN table ON condition" and goes on at the next join word. The
            // table goes to the FROM list and the condition to the WHERE clause, because SQLite
            // ties the updated table to the FROM list only through WHERE.
            const int joinAt = FindTopWord(t, match, i, set, {"JOIN"});
            const int on = FindTopWord(t, match, joinAt + 1, set, {"ON"});
            const int nextJoin = FindTopWord(t, match, on + 1, set, {"INNER", "LEFT", "RIGHT", "JOIN"});
            if (joinAt == set || on == set)
                SyntaxError(QStringLiteral("JOIN"));
            if (nextJoin < set && (IsWord(t[nextJoin], "LEFT") || IsWord(t[nextJoin], "RIGHT")))
                SyntaxError(QStringLiteral("an update through an outer join"));
            others << Join(t, joinAt + 1, on).trimmed();
            // The parentheses keep an OR inside one condition from spreading over the others when
            // they are joined with AND.
            conditions << QLatin1Char('(') + Join(t, on + 1, nextJoin).trimmed() + QLatin1Char(')');
            i = nextJoin;
        }
        fromList = others.join(QStringLiteral(", "));
    }
    {
        // The reference is read again to tell the table from its alias. With Orders AS o the last
        // name is "o", and with Orders alone the table serves as its own alias.
        const Tokens ref = [&] {
            int count = 0;
            return Tokenize(targetRef, count);
        }();
        QString last;
        QStringList names;
        bool hasAs = false;
        for (const Token& tok : ref) {
            if (IsWord(tok, "AS"))
                hasAs = true;
            else if (IsNameToken(tok))
                names << tok.text;
        }
        if (!names.isEmpty())
            last = UnquoteName(names.last());
        targetAlias = last;
        // SQLite names the alias of the updated table only after AS.
        if (names.size() == 2 && !hasAs)
            targetRef = names[0] + QStringLiteral(" AS ") + names[1];
    }
    // SET targets lose their qualifier; they may only name the target.
    QStringList assignments;
    for (const auto& part : SplitTop(t, match, set + 1, where)) {
        int eq = part.first;
        // The first "=" is the assignment. Any later one belongs to the assigned value as a
        // comparison.
        while (eq < part.second && !IsOp(t[eq], "="))
            ++eq;
        if (eq == part.second)
            SyntaxError(Join(t, part.first, part.second).trimmed());
        int column = PrevSig(t, eq);
        const int dot = PrevSig(t, column);
        // SQLite takes a bare column on the left of SET, so the qualifier is dropped, but only
        // after checking that it names the updated table or its alias. A column of a joined table
        // raises instead of silently changing the wrong table.
        if (dot >= part.first && IsOp(t[dot], ".")) {
            const int qualifier = PrevSig(t, dot);
            const QString q = UnquoteName(t[qualifier].text);
            const QString targetTable = UnquoteName(targetRef.section(QLatin1Char(' '), 0, 0));
            if (q.compare(targetAlias, Qt::CaseInsensitive) != 0 && q.compare(targetTable, Qt::CaseInsensitive) != 0)
                SyntaxError(QStringLiteral("an update may change one table only: ") + q);
        }
        assignments << (t[column].text + QStringLiteral(" =") + Join(t, eq + 1, part.second)).trimmed();
    }
    // UPDATE a INNER JOIN b ON a.id = b.id SET a.x = b.y WHERE b.z > 1 becomes UPDATE a SET x =
    // b.y FROM b WHERE (a.id = b.id) AND (b.z > 1).
    QString sql = QStringLiteral("UPDATE ") + targetRef + QStringLiteral(" SET ") + assignments.join(QLatin1Char(',')) +
                  QStringLiteral(" FROM ") + fromList;
    if (where < n)
        conditions << QLatin1Char('(') + Join(t, where + 1, n).trimmed() + QLatin1Char(')');
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql;
}

// The Jet type of a column declaration in Access DDL ("TEXT" alone is
// Text 255 there, "INTEGER" a Long, "REAL" a Single).
DaoType::Declared JetDdlType(const QString& typeName, int size, bool& known)
{
    // These names are settled before DaoType::Parse is asked, since Access DDL gives them a
    // meaning of its own. Other names go on to Parse with their size put back, as NAME(size), and
    // a type of 0 from there means unknown.
    const QString base = typeName.toUpper();
    known = true;
    if (base == QLatin1String("TEXT") || base == QLatin1String("VARCHAR") || base == QLatin1String("CHAR") ||
        base == QLatin1String("CHARACTER") || base == QLatin1String("STRING") || base == QLatin1String("NVARCHAR") ||
        base == QLatin1String("ALPHANUMERIC") || base == QLatin1String("NCHAR"))
        return {DaoType::Text, size > 0 ? size : DaoType::DefaultTextSize, false};
    if (base == QLatin1String("REAL"))
        return {DaoType::Single, 0, false};
    if (base == QLatin1String("FLOAT"))
        return {DaoType::Double, 0, false};
    DaoType::Declared d = DaoType::Parse(size > 0 ? QStringLiteral("%1(%2)").arg(base).arg(size) : base);
    known = d.type != 0;
    return d;
}

QString RewriteColumn(const Tokens& t, int begin, int end, const QString& table, QList<Counter>& counters,
                      bool addedColumn)
{
    // Whatever does not read as a name followed by a known type is returned as it was written:
    // table constraints, an unknown type, a column without one. SQLite then judges it.
    const int nameAt = NextSig(t, begin - 1);
    if (nameAt >= end || !IsNameToken(t[nameAt]))
        return Join(t, begin, end);
    for (const char* w : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (IsWord(t[nameAt], w))
            return Join(t, begin, end);
    const int typeAt = NextSig(t, nameAt);
    if (typeAt >= end || t[typeAt].kind != Kind::Word)
        return Join(t, begin, end);
    int rest = NextSig(t, typeAt);
    int size = 0;
    if (rest < end && IsOp(t[rest], "(")) {
        int close = rest;
        while (close < end && !IsOp(t[close], ")"))
            ++close;
        const QString inner = Join(t, rest + 1, close);
        // Only the first number in the parentheses counts, so (10,2) gives 10. Text that is no
        // number gives 0, which stands for no size.
        size = inner.section(QLatin1Char(','), 0, 0).trimmed().toInt();
        rest = close + 1;
    }
    bool known = false;
    const DaoType::Declared type = JetDdlType(t[typeAt].text, size, known);
    if (!known)
        return Join(t, begin, end);
    const QString name = UnquoteName(t[nameAt].text);
    QString tail = Join(t, rest, end);
    const bool required = tail.contains(QStringLiteral("NOT NULL"), Qt::CaseInsensitive);
    // The column clause says NOT NULL itself where it belongs: counters are
    // filled after the insert and Booleans are never Null.
    tail.replace(QStringLiteral("NOT NULL"), QString(), Qt::CaseInsensitive);
    tail = tail.trimmed();
    // ColumnClause would write DEFAULT 0 for a Boolean. With a default in the statement, the
    // clause is written here so that the column has one DEFAULT and keeps the stated value.
    if (type.type == DaoType::Boolean && tail.contains(QStringLiteral("DEFAULT"), Qt::CaseInsensitive))
        return Join(t, begin, nameAt) + QuoteName(name) + QStringLiteral(" BOOLEAN NOT NULL ") + tail;
    // The caller gets the counter's names as copies, since the tokens die with the translation.
    // The flag tells a column added to an existing table from one in a new table, where there are
    // no rows to number.
    if (type.autoIncrement)
        counters.append({Owned(table), Owned(name), addedColumn});
    return Join(t, begin, nameAt) + ColumnClause(name, type.type, type.size, type.autoIncrement, required && !type.autoIncrement) +
           (tail.isEmpty() ? QString() : QLatin1Char(' ') + tail);
}

QString RewriteDdl(const Tokens& t, Translation& out)
{
    const std::vector<int> match = MatchParens(t);
    const int n = static_cast<int>(t.size());
    const int first = NextSig(t, -1);
    const int second = NextSig(t, first);
    if (second >= n)
        return QString();
    if (IsWord(t[first], "CREATE") && IsWord(t[second], "TABLE")) {
        const int nameAt = NextSig(t, second);
        const int open = NextSig(t, nameAt);
        // CREATE TABLE t AS SELECT has no "(" after the name and therefore passes through
        // unchanged.
        if (open >= n || !IsOp(t[open], "("))
            return QString();
        const QString table = UnquoteName(t[nameAt].text);
        QStringList parts;
        for (const auto& part : SplitTop(t, match, open + 1, match[open]))
            parts << RewriteColumn(t, part.first, part.second, table, out.counters, false);
        // The head up to "(" and everything from the matching ")" are kept as written; only the
        // parts between the commas are rewritten, constraints among them passing as they are.
        return Join(t, 0, open + 1) + parts.join(QLatin1Char(',')) + Join(t, match[open], n);
    }
    if (IsWord(t[first], "ALTER") && IsWord(t[second], "TABLE")) {
        const int nameAt = NextSig(t, second);
        const int action = NextSig(t, nameAt);
        if (action >= n)
            return QString();
        const QString table = UnquoteName(t[nameAt].text);
        if (IsWord(t[action], "ADD")) {
            int column = NextSig(t, action);
            if (column < n && IsWord(t[column], "CONSTRAINT"))
                SyntaxError(QStringLiteral("ALTER TABLE ... ADD CONSTRAINT is not supported; create an index instead"));
            // COLUMN is optional. It is skipped to find the definition but stays in the text, as
            // the join below runs up to the definition.
            if (column < n && IsWord(t[column], "COLUMN"))
                column = NextSig(t, column);
            return Join(t, 0, column) + RewriteColumn(t, column, n, table, out.counters, true);
        }
        if (IsWord(t[action], "ALTER"))
            SyntaxError(QStringLiteral("ALTER TABLE ... ALTER COLUMN is not supported by the engine"));
        return QString();
    }
    if (IsWord(t[first], "CREATE") && (IsWord(t[second], "INDEX") || IsWord(t[second], "UNIQUE"))) {
        // Jet's index options (WITH PRIMARY, DISALLOW NULL, IGNORE NULL) have
        // no counterpart; the index itself is made.
        const int with = FindTopWord(t, match, second, n, {"WITH"});
        return with < n ? Join(t, 0, with) : QString();
    }
    if (IsWord(t[first], "DROP") && IsWord(t[second], "INDEX")) {
        const int on = FindTopWord(t, match, second, n, {"ON"});
        // Access names the table in DROP INDEX i ON t, while SQLite looks the index up by its name
        // alone, so the statement is cut before ON.
        return on < n ? Join(t, 0, on) : QString();
    }
    if (IsWord(t[first], "DROP") && IsWord(t[second], "TABLE")) {
        const int nameAt = NextSig(t, second);
        // The statement itself needs no rewriting; the name is only reported, as a copy, so that
        // the caller knows which table goes.
        if (nameAt < n)
            out.droppedTable = Owned(UnquoteName(t[nameAt].text));
    }
    return QString();
}

// Lists Access's aggregates beside SQLite's own. A SELECT that calls one gives rows that stand for
// many table rows, so it can have no row id.
bool IsAggregate(const QString& name)
{
    static constexpr std::string_view kNames[] = {"AVG",   "COUNT", "FIRST", "GROUP_CONCAT", "LAST",  "MAX", "MIN",
                                                  "STDEV", "STDEVP", "SUM", "TOTAL",        "VAR",   "VARP"};
    static const auto kKeys = SortedKeys(kNames);
    return InWords(name, kKeys);
}

// A SELECT that reads the rows of one table gets its keyed and lookup forms.
void AnalyseSelect(const Tokens& t, Translation& out)
{
    const std::vector<int> match = MatchParens(t);
    const int n = static_cast<int>(t.size());
    const int select = NextSig(t, -1);
    if (select >= n)
        return;
    // Set before any of the exits below, so a query that gets no keyed form is still reported as
    // one that returns rows.
    out.isSelect = IsWord(t[select], "SELECT") || IsWord(t[select], "WITH") || IsWord(t[select], "VALUES");
    if (!IsWord(t[select], "SELECT"))
        return;
    // With DISTINCT a result row may stand for several table rows, so no single row id belongs to
    // it.
    const int firstItem = NextSig(t, select);
    if (firstItem >= n || IsWord(t[firstItem], "DISTINCT"))
        return;
    const int from = FindTopWord(t, match, select + 1, n, {"FROM"});
    if (from == n)
        return;
    for (int i = select + 1; i < from; ++i) {
        if (IsOp(t[i], "(")) {
            i = match[i];
            continue;
        }
        // The lookup form repeats the column list but leaves out WHERE, so its one parameter is to
        // be :kv_rowid. A parameter in the list itself would break that, and the analysis stops.
        if (t[i].kind == Kind::Param)
            return;
        const int q = NextSig(t, i);
        if (t[i].kind == Kind::Word && q < from && IsOp(t[q], "(") && IsAggregate(t[i].text))
            return;
    }
    if (FindTopWord(t, match, from + 1, n, {"GROUP", "HAVING", "UNION", "EXCEPT", "INTERSECT", "WINDOW"}) < n)
        return;
    const int fromEnd = FindTopWord(t, match, from + 1, n, {"WHERE", "ORDER", "LIMIT"});
    std::vector<int> refs;
    for (int i = from + 1; i < fromEnd; ++i)
        if (IsSig(t[i]))
            refs.push_back(i);
    // One table is written in one to three significant tokens: t, t a, or t AS a. A join or a
    // comma list gives another count or fails the tests below: a, b has three tokens, but the
    // middle one is not AS.
    if (refs.empty() || refs.size() > 3 || !IsNameToken(t[refs[0]]))
        return;
    QString ref = t[refs[0]].text;
    if (refs.size() == 3) {
        if (!IsWord(t[refs[1]], "AS") || !IsNameToken(t[refs[2]]))
            return;
        ref = t[refs[2]].text;
    } else if (refs.size() == 2) {
        if (!IsNameToken(t[refs[1]]) || IsKeyword(t[refs[1]].text))
            return;
        ref = t[refs[1]].text;
    }
    out.table = Owned(UnquoteName(t[refs[0]].text));
    // Comments become blanks here: text is added after the pieces, and a
    // line comment would swallow it.
    auto code = [&t](int begin, int end) {
        QString text;
        for (int i = begin; i < end; ++i)
            text += t[i].kind == Kind::Comment ? QStringLiteral(" ") : t[i].text;
        return text.trimmed();
    };
    const QString list = code(select, from);
    // SELECT a FROM t WHERE a > 1 gives the keyed form SELECT a, t.rowid AS kv_rowid FROM t WHERE
    // a > 1 and the lookup form SELECT a FROM t WHERE t.rowid = :kv_rowid. The lookup drops WHERE,
    // ORDER and LIMIT, since the id alone picks the row.
    out.keyedSql = list + QStringLiteral(", ") + ref + QStringLiteral(".rowid AS kv_rowid ") + code(from, n);
    out.lookupSql = list + QLatin1Char(' ') + code(from, fromEnd) + QStringLiteral(" WHERE ") + ref +
                    QStringLiteral(".rowid = :kv_rowid");
}

// ---- Booleans --------------------------------------------------------------

// Every Boolean of the system is -1 or 0, but SQLite's comparisons and logic
// give 1 for true. Where such a result is used as a value (a column of the
// result, an argument, an operand, a sort key, an assigned value) it is
// negated; where only its truth counts (WHERE, ON, HAVING, WHEN and the
// operands of AND, OR and NOT) it stays as it is, so an index still serves
// the condition.
enum class Kw : uint8_t {
    None, All, And, As, Asc, Between, By, Case, Cast, Collate, Cross, Delete, Desc, Distinct, Distinctrow, Else,
    End, Escape, Except, Exists, From, Full, Glob, Group, Having, In, Inner, Insert, Intersect, Into, Is, Join,
    Left, Like, Limit, Match, Natural, Not, Nulls, Offset, On, Or, Order, Outer, Regexp, Returning, Right, Select,
    Set, Then, Union, Update, Using, Values, When, Where, Window, With
};

// The limit of 11 is the length of DISTINCTROW, the longest word in the table; a longer keyword
// added there needs a higher limit. Longer names are turned away before any search. The table is
// sorted once because the lower_bound search below depends on it.
Kw KeywordOf(const Token& t)
{
    WordKey word;
    if (t.kind != Kind::Word || !KeyOfText(t.text, word, 11))
        return Kw::None;
    static constexpr std::pair<std::string_view, Kw> kWords[] = {
        {"ALL", Kw::All}, {"AND", Kw::And}, {"AS", Kw::As}, {"ASC", Kw::Asc}, {"BETWEEN", Kw::Between},
        {"BY", Kw::By}, {"CASE", Kw::Case}, {"CAST", Kw::Cast}, {"COLLATE", Kw::Collate}, {"CROSS", Kw::Cross},
        {"DELETE", Kw::Delete}, {"DESC", Kw::Desc}, {"DISTINCT", Kw::Distinct}, {"DISTINCTROW", Kw::Distinctrow},
        {"ELSE", Kw::Else}, {"END", Kw::End}, {"ESCAPE", Kw::Escape}, {"EXCEPT", Kw::Except},
        {"EXISTS", Kw::Exists}, {"FROM", Kw::From}, {"FULL", Kw::Full}, {"GLOB", Kw::Glob}, {"GROUP", Kw::Group},
        {"HAVING", Kw::Having}, {"IN", Kw::In}, {"INNER", Kw::Inner}, {"INSERT", Kw::Insert},
        {"INTERSECT", Kw::Intersect}, {"INTO", Kw::Into}, {"IS", Kw::Is}, {"JOIN", Kw::Join}, {"LEFT", Kw::Left},
        {"LIKE", Kw::Like}, {"LIMIT", Kw::Limit}, {"MATCH", Kw::Match}, {"NATURAL", Kw::Natural}, {"NOT", Kw::Not},
        {"NULLS", Kw::Nulls}, {"OFFSET", Kw::Offset}, {"ON", Kw::On}, {"OR", Kw::Or}, {"ORDER", Kw::Order},
        {"OUTER", Kw::Outer}, {"REGEXP", Kw::Regexp}, {"RETURNING", Kw::Returning}, {"RIGHT", Kw::Right},
        {"SELECT", Kw::Select}, {"SET", Kw::Set}, {"THEN", Kw::Then}, {"UNION", Kw::Union}, {"UPDATE", Kw::Update},
        {"USING", Kw::Using}, {"VALUES", Kw::Values}, {"WHEN", Kw::When}, {"WHERE", Kw::Where},
        {"WINDOW", Kw::Window}, {"WITH", Kw::With},
    };
    static const auto kKeys = [] {
        std::array<std::pair<WordKey, Kw>, std::size(kWords)> keys;
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = {KeyOfUpper(kWords[i].first), kWords[i].second};
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return keys;
    }();
    const auto found = std::lower_bound(kKeys.begin(), kKeys.end(), word,
                                        [](const auto& entry, const WordKey& w) { return entry.first < w; });
    return found != kKeys.end() && found->first == word ? found->second : Kw::None;
}

// Marks first and writes later. Statement and Expression walk the tokens and record by index where
// something opens, closes or becomes a comma, and Apply then builds the new list. The tokens never
// change during the walk, so the paren indices stay right. Both are held by reference and must
// outlive the object.
class BooleanValues {
public:
    BooleanValues(const Tokens& t, const std::vector<int>& match) : m_t(t), m_match(match), m_kw(t.size())
    {
        for (size_t i = 0; i < t.size(); ++i) {
            // Every token gets its keyword once, so the many passes over nested ranges compare
            // small numbers and not text.
            m_kw[i] = KeywordOf(t[i]);
            // A qualified name is never a keyword.
            if (m_kw[i] != Kw::None && i > 0 && PrevSig(t, static_cast<int>(i)) >= 0 &&
                IsOp(t[static_cast<size_t>(PrevSig(t, static_cast<int>(i)))], "."))
                m_kw[i] = Kw::None;
        }
        CheckNesting();
        m_close.assign(t.size(), 0);
        m_comma.assign(t.size(), 0);
    }

    // A statement at top level; what is not a query or an action on rows
    // (DDL) is left alone.
    void Statement(int b, int e);
    // The range is half open. With condition true only the truth of the result counts and it stays
    // 1 or 0; with false a Boolean result is turned into -1 or 0.
    void Expression(int b, int e, bool condition);
    // The tokens with the negations written in.
    Tokens Apply() const;
    bool Changed() const { return m_changed; }

private:
    // For a range without significant tokens First gives e and Last gives b - 1, so "first > last"
    // is the test for empty.
    int First(int b, int e) const { return NextSig(m_t, b - 1) < e ? NextSig(m_t, b - 1) : e; }
    int Last(int b, int e) const
    {
        const int p = PrevSig(m_t, e);
        return p >= b ? p : b - 1;
    }
    // NextSig may return the list's size, and this answers None for it. A negative index is not
    // caught, so callers test the result of PrevSig before asking.
    Kw K(int i) const { return i < static_cast<int>(m_kw.size()) ? m_kw[static_cast<size_t>(i)] : Kw::None; }
    bool IsOpen(int i) const { return IsOp(m_t[static_cast<size_t>(i)], "("); }
    // The last token of the unit starting at i: a group, a CASE ... END, or
    // the token itself.
    int UnitEnd(int i, int e) const;
    bool IsQuery(int b, int e) const
    {
        const Kw k = K(First(b, e));
        return k == Kw::Select || k == Kw::Values || k == Kw::With;
    }
    // What opens before a token: "-(" negating a Boolean, or the call of
    // the value form of Or or And.
    enum class Opening : uint8_t { Negation, Or, And };
    // The marks go to the first and last significant tokens, so white space stays outside the
    // parentheses. Several ranges may end at the same token, hence a count of closings and not a
    // flag.
    void Open(int b, int e, Opening what)
    {
        const int first = First(b, e);
        const int last = Last(b, e);
        if (first > last)
            return;
        m_openings.push_back({first, what});
        ++m_close[static_cast<size_t>(last)];
        m_changed = true;
    }
    void Wrap(int b, int e) { Open(b, e, Opening::Negation); }
    // Refuses CASE ... END nested with parentheses beyond the limit before
    // any work: each level would read the rest of the statement again.
    void CheckNesting() const
    {
        // MatchParens has limited parentheses alone; here they count together with CASE. An END
        // without an open CASE is ignored and can't lower the depth.
        int depth = 0;
        int cases = 0;
        for (size_t i = 0; i < m_t.size(); ++i) {
            if (m_kw[i] == Kw::Case) {
                ++cases;
                ++depth;
            } else if (m_kw[i] == Kw::End && cases > 0) {
                --cases;
                --depth;
            } else if (IsOp(m_t[i], "(")) {
                ++depth;
            } else if (IsOp(m_t[i], ")")) {
                --depth;
            }
            if (depth > kMaxNesting)
                TooDeep("expressions", kMaxNesting);
        }
    }
    std::vector<std::pair<int, int>> Split(int b, int e, bool (*separator)(const BooleanValues&, int, int&)) const;
    static bool IsComma(const BooleanValues& v, int i, int&);
    // A comparison operator; between counts the BETWEENs waiting for their AND.
    static bool IsComparison(const BooleanValues& v, int i, int& between);
    void List(int b, int e, bool sortKeys);
    void Group(int open);
    void Primaries(int b, int e, bool condition);
    void Case(int b, int end);
    void From(int b, int e);
    void Clause(Kw clause, int b, int e);

    // Counts the expressions being rewritten, one inside the other.
    class Nesting {
    public:
        explicit Nesting(int& depth) : m_depth(depth)
        {
            if (++m_depth > kMaxExpressionDepth) {
                // The destructor does not run for an object whose constructor never finished, so
                // the count is taken back here before the error is raised.
                --m_depth;
                TooDeep("expressions", kMaxExpressionDepth);
            }
        }
        ~Nesting() { --m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& m_depth;
    };

    const Tokens& m_t;
    const std::vector<int>& m_match;
    int m_depth = 0;
    std::vector<Kw> m_kw;
    // In the order they were added: outer before inner at the same token.
    std::vector<std::pair<int, Opening>> m_openings;
    // How many ")" follow each token. One mark per closing is enough, as all closings look the
    // same whatever they opened with.
    std::vector<uint16_t> m_close;
    std::vector<uint8_t> m_comma;  // an Or or And written as the call's comma
    bool m_changed = false;
};

// Inner groups are jumped over and inner CASEs counted, so the END found is the one that belongs
// to the CASE at i. A caller that gets i back knows it has a single token.
int BooleanValues::UnitEnd(int i, int e) const
{
    if (IsOpen(i))
        return m_match[static_cast<size_t>(i)];
    if (K(i) != Kw::Case)
        return i;
    int depth = 0;
    for (int j = i; j < e; ++j) {
        if (IsOpen(j)) {
            j = m_match[static_cast<size_t>(j)];
        } else if (K(j) == Kw::Case) {
            ++depth;
        } else if (K(j) == Kw::End && --depth == 0) {
            return j;
        }
    }
    // A CASE without its END runs to the end of the range, never back
    // before where it began: callers go on after the unit.
    return std::max(i, e - 1);
}

// The ranges between the separators found at the top level of [b, e).
std::vector<std::pair<int, int>> BooleanValues::Split(int b, int e,
                                                      bool (*separator)(const BooleanValues&, int, int&)) const
{
    std::vector<std::pair<int, int>> parts;
    int start = b;
    // Starts at 0 for each call and is handed to the separator test, which uses it to count the
    // BETWEENs that still wait for their AND.
    int state = 0;
    for (int i = b; i < e; ++i) {
        if (!IsSig(m_t[static_cast<size_t>(i)]))
            continue;
        const int unitEnd = UnitEnd(i, e);
        if (unitEnd != i) {
            i = unitEnd;
            continue;
        }
        if (separator(*this, i, state)) {
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    parts.emplace_back(start, e);
    return parts;
}

void BooleanValues::Expression(int b, int e, bool condition)
{
    const Nesting nesting(m_depth);
    if (b >= e)
        return;
    int first = First(b, e);
    int last = Last(b, e);
    // Parentheses around the whole keep the context; a sub-query is a
    // statement.
    while (first <= last && IsOpen(first) && m_match[static_cast<size_t>(first)] == last) {
        if (IsQuery(first + 1, last)) {
            Statement(first + 1, last);
            return;
        }
        const int innerBegin = first + 1;
        const int innerEnd = last;
        first = First(innerBegin, innerEnd);
        last = Last(innerBegin, innerEnd);
    }
    if (first > last)
        return;
    // One look at the top level tells which operators it holds.
    bool hasOr = false;
    bool hasAnd = false;
    bool hasComparison = false;
    for (int i = first, between = 0; i <= last; ++i) {
        if (!IsSig(m_t[static_cast<size_t>(i)]))
            continue;
        const int unitEnd = UnitEnd(i, last + 1);
        if (unitEnd != i) {
            i = unitEnd;
            continue;
        }
        const Kw k = K(i);
        // An AND counts as logic only while no BETWEEN is waiting. Otherwise the test goes on to
        // IsComparison, which takes it as the separator of the bounds and lowers the count.
        if (k == Kw::Or)
            hasOr = true;
        else if (k == Kw::And && between == 0)
            hasAnd = true;
        else if (IsComparison(*this, i, between))
            hasComparison = true;
    }
    if (hasOr || hasAnd) {
        // OR binds most loosely, so it splits first, and the recursion finds the ANDs inside each
        // part.
        const auto parts = hasOr ? Split(first, last + 1, [](const BooleanValues& v, int i, int&) { return v.K(i) == Kw::Or; })
                                 : Split(first, last + 1, [](const BooleanValues& v, int i, int& between) {
                                       if (v.K(i) == Kw::Between)
                                           ++between;
                                       else if (v.K(i) == Kw::And && between > 0)
                                           --between;
                                       else
                                           return v.K(i) == Kw::And;
                                       return false;
                                   });
        // As a value, Or and And are calls that compute with Access's Null
        // and on numbers; their operands are values too.
        if (!condition) {
            // As a value, a = 1 OR b = 2 becomes kv_or(-(a = 1), -(b = 2)). The call is opened
            // before the parts are visited, so its mark comes ahead of their own at the same
            // token. The token before each later part is the OR or AND itself, which turns into
            // the comma.
            Open(first, last + 1, hasOr ? Opening::Or : Opening::And);
            for (size_t k = 1; k < parts.size(); ++k)
                m_comma[static_cast<size_t>(parts[k].first - 1)] = 1;
        }
        for (const auto& part : parts)
            Expression(part.first, part.second, condition);
        return;
    }
    // NOT binds more loosely than the comparisons but more tightly than AND, which has been dealt
    // with by now, so it covers the rest of the range. Only the truth of its operand counts, and
    // at most the whole is negated: -(NOT x).
    if (K(first) == Kw::Not) {
        if (!condition)
            Wrap(first, last + 1);
        Expression(first + 1, last + 1, true);
        return;
    }
    if (!hasComparison) {
        Primaries(first, last + 1, condition);
        return;
    }
    // Comparisons: the operands between the operators are values. The AND
    // of a BETWEEN separates its bounds.
    const auto operands = Split(first, last + 1, IsComparison);
    if (operands.size() > 1) {
        if (!condition)
            Wrap(first, last + 1);
        for (const auto& operand : operands) {
            const int o = First(operand.first, operand.second);
            // IN (list) or IN (SELECT ...)
            if (o < operand.second && IsOpen(o) && m_match[static_cast<size_t>(o)] == Last(operand.first, operand.second) &&
                PrevSig(m_t, o) >= 0 && K(PrevSig(m_t, o)) == Kw::In) {
                if (IsQuery(o + 1, m_match[static_cast<size_t>(o)]))
                    Statement(o + 1, m_match[static_cast<size_t>(o)]);
                else
                    for (const auto& item : Split(o + 1, m_match[static_cast<size_t>(o)], IsComma))
                        Expression(item.first, item.second, false);
                continue;
            }
            Expression(operand.first, operand.second, false);
        }
        return;
    }
    Primaries(first, last + 1, condition);
}

void BooleanValues::Primaries(int b, int e, bool condition)
{
    // No logic or comparison stands at this level, so plain names and literals need nothing. What
    // is left to visit are the places that hold expressions of their own: groups, CASE and EXISTS.
    for (int i = b; i < e; ++i) {
        if (!IsSig(m_t[static_cast<size_t>(i)]))
            continue;
        if (IsOpen(i)) {
            Group(i);
            i = m_match[static_cast<size_t>(i)];
        } else if (K(i) == Kw::Case) {
            const int end = UnitEnd(i, e);
            Case(i, end);
            i = end;
        } else if (K(i) == Kw::Exists) {
            const int open = NextSig(m_t, i);
            if (open >= e || !IsOpen(open))
                continue;
            const int close = m_match[static_cast<size_t>(open)];
            Statement(open + 1, close);
            // EXISTS alone as a condition keeps its truth.
            if (!(condition && First(b, e) == i && Last(b, e) == close))
                Wrap(i, close + 1);
            i = close;
        }
    }
}

// A group inside a value: a call's arguments, a sub-query or a nested
// expression.
void BooleanValues::Group(int open)
{
    const int close = m_match[static_cast<size_t>(open)];
    if (IsQuery(open + 1, close)) {
        Statement(open + 1, close);
        return;
    }
    const int name = PrevSig(m_t, open);
    // Function names are no keywords, so a plain word before "(" is a call, and its commas
    // separate arguments. CAST is a keyword here and is let in by name. Any other group is an
    // expression in parentheses.
    const bool call = name >= 0 && m_t[static_cast<size_t>(name)].kind == Kind::Word && K(name) == Kw::None;
    if (!call && !(name >= 0 && K(name) == Kw::Cast)) {
        Expression(open + 1, close, false);
        return;
    }
    for (const auto& argument : Split(open + 1, close, IsComma)) {
        int from = First(argument.first, argument.second);
        // In COUNT(DISTINCT x) the word belongs to the call and not to the argument, so a negation
        // must open behind it.
        if (K(from) == Kw::Distinct || K(from) == Kw::All)
            from = NextSig(m_t, from);
        int to = argument.second;
        // CAST(x AS type)
        for (int j = from; j < to; ++j)
            if (K(j) == Kw::As) {
                to = j;
                break;
            } else if (IsOpen(j)) {
                j = m_match[static_cast<size_t>(j)];
            }
        Expression(from, to, false);
    }
}

void BooleanValues::Case(int b, int end)
{
    // CASE [base] WHEN a THEN b ... ELSE c END: a WHEN is a condition
    // unless the CASE compares a base value.
    const bool hasBase = K(NextSig(m_t, b)) != Kw::When;
    Kw part = Kw::Case;
    int start = b + 1;
    // The loop includes the END itself, because each keyword closes the part before it and END
    // closes the last one. For a CASE without a base, the part before the first WHEN is empty and
    // nothing happens.
    for (int i = b + 1; i <= end; ++i) {
        if (!IsSig(m_t[static_cast<size_t>(i)]))
            continue;
        const int unitEnd = UnitEnd(i, end);
        if (unitEnd != i) {
            i = unitEnd;
            continue;
        }
        const Kw k = K(i);
        if (k != Kw::When && k != Kw::Then && k != Kw::Else && k != Kw::End)
            continue;
        // In CASE WHEN a = b the comparison is a condition and stays. In CASE x WHEN a = b its
        // result is compared with x, so it must be -1 or 0 like other values.
        Expression(start, i, part == Kw::When && !hasBase);
        part = k;
        start = i + 1;
    }
}

void BooleanValues::List(int b, int e, bool sortKeys)
{
    for (const auto& item : Split(b, e, IsComma)) {
        int to = item.second;
        for (int j = item.first; j < to; ++j) {
            if (!IsSig(m_t[static_cast<size_t>(j)]))
                continue;
            const int unitEnd = UnitEnd(j, to);
            if (unitEnd != j) {
                j = unitEnd;
                continue;
            }
            const Kw k = K(j);
            // Cuts the item before its alias or sort words: a = b AS c becomes -(a = b) AS c, and
            // a negation never reaches around DESC or NULLS.
            if (k == Kw::As || (sortKeys && (k == Kw::Asc || k == Kw::Desc || k == Kw::Nulls))) {
                to = j;
                break;
            }
        }
        Expression(item.first, to, false);
    }
}

void BooleanValues::From(int b, int e)
{
    // The index of an ON whose condition is not finished yet, or -1. The condition ends at the
    // next join word, a comma or the end of the clause, and is visited as a whole at that point.
    int on = -1;
    for (int i = b; i < e; ++i) {
        if (!IsSig(m_t[static_cast<size_t>(i)]))
            continue;
        const Kw k = K(i);
        const bool joinWord = k == Kw::Join || k == Kw::Inner || k == Kw::Left || k == Kw::Right ||
                              k == Kw::Full || k == Kw::Cross || k == Kw::Natural || k == Kw::Outer ||
                              k == Kw::Using || IsOp(m_t[static_cast<size_t>(i)], ",");
        if (on >= 0 && joinWord) {
            Expression(on + 1, i, true);
            on = -1;
        }
        if (k == Kw::On) {
            on = i;
        } else if (IsOpen(i)) {
            const int close = m_match[static_cast<size_t>(i)];
            // Groups within an ON are skipped here because the condition's own visit goes into
            // them. Entering them now as well would record their negations twice.
            if (on >= 0) {
                i = close;
                continue;
            }
            // Outside ON a group is a sub-query, a nested join, or the column list of USING, which
            // holds nothing to rewrite.
            if (IsQuery(i + 1, close))
                Statement(i + 1, close);
            else if (PrevSig(m_t, i) < 0 || K(PrevSig(m_t, i)) != Kw::Using)
                From(i + 1, close);
            i = close;
        }
    }
    if (on >= 0)
        Expression(on + 1, e, true);
}

void BooleanValues::Clause(Kw clause, int b, int e)
{
    switch (clause) {
    case Kw::Select:
    case Kw::Returning:
        List(b, e, false);
        break;
    case Kw::Group:
    case Kw::Order:
        List(b, e, true);
        break;
    case Kw::From:
        From(b, e);
        break;
    case Kw::Where:
    case Kw::Having:
        Expression(b, e, true);
        break;
    case Kw::Limit:
        Expression(b, e, false);
        break;
    case Kw::Set:
        for (const auto& assignment : Split(b, e, IsComma)) {
            // The first "=" is the assignment and must not be negated. What follows it is a value,
            // so SET a = b = c becomes a = -(b = c).
            int eq = assignment.first;
            while (eq < assignment.second && !IsOp(m_t[static_cast<size_t>(eq)], "="))
                ++eq;
            if (eq == assignment.second)
                SyntaxError(QStringLiteral("an assignment without \"=\" after SET"));
            Expression(eq + 1, assignment.second, false);
        }
        break;
    case Kw::Values:
        for (const auto& row : Split(b, e, IsComma)) {
            const int open = First(row.first, row.second);
            if (open < row.second && IsOpen(open))
                for (const auto& value : Split(open + 1, m_match[static_cast<size_t>(open)], IsComma))
                    Expression(value.first, value.second, false);
        }
        break;
    default:
        // Names, a column list, a WITH: only the queries inside count.
        for (int i = b; i < e; ++i)
            if (IsOpen(i)) {
                const int close = m_match[static_cast<size_t>(i)];
                if (IsQuery(i + 1, close))
                    Statement(i + 1, close);
                i = close;
            }
        break;
    }
}

void BooleanValues::Statement(int b, int e)
{
    // Anything else, DDL above all, returns here without a mark, so an "=" in a CHECK or a default
    // stays as written.
    const Kw head = K(First(b, e));
    if (head != Kw::Select && head != Kw::Insert && head != Kw::Update && head != Kw::Delete &&
        head != Kw::Values && head != Kw::With)
        return;
    Kw clause = Kw::None;
    int start = b;
    for (int i = b; i < e; ++i) {
        if (!IsSig(m_t[static_cast<size_t>(i)]))
            continue;
        const int unitEnd = UnitEnd(i, e);
        // Groups and CASE are passed over whole, so a FROM or ORDER inside a sub-query can't end a
        // clause of this level.
        if (unitEnd != i) {
            i = unitEnd;
            continue;
        }
        Kw k = K(i);
        switch (k) {
        case Kw::Select:
        case Kw::From:
        case Kw::Where:
        case Kw::Group:
        case Kw::Having:
        case Kw::Order:
        case Kw::Limit:
        case Kw::Offset:
        case Kw::Set:
        case Kw::Values:
        case Kw::Returning:
        case Kw::Union:
        case Kw::Except:
        case Kw::Intersect:
        case Kw::Window:
        case Kw::Insert:
        case Kw::Update:
        case Kw::Delete:
        case Kw::With:
            break;
        default:
            continue;
        }
        // A clause is handled when the next one begins, and the last one after the loop. Before
        // the first keyword the clause is None and its range is empty.
        Clause(clause, start, i);
        clause = k == Kw::Offset ? Kw::Limit : k;
        start = i + 1;
        // The words that belong to the clause's head.
        while (true) {
            const int next = NextSig(m_t, start - 1);
            const Kw w = K(next);
            if (next < e && (w == Kw::By || w == Kw::Distinct || w == Kw::Distinctrow || w == Kw::All))
                start = next + 1;
            else
                break;
        }
        i = start - 1;
    }
    Clause(clause, start, e);
}

Tokens BooleanValues::Apply() const
{
    Tokens out;
    out.reserve(m_t.size() + 8);
    // Sorted by token because nested visits add marks out of order. The sort must be stable: at
    // the same token the outer mark was added first and has to be written first, otherwise
    // kv_or(-( would come out as -(kv_or(.
    std::vector<std::pair<int, Opening>> openings = m_openings;
    std::stable_sort(openings.begin(), openings.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto opening = openings.cbegin();
    for (size_t i = 0; i < m_t.size(); ++i) {
        for (; opening != openings.cend() && opening->first == static_cast<int>(i); ++opening) {
            if (opening->second == Opening::Negation) {
                // "-" right after a "-" would begin a comment.
                if (!out.empty() && out.back().text.endsWith(QLatin1Char('-')))
                    out.push_back({Kind::Space, QStringLiteral(" ")});
                out.push_back({Kind::Op, QStringLiteral("-")});
            } else {
                if (!out.empty() && (out.back().kind == Kind::Word || out.back().kind == Kind::Number))
                    out.push_back({Kind::Space, QStringLiteral(" ")});
                out.push_back({Kind::Word, opening->second == Opening::Or ? QStringLiteral("kv_or")
                                                                          : QStringLiteral("kv_and")});
            }
            out.push_back({Kind::Op, QStringLiteral("(")});
        }
        if (m_comma[i]) {
            // The blank before OR or AND is dropped, so the comma follows its argument directly.
            if (!out.empty() && out.back().kind == Kind::Space)
                out.pop_back();
            out.push_back({Kind::Op, QStringLiteral(",")});
        } else {
            out.push_back(m_t[i]);
        }
        for (int k = 0; k < m_close[i]; ++k)
            out.push_back({Kind::Op, QStringLiteral(")")});
    }
    return out;
}

bool BooleanValues::IsComma(const BooleanValues& v, int i, int&) { return IsOp(v.m_t[static_cast<size_t>(i)], ","); }

// Serves both as a test and as the separator for Split, with the count carried from token to
// token. In x BETWEEN 1 AND 5 the BETWEEN raises it to 1 and the AND brings it back to 0, so both
// separate operands; a further AND is logic.
bool BooleanValues::IsComparison(const BooleanValues& v, int i, int& between)
{
    const Token& tok = v.m_t[static_cast<size_t>(i)];
    if (tok.kind == Kind::Op)
        return IsOp(tok, "=") || IsOp(tok, "==") || IsOp(tok, "<>") || IsOp(tok, "!=") || IsOp(tok, "<") ||
               IsOp(tok, "<=") || IsOp(tok, ">") || IsOp(tok, ">=");
    switch (v.K(i)) {
    case Kw::Between:
        ++between;
        return true;
    case Kw::And:
        if (between > 0) {
            --between;
            return true;
        }
        return false;
    case Kw::Is:
    case Kw::In:
    case Kw::Like:
    case Kw::Match:
    case Kw::Glob:
    case Kw::Regexp:
    case Kw::Escape:
    // A NOT at the head of an expression is taken before the split, so this one belongs to an
    // operator, as in NOT LIKE, NOT IN or IS NOT.
    case Kw::Not:
        return true;
    default:
        return false;
    }
}

// The Booleans of a statement (or of a condition) as -1/0 values.
Tokens JetBooleans(const Tokens& t, bool condition)
{
    // A statement is walked clause by clause, while an expression given alone is one condition.
    // Without a single mark the tokens go back as they came, and Apply is not needed.
    const std::vector<int> match = MatchParens(t);
    BooleanValues booleans(t, match);
    if (condition)
        booleans.Expression(0, static_cast<int>(t.size()), true);
    else
        booleans.Statement(0, static_cast<int>(t.size()));
    return booleans.Changed() ? booleans.Apply() : t;
}

Tokens Retokenize(const QString& sql)
{
    // For text that the rewrites have built: double quotes are names by now, dates are text
    // literals, and bare "?" markers have their numbers, so the new count is of no interest.
    int count = 0;
    return Tokenize(sql, count, false);
}

}  // namespace

Translation Translate(const QString& accessSql)
{
    DebugMod::Proc trace(2102001);
    Translation out;
    int parameters = 0;
    Tokens t = Tokenize(accessSql, parameters);
    DropFinalSemicolon(t);
    // Comes before the statement rewrites and the arithmetic, which rely on dots between names, on
    // "%" for Mod and on function names that are not keywords.
    RewriteWords(t);
    const int first = NextSig(t, -1);
    // The tokens read again point into this text: it lives as long as they.
    QString rewritten;
    if (first < static_cast<int>(t.size())) {
        if (IsWord(t[first], "DELETE"))
            rewritten = RewriteDelete(t);
        else if (IsWord(t[first], "UPDATE"))
            rewritten = RewriteUpdate(t);
        else if (IsWord(t[first], "CREATE") || IsWord(t[first], "ALTER") || IsWord(t[first], "DROP"))
            rewritten = RewriteDdl(t, out);
        if (!rewritten.isEmpty())
            t = Retokenize(rewritten);
    }
    // Each call handles one TOP, sub-queries included, and reports whether it found any.
    while (RewriteTop(t)) {
    }
    DropDistinctRow(t);
    RewriteLike(t);
    // Arithmetic goes before the Booleans. The "-(" that the Boolean pass writes would otherwise
    // be read as a sign and turned into a call, and the Boolean pass finds comparisons inside the
    // new calls as their arguments.
    t = RewriteConcat(t);
    t = JetBooleans(t, false);
    // Works on the finished tokens, so the keyed and lookup forms carry the same rewrites as the
    // statement itself.
    AnalyseSelect(t, out);
    out.sql = JoinAll(t).trimmed();
    return out;
}

std::shared_ptr<const Translation> CachedTranslation(const QString& accessSql)
{
    // Bounded: once full, the oldest translations go first.
    constexpr qsizetype kLimit = 1024;
    // The key is the exact text: the same statement with other spacing is translated and kept
    // separately. The map and the order queue hold the same texts and change together under the
    // mutex.
    static QHash<QString, std::shared_ptr<const Translation>> cache;
    static std::deque<QString> order;
    static std::mutex guard;
    {
        // The lock is released before translating, so one slow statement does not hold up other
        // threads. Two threads may then translate the same text at once, and both get a valid
        // result.
        const std::lock_guard<std::mutex> lock(guard);
        const auto found = cache.constFind(accessSql);
        if (found != cache.cend())
            return *found;
    }
    // A text that raises an error leaves here without being stored and is translated afresh next
    // time. The result is shared and constant, so callers may keep it after it has left the cache.
    auto translation = std::make_shared<const Translation>(Translate(accessSql));
    const std::lock_guard<std::mutex> lock(guard);
    if (cache.size() >= kLimit) {
        cache.remove(order.front());
        order.pop_front();
    }
    // Another thread may have stored the text meanwhile. A second entry in the queue would later
    // remove the map's single entry too early and put the two out of step.
    if (!cache.contains(accessSql)) {
        cache.insert(accessSql, translation);
        order.push_back(accessSql);
    }
    return translation;
}

QString TranslateSQL(const QString& accessSql) { return Translate(accessSql).sql; }

QString TranslateExpression(const QString& accessExpression)
{
    DebugMod::Proc trace(2102002);
    int parameters = 0;
    Tokens t = Tokenize(accessExpression, parameters);
    // An expression has no arguments to bind, for example in a default or a rule, so a bare "?" is
    // refused.
    if (parameters > 0)
        SyntaxError(accessExpression);
    RewriteWords(t);
    RewriteLike(t);
    t = RewriteConcat(t);
    // The top level is a condition, so x = 1 stays as it is, while a comparison used as a value
    // inside it, such as a call's argument, still becomes -1 or 0.
    t = JetBooleans(t, true);
    return JoinAll(t).trimmed();
}

QString QuoteName(const QString& name)
{
    // The name is stripped first, so any form is accepted and quoting twice does no harm: [My
    // Table] and "My Table" both give "My Table". A quote inside the name is doubled.
    QString bare = UnquoteName(name);
    bare.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + bare + QLatin1Char('"');
}

QString UnquoteName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // The size test keeps a lone "[" or quote from counting as both its opening and its closing.
    // One layer is taken off, and blanks inside the brackets stay part of the name.
    if (trimmed.size() >= 2 && ((trimmed.front() == QLatin1Char('[') && trimmed.back() == QLatin1Char(']')) ||
                                (trimmed.front() == QLatin1Char('`') && trimmed.back() == QLatin1Char('`'))))
        return trimmed.mid(1, trimmed.size() - 2);
    if (trimmed.size() >= 2 && trimmed.front() == QLatin1Char('"') && trimmed.back() == QLatin1Char('"'))
        return trimmed.mid(1, trimmed.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return trimmed;
}

QString CounterTable() { return QStringLiteral("MSysCounters"); }

// The statements must run in this order: the triggers update the counter's row, so the table and
// the row come first. IF NOT EXISTS and OR IGNORE let many counters share the table and leave a
// sequence that is already there as it stands.
QStringList CounterStatements(const Counter& counter)
{
    const QString table = QuoteName(counter.table);
    const QString column = QuoteName(counter.column);
    const QString key = QuoteLiteral(counter.table + QLatin1Char('.') + counter.column);
    // Both names go into one arg call, which replaces them in a single pass. With chained calls, a
    // "%2" inside a table name would itself be replaced.
    const QString trigger = QuoteName(QStringLiteral("kvcounter_%1_%2").arg(counter.table, counter.column));
    // A second trigger for rows that bring their own number. With the sequence at 4, an inserted
    // 10 moves it to 10 and the next row gets 11, while an inserted 2 leaves it at 4.
    const QString keep = QuoteName(QStringLiteral("kvcounterkeep_%1_%2").arg(counter.table, counter.column));
    const QString sequence = QuoteName(CounterTable());
    QStringList statements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Name\" TEXT(255) COLLATE NOCASE PRIMARY KEY, "
                       "\"Seq\" LONG NOT NULL DEFAULT 0)")
            .arg(sequence),
        QStringLiteral("INSERT OR IGNORE INTO %1 (\"Name\", \"Seq\") VALUES (%2, 0)").arg(sequence, key),
    };
    // Rows already in the table are numbered from 1 in rowid order, and the sequence is then set
    // to the highest number: three rows get 1, 2 and 3, and the next insert gets 4. In an empty
    // table max gives Null, which coalesce turns into 0.
    if (counter.fillExisting) {
        statements << QStringLiteral("UPDATE %1 SET %2 = kv_numbered.n FROM (SELECT rowid AS id, "
                                     "row_number() OVER (ORDER BY rowid) AS n FROM %1) AS kv_numbered "
                                     "WHERE %1.rowid = kv_numbered.id")
                          .arg(table, column)
                   << QStringLiteral("UPDATE %1 SET \"Seq\" = (SELECT coalesce(max(%2), 0) FROM %3) WHERE \"Name\" = %4")
                          .arg(sequence, column, table, key);
    }
    // A row inserted without a number takes the next one; a row inserted
    // with one moves the sequence past it. Numbers are never used twice.
    statements << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN NEW.%3 IS NULL BEGIN "
                                 "UPDATE %4 SET \"Seq\" = \"Seq\" + 1 WHERE \"Name\" = %5; "
                                 "UPDATE %2 SET %3 = (SELECT \"Seq\" FROM %4 WHERE \"Name\" = %5) WHERE rowid = NEW.rowid; "
                                 "END")
                      .arg(trigger, table, column, sequence, key)
               << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN NEW.%3 IS NOT NULL BEGIN "
                                 "UPDATE %4 SET \"Seq\" = max(\"Seq\", NEW.%3) WHERE \"Name\" = %5; "
                                 "END")
                      .arg(keep, table, column, sequence, key);
    return statements;
}

QString ColumnClause(const QString& name, int daoType, int size, bool autoIncrement, bool required)
{
    const QString quoted = QuoteName(name);
    QString clause = quoted + QLatin1Char(' ') + DaoType::DeclaredType(daoType, size, autoIncrement);
    switch (daoType) {
    case DaoType::Text: {
        // SQLite does not enforce the length in a type such as TEXT(50), so a CHECK does. Its
        // constraint is named through SizeRuleName, which ties the rule to its column.
        const int limit = size > 0 ? size : DaoType::DefaultTextSize;
        clause += QStringLiteral(" COLLATE NOCASE CONSTRAINT %1 CHECK (length(%2) <= %3)")
                      .arg(QuoteName(DaoErr::SizeRuleName(name)), quoted)
                      .arg(limit);
        break;
    }
    case DaoType::Memo:
    case DaoType::GUID:
        clause += QStringLiteral(" COLLATE NOCASE");
        break;
    case DaoType::Boolean:
        // Returns early because the clause already says NOT NULL; the test for required below
        // would add it a second time.
        return clause + QStringLiteral(" NOT NULL DEFAULT 0");
    default:
        break;
    }
    // A counter is inserted as Null and numbered by its trigger afterwards, so NOT NULL would
    // refuse the row before the trigger could fill it.
    if (required && !autoIncrement)
        clause += QStringLiteral(" NOT NULL");
    return clause;
}

}  // namespace AccessSql
