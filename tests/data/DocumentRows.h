#pragma once
// Folders, documents and food items written into a food database file
// while a test fills its copy of a template. The template brings the
// folders -1 (the root), 2 (deleted items) and 3 (templates) and the
// templates 1 "Food" (icon 1) and 2 "Recipe" (icon 2, the start-up
// template).

#include "db/MyDatabase.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace DocumentRows {

constexpr int32_t kRootFolder = -1;
constexpr int32_t kTemplatesFolder = 3;
constexpr int32_t kFoodTemplate = 1;
constexpr int32_t kRecipeTemplate = 2;
// Ids the tests give the folders they add.
constexpr int32_t kFolder = 10;
constexpr int32_t kOtherFolder = 12;

struct Document {
    int32_t id = 0;
    QString name;
    int32_t folder = kRootFolder;
    QVariant basedOn = kFoodTemplate;  // Null: no template
    int docType = 1;
    bool published = false;
    bool incrementalPublish = false;
    int ranking = 0;
};

inline void AddFolder(MyDatabase& db, int32_t id, const QString& name)
{
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"), QVariantList{id, name});
}

inline void AddDocument(MyDatabase& db, const Document& d)
{
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, IsPublished, "
                              "IsIncrementalPublish, TemplateRanking) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               QVariantList{d.id, d.name, d.folder, d.basedOn, d.docType, d.published ? -1 : 0,
                            d.incrementalPublish ? -1 : 0, d.ranking});
}

// A food item of document owner naming food; a data-source id makes it a
// food of that source.
inline void AddFoodItem(MyDatabase& db, int32_t owner, int32_t food, const QVariant& dataSourceId = QVariant())
{
    db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, FoodID, FoodDSID, Qty) VALUES (?, ?, ?, '100 g')"),
               QVariantList{owner, food, dataSourceId});
}

}  // namespace DocumentRows
