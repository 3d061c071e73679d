#pragma once
// What the folder tree's tests share: a food database with a few folders
// and documents, a database control holding it, a tree bound to it and the
// UserAction events it raised.

#include "shell/FoldersView.h"

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OpenFoodDatabaseTest.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <memory>

namespace FoldersViewTestSupport {

// Folder ids of the test database; the template brings the deleted items
// (2) and the templates folder (3), whose documents 1 and 2 are templates.
constexpr int32_t kDeletedItems = 2;
constexpr int32_t kTemplates = 3;
constexpr int32_t kRecipes = 7;
constexpr int32_t kBreads = 8;
constexpr int32_t kOld = 9;
constexpr int32_t kCakes = 10;
constexpr int32_t kNameless = 17;

class FoldersViewTest : public TestSupport::OpenFoodDatabaseTest {
protected:
    void TearDown() override
    {
        view.reset();
        OpenFoodDatabaseTest::TearDown();
    }

    // Opens a copy of the template with the test folders under the file
    // name given ("" for a new one) and binds a new tree to it.
    void Open(const QString& fileName = QString(), bool showAllFolders = true)
    {
        path = TestSupport::CopyFoodDatabaseTemplate(
            3, QStringLiteral("folders"),
            [](MyDatabase& d) {
                d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (7, 'Recipes'), (8, 'Breads'), "
                                         "(9, '_Old'), (10, 'Cakes'), (17, NULL)"));
                d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                         "VALUES (20, 'Apple pie', 7, 2, 1), (21, 'Bread', 8, 2, 1), "
                                         "(22, 'Brown rice', 8, 2, 1), (23, 'Sponge', 10, 2, 1)"));
                // The sponge is made with the bread: the bread may not be deleted.
                d.Execute(QStringLiteral("INSERT INTO DocFoods (ID, SeqNo, FoodName, FoodID) "
                                         "VALUES (23, 1, 'Bread', 21)"));
            },
            fileName);
        ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
        view = std::make_unique<FoldersView>();
        view->resize(240, 320);
        QObject::connect(view.get(), &FoldersView::UserAction, view.get(),
                         [this](int16_t& action, QString& id, QString& name) {
                             actions.append(QString::number(action) + QLatin1Char('|') + id + QLatin1Char('|') + name);
                         });
        view->SetShowAllFolders(showAllFolders);
        view->SetDataSource(&control);
    }

    // The tree as text: top-level nodes, a node's children in brackets.
    static QString Shape(const QTreeWidget& tree)
    {
        QStringList top;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            top.append(NodeShape(tree.topLevelItem(i)));
        return top.join(QLatin1Char(','));
    }
    static QString NodeShape(const QTreeWidgetItem* node)
    {
        QString text = node->text(0);
        if (node->childCount() == 0)
            return text;
        QStringList children;
        for (int i = 0; i < node->childCount(); ++i)
            children.append(NodeShape(node->child(i)));
        return text + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }

    // The folder a document is filed in.
    int32_t FolderOf(int32_t docId) const { return control.DocFolderID(docId); }
    QString StoredFolderName(int32_t folderId) const { return control.FolderName(folderId); }

    ScriptedMessages messages;
    QString path;
    std::unique_ptr<FoldersView> view;
    QStringList actions;
};

}  // namespace FoldersViewTestSupport
