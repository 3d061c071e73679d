// The web commit dialog as the food database's commit shows it: documents
// listed from DocumentsEx, ticked with the mouse, marked by OK.

#include "dbtools/SaveToWebDlg.h"

#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const QString kNoWebDatabases = QStringLiteral("Web databases are not available in this version of Kalorvane.");

class SaveToWebDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        SaveToWebDlg::Register();
        // The lambda changes the copy before OpenDB2() opens it, so db finds the extra table and
        // rows from the start.
        path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("web"), [](MyDatabase& m) {
            // The documents below stand for all there are.
            TestSupport::RemoveDietTemplates(m);
            m.Execute(QStringLiteral(
                "CREATE TABLE DocumentsEx (DocId LONG, IsModifiedByClient LONG, IsRequestCommit LONG)"));
            m.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID) VALUES (9, 'Scone', 3)"));
            m.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID) VALUES (10, 'Orphan', 99)"));
            // Every document was asked for before; document 2 was not changed here.
            for (int id : {1, 2, 9, 10})
                m.Execute(QStringLiteral("INSERT INTO DocumentsEx VALUES (?, ?, 1)"), {id, id == 2 ? 0 : 1});
        });
        // A failure here is fatal: googletest then skips the test body but still runs TearDown().
        ASSERT_TRUE(db.OpenDB2(path));
    }
    void TearDown() override
    {
        db.CloseDB();
        // Emptied so that the opener does not outlast the test.
        DatabaseDialogs::SetSaveToWebDialogOpener({});
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    static QStringList Rows(const SaveToWebDlg& dialog)
    {
        QStringList rows;
        for (int i = 0; i < dialog.SaveList()->count(); ++i)
            rows << dialog.SaveList()->item(i)->text();
        return rows;
    }
    // A failed ASSERT leaves just this function, not its caller, so the dialog is still closed by
    // the steps that follow and the commit can return.
    static void Tick(SaveToWebDlg& dialog, const QString& text)
    {
        QListWidget* list = dialog.SaveList();
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QRect rect = list->visualItemRect(found.first());
        // The tick box sits at the left of the item.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.height() / 2, rect.center().y()));
        ASSERT_EQ(found.first()->checkState(), Qt::Checked) << text.toStdString();
    }
    // Reads the file by its path instead of through db, so the test sees what the commit left in
    // the database. Each document is a line such as 9|1.
    QString Marks() const
    {
        return TestSupport::SqliteCli(path, QStringLiteral("SELECT DocId, IsRequestCommit FROM DocumentsEx ORDER BY DocId"));
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString path;
    DBClass db;
    QWidget owner;
};

struct CommitCase {
    const char* name;
    QStringList ticked;
    // Does not affect the closing when closeBox is set, but still decides whether a message is
    // expected, so it is false in the close box case.
    bool ok;            // OK rather than Cancel
    bool closeBox;      // the frame's close box
    const char* marks;  // DocId|IsRequestCommit after the commit
};

TEST_F(SaveToWebDlgTest, OkMarksExactlyTheTickedDocumentsAndCancelNothing)
{
    // OK writes a mark for every document, offered or not: with just Scone ticked, document 9
    // keeps its 1, while documents 2 and 10 go to 0 although the dialog does not list them.
    const CommitCase cases[] = {
        {"OK with nothing ticked clears every mark", {}, true, false, "1|0\n2|0\n9|0\n10|0"},
        {"ticked documents 1, every other row 0", {QStringLiteral("Scone - Templates")}, true, false,
         "1|0\n2|0\n9|1\n10|0"},
        {"Cancel leaves the marks", {QStringLiteral("Scone - Templates")}, false, false, "1|1\n2|1\n9|1\n10|1"},
        {"the close box leaves the marks", {QStringLiteral("Food - Templates")}, false, true, "1|1\n2|1\n9|1\n10|1"},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with every mark at 1. With the zeros left by an OK case, the Cancel
        // case could not show that the marks were left alone.
        db.Execute(QStringLiteral("UPDATE DocumentsEx SET IsRequestCommit=1"));
        messages.Clear();
        QStringList listed;
        // Set up before SyncCommit(), which shows the dialog and returns once it is closed, so the
        // lambda has to close it in every case. The rows are read here too, while the dialog
        // exists.
        TestSupport::WhenShown<SaveToWebDlg>([&](SaveToWebDlg& shown) {
            listed = Rows(shown);
            for (const QString& text : c.ticked)
                Tick(shown, text);
            TestSupport::SaveScreenshot(&shown, QStringLiteral("SaveToWebDlg"));
            if (c.closeBox)
                shown.close();
            else
                QTest::mouseClick(c.ok ? shown.OKCmd() : shown.CancelCmd(), Qt::LeftButton);
        });
        // The answer is false after OK as well as after Cancel: OK stores the marks, yet the
        // commit ends with the message that web databases are not available.
        EXPECT_FALSE(db.SyncCommit(&owner));
        // Document 2 was not changed here, and the orphan's folder row is
        // missing: neither is offered.
        EXPECT_EQ(listed, (QStringList{QStringLiteral("Food - Templates"), QStringLiteral("Scone - Templates")}));
        EXPECT_EQ(Marks(), QString::fromUtf8(c.marks));
        if (c.ok) {
            ASSERT_EQ(messages.Count(), 1);
            // The message box wraps its own lines.
            EXPECT_EQ(QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')), kNoWebDatabases);
        } else {
            EXPECT_EQ(messages.Count(), 0);
        }
    }
}

}  // namespace
