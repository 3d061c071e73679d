// Which outside application a food database is linked to: the marker files
// in its folder decide, asked afresh at every question.

#include "import/LinkAppClass.h"

#include "controls/DBCC.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTables.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Each test gets a fixture object of its own from GoogleTest, so link and messages start fresh,
// while the runtime, the nutrient path and the link opener are static state that SetUp and
// TearDown must put right.
class LinkAppClassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        // The last test registers a link for the whole process. Emptying the opener here keeps the
        // result of a test independent of the ones that ran before it.
        DatabaseLinkOpener::Set({});
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // A food database alone in a new folder, with these files beside it.
    static QString DatabaseBeside(const QStringList& files)
    {
        // Id128 writes the UUID as 32 hex digits without braces or hyphens, and ten of them keep
        // the name short. A new name for each call keeps the markers of one case out of the folder
        // of the next.
        const QString path = TestSupport::NewFoodDatabase(
            QStringLiteral("links-") + QUuid::createUuid().toString(QUuid::Id128).left(10), [](MyDatabase&) {});
        for (const QString& file : files)
            PutBeside(path, file);
        return path;
    }
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void
    // and hands nothing back. A failure is recorded but ends only the helper, not the calling
    // test.
    static void PutBeside(const QString& database, const QString& file)
    {
        // Opening for writing creates an empty file, and the destructor closes it. A marker of
        // zero bytes is enough, as its name is what counts.
        QFile marker(QFileInfo(database).absolutePath() + QLatin1Char('/') + file);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly)) << file.toStdString();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    LinkAppClass link;
};

TEST_F(LinkAppClassTest, TheMarkersBesideTheDatabaseNameTheLink)
{
    struct Case {
        const char* name;
        QStringList files;
        bool linked;
        const char* linkName;
        // Compared only in the linked rows; the 0 in the other rows is never read.
        int32_t linkApp;
        bool canAutoSynchronise;
    };
    // The row with two markers creates Caterd97.MDB first and still expects KitchenHand, so the
    // answer follows a fixed precedence and not the order in which the files were made.
    const Case cases[] = {
        {"KitchenHand synchronises itself", {"KHDATA.MDB"}, true, "KitchenHand", LinkAppClass::kKitchenHand, true},
        {"CaterWare does not", {"Caterd97.MDB"}, true, "CaterWare", LinkAppClass::kCaterWare, false},
        {"B-Pix by its marker alone", {"BPix.MDB"}, true, "B-Pix", LinkAppClass::kBPix, false},
        {"KitchenHand comes before CaterWare", {"Caterd97.MDB", "KHDATA.MDB"}, true, "KitchenHand",
         LinkAppClass::kKitchenHand, true},
        {"the marker's name in another case, as Windows finds it", {"khdata.mdb"}, true, "KitchenHand",
         LinkAppClass::kKitchenHand, true},
        {"B-Pix's data file is not its marker", {"MFGPro.MDB"}, false, "", 0, false},
        {"another database beside it", {"Other.MDB"}, false, "", 0, false},
    };
    for (const Case& c : cases) {
        const QString path = DatabaseBeside(c.files);
        DBCC db;
        db.Setdatabasepath(path);
        ASSERT_FALSE(db.iserror()) << c.name;
        EXPECT_EQ(link.IsLinked(db), c.linked) << c.name;
        EXPECT_EQ(link.LinkName(db), QString::fromLatin1(c.linkName)) << c.name;
        EXPECT_EQ(link.CanAutoSynchronise(db), c.canAutoSynchronise) << c.name;
        // LinkApp ends in an internal error for an open database that is not linked, so it may be
        // asked only after IsLinked has said yes.
        if (c.linked) {
            EXPECT_EQ(link.LinkApp(db.DBClass().get()), c.linkApp) << c.name;
        }
        db.Setdatabasepath(QString());
    }
}

// A control that was never given a path answers no, and a null database gives link type 0. This
// differs from an open database without a marker, for which LinkApp throws.
TEST_F(LinkAppClassTest, WithoutADatabaseNothingIsLinked)
{
    DBCC db;
    EXPECT_FALSE(link.IsLinked(db));
    EXPECT_EQ(link.LinkName(db), QString());
    EXPECT_FALSE(link.CanAutoSynchronise(db));
    EXPECT_EQ(link.LinkApp(nullptr), 0);
}

// One control and one link object stay in use throughout while the folder changes under them, so
// an answer cached in either would show up here.
TEST_F(LinkAppClassTest, AMarkerCountsFromTheNextQuestionOn)
{
    const QString path = DatabaseBeside({});
    DBCC db;
    db.Setdatabasepath(path);
    EXPECT_FALSE(link.IsLinked(db));
    PutBeside(path, QStringLiteral("BPix.MDB"));
    EXPECT_TRUE(link.IsLinked(db)) << "nothing of the first answer is kept";
    EXPECT_EQ(link.LinkName(db), QStringLiteral("B-Pix"));
    // The opposite direction: with the marker gone the answer must fall back to no, although the
    // database was not opened again.
    QFile::remove(QFileInfo(path).absolutePath() + QStringLiteral("/BPix.MDB"));
    EXPECT_FALSE(link.IsLinked(db));
    db.Setdatabasepath(QString());
}

// Under test the end of the process arrives as a ProcessEnded exception, which lets the test go on
// and read the error signature. Only the end of the signature is compared.
TEST_F(LinkAppClassTest, TheLinkTypeOfADatabaseThatIsNotLinkedIsAnInternalError)
{
    const QString path = DatabaseBeside({});
    DBCC db;
    db.Setdatabasepath(path);
    EXPECT_THROW(link.LinkApp(db.DBClass().get()), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-LAC32101"))) << WER::Signature().toStdString();
    db.Setdatabasepath(QString());
}

TEST_F(LinkAppClassTest, TheStatementsOfEachLinkTypeFindDocumentsOnlyThroughTheirMarks)
{
    struct Case {
        const char* name;
        // 0 asks for new ingredients, 1 for linked ingredients, 2 for new recipes, 3 for linked
        // recipes and 4 for the items of one recipe.
        int16_t query;
        int32_t linkApp;
        const char* contains;
        // The values in the order of their question marks. The first row has C_ID+? before
        // o.Origin = ?, so the id offset comes before the origin.
        QVariantList values;
    };
    const QString khIngredient = QStringLiteral("KitchenHand ingredient");
    const Case cases[] = {
        {"KitchenHand's new ingredients are those without a marked document, their ids offset", 0,
         LinkAppClass::kKitchenHand,
         "SELECT KH.C_ID+? AS ID, KH.C_ID & '' AS OutsideKey, KH.C_Desc AS Name, KH.C_Code AS UserId, "
         "KH.C_LastModified AS LastModified FROM KHIngredient AS KH WHERE NOT EXISTS (SELECT o.DocID FROM "
         "DocumentOrigins AS o INNER JOIN Documents AS d ON o.DocID = d.ID "
         "WHERE o.Origin = ? AND o.OutsideKey = KH.C_ID & '')",
         {LinkAppClass::kIngredientIdOffset, khIngredient}},
        {"KitchenHand's linked ingredients join their marks", 1, LinkAppClass::kKitchenHand,
         "o.Origin = ? AND o.OutsideKey = KH.C_ID & '' AND o.DocID = d.Id AND (KH.C_LastModified>d.DateCreated OR "
         "?=TRUE)",
         {khIngredient, true}},
        {"KitchenHand's linked recipes carry the outside id", 3, LinkAppClass::kKitchenHand,
         "KH.C_ID & '' AS OutsideKey", {QStringLiteral("KitchenHand recipe"), true}},
        {"A recipe's items find their ingredients' documents by mark", 4, LinkAppClass::kKitchenHand,
         "LEFT JOIN DocumentOrigins AS o ON (o.Origin = ? AND o.OutsideKey = I.C_ID & '') WHERE R.C_RecipeId=? ",
         {khIngredient, qint64(77)}},
        {"CaterWare's statements serve link type 3", 2, LinkAppClass::kCbord, "o.Origin = ?",
         {QStringLiteral("CaterWare recipe")}},
        {"CaterWare's new ingredients are offset as KitchenHand's", 0, LinkAppClass::kCaterWare,
         "SELECT CW.KVStockID+? AS ID", {LinkAppClass::kIngredientIdOffset, QStringLiteral("CaterWare ingredient")}},
        {"CaterWare's new recipes", 2, LinkAppClass::kCaterWare, "FROM CWRecipe AS CW WHERE NOT EXISTS",
         {QStringLiteral("CaterWare recipe")}},
        {"CaterWare rewrites everything on every run", 3, LinkAppClass::kCaterWare, "o.DocID = d.Id;",
         {QStringLiteral("CaterWare recipe")}},
        {"B-Pix takes KitchenHand's statement of query 1 under its own origin", 1, LinkAppClass::kBPix,
         "o.Origin = ? AND o.OutsideKey = KH.C_ID & ''", {QStringLiteral("B-Pix item"), true}},
        {"B-Pix's own new items compare the trimmed code", 0, LinkAppClass::kBPix,
         "o.Origin = ? AND o.OutsideKey = Trim(Items.IPROD)", {QStringLiteral("B-Pix item")}},
    };
    for (const Case& c : cases) {
        // All rows pass true and 77, but a statement binds them only where it has a place for
        // them: true shows up in KitchenHand's queries 1 and 3, 77 in query 4. CaterWare's query 3
        // binds its origin alone.
        const LinkAppClass::Statement statement = link.GetQuery(c.query, c.linkApp, true, 77);
        EXPECT_TRUE(statement.sql.contains(QLatin1String(c.contains))) << c.name << ": " << statement.sql.toStdString();
        EXPECT_EQ(statement.values, c.values) << c.name;
        // Values are matched to question marks by position, so one too many or too few would shift
        // or break the binding. Query 4 has two marks, for the origin and the recipe id, and two
        // values.
        EXPECT_EQ(statement.sql.count(QLatin1Char('?')), statement.values.size()) << c.name;
        // A name in angle brackets left in the text would reach the database as part of the SQL,
        // and the number must travel as a bound value, not be written out.
        for (const char* name : {"<IngredientOrigin>", "<RecipeOrigin>", "<IsUpdateAll>", "<RecipeId>", "1000000"})
            EXPECT_FALSE(statement.sql.contains(QLatin1String(name))) << c.name << ": " << name;
    }
    EXPECT_EQ(LinkAppClass::Origin(LinkAppClass::kCaterWare, false), "CaterWare ingredient");
    // B-Pix has one origin for everything: asked with true it still gives the text that its
    // queries 0 and 1 bind.
    EXPECT_EQ(LinkAppClass::Origin(LinkAppClass::kBPix, true), "B-Pix item");
}

TEST_F(LinkAppClassTest, AQueryOrLinkTypeOutOfRangeIsAnInternalError)
{
    // The first two pairs step just outside the queries 0 to 4 with a valid link type; the last
    // two keep the valid query 0 and step outside the link types.
    const std::pair<int16_t, int32_t> cases[] = {{5, LinkAppClass::kKitchenHand}, {-1, LinkAppClass::kKitchenHand},
                                                 {0, 0}, {0, 5}};
    for (const auto& [query, linkApp] : cases) {
        // The case before has ended the process as far as the runtime knows, so its state is
        // cleared before the next one.
        TestSupport::ResetRuntime();
        EXPECT_THROW(link.GetQuery(query, linkApp), TestSupport::ProcessEnded) << query << " " << linkApp;
    }
}

// The marker is there from the start and the control is not reopened, so registration alone turns
// the answer from no to yes. The control must therefore look for the link when it is asked, not
// when the database is opened.
TEST_F(LinkAppClassTest, OnceRegisteredTheDatabaseControlAsksTheLink)
{
    DBCC db;
    db.Setdatabasepath(DatabaseBeside({QStringLiteral("KHDATA.MDB")}));
    EXPECT_FALSE(db.IsLinked().toBool()) << "no link registered yet";
    LinkAppClass::Register();
    EXPECT_TRUE(db.IsLinked().toBool());
    EXPECT_EQ(db.LinkName().toString(), QStringLiteral("KitchenHand"));
    EXPECT_TRUE(db.CanAutoSynchronise());
    db.Setdatabasepath(QString());
}

}  // namespace
