// The phone app's food database written beside the development database:
// a copy of the shipped sample named "Delvana 2012", opened in the main
// window under -ide by an Australian user. Building the database's own
// nutrient-data cache (the query pane's first search of the database's own
// documents: View > Query, "Show documents from this database") or its test data
// writes "Delvana 2012.Sqlite", whose foods carry the database's values, the
// label's energy and carbohydrate among them, and whose measures, the
// standard ones too, weigh what the database's do, which stay as they were.
// Every figure is checked against the stored rows as sqlite3 reads them.

#include "shell/MainWinSampleFixture.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/SettingsStore.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "foodlists/FoodList2.h"
#include "foodlists/QueryCtrl.h"
#include "nutrition/NutrientDefinitions.h"
#include "publishing/DataPublisherWiz.h"
#include "shell/Startup.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

// The diary app's nutrients: weight, energy, protein, fat, saturated fat,
// carbohydrate, sugars and sodium.
const char* const kDiaryNutrients = "0,112,3,4,8,110,27,18";

// Three foods of the sample: a dairy food, a fat with a cup measure, a fruit.
const int32_t kFoods[] = {1009, 1001, 9003};

class DiaryAppDatabaseTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        const QString shippedSample = shipped + QStringLiteral("/Databases/Sample.kvb");
        path = CopyBesideSample(shippedSample, QStringLiteral("Delvana 2012.kvb"));
        folder = QFileInfo(path).absolutePath();
        // The sample as shipped, before the program touched it: the hand figures' source.
        stored = CopyBesideSample(shippedSample, QStringLiteral("stored.kvb"));
        ASSERT_FALSE(HasFailure());
        // An Australian user's regional setting.
        SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"),
                             QStringLiteral("61"));
        SwitchSet switches;
        switches.ide = true;
        SwitchFlags::Set(switches);
        messages.SetDefaultAnswer(GlobalX::MsgResult::No);
        sample = path;
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    DBClass& Db() { return *window->DB()->DBClass(); }
    QString Diary() const { return folder + QStringLiteral("/Delvana 2012.Sqlite"); }

    // The user opens View with its Alt key and presses the item's letter.
    void ChooseFromMenu(const char* menu, Qt::Key menuKey, Qt::Key itemKey)
    {
        QMenu* opened = window->Menu(QString::fromLatin1(menu));
        ASSERT_NE(opened, nullptr);
        QTest::keyClick(window.get(), menuKey, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened->isVisible(); })) << menu << " did not open";
        QTest::keyClick(opened, itemKey);
    }

    // The food's values as the diary file holds them: nutrient -> value with
    // three decimals ("" for a word code).
    std::map<int, QString> DiaryValues(int32_t food) const
    {
        return Rows(TestSupport::SqliteCli(
            Diary(), QStringLiteral("SELECT NutrientId, IFNULL(printf('%.3f', Value), '') FROM DocNutrients "
                                    "WHERE DocId=%1 ORDER BY NutrientId")
                         .arg(food)));
    }
    // The same worked out by hand from the stored rows of the sample: per
    // 100 g the weight is 100 and each stored value is the food's own; an
    // unknown value (-32) gives no row, a word code a row without a value;
    // nutrients the catalogue lacks give no row.
    std::map<int, QString> HandValues(int32_t food) const
    {
        std::map<int, QString> expected = Rows(TestSupport::SqliteCli(
            stored, QStringLiteral("SELECT n.Nutrient, CASE WHEN n.Value < 0 THEN '' ELSE printf('%.3f', n.Value) END "
                                    "FROM DocNutrients AS n JOIN Nutrients AS c ON c.ID = n.Nutrient "
                                    "WHERE n.Id=%1 AND n.Nutrient IN (%2) AND n.Value <> -32 AND n.Value IS NOT NULL")
                         .arg(food)
                         .arg(QString::fromLatin1(kDiaryNutrients))));
        expected[0] = QStringLiteral("100.000");
        // The sample keeps no label energy (112) or carbohydrate (110): the
        // file has its label's stand-ins, EnergyNoDF (1) and carbohydrate by
        // difference (68).
        for (const auto& [diary, standIn] : {std::pair{112, 1}, std::pair{110, 68}}) {
            EXPECT_EQ(TestSupport::SqliteCli(stored, QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=%1 "
                                                                    "AND Nutrient=%2 AND Value IS NOT NULL")
                                                         .arg(food)
                                                         .arg(diary)),
                      QStringLiteral("0"));
            const QString value = TestSupport::SqliteCli(
                stored, QStringLiteral("SELECT printf('%.3f', Value) FROM DocNutrients WHERE Id=%1 AND Nutrient=%2 "
                                       "AND Value >= 0")
                            .arg(food)
                            .arg(standIn));
            if (!value.isEmpty())
                expected[diary] = value;
        }
        return expected;
    }
    static std::map<int, QString> Rows(const QString& text)
    {
        std::map<int, QString> rows;
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList cells = line.split(QLatin1Char('|'));
            rows[cells.value(0).toInt()] = cells.value(1);
        }
        return rows;
    }

    // Each of the three foods: its values and its measures in the diary
    // file equal the database's.
    void ExpectTheFoodsAsTheDatabaseHoldsThem()
    {
        for (const int32_t food : kFoods) {
            SCOPED_TRACE(food);
            EXPECT_EQ(TestSupport::SqliteCli(Diary(), QStringLiteral("SELECT Name FROM Documents WHERE Id=%1").arg(food)),
                      TestSupport::SqliteCli(stored, QStringLiteral("SELECT Name FROM Documents WHERE ID=%1").arg(food)));
            const std::map<int, QString> values = DiaryValues(food);
            EXPECT_EQ(values, HandValues(food));
            EXPECT_GE(values.size(), 5u) << "the weight and the sample's stored nutrients";
            EXPECT_TRUE(values.count(112) && values.count(110)) << "energy and carbohydrate";
            // The food's own measures and the household ones as stored
            // ("@tbsp" as "tbsp").
            EXPECT_EQ(TestSupport::SqliteCli(Diary(), QStringLiteral("SELECT Name, printf('%.3f', EPWeight) FROM "
                                                                     "DocMeasures WHERE DocId=%1 "
                                                                     "ORDER BY Name COLLATE NOCASE")
                                                          .arg(food)),
                      TestSupport::SqliteCli(stored, QStringLiteral("SELECT ltrim(Measure, '@') AS Name, printf('%.3f', "
                                                                     "EPWeight) FROM DocMeasures WHERE Id=%1 AND "
                                                                     "EPWeight >= 0 ORDER BY Name COLLATE NOCASE")
                                                          .arg(food)));
        }
    }

    // Every food's measures in the diary file weigh what the database's
    // do, its standard ("@") ones as well: a cup logged in the app is the
    // program's cup. The database keeps every measure as it was.
    void ExpectEveryMeasureAsTheDatabaseHoldsIt()
    {
        const QString ids = TestSupport::SqliteCli(Diary(), QStringLiteral("SELECT group_concat(Id) FROM Documents"))
                                .trimmed();
        ASSERT_FALSE(ids.isEmpty());
        const QString inDiary = TestSupport::SqliteCli(
            Diary(), QStringLiteral("SELECT DocId, Name, printf('%.3f', EPWeight) FROM DocMeasures "
                                    "ORDER BY DocId, Name COLLATE NOCASE, EPWeight"));
        const QString inDatabase = TestSupport::SqliteCli(
            stored, QStringLiteral("SELECT Id, ltrim(Measure, '@') AS Name, printf('%.3f', EPWeight) AS Weight "
                                   "FROM DocMeasures WHERE EPWeight >= 0 AND Id IN (%1) "
                                   "ORDER BY Id, Name COLLATE NOCASE, Weight")
                        .arg(ids));
        EXPECT_EQ(inDiary, inDatabase);
        EXPECT_GT(TestSupport::SqliteCli(stored, QStringLiteral("SELECT count(*) FROM DocMeasures WHERE Measure "
                                                                "LIKE '@%' AND EPWeight >= 0 AND Id IN (%1)")
                                                     .arg(ids))
                      .toInt(),
                  50)
            << "the sample's standard measures are among them";
        EXPECT_EQ(TestSupport::SqliteCli(Diary(), QStringLiteral("SELECT printf('%.3f', EPWeight) FROM DocMeasures "
                                                                 "WHERE DocId=1001 AND Name='cup'")),
                  TestSupport::SqliteCli(stored, QStringLiteral("SELECT printf('%.3f', EPWeight) FROM DocMeasures "
                                                                "WHERE Id=1001 AND Measure='@cup'")))
            << "butter's cup";
        const QString everyMeasure = QStringLiteral("SELECT Id, Measure, quote(EPWeight), quote(Description) FROM DocMeasures "
                                                    "ORDER BY Id, Measure");
        EXPECT_EQ(TestSupport::SqliteCli(path, everyMeasure), TestSupport::SqliteCli(this->stored, everyMeasure))
            << "no measure of the database written";
    }

    QString folder;
    QString path;
    QString stored;
};

// Both ways a data source of every item is built: the cache, by the query
// pane's first search of the database's own documents, and the test data.
TEST_F(DiaryAppDatabaseTest, BuildingTheCacheOrTheTestDataWritesTheDiaryFileBesideTheDatabase)
{
    const struct {
        const char* name;
        std::function<void()> build;
        QString built;  // the data-source file the build leaves
    } cases[] = {
        {"View > Query, then its own documents ticked: the search builds the nutrient-data cache",
         [this] {
             ChooseFromMenu("mnuView", Qt::Key_V, Qt::Key_Q);
             ASSERT_TRUE(window->IsQueryView());
             auto* ownDocuments = window->QueryPane()->findChild<QCheckBox*>(QStringLiteral("CheckLocalData"));
             ASSERT_NE(ownDocuments, nullptr);
             ASSERT_TRUE(ownDocuments->isVisible());
             ASSERT_EQ(ownDocuments->text(), QStringLiteral("Show documents from this database"));
             ASSERT_FALSE(ownDocuments->isChecked()) << "a first use leaves them out";
             QTest::mouseClick(ownDocuments, Qt::LeftButton, {}, QPoint(8, ownDocuments->height() / 2));
             ASSERT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(Diary()) && window->isEnabled(); }, 120000));
             TestSupport::SaveScreenshot(window.get(), QStringLiteral("DiaryAppDatabase-query"));
         },
         QStringLiteral("Delvana 2012.TMP")},
        {"the test data", [this] { Db().GenerateTestData(); }, QStringLiteral("Delvana 2012.kvs")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Diary());
        messages.Clear();
        ASSERT_NO_FATAL_FAILURE(c.build());
        EXPECT_TRUE(QFileInfo(folder + QLatin1Char('/') + c.built).isFile());
        ASSERT_TRUE(QFileInfo(Diary()).isFile()) << QDir(folder).entryList().join(QLatin1Char(' ')).toStdString();
        QStringList tables = TestSupport::SqliteCli(Diary(), QStringLiteral(".tables")).simplified().split(QLatin1Char(' '));
        tables.sort();
        EXPECT_EQ(tables, (QStringList{QStringLiteral("DatabaseProperties"), QStringLiteral("DocMeasures"),
                                       QStringLiteral("DocNutrients"), QStringLiteral("Documents"),
                                       QStringLiteral("KeyWords"), QStringLiteral("Nutrients"),
                                       QStringLiteral("food_groups")}));
        // The database's own country: the Australian user's, as the data source's.
        EXPECT_EQ(TestSupport::SqliteCli(Diary(), QStringLiteral("SELECT DatabaseName, CountryCode, SchemaVersion "
                                                                 "FROM DatabaseProperties")),
                  QStringLiteral("PLG|61|1"));
        // Every compiled item of the sample: the documents of its food templates outside Templates
        // and Deleted Items, none of whose names holds ";".
        EXPECT_EQ(TestSupport::SqliteCli(Diary(), QStringLiteral("SELECT COUNT(*) FROM Documents")),
                  TestSupport::SqliteCli(stored, QStringLiteral("SELECT COUNT(*) FROM Documents AS d JOIN Documents AS t "
                                                                 "ON d.BasedOnTemplateID = t.ID WHERE t.DocType = 1 "
                                                                 "AND d.FolderID NOT IN (2, 3) AND d.Name NOT LIKE '%;%'")));
        ExpectTheFoodsAsTheDatabaseHoldsThem();
        ExpectEveryMeasureAsTheDatabaseHoldsIt();
        EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Count() ? messages.Last().text : QString()).toStdString();
        EXPECT_TRUE(window->isEnabled()) << "the main window waits only while the cache is built";
    }
}

// A database already published as a data source keeps its country for the
// cache too: the diary file is written for it, not refused for "0".
TEST_F(DiaryAppDatabaseTest, APublishedDatabaseBuildsItsCacheWithItsOwnCountry)
{
    const struct {
        const char* name;
        const char* region;  // the database's own publishing region; null keeps none
        const char* country;
    } cases[] = {
        {"published, no region of its own: the user's country", nullptr, "61"},
        {"published for New Zealand", "64", "64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Diary());
        Db().DB()->Execute(QStringLiteral("UPDATE Properties SET IsPublished=True, PublishID=4096, PublishRevision=2, "
                                          "DatasourcePublishingRegion=?"),
                           {c.region ? QVariant(QString::fromLatin1(c.region).toInt()) : QVariant()});
        Db().GenerateTestData();
        ASSERT_TRUE(QFileInfo(Diary()).isFile());
        EXPECT_EQ(TestSupport::SqliteCli(Diary(), QStringLiteral("SELECT DatabaseId, CountryCode, DataVersion FROM "
                                                                 "DatabaseProperties")),
                  QStringLiteral("4096|") + QLatin1String(c.country) + QStringLiteral("|3"));
        EXPECT_EQ(messages.Count(), 0);
    }
}

}  // namespace
