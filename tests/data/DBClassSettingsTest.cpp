// Per-database user settings.

#include "FoodDatabaseTest.h"

#include "core/SettingsStore.h"
#include "core/Win32API.h"

namespace {

// Saves settings that belong to one database and reads them back as numbers, booleans or text.
// DatabaseSettingsKey turns the database path and a section into one key, and the getters fall
// back to the caller's default when the stored text does not fit the wanted type. Stored bypasses
// the getters and reads the raw text, so a test can tell what was written from how it is
// interpreted. SetUp opens the database first, because the key is built from its path.
class DBClassSettingsTest : public FoodDatabaseTest
{
protected:
    void SetUp() override
    {
        FoodDatabaseTest::SetUp();
        OpenCopy(4);
    }
    // The stored text of a key under the database's own settings key.
    QString Stored(const QString& section, const QString& key)
    {
        return SettingsStore::Read(SettingsStore::Scope::User,
                                   Win32API::GetSettingsKeyPath(DBClass::DatabaseSettingsKey(db.databasepath(), section)),
                                   key)
            .value.toString();
    }
};

TEST_F(DBClassSettingsTest, SectionsGetOneSeparatorAfterTheDatabase)
{
    const QString escaped = SettingsStore::EscapeName(QStringLiteral("/data/Foods.kvb"));
    // Sections come with or without a leading backslash, and both spellings must give exactly one
    // separator after the escaped path.
    EXPECT_EQ(DBClass::DatabaseSettingsKey(QStringLiteral("/data/Foods.kvb"), QStringLiteral("Printing\\12")),
              QStringLiteral("databases\\") + escaped + QStringLiteral("\\Printing\\12"));
    EXPECT_EQ(DBClass::DatabaseSettingsKey(QStringLiteral("/data/Foods.kvb"), QStringLiteral("\\Templates\\5")),
              QStringLiteral("databases\\") + escaped + QStringLiteral("\\Templates\\5"));
    // The separator stays at the end even when no section follows.
    EXPECT_EQ(DBClass::DatabaseSettingsKey(QStringLiteral("/data/Foods.kvb"), QString()),
              QStringLiteral("databases\\") + escaped + QStringLiteral("\\"))
        << "an empty section is the database's own key";
    // Escaping has to remove the slashes, or a path would spread over several levels of the
    // settings tree.
    EXPECT_FALSE(escaped.contains(QLatin1Char('/'))) << "the path is one level of the key";

    db.SaveUserSetting(QStringLiteral("Printing\\12"), QStringLiteral("Sections"), 5);
    // Saved with a leading backslash and read back below without it, which shows that both
    // spellings reach the same key.
    db.SaveUserSetting(QStringLiteral("\\Templates\\5"), QStringLiteral("Tab"), QStringLiteral("Label"));
    EXPECT_EQ(Stored(QStringLiteral("Printing\\12"), QStringLiteral("Sections")), QStringLiteral("5"));
    EXPECT_EQ(Stored(QStringLiteral("Templates\\5"), QStringLiteral("Tab")), QStringLiteral("Label"));
}

TEST_F(DBClassSettingsTest, LongSettings)
{
    struct Case {
        const char* stored;
        int expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Text that is no number,
    // and empty text, give the default 9; -7 shows that the sign is kept.
    for (const Case c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"abc", 9}, Case{"", 9}, Case{"-7", -7}}) {
        db.SaveUserSetting(QStringLiteral("Grid"), QStringLiteral("Width"), QString::fromUtf8(c.stored));
        EXPECT_EQ(db.GetUserSettingLong(QStringLiteral("Grid"), QStringLiteral("Width"), 9), c.expected) << c.stored;
    }
    // A key that was never saved gives the same default as unreadable text.
    EXPECT_EQ(db.GetUserSettingLong(QStringLiteral("Grid"), QStringLiteral("Missing"), 9), 9);
}

TEST_F(DBClassSettingsTest, BooleanSettings)
{
    struct Case {
        const char* stored;
        bool defaultValue;
        bool expected;
    };
    // The defaults are chosen against the stored text: "True" is read with a false default and "0"
    // with a true one, so the default cannot hide a misread. Empty text and "maybe" are tried with
    // both defaults and must follow them.
    for (const Case c : {Case{"", true, true}, Case{"", false, false}, Case{"True", false, true},
                         Case{"0", true, false}, Case{"maybe", true, true}, Case{"maybe", false, false}}) {
        db.SaveUserSetting(QStringLiteral("Calculations"), QStringLiteral("GenISData"), QString::fromUtf8(c.stored));
        EXPECT_EQ(db.GetUserSettingBoolean(QStringLiteral("Calculations"), QStringLiteral("GenISData"), c.defaultValue),
                  c.expected)
            << c.stored;
    }
    db.SaveUserSettingBoolean(QStringLiteral("Calculations"), QStringLiteral("IsFlagNaBrands"), true);
    // Booleans are stored as the word True, which the getter accepts, as the cases above show.
    EXPECT_EQ(Stored(QStringLiteral("Calculations"), QStringLiteral("IsFlagNaBrands")), QStringLiteral("True"));
}

TEST_F(DBClassSettingsTest, TextSettingsByTypeCode)
{
    db.SaveUserSetting(QStringLiteral("General"), QStringLiteral("Value"), QStringLiteral("12x"));
    // The last argument is the type code. With 3 the text "12x" is refused and the number 5 comes
    // back as the text "5".
    EXPECT_EQ(db.GetUserSetting(QStringLiteral("General"), QStringLiteral("Value"), 5, 3), QStringLiteral("5"))
        << "not a whole number: the default's text";
    // With 8 the same stored text is returned unchanged, although the default is a number.
    EXPECT_EQ(db.GetUserSetting(QStringLiteral("General"), QStringLiteral("Value"), 5, 8), QStringLiteral("12x"));
    EXPECT_EQ(db.GetUserSetting(QStringLiteral("General"), QStringLiteral("Missing"), QStringLiteral("none"), 8),
              QStringLiteral("none"));
}

TEST_F(DBClassSettingsTest, PathsThatDifferOnlyInCaseShareOneKey)
{
    // Written in one letter case and read in another for path, section and value name alike, so
    // none of the three may be case-sensitive.
    Win32API::SaveSetting(DBClass::DatabaseSettingsKey(QStringLiteral("/data/Foods.kvb"), QStringLiteral("Folders")),
                          QStringLiteral("Open"), QStringLiteral("3"));
    EXPECT_EQ(Win32API::GetSetting(DBClass::DatabaseSettingsKey(QStringLiteral("/DATA/foods.KVB"), QStringLiteral("folders")),
                                   QStringLiteral("open"), QString()),
              QStringLiteral("3"));
    // The counter-check: a different file name must not find the value, so the default comes back.
    EXPECT_EQ(Win32API::GetSetting(DBClass::DatabaseSettingsKey(QStringLiteral("/data/Other.kvb"), QStringLiteral("Folders")),
                                   QStringLiteral("Open"), QString()),
              QString());
}

TEST_F(DBClassSettingsTest, SettingsOutliveTheObject)
{
    // The path is fetched while the database is still open, since it is needed after CloseDB to
    // open the same file again.
    const QString path = db.databasepath();
    db.SaveUserSetting(QStringLiteral("Query\\DSList"), QStringLiteral("Last"), QStringLiteral("61"));
    db.CloseDB();
    // A second object has nothing in memory from the first, so the value can only come from the
    // settings store.
    DBClass again;
    ASSERT_TRUE(again.OpenDB2(path));
    EXPECT_EQ(again.GetUserSetting(QStringLiteral("Query\\DSList"), QStringLiteral("Last"), QString()),
              QStringLiteral("61"));
    again.CloseDB();
}

}  // namespace
