#pragma once
// A small reference-values file in the program's data folder, for the
// person details tests: two activity levels with example days, adult energy
// equations and a few nutrient reference values and daily intakes, each row
// there to show one rule. A food database whose properties name the file
// (without its ".KVX") hands it out as its reference values.

#include "core/GlobalX.h"
#include "db/MyDatabase.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace TestSupport {

// The nutrient the file gives reference values for, which the tests call
// protein.
constexpr int32_t kReferenceProtein = 24;

// Writes the file <data folder>/<name>.KVX with the tables of the current
// layout and the rows below; withLevels False leaves out the activity levels.
inline QString WritePersonReferenceFile(const QString& name, bool withLevels = true)
{
    QDir().mkpath(GlobalX::GetDataFolder());
    const QString path = GlobalX::GetDataFolder() + QLatin1Char('/') + name + QStringLiteral(".KVX");
    QFile::remove(path);
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    QStringList statements{
        QStringLiteral("CREATE TABLE PhysicalActivityFactors (Id LONG, Name TEXT(50), MaleFactor SINGLE, "
                       "FemaleFactor SINGLE)"),
        QStringLiteral("CREATE TABLE EnergyRequirements (Gender TEXT(10), FromAge DOUBLE, ToAge DOUBLE, A DOUBLE, "
                       "B DOUBLE, C DOUBLE, IsBMR BIT)"),
        QStringLiteral("CREATE TABLE EnergyAdditions (Trimester1 SINGLE, Trimester2 SINGLE, Trimester3 SINGLE, "
                       "Lactating SINGLE)"),
        QStringLiteral("CREATE TABLE NutrientReferenceValues (NRVType LONG, Nutrient LONG, Category TEXT(30), "
                       "FromAge DOUBLE, ToAge DOUBLE, a DOUBLE, b DOUBLE, c DOUBLE)"),
        QStringLiteral("CREATE TABLE DIValues (Nutrient LONG, [value] SINGLE)"),
        QStringLiteral("CREATE TABLE Activities (ActivityID LONG, Name TEXT(100), Description MEMO)"),
        QStringLiteral("CREATE TABLE ActivityLevels (ActivityID LONG, EnergyActivityFactorId LONG, Gender TEXT(10), "
                       "TimeSpent SINGLE)"),
        QStringLiteral("INSERT INTO EnergyRequirements VALUES ('Male', 18, 30, 0.063, 2.896, 0, -1)"),
        QStringLiteral("INSERT INTO EnergyRequirements VALUES ('Female', 18, 30, 0.062, 2.036, 0, -1)"),
        QStringLiteral("INSERT INTO EnergyRequirements VALUES ('Female', 30, 60, 0.034, 3.538, 0, -1)"),
        QStringLiteral("INSERT INTO EnergyAdditions VALUES (0, 1400, 1900, 2000)"),
        // Protein, zinc and total folate have recommended intakes for young
        // men; that of nutrient 22 works out at 0.
        QStringLiteral("INSERT INTO NutrientReferenceValues VALUES (2, 24, 'Male', 19, 31, 0, 8, 0)"),
        QStringLiteral("INSERT INTO NutrientReferenceValues VALUES (2, 22, 'Male', 19, 31, 0, 0, 0)"),
        QStringLiteral("INSERT INTO NutrientReferenceValues VALUES (2, 43, 'Male', 19, 31, 0, 400, 0)"),
        QStringLiteral("INSERT INTO NutrientReferenceValues VALUES (1, 24, 'Male', 19, 31, 0, 6, 0)"),
        QStringLiteral("INSERT INTO NutrientReferenceValues VALUES (4, 24, 'Male', 19, 31, 0, 40, 0)"),
        QStringLiteral("INSERT INTO DIValues VALUES (18, 2300)"),
        QStringLiteral("INSERT INTO Activities VALUES (1, 'Sleeping', 'in bed')"),
        QStringLiteral("INSERT INTO Activities VALUES (2, 'Office work', 'sitting at a desk')"),
        QStringLiteral("INSERT INTO Activities VALUES (3, 'Walking', 'at 5 km/h')"),
    };
    if (withLevels)
        statements << QStringLiteral("INSERT INTO PhysicalActivityFactors VALUES (1, 'Light', 1.55, 1.56)")
                   << QStringLiteral("INSERT INTO PhysicalActivityFactors VALUES (2, 'Moderate', 1.78, 1.64)")
                   << QStringLiteral("INSERT INTO PhysicalActivityFactors VALUES (3, 'Sedentary', 1.4, 1.4)")
                   << QStringLiteral("INSERT INTO PhysicalActivityFactors VALUES (4, 'Active', 1.6, 1.6)")
                   // A light day for women; a moderate one for both; a
                   // sedentary day of nobody's.
                   << QStringLiteral("INSERT INTO ActivityLevels VALUES (1, 1, 'Female', 8)")
                   << QStringLiteral("INSERT INTO ActivityLevels VALUES (3, 1, 'Female', 2)")
                   << QStringLiteral("INSERT INTO ActivityLevels VALUES (2, 2, 'Female', 7.5)")
                   << QStringLiteral("INSERT INTO ActivityLevels VALUES (2, 2, 'Male', 7.5)");
    for (const QString& sql : statements)
        db->Execute(sql);
    db->CloseDB();
    return path;
}

}  // namespace TestSupport
