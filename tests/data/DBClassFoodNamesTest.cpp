// The food names list: what it lists and how, when it is built again, and
// the variant that fills a caller's arrays.

#include "FoodListsTest.h"

#include "db/MyRecordset.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// One row of the parallel arrays that hold a food list, so that a test can compare, swap or search
// whole rows.
struct Entry {
    QString name;
    // A bare document ID, or source:food for a food of a data source.
    QString id;
    // Empty for a source's food, just as source is empty for a document.
    QString folder;
    QString source;
    // For the documents expected below this is 3200 plus 1, 2, 4 or 8, the values KindOfTemplate
    // gives; Flour, for example, has 3202.
    int32_t status;
    // Finer than status: Bread and Scones share status 3204 but have icons 6 and 2.
    int32_t icon;
};

// Turns the parallel arrays into rows. The length of names drives the loop, so the other five must
// be at least as long.
std::vector<Entry> Entries(const QStringList& names, const QStringList& ids, const QStringList& folders,
                           const QStringList& sources, const QVector<int32_t>& status, const QVector<int32_t>& icons)
{
    std::vector<Entry> entries;
    // Slot 0 is a blank placeholder in a built list, so rows start at 1. A cleared list of size 0
    // gives no rows either.
    for (qsizetype i = 1; i < names.size(); ++i)
        entries.push_back({names[i], ids[i], folders[i], sources[i], status[i], icons[i]});
    return entries;
}

// Returns a copy of the program-wide list, so a snapshot taken before a rebuild can be compared
// with the list after it.
std::vector<Entry> GlobalEntries()
{
    const Publics::FoodNameArrays& l = Publics::FoodNamesList();
    return Entries(l.names, l.ids, l.FolderNames, l.DSNames, l.DocStatus, l.IconIds);
}

// The match is exact and case-sensitive: asking for Apple does not find a row named "Apple --
// A12".
bool Lists(const std::vector<Entry>& entries, const QString& name)
{
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
}

class DBClassFoodNamesTest : public FoodListsTest
{
protected:
    // The edition decides how documents are listed: with 3 a food's code is appended to its name,
    // with 4 it is not. Source 300 is written whatever the selection, so a caller can leave it
    // unselected.
    void OpenFoods(int edition, const QVector<int32_t>& selected = {300})
    {
        const QString path = Copy(edition, [selected](MyDatabase& f) {
            AddFoods(f);
            Selecting(selected)(f);
        });
        WriteSource(path, 300, {QStringLiteral("Kiwi"), QStringLiteral("Lime")});
        ASSERT_TRUE(db.OpenDB2(path));
    }
    // Gives the database a new UpdateID, which makes the next refresh build the list again even
    // when not forced.
    void MarkChanged() { db.MarkDatabaseChanged(); }
};

TEST_F(DBClassFoodNamesTest, ListsFoodDocumentsByKindThenTheSelectedSourcesFoods)
{
    OpenFoods(3);
    bool refreshed = false;
    // The list is built although the call does not force it, because nothing is loaded yet.
    db.RefreshFoodNamesList(false, refreshed);
    EXPECT_TRUE(refreshed);
    std::vector<Entry> entries = GlobalEntries();
    // The two Apples come in the engine's order of equal names.
    if (entries.size() > 1 && entries[0].id == QStringLiteral("101"))
        std::swap(entries[0], entries[1]);
    // Documents come first, in name order across folders and kinds; the source's foods follow, so
    // Kiwi stands after Scones.
    const Entry expected[] = {
        {"Apple -- A12", "100", "Foods", "", 3201, 1},
        {"Apple", "101", "Foods", "", 3201, 1},
        {"Bread", "103", "Foods", "", 3204, 6},
        {"Dinner", "104", "Foods", "", 3208, 5},
        {"Flour", "102", "Foods", "", 3202, 3},
        {"Scones", "106", "My_Recipes", "", 3204, 2},
        {"Kiwi", "300:1", "", "Source300", 3329, 4},
        {"Lime", "300:2", "", "Source300", 3329, 4},
    };
    // Must stop the test on a mismatch, since the loop indexes expected by the position in
    // entries.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        const Entry& e = entries[i];
        EXPECT_EQ(e.name, expected[i].name);
        EXPECT_EQ(e.id, expected[i].id);
        EXPECT_EQ(e.folder, expected[i].folder);
        EXPECT_EQ(e.source, expected[i].source);
        EXPECT_EQ(e.status, expected[i].status);
        EXPECT_EQ(e.icon, expected[i].icon);
    }
    EXPECT_FALSE(Lists(entries, QStringLiteral("Draft cake"))) << "a folder beginning with _";
    EXPECT_FALSE(Lists(entries, QStringLiteral("Diary"))) << "a template of another document type";
    EXPECT_FALSE(Lists(entries, QStringLiteral("Old cake"))) << "Deleted Items";
    EXPECT_FALSE(Lists(entries, QStringLiteral("Recipe"))) << "Templates";
}

// The list built from a document list's rows (every document of the
// ordinary folders, in name order) holds what the query gives, entry for
// entry; rows read before the database changed are not taken, the query
// builds instead.
TEST_F(DBClassFoodNamesTest, AListOfTheDocumentsRowsGivesWhatTheQueryGivesUnlessTheDatabaseChanged)
{
    OpenFoods(3);
    bool refreshed = false;
    db.RefreshFoodNamesList(true, refreshed);
    ASSERT_TRUE(refreshed);
    std::vector<Entry> queried = GlobalEntries();
    // Each row holds ID, name, code, folder and a template number. Diary is passed in on purpose:
    // the build has to drop it, so seven rows give six documents.
    const std::vector<DBClass::ListedDocument> listed = {
        {100, "Apple", "A12", "Foods", 1},      {101, "Apple", "", "Foods", 1},
        {103, "Bread", "", "Foods", 5},         {107, "Diary", "", "Foods", 6},
        {104, "Dinner", "", "Foods", 4},        {102, "Flour", "", "Foods", 3},
        {106, "Scones", "", "My_Recipes", 2},
    };
    // The four-iterator form of std::equal also compares lengths, so a list that is merely a
    // prefix of the other does not pass.
    const auto same = [](const std::vector<Entry>& a, const std::vector<Entry>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Entry& x, const Entry& y) {
            return x.name == y.name && x.id == y.id && x.folder == y.folder && x.source == y.source &&
                   x.status == y.status && x.icon == y.icon;
        });
    };
    // The query gives the two Apples in its order: the rows in theirs.
    if (queried.size() > 1 && queried[0].id == QStringLiteral("101"))
        std::swap(queried[0], queried[1]);
    // Without this the forced build above would still count as current and the rows would not be
    // used. The ID must be read after the mark, so that it matches the database when the rows are
    // offered.
    MarkChanged();
    const double readAt = db.CurrentUpdateID();
    db.RefreshFoodNamesListFrom(listed, readAt, refreshed);
    EXPECT_TRUE(refreshed);
    EXPECT_TRUE(same(GlobalEntries(), queried));
    EXPECT_EQ(GlobalEntries().size(), 8u) << "six documents and the source's two foods";
    // The list now belongs to this UpdateID, so the call builds nothing and has to set refreshed
    // back from true to false.
    db.RefreshFoodNamesListFrom(listed, readAt, refreshed);
    EXPECT_FALSE(refreshed) << "nothing changed";

    // Rows read before a change: the query builds, whatever they hold.
    const std::vector<DBClass::ListedDocument> stale = {{999, "Gone", "", "Foods", 1}};
    // Moves the UpdateID past readAt, which makes the rows out of date. The invented document 999
    // would show up in the list if they were taken all the same.
    MarkChanged();
    db.RefreshFoodNamesListFrom(stale, readAt, refreshed);
    EXPECT_TRUE(refreshed);
    EXPECT_FALSE(Lists(GlobalEntries(), QStringLiteral("Gone")));
    EXPECT_TRUE(Lists(GlobalEntries(), QStringLiteral("Scones")));
    EXPECT_EQ(GlobalEntries().size(), 8u);
}

TEST_F(DBClassFoodNamesTest, OtherEditionsListTheNameAlone)
{
    OpenFoods(4);
    bool refreshed = false;
    db.RefreshFoodNamesList(false, refreshed);
    const std::vector<Entry> entries = GlobalEntries();
    // Both Apples match by their plain name here; under edition 3 one of them carries its code and
    // the count would be 1.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.name == "Apple"; }), 2);
}

TEST_F(DBClassFoodNamesTest, BuildsAgainOnlyWhenTheDatabaseChanged)
{
    OpenFoods(3);
    bool refreshed = false;
    db.RefreshFoodNamesList(false, refreshed);
    ASSERT_TRUE(refreshed);
    const qsizetype count = Publics::FoodNamesList().names.size();
    // Unforced, with a loaded list and an unchanged UpdateID: the one combination in this test
    // that keeps the list. The steps below break one of these conditions at a time.
    db.RefreshFoodNamesList(false, refreshed);
    EXPECT_FALSE(refreshed) << "nothing changed";
    EXPECT_EQ(Publics::FoodNamesList().names.size(), count);
    MarkChanged();
    db.RefreshFoodNamesList(false, refreshed);
    EXPECT_TRUE(refreshed) << "a new UpdateID";
    db.RefreshFoodNamesList(true, refreshed);
    EXPECT_TRUE(refreshed) << "asked for";
    // An empty names array is what marks the list as not loaded; the other arrays can stay filled.
    Publics::FoodNamesList().names.clear();
    db.RefreshFoodNamesList(false, refreshed);
    EXPECT_TRUE(refreshed) << "not loaded";
}

// Every command, list refresh and activation reads the update ID; the read
// lets the file go at once, so another program's commit never waits for
// the command that read it to end (a whole labelling run, once).
TEST_F(DBClassFoodNamesTest, ReadingTheUpdateIdLeavesNoReadLockOnTheFile)
{
    OpenFoods(3);
    MarkChanged();
    const double updateId = db.CurrentUpdateID();
    EXPECT_NE(updateId, 0.0);
    // A separate SQLite connection plays the other program, outside the DBClass object.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db.databasepath()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // BEGIN EXCLUSIVE cannot succeed in rollback-journal mode while another connection holds a
    // read lock. No busy timeout is set on this connection, so a lock left by CurrentUpdateID
    // would show as an error instead of a wait.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE Properties SET UpdateID = 4242; COMMIT", nullptr, nullptr,
                           nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
    // The value written by the other connection must come back, so the ID cannot be answered from
    // a number remembered in db.
    EXPECT_EQ(db.CurrentUpdateID(), 4242.0) << "read afresh";
}

TEST_F(DBClassFoodNamesTest, AFailedBuildLeavesTheListNotLoadedAndBuildsAgainNextTime)
{
    OpenFoods(3);
    bool refreshed = false;
    db.RefreshFoodNamesList(false, refreshed);
    // The failed build must not move this ID forward: if it did, the change would look already
    // handled.
    const double seen = db.LastSeenUpdateID();
    MarkChanged();
    // A column the build reads has gone: the build fails half way.
    db.Execute(QStringLiteral("ALTER TABLE Documents DROP COLUMN SourceID"));
    // The first build left refreshed true, so finding it false afterwards shows that the call
    // resets it even when it throws.
    EXPECT_ANY_THROW(db.RefreshFoodNamesList(false, refreshed));
    EXPECT_FALSE(refreshed);
    EXPECT_EQ(db.LastSeenUpdateID(), seen);
    EXPECT_TRUE(Publics::FoodNamesList().names.isEmpty()) << "no partial list";
}

TEST_F(DBClassFoodNamesTest, ADatabaseWithoutFoodsAndNoSourcesAllowedBuildsAnEmptyList)
{
    ASSERT_TRUE(db.OpenDB2(Copy(4, [](MyDatabase& f) {
        f.Execute(QStringLiteral("UPDATE Properties SET IsAllowSelectionFromDataSources=False"));
    })));
    bool refreshed = false;
    db.RefreshFoodNamesList(false, refreshed);
    EXPECT_TRUE(refreshed);
    // A list built without foods still holds the blank slot 0. That keeps it distinct from a list
    // not loaded, whose names array has no elements.
    EXPECT_EQ(Publics::FoodNamesList().names, QStringList{QString()});
}

TEST_F(DBClassFoodNamesTest, CallersArraysGetUnderscoreFoldersAndTheSourcesTheyName)
{
    OpenFoods(3);
    bool refreshed = false;
    db.RefreshFoodNamesList(false, refreshed);
    const qsizetype globalCount = Publics::FoodNamesList().names.size();
    QStringList names, ids, folders, sources;
    QVector<int32_t> status, icons;
    // In the list of sources, -1 stands for the database's own documents. They number seven here:
    // the six of the program-wide list and Draft cake.
    db.GetDatabaseFoodNames({-1}, names, ids, folders, sources, status, icons);
    std::vector<Entry> entries = Entries(names, ids, folders, sources, status, icons);
    EXPECT_TRUE(Lists(entries, QStringLiteral("Draft cake"))) << "a folder beginning with _";
    EXPECT_TRUE(Lists(entries, QStringLiteral("Scones"))) << "My_Recipes";
    EXPECT_FALSE(Lists(entries, QStringLiteral("Apple -- A12"))) << "no edition suffix";
    EXPECT_FALSE(Lists(entries, QStringLiteral("Kiwi"))) << "no source named";
    EXPECT_EQ(entries.size(), 7u);
    // The same arrays are passed again and are replaced, not appended to: seven documents and two
    // source foods make 9.
    db.GetDatabaseFoodNames({-1, 300}, names, ids, folders, sources, status, icons);
    entries = Entries(names, ids, folders, sources, status, icons);
    EXPECT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries.back().id, QStringLiteral("300:2"));
    EXPECT_EQ(Publics::FoodNamesList().names.size(), globalCount) << "the program-wide list untouched";
}

TEST_F(DBClassFoodNamesTest, KindsComeFromTheTemplatesNameInAnyCase)
{
    // The kinds are separate powers of two, and the template's name is compared without regard to
    // case.
    const std::pair<const char*, int32_t> cases[] = {
        {"Food", 1}, {"FOOD", 1}, {"Ingredient", 2}, {"recipe", 4}, {"Recipe", 4}, {"Meal", 8}, {"", 8}};
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(DBClass::KindOfTemplate(QString::fromUtf8(name)), kind) << name;
}

TEST_F(DBClassFoodNamesTest, RefreshOpensTheDatabaseAgainAndDropsTheList)
{
    OpenFoods(3);
    bool refreshed = false;
    db.RefreshFoodNamesList(false, refreshed);
    const QString path = db.Path();
    // The path survives the reopening but the list does not, so the unforced refresh below has to
    // build it.
    db.Refresh(true);
    EXPECT_EQ(db.CurrentDatabasePath(), path);
    EXPECT_TRUE(Publics::FoodNamesList().names.isEmpty());
    db.RefreshFoodNamesList(false, refreshed);
    EXPECT_TRUE(refreshed);

    // An object that never opened a database has no path to go back to; Refresh must leave it
    // without an error.
    DBClass none;
    none.Refresh(false);
    EXPECT_FALSE(none.iserror()) << "nothing open: nothing opened again";
}

}  // namespace
