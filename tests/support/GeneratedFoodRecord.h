#pragma once
// A food record of 2,000 rows in a document window over a copy of the
// shipped Labelling template, each row a food of a food source of fixed
// cost: one stored 100 g composition scaled to the row's quantity. The
// benchmark of the grid's recalculation times it and a test keeps the
// checksum of its results. Header-only; the program that includes it links
// the documents layer.

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "db/MyDatabase.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridModel.h"
#include "support/GeneratedCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace TestSupport::GeneratedFoodRecord {

constexpr int kRows = 2000;

// One composition per food, as a food source keeps them.
inline const CompositionRef& StoredFood()
{
    static const CompositionRef food = [] {
        auto c = std::make_shared<Composition>();
        c->SetNutrients2Zero();
        c->SetWeight(100.0f);
        for (int32_t id = 1; id < 200; ++id)
            c->SetNutrient(id, static_cast<float>(id) / 10.0f);
        return c;
    }();
    return food;
}

// The grid, every row's food the stored one.
class StoredFoodGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    std::vector<CompositionRef> RowCompositions() const
    {
        std::vector<CompositionRef> rows;
        for (int32_t row = 0; row < Items().RowCount(); ++row)
            rows.push_back(Items().Composition(row));
        return rows;
    }

protected:
    void CalcRowAmount(DBCC&, CompositionRef& c, const QString&, const QString&, float amount, const QString& measure,
                       const QString& freq, QString&, QString&, QString&, int16_t& mapStatus, int16_t& errorCode,
                       const RetentionFactorProfile*, bool) override
    {
        const Composition& food = *StoredFood();
        c->SetNutrients(CalcFunctions::ConstValues(food.Nutrients().data(), food.Nutrients().size()));
        c->SetNut(nullptr, amount, measure, freq);
        mapStatus = 3;
        errorCode = 0;
    }
};

// Data-source folders of the record's own, empty: no data source is read.
class EmptyFolders : public DataSourceFolders
{
public:
    explicit EmptyFolders(const QString& root) : m_root(root) {}
    QString DefaultFolder() const override { return QString(); }
    QString ProgramDataFolder() const override { return m_root + QStringLiteral("/program"); }
    QString SharedDataFolder() const override { return m_root + QStringLiteral("/shared"); }

private:
    QString m_root;
};

// The document window and its grid holding the food record; the program's
// folder holds the built Templates and nutrients.mdb beside it.
struct Record {
    Record()
    {
        path = folder.path() + QStringLiteral("/recalc.kvb");
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../Templates/Labelling.kvt"), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        auto file = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        file->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (57, 'Food record', 3, 57, 3)"));
        file->CloseDB();
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        QDir(folder.path()).mkpath(QStringLiteral("program"));
        QDir(folder.path()).mkpath(QStringLiteral("shared"));
        DataSources::SetFolders(std::make_shared<EmptyFolders>(folder.path()));
        db->OpenDB2(path);
        SetCurrentNutrients(std::make_shared<GeneratedCatalogue>(112));
        dbcc.SetDBClass(db);
        window.GetDocumentControl()->SetDB(&dbcc);
        grid = new StoredFoodGrid(&window);
        grid->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
        bool success = false;
        window.GetDocumentControl()->OpenDoc(57, true, success);
        grid->Items().SetRowCount(kRows + 50);
        for (int32_t row = 1; row <= kRows; ++row) {
            grid->Items().SetText(row, FoodItemsModel::kDescriptionCol, QStringLiteral("x"));
            grid->Items().SetText(row, FoodItemsModel::kFoodCol, QStringLiteral("Food %1").arg(row));
            grid->Items().SetText(row, FoodItemsModel::kQuantityCol, QStringLiteral("%1 g").arg(50 + row % 100));
        }
        grid->CancelRefresh();
    }
    ~Record()
    {
        dbcc.SetDBClass(nullptr);
        db->CloseDB();
    }

    QTemporaryDir folder;
    QString path;
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    DBCC dbcc;
    KalorvaneCC1 window;
    StoredFoodGrid* grid = nullptr;
};

}  // namespace TestSupport::GeneratedFoodRecord
