#pragma once
// A food database with foods of every kind, the folders the food lists
// look at, and data sources beside it: the fixture of the food names list,
// the measure lists and the food keys.

#include "FoodDatabaseTest.h"

#include "core/Publics.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"

#include <QFileInfo>

class FoodListsTest : public FoodDatabaseTest
{
protected:
    void TearDown() override
    {
        FoodDatabaseTest::TearDown();
        Server::Instance().DataSources().Setdbfolder(QString());
        Server::Instance().Refresh();
        Publics::FoodNamesList() = Publics::FoodNameArrays();
    }

    // Templates: Food 1 and Recipe 2 of the template, Ingredient 3, Meal 4,
    // "recipe" 5 (a food template named in lower case) and a food record
    // template 6 of document type 2. Folders: Foods 10, _Drafts 11,
    // My_Recipes 12.
    static void AddFoods(MyDatabase& f)
    {
        f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) VALUES "
                                 "(3, 'Ingredient', 3, 3, 1, 3), (4, 'Meal', 3, 4, 1, 5), (5, 'recipe', 3, 5, 1, 6), "
                                 "(6, 'Food Record', 3, 6, 2, 7)"));
        f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Foods'), (11, '_Drafts'), "
                                 "(12, 'My_Recipes')"));
        f.Execute(QStringLiteral(
            "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, SourceID) VALUES "
            "(100, 'Apple', 10, 1, 1, 1, 'A12'), (101, 'Apple', 10, 1, 1, 1, NULL), (102, 'Flour', 10, 3, 1, 3, NULL), "
            "(103, 'Bread', 10, 5, 1, 6, NULL), (104, 'Dinner', 10, 4, 1, 5, NULL), "
            "(105, 'Draft cake', 11, 2, 1, 2, NULL), (106, 'Scones', 12, 2, 1, 2, NULL), "
            "(107, 'Diary', 10, 6, 2, 7, NULL), (108, 'Old cake', 2, 2, 1, 2, NULL)"));
    }

    // A data source of the foods (ids from 1) beside the database at path.
    static void WriteSource(const QString& path, int32_t id, const QStringList& foods, int32_t firstFoodId = 1)
    {
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(id);
        drv.SetName(QStringLiteral("Source%1").arg(id));
        drv.Alloc(static_cast<int32_t>(foods.size()));
        for (qsizetype i = 0; i < foods.size(); ++i)
            KvsTestFiles::PutFood(drv, static_cast<int32_t>(i), foods[i], firstFoodId + static_cast<int32_t>(i));
        ASSERT_TRUE(drv.WriteFile(QFileInfo(path).absolutePath() + QStringLiteral("/Source%1.kvs").arg(id)));
    }

    // Chooses the sources for food selection.
    static std::function<void(MyDatabase&)> Selecting(const QVector<int32_t>& ids)
    {
        return [ids](MyDatabase& f) {
            for (const int32_t id : ids)
                f.Execute(QStringLiteral("INSERT INTO SelectFromDataSources VALUES (?, 'Chosen', -1)"),
                          QVariantList{id});
        };
    }
};
