#include "data/kvsdrv.h"

#include "core/GlobalX.h"
#include "data/KVSDescriptions.h"
#include "data/KvsTestFiles.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;

class KvsHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        m_folder = TestSupport::TempFolder() + QStringLiteral("/kvsheader");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }

    // A driver opened header-only on a file of that title, id, stored name
    // and description.
    void Open(kvsdrv& drv, const QString& title, int32_t id, const QString& storedName,
              const QString& description = QString())
    {
        const QString path = m_folder + QLatin1Char('/') + title + QStringLiteral(".kvs");
        kvsdrv build;
        NewDriver(build, false);
        build.SetID(id);
        build.SetName(storedName);
        build.SetDescription(description);
        build.Alloc(0);
        ASSERT_TRUE(build.WriteFile(path));
        drv.Init(path, false);
    }

    QString m_folder;
};

TEST_F(KvsHeaderTest, NameTakesTheStoredNameOrTheFileTitle)
{
    const struct {
        const char* title;
        int32_t id;
        const char* storedName;
        const char* expected;
    } cases[] = {
        {"Brand foods#2", 300, "Brand foods", "Brand foods"},
        {"Other", 300, "Brand foods", "Brand foods [Other]"},
        {"Reference", 35, "Brand foods", "Reference"},
        {"Unnamed", 300, "", "Unnamed"},
    };
    for (const auto& c : cases) {
        kvsdrv drv;
        Open(drv, QLatin1String(c.title), c.id, QLatin1String(c.storedName));
        EXPECT_EQ(drv.name(), QLatin1String(c.expected)) << c.title;
    }
}

TEST_F(KvsHeaderTest, CountryComesFromTheDataSourceId)
{
    const struct {
        int32_t id;
        int16_t country;
        const char* name;
    } cases[] = {
        {35, 61, "Australia"}, {9, 64, "New Zealand"}, {3, 679, "Pacific Islands"},
        {4, 60, "Malaysia"},   {818823667, 1, "USA"},  {400, -1, "Country Code: -1"},
    };
    for (const auto& c : cases) {
        kvsdrv drv;
        NewDriver(drv, false);
        drv.SetID(c.id);
        drv.SetCountryId(44);
        EXPECT_EQ(drv.Country(), c.country) << c.id;
        EXPECT_EQ(drv.Country2(), QLatin1String(c.name)) << c.id;
    }
}

TEST_F(KvsHeaderTest, AbbreviationAndDataSetCodeOfTheName)
{
    const struct {
        const char* name;
        const char* abbreviation;
        const char* abbrev;
    } cases[] = {
        {"nuttab 2006", "NU06", "nu06"},
        {"NUTTAB 2006", "NU06", "nu06"},
        {"My foods", "My", "My foods"},
        {"Nuttab 2010", "Nu", "Nuttab 2010"},
        {"AUSNUT 2007 Foods", "AU", "au07"},
    };
    for (const auto& c : cases) {
        kvsdrv drv;
        Open(drv, QLatin1String(c.name), 300, QLatin1String(c.name));
        EXPECT_EQ(drv.Abbreviation(), QLatin1String(c.abbreviation)) << c.name;
        EXPECT_EQ(drv.Abbrev(), QLatin1String(c.abbrev)) << c.name;
    }
}

TEST_F(KvsHeaderTest, ReferenceDataSourcesHaveIdsBelow256)
{
    kvsdrv drv;
    NewDriver(drv, false);
    drv.SetID(255);
    EXPECT_TRUE(drv.IsReferenceDS());
    drv.SetID(256);
    EXPECT_FALSE(drv.IsReferenceDS());
}

TEST_F(KvsHeaderTest, BuiltInDescriptionsReplaceTheFilesOwn)
{
    KVSDescriptions descriptions;
    EXPECT_EQ(descriptions.Description(3),
              QStringLiteral("Date Released: 2004\r\n\r\nPacific Islands food composition data for analysing diets, "
                             "menus and recipes."));
    EXPECT_EQ(descriptions.Description(9), QStringLiteral("Date Released: 1999 [Not current]\r\n\r\n"));
    for (int32_t id : {7, 13, 16, 17, 0, -1, 999}) {
        EXPECT_EQ(descriptions.Description(id), QString()) << id;
        kvsdrv drv;
        Open(drv, QStringLiteral("Own %1").arg(id), id, QString(), QStringLiteral("The file's own words"));
        EXPECT_EQ(drv.Description(), QStringLiteral("The file's own words")) << id;
    }
    kvsdrv known;
    Open(known, QStringLiteral("Pacific"), 3, QString(), QStringLiteral("The file's own words"));
    EXPECT_EQ(known.Description(), descriptions.Description(3));
}

TEST_F(KvsHeaderTest, EveryDescriptionOpensWithItsReleaseLineAndAnEmptyLine)
{
    KVSDescriptions descriptions;
    for (int32_t id : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15, 20, 21, 22, 30, 32, 33, 35, 36, 826511211,
                       1527061071, 1655413205}) {
        const QString text = descriptions.Description(id);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Date Released: "))) << id;
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\n"))) << id;
        EXPECT_FALSE(text.contains(QLatin1Char('|'))) << id;
    }
    EXPECT_TRUE(descriptions.Description(1).startsWith(QStringLiteral("Date Released: 1995 [Superceded].\r\n\r\n")));
}

TEST_F(KvsHeaderTest, HeaderValuesAreReadWithoutLoadingTheFoods)
{
    const QString path = m_folder + QStringLiteral("/values.kvs");
    kvsdrv build;
    NewDriver(build, false);
    build.SetID(777);
    build.SetVersionMajor(3);
    build.SetRevision(12);
    build.SetCopyright(QStringLiteral("(c) Us"));
    build.SetReleaseDate(QDateTime(QDate(2012, 5, 1), QTime(0, 0)));
    build.SetRequestServiceFlags(5);
    build.SetRequestInfoEmailAddress(QStringLiteral("a@b.c"));
    build.SetRequestInfoURL(QStringLiteral("http://info"));
    build.SetInfoWebSiteURL(QStringLiteral("http://site"));
    build.Alloc(1);
    PutFood(build, 0, QStringLiteral("Only food"), 1);
    ASSERT_TRUE(build.WriteFile(path));

    kvsdrv drv;
    drv.Init(path, false);
    EXPECT_FALSE(drv.Loaded());
    EXPECT_EQ(drv.ID(), 777);
    EXPECT_EQ(drv.VersionMajor(), 3);
    EXPECT_EQ(drv.Revision(), 12);
    EXPECT_EQ(drv.copyright(), QStringLiteral("(c) Us"));
    EXPECT_EQ(drv.ReleaseDate(), QDateTime(QDate(2012, 5, 1), QTime(0, 0)));
    EXPECT_EQ(drv.RequestServiceFlags(), 5);
    EXPECT_EQ(drv.RequestInfoEmailAddress(), QStringLiteral("a@b.c"));
    EXPECT_EQ(drv.RequestInfoURL(), QStringLiteral("http://info"));
    EXPECT_EQ(drv.InfoWebSiteURL(), QStringLiteral("http://site"));
    EXPECT_EQ(drv.Count(), 1);
    EXPECT_EQ(drv.FileName(), QStringLiteral("values"));
    EXPECT_EQ(drv.path(), path);
    EXPECT_EQ(drv.PathType(), QStringLiteral("F"));
    EXPECT_FALSE(drv.Loaded());
    EXPECT_EQ(drv.FoodNames(0), QStringLiteral("Only food"));
    EXPECT_TRUE(drv.Loaded());
}

TEST_F(KvsHeaderTest, AFileInTheProgramsDataFolderIsOfKindD)
{
    const QString dataFolder = GlobalX::GetDataFolder();
    QDir().mkpath(dataFolder);
    const QString path = dataFolder + QStringLiteral("/kind.kvs");
    kvsdrv build;
    NewDriver(build, false);
    build.Alloc(0);
    ASSERT_TRUE(build.WriteFile(path));
    kvsdrv drv;
    drv.Init(path, false);
    EXPECT_EQ(drv.PathType(), QStringLiteral("D"));
    QFile::remove(path);
}

}  // namespace
