#pragma once
// The interviews in the real document window on a copy of the sample
// database, as the program runs them: the window on its form with the
// database control "DB", the interview mode of the program's switches, the
// real prompt bar and diet-history frame. The sample ships what the
// interviews need: the template "24 hour recall" and the document
// "Documents/24 hour recall" made from it, the template "Diet History"
// with its checklist and the document "Usual diet".

#include "RecallGridFixture.h"

#include "controls/DBCC.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "documents/KalorvaneCC1.h"
#include "interview/PomraMealsWizard.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace SampleInterview {

inline const QString kRecallName = QStringLiteral("24 hour recall");
inline const QString kUsualDietName = QStringLiteral("Usual diet");
inline const QString kDocumentsFolder = QStringLiteral("Documents");

class SampleInterviewWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        folder = TestSupport::TempFolder() + QStringLiteral("/sample-interview-") +
                 QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/Sample.kvb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        PromptCtl::Register();
        PomraMealsWizard::Register();
        StoredDocumentOpener::Register();
        RecallTest::ScriptedVerbatim::seen = {};
        VerbatimDialog::Register([](QWidget*) { return std::make_unique<RecallTest::ScriptedVerbatim>(); });
        RegisteredFactory<BrandFinder>::Set([] { return std::make_unique<RecallTest::ScriptedBrandFinder>(); });
        form = std::make_unique<QWidget>();
        form->resize(1000, 700);
        dbcc = new DBCC(form.get());
        dbcc->setObjectName(QStringLiteral("DB"));
        dbcc->SetDBClass(db);
    }
    void TearDown() override
    {
        form.reset();
        SetIs24HourRecallMode(false);
        SetPomraMode(false);
        FoodSelectionList::Register({});
        InterviewPrompt::Register({});
        VerbatimDialog::Register(nullptr);
        RegisteredFactory<BrandFinder>::Set(nullptr);
        DatabaseTools::DocumentOpener::Set({});
        if (db)
            db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    static void SetPomraMode(bool on)
    {
        SwitchSet switches = SwitchFlags::Current();
        switches.pomra = on;
        SwitchFlags::Set(switches);
    }
    // A new window on the form, as the main window makes one for each document.
    void OpenWindow()
    {
        delete window;
        window = new KalorvaneCC1(form.get());
        window->setObjectName(QStringLiteral("Doc"));
        window->SetDataSource(QStringLiteral("DB"));
        window->Init();
        window->Move(0, 0, 15000, 10000);
        form->show();
        window->show();
    }
    int32_t DocumentId(const QString& name, const QString& folderName)
    {
        return db->docid(name, db->FolderIdFromName(folderName));
    }
    void OpenDocument(const QString& name)
    {
        const int32_t id = DocumentId(name, kDocumentsFolder);
        ASSERT_NE(id, -1) << name.toStdString();
        window->OpenDoc(id);
        QApplication::sendPostedEvents();
    }
    bool Save()
    {
        bool saved = false;
        window->Save2(nullptr, saved, true);
        return saved;
    }
    QString Cli(const QString& sql) const
    {
        return TestSupport::SqliteCli(path, sql, {QStringLiteral("-nullvalue"), QStringLiteral("NULL")});
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString folder;
    QString path;
    std::shared_ptr<DBClass> db;
    std::unique_ptr<QWidget> form;
    DBCC* dbcc = nullptr;
    KalorvaneCC1* window = nullptr;
};

// The window of the diet-history interview: the program's switches in its
// mode before the window is made.
class SampleDietHistoryWindow : public SampleInterviewWindow
{
protected:
    void SetUp() override
    {
        SampleInterviewWindow::SetUp();
        if (HasFatalFailure())
            return;
        SetPomraMode(true);
        OpenWindow();
    }
};

}  // namespace SampleInterview
