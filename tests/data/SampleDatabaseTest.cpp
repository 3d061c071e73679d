// The sample food database the build writes for scripts/run: its foods hold
// the release's values per 100 g under the catalogue's ids, its recipes
// calculate from them.

#include "FoodDatabaseTest.h"

#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/DocCalc.h"

#include <QDir>
#include <QFile>

namespace {

class SampleDatabaseTest : public FoodDatabaseTest
{
protected:
    void SetUp() override
    {
        FoodDatabaseTest::SetUp();
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/sample");
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/Sample.kvb");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db.OpenDB2(path));
    }

    QVariant Value(const QString& sql)
    {
        const auto rs = db.OpenRecordset(sql, 0);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->Fields().Item(0).value();
        rs->CloseRS();
        return value;
    }
    int DocumentId(const QString& name)
    {
        return Value(QStringLiteral("SELECT ID FROM Documents WHERE Name = '") + name + QStringLiteral("'")).toInt();
    }

    QString path;
};

TEST_F(SampleDatabaseTest, OpensAsACurrentFoodDatabaseOfEdition4)
{
    EXPECT_TRUE(db.IsCurrentSchemaVersion());
    EXPECT_EQ(db.DBVersion2(path), 19);
    EXPECT_EQ(db.DatabaseApplicationEdition2(path), 4);
    EXPECT_TRUE(Value(QStringLiteral("SELECT Description FROM Properties")).toString().contains(
        QStringLiteral("USDA National Nutrient Database for Standard Reference, Release 28 (sample)")));
}

TEST_F(SampleDatabaseTest, FoodsStandInTheFoldersOfTheirGroupsAndRecipesInTheirOwn)
{
    struct Case {
        const char* folder;
        int documents;
    };
    for (const Case c : {Case{"Fruits and Fruit Juices", 14}, Case{"Dairy and Egg Products", 12},
                         Case{"Recipes", 4}, Case{"Templates", 2}}) {
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM Documents INNER JOIN Folders ON Documents.FolderID = "
                                       "Folders.ID WHERE Folders.Name = '") +
                        QString::fromUtf8(c.folder) + QStringLiteral("'"))
                      .toInt(),
                  c.documents)
            << c.folder;
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM Documents WHERE BasedOnTemplateID = 1 AND ID > 2")).toInt(),
              101)
        << "every food of the release, based on the Food template";
    EXPECT_EQ(Value(QStringLiteral("SELECT SourceID FROM Documents WHERE Name = 'Apples, raw, with skin'")).toString(),
              QStringLiteral("09003"));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM DocFoods WHERE Id = ") +
                    QString::number(DocumentId(QStringLiteral("Fruit salad"))))
                  .toInt(),
              5);
}

TEST_F(SampleDatabaseTest, FoodValuesAreTheReleaseRowsPer100g)
{
    struct Case {
        const char* food;
        int nutrient;
        float value;
        const char* reason;
    };
    const Case cases[] = {
        {"Apples, raw, with skin", 2, 52.0f, "energy in kcal, row 208"},
        {"Apples, raw, with skin", 1, 218.0f, "energy in kJ, row 268"},
        {"Apples, raw, with skin", 3, 0.26f, "protein, row 203"},
        {"Apples, raw, with skin", 44, 35.0f, "manganese: 0.035 mg in the row, ug in the catalogue"},
        {"Bananas, raw", 2, 89.0f, "energy in kcal, row 208"},
    };
    for (const Case& c : cases) {
        const int id = DocumentId(QString::fromUtf8(c.food));
        EXPECT_FLOAT_EQ(Value(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id = %1 AND Nutrient = %2")
                                  .arg(id)
                                  .arg(c.nutrient))
                            .toFloat(),
                        c.value)
            << c.food << ": " << c.reason;
    }
    EXPECT_FLOAT_EQ(Value(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id = %1 AND Measure = 'cup slices'")
                              .arg(DocumentId(QStringLiteral("Apples, raw, with skin"))))
                        .toFloat(),
                    109.0f);
}

TEST_F(SampleDatabaseTest, RecipeIsCalculatedFromItsFoods)
{
    DocCalc calc;
    calc.Init(db);
    auto c = std::make_shared<Composition>();
    QString name, key, measure;
    int16_t status = 0;
    int16_t code = -1;
    calc.CalcAmt(c, QString(), QString::number(DocumentId(QStringLiteral("Fruit salad"))), QStringLiteral("100"),
                 QStringLiteral("%%"), QString(), QString(), name, key, measure, status, code, nullptr, false, false);
    ASSERT_EQ(code, DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 510.0f);
    // 150 g apple at 218, 120 g banana at 371, 130 g orange at 197, 100 g
    // strawberries at 136 and 10 g lemon juice at 91 kJ per 100 g.
    EXPECT_NEAR(c->nutrient(1), 1173.4f, 0.05f);
    EXPECT_NEAR(c->NutrientPer100G(1), 1173.4f * 100.0f / 510.0f, 0.01f);
}

}  // namespace
