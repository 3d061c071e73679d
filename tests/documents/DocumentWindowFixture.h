#pragma once
// A document window bound through a database control to a copy of the
// shipped food database template (Templates folder 3, templates 1 "Food"
// and 2 "Recipe", start-up template 2), with helpers to add folders and
// documents and to read what the program showed.

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/DocumentDialog.h"
#include "core/RegisteredFactory.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace DocumentWindowTest {

constexpr int32_t kTemplatesFolder = 3;
constexpr int32_t kRecipeTemplate = 2;

// The Save As dialog as a test scripts it: what it was offered and what the
// user answers.
struct ScriptedSaveAs {
    int shown = 0;
    QString offeredName;
    int32_t offeredFolder = -2;
    bool cancel = false;
    QString name;
    int32_t folder = -1;
    bool keepsOfferedFolder = false;  // the user leaves the folder proposed
};

class ScriptedDocumentDialog : public DocumentDialog
{
public:
    explicit ScriptedDocumentDialog(ScriptedSaveAs& script) : m_script(script) {}
    void SetDataSource(DBCC*) override {}
    QString DocName() const override { return m_name; }
    void SetDocName(const QString& name) override { m_name = name; }
    int32_t folderid() const override { return m_folder; }
    void Setfolderid(int32_t id) override { m_folder = id; }
    int32_t docid() const override { return -1; }
    bool Cancelled() const override { return m_cancelled; }
    void ShowSaveAsDialog(DBCC*, QWidget*) override
    {
        ++m_script.shown;
        m_script.offeredName = m_name;
        m_script.offeredFolder = m_folder;
        m_cancelled = m_script.cancel;
        m_name = m_script.name;
        if (!m_script.keepsOfferedFolder)
            m_folder = m_script.folder;
    }
    void ShowOpenDialog(DBCC*, QWidget*) override { ++m_script.shown; }

private:
    ScriptedSaveAs& m_script;
    QString m_name;
    int32_t m_folder = -1;
    bool m_cancelled = true;
};

class DocumentWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        RegisteredFactory<DocumentDialog>::Set(
            [this] { return std::make_unique<ScriptedDocumentDialog>(saveAs); });
        window.Move(0, 0, 12000, 8000);
    }
    void TearDown() override
    {
        RegisteredFactory<DocumentDialog>::Set(nullptr);
        if (db)
            db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    // Opens a copy of the template after the folders and documents are
    // added and binds the window to it.
    void Open(const QList<QPair<int32_t, QString>>& folders = {},
              const QList<std::function<void(MyDatabase&)>>& more = {})
    {
        path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("documents"), [&](MyDatabase& d) {
            for (const auto& [id, name] : folders)
                d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"), {id, name});
            for (const auto& step : more)
                step(d);
        });
        ASSERT_FALSE(path.isEmpty());
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        dbcc.SetDBClass(db);
        window.ui().Doc->SetDB(&dbcc);
    }

    // A document row: id, name, folder, template.
    static std::function<void(MyDatabase&)> Document(int32_t id, const QString& name, int32_t folder,
                                                     int32_t templateId)
    {
        return [=](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (?, ?, ?, ?, 1)"),
                      {id, name, folder, templateId});
        };
    }

    // A message as the user read it: its paragraphs unwrapped.
    static QString Shown(const ScriptedMessages::Shown& message)
    {
        QString main = message.mainInstruction;
        QString explanation = message.explanation;
        main.replace(QLatin1Char('\r'), QLatin1Char(' '));
        explanation.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return explanation.isEmpty() ? main : main + QStringLiteral("\r\n\r\n") + explanation;
    }
    QString LastMessage() const { return messages.Count() ? Shown(messages.Last()) : QString(); }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedSaveAs saveAs;
    std::shared_ptr<DBClass> db;
    DBCC dbcc;
    KalorvaneCC1 window;
    QString path;
};

}  // namespace DocumentWindowTest
