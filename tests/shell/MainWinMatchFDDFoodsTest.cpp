// Tools > "Match FDD Foods": offered with the extended features or "-ide",
// it shows the one food description mapping window bound to the open
// database.

#include "MainWinFixture.h"

#include "core/ClockTimer.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "fooddescriptions/FDDBuilder.h"
#include "fooddescriptions/MapFDDFoodsBuilder.h"
#include "fooddescriptions/StudySourcesFixture.h"
#include "support/FakeClock.h"
#include "support/MenuChoice.h"
#include "support/SqliteCli.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

using namespace MainWinTestSupport;

namespace {

class MainWinMatchFDDFoodsTest : public MainWinFixture {
protected:
    void TearDown() override
    {
        delete FDDBuilder::Instance();
        SwitchFlags::Set(SwitchSet());
        StudyTest::ForgetSources();
        MainWinFixture::TearDown();
    }
    // Tools > Match FDD Foods chosen with the mouse.
    FDDBuilder* ChooseMatchFDDFoods()
    {
        TestSupport::ChooseFromToolsMenu(*window, QStringLiteral("MatchFDDFoodsCmd"));
        return HasFatalFailure() ? nullptr : FDDBuilder::Instance();
    }
    // The study opened in the main window and Tools > Match FDD Foods
    // chosen with the mouse: the window, bound to it, and the messages told.
    void MatchOnStudy(const QString& study, FDDBuilder*& builder, QStringList& told)
    {
        ASSERT_TRUE(Offered(true, false));
        window->Init(study);
        ASSERT_FALSE(window->DB()->iserror());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        messages.Clear();
        builder = ChooseMatchFDDFoods();
        ASSERT_NE(builder, nullptr);
        ASSERT_TRUE(builder->isVisible());
        ASSERT_NE(builder->Engine(), nullptr);
        for (const auto& m : messages.Messages())
            told << TestSupport::Unwrapped(m.text);
    }
    // The keys of the candidates the window lists for the description typed
    // into its text box, once the typing pauses.
    static QStringList Candidates(FDDBuilder& builder, TestSupport::FakeClock& clock, const QString& description)
    {
        builder.FoodDesc()->selectAll();
        QTest::keyClicks(builder.FoodDesc(), description);
        clock.Advance(1);
        builder.GoTimer()->FireIfDue();
        QStringList keys;
        for (const QString& key : builder.CandidateKeys())
            if (!key.isEmpty())
                keys << key;
        return keys;
    }
    bool Offered(bool extended, bool ide)
    {
        SwitchSet switches;
        switches.extendedFeatures = extended;
        switches.ide = ide;
        SwitchFlags::Set(switches);
        window->RefreshMenus();
        return window->Command(QStringLiteral("MatchFDDFoodsCmd"))->isVisible();
    }
};

TEST_F(MainWinMatchFDDFoodsTest, OfferedWithTheExtendedFeaturesOrIde)
{
    EXPECT_FALSE(Offered(false, false));
    EXPECT_TRUE(Offered(true, false));
    EXPECT_TRUE(Offered(false, true));
    QAction* command = window->Command(QStringLiteral("MatchFDDFoodsCmd"));
    EXPECT_EQ(command->text(), QStringLiteral("Match FDD Foods"));
    EXPECT_TRUE(window->Menu(QStringLiteral("mnuTools"))->actions().contains(command));
}

TEST_F(MainWinMatchFDDFoodsTest, ChosenWithTheMouseItShowsTheMappingWindowOnTheOpenDatabase)
{
    ASSERT_TRUE(Offered(true, false));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    FDDBuilder* builder = ChooseMatchFDDFoods();
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(builder->isVisible());
    EXPECT_FALSE(builder->isModal());
    EXPECT_EQ(builder->Database(), window->DB()->DBClass());
    ASSERT_NE(builder->Engine(), nullptr);
    // The sample database is no survey database: the engine says so and
    // lists nothing.
    EXPECT_EQ(builder->Engine()->DataSourceIds().size(), 0);
    ASSERT_GE(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("invalid database."));
    TestSupport::SaveScreenshot(builder, QStringLiteral("MainWin-MatchFDDFoods"));
    // A second choice shows the same window again.
    window->Command(QStringLiteral("MatchFDDFoodsCmd"))->trigger();
    EXPECT_EQ(FDDBuilder::Instance(), builder);
}

// The sample copied as a Vollarn study's database, with the shipped terms
// file of its kind beside it and the USDA foods the sample was made from
// installed as the standard reference (data source 5).
TEST_F(MainWinMatchFDDFoodsTest, OnAStudyCopyOfTheSampleTheShippedTermsListCandidatesForItsFoods)
{
    const QString shipped = QStringLiteral(KV_BINARY_DIR "/Databases");
    ASSERT_TRUE(QFile::exists(shipped + QStringLiteral("/VollarnFDDMatchingTerms.MDB")));
    ASSERT_TRUE(QFile::exists(shipped + QStringLiteral("/PastrelFDDMatchingTerms.MDB")));
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/vollarn-study");
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString study = folder + QStringLiteral("/Vollarn sample study.kvb");
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Sample.kvb"), study));
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/VollarnFDDMatchingTerms.MDB"),
                            folder + QStringLiteral("/VollarnFDDMatchingTerms.MDB")));
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        QFile(folder + QLatin1Char('/') + file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QStringList foods = TestSupport::SqliteCli(study, QStringLiteral(
        "SELECT d.ID || '|' || d.Name FROM Documents d JOIN Folders f ON f.ID = d.FolderID "
        "WHERE f.Name = 'Foods' AND d.DocType = 1 ORDER BY d.ID;")).trimmed().split(QLatin1Char('\n'));
    ASSERT_GT(foods.size(), 50);
    ASSERT_NO_FATAL_FAILURE(StudyTest::InstallSources(folder, {{5, static_cast<int>(foods.size()), [&foods](kvsdrv& drv) {
        for (int i = 0; i < foods.size(); ++i) {
            const QStringList food = foods.at(i).split(QLatin1Char('|'));
            KvsTestFiles::PutFood(drv, i, food.at(1), food.at(0).toInt(), false);
        }
    }}}));

    TestSupport::FakeClock clock;
    FDDBuilder* builder = nullptr;
    QStringList shown;
    ASSERT_NO_FATAL_FAILURE(MatchOnStudy(study, builder, shown));
    // The terms file is found; only the sources a study would add are missing.
    EXPECT_FALSE(shown.join(QLatin1Char('|')).contains(QStringLiteral("cannot be found"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(builder->Engine()->DataSourceIds(), QList<int32_t>{5});
    EXPECT_EQ(builder->Engine()->SynonymList(QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("*"), QStringLiteral("ketchup")),
              QStringLiteral("catsup;"));

    // A food of the sample as its name stands, and in the words an interviewer types.
    const struct {
        const char* description;
        const char* food;
    } cases[] = {{"catsup", "11935|Catsup"},
                 {"ketchup", "11935|Catsup"},
                 {"capsicum,red", "11821|Peppers,sweet,red,raw"},
                 {"garbanzo", "16056|Chickpeas (garbanzo beans,bengal gram),mature seeds,raw"},
                 {"wholemeal bread", "18075|Bread,whole-wheat,commercially prepared"},
                 {"bread,wholemeal", "18075|Bread,whole-wheat,commercially prepared"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        ASSERT_TRUE(foods.contains(QString::fromUtf8(c.food)));
        const QString key = QStringLiteral("5:") + QString::fromUtf8(c.food).section(QLatin1Char('|'), 0, 0);
        const QStringList keys = Candidates(*builder, clock, QString::fromUtf8(c.description));
        EXPECT_TRUE(keys.contains(key)) << keys.join(QLatin1Char(' ')).toStdString();
        EXPECT_GT(builder->List2()->count(), 0);
    }
    TestSupport::SaveScreenshot(builder, QStringLiteral("MainWin-MatchFDDFoods-study"));
}

// A study copy of the sample as a user makes one, named as a Vollarn study
// and kept in a folder of its own, with nothing copied beside it: the terms
// file of its kind is found in the program's own "Databases" folder and the
// USDA Standard Reference the build made from the shipped release's foods
// (data source 5, every food of the sample under its NDB number) in the
// program's "Data" folder, so Tools > Match FDD Foods lists candidates for
// the sample's foods in the words an interviewer types. The window is named
// after its command, and what it tells names no data source by an internal
// name.
TEST_F(MainWinMatchFDDFoodsTest, OnAStudyCopyOfTheSampleAloneWhatTheProgramShipsListsCandidates)
{
    const QString programFolder = GlobalX::GetAppFolder();
    const QString shipped = QStringLiteral(KV_BINARY_DIR);
    GlobalX::SetAppFolder(shipped);
    struct ProgramFolderBack {
        QString folder;
        ~ProgramFolderBack() { GlobalX::SetAppFolder(folder); }
    } back{programFolder};
    ASSERT_TRUE(QFile::exists(shipped + QStringLiteral("/Data/USDA SR28.kvs")));
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/vollarn-study-alone");
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString study = folder + QStringLiteral("/Vollarn sample study.kvb");
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Databases/Sample.kvb"), study));
    QFile(study).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Vollarn sample study.kvb")});
    const int sampleFoods = TestSupport::SqliteCli(study, QStringLiteral(
        "SELECT count(*) FROM Documents d JOIN Folders f ON f.ID = d.FolderID WHERE f.Name = 'Foods' AND "
        "d.DocType = 1;")).trimmed().toInt();
    ASSERT_GT(sampleFoods, 50);
    Server::Instance().Refresh();

    TestSupport::FakeClock clock;
    FDDBuilder* builder = nullptr;
    QStringList shown;
    ASSERT_NO_FATAL_FAILURE(MatchOnStudy(study, builder, shown));
    EXPECT_EQ(builder->windowTitle(), QStringLiteral("Match FDD Foods"));
    const QString told = shown.join(QLatin1Char('|'));
    EXPECT_FALSE(told.contains(QStringLiteral("cannot be found"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QRegularExpression(QStringLiteral("\\bsr\\b"), QRegularExpression::CaseInsensitiveOption)))
        << told.toStdString();
    ASSERT_TRUE(builder->Engine()->DataSourceIds().contains(5));
    EXPECT_EQ(Server::Instance().DataSources().Item(5)->Count(), sampleFoods);
    EXPECT_EQ(builder->Engine()->SynonymList(QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("*"),
                                             QStringLiteral("garbanzo")),
              QStringLiteral("chickpeas;"));

    // The everyday names of the shipped foods, each in both numbers, and
    // the food the window must offer for it.
    const struct {
        const char* description;
        int32_t food;
    } cases[] = {{"catsup", 11935},
                 {"capsicum,red", 11821},
                 {"garbanzo", 16056},
                 {"wholemeal bread", 18075},
                 {"wholemeal breads", 18075},
                 {"bread,wholemeal", 18075},
                 {"whole meal bread", 18075},
                 {"whole meal breads", 18075},
                 {"wholegrain bread", 18075},
                 {"wholegrain breads", 18075},
                 {"brown bread", 18075},
                 {"brown breads", 18075},
                 {"white bread", 18069},
                 {"white breads", 18069},
                 {"beef mince", 23572},
                 {"beef minces", 23572},
                 {"porridge oats", 8120},
                 {"porridge oat", 8120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const QStringList keys = Candidates(*builder, clock, QString::fromUtf8(c.description));
        EXPECT_TRUE(keys.contains(QStringLiteral("5:%1").arg(c.food))) << keys.join(QLatin1Char(' ')).toStdString();
        EXPECT_GT(builder->List2()->count(), 0);
    }
    TestSupport::SaveScreenshot(builder, QStringLiteral("MainWin-MatchFDDFoods-as-shipped"));
}

}  // namespace
