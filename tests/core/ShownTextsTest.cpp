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

// Texts that look like a placeholder and are data: what the anonymiser
// writes over a document's free text.
const QStringList kDataTexts = {QStringLiteral("xxx xxxx xxxx xxxx xxxx")};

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
    "refesh",     "yeilds",     "thoughout",
};

TEST(ShownTexts, NoTextHoldsAMisspeltWord)
{
    QStringList hits;
    for (const char* word : kMisspellings)
        hits << Matching(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(word)),
                                            QRegularExpression::CaseInsensitiveOption));
    EXPECT_TRUE(hits.isEmpty()) << hits.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
