#pragma once
// A project database of the test's own for the products manager: the
// sample project with its products, NIP rows, food groups, photos and
// special words emptied, and helpers that put in the rows a test needs and
// read back what the manager wrote.

#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/ProductsManager.h"
#include "support/ImagingProjects.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace ImagingTest {

class ProductsProjectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = project.Project();
        for (const char* table : {"Products", "ProductNIPs", "FoodGroups", "Images", "NIPs", "SpecialWordsCAPS"})
            db->Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    void TearDown() override
    {
        if (db)
            db->CloseDB();
        TestSupport::ResetRuntime();
    }

    // A manager on the test's project, as the workstation makes one per run.
    std::unique_ptr<ProductsManager> Manager() const
    {
        auto manager = std::make_unique<ProductsManager>();
        manager->Init(db);
        return manager;
    }

    // A food group with its profiling data (Null where not given).
    void Group(int id, const QString& code, const QVariant& category, const QVariant& vpoints, bool isDrink = false,
               bool isAddedSugar = false) const
    {
        db->Execute(QStringLiteral("INSERT INTO FoodGroups (ID, Country, FoodGroupCode, NutrientProfileCategory, VPoints, "
                                   "IsDrink, IsAddedSugar) VALUES (?, 'AU', ?, ?, ?, ?, ?)"),
                    {id, code, category, vpoints, isDrink, isAddedSugar});
    }
    // A product of the food group (Null for none), approved unless told.
    void Product(int id, const QVariant& foodGroup, int status = 3, bool concentrate = false) const
    {
        db->Execute(QStringLiteral("INSERT INTO Products (Id, Country, FoodGroupId, Status, IsConcentrate, ProductName) "
                                   "VALUES (?, 'AU', ?, ?, ?, ?)"),
                    {id, foodGroup, status, concentrate, QStringLiteral("Product %1").arg(id)});
    }
    // A cleaned NIP row, as the clean-up leaves it.
    void Nip(int productId, int nutrient, const QVariant& value, int flag = 0) const
    {
        db->Execute(QStringLiteral("INSERT INTO ProductNIPs (ProductId, KalorvaneNutrientID, [Value], Flag) "
                                   "VALUES (?, ?, ?, ?)"),
                    {productId, nutrient, value, flag});
    }
    // A NIP row as keyed, before the clean-up.
    void KeyedNip(int productId, const QVariant& nutrient, const QVariant& text) const
    {
        db->Execute(QStringLiteral("INSERT INTO ProductNIPs (ProductId, KalorvaneNutrientID, NutrientValue, Note, Unit) "
                                   "VALUES (?, ?, ?, 'keyer''s note', 'g')"),
                    {productId, nutrient, text});
    }
    // A product's field as stored.
    QVariant ProductField(int id, const QString& field) const
    {
        return Scalar(QStringLiteral("SELECT [%1] FROM Products WHERE Id=?").arg(field), {id});
    }
    // The first column of the query's first row; Null when it has none.
    QVariant Scalar(const QString& sql, const QVariantList& values = {}) const
    {
        const std::shared_ptr<MyRecordset> rs = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->FieldValue(0);
        rs->CloseRS();
        return value;
    }
    // One text per row: the query's columns joined by "|", Null as "-".
    QStringList Rows(const QString& sql, const QVariantList& values = {}) const
    {
        QStringList rows;
        const std::shared_ptr<MyRecordset> rs = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList columns;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant value = rs->FieldValue(i);
                columns << (value.isNull() ? QStringLiteral("-") : value.toString());
            }
            rows << columns.join(QLatin1Char('|'));
        }
        rs->CloseRS();
        return rows;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    TestSupport::ImagingProjectFolder project;
    std::shared_ptr<MyDatabase> db;
};

}  // namespace ImagingTest
