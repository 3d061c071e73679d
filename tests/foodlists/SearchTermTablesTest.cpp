// The search-term index tables and the term search test window: what the
// builds write, what they leave alone, and what typed words list.

#include "foodlists/SearchTermTables.h"
#include "foodlists/TestSearchForm.h"

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTables.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// A database of folders, documents and products only.
std::shared_ptr<MyDatabase> NewTermsDatabase(bool withProducts)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/terms");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/t-") + QUuid::createUuid().toString(QUuid::Id128).left(10) +
                         QStringLiteral(".kvb");
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    db->Execute(QStringLiteral("CREATE TABLE Folders (ID LONG, Name TEXT(100))"));
    db->Execute(QStringLiteral("CREATE TABLE Documents (ID LONG, Name TEXT(100), FolderID LONG)"));
    db->Execute(QStringLiteral("INSERT INTO Folders VALUES (100, 'Old'), (101, 'Fruit'), (102, '_Drafts'), (103, 'X')"));
    if (withProducts)
        db->Execute(QStringLiteral(
            "CREATE TABLE Products (ID LONG, ProductName TEXT(100), Status LONG, Country TEXT(10))"));
    return db;
}

void AddDocument(MyDatabase& db, int32_t id, const QString& name, int32_t folder)
{
    db.Execute(QStringLiteral("INSERT INTO Documents VALUES (?, ?, ?)"), {id, name, folder});
}

void AddProduct(MyDatabase& db, int32_t id, const QString& name, int32_t status, const QString& country)
{
    db.Execute(QStringLiteral("INSERT INTO Products VALUES (?, ?, ?, ?)"), {id, name, status, country});
}

// "Term|Id|Level" of every row of a term table, in id and level order.
QStringList TermRows(MyDatabase& db, const QString& table)
{
    QStringList rows;
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT Term, Id, Level FROM ") + table +
                                     QStringLiteral(" ORDER BY Id, Level"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QVariant term = rs->FValue(QStringLiteral("Term"));
        rows.append((term.isNull() ? QStringLiteral("<null>") : term.toString()) + u'|' +
                    rs->FValue(QStringLiteral("Id")).toString() + u'|' + rs->FValue(QStringLiteral("Level")).toString());
    }
    return rows;
}

class SearchTermTablesTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
};

TEST_F(SearchTermTablesTest, DocumentNamesAreCutAtCommas)
{
    auto db = NewTermsDatabase(true);
    AddDocument(*db, 1, QStringLiteral("Beef, raw"), 101);
    AddDocument(*db, 2, QStringLiteral("Beef,,raw"), 103);
    AddDocument(*db, 3, QStringLiteral("Abcdefghijklmnopqrstuvwxy"), 101);
    AddDocument(*db, 4, QStringLiteral("Old pear"), 100);
    AddDocument(*db, 5, QStringLiteral("Draft pear"), 102);
    SearchTermTables tables(db);
    QStringList progress;
    tables.SetProgress([&progress](const QString& text) { progress.append(text); });
    ASSERT_TRUE(tables.UpateDocumentSearchTerms());
    EXPECT_EQ(TermRows(*db, SearchTermTables::kDocumentTable),
              (QStringList{"Beef|1|0", " raw|1|1", "Beef|2|0", "<null>|2|1", "raw|2|2", "Abcdefghijklmnopqrst|3|0"}))
        << "folders up to 100 and folders beginning \"_\" are not indexed; \"_\" is no wildcard";
    EXPECT_EQ(progress, (QStringList{"analysing 0 of 3"}));
    EXPECT_EQ(tables.LoadedRowCount(), 3);
    // Loaded in name order: "Abc...", "Beef, raw", "Beef,,raw".
    EXPECT_EQ(tables.LoadedRowField0(2).toString(), QStringLiteral("Beef,,raw")) << "the name joined again";
    EXPECT_EQ(tables.RowPart(2, 2), QStringLiteral("raw"));
    EXPECT_EQ(tables.RowPartCount(2), 3);
}

TEST_F(SearchTermTablesTest, ProductNamesAreCutAtBlanks)
{
    auto db = NewTermsDatabase(true);
    AddProduct(*db, 1, QStringLiteral("Milk  Trim"), 3, QStringLiteral("NZ"));
    AddProduct(*db, 2, QStringLiteral("Oat bar"), 8, QStringLiteral("AU"));
    AddProduct(*db, 3, QStringLiteral("Rye bar"), 8, QStringLiteral("NZ"));
    AddProduct(*db, 4, QStringLiteral("Tea"), 5, QStringLiteral("AU"));
    SearchTermTables tables(db);
    ASSERT_TRUE(tables.UpateProductSearchTerms());
    EXPECT_EQ(TermRows(*db, SearchTermTables::kProductTable),
              (QStringList{"Milk|1|0", "<null>|1|1", "Trim|1|2", "Oat|2|0", "bar|2|1"}));
}

TEST_F(SearchTermTablesTest, ExistingTablesAreLeftAlone)
{
    auto db = NewTermsDatabase(true);
    AddDocument(*db, 1, QStringLiteral("Apple, raw"), 101);
    AddProduct(*db, 1, QStringLiteral("Apple juice"), 3, QStringLiteral("AU"));
    {
        SearchTermTables first(db);
        ASSERT_TRUE(first.UpateDocumentSearchTerms());
        ASSERT_TRUE(first.UpateProductSearchTerms());
    }
    AddDocument(*db, 2, QStringLiteral("Pear, raw"), 101);
    SearchTermTables again(db);
    EXPECT_FALSE(again.UpateDocumentSearchTerms());
    EXPECT_FALSE(again.UpateProductSearchTerms());
    EXPECT_EQ(again.LoadedRowCount(), 0) << "nothing was read";
    EXPECT_EQ(TermRows(*db, SearchTermTables::kDocumentTable), (QStringList{"Apple|1|0", " raw|1|1"}));
}

TEST_F(SearchTermTablesTest, AFailedBuildLeavesNoTableAndTheNextBuildIsWhole)
{
    auto db = NewTermsDatabase(false);
    AddDocument(*db, 1, QStringLiteral("Apple"), 101);
    AddDocument(*db, 7, QStringLiteral("Pear"), 101);
    AddDocument(*db, 7, QStringLiteral("Pear"), 103);
    SearchTermTables tables(db);
    EXPECT_ANY_THROW(tables.UpateDocumentSearchTerms());
    EXPECT_FALSE(db->TableDefs().Exists(SearchTermTables::kDocumentTable));
    db->Execute(QStringLiteral("DELETE FROM Documents WHERE FolderID=103"));
    ASSERT_TRUE(tables.UpateDocumentSearchTerms());
    EXPECT_EQ(TermRows(*db, SearchTermTables::kDocumentTable), (QStringList{"Apple|1|0", "Pear|7|0"}));
    EXPECT_FALSE(tables.UpateProductSearchTerms()) << "no Products table, no product table";
    EXPECT_FALSE(db->TableDefs().Exists(SearchTermTables::kProductTable));
    EXPECT_EQ(tables.SearchTerms(QStringLiteral("pear")), (QStringList{"Pear", "Pear Pear"}))
        << "the product steps list nothing";
}

TEST_F(SearchTermTablesTest, WhatTypedWordsList)
{
    auto db = NewTermsDatabase(true);
    AddDocument(*db, 1, QStringLiteral("Apple,raw"), 101);
    AddDocument(*db, 2, QStringLiteral("Apple pie,baked"), 101);
    AddDocument(*db, 3, QStringLiteral("Bread,white"), 101);
    AddDocument(*db, 4, QStringLiteral("Bread,O'Brien"), 101);
    AddProduct(*db, 1, QStringLiteral("Apple juice"), 3, QStringLiteral("AU"));
    SearchTermTables tables(db);
    tables.UpateDocumentSearchTerms();
    tables.UpateProductSearchTerms();
    const QStringList everyFirstTerm{"Apple", "Apple pie", "Bread"};
    EXPECT_EQ(tables.SearchTerms(QString()), everyFirstTerm);
    EXPECT_EQ(tables.SearchTerms(QStringLiteral(" ,; ")), everyFirstTerm);
    EXPECT_EQ(tables.SearchTerms(QStringLiteral("a b c d")), QStringList());
    EXPECT_EQ(tables.SearchTerms(QStringLiteral("o'b")), (QStringList{"O'brien Bread"})) << "a quote is part of the word";
    EXPECT_EQ(tables.SearchTerms(QStringLiteral("apple")),
              (QStringList{"Apple", "Apple pie", "Apple Apple", "Apple pie Apple pie", "APPLE JUICE"}));
}

// ---- term analysis ----

TEST_F(SearchTermTablesTest, TheDocumentOnlySearchTakesThreeWordsAsOneValue)
{
    auto db = NewTermsDatabase(false);
    AddDocument(*db, 1, QStringLiteral("Apple,raw"), 101);
    AddDocument(*db, 2, QStringLiteral("Apple pie,baked"), 101);
    AddDocument(*db, 3, QStringLiteral("Bread,white"), 101);
    SearchTermTables tables(db);
    tables.UpateDocumentSearchTerms();
    EXPECT_EQ(tables.SearchDocumentTermsOnly(QString()), (QStringList{"Apple", "Apple pie", "Bread"}));
    EXPECT_EQ(tables.SearchDocumentTermsOnly(QStringLiteral("apple raw")), (QStringList{"Apple raw"}));
    EXPECT_EQ(tables.SearchDocumentTermsOnly(QStringLiteral("raw")), (QStringList{"raw Apple"}));
    EXPECT_EQ(tables.SearchDocumentTermsOnly(QStringLiteral("apple pie baked")), QStringList());
    EXPECT_EQ(tables.SearchLoadedRows(QStringLiteral("pie")), (QStringList{"Apple_pie"}));
    EXPECT_EQ(tables.SearchLoadedRows(QStringLiteral("raw")), (QStringList{"raw Apple"}));
}

TEST_F(SearchTermTablesTest, LevelTermsAndEarlierParts)
{
    auto db = NewTermsDatabase(false);
    AddDocument(*db, 1, QStringLiteral("Apple,raw"), 101);
    AddDocument(*db, 2, QStringLiteral("Apple@1,raw"), 101);
    AddDocument(*db, 3, QStringLiteral("Pear,baked"), 101);
    SearchTermTables tables(db);
    tables.UpateDocumentSearchTerms();
    EXPECT_EQ(tables.LevelTerms(0), nullptr);
    tables.BuildLevelTerms();
    ASSERT_NE(tables.LevelTerms(0), nullptr);
    EXPECT_EQ(tables.LevelTerms(0)->Keys(), (QStringList{"Apple", "Apple@1", "Pear"}));
    EXPECT_EQ(tables.LevelTerms(51), nullptr) << "no level beyond 50";
    EXPECT_FALSE(tables.IsTermInLevels(QStringLiteral("baked"), 1));
    EXPECT_TRUE(tables.IsTermInLevels(QStringLiteral("baked"), 2));
    EXPECT_TRUE(tables.HasSameEarlierParts(QStringLiteral("raw"), 1)) << "the parts agree up to their \"@\"";
    AddDocument(*db, 4, QStringLiteral("Pear,raw"), 101);
    SearchTermTables rebuilt(db);
    db->Execute(QStringLiteral("DROP TABLE DocumentSearchTerms"));
    rebuilt.UpateDocumentSearchTerms();
    EXPECT_FALSE(rebuilt.HasSameEarlierParts(QStringLiteral("raw"), 1));
}

TEST_F(SearchTermTablesTest, WordTests)
{
    EXPECT_TRUE(SearchTermTables::WordsAtWordStarts(QStringLiteral("rawhide raw"), {"raw"}));
    EXPECT_FALSE(SearchTermTables::WordsAtWordStarts(QStringLiteral("strawberry raw"), {"raw"}))
        << "only the first occurrence counts";
    EXPECT_FALSE(SearchTermTables::PartsMatchWords({"apple_pie"}, {"apple"}, false));
    EXPECT_TRUE(SearchTermTables::PartsMatchWords({"apple_pie", "apple"}, {"apple"}, false));
    EXPECT_TRUE(SearchTermTables::PartsMatchWords({"red_apple"}, {"red", "apple"}, false));
    EXPECT_FALSE(SearchTermTables::PartsMatchWords({"apple@1"}, {"apple"}, false)) << "only parts with \"@\"";
    EXPECT_FALSE(SearchTermTables::PartsMatchWords({"apples"}, {"apple"}, true));
    EXPECT_EQ(SearchTermTables::BuildDisplayName(QStringLiteral("Apple,Raw pie"), {"pie"}), QStringLiteral("Raw pie APPLE"));
    EXPECT_FALSE(SearchTermTables::HasQualifierWord(QStringLiteral("notable")));
    EXPECT_TRUE(SearchTermTables::HasQualifierWord(QStringLiteral("apple nothing")));
    EXPECT_TRUE(SearchTermTables::HasQualifierWord(QStringLiteral("apple_only")));
    EXPECT_TRUE(SearchTermTables::HasColourWord(QStringLiteral("Capsicum, Red")));
    EXPECT_TRUE(SearchTermTables::WordsAreListItems(QStringLiteral("red,green"), QStringLiteral("green red")));
    EXPECT_FALSE(SearchTermTables::WordsAreListItems(QStringLiteral("red,green"), QStringLiteral("blue")));
    QString display;
    EXPECT_TRUE(SearchTermTables::MatchNameParts(QStringLiteral("Apple,Red_delicious"), QStringLiteral("del"), display));
    EXPECT_EQ(display, QStringLiteral("Red_delicious Apple"));
    EXPECT_FALSE(SearchTermTables::MatchNameParts(QStringLiteral("Apple,raw"), QStringLiteral("pear"), display));
}

// ---- the window ----

class TestSearchFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        const QString path = TestSupport::NewFoodDatabase(QStringLiteral("termsform"), [](MyDatabase& db) {
            db.Execute(QStringLiteral("ALTER TABLE Documents ADD COLUMN FolderID LONG"));
            db.Execute(QStringLiteral("INSERT INTO Folders VALUES (101, 'Fruit')"));
            db.Execute(QStringLiteral("INSERT INTO Documents (Id, Name, FolderID) VALUES (11, 'Apple,raw', 101),"
                                      " (12, 'Pear,raw', 101)"));
        });
        database = std::make_shared<DBClass>();
        ASSERT_TRUE(database->OpenDB2(path));
        dbcc = std::make_unique<DBCC>();
        dbcc->SetDBClass(database);
    }
    void TearDown() override
    {
        form.reset();
        dbcc.reset();
        if (database)
            database->CloseDB();
        TestSupport::ResetRuntime();
    }
    // Types the text into the search box and waits for the search.
    void Type(const QString& text)
    {
        form->FindBox()->clear();
        QTest::keyClicks(form->FindBox(), text);
        ASSERT_EQ(form->FoodList()->count(), 1);
        EXPECT_EQ(form->FoodList()->item(0)->text(), QStringLiteral("searching..."));
        QSignalSpy ticked(form->Timer(), &QTimer::timeout);
        ASSERT_TRUE(ticked.wait(5000));
    }
    QStringList Lines()
    {
        QStringList lines;
        for (int i = 0; i < form->FoodList()->count(); ++i)
            lines.append(form->FoodList()->item(i)->text());
        return lines;
    }

    TestSupport::TempSettings settings;
    std::shared_ptr<DBClass> database;
    std::unique_ptr<DBCC> dbcc;
    std::unique_ptr<TestSearchForm> form;
};

TEST_F(TestSearchFormTest, TypedWordsListTheirTermsAfterThePause)
{
    form = std::make_unique<TestSearchForm>();
    form->SetDatabaseControl(dbcc.get());
    form->Init();
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Term Search Test"));
    EXPECT_EQ(form->FindBox()->text(), QStringLiteral("Text1"));
    Type(QStringLiteral("pe"));
    EXPECT_EQ(Lines(), (QStringList{"Pear", "Pear Pear"}));
    EXPECT_EQ(form->Info()->text(), QStringLiteral("2"));
    EXPECT_EQ(form->FoodList()->currentRow(), 0);
    Type(QStringLiteral(", ;"));
    EXPECT_EQ(Lines(), (QStringList{"Apple", "Pear"}));
    Type(QStringLiteral("a b c d"));
    EXPECT_EQ(Lines(), QStringList());
    EXPECT_EQ(form->Info()->text(), QStringLiteral("0"));
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("TestSearchForm"));
}

TEST_F(TestSearchFormTest, AClickedTestTermBecomesTheSearchText)
{
    form = std::make_unique<TestSearchForm>();
    form->SetDatabaseControl(dbcc.get());
    form->Init();
    form->show();
    form->testtermslist()->addItem(QStringLiteral(" apple / a note"));
    QListWidget* terms = form->testtermslist();
    QTest::mouseClick(terms->viewport(), Qt::LeftButton, {}, terms->visualItemRect(terms->item(0)).center());
    EXPECT_EQ(form->FindBox()->text(), QStringLiteral("apple"));
}

}  // namespace
