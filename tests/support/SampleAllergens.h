#pragma once
// Allergen values for the apple pie's ingredients in a copy of the sample
// database, stored as a food database holds them: the fourteen allergens
// the label declares enabled for the database, the wheat flour containing
// wheat, the butter milk, and every other of them absent from all four
// ingredients. The label then emphasises "Wheat" and "Butter" in the
// ingredient statement and says "Contains Wheat, Milk". The sample's own
// declarations of these foods give way to these. Header-only.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <utility>

namespace TestSupport {

// The allergens the label's "any allergen" value sums, with their names.
inline constexpr std::array<std::pair<int, const char*>, 14> kMajorAllergens{{
    {204, "Wheat"}, {206, "Rye"}, {208, "Barley"}, {210, "Oats"}, {212, "Spelt"}, {214, "Crustacea"},
    {216, "Egg"}, {218, "Fish"}, {220, "Milk"}, {222, "Peanuts"}, {224, "Soybean"}, {226, "Tree nuts"},
    {228, "Sesame seeds"}, {230, "Added sulphites>10mg/kg"},
}};

inline constexpr int kWheatFlourId = 20481;
inline constexpr int kButterId = 1001;
inline constexpr int kApplesId = 9003;
inline constexpr int kSugarId = 19335;

// Writes the values into the database file at path (not open elsewhere).
inline void GiveApplePieIngredientsAllergens(const QString& path)
{
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &file), SQLITE_OK);
    const auto run = [file](const QByteArray& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(file, sql.constData(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql.constData() << ": " << (error ? error : "");
        sqlite3_free(error);
    };
    for (const auto& [id, name] : kMajorAllergens) {
        // The sample holds a row of every catalogue entry: the allergen's
        // takes its place, enabled.
        run("DELETE FROM Nutrients WHERE id = " + QByteArray::number(id));
        run(QByteArray("INSERT INTO Nutrients (id, Name, CanBeEnabled, IsEnabledForView, IsEnabledForEdit, "
                       "IsPublished) VALUES (") +
            QByteArray::number(id) + ", '" + name + "', -1, -1, -1, -1)");
        for (const int food : {kWheatFlourId, kButterId, kApplesId, kSugarId}) {
            const bool present = (food == kWheatFlourId && id == 204) || (food == kButterId && id == 220);
            run("DELETE FROM DocNutrients WHERE Id = " + QByteArray::number(food) + " AND Nutrient = " +
                QByteArray::number(id));
            run("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (" + QByteArray::number(food) + ", " +
                QByteArray::number(id) + ", " + (present ? "-1" : "-2") + ")");
        }
    }
    sqlite3_close(file);
}

}  // namespace TestSupport
