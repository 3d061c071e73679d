#pragma once
// A data source of three foods stored per 100 g, written into a folder the
// data server then reads: Cheese with 1.5 g protein, a density, a serve and
// energy; Tea with a trace of protein and no serve; Water without a protein
// value.

#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/TempSourceFolders.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

constexpr int32_t kTestFoodsProtein = 3;

// A copy of the food database template whose catalogue shows protein and
// energy in the value columns; an empty path when it cannot be made.
inline QString NutrientColumnsDatabase(const QString& name)
{
    NutrientDefinitions::SetPath(kNutrientDefinitionsPath);
    const QString path = CopyFoodDatabaseTemplate(4, name);
    DBClass first;
    if (!first.OpenDB2(path))
        return QString();
    first.Nutrients();
    first.DB()->Execute(QStringLiteral("UPDATE Nutrients SET IsEnabledForView=-1 WHERE ID IN (3, 111)"));
    first.CloseDB();
    return path;
}

// Writes the source with the id under a fresh folder of the test's temporary
// folder and points the data server at it.
inline void WriteTestFoodsSource(const QString& folderName, int32_t sourceId, int32_t energy)
{
    const QString root = TempFolder() + u'/' + folderName;
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/shared"));
    DataSources::SetFolders(std::make_shared<TempSourceFolders>(root));
    kvsdrv drv;
    KvsTestFiles::NewDriver(drv, false);
    drv.SetID(sourceId);
    drv.SetName(QStringLiteral("Test foods"));
    drv.Alloc(3);
    const auto put = [&drv](int32_t i, const char* name, const QVector<int16_t>& ids, const QVector<float>& values) {
        KvsTestFiles::PutFood(drv, i, QString::fromUtf8(name), i + 1);
        drv.Contents().recsV6[size_t(i)].Nutrients =
            TaggedValue::FromItems({TaggedValue::FromInts(TaggedValue::Ints(ids.begin(), ids.end())),
                                    TaggedValue::FromSingles(TaggedValue::Singles(values.begin(), values.end()))});
    };
    put(0, "Cheese", {0, kTestFoodsProtein, static_cast<int16_t>(energy)}, {100.0f, 1.5f, 400.0f});
    put(1, "Tea", {0, kTestFoodsProtein}, {100.0f, -4.0f});
    put(2, "Water", {0}, {100.0f});
    drv.Contents().recsV6[0].VolumeML = 100.0f;
    drv.Contents().recsV6[0].VolumeG = 103.0f;
    drv.Contents().recsV6[0].servewt = 30.0f;
    drv.Contents().recsV6[1].servewt = -32.0f;
    ASSERT_TRUE(drv.WriteFile(root + QStringLiteral("/shared/test.kvs")));
    Server::Instance().Refresh();
}

// Puts the data server back on the program's own folders.
inline void RemoveTestFoodsSource()
{
    DataSources::SetFolders(nullptr);
    Server::Instance().Refresh();
}

}  // namespace TestSupport
