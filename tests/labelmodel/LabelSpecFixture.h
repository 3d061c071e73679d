#pragma once
// A label bound to a food document of its own copy of the labelling
// template, whose stored nutrients are all enabled. The document's analysis
// is a composition the test fills (100 g unless changed); the catalogue's
// entries are the test's to reshape for the case at hand.

#include "core/VariantArray.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentFakes.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/NutList.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <utility>
#include <vector>

namespace LabelModelTest {

class LabelSpecTest : public ::testing::Test
{
protected:
    static constexpr int32_t kDocId = 700;

    // One copy of the labelling template with every nutrient that can be
    // enabled enabled; each test opens a copy of it.
    static void SetUpTestSuite() { SetUpSuite(3); }
    // The same from the template of that edition.
    static void SetUpSuite(int edition)
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        SuitePath() = TestSupport::CopyFoodDatabaseTemplate(edition, QStringLiteral("labelmodel"));
        auto first = std::make_shared<DBClass>();
        ASSERT_TRUE(first->OpenDB2(SuitePath()));
        first->DB()->Execute(QStringLiteral("UPDATE Nutrients SET IsEnabledForView=True, IsEnabledForEdit=True"));
        // The settings table starts empty, as an older database's may: each
        // test writes the row it needs (the shipped templates hold one).
        first->DB()->Execute(QStringLiteral("DELETE FROM LabelProperties"));
        first->CloseDB();
        NutrientDefinitions::SetPath(QString());
    }

    static QString& SuitePath()
    {
        static QString path;
        return path;
    }

    void SetUp() override
    {
        TestSupport::ResetRuntime();
        IList::SetGenISDataOn(true);
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        path = TestSupport::NewFoodDatabasePath(QStringLiteral("labelmodel"), QString());
        ASSERT_TRUE(QFile::copy(SuitePath(), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db->OpenDB2(path));
        control.db = db;
        doc.SetDB(&control);
        doc.SetDocName(QStringLiteral("Choc chip cookie"));
        doc.SetDataProperty(QStringLiteral("DocType"), 1);
        doc.SetDataProperty(QStringLiteral("ServeValue"), 50.0f);
        doc.SetDataProperty(QStringLiteral("ServesPerPack"), 2.0f);
        doc.SetDataProperty(QStringLiteral("VolumeG"), 1.0f);
        doc.SetDataProperty(QStringLiteral("VolumeML"), 1.0f);
        SetFoodItemsTabVisible(true);
        analysis->SetWeight(100.0f);
        QObject::connect(&doc, &DocumentClass::RequestAnalysis,
                         [this](DocumentClass*, CompositionRef& answer) { answer = analysis; });
    }

    void TearDown() override
    {
        label.reset();
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        IList::SetGenISDataOn(true);
        TestSupport::ResetRuntime();
    }

    void Bind() { label->SetDoc(&doc); }

    void Execute(const QString& sql, const QVariantList& values = {}) { db->DB()->Execute(sql, values); }

    // The stored value of a column of the first LabelProperties row.
    QVariant Stored(const QString& column)
    {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT %1 FROM LabelProperties").arg(column),
                                                DAOConst::dbOpenSnapshot, false);
        const QVariant value = rs->IsEOF() ? QVariant(QStringLiteral("<no row>")) : rs->FValue(column);
        rs->CloseRS();
        return value;
    }

    int32_t RowCount()
    {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM LabelProperties"),
                                                DAOConst::dbOpenSnapshot, false);
        const int32_t n = rs->FValueLng(QStringLiteral("N"), 0);
        rs->CloseRS();
        return n;
    }

    std::shared_ptr<Nutrients> Catalogue() { return db->Nutrients(); }

    nutrient& Entry(int32_t id)
    {
        EXPECT_TRUE(Catalogue()->exists2(id)) << id;
        return *Catalogue()->Item2(id);
    }

    void SetFoodItemsTabVisible(bool visible)
    {
        QVariantList tabs;
        for (int tab = 0; tab <= 8; ++tab)
            tabs.append(tab == 1 ? visible : true);
        doc.SetDataProperty(QStringLiteral("IsTabVisible"),
                            QVariant::fromValue(VariantArray(VariantKind::Boolean, 0, tabs)));
    }

    // Only these entries are allergens, with these label names, enabled.
    void OnlyAllergens(const std::vector<std::pair<int32_t, QString>>& allergens)
    {
        const auto catalogue = Catalogue();
        for (int16_t i = 0; i < catalogue->Count(); ++i)
            catalogue->items(i)->isallergen = false;
        for (const auto& [id, name] : allergens) {
            nutrient& n = Entry(id);
            n.isallergen = true;
            n.IsEnabledForView = n.IsEnabledForDB = true;
            n.LabelName = name;
        }
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    DocModelTest::FakeDatabaseControl control;
    DocumentClass doc;
    CompositionRef analysis = std::make_shared<Composition>();
    std::unique_ptr<LabelSpec> label = std::make_unique<LabelSpec>();
    QString path;
};

}  // namespace LabelModelTest
