// How the interview change report lays names out, the test data tools and
// the field lists of two tables.

#include "FoodDatabaseTest.h"

#include "data/DatabaseTools.h"
#include "data/kvsdrv.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// Checks name layout for reports, log lines, test data generation and the list of fields two
// tables share. The layout and path rules are static methods, so tables of input and expected text
// cover them without a database. Generation tests need an open database and a publisher that
// supplies the foods. OneFoodPublisher stands in for the real one through a shared opener, which
// must be set before GenerateTestData runs and cleared after the test.
struct IndentCase {
    const char* current;
    const char* previous;
    const char* expected;
};

class IndentedNameTest : public ::testing::TestWithParam<IndentCase> {};

// Blanks replace the shared parts character for character, so what remains starts in the column
// where it stood in the full name.
TEST_P(IndentedNameTest, BlanksTheLeadingPartsSharedWithThePreviousName)
{
    EXPECT_EQ(DBClass::IndentedName(QString::fromUtf8(GetParam().current), QString::fromUtf8(GetParam().previous)),
              QString::fromUtf8(GetParam().expected));
}

// "Apple, " has seven characters, so "raw" follows seven blanks; "Apple, raw, " gives twelve
// blanks before "peeled". Parts are compared without regard to letter case. In "Pear , raw"
// nothing is shared, yet blank, comma and blank become three blanks, which keeps the length at
// ten.
INSTANTIATE_TEST_SUITE_P(
    Names, IndentedNameTest,
    ::testing::Values(IndentCase{"Apple, raw", "Apple", "       raw"},
                      IndentCase{"Apple, raw, peeled", "Apple, raw, unpeeled", "            peeled"},
                      IndentCase{"apple, RAW", "Apple, raw", "          "},        // equal names: blanks only
                      IndentCase{"Pear, raw", "Apple, raw", "Pear, raw"},          // first part differs: whole
                      IndentCase{"Pear , raw", "Apple", "Pear   raw"},             // " ," still becomes blanks
                      IndentCase{"Apple", "", "Apple"},
                      IndentCase{"", "Apple", ""}));

TEST(PrimaryName, IsTheTextBeforeTheFirstComma)
{
    EXPECT_EQ(DBClass::PrimaryName(QStringLiteral("Apple, baked, with skin")), QStringLiteral("Apple"));
    EXPECT_EQ(DBClass::PrimaryName(QStringLiteral("Apple")), QStringLiteral("Apple"));
    // A comma in first place still counts as the separator, so the result is empty and not the
    // whole text.
    EXPECT_EQ(DBClass::PrimaryName(QStringLiteral(",raw")), QString());
}

TEST(WriteLogLine, WritesTheTextAndALineBreak)
{
    QString text;
    QTextStream stream(&text);
    DBClass::WriteLogLine(stream, QStringLiteral("first"));
    // An empty text still ends its line, which gives the second line break in a row.
    DBClass::WriteLogLine(stream, QString());
    stream.flush();
    EXPECT_EQ(text, QStringLiteral("first\n\n"));
}

class TestDataTest : public FoodDatabaseTest {};

TEST_F(TestDataTest, GenerateKV3TestDataFailsAtOnceAndLeavesNoFile)
{
    OpenCopy(4);
    // Both the database's folder and the temporary folder are listed before the call, so a
    // leftover in either place would show as a difference.
    const QDir folder = QFileInfo(db.Path()).dir();
    const QStringList before = folder.entryList(QDir::Files);
    const QStringList temporaryBefore = QDir::temp().entryList(QDir::Files);
    // Starts as true so that the later false can only come from the call itself.
    bool succeeded = true;
    db.GenerateKV3TestData(db.Path(), succeeded);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(folder.entryList(QDir::Files), before);
    EXPECT_EQ(QDir::temp().entryList(QDir::Files), temporaryBefore);
    EXPECT_EQ(messages.Count(), 0);
}

struct TestDataPathCase {
    const char* database;
    const char* expected;
};

class TestDataPathTest : public ::testing::TestWithParam<TestDataPathCase> {};

TEST_P(TestDataPathTest, IsTheDatabasesTitleWithKvsInItsFolder)
{
    EXPECT_EQ(DBClass::TestDataPath(QString::fromUtf8(GetParam().database)), QString::fromUtf8(GetParam().expected));
}

// Only the last extension is replaced, so "My Diets.v2.kvb" keeps its ".v2". In the root the
// folder already ends in a separator, and joining with another would give "//Diets.kvs".
INSTANTIATE_TEST_SUITE_P(Paths, TestDataPathTest,
                         ::testing::Values(TestDataPathCase{"/data/Diets.kvb", "/data/Diets.kvs"},
                                           TestDataPathCase{"/Diets.kvb", "/Diets.kvs"},  // one separator in the root
                                           TestDataPathCase{"/data/My Diets.v2.kvb", "/data/My Diets.v2.kvs"}));

// A publisher whose source holds one food named after the database's
// document 100, or nothing when the user cancels.
class OneFoodPublisher : public DatabaseTools::DataPublisher
{
public:
    explicit OneFoodPublisher(bool cancel) : m_cancel(cancel) {}
    // The finished source is handed back through the kvs reference. On cancel the reference is
    // left untouched, which is how the caller learns that nothing was built.
    void BuildKVS(DBClass&, std::shared_ptr<kvsdrv>& kvs) override
    {
        if (m_cancel)
            return;
        kvs = std::make_shared<kvsdrv>();
        bool version7 = false;
        kvs->Init1(version7);
        kvs->SetID(900);
        // Room for one food, which is then stored at index 0. Both the count of 1 and the ID 900
        // are looked for in the written file later.
        kvs->Alloc(1);
        // Only the first value differs from the filler; the other 299 stay at -32.
        std::vector<float> values(300, -32.0f);
        values[0] = 100.0f;
        kvs->Add(0, QStringLiteral("Apple"), 100, {}, {}, {}, true, -32, -32, -32, values, {}, {},
                 QStringList{QString()}, QVector<float>{0.0f}, {}, false, 0, {}, 0, nullptr, {});
    }
    bool IsCancelled() const override { return m_cancel; }
    void PublishData(DBClass&, bool) override {}

private:
    bool m_cancel;
};

class GenerateTestDataTest : public TestDataTest {
protected:
    void Publisher(bool cancel)
    {
        // The flag is captured by value, because the opener keeps the function after this method
        // has returned.
        DatabaseTools::DataPublisherOpener::Set([cancel] { return std::make_unique<OneFoodPublisher>(cancel); });
    }
    void TearDown() override
    {
        DatabaseTools::DataPublisherOpener::Set({});
        TestDataTest::TearDown();
    }
};

TEST_F(GenerateTestDataTest, WritesThePublishedFoodsBesideTheDatabaseInPlaceOfAnOlderFile)
{
    OpenCopy(4);
    const QString kvs = DBClass::TestDataPath(db.Path());
    {
        // The inner block closes the older file before generation has to replace it. Its text is
        // no valid source, so reading it back later would not give one food with ID 900.
        QFile old(kvs);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    Publisher(false);
    db.GenerateTestData();
    kvsdrv written;
    written.Init(kvs, true);
    EXPECT_EQ(written.Count(), 1);
    EXPECT_EQ(written.ID(), 900);
    // Generation must also hand the new source to the open database, not just write it to disk.
    ASSERT_TRUE(db.NutrientDataCacheSource());
    EXPECT_EQ(db.NutrientDataCacheSource()->Count(), 1) << "the new source stands for the database's own foods";
}

TEST_F(GenerateTestDataTest, ASourceThatIsNotBuiltRaisesFileNotFound)
{
    OpenCopy(4);
    Publisher(true);
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.GenerateTestData(); }), ErrNo::FileNotFound);
    // A failed build must not leave an empty or partial file at the target path.
    EXPECT_FALSE(QFileInfo::exists(DBClass::TestDataPath(db.Path())));
}

}  // namespace

namespace {

class FieldListTest : public FoodDatabaseTest {};

TEST_F(FieldListTest, CommonFieldsLeaveOutGeneratedAndReplicationFields)
{
    // gen_Extra and s_GUID exist in both tables, so they can only be missing from the list by
    // rule. OnlyHere is missing because Target lacks it.
    OpenCopy(4, [](MyDatabase& file) {
        file.Execute(QStringLiteral("CREATE TABLE Source (ID LONG, Name TEXT(50), gen_Extra LONG, s_GUID TEXT(38), "
                                    "OnlyHere LONG, Notes MEMO)"));
        file.Execute(QStringLiteral("CREATE TABLE Target (notes MEMO, id LONG, name TEXT(50), GEN_Extra LONG, "
                                    "s_GUID TEXT(38))"));
    });
    MyTableDefs tables = db.DB()->TableDefs();
    const MyTableDef source = tables[QStringLiteral("Source")];
    const MyTableDef target = tables[QStringLiteral("Target")];
    // Names are matched without regard to letter case: Target's "notes", its first field, still
    // comes last and is written as [Notes], following Source.
    EXPECT_EQ(db.BuildCommonFieldList(source, target), QStringLiteral("[ID],[Name],[Notes]"))
        << "source order, source spelling";
    EXPECT_TRUE(db.TableDefHasField(target, QStringLiteral("NAME")));
    EXPECT_FALSE(db.TableDefHasField(target, QStringLiteral("OnlyHere")));
}

}  // namespace
