// Food keys and names: the display name of a key and the key of a name.

#include "FoodListsTest.h"

namespace {

// Fixture whose one helper prepares a database with documents and five data sources, then opens it
// as db. Keys come in two shapes here: a bare document ID such as 102, and source:food such as
// 301:7.
class DBClassFoodKeysTest : public FoodListsTest
{
protected:
    // Sources 300 and 301 are chosen for food selection, 302 is not; 301 is
    // also the database's own published source.
    void OpenWithSources(bool published)
    {
        // The edits go into the copy before it is opened, so the selection and PublishID are
        // already in place when OpenDB2 runs.
        const QString path = Copy(4, [published](MyDatabase& f) {
            AddFoods(f);
            f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (123, 'Oats', 10, 1, 1)"));
            Selecting({300, 301, 303})(f);
            if (published)
                f.Execute(QStringLiteral("UPDATE Properties SET PublishID=301"));
        });
        // Foods are numbered from 1 unless the last argument gives another start: Lime is 300:2
        // here, while Pear below is 301:7.
        WriteSource(path, 300, {QStringLiteral("Kiwi"), QStringLiteral("Lime"), QStringLiteral("Apple")});
        WriteSource(path, 301, {QStringLiteral("Pear")}, 7);
        WriteSource(path, 302, {QStringLiteral("Plum")});
        // A second Lime in another selected source makes the name ambiguous, so it resolves to no
        // key.
        WriteSource(path, 303, {QStringLiteral("Lime")}, 20);
        // Source 5 is not selected, yet its food can still be named from the key 5:1001: selection
        // matters on the way from name to key, not back.
        WriteSource(path, 5, {QStringLiteral("Rice")}, 1001);
        ASSERT_TRUE(db.OpenDB2(path));
    }
};

TEST_F(DBClassFoodKeysTest, FoodIDFromNameResolvesOnlyUnambiguousNames)
{
    OpenWithSources(false);
    struct Case {
        const char* why;
        const char* name;
        const char* key;
    };
    const Case cases[] = {
        {"one document of the name, even with a source food of it", "Flour", "102"},
        {"the engine's comparison of text", "FLOUR", "102"},
        {"two documents: no source is asked", "Apple", ""},
        {"no document, one selected source", "Kiwi", "300:1"},
        {"no document, two selected sources", "Lime", ""},
        {"a source not selected", "Plum", ""},
        {"no food of the name", "Quince", ""},
        {"a document in the Templates folder", "Meal", "4"},
        {"two documents of one name in any case", "Recipe", ""},
        {"an unpublished database asks all its sources", "Pear", "301:7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.FoodIDFromName(QString::fromUtf8(c.name)), QString::fromUtf8(c.key)) << c.why;
}

TEST_F(DBClassFoodKeysTest, TheDatabasesOwnPublishedSourceIsNeverAsked)
{
    // Source 301 stays selected; PublishID is the one difference from the unpublished run, where
    // Pear gives 301:7. Kiwi shows that the other sources are still asked.
    OpenWithSources(true);
    EXPECT_EQ(db.FoodIDFromName(QStringLiteral("Pear")), QString());
    EXPECT_EQ(db.FoodIDFromName(QStringLiteral("Kiwi")), QStringLiteral("300:1"));
}

TEST_F(DBClassFoodKeysTest, FoodNameFromIdNamesDocumentsAndSourceFoods)
{
    OpenWithSources(false);
    struct Case {
        const char* key;
        bool withSource;
        const char* name;
    };
    // The flag adds the source's name in brackets to source foods. A document's name is the same
    // with either value, as the two Flour rows show.
    const Case cases[] = {
        {"", false, ""},
        {"", true, ""},
        {"123", true, "Oats"},
        {"102", true, "Flour"},
        {"102", false, "Flour"},
        {"5:1001", true, "Rice [Source5]"},
        {"5:1001", false, "Rice"},
        {"300:2", true, "Lime [Source300]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.FoodNameFromId(QString::fromUtf8(c.key), c.withSource), QString::fromUtf8(c.name))
            << c.key << " " << c.withSource;
    EXPECT_EQ(db.DataSourceName(300), QStringLiteral("Source300"));
    EXPECT_EQ(db.DataSourceName(777), QString());
    EXPECT_EQ(db.DataSourceFoodName(300, 1), QStringLiteral("Kiwi"));
}

TEST_F(DBClassFoodKeysTest, AKeyOfASourceNotLoadedHasNoBrackets)
{
    OpenWithSources(false);
    // No source 777 was written. The test pins just the missing bracket and leaves the rest of the
    // returned text open.
    const QString name = db.FoodNameFromId(QStringLiteral("777:1"), true);
    EXPECT_FALSE(name.contains(QLatin1Char('['))) << name.toStdString();
}

}  // namespace
