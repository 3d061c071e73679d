#pragma once
// A document window on a copy of the sample database, initialised as the
// main window does it, with the Word publisher registered: the fixture of
// the tests that publish the sample's recipes into .docx files. The
// document session and the shared tool window end with the test.

#include "controls/DBCC.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "documents/KalorvaneCC1.h"
#include "documents/Word97Publisher.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/DocxSession.h"
#include "publishing/NewPublishedDocumentDlg.h"
#include "publishing/Word97PublisherToolWindow.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace PublisherTest {

class PublisherWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        folder = TestSupport::TempFolder() + QStringLiteral("/word-") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()).replace(QLatin1Char('/'), QLatin1Char('-'));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/Sample.kvb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        form = std::make_unique<QWidget>();
        form->resize(900, 700);
        dbcc = new DBCC(form.get());
        dbcc->setObjectName(QStringLiteral("DB"));
        dbcc->SetDBClass(db);
        window = new KalorvaneCC1(form.get());
        window->setObjectName(QStringLiteral("Doc"));
        window->SetDataSource(QStringLiteral("DB"));
        window->Init();
        window->Move(0, 0, 12000, 8000);
        applePie = db->docid(QStringLiteral("Apple pie"));
        fruitSalad = db->docid(QStringLiteral("Fruit salad"));
        window->OpenDoc(applePie);
        ASSERT_EQ(window->DocName(), QStringLiteral("Apple pie"));
        QObject::connect(window, &KalorvaneCC1::Word97PublisherChange, [this](int16_t& code, QVariant& value) {
            codes.append(code);
            if (code == 2 && opensAsked)
                window->OpenDoc(value.toInt());
        });
        Word97PublisherToolWindow::Register();
    }
    void TearDown() override
    {
        if (DocxSession* session = DocxSession::Running())
            session->Quit();
        Word97Publisher::Unload();
        Word97Publisher::SetFactory({});
        form.reset();
        if (db)
            db->CloseDB();
        SwitchFlags::Set(SwitchSet());
        SetProductString(QString());
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    QString PathOf(const QString& name) const { return folder + QLatin1Char('/') + name; }
    // Publishes the window's document into a new .docx of that name, the
    // new-document dialog answered as a user would.
    Word97PublisherToolWindow* Publish(const QString& name = QStringLiteral("Published.docx"), const QString& from = QString())
    {
        const QString path = PathOf(name);
        TestSupport::WhenShown<NewPublishedDocumentDlg>([path, from](NewPublishedDocumentDlg& dialog) {
            dialog.FileBox()->setText(path);
            dialog.TemplateBox()->setText(from);
            dialog.OKButton()->click();
        });
        window->PublishWithMSWord();
        return Tool();
    }
    Word97PublisherToolWindow* Tool() const { return dynamic_cast<Word97PublisherToolWindow*>(Word97Publisher::Loaded()); }
    DocxSession* Session() const { return DocxSession::Running(); }
    // The item button of the code; null when there is none.
    QPushButton* Button(const QString& code) const
    {
        for (QPushButton* button : Tool()->C)
            if (button->property("Tag").toString() == code)
                return button;
        return nullptr;
    }
    QStringList Captions(const Word97PublisherToolWindow& tool) const
    {
        QStringList captions;
        for (const QPushButton* button : tool.C)
            captions.append(button->text());
        return captions;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString folder;
    std::shared_ptr<DBClass> db;
    std::unique_ptr<QWidget> form;
    DBCC* dbcc = nullptr;
    KalorvaneCC1* window = nullptr;
    int32_t applePie = -1;
    int32_t fruitSalad = -1;
    QList<int16_t> codes;
    // Whether the host opens the document that code 2 asks for.
    bool opensAsked = true;
};

}  // namespace PublisherTest
