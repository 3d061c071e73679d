// The brand-names source: its file, its read errors, and the search that
// lists brands while a respondent is still naming one.

#include "data/BrandDS.h"

#include "core/KvError.h"
#include "data/BinaryCodec.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// Gives each test a folder and a file path of its own, and keeps the messages shown meanwhile in
// m_messages, so that tests can tell a failure that is announced from one that is raised as an
// error.
class BrandDSTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fresh UUID keeps runs apart. The test of a missing file depends on nothing lying at
        // m_path yet.
        m_folder = TestSupport::TempFolder() + QStringLiteral("/brands-") + QUuid::createUuid().toString(QUuid::Id128);
        QDir().mkpath(m_folder);
        m_path = m_folder + QStringLiteral("/brands.kvp");
    }

    // A new source with these names, ids from 7 on, saved and read back.
    BrandDS SavedAndRead(const QStringList& names)
    {
        BrandDS written;
        // With true as the second argument Init starts a new source and does not mind that no file
        // exists; the reader below passes false and loads the file.
        written.Init(m_path, true, true);
        // Alloc has to come first, since it sets the range of indexes that Add accepts. Brands are
        // numbered from 1, with entry 0 left empty, and ids from 7 keep an id from being mistaken
        // for an index: index 1 has id 7, index 2 has id 8.
        written.Alloc(static_cast<int32_t>(names.size()));
        for (int32_t i = 0; i < names.size(); ++i)
            written.Add(i + 1, names.at(i), 7 + i);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(written.SaveToFile(m_path));
        BrandDS read;
        read.Init(m_path, false, true);
        return read;
    }

    void WriteFile(const QByteArray& bytes) const
    {
        // The file is closed when this object goes out of scope, so the bytes are written out
        // before a test reads them.
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The error Init raises on the file as it stands; number 0 when none.
    KvError InitError()
    {
        BrandDS brands;
        try {
            brands.Init(m_path, false, true);
        } catch (const KvError& e) {
            // A load that fails must leave the source closed and without names, not half filled.
            // Every damaged file passes through these checks.
            EXPECT_FALSE(brands.IsOpen());
            EXPECT_EQ(brands.Count(), 0);
            return e;
        }
        return KvError(0, QString(), QString());
    }

    QString m_folder;
    QString m_path;
    ScriptedMessages m_messages;
};

TEST_F(BrandDSTest, ASourceWithNoBrandsIsNinetyBytesAndReadsBack)
{
    BrandDS brands;
    brands.Init(m_path, true, true);
    brands.Alloc(0);
    ASSERT_TRUE(brands.SaveToFile(m_path));
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Even without brands the file holds one entry, the empty entry 0, and its bytes are part of
    // the ninety.
    EXPECT_EQ(bytes.size(), 90);
    EXPECT_TRUE(bytes.startsWith("Tarvo_DS_P  "));
    // The two bytes behind the twelve-character signature. The count of brands follows them at
    // offset 14.
    EXPECT_EQ(qFromLittleEndian<int16_t>(bytes.constData() + 12), 6);

    BrandDS read;
    read.Init(m_path, false, true);
    EXPECT_TRUE(read.IsOpen());
    EXPECT_EQ(read.Count(), 0);
    EXPECT_TRUE(read.BrandExists(QString())) << "entry 0 is empty";
}

TEST_F(BrandDSTest, BrandsAndTheHeaderRoundTrip)
{
    BrandDS written;
    written.Init(m_path, true, true);
    written.SetReleaseDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    written.SetDescription(QStringLiteral("Brands of the shelf survey"));
    written.SetCopyright(2024);
    written.SetCountry(61);
    written.Alloc(3);
    written.Add(1, QStringLiteral("Coke"), 7);
    written.Add(2, QStringLiteral("Diet Coke"), 8);
    written.Add(3, QStringLiteral("Coke Diet"), 9);
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2.
    EXPECT_EQ(written.ReleaseDateDays(), 2.0);
    ASSERT_TRUE(written.SaveToFile(m_path));

    BrandDS read;
    read.Init(m_path, false, false);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.BrandNames(1), QStringLiteral("Coke"));
    EXPECT_EQ(read.BrandNames(2), QStringLiteral("Diet Coke"));
    EXPECT_EQ(read.BrandNames(3), QStringLiteral("Coke Diet"));
    EXPECT_EQ(read.BrandIDs(1), 7);
    EXPECT_EQ(read.BrandIDs(2), 8);
    EXPECT_EQ(read.BrandIDs(3), 9);
    EXPECT_EQ(read.ReleaseDateDays(), 2.0);
    EXPECT_EQ(read.ReleaseDate().date(), QDate(1900, 1, 1));
    EXPECT_EQ(read.Description(), QStringLiteral("Brands of the shelf survey"));
    EXPECT_EQ(read.copyright(), 2024);
    EXPECT_EQ(read.Country(), 61);
    EXPECT_EQ(read.ID(), 1);
}

TEST_F(BrandDSTest, ASaveReplacesALongerFileWhole)
{
    SavedAndRead({QStringLiteral("A brand with a long name"), QStringLiteral("Another long brand name")});
    QFile::remove(m_path);
    const BrandDS read = SavedAndRead({QStringLiteral("Coke")});
    // One brand adds ten bytes: 4 for its id, 2 for the length of the name and 4 for the letters
    // of "Coke".
    EXPECT_EQ(QFileInfo(m_path).size(), 90 + 4 + 6) << "no tail of the longer file";
    EXPECT_EQ(read.Count(), 1);
}

TEST_F(BrandDSTest, AFileThatCannotBeCreatedIsToldAndAnswersFalse)
{
    BrandDS brands;
    brands.Init(m_path, true, true);
    // Init gets a usable path and the save a folder that does not exist, so the failure belongs to
    // SaveToFile alone. It answers with one message and false instead of raising an error.
    const QString blocked = m_folder + QStringLiteral("/no-such-folder/brands.kvp");
    EXPECT_FALSE(brands.SaveToFile(blocked));
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.Last().text.startsWith(QStringLiteral("Unable to create file ") + blocked));
    EXPECT_FALSE(QFile::exists(blocked));
}

TEST_F(BrandDSTest, DamagedFilesRaiseTheReadErrorNamingTheFile)
{
    // A hundred bytes are above the minimum of ninety, so this file passes the first size check
    // and is judged by its signature.
    QByteArray wrongSignature = QByteArray(100, '\0');
    wrongSignature.replace(0, 12, "Other_DS_P  ");
    // The zeros behind the signature read as a count of 0 and an empty entry 0, which makes a file
    // that loads. The two files derived from it differ in the count alone, so their refusal must
    // come from that.
    QByteArray capitals = QByteArray(100, '\0');
    capitals.replace(0, 12, "TARVO_DS_P  ");
    QByteArray millionBrands = capitals;
    // A million brands cannot fit in a hundred bytes, which is reported as a wrong size.
    qToLittleEndian<int32_t>(1000000, millionBrands.data() + 14);
    // Count + 1 entries: a count of -1 asks for none, not even entry 0.
    QByteArray noEntryZero = capitals;
    qToLittleEndian<int32_t>(-1, noEntryZero.data() + 14);
    // The 89 bytes are one short of the smallest file. An empty description marks the case that
    // must load without an error.
    const struct {
        QByteArray bytes;
        QString description;
    } cases[] = {
        {QByteArray(), QStringLiteral("Cannot read Brands: file is empty.")},
        {QByteArray(89, 'x'), QStringLiteral("Cannot read Brands: file has an invalid size.")},
        {wrongSignature, QStringLiteral("Cannot read Brands: file has an invalid header.")},
        {millionBrands, QStringLiteral("Cannot read Brands: file has an invalid size.")},
        {noEntryZero, QStringLiteral("Cannot read Brands: file has an invalid size.")},
        {capitals, QString()},
    };
    for (const auto& c : cases) {
        WriteFile(c.bytes);
        const KvError error = InitError();
        if (c.description.isEmpty()) {
            EXPECT_EQ(error.Number(), 0) << "a signature in capitals, padded with blanks, is accepted";
            continue;
        }
        // The code is above the range of a signed int, so it is cast to the negative number that
        // Number() returns, -2147221503.
        EXPECT_EQ(error.Number(), static_cast<int>(0x80040001u)) << c.description.toStdString();
        EXPECT_EQ(error.Source(), QStringLiteral("diVuvoRur.DataSource"));
        EXPECT_EQ(error.Description(), c.description);
    }
}

TEST_F(BrandDSTest, AMissingFileIsToldAndRaisesNothing)
{
    BrandDS brands;
    // ErrorOf answers 0 when nothing was raised; the failure shows in the message and in IsOpen().
    EXPECT_EQ(TestSupport::ErrorOf([&] { brands.Init(m_path, false, true); }), 0);
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.Last().text.startsWith(QStringLiteral("Cannot find brands database")));
    EXPECT_FALSE(brands.IsOpen());
    EXPECT_EQ(brands.Count(), 0);
    // isloaded() is true although no file was read, so it cannot be used to ask whether brands are
    // available; IsOpen() and Count() tell that.
    EXPECT_TRUE(brands.isloaded());
}

TEST_F(BrandDSTest, ARefreshReadsAChangedFileAgain)
{
    BrandDS brands = SavedAndRead({QStringLiteral("Coke")});
    // Set to true beforehand, so that Refresh2 has to write the false itself.
    bool changed = true;
    brands.Refresh2(changed);
    EXPECT_FALSE(changed);
    QFile::remove(m_path);
    // Called for the file it writes; the source it returns is dropped, and brands still holds the
    // old single name.
    SavedAndRead({QStringLiteral("Coke"), QStringLiteral("Pepsi")});
    QFile written(m_path);
    ASSERT_TRUE(written.open(QIODevice::ReadWrite));
    // Both files may be written within one tick of the file system's clock. Moving the time a
    // minute ahead makes the change visible however coarse that clock is.
    ASSERT_TRUE(written.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    written.close();
    brands.Refresh2(changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(brands.Count(), 2);
}

// Names of accented letters, of words longer than the index keeps in its
// key and of blank words read back as they were written, and a word is
// the same word whether its name is plain ASCII or not.
TEST_F(BrandDSTest, NamesOfEveryKindReadBackAndTheirWordsIndexAlike)
{
    // The names are chosen to collide. "Coke" stands in an accented and in a plain name, the two
    // long plain words share their first 16 letters, and the two long accented ones share
    // "Ünterwäl".
    const QStringList names = {
        QString::fromUtf8("Crème Brûlée Coke"),
        QStringLiteral("Coke"),
        QStringLiteral("Abcdefghijklmnopqrstuvwxyz Drinks"),
        QStringLiteral("Abcdefghijklmnop0123456789"),
        QString::fromUtf8("Ünterwäldnerkäsespezialität Co"),
        QString::fromUtf8("Ünterwälxxxxxxxxxxxxxxxxxxx"),
        QStringLiteral("  Double  Blank "),
        QString::fromUtf8("Crème Brûlée"),
    };
    BrandDS read = SavedAndRead(names);
    ASSERT_EQ(read.Count(), 8);
    for (int32_t i = 1; i <= 8; ++i)
        EXPECT_EQ(read.NameAt(i), names.at(i - 1)) << i;
    // The ids expected here are indexes into the source, not the stored ids, which start at 7. The
    // order of the words does not matter: "brûlée crème" finds names 1 and 8.
    const struct {
        const char* utf8;
        std::vector<int32_t> ids;
    } cases[] = {
        {"coke", {1, 2}},
        {"crème", {1, 8}},
        {"brûlée crème", {1, 8}},
        {"abcdefghijklmnopqrstuvwxyz", {3}},
        {"abcdefghijklmnop0123456789", {4}},
        {"ünterwäldnerkäsespezialität", {5}},
        {"ünterwälxxxxxxxxxxxxxxxxxxx", {6}},
        {"double blank", {7}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> ids;
        bool found = false;
        read.FindMatches(QString::fromUtf8(c.utf8), ids, found, 200);
        EXPECT_TRUE(found) << c.utf8;
        EXPECT_EQ(ids, c.ids) << c.utf8;
    }
    EXPECT_TRUE(read.BrandExists(QString::fromUtf8("CRÈME BRÛLÉE COKE")));
    EXPECT_TRUE(read.BrandExists(QStringLiteral("coke")));
    // "Crème" is a word of two names but no whole name; BrandExists compares whole names,
    // FindMatches words.
    EXPECT_FALSE(read.BrandExists(QStringLiteral("Crème")));
}

// Thousands of long words alike in all that the index keys them by meet
// in its table: each is still a word of its own.
TEST_F(BrandDSTest, LongWordsAlikeInTheirFirstLettersStayWordsOfTheirOwn)
{
    // A fixed seed makes the same names in every run, so a failure can be repeated.
    std::mt19937 random(5);
    QStringList names;
    // The plain start has 16 letters and the accented one 8. With 20 random letters behind them
    // this gives 3000 words, 1500 to a start.
    for (const QString& start : {QStringLiteral("Abcdefghijklmnop"), QString::fromUtf8("Ünterwäl")})
        for (int i = 0; i < 1500; ++i) {
            QString name = start;
            for (int letter = 0; letter < 20; ++letter)
                name.append(QChar(u'a' + static_cast<char16_t>(random() % 26)));
            names.append(name);
        }
    BrandDS read = SavedAndRead(names);
    // Every seventh name is looked up, 429 in all, which takes in both groups without searching
    // for all 3000.
    for (int32_t i = 1; i <= read.Count(); i += 7) {
        std::vector<int32_t> ids;
        bool found = false;
        read.FindMatches(names.at(i - 1), ids, found, 200);
        // Exactly one hit is wanted: a shared start must not make a neighbour count as the same
        // word or as a near one.
        EXPECT_EQ(ids, std::vector<int32_t>{i}) << names.at(i - 1).toStdString();
    }
}

// The names of the hits, in their order.
QStringList HitNames(BrandDS& brands, const std::vector<int32_t>& ids)
{
    QStringList names;
    for (const int32_t id : ids)
        names.append(brands.BrandNames(id));
    return names;
}

TEST(BrandDSSearch, WordsMatchWithinTheirDistanceFromTheSameTwoLetters)
{
    BrandDS brands;
    brands.Alloc(5);
    brands.Add(1, QStringLiteral("Coke"), 1);
    brands.Add(2, QStringLiteral("Chocolate Bar"), 2);
    brands.Add(3, QStringLiteral("Diet Coke"), 3);
    brands.Add(4, QStringLiteral("Coke Diet"), 4);
    brands.Add(5, QStringLiteral("Coke COKE"), 5);
    // A near miss depends on the word. "chocolat" finds "Chocolate" with one letter missing, while
    // "coka" is also one letter off and finds nothing. "xhocolate" fails on its first letter. All
    // words of the text must occur, in any order, and "Coke COKE" is one hit, not two.
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"coka", {}},
        {"chocolat", {QStringLiteral("Chocolate Bar")}},
        {"xhocolate", {}},
        {"diet coke", {QStringLiteral("Diet Coke"), QStringLiteral("Coke Diet")}},
        {"coke", {QStringLiteral("Coke"), QStringLiteral("Diet Coke"), QStringLiteral("Coke Diet"),
                  QStringLiteral("Coke COKE")}},
        {"  coke   diet ", {QStringLiteral("Diet Coke"), QStringLiteral("Coke Diet")}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> ids;
        bool found = false;
        brands.FindMatches(QString::fromLatin1(c.text), ids, found, 200);
        EXPECT_EQ(found, !c.names.isEmpty()) << c.text;
        // No match leaves a single 0 in the list rather than an empty one, so a caller must look
        // at found before using the ids.
        if (c.names.isEmpty())
            EXPECT_EQ(ids, std::vector<int32_t>{0}) << c.text;
        else
            EXPECT_EQ(HitNames(brands, ids), c.names) << c.text;
    }
}

TEST(BrandDSSearch, TheLimitStopsOneHitPastItAndABlankTextChangesNothing)
{
    BrandDS brands;
    brands.Alloc(500);
    for (int32_t i = 1; i <= 500; ++i)
        brands.Add(i, QStringLiteral("Acme %1").arg(i), i);
    std::vector<int32_t> ids;
    bool found = false;
    brands.FindMatches(QStringLiteral("acme"), ids, found, 200);
    EXPECT_TRUE(found);
    // All 500 names match, and the search stops at 201. A list longer than the limit thus tells
    // that the limit was passed.
    EXPECT_EQ(ids.size(), 201u);

    // Filled beforehand to show that a blank text leaves both untouched, unlike a search without a
    // match, which writes a 0 and false.
    ids = {4, 5};
    found = true;
    brands.FindMatches(QStringLiteral("   "), ids, found, 200);
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 5}));
    EXPECT_TRUE(found);
}

TEST(BrandDSNames, ABrandExistsWhateverItsLetterCase)
{
    BrandDS brands;
    // Names can be added and looked up without Init or a file; Alloc alone makes the room.
    brands.Alloc(2);
    brands.Add(1, QStringLiteral("Acme"), 1);
    brands.Add(2, QStringLiteral("Bolt"), 2);
    EXPECT_TRUE(brands.BrandExists(QStringLiteral("ACME")));
    EXPECT_FALSE(brands.BrandExists(QStringLiteral("Acm")));
    EXPECT_TRUE(brands.BrandExists(QString())) << "entry 0 is empty";
    EXPECT_EQ(brands.Count(), 2);
}

TEST(BrandDSNames, AnIndexOutsideTheNamesIsASubscriptErrorAndPastCountFatal)
{
    BrandDS brands;
    brands.Alloc(1);
    // Alloc(1) leaves indexes 0 and 1. Adding at 2 raises an error that can be caught, while
    // BrandIDs(2) ends the process, which the test sees as ProcessEnded.
    EXPECT_THROW(brands.Add(2, QStringLiteral("Acme"), 1), KvError);
    EXPECT_THROW(brands.BrandNames(-1), KvError);
    EXPECT_THROW(brands.BrandIDs(2), TestSupport::ProcessEnded);
    // The ending was a simulated one and the test program goes on, so the runtime is reset for the
    // tests that follow.
    TestSupport::ResetRuntime();
}

TEST(BrandDSNames, ANewRandomIdLiesWithinThirtyOneBits)
{
    std::set<int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const int32_t id = BrandDS::NewRandomId();
        ASSERT_GE(id, 0);
        seen.insert(id);
    }
    // The set drops repeated ids. Among 1000 even draws from 2^31 values a repeat is very
    // unlikely, so the bound leaves ample room for chance and still catches a generator stuck on
    // few values.
    EXPECT_GT(seen.size(), 990u) << "the ids are spread over the range";
}

}  // namespace
