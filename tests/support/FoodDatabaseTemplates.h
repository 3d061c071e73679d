#pragma once
// Copies of the food database templates the build writes, for tests that
// start from a whole food database.

#include "db/MyDatabase.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <functional>

namespace TestSupport {

// The template "Recipe" every template brings, beside "Food" (1).
constexpr int32_t kRecipeTemplate = 2;

// A path for a new food database file, fileName ("Foods.kvb" when empty)
// in a new folder of its own under the subfolder of the test program's
// temporary folder, so tests may give several files the same name.
inline QString NewFoodDatabasePath(const QString& subfolder, const QString& fileName)
{
    const QString folder = TempFolder() + QLatin1Char('/') + subfolder + QLatin1Char('/') +
                           QUuid::createUuid().toString(QUuid::Id128).left(10);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + (fileName.isEmpty() ? QStringLiteral("Foods.kvb") : fileName);
}

// The template the build writes for an application edition: 4 (schema
// version 19) or 3 (version 20).
inline QString FoodDatabaseTemplatePath(int edition)
{
    return QStringLiteral(KV_BINARY_DIR "/Templates/") +
           (edition == 3 ? QStringLiteral("Labelling.kvt") : QStringLiteral("Standard.kvt"));
}

// A copy of that template under the test program's temporary folder, named
// fileName (a new name when empty), with whatever fill changes; returns its
// path, closed.
inline QString CopyFoodDatabaseTemplate(int edition, const QString& subfolder,
                                        const std::function<void(MyDatabase&)>& fill = {},
                                        const QString& fileName = QString())
{
    const QString path = NewFoodDatabasePath(subfolder, fileName);
    if (!QFile::copy(FoodDatabaseTemplatePath(edition), path))
        return QString();
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    // A database made from a template starts without the template's
    // description, as the program's new database does.
    db->Execute(QStringLiteral("UPDATE Properties SET Description = Null"));
    if (fill)
        fill(*db);
    db->CloseDB();
    return path;
}

}  // namespace TestSupport

namespace TestSupport {

// The ids of the shipped templates of diet documents (food record, menu,
// meal plan, recall, diet history), beside "Food" (1) and "Recipe" (2).
constexpr int kFirstDietTemplateId = 991;
constexpr int kFoodRecordTemplateId = 991;
constexpr int kRecallTemplateId = 994;
constexpr int kLastDietTemplateId = 995;

// Takes the shipped diet templates out of a copy: for a test whose own
// templates stand in their place.
inline void RemoveDietTemplates(MyDatabase& db)
{
    db.Execute(QStringLiteral("DELETE FROM DocChecklistNodesC WHERE DocID BETWEEN %1 AND %2")
                   .arg(kFirstDietTemplateId)
                   .arg(kLastDietTemplateId));
    for (const char* table : {"DocTabs", "DocFoodItemsGridCols", "DocFoods", "Documents"})
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE ID BETWEEN %2 AND %3")
                       .arg(QString::fromLatin1(table))
                       .arg(kFirstDietTemplateId)
                       .arg(kLastDietTemplateId));
}

}  // namespace TestSupport
