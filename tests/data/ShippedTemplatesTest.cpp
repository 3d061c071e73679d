// What the shipped food database templates hold for a new database: the
// nutrients and household measures it shows from its first document, the
// energy and carbohydrate entries it shares with the sample, and template
// ids of the database's own range, which no import gives its foods.

#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/Measures.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct Shipped {
    const char* file;
    bool sampleSet;  // enables every nutrient the sample does, else the panel's
};

class ShippedTemplatesTest : public ::testing::TestWithParam<Shipped> {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }
    // A new database made from the shipped file, opened.
    std::unique_ptr<DBClass> Open(const QString& shipped)
    {
        const QString path = TestSupport::NewFoodDatabasePath(QStringLiteral("shipped-templates"),
                                                              QFileInfo(shipped).completeBaseName() + QStringLiteral(".kvb"));
        if (!QFile::copy(shipped, path))
            return nullptr;
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        auto db = std::make_unique<DBClass>();
        return db->OpenDB2(path) ? std::move(db) : nullptr;
    }
    static QSet<int32_t> Enabled(DBClass& db)
    {
        QSet<int32_t> ids;
        const std::shared_ptr<Nutrients> catalogue = db.Nutrients();
        for (int16_t i = 0; i < catalogue->Count(); ++i)
            if (catalogue->items(i)->IsEnabledForDB)
                ids.insert(catalogue->items(i)->ID);
        return ids;
    }
};

TEST_P(ShippedTemplatesTest, ANewDatabaseShowsNutrientsAndMeasuresFromItsFirstDocument)
{
    const auto db = Open(QStringLiteral(KV_BINARY_DIR "/Templates/") + QString::fromLatin1(GetParam().file));
    ASSERT_TRUE(db);
    const auto sample = Open(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"));
    ASSERT_TRUE(sample);

    const QSet<int32_t> enabled = Enabled(*db);
    // Energy, protein, fat, saturated fat, carbohydrate, sugars and sodium:
    // the panel of a label; the weight always.
    const QSet<int32_t> panel{0, 1, 3, 4, 8, 68, 27, 18};
    const QSet<int32_t> wanted = GetParam().sampleSet ? Enabled(*sample) : panel;
    EXPECT_TRUE(enabled.contains(panel));
    for (const int32_t id : wanted)
        EXPECT_TRUE(enabled.contains(id)) << "nutrient " << id;
    // The sample and the template agree on the entries a label and a
    // published data source use.
    const std::shared_ptr<Nutrients> own = db->Nutrients();
    const std::shared_ptr<Nutrients> samples = sample->Nutrients();
    ASSERT_TRUE(own->DefaultEnergyForDB() && samples->DefaultEnergyForDB());
    EXPECT_EQ(own->DefaultEnergyForDB()->ID, samples->DefaultEnergyForDB()->ID);
    EXPECT_EQ(own->DefaultCHOForDB()->ID, samples->DefaultCHOForDB()->ID);
    EXPECT_EQ(own->DefaultEnergyForDB()->ID, 1);

    const std::shared_ptr<Measures> measures = db->Measures();
    for (const char* name : {"g", "kg", "ml", "l", "cup", "tbsp", "tsp", "oz", "lb"}) {
        const int16_t index = measures->Find(QString::fromLatin1(name));
        ASSERT_NE(index, -1) << name;
        EXPECT_TRUE(measures->isenabled(index)) << name;
    }

    // The templates' ids are the database's own: below 1001, where the
    // USDA's NDB numbers begin, and below 1024, where the program's new ids do.
    const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE FolderID=?"),
                                            DAOConst::dbOpenSnapshot, false, {db->templatesfolderid()});
    int templates = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++templates)
        EXPECT_LT(rs->FieldValue(0).toInt(), 1000);
    rs->CloseRS();
    EXPECT_GE(templates, 4);
    sample->CloseDB();
    db->CloseDB();
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedTemplatesTest,
                         ::testing::Values(Shipped{"Standard.kvt", true}, Shipped{"Labelling.kvt", false},
                                           Shipped{"Menuvale.mvbt", true}),
                         [](const ::testing::TestParamInfo<Shipped>& info) {
                             return QFileInfo(QString::fromLatin1(info.param.file)).completeBaseName().toStdString();
                         });

}  // namespace
