#pragma once
// A document window on the apple pie of a copy of the sample database,
// with the Word publisher registered: the fixture of
// the tests that publish the sample's recipes into .docx files. The
// document session and the shared tool window end with the test.

#include "core/GlobalX.h"
#include "core/Switches.h"
#include "db/MyDatabase.h"
#include "docmodel/DocumentClass.h"
#include "documents/Word97Publisher.h"
#include "nutrition/Nutrients.h"
#include "panes/PersonInfo.h"
#include "platform/DocxSession.h"
#include "platform/DocxView.h"
#include "publishing/NewPublishedDocumentDlg.h"
#include "publishing/Word97PublisherToolWindow.h"
#include "support/ModalWindows.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

namespace PublisherTest {

// A cell's text as the reader sees it: no end-of-cell mark, no blank after its item.
inline QString CellText(const DocxTable& table, int row, int column)
{
    QString text = table.Cell(row, column).Range().Text();
    text.chop(1);
    return text.trimmed();
}

// The names of the bookmarks in the range, in the order of their places.
inline QStringList BookmarkNames(const DocxRange& range)
{
    QStringList names;
    for (const DocxBookmark& bookmark : range.Bookmarks())
        names.append(bookmark.Name());
    return names;
}

// The names the REF fields of the range refer to.
inline QStringList RefNames(const DocxRange& range)
{
    QStringList names;
    for (const DocxField& field : range.Fields())
        names.append(Word97PublisherModel::GetRefFieldName(field));
    return names;
}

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
        GlobalX::SetAppFolder(appFolder);
        CloseApplePie();
    }

    // A food record of three of the sample's foods over two meals of one
    // day, on a food record template of its own, opened in the window; the
    // program's folder is the build's, whose reference values give the
    // person described in the window an RDI of most vitamins and minerals.
    int32_t OpenFoodRecord()
    {
        GlobalX::SetAppFolder(QStringLiteral(KV_BINARY_DIR));
        MyDatabase& file = *db->DB();
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                    "VALUES (?, 'Food Record', 3, ?, 2, 3)"),
                     {kFoodRecordTemplate, kFoodRecordTemplate});
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                    "VALUES (?, 'Monday', 101, ?, 2, 3)"),
                     {kFoodRecord, kFoodRecordTemplate});
        const struct {
            const char* day;
            const char* meal;
            int32_t food;
            const char* quantity;
        } rows[] = {{"Mon", "Breakfast", 9003, "150 g"}, {"Mon", "Breakfast", 1077, "200 g"}, {"Mon", "Lunch", 9040, "120 g"}};
        int16_t seqNo = 1;
        for (const auto& row : rows)
            file.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Day, Meal, FoodName, Qty, FoodID) "
                                        "VALUES (?, ?, ?, ?, (SELECT Name FROM Documents WHERE ID = ?), ?, ?)"),
                         {kFoodRecord, seqNo++, row.day, row.meal, row.food, row.quantity, row.food});
        window->OpenDoc(kFoodRecord);
        const PersonInfo::Controls& person = window->ui().Person->ui();
        person.Age->setText(QStringLiteral("25"));
        person.Sex->setCurrentIndex(person.Sex->findText(QStringLiteral("Male")));
        person.EENAme->setCurrentIndex(person.EENAme->findText(QStringLiteral("Light")));
        person.PHeight->setText(QStringLiteral("180"));
        person.Weight->setText(QStringLiteral("75"));
        window->ui().Person->Refresh2();
        return kFoodRecord;
    }
    static constexpr int32_t kFoodRecordTemplate = 901;
    static constexpr int32_t kFoodRecord = 900;

    // The window's catalogue entry of the nutrient, whose flags a test may change.
    nutrient& Entry(int32_t id) const
    {
        const auto catalogue = window->GetNutrients();
        for (int16_t i = 0; i < catalogue->Count(); ++i)
            if (catalogue->items(i)->ID == id)
                return *catalogue->items(i);
        ADD_FAILURE() << "no nutrient " << id;
        return *catalogue->items(0);
    }
    // The model bound to the window over a session of its own, with a new
    // document as the working document of a running command.
    DocxDocumentPtr BeginCommand(Word97PublisherModel& model) const
    {
        model.mWordApp = DocxSession::Start();
        model.KVDoc = window;
        const DocxDocumentPtr document = model.mWordApp->Add();
        model.BeginWordUpdate();
        return document;
    }

    // The session's active document, the one published into.
    DocxDocumentPtr Document() const { return Session()->ActiveDocument(); }
    // Clicks the session's window where the document position is shown.
    void ClickInView(int documentPosition) const
    {
        DocxView* view = Session()->View();
        view->show();
        view->Refresh();
        QTextCursor cursor(view->Page()->document());
        cursor.setPosition(view->TextPosition(documentPosition));
        view->Page()->setTextCursor(cursor);
        view->Page()->ensureCursorVisible();
        const QRect where = view->Page()->cursorRect(cursor);
        QTest::mouseClick(view->Page()->viewport(), Qt::LeftButton, {}, where.center() + QPoint(1, 0));
    }
    // Chooses the item of a shown pop-up menu with the mouse.
    static void Choose(QMenu* menu, const QString& item)
    {
        ASSERT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
        QAction* action = menu->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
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

    const QString appFolder = GlobalX::GetAppFolder();
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    int32_t applePie = -1;
    int32_t fruitSalad = -1;
    QList<int16_t> codes;
    // Whether the host opens the document that code 2 asks for.
    bool opensAsked = true;
};

}  // namespace PublisherTest
