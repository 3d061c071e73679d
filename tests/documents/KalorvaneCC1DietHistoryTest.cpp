// The document window's "Diet History" pane: shown over the food items in
// the interview mode for a document that shows the interview, started with
// the window's document host, loaded after every open and written inside
// the document's save.

#include "DocumentWindowFixture.h"

#include "controls/KVTabStrip.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "docmodel/DocumentClass.h"
#include "grid/window/FooditemsArray.h"
#include "panes/DietHistoryPane.h"
#include "platform/ControlPlacement.h"

#include <QLineEdit>

#include <tuple>

namespace {

using namespace DocumentWindowTest;

// Checks when the window creates, loads, shows and saves its diet history pane, using a recording
// pane put in through the pane factory. The fixture seeds a database with two documents, 30
// showing the interview and 31 not; MakeWindow sets the mode and builds the window, and OpenDoc
// and SelectPane then drive it. The pane's Init, Update and Save calls land in a shared
// PaneScript, while Save also writes a real row, so tests can compare the calls with what reached
// the database.
constexpr int32_t kShownDocument = 30;
constexpr int32_t kPlainDocument = 31;

// What the window asked of the pane, in order, and what the pane does on a save.
struct PaneScript {
    QStringList calls;
    DocumentControl* host = nullptr;
    bool refuseSave = false;
};

class RecordingDietHistory : public DietHistoryPane
{
public:
    // The script is held by reference and belongs to the fixture, so the calls stay readable after
    // the pane is gone; it must outlive the pane.
    explicit RecordingDietHistory(PaneScript& script) : DietHistoryPane(QStringLiteral("DietHistory")), m_script(script) {}
    void Init(DocumentControl* host) override
    {
        m_script.host = host;
        m_script.calls.append(QStringLiteral("Init"));
    }
    void Update(DocumentClass* document, bool toDocument, bool) override
    {
        // The suffix tells the direction: "from" means the pane is loaded from the document, "to"
        // means it writes back into it.
        m_script.calls.append(QStringLiteral("Update ") + document->DocName() + (toDocument ? " to" : " from"));
    }
    // Writes a row of its own beside the document's, as the interview does.
    void Save() override
    {
        // Relies on Init having stored the host, which is null until then.
        DocumentClass* document = m_script.host->Doc();
        m_script.calls.append(QStringLiteral("Save ") + QString::number(document->docid()));
        document->db2()->Execute(QStringLiteral("INSERT INTO Answers (DocID) VALUES (") + QString::number(document->docid()) + QStringLiteral(")"));
        // Thrown after the insert on purpose: the row has already been written, so an empty table
        // afterwards shows that the failed save took it back.
        if (m_script.refuseSave)
            throw KvError(3163, QStringLiteral("DietHistory"), QStringLiteral("The answer is too long."));
    }

private:
    PaneScript& m_script;
};

class KalorvaneCC1DietHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        // Set before MakeWindow runs, because the window gets its pane from this factory.
        DietHistoryPane::SetFactory([this] { return std::make_unique<RecordingDietHistory>(script); });
        path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("documents"), [](MyDatabase& d) {
            d.Execute(QStringLiteral("CREATE TABLE Answers (DocID LONG)"));
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Interviews')"));
            for (const auto& [id, name, shown] : {std::tuple{30, "Jo", true}, {31, "Sam", false}})
                d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, "
                                         "IsShowPomra) VALUES (?, ?, 10, 2, 1, ?)"),
                          {id, QString::fromLatin1(name), shown});
        });
        ASSERT_FALSE(path.isEmpty());
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        dbcc.SetDBClass(db);
    }
    void TearDown() override
    {
        // The window goes first, as it still uses the control, and the factory is cleared because
        // its lambda captures this fixture. The database closes only after the control has let go
        // of it.
        window.reset();
        DietHistoryPane::SetFactory(nullptr);
        dbcc.SetDBClass(nullptr);
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }
    void MakeWindow(bool pomra)
    {
        SwitchSet switches = SwitchFlags::Current();
        switches.pomra = pomra;
        // The mode is set before the window is constructed, since it decides whether the window
        // has a pane at all.
        SwitchFlags::Set(switches);
        window = std::make_unique<KalorvaneCC1>();
        window->Init();
        window->Move(0, 0, 12000, 8000);
        window->FoodItemsGrid()->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
        window->GetDocumentControl()->SetDB(&dbcc);
        window->show();
    }
    void SelectPane(int32_t pane)
    {
        KVTabStrip& strip = *window->ui().TabStrip;
        // Tabs are found by key, the pane number as text, because a tab's index need not equal its
        // pane number.
        strip.SetSelectedTab(static_cast<int16_t>(strip.TabIndexFromKey(QString::number(pane))));
        QApplication::sendPostedEvents();
    }
    QString Answers()
    {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT DocID FROM Answers ORDER BY DocID"),
                                                DAOConst::dbOpenSnapshot, false, {});
        QStringList ids;
        for (; !rs->IsEOF(); rs->MoveNext())
            ids.append(rs->FValue(QStringLiteral("DocID")).toString());
        rs->CloseRS();
        return ids.join(QLatin1Char(','));
    }
    bool Save()
    {
        bool saved = false;
        window->Save2(nullptr, saved, true);
        return saved;
    }
    DietHistoryPane* Pane() const { return window->ui().DietHistory; }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    PaneScript script;
    std::shared_ptr<DBClass> db;
    DBCC dbcc;
    std::unique_ptr<KalorvaneCC1> window;
    QString path;
};

TEST_F(KalorvaneCC1DietHistoryTest, ShowsOverTheFoodItemsOfADocumentThatShowsIt)
{
    MakeWindow(true);
    ASSERT_NE(Pane(), nullptr);
    window->OpenDoc(kShownDocument, false);
    SelectPane(KalorvaneCC1::kFoodItemsPane);
    EXPECT_FALSE(Pane()->isHidden());
    // The document is loaded into the pane first, and Init follows once with the host, so a pane
    // must accept Update before it has been started.
    EXPECT_EQ(script.calls, QStringList({QStringLiteral("Update Jo from"), QStringLiteral("Init")}));
    EXPECT_EQ(script.host, window->GetDocumentControl());
    const QRectF pane = ControlPlacement::Geometry(Pane());
    const QRectF grid = ControlPlacement::Geometry(window->FoodItemsGrid());
    EXPECT_GT(pane.height(), grid.height());
    // The pane and the grid share the area: the pane ends exactly where the grid begins and takes
    // the larger part of the height.
    EXPECT_EQ(pane.bottom(), grid.top());
    EXPECT_EQ(pane.left(), grid.left());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("document-window-diet-history"));

    SelectPane(KalorvaneCC1::kGeneralPane);
    EXPECT_TRUE(Pane()->isHidden());

    window->OpenDoc(kPlainDocument, false);
    SelectPane(KalorvaneCC1::kFoodItemsPane);
    EXPECT_TRUE(Pane()->isHidden());
    // The hidden pane is still loaded with the new document, but no second Init follows.
    EXPECT_EQ(script.calls.last(), QStringLiteral("Update Sam from"));
}

TEST_F(KalorvaneCC1DietHistoryTest, OutsideTheInterviewModeThereIsNoPane)
{
    MakeWindow(false);
    EXPECT_EQ(Pane(), nullptr);
    window->OpenDoc(kShownDocument, false);
    SelectPane(KalorvaneCC1::kFoodItemsPane);
    EXPECT_TRUE(script.calls.isEmpty());
}

TEST_F(KalorvaneCC1DietHistoryTest, AnswersAreWrittenWithTheDocument)
{
    MakeWindow(true);
    window->OpenDoc(kShownDocument, false);
    SelectPane(KalorvaneCC1::kFoodItemsPane);
    ASSERT_TRUE(Save());
    EXPECT_EQ(script.calls.last(), QStringLiteral("Save 30"));
    EXPECT_EQ(Answers(), QStringLiteral("30"));
}

TEST_F(KalorvaneCC1DietHistoryTest, AFailedAnswerFailsTheSaveAndWritesNothing)
{
    MakeWindow(true);
    window->OpenDoc(kShownDocument, false);
    SelectPane(KalorvaneCC1::kFoodItemsPane);
    script.refuseSave = true;
    // Changed together with the refused answer, so the check on the stored name shows that the
    // document's own row is not written either.
    window->ui().NameBox->setText(QStringLiteral("Jo Smith"));
    EXPECT_FALSE(Save());
    EXPECT_EQ(Answers(), QString());
    EXPECT_EQ(dbcc.DocName(kShownDocument), QStringLiteral("Jo"));
    QString told = messages.Last().text;
    told.replace(QLatin1Char('\r'), QLatin1Char(' '));
    EXPECT_TRUE(told.contains(QStringLiteral("could not be saved"))) << told.toStdString();
}

TEST_F(KalorvaneCC1DietHistoryTest, APaneNeverShownWritesNothing)
{
    // The user last left a document of its template on General.
    dbcc.SaveUserSetting(QStringLiteral("\\Templates\\2"), QStringLiteral("CurrentTab"), 0);
    MakeWindow(true);
    window->OpenDoc(kShownDocument, false);
    // Guards the setup: if the stored tab were ignored, the pane could have been shown and the
    // test would prove nothing.
    ASSERT_EQ(window->View(), KalorvaneCC1::kGeneralPane);
    ASSERT_TRUE(Pane()->isHidden());
    ASSERT_TRUE(Save());
    EXPECT_EQ(Answers(), QString());
}

}  // namespace
