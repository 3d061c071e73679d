#pragma once
// A whole generated food database of the document calculation's size: 3,000
// base foods of 100 stored nutrient values each (300,000 DocNutrients rows)
// and 2,000 recipes of 15 ingredients (30,000 DocFoods rows) in five levels,
// each recipe above the first holding one recipe of the level below, so the
// deepest nest is five recipes. The benchmark of the calculation times it
// and a test keeps the checksum of its results. Header-only.

#include "db/MyDatabase.h"
#include "support/FoodDatabaseTables.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace TestSupport::GeneratedRecipes {

constexpr int kBaseFoods = 3000;
constexpr int kValuesPerFood = 100;
constexpr int kLevels = 5;
constexpr int kRecipesPerLevel = 400;
constexpr int kIngredients = 15;
constexpr int kFirstRecipeId = 100000;

inline int RecipeId(int level, int index) { return kFirstRecipeId + level * kRecipesPerLevel + index; }

// Creates the database at path (a file that does not exist yet).
inline void Create(const QString& path)
{
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    CreateFoodDatabaseTables(*db);
    db->CloseDB();

    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_stmt* doc = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO Documents (Id, Name, Icon, CalcMethod) VALUES (?, ?, 1, 0)", -1, &doc,
                       nullptr);
    sqlite3_stmt* value = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO DocNutrients VALUES (?, ?, ?, NULL, NULL)", -1, &value, nullptr);
    sqlite3_stmt* food = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO DocFoods VALUES (?, ?, NULL, NULL, ?, ?, NULL, NULL, NULL, NULL)", -1, &food,
                       nullptr);
    auto addDoc = [&](int id, const QByteArray& name) {
        sqlite3_bind_int(doc, 1, id);
        sqlite3_bind_text(doc, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(doc);
        sqlite3_reset(doc);
    };
    for (int f = 1; f <= kBaseFoods; ++f) {
        addDoc(f, QStringLiteral("Food %1").arg(f).toUtf8());
        for (int n = 1; n <= kValuesPerFood; ++n) {
            sqlite3_bind_int(value, 1, f);
            sqlite3_bind_int(value, 2, n);
            sqlite3_bind_double(value, 3, (f % 97 + n % 13) * 0.5);
            sqlite3_step(value);
            sqlite3_reset(value);
        }
    }
    for (int level = 0; level < kLevels; ++level) {
        for (int r = 0; r < kRecipesPerLevel; ++r) {
            const int id = RecipeId(level, r);
            addDoc(id, QStringLiteral("Recipe %1").arg(id).toUtf8());
            for (int seq = 1; seq <= kIngredients; ++seq) {
                // The first ingredient of a recipe above the first level is
                // a recipe of the level below.
                const int ingredient = (seq == 1 && level > 0)
                    ? RecipeId(level - 1, (r * 7) % kRecipesPerLevel)
                    : 1 + (r * kIngredients + seq * 31) % kBaseFoods;
                const QByteArray key = QByteArray::number(ingredient);
                const QByteArray qty = QByteArray::number(10 + seq * 5) + " G";
                sqlite3_bind_int(food, 1, id);
                sqlite3_bind_int(food, 2, seq);
                sqlite3_bind_text(food, 3, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(food, 4, qty.constData(), static_cast<int>(qty.size()), SQLITE_TRANSIENT);
                sqlite3_step(food);
                sqlite3_reset(food);
            }
        }
    }
    sqlite3_finalize(doc);
    sqlite3_finalize(value);
    sqlite3_finalize(food);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

}  // namespace TestSupport::GeneratedRecipes
