#pragma once
// Where the nutrient definitions database is: "nutrients.mdb" in the program
// folder. The catalogue, the household measures and the retention factor
// profiles all read it, read-only. Tests point it at a file of their own.

#include <QString>

namespace NutrientDefinitions {

// The program folder followed by "/nutrients.mdb", unless a path was set.
QString Path();
// Replaces the path; an empty path goes back to the program folder's file.
void SetPath(const QString& path);

}  // namespace NutrientDefinitions
