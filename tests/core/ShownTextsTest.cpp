// The texts the program can show, read as they stand in its sources (every
// string literal under src/): none is a note to a developer, and none holds
// a word misspelt as the program's texts once held them or as English is
// commonly misspelt. The files' own names (temporary file templates end in
// "XXXXXX") are not texts a user reads.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Literal {
    QString where;  // file:line
    QString text;
};

const QList<Literal>& SourceLiterals()
{
    static const QList<Literal> literals = [] {
        QList<Literal> found;
        static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
        const QString root = QStringLiteral(KV_SOURCE_DIR "/src");
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (qsizetype n = 0; n < lines.size(); ++n) {
                const QString line = lines[n].trimmed();
                if (line.startsWith(QLatin1String("#include")) || line.startsWith(QLatin1String("//")))
                    continue;
                for (const QRegularExpressionMatch& m : literal.globalMatch(lines[n]))
                    found.append({QDir(root).relativeFilePath(file.fileName()) + QLatin1Char(':') +
                                      QString::number(n + 1),
                                  m.captured(1)});
            }
        }
        return found;
    }();
    return literals;
}

// Texts that look like a placeholder or a misspelling and are data: what
// the anonymiser writes over a document's free text, and the key the diet
// history's first meal is stored under, as older versions wrote it.
const QStringList kDataTexts = {QStringLiteral("xxx xxxx xxxx xxxx xxxx"), QStringLiteral("Brekfast")};

// The literals the pattern finds, each with where it stands.
QStringList Matching(const QRegularExpression& pattern)
{
    QStringList hits;
    for (const Literal& l : SourceLiterals())
        if (!kDataTexts.contains(l.text) && pattern.match(l.text).hasMatch())
            hits << l.where + QStringLiteral(": \"") + l.text + QLatin1Char('"');
    return hits;
}

TEST(ShownTexts, TheSourcesAreRead)
{
    EXPECT_GT(SourceLiterals().size(), 10000) << "the scan found the program's sources";
}

struct Placeholder {
    const char* what;
    const char* pattern;
};

class ShownTextPlaceholders : public ::testing::TestWithParam<Placeholder> {};

TEST_P(ShownTextPlaceholders, NoTextIsANoteToADeveloper)
{
    const QRegularExpression pattern(QString::fromLatin1(GetParam().pattern), QRegularExpression::CaseInsensitiveOption);
    ASSERT_TRUE(pattern.isValid());
    const QStringList hits = Matching(pattern);
    EXPECT_TRUE(hits.isEmpty()) << GetParam().what << ":\n" << hits.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ShownTextPlaceholders,
    ::testing::Values(Placeholder{"a word of x's held for the text to come", R"((^|[\s(])x{3,}([\s).,]|$))"},
                      Placeholder{"a reminder", R"(\bremember (to|if)\b)"},
                      Placeholder{"what a command is still to do", R"(\bjust save the doc\b|\bdisplay dialog listing\b)"},
                      Placeholder{"a to-do", R"(\bTODO\b|\bFIXME\b|\bTBD\b)"}),
    [](const ::testing::TestParamInfo<Placeholder>& info) { return "Pattern" + std::to_string(info.index); });

// Words the program's texts misspelt, and English's common misspellings.
const char* const kMisspellings[] = {
    "flexibilty", "verson",     "verion",       "retreive",    "reponse",    "compacxt",   "caluclate",
    "remembeerr", "defsault",   "begining",     "recieve",     "seperate",   "occured",    "accomodate",
    "adress",     "untill",     "wich",         "lenght",      "existant",   "sucessful",  "succesful",
    "neccessary", "occurence",  "definately",   "publically",  "calender",   "enviroment", "goverment",
    "independant", "noticable", "ocurred",      "paramter",    "prefered",   "refered",    "relevent",
    "reciept",    "transfered", "truely",       "wierd",       "acheive",    "arguement",  "beleive",
    "availible",  "avaliable",  "choosen",      "dissapear",   "immediatly", "knowlege",   "millenium",
    "occassion",  "persistant", "posession",    "recomend",    "tommorow",   "visable",    "wether",
    "sucess",     "specfied",   "speficied",    "langauge",    "threshhold", "becuase",    "containg",
    "databse",    "nutirent",   "nutrtion",     "ingrediant",  "recipie",    "quanity",    "measurment",
    "refesh",     "yeilds",     "thoughout",  "brekfast",    "datebase",   "adnd",       "pases",
};

// Words spelt right in the wrong place: "where" for "were", "though" for
// "through", "to" for "do", "he" for "the".
const char* const kMisusedWords[] = {
    "where found", "guides you though", "guide you though", "which \\w+ to you", "adjacent to he",
};

// Every word or phrase of the lists, as whole words.
QList<QRegularExpression> MisspeltPatterns()
{
    QList<QRegularExpression> patterns;
    for (const char* word : kMisspellings)
        patterns << QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(word)),
                                       QRegularExpression::CaseInsensitiveOption);
    for (const char* phrase : kMisusedWords)
        patterns << QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(phrase)),
                                       QRegularExpression::CaseInsensitiveOption);
    return patterns;
}

TEST(ShownTexts, NoTextHoldsAMisspeltWord)
{
    QStringList hits;
    for (const QRegularExpression& pattern : MisspeltPatterns())
        hits << Matching(pattern);
    EXPECT_TRUE(hits.isEmpty()) << hits.join(QLatin1Char('\n')).toStdString();
}

// What the program ships for a user to read: the help pages, the guidance,
// the templates' and the sample's texts, the publisher's pages.
TEST(ShownTexts, NoShippedTextHoldsAMisspeltWord)
{
    const QString root = QStringLiteral(KV_SOURCE_DIR "/resources");
    const QList<QRegularExpression> patterns = MisspeltPatterns();
    QStringList hits;
    int read = 0;
    QDirIterator it(root,
                    {QStringLiteral("*.htm"), QStringLiteral("*.html"), QStringLiteral("*.txt"), QStringLiteral("*.tsv"),
                     QStringLiteral("*.xml"), QStringLiteral("*.xsl"), QStringLiteral("*.sql"), QStringLiteral("*.md")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++read;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype n = 0; n < lines.size(); ++n)
            for (const QRegularExpression& pattern : patterns)
                if (!kDataTexts.contains(lines[n].trimmed()) && pattern.match(lines[n]).hasMatch())
                    hits << QDir(root).relativeFilePath(file.fileName()) + QLatin1Char(':') + QString::number(n + 1) +
                                QStringLiteral(": ") + pattern.pattern();
    }
    EXPECT_GT(read, 10) << "the shipped texts were found";
    EXPECT_TRUE(hits.isEmpty()) << hits.join(QLatin1Char('\n')).toStdString();
}

// The list's phrases catch the misuse and leave the right use alone.
TEST(ShownTexts, TheMisusedWordsAreFoundOnlyWhereMisused)
{
    const QList<QRegularExpression> patterns = MisspeltPatterns();
    const auto caught = [&](const char* text) {
        for (const QRegularExpression& pattern : patterns)
            if (pattern.match(QString::fromLatin1(text)).hasMatch())
                return true;
        return false;
    };
    EXPECT_TRUE(caught("No user permissions where found"));
    EXPECT_TRUE(caught("Which drive to you want to import data from?"));
    EXPECT_TRUE(caught("This wizard guides you though the steps"));
    EXPECT_TRUE(caught("Brekfast"));
    EXPECT_FALSE(caught("No user permissions were found"));
    EXPECT_FALSE(caught("Which drive do you want to import data from?"));
    EXPECT_FALSE(caught("This wizard guides you through the steps"));
    EXPECT_FALSE(caught("Breakfast"));
}

}  // namespace
