// The command buttons of the database utilities window: the sweep of
// unused foods, the data dictionary, the note fields, the anonymising.

#include "FoodRowStepsFixture.h"

#include "core/GlobalX.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class UtilityCommands : public FoodRowTest::FoodRowSteps {
protected:
    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(QLatin1String(name)); }
    void Click(const char* name)
    {
        QPushButton* button = Button(name);
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString FolderOf(int32_t id)
    {
        return Text(QStringLiteral("SELECT Folders.Name FROM Documents INNER JOIN Folders ON Documents.FolderID = "
                                   "Folders.ID WHERE Documents.ID=%1")
                        .arg(id));
    }
};

TEST_F(UtilityCommands, UnusedFoodsOfTheUsersFoldersMoveToTheirNotInUseFolder)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (101, 'Fruit')"));
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (102, '!-Fruit')"));
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (60, 'Low')"));
        FoodRowTest::AddFood(d, 200, QStringLiteral("apple,raw"), 101);
        FoodRowTest::AddFood(d, 201, QStringLiteral("pear,raw"), 101);
        FoodRowTest::AddFood(d, 202, QStringLiteral("plum,raw"), 102);
        FoodRowTest::AddFood(d, 203, QStringLiteral("fig,raw"), 60);
        FoodRowTest::AddFood(d, 204, QStringLiteral("kiwi,raw"), 101);
        StudyTest::AddRecall(d, {100, "5:1:1"});
        FoodRowTest::AddRow(d, {100, 0, QStringLiteral("kiwi,raw"), QStringLiteral("1"), 204});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(Click("Command2"));
    EXPECT_EQ(messages.Count(), 1) << Shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FolderOf(200), QStringLiteral("!-Fruit"));
    EXPECT_EQ(FolderOf(201), QStringLiteral("!-Fruit"));
    EXPECT_EQ(FolderOf(202), QStringLiteral("!-Fruit"));
    EXPECT_EQ(FolderOf(203), QStringLiteral("Low"));
    EXPECT_EQ(FolderOf(204), QStringLiteral("Fruit"));
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Folders WHERE Name='!-Fruit'")), 1);
    // A second run leaves the filed foods where they are.
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(Click("Command2"));
    EXPECT_EQ(FolderOf(200), QStringLiteral("!-Fruit"));
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Folders WHERE Name LIKE '!-*'")), 1);
}

TEST_F(UtilityCommands, TheDataDictionaryListsTheFieldsOfTheOutputTables)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), {});
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    const QString output = QFileInfo(path).absolutePath() + QStringLiteral("/pastrel24outputs.mdb");
    ASSERT_NO_FATAL_FAILURE(Click("Command3"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The output database ") + output +
                                   QStringLiteral(" is missing: no data dictionary was made.")});
    DAODBEngine::CreateDatabase(output);
    {
        auto d = DAODBEngine::OpenDatabase(output);
        d->Execute(QStringLiteral("CREATE TABLE pastrel24day1 (RespID LONG, FoodName TEXT(100), Grams DOUBLE)"));
        d->Execute(QStringLiteral("CREATE TABLE other (X LONG)"));
        d->Execute(QStringLiteral("CREATE TABLE DataDictionary (Old LONG)"));
        d->CloseDB();
    }
    messages.Clear();
    ASSERT_NO_FATAL_FAILURE(Click("Command3"));
    EXPECT_EQ(messages.Count(), 0) << Shown().join(QLatin1Char('|')).toStdString();
    auto d = DAODBEngine::OpenDatabase(output);
    const auto rs = d->OpenRecordset(QStringLiteral("SELECT TName, Column, VName, VType, Description FROM DataDictionary "
                                                    "ORDER BY Column"));
    QStringList rows;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList columns;
        for (int i = 0; i < 5; ++i)
            columns << rs->Fields().Item(i).value().toString();
        rows << columns.join(QLatin1Char('|'));
    }
    rs->CloseRS();
    d->CloseDB();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("pastrel24day1|0|RespID|4|"), QStringLiteral("pastrel24day1|1|FoodName|10|"),
                                 QStringLiteral("pastrel24day1|2|Grams|7|")}));
}

TEST_F(UtilityCommands, TheNoteFieldsButtonIsDisabledAndTheGenericButtonDoesNothing)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), {});
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    ASSERT_TRUE(Button("Command1"));
    EXPECT_EQ(Button("Command1")->text(), QStringLiteral("update docfoods ' anythingelse'"));
    EXPECT_FALSE(Button("Command1")->isEnabled());
    const QStringList before = Rows(QStringLiteral("SELECT * FROM Documents ORDER BY ID"));
    ASSERT_NO_FATAL_FAILURE(Click("SetAsGenericCmd"));
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Documents ORDER BY ID")), before);
    for (const char* name : {"Command1", "VollarnQUICKCMd", "Command2", "AddedFatCmd", "vcfcalccmd", "SetAsGenericCmd",
                             "IPhoneCMBuilder", "Command3"})
        EXPECT_TRUE(Button(name)) << name;
}

// Code 10, which no list offers, reaches the anonymising through Run.
TEST_F(UtilityCommands, RunReachesTheAnonymisingByItsCode)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 200, QStringLiteral("Private food"), -1);
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    auto* entry = new QListWidgetItem(QStringLiteral("anonymise"), window->List());
    entry->setData(Qt::UserRole, 10);
    ASSERT_NO_FATAL_FAILURE(SelectEntry(window->List()->count() - 1, QStringLiteral("anonymise")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("This command is unavailable. Please contact Tarvo technical support.")});
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Documents WHERE ID=200")), QStringLiteral("Private food"));
}

TEST_F(UtilityCommands, TheRoyalJellyFixRenumbersTheNutrientOnYesOnly)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 200, QStringLiteral("royal jelly"));
        for (int nutrient : {201, 202})
            d.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (200, ?, 5)"), QVariantList{nutrient});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    const QString sql = QStringLiteral("SELECT Nutrient FROM DocNutrients ORDER BY Nutrient");
    messages.Answer(GlobalX::MsgResult::No);
    window->ConvertRoyalJellyToGlutenFix();
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(Rows(sql), (QStringList{QStringLiteral("201"), QStringLiteral("202")}));
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::Yes);
    window->ConvertRoyalJellyToGlutenFix();
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(Shown().at(1), QStringLiteral("Finished."));
    EXPECT_EQ(Rows(sql), (QStringList{QStringLiteral("202"), QStringLiteral("251")}));
}

TEST_F(UtilityCommands, AnonymisingNeedsTheDiagnosticSwitchAndTwoYesAnswers)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 200, QStringLiteral("Private food"), -1);
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    window->ObfuscatedataCmd();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("This command is unavailable. Please contact Tarvo technical support.")});
    SwitchSet switches;
    switches.extendedFeatures = true;
    switches.ide = true;
    SwitchFlags::Set(switches);
    for (const auto& answers : {std::vector<int>{GlobalX::MsgResult::No},
                                std::vector<int>{GlobalX::MsgResult::Yes, GlobalX::MsgResult::No}}) {
        messages.Clear();
        for (int answer : answers)
            messages.Answer(answer);
        window->ObfuscatedataCmd();
        EXPECT_EQ(messages.Count(), static_cast<int>(answers.size()));
        EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Documents WHERE ID=200")), QStringLiteral("Private food"));
    }
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::Yes);
    messages.Answer(GlobalX::MsgResult::Yes);
    window->ObfuscatedataCmd();
    ASSERT_EQ(messages.Count(), 3);
    EXPECT_TRUE(Shown().at(0).startsWith(QStringLiteral("Warning: This command will obfuscate all data")));
    EXPECT_TRUE(Shown().at(1).startsWith(QStringLiteral("Obfuscate database?")));
    EXPECT_TRUE(Shown().at(2).startsWith(QStringLiteral("Obfuscation complete."))) << Shown().at(2).toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT Name FROM Documents WHERE ID=200")), QStringLiteral("Food 1"));
    const QString backup = Shown().at(2).section(QStringLiteral("kept in "), 1).chopped(1);
    EXPECT_TRUE(QFile::exists(backup)) << backup.toStdString();
}

}  // namespace
