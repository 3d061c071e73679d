// The GTIN check, the GS1 extract lookup and the product names the names
// tool derives from trade item descriptions.

#include "imaging/GS1LookupClass.h"
#include "imaging/GS1ProductNamesTool.h"
#include "imaging/GTINClass.h"

#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "support/QStringPrinting.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Three subjects are checked here, each by its results: the check digit of a GTIN, the lookup in a
// GS1 extract, and the derivation of product names. The digit check and the derivation work on
// plain strings. The lookup and the name update run against a database file that the fixture
// creates for each test in a folder of its own. The fixture's helpers open and close the database
// for every statement, so the lookup and the tool open the file themselves and share nothing with
// the test but its contents.
TEST(GTINClassTest, TheLastCharacterMustBeTheCheckDigitOfTheRest)
{
    // For 6291041500213 the first twelve digits, weighted 1 and 3 in turn, sum to 57, so the check
    // digit is 3 and the neighbour ending in 4 fails. The weights count from the right, which is
    // why the 8 and 14 digit forms pass too. 5012345678900 sums to 90 and needs 0, not 10. The
    // fifteen digit case ends in the right digit for the fourteen before it and is still refused
    // for its length.
    const struct {
        const char* gtin;
        bool valid;
    } cases[] = {
        {"6291041500213", true},   {"6291041500214", false}, {"96385074", true},
        {"12345678901231", true},  {"123456789012312", false}, {"62910415002l3", false},
        {"6291041 00213", false},  {"", false},               {"6", false},
        {"5012345678900", true},
    };
    for (const auto& c : cases) {
        GTINClass gtin;
        gtin.SetGtin(QString::fromLatin1(c.gtin));
        EXPECT_EQ(gtin.IsValid(), c.valid) << c.gtin;
    }
}

class GS1ExtractTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random part keeps the folders of different tests apart, so no test meets rows that
        // another one added.
        m_folder = TestSupport::TempFolder() + QStringLiteral("/gs1-") + QUuid::createUuid().toString(QUuid::Id128);
        QDir().mkpath(m_folder);
        // The lookup is later given the folder alone, so the file must have the name it looks for
        // there.
        m_path = m_folder + QStringLiteral("/gs1data.mdb");
        DAODBEngine::CreateDatabase(m_path);
        // The GTIN is held twice, as text and as a number. The number has no leading zeros, and
        // thirteen digits fit a double exactly.
        Run(QStringLiteral("CREATE TABLE gs1info (GTIN TEXT(20), gtin2 DOUBLE, productname TEXT(100), "
                           "trade_item_description TEXT(255))"));
    }

    void Run(const QString& sql, const QVariantList& values = {}) const
    {
        const auto db = DAODBEngine::OpenDatabase(m_path, false, false, false, true, false);
        db->Execute(sql, values);
        db->CloseDB();
    }
    void AddItem(const QVariant& gtin, const QVariant& name, const QVariant& description) const
    {
        // gtin2 is worked out from the text, so the two columns can't disagree in a test. A Null
        // GTIN gives a Null number, where a plain conversion would have stored 0.
        Run(QStringLiteral("INSERT INTO gs1info (GTIN, gtin2, productname, trade_item_description) VALUES (?, ?, ?, ?)"),
            {gtin, gtin.isNull() ? QVariant() : QVariant(gtin.toString().toDouble()), name, description});
    }
    QStringList Names() const
    {
        const auto db = DAODBEngine::OpenDatabase(m_path, false, true, false, true, false);
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT productname FROM gs1info ORDER BY gtin2"));
        QStringList names;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QVariant name = rs->Fields()[QStringLiteral("productname")].value();
            // A Null name gets a visible mark, since toString would make it look the same as an
            // empty one.
            names.append(name.isNull() ? QStringLiteral("<Null>") : name.toString());
        }
        rs->CloseRS();
        db->CloseDB();
        return names;
    }

    QString m_folder;
    QString m_path;
};

TEST_F(GS1ExtractTest, ALookupFindsTheRowOfItsGtinWhateverItsLeadingZeros)
{
    AddItem(QStringLiteral("6291041500213"), QStringLiteral("Brand Cola"), QStringLiteral("Brand Cola 1.25L"));
    AddItem(QStringLiteral("96385074"), QVariant(), QStringLiteral("Unnamed"));
    AddItem(QStringLiteral("5012345678900"), QStringLiteral("Brand Oats"), QStringLiteral("Brand Oats 500g"));
    GS1LookupClass lookup;
    lookup.Init(m_folder);
    // The stored text has no zeros in front, so comparing the texts would miss this row.
    EXPECT_TRUE(lookup.Exists(QStringLiteral("0006291041500213")));
    EXPECT_EQ(lookup.ProductName(QStringLiteral("0006291041500213")), QStringLiteral("Brand Cola"));
    EXPECT_TRUE(lookup.Exists(QStringLiteral("6291041500213")));
    EXPECT_EQ(lookup.ProductName(QStringLiteral("6291041500213")), QStringLiteral("Brand Cola"));
    EXPECT_TRUE(lookup.Exists(QStringLiteral("5012345678900")));
    EXPECT_EQ(lookup.ProductName(QStringLiteral("5012345678900")), QStringLiteral("Brand Oats"));
    EXPECT_TRUE(lookup.Exists(QStringLiteral("96385074")));
    // The row exists but has no name, so an empty name alone doesn't mean that the GTIN is
    // unknown.
    EXPECT_EQ(lookup.ProductName(QStringLiteral("96385074")), QString()) << "a Null name";
    for (const QString& none : {QStringLiteral("abc"), QString()}) {
        EXPECT_FALSE(lookup.Exists(none));
        EXPECT_EQ(lookup.ProductName(none), QString());
    }
    // The check digit is right here (the sum is 92, so 8), which leaves the missing row as the
    // reason for the answer.
    EXPECT_FALSE(lookup.Exists(QStringLiteral("1234567890128")));
}

TEST(GS1ProductNamesToolTest, PackSizesCountsAndMultipackWordsGo)
{
    // Several cases come in pairs. With two words before the size, "Brand Milk 2L Full Cream"
    // loses everything from the size on; with one word before it, "Brand 2L Milk Full Cream" loses
    // the size alone. A number that reads as a year, 2010 or 2012, stays, while a count such as 4
    // or 25 goes, except in "Brand 25", where a single word would be left.
    const struct {
        const char* description;
        const char* name;
    } cases[] = {
        {"Brand Cola Soft Drink 1.25L", "Brand Cola Soft Drink"},
        {"Brand Tuna In Springwater 95 g", "Brand Tuna In Springwater"},
        {"Brand Yoghurt 6 x 100g", "Brand Yoghurt"},
        {"Brand Milk 2L Full Cream", "Brand Milk"},
        {"Brand 2L Milk Full Cream", "Brand Milk Full Cream"},
        {"Brand Beans 4 420g", "Brand Beans"},
        {"Brand Wine 2010 750ml", "Brand Wine 2010"},
        {"100 Pack Tissues", "Tissues"},
        {"Brand Biscuits Multipack 12s", "Brand Biscuits"},
        {"Brand Soup Mix 2012", "Brand Soup Mix 2012"},
        {"Brand Soup Mix 25", "Brand Soup Mix"},
        {"Brand 25", "Brand 25"},
        {"Brand's \"Best\": Oats", "Brands Best Oats"},
    };
    GS1ProductNamesTool tool;
    for (const auto& c : cases)
        EXPECT_EQ(tool.DeriveProductName(QString::fromLatin1(c.description)), QString::fromLatin1(c.name))
            << c.description;
}

TEST_F(GS1ExtractTest, TheNamesToolWritesEachDerivedNameOnceAndRefusesAnAccessFile)
{
    AddItem(QStringLiteral("1"), QVariant(), QStringLiteral("Brand Yoghurt 6 x 100g"));
    AddItem(QStringLiteral("2"), QStringLiteral("BRAND MILK"), QStringLiteral("Brand Milk 2L Full Cream"));
    AddItem(QStringLiteral("3"), QStringLiteral("Kept"), QVariant());
    // AddItem fills both GTIN columns, so this row is inserted directly. Its gtin2 of 4 still
    // sorts it last in Names.
    Run(QStringLiteral("INSERT INTO gs1info (gtin2, trade_item_description) VALUES (4, 'Brand Beans 4 420g')"));
    ScriptedMessages messages;
    RecordingProgress progress;
    GS1ProductNamesTool tool;
    ASSERT_TRUE(tool.UpdateProductNames(m_path));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Brand Yoghurt"), QStringLiteral("BRAND MILK"), QStringLiteral("Kept"),
                                     QStringLiteral("<Null>")}))
        << "a name equal but for case stays; rows without GTIN or description are left";
    EXPECT_EQ(messages.Count(), 0);

    const QString access = m_folder + QStringLiteral("/access.mdb");
    QFile file(access);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length of 20 is given because the text begins with a zero byte, where a plain C string
    // would end. With the padding the file has 2048 bytes.
    file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0'));
    file.close();
    EXPECT_FALSE(tool.UpdateProductNames(access));
    // The count was 0 after the successful run, so this message belongs to the refusal.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(access));
}

}  // namespace
