#pragma once
// A labelling food database with product documents in marked and unmarked
// folders, for the labelling publishers' tests: "Bakery" (marked) holds
// Cheese scone and Apple pie, "Dairy" (marked) holds Milk, "Drinks" (not
// marked) holds Cola; a document lies in the Templates folder, one in
// Deleted Items, and one in Bakery is based on a template of another type.

#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/NutList.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>
#include <vector>

namespace LabelPublishingTest {

constexpr int32_t kBakery = 10;
constexpr int32_t kDairy = 11;
constexpr int32_t kDrinks = 12;
constexpr int32_t kDeletedItems = 2;
constexpr int32_t kTemplates = 3;
constexpr int32_t kDietTemplate = 60;
constexpr int32_t kScone = 100;
constexpr int32_t kPie = 101;
constexpr int32_t kMilk = 102;
constexpr int32_t kCola = 103;
constexpr int32_t kInTemplates = 104;
constexpr int32_t kDeleted = 105;
constexpr int32_t kDietDoc = 106;

class LabelPublishingTestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            Prepare();
        } catch (const KvError& e) {
            FAIL() << e.Description().toStdString();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        } catch (...) {
            for (const auto& m : messages.Messages()) ADD_FAILURE() << m.text.toStdString();
            FAIL() << "other";
        }
    }
    void Prepare()
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("labelpublishing"), [](MyDatabase& d) {
            auto folder = [&](int32_t id, const char* name, bool marked) {
                d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublishedForLabels) VALUES (?, ?, ?)"),
                          {id, QString::fromLatin1(name), marked});
            };
            d.Execute(QStringLiteral("UPDATE Nutrients SET IsEnabledForView=True, IsEnabledForEdit=True"));
            folder(kBakery, "Bakery", true);
            folder(kDairy, "Dairy", true);
            folder(kDrinks, "Drinks", false);
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                     "VALUES (?, 'Diet', ?, ?, 2, 3)"),
                      {kDietTemplate, kTemplates, kDietTemplate});
            auto doc = [&](int32_t id, const char* name, int32_t folderId, int32_t templateId, const QVariant& sourceId) {
                d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                         "SourceID, SourceID2, ServeValue, ServesPerPack, CalcMethod, VolumeG, VolumeML) "
                                         "VALUES (?, ?, ?, ?, 1, 1, ?, 'B2', 55, 4, 0, 1, 1)"),
                          {id, QString::fromLatin1(name), folderId, templateId, sourceId});
            };
            doc(kScone, "Cheese scone", kBakery, 1, QStringLiteral("S-1"));
            d.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, 3, 5.1234)"), QVariantList{kScone});
            d.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, 8, 12.5)"), QVariantList{kScone});
            doc(kPie, "Apple pie", kBakery, 1, QVariant());
            doc(kMilk, "Milk", kDairy, 1, QStringLiteral("M-1"));
            doc(kCola, "Cola", kDrinks, 1, QStringLiteral("C-1"));
            doc(kInTemplates, "Template product", kTemplates, 1, QVariant());
            doc(kDeleted, "Thrown away", kDeletedItems, 1, QVariant());
            doc(kDietDoc, "Diet plan", kBakery, kDietTemplate, QVariant());
        });
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(db->OpenDB2(path));
        SetPanel({{8, -1, "Fat, total"}, {4, 8, "saturated"}, {3, -1, "Protein"}});
    }

    struct PanelRow {
        int32_t id;
        int32_t parent;
        const char* labelName;
    };

    // The panel's rows: these label nutrients, mandatory, in this order, in g.
    void SetPanel(const std::vector<PanelRow>& rows)
    {
        const auto catalogue = db->Nutrients();
        catalogue->LabelNuts()->RemoveAll();
        for (int16_t i = 0; i < catalogue->Count(); ++i)
            catalogue->items(i)->IsMandatoryNutrient = false;
        for (const PanelRow& r : rows) {
            nutrient& n = *catalogue->Item2(r.id);
            n.LabelParentNutID = r.parent;
            n.LabelName = QString::fromLatin1(r.labelName);
            n.AltNameWhenParentIsVisible.clear();
            n.IsMandatoryNutrient = n.IsEnabledForView = n.IsEnabledForDB = true;
            n.units = QStringLiteral("g");
            n.ANZFALabelDecimalPlaces = 1;
            catalogue->LabelNuts()->Add(r.id);
        }
    }

    // Milk made of 100 g of scone, with the panel's nutrients enabled for
    // the database, so that its panel has known values (fat 12.5 g and
    // protein 5.1234 g per 100 g; saturated fat unknown).
    void GiveMilkKnownValues()
    {
        const auto catalogue = db->Nutrients();
        ASSERT_TRUE(catalogue->Commit(*db));
        catalogue->InitFor(*db);
        SetPanel({{8, -1, "Fat, total"}, {4, 8, "saturated"}, {3, -1, "Protein"}});
        Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, 1, ?, '100 G')"),
                {kMilk, kScone});
    }

    void TearDown() override
    {
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    void Execute(const QString& sql, const QVariantList& values = {}) { db->DB()->Execute(sql, values); }

    // A new label database beside the food database, with the label tables.
    std::shared_ptr<MyDatabase> NewDestination(const QString& name = QStringLiteral("Foods labels.MDB"))
    {
        const QString file = QFileInfo(path).absolutePath() + QLatin1Char('/') + name;
        DAODBEngine::CreateDatabase(file);
        auto destination = DAODBEngine::OpenDatabase(file, false, false, false, true, false);
        db->CreateLabelInfoTables(*destination, false);
        return destination;
    }

    // The values of one column over a query's rows, as text ("NULL" for Null).
    static QStringList Column(MyDatabase& d, const QString& sql, const QString& column)
    {
        QStringList values;
        const auto rs = d.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QVariant value = rs->FValue(column);
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        rs->CloseRS();
        return values;
    }

    static QByteArray FileBytes(const QString& file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    QString path;
};

}  // namespace LabelPublishingTest
