#pragma once
// A main window over a database of four stored recipes, "A" to "D", for the
// tests of the window's commands: the edit commands, the history, the
// toolbars and the command state.

#include "MainWinFixture.h"

#include "grid/window/FooditemsArray.h"
#include "platform/GridModel.h"

#include <QMenu>

class MainWinCommandsFixture : public MainWinTestSupport::MainWinFixture {
protected:
    static constexpr int32_t kFolder = 10;
    static constexpr int32_t kA = 31;
    static constexpr int32_t kB = 32;
    static constexpr int32_t kC = 33;
    static constexpr int32_t kD = 34;
    static constexpr int32_t kFoodCol = 12;

    void FillDatabase(MyDatabase& d) override
    {
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Recipes')"), QVariantList{kFolder});
        const QList<QPair<int32_t, QString>> documents = {
            {kA, QStringLiteral("A")}, {kB, QStringLiteral("B")}, {kC, QStringLiteral("C")}, {kD, QStringLiteral("D")}};
        for (const auto& [id, name] : documents)
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (?, ?, ?, ?, 1)"),
                      QVariantList{id, name, kFolder, kRecipeTemplate});
    }
    QSize WindowSize() const override { return {760, 540}; }

    GridModel& cells() const { return doc().FoodItemsGrid()->Grid(); }
    QAction* Command(const char* key) const { return window->Command(QString::fromLatin1(key)); }
    QMenu* Menu(const char* name) const { return window->Menu(QString::fromLatin1(name)); }
    // Opens a stored document as the navigation pane does.
    void Open(int32_t id)
    {
        bool success = false;
        window->OpenDocument(id, success);
        ASSERT_TRUE(success) << id;
    }
    // The stored document shown; 0 for a new one.
    int32_t Shown() const { return doc().isnew() ? 0 : doc().docid(); }
    // The message as shown, its line breaks as blanks.
    QString Message() const { return QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')); }

};
