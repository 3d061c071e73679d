/*
 * Walks the rows of an extract and stores a name derived from each description. The derivation is
 * a chain of text steps: CleanDescription evens out the blanks, then RemovePackSizes,
 * RemoveMultipackWords and DropTrailingNumber run in that order, twice over. Each of these three
 * splits the text at single blanks, empties the words to drop in place so that the positions of
 * the others stay valid, and lets JoinProductWords close the gaps.
 */
#include "imaging/GS1ProductNamesTool.h"

#include "core/GlobalX.h"
#include "core/ProgressMod.h"
#include "core/VariantConvert.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <QFile>

namespace {

bool LikeWord(const QString& word, const QString& pattern)
{
    return AccessFunctions::LikeMatches(pattern, word);
}

bool SameWord(const QString& word, const QString& other)
{
    return word.compare(other, Qt::CaseInsensitive) == 0;
}

bool IsNumericWord(const QString& word)
{
    return VariantConvert::IsNumeric(QVariant(word));
}

float NumericWordValue(const QString& word)
{
    return VariantConvert::ToSingle(QVariant(word));
}

// Joins the words with single blanks, collapses the blanks left by emptied
// words and trims the ends.
QString JoinProductWords(const QStringList& words)
{
    return GlobalX::ReplaceUntilStable(words.join(QLatin1Char(' ')), QStringLiteral("  "), QStringLiteral(" ")).trimmed();
}

// An extract the tool can write is a SQLite file; anything else (an Access
// file made elsewhere) is only read by the lookups, through a copy.
bool IsWritableExtract(const QString& path)
{
    QFile file(GlobalX::FileSystemPath(path));
    // A SQLite file begins with these 15 characters and a zero byte; the explicit length keeps
    // that byte in the comparison. A file that cannot be opened counts as not writable.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

}  // namespace

GS1ProductNamesTool::GS1ProductNamesTool()
{
    const QString units = QStringLiteral(
                              "mm;ml;l;litre;liter;litres;kg;kgs;kilogram;kilograms;g;gr;gram;grams;grm;gm;lt;"
                              "millilitre;pack;packs;pk;slice;slices;can;cans;ltr;ctn;ea;each;pcs;") +
                          QStringLiteral("tin;tins;cube;cubes;serve;serves;bulk;oz;ounce;ounces;tablet;tablets;tea "
                                         "bags;bags;kgm;kgms;kgs;gms;gm;") +
                          QStringLiteral("carton;cartons");
    // Each entry serves twice: as a whole word in IsUnitWord and as the ending of a word in
    // IsQuantityWord. A short entry such as l or g therefore also catches longer words that start
    // with a digit.
    m_unitWords = units.split(QLatin1Char(';'));
}

bool GS1ProductNamesTool::UpdateProductNames(const QString& refdatapath)
{
    if (!IsWritableExtract(refdatapath)) {
        GlobalX::ShowError(QStringLiteral("The GS1 extract ") + refdatapath +
                           QStringLiteral(" cannot be updated: only a database this program made can be written."));
        return false;
    }
    const std::shared_ptr<MyDatabase> db = DAODBEngine::OpenDatabase(refdatapath, false, false, false, true, true);
    const std::shared_ptr<MyRecordset> rs = db->OpenRecordset(
        QStringLiteral("SELECT GTIN,trade_item_description,productname FROM gs1info WHERE GTIN IS NOT NULL AND "
                       "trade_item_description IS NOT NULL"),
        DAOConst::dbOpenDynaset);
    if (!rs->IsEOF()) {
        // A DAO recordset counts only the rows visited so far, so going to the last row first
        // gives the progress bar the full number.
        rs->MoveLAst();
        rs->MoveFirst();
    }
    ProgressMod::ShowProgress(rs->RecordCount(), QString());
    while (!rs->IsEOF()) {
        MyFields fields = rs->Fields();
        const QString name = DeriveProductName(fields[QStringLiteral("trade_item_description")].value().toString());
        const QString stored = fields[QStringLiteral("productname")].value().toString();
        // Rows that already hold the derived name are not edited, so a repeated run writes little.
        // A Null name reads as "" and is written only when the description leaves some text.
        if (stored.compare(name, Qt::CaseInsensitive) != 0) {
            rs->Edit();
            GlobalDBFunctions::SetStrField(rs->Fields()[QStringLiteral("productname")], name);
            rs->Update();
        }
        ProgressMod::StepProgress(-1);
        rs->MoveNext();
    }
    ProgressMod::HideProgress();
    rs->CloseRS();
    db->CloseDB();
    return true;
}

QString GS1ProductNamesTool::DeriveProductName(const QString& description) const
{
    QString name = CleanDescription(description);
    // One pass can uncover a number for the next. "Brand Tuna 5 6 12 95g" first loses 95g with the
    // 12 before it, then the trailing 6; the second pass takes the 5 and leaves "Brand Tuna".
    for (int pass = 0; pass < 2; ++pass)
        name = DropTrailingNumber(RemoveMultipackWords(RemovePackSizes(name)));
    return name;
}

QString GS1ProductNamesTool::CleanDescription(const QString& text)
{
    QString clean = text;
    clean.replace(QLatin1Char('"'), QLatin1Char(' '));
    // An apostrophe goes without leaving a blank, so "Baker's" stays one word, while a quote or a
    // colon separates words.
    clean.remove(QLatin1Char('\''));
    clean.replace(QLatin1Char(':'), QLatin1Char(' '));
    return GlobalX::ReplaceUntilStable(clean, QStringLiteral("  "), QStringLiteral(" ")).trimmed();
}

// From the first pack size at the third word or later everything goes; a
// pack size in the second word goes alone. A number just before what went
// (a count) goes too, unless it is 2000 or more (a year).
QString GS1ProductNamesTool::RemovePackSizes(const QString& text) const
{
    QStringList words = text.split(QLatin1Char(' '));
    // Position of a possible count before the removed part; 999 stands for none found yet.
    qsizetype a = 999;
    bool removing = false;
    // The first word is not tested itself; it can go only as the number before a dropped second
    // word.
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString w = words.at(i);
        bool marked = false;
        if (IsQuantityWord(w)) {
            marked = true;
        } else if (LikeWord(w, QStringLiteral("[1234567890]*[1234567890]")) && !IsNumericWord(w)) {
            // Digits at both ends that do not form a number, as in 6x250. A plain number such as
            // 2010 is not marked, since it may be a year.
            marked = true;
        } else if (IsSizeWord(w)) {
            marked = true;
        } else if (IsUnitWord(w)) {
            // A unit counts only behind a number: "95 g" goes whole, while the last word of "Brand
            // Cola Can" stays. Setting a to i - 2 lets a count before that number be checked after
            // the loop.
            if (IsNumericWord(words.at(i - 1))) {
                words[i - 1].clear();
                a = i - 2;
                removing = true;
            }
        } else if (SameWord(w, QStringLiteral("x"))) {
            if (IsNumericWord(words.at(i - 1))) {
                words[i - 1].clear();
                a = i - 2;
            }
            marked = true;
        } else if (IsCountWord(w)) {
            marked = true;
        }
        if (marked)
            removing = true;
        if (removing) {
            words[i].clear();
            if (i < 2) {
                removing = false;
                a = 999;
            }
            // Later words lie behind a, so the position before the first dropped word is kept.
            if (i < a)
                a = i - 1;
        }
    }
    // In "Brand Cola 24 375ml" the size at position 3 gives a = 2, and the 24 goes. In "Brand Wine
    // 2010 750ml" the same position holds 2010, which stays.
    if (a >= 0 && a < 999 && a < words.size() && IsNumericWord(words.at(a)) && NumericWordValue(words.at(a)) < 2000)
        words[a].clear();
    return JoinProductWords(words);
}

QString GS1ProductNamesTool::RemoveMultipackWords(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& w = words.at(i);
        // MP may carry one or two digits, as in MP6 or MP12; a longer word such as MP300 stays.
        if (SameWord(w, QStringLiteral("multipack")) || SameWord(w, QStringLiteral("multipacks")) ||
            SameWord(w, QStringLiteral("mp")) || LikeWord(w, QStringLiteral("MP[1234567890]")) ||
            LikeWord(w, QStringLiteral("MP[1234567890][1234567890]")))
            words[i].clear();
    }
    return JoinProductWords(words);
}

// A trailing number goes unless it reads as a year (1900 to 3000); "12x" is read as 12.
QString GS1ProductNamesTool::DropTrailingNumber(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    // A name of one or two words keeps its number, so "Brand 42" is not cut down to the brand.
    if (words.size() <= 2)
        return JoinProductWords(words);
    QString last = words.last();
    // "Max" ends in x too, but "Ma" is no number and the word stays. Only this copy is shortened;
    // the word in the list is cleared whole.
    if (LikeWord(last, QStringLiteral("*x")))
        last = last.left(last.size() - 1).trimmed();
    if (IsNumericWord(last)) {
        const float value = NumericWordValue(last);
        if (value < 1900 || value > 3000)
            words.last().clear();
    }
    return JoinProductWords(words);
}

bool GS1ProductNamesTool::IsQuantityWord(const QString& word) const
{
    // "95g" and "x6pk" qualify; "95" lacks the unit and "Mug" the leading digit.
    if (!StartsWithDigit(word) && !LikeWord(word, QStringLiteral("x[1234567890]*")))
        return false;
    for (const QString& unit : m_unitWords)
        if (LikeWord(word, QStringLiteral("*") + unit))
            return true;
    return false;
}

bool GS1ProductNamesTool::IsSizeWord(const QString& word)
{
    return SameWord(word, QStringLiteral("size"));
}

bool GS1ProductNamesTool::StartsWithDigit(const QString& word)
{
    return LikeWord(word, QStringLiteral("[1234567890]*"));
}

bool GS1ProductNamesTool::IsCountWord(const QString& word)
{
    // The first pattern needs at least two digits, as in 24s; the second covers 6s.
    return LikeWord(word, QStringLiteral("[1234567890]*[1234567890]s")) || LikeWord(word, QStringLiteral("[1234567890]s"));
}

bool GS1ProductNamesTool::IsUnitWord(const QString& word) const
{
    for (const QString& unit : m_unitWords)
        if (SameWord(word, unit))
            return true;
    return false;
}
