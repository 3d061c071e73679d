// Product name clean-up: title case and the brand before a "/", then the
// special words' preferred forms and the names marked for checking.

#include "ProductsProjectFixture.h"
#include "core/TextDictionary.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

namespace {

// Works on rows that its helpers write with SQL: Named and SpecialWord fill the tables, the
// manager runs its clean-up over them, and NameAndBrand and IsCheck read back what was stored.
class ProductNamesTest : public ImagingTest::ProductsProjectFixture {
protected:
    // GTIN2 starts at 17 so that a test can tell a copied GTIN from an untouched field: a product
    // with a GTIN ends with that number in GTIN2, one without keeps 17.
    void Named(int id, const QVariant& name, const QVariant& brand = QVariant(), const QVariant& gtin = QVariant()) const
    {
        Product(id, QVariant());
        db->Execute(QStringLiteral("UPDATE Products SET ProductName=?, BrandName=?, GTIN=?, GTIN2=17 WHERE Id=?"),
                    {name, brand, gtin, id});
    }
    void SpecialWord(const QString& word, const QString& newWord, bool start, bool doNotUse = false) const
    {
        // The placeholders take doNotUse before start, the reverse of the parameter order.
        db->Execute(QStringLiteral("INSERT INTO SpecialWordsCAPS (Word, NewWord, DoNotUse, IsStartOfProductName) "
                                   "VALUES (?, ?, ?, ?)"),
                    {word, newWord, doNotUse, start});
    }
    QString NameAndBrand(int id) const
    {
        // Columns come back joined by "|" with "-" for Null, as in "Choc-Chip (Large)|-". A
        // missing product gives an empty text, which matches none of the expected values.
        return Rows(QStringLiteral("SELECT ProductName, BrandName FROM Products WHERE Id=?"), {id}).value(0);
    }
    bool IsCheck(int id) const { return ProductField(id, QStringLiteral("IsCheck")).toBool(); }
};

TEST_F(ProductNamesTest, CapsTitleCasesTheNameAndSplitsTheBrandOff)
{
    // A letter after a space, hyphen, bracket, colon or brace becomes a capital and the trailing
    // "$_" goes. Runs of spaces are not fully closed up: the three in "a   b" come out as two.
    const struct {
        const char* keyed;
        const char* name;
        const char* brand;  // "" stored as Null
    } cases[] = {
        {"ZORBEL/choc chip COOKIES$_", "Zorbel Choc Chip Cookies", "Zorbel"},
        {"choc-chip (large)", "Choc-Chip (Large)", ""},
        {" Rice / crackers ", "Rice  Crackers", "Rice"},
        {"a   b", "A  B", ""},
        {"x:y{z}", "X:Y{Z}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyed);
        QString name;
        // The brand starts filled, so a keyed text with no "/" has to empty it and not just leave
        // it alone.
        QString brand = QStringLiteral("old");
        ProductsManager::CapsName(QString::fromLatin1(c.keyed), name, brand);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(brand, QString::fromLatin1(c.brand));
    }
}

TEST_F(ProductNamesTest, CapsRewritesEveryNamedProduct)
{
    Named(1, QStringLiteral("ZORBEL/choc chip COOKIES$_"), QVariant(), 9300000000011.0);
    Named(2, QStringLiteral("choc-chip (large)"), QStringLiteral("Old Brand"));
    Named(3, QString(), QStringLiteral("Kept"));
    RecordingProgress progress;
    Manager()->UpdateProductNamesCaps();
    EXPECT_EQ(NameAndBrand(1), QStringLiteral("Zorbel Choc Chip Cookies|Zorbel"));
    // With no "/" in the name there is no brand to split off, and the old one is cleared.
    EXPECT_EQ(NameAndBrand(2), QStringLiteral("Choc-Chip (Large)|-"));
    // An empty name becomes Null and the product is left alone.
    EXPECT_EQ(NameAndBrand(3), QStringLiteral("-|Kept"));
    EXPECT_EQ(ProductField(1, QStringLiteral("GTIN2")).toDouble(), 9300000000011.0);
    EXPECT_EQ(ProductField(2, QStringLiteral("GTIN2")).toDouble(), 17.0);
    // Three products were entered but the progress starts at 2, since the one with the empty name
    // is not counted.
    EXPECT_EQ(progress.calls.first(), QStringLiteral("show 2 "));
}

TEST_F(ProductNamesTest, TheSpecialWordsArePutInAndDoubtfulNamesMarked)
{
    // Words match whatever their case: "uht" finds "Uht". A start word counts at the start only,
    // so "Ls Jam" changes and "Jam Ls" does not, and the word marked DoNotUse leaves "Lite Milk"
    // as it is.
    SpecialWord(QStringLiteral("uht"), QStringLiteral("UHT"), false);
    SpecialWord(QStringLiteral("ls"), QStringLiteral("LS"), true);
    SpecialWord(QStringLiteral("Zb"), QStringLiteral("Zorb"), true);
    SpecialWord(QStringLiteral("ZORB"), QStringLiteral("Zorbel"), false);
    SpecialWord(QStringLiteral("lite"), QStringLiteral("Light"), false, true);
    const struct {
        int id;
        const char* name;
        const char* brand;  // nullptr: Null
        const char* stored;
        bool check;
    } cases[] = {
        {1, "Uht Full Cream Milk", nullptr, "UHT Full Cream Milk|-", false},
        {2, "Ls Jam", nullptr, "LS Jam|-", false},
        {3, "Jam Ls", nullptr, "Jam Ls|-", false},
        {4, "Milk Milk Drink", nullptr, "Milk Milk Drink|-", true},
        {5, "Cola 600", nullptr, "Cola 600|-", true},
        {6, "Big   Biscuits", nullptr, "Big   Biscuits|-", true},
        // A brand listed as a start word and, in its new form, as an other word.
        {7, "Choc Bar", "zb", "Choc Bar|Zorbel", false},
        {8, "Lite Milk", "", "Lite Milk|-", false},
    };
    for (const auto& c : cases)
        Named(c.id, QString::fromLatin1(c.name), c.brand ? QVariant(QString::fromLatin1(c.brand)) : QVariant());
    // One run handles all the cases together. A repeated word, a bare number and a run of spaces
    // each get their name marked, yet the name itself is stored unchanged.
    Manager()->UpdateProductNamesAbbreviations();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameAndBrand(c.id), QString::fromLatin1(c.stored));
        EXPECT_EQ(IsCheck(c.id), c.check);
    }
}

TEST_F(ProductNamesTest, AMarkForCheckingIsNeverTakenOff)
{
    Named(1, QStringLiteral("Plain Name"));
    // "Plain Name" gives the run no reason of its own to mark it, so a mark found afterwards is
    // the one set here.
    db->Execute(QStringLiteral("UPDATE Products SET IsCheck=True"));
    Manager()->UpdateProductNamesAbbreviations();
    EXPECT_TRUE(IsCheck(1));
}

TEST_F(ProductNamesTest, AWordListedTwiceIsAnError)
{
    SpecialWord(QStringLiteral("uht"), QStringLiteral("UHT"), false);
    // This differs from the first word in case alone, and the lookup treats the two as one key.
    SpecialWord(QStringLiteral("UHT"), QStringLiteral("U.H.T."), false);
    Named(1, QStringLiteral("Uht Milk"));
    EXPECT_EQ(TestSupport::ErrorOf([&] { Manager()->UpdateProductNamesAbbreviations(); }), ErrNo::KeyAlreadyExists);
    // The error comes before any name is rewritten, so "Uht" has not become "UHT".
    EXPECT_EQ(NameAndBrand(1), QStringLiteral("Uht Milk|-"));
}

TEST_F(ProductNamesTest, ALookupNeedsTwoColumns)
{
    TextDictionary lookup;
    EXPECT_EQ(TestSupport::ErrorOf([&] { Manager()->LoadLookup(lookup, QStringLiteral("SELECT Word FROM SpecialWordsCAPS")); }),
              3265);
    SpecialWord(QStringLiteral("uht"), QStringLiteral("UHT"), false);
    // The source may be a bare table name as well as a SELECT. The word was entered as "uht" and
    // is found as "UHT".
    Manager()->LoadLookup(lookup, QStringLiteral("SpecialWordsCAPS"));
    EXPECT_EQ(lookup.Item(QStringLiteral("UHT")), QStringLiteral("UHT"));
}

}  // namespace
