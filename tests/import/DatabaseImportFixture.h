#pragma once
// Two food databases made from the template: the open target, and source
// files the tests fill with folders, documents and child rows. The
// template's own documents are Food (1) and Recipe (2) in its templates
// folder (3); its deleted-items folder is 2.

#include "CompositionImportFixture.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"

#include <QTest>

namespace DatabaseImportSupport {

constexpr int32_t kTemplatesFolder = 3;
constexpr int32_t kDeletedItemsFolder = 2;
constexpr int32_t kFoodTemplate = 1;

inline void AddFolder(MyDatabase& d, int32_t id, const QString& name)
{
    d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"), QVariantList{id, name});
}

// A document of the folder based on the template; ranking and mapTo may be Null.
inline void AddDocument(MyDatabase& d, int32_t id, const QString& name, int32_t folder,
                        const QVariant& basedOn = kFoodTemplate, const QVariant& ranking = QVariant(),
                        const QVariant& mapTo = QVariant())
{
    d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, TemplateRanking, "
                             "MapTo, IsPublished, IsIncrementalPublish) VALUES (?, ?, ?, ?, 1, ?, ?, True, True)"),
              QVariantList{id, name, folder, basedOn, ranking, mapTo});
}

// A food row of document id naming the food (a source document when dataSource is Null).
inline void AddFood(MyDatabase& d, int32_t id, int seqNo, const QVariant& foodId, const QVariant& dataSource = QVariant())
{
    d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, FoodName) VALUES (?, ?, ?, ?, 'food')"),
              QVariantList{id, seqNo, foodId, dataSource});
}

// The target of CompositionImportFixture, with the sources of these tests.
class DatabaseImportFixture : public ImportTestSupport::CompositionImportFixture
{
protected:
    // A source food database file filled by fill; fileName "Source.kvb" when empty.
    static QString Source(const std::function<void(MyDatabase&)>& fill, const QString& fileName = QString())
    {
        return TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("dbsource"), fill,
                                                     fileName.isEmpty() ? QStringLiteral("Source.kvb") : fileName);
    }
    static std::shared_ptr<MyDatabase> OpenSource(const QString& path) { return ImportTestSupport::OpenSource(path); }

    // Imports the source folders through the window's run.
    void ImportFolders(const QString& path, const QList<int32_t>& folders,
                       const std::function<void(ImportFromKalorvaneDatabaseProgressDlg&)>& prepare = {})
    {
        ImportIdList list;
        for (const int32_t id : folders)
            list.Add(id, id);
        window = std::make_unique<ImportFromKalorvaneDatabaseProgressDlg>();
        if (prepare)
            prepare(*window);
        const auto source = OpenSource(path);
        window->Import(nullptr, *db, source, list);
        source->CloseDB();
        made = list;
    }

    std::unique_ptr<ImportFromKalorvaneDatabaseProgressDlg> window;
    ImportIdList made;
};

}  // namespace DatabaseImportSupport
