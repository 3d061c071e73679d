// The database control's document dialogs: each call makes a fresh dialog,
// hands it the caller's proposal and gives back its answer, or nothing when
// it was cancelled.

#include "controls/DBCC.h"
#include "controls/DocumentDialog.h"
#include "core/RegisteredFactory.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the dialogs the control made were given and answer.
struct DialogScript {
    int made = 0;
    bool cancel = false;
    QString name;
    int32_t folder = -1;
    int32_t docid = -1;
    QString givenName;
    // The start value -2 differs from the -1 that folder and docid start with, so a control that
    // never passed its folder on cannot be mistaken for one that passed -1.
    int32_t givenFolder = -2;
    DBCC* boundTo = nullptr;
    DBCC* shownWith = nullptr;
};

class FakeDialog : public DocumentDialog
{
public:
    // Counts itself on creation and writes what it is told into the script, which the fixture
    // owns. A test can therefore check the exchange without reaching the dialog object.
    explicit FakeDialog(DialogScript& script) : m_script(script) { ++m_script.made; }
    void SetDataSource(DBCC* db) override { m_script.boundTo = db; }
    QString DocName() const override { return m_name; }
    // The proposal is stored twice. Answer later overwrites m_name, while givenName keeps what the
    // caller proposed.
    void SetDocName(const QString& name) override { m_name = m_script.givenName = name; }
    int32_t folderid() const override { return m_folder; }
    void Setfolderid(int32_t id) override { m_folder = m_script.givenFolder = id; }
    int32_t docid() const override { return m_script.docid; }
    bool Cancelled() const override { return m_script.cancel; }
    void ShowSaveAsDialog(DBCC* db, QWidget*) override { Answer(db); }
    void ShowOpenDialog(DBCC* db, QWidget*) override { Answer(db); }

private:
    // Stands for the user's input. It fills in the answers even when the script says cancelled, so
    // the control has to ask Cancelled before it uses them.
    void Answer(DBCC* db)
    {
        m_script.shownWith = db;
        m_name = m_script.name;
        m_folder = m_script.folder;
    }
    DialogScript& m_script;
    QString m_name;
    int32_t m_folder = -1;
};

class DBCCDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        RegisteredFactory<DocumentDialog>::Set([this] { return std::make_unique<FakeDialog>(script); });
    }
    // The factory is global and its lambda holds this fixture's address, so it must be unset
    // before the fixture goes away.
    void TearDown() override { RegisteredFactory<DocumentDialog>::Set(nullptr); }

    DialogScript script;
    DBCC control;
};

TEST_F(DBCCDialogsTest, SaveAsGivesBackTheChosenNameUntrimmedAndFolder)
{
    script.name = QStringLiteral(" Apple pie ");
    script.folder = 7;
    QString name = QStringLiteral("Recipe 1");
    int32_t folder = 4;
    // Starts as true so that the false expected below must have been written by the call.
    bool cancelled = true;

    control.ShowSaveAsDlg(nullptr, name, folder, cancelled);

    EXPECT_FALSE(cancelled);
    EXPECT_EQ(name, QStringLiteral(" Apple pie "));
    EXPECT_EQ(folder, 7);
    EXPECT_EQ(script.givenName, QStringLiteral("Recipe 1"));
    EXPECT_EQ(script.givenFolder, 4);
    EXPECT_EQ(script.boundTo, &control);
    EXPECT_EQ(script.shownWith, &control);
}

// The scripted answers differ from the caller's values, folder 9 against 4 and docid 12 against 3,
// so copying any of them back would show.
TEST_F(DBCCDialogsTest, ACancelledDialogLeavesTheCallersValues)
{
    script.cancel = true;
    script.name = QStringLiteral("Other");
    script.folder = 9;
    script.docid = 12;
    QString name = QStringLiteral("Recipe 1");
    int32_t folder = 4;
    int32_t docid = 3;
    bool cancelled = false;

    control.ShowSaveAsDlg(nullptr, name, folder, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(name, QStringLiteral("Recipe 1"));
    EXPECT_EQ(folder, 4);

    // The first call left this true; without the reset the second check would prove nothing.
    cancelled = false;
    control.ShowOpenDlg(nullptr, docid, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(docid, 3);
}

TEST_F(DBCCDialogsTest, EachCallShowsANewDialog)
{
    script.docid = 12;
    int32_t docid = -1;
    bool cancelled = true;
    control.ShowOpenDlg(nullptr, docid, cancelled);
    EXPECT_EQ(docid, 12);
    control.ShowOpenDlg(nullptr, docid, cancelled);
    QString name;
    int32_t folder = -1;
    control.ShowSaveAsDlg(nullptr, name, folder, cancelled);
    // Two open dialogs and one save dialog make three; a reused dialog would leave the count
    // lower.
    EXPECT_EQ(script.made, 3);
}

}  // namespace
