#pragma once
// A main window over a private copy of a database template holding one
// stored recipe, "Apple pie", for tests of the window's commands. A fixture
// that needs other documents fills the database itself.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QSize>
#include <gtest/gtest.h>

#include <memory>

namespace MainWinTestSupport {

class MainWinFixture : public ::testing::Test {
protected:
    static constexpr int32_t kRecipesFolder = 10;
    static constexpr int32_t kApplePie = 20;
    static constexpr int32_t kRecipeTemplate = 2;

    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("mainwin"),
                                                     [this](MyDatabase& d) { FillDatabase(d); });
        window = std::make_unique<MainWin>();
        window->resize(WindowSize());
        window->OpenDatabasePath(path);
        ASSERT_EQ(window->DB()->databasepath(), path);
    }
    // The documents of the database: "Apple pie" in the folder "Recipes".
    virtual void FillDatabase(MyDatabase& d)
    {
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Recipes')"), QVariantList{kRecipesFolder});
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                 "VALUES (?, 'Apple pie', ?, ?, 1)"),
                  QVariantList{kApplePie, kRecipesFolder, kRecipeTemplate});
    }
    virtual QSize WindowSize() const { return {1100, 700}; }
    void TearDown() override
    {
        if (window)
            window->DB()->Setdatabasepath(QString());
        window.reset();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    KalorvaneCC1& doc() const { return *window->DocWindow(); }
    void Trigger(const QString& key) { window->Command(key)->trigger(); }
    // Opens "Apple pie" and gives it unsaved changes.
    void OpenDirtyApplePie()
    {
        bool success = false;
        window->OpenDocument(kApplePie, success);
        ASSERT_TRUE(success);
        doc().SetDirty(true);
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString path;
    std::unique_ptr<MainWin> window;
};

}  // namespace MainWinTestSupport
