#pragma once
// A document window on the apple pie of a copy of the sample database,
// with the Word publisher registered: the fixture of
// the tests that publish the sample's recipes into .docx files. The
// document session and the shared tool window end with the test.

#include "core/Switches.h"
#include "documents/Word97Publisher.h"
#include "platform/DocxSession.h"
#include "publishing/NewPublishedDocumentDlg.h"
#include "publishing/Word97PublisherToolWindow.h"
#include "support/ModalWindows.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"

#include <QLineEdit>
#include <QPushButton>

namespace PublisherTest {

class PublisherWindowFixture : public TestSupport::SampleDocumentWindow {
protected:
    void SetUp() override
    {
        OpenApplePie(QStringLiteral("word-") +
                     QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()).replace(QLatin1Char('/'), QLatin1Char('-')));
        if (HasFatalFailure())
            return;
        applePie = db->docid(QStringLiteral("Apple pie"));
        fruitSalad = db->docid(QStringLiteral("Fruit salad"));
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
        SwitchFlags::Set(SwitchSet());
        SetProductString(QString());
        CloseApplePie();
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
    int32_t applePie = -1;
    int32_t fruitSalad = -1;
    QList<int16_t> codes;
    // Whether the host opens the document that code 2 asks for.
    bool opensAsked = true;
};

}  // namespace PublisherTest
