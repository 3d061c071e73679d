/*
 * Checks how INIFile turns text into ordered key and value entries, looks them up, and writes them
 * back to disk. The first tests read from strings; the later ones use real files in a temporary
 * folder and compare the saved bytes exactly. Failing calls go through ErrorOf, which gives the
 * error number, or 0 when nothing was raised. Several tests then look at what the object still
 * holds after a failure, because that decides whether a later Save can overwrite a file.
 */
#include "core/INIFile.h"
#include "core/KvError.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Entries = QList<QPair<QString, QString>>;

// A file that cannot be opened reads as empty, which fails any comparison with expected bytes. No
// text mode is set, so line ends arrive unchanged.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion leaves only this helper, not the calling test. The file is closed when the helper
// returns, so the bytes are written out before an INIFile opens it.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct ParseCase {
    const char* name;
    QString text;
    Entries entries;
};

TEST(INIFileTest, Parse)
{
    // A line makes an entry only when it holds exactly one equals sign, which is why a section
    // heading and "a=b=c" both give nothing. Only a carriage return ends a line, so "x=1\ny=2" is
    // a single line with two signs and is skipped as well. Blanks are trimmed but tabs are not.
    const ParseCase cases[] = {
        {"blanks around key and value go", "Key = Value", {{"Key", "Value"}}},
        {"two signs make no entry", "a=b=c", {}},
        {"a lone line feed does not end a line", "x=1\ny=2", {}},
        {"a lone carriage return ends a line", "x=1\ry=2", {{"x", "1"}, {"y", "2"}}},
        {"CR LF lines", "x=1\r\ny=2\r\n", {{"x", "1"}, {"y", "2"}}},
        {"the key may be empty", "=z", {{"", "z"}}},
        {"sections are ignored", "[Sec]\r\nk=v", {{"k", "v"}}},
        {"a tab stays part of the key", "\tk=v", {{"\tk", "v"}}},
        {"a remark sign begins a key", ";note=1", {{";note", "1"}}},
        {"an empty text", "", {}},
        {"blank values", "k=\r\n  =  ", {{"k", ""}, {"", ""}}},
    };
    for (const ParseCase& c : cases) {
        INIFile ini;
        ini.InitFromString(c.text);
        EXPECT_EQ(ini.Entries(), c.entries) << c.name;
    }
}

struct LookupCase {
    const char* name;
    QString text;
    QString key;
    QString value;
};

TEST(INIFileTest, Lookup)
{
    // An empty result does not tell a missing key from a key with a blank value; only the entries
    // show the difference.
    const LookupCase cases[] = {
        {"keys ignore case", "Key = Value", "KEY", "Value"},
        {"a skipped line gives nothing", "a=b=c", "a", ""},
        {"the empty key", "=z", "", "z"},
        {"a tab before the key hides it", "\tk=v", "k", ""},
        {"a missing key reads empty", "k=v", "other", ""},
    };
    for (const LookupCase& c : cases) {
        INIFile ini;
        ini.InitFromString(c.text);
        EXPECT_EQ(ini.value(c.key), c.value) << c.name;
    }
}

TEST(INIFileTest, DuplicateKeyStopsTheRead)
{
    INIFile ini;
    EXPECT_EQ(TestSupport::ErrorOf([&] { ini.InitFromString(QStringLiteral("A=1\r\nb=2\r\na=2\r\nc=3")); }),
              ErrNo::KeyAlreadyExists);
    // "a" repeats "A" because case is ignored. The entries before the repeated key stay, and the
    // line after it is never read.
    EXPECT_EQ(ini.Entries(), (Entries{{"A", "1"}, {"b", "2"}}));
}

TEST(INIFileTest, TooManyLinesOverflow)
{
    INIFile ini;
    // Blank lines count as well. A text with n carriage returns falls into n + 1 pieces, so this
    // one has one piece more than kMaxLines, and the next one exactly as many.
    EXPECT_EQ(TestSupport::ErrorOf([&] { ini.InitFromString(QString(INIFile::kMaxLines, QLatin1Char('\r'))); }),
              ErrNo::Overflow);
    EXPECT_EQ(TestSupport::ErrorOf([&] { ini.InitFromString(QString(INIFile::kMaxLines - 1, QLatin1Char('\r'))); }),
              0);
}

TEST(INIFileTest, SetValueKeepsPlaceAndFirstSpelling)
{
    INIFile ini;
    ini.InitFromString(QStringLiteral("TestMode=false\r\nb=2"));
    // The key is found despite its case, so the value changes in place under the old spelling. A
    // key that is not found goes to the end.
    ini.SetValue(QStringLiteral("TESTMODE"), QStringLiteral("TRUE"));
    ini.SetValue(QStringLiteral("New"), QStringLiteral("n"));
    EXPECT_EQ(ini.Entries(), (Entries{{"TestMode", "TRUE"}, {"b", "2"}, {"New", "n"}}));

    INIFile fresh;  // before any read, keys compare exactly
    fresh.SetValue(QStringLiteral("k"), QStringLiteral("1"));
    fresh.SetValue(QStringLiteral("K"), QStringLiteral("2"));
    EXPECT_EQ(fresh.Count(), 2);
}

// Each test gets its own fixture and so its own folder, which is removed afterwards. The tests can
// therefore use the same file names.
class INIFileOnDisk : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(INIFileOnDisk, SaveWritesCrLfLinesInOrder)
{
    WriteAll(Path("kv.ini"), "b=2\r\n\r\n[x]\r\na = 1\r\n");
    INIFile ini;
    ini.InitFromFile(Path("kv.ini"));
    EXPECT_EQ(ini.FileName(), Path("kv.ini"));
    ini.Save();
    // Save writes the entries and nothing else, so the blank line, the section heading and the
    // blanks around the sign are gone.
    EXPECT_EQ(ReadAll(Path("kv.ini")), QByteArray("b=2\r\na=1\r\n"));
}

TEST_F(INIFileOnDisk, TextIsWindows1252BothWays)
{
    // The literal is split after \xDF because the letter e would otherwise be read as another hex
    // digit. The byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so
    // it tells the two encodings apart.
    WriteAll(Path("w.ini"), "Gr\xF6\xDF" "e=\x80 5\r\n");
    INIFile ini;
    ini.InitFromFile(Path("w.ini"));
    EXPECT_EQ(ini.value(QStringLiteral("größe")), QStringLiteral("€ 5"));
    ini.SetValue(QStringLiteral("Café"), QStringLiteral("ü"));
    ini.Save();
    EXPECT_EQ(ReadAll(Path("w.ini")), QByteArray("Gr\xF6\xDF" "e=\x80 5\r\nCaf\xE9=\xFC\r\n"));
}

TEST_F(INIFileOnDisk, ZeroByteDoesNotEndTheText)
{
    // The length is given because the array would otherwise end at the zero byte: 6 bytes for the
    // first line and 5 for the second.
    WriteAll(Path("z.ini"), QByteArray("a=1\0\r\nb=2\r\n", 11));
    INIFile ini;
    ini.InitFromFile(Path("z.ini"));
    EXPECT_EQ(ini.value(QStringLiteral("b")), QStringLiteral("2"));
}

TEST_F(INIFileOnDisk, EmptyFileGivesAnEmptyStore)
{
    WriteAll(Path("empty.ini"), "");
    INIFile ini;
    // Gives the store an entry first, so the count of 0 below proves that reading an empty file
    // clears it.
    ini.InitFromString(QStringLiteral("old=1"));
    ini.InitFromFile(Path("empty.ini"));
    EXPECT_EQ(ini.Count(), 0);
    EXPECT_EQ(ini.FileName(), Path("empty.ini"));
}

TEST_F(INIFileOnDisk, MissingFileIsReportedAndNotCreated)
{
    WriteAll(Path("kv.ini"), "k=v\r\n");
    INIFile ini;
    ini.InitFromFile(Path("kv.ini"));
    EXPECT_EQ(TestSupport::ErrorOf([&] { ini.InitFromFile(Path("missing.ini")); }), ErrNo::FileNotFound);
    EXPECT_FALSE(QFile::exists(Path("missing.ini")));
    // A missing file is noticed before anything is cleared, so the former entries and file name
    // are kept.
    EXPECT_EQ(ini.value(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_EQ(ini.FileName(), Path("kv.ini"));
}

TEST_F(INIFileOnDisk, FailedReadsLeaveNothingToSaveOver)
{
    WriteAll(Path("kv.ini"), "k=v\r\n");
    WriteAll(Path("dup.ini"), "k=1\r\nK=2\r\n");
    INIFile ini;
    ini.InitFromFile(Path("kv.ini"));
    EXPECT_EQ(TestSupport::ErrorOf([&] { ini.InitFromFile(Path("dup.ini")); }), ErrNo::KeyAlreadyExists);
    // Unlike a missing file, a read that fails on its content also drops the file name. Save then
    // has no target, and the half-read entries cannot replace kv.ini.
    EXPECT_EQ(ini.FileName(), QString());
    EXPECT_NE(TestSupport::ErrorOf([&] { ini.Save(); }), 0);
    EXPECT_EQ(ReadAll(Path("kv.ini")), QByteArray("k=v\r\n"));

    INIFile fromText;
    fromText.InitFromString(QStringLiteral("k=v"));
    EXPECT_NE(TestSupport::ErrorOf([&] { fromText.Save(); }), 0);
}

TEST_F(INIFileOnDisk, FailedSaveKeepsTheFormerFile)
{
    WriteAll(Path("kv.ini"), "k=v\r\n");
    INIFile ini;
    ini.InitFromFile(Path("kv.ini"));
    // The saved line would take 68 bytes, well above the limit of 16 set below.
    ini.SetValue(QStringLiteral("k"), QString(64, QLatin1Char('x')));
    int error = 0;
    {
        // The inner block ends the limit before the results are checked, so it covers the save
        // alone. The error is declared outside to outlive it.
        TestSupport::FileSizeLimit full(16);
        error = TestSupport::ErrorOf([&] { ini.Save(); });
    }
    EXPECT_EQ(error, ErrNo::PathFileAccess);
    // A save that emptied the file before writing the new text would fail here.
    EXPECT_EQ(ReadAll(Path("kv.ini")), QByteArray("k=v\r\n"));
}

}  // namespace
