// Synchronisation with B-Pix: the items of the manufacturing database
// become documents in the folders of their classes, each product's bill of
// materials its food items, and Cancel in the bill step keeps only the
// folders.

#include "import/LinkDataForm.h"

#include "LinkedApplicationFixture.h"

#include "controls/ProgressBarEx.h"
#include "core/GlobalX.h"
#include "db/MyTableDefs.h"

#include <QPushButton>
#include <QTest>

namespace {

using namespace LinkTestSupport;

// The tests work in a fixed order: a new food database, the files beside it, Open, and then either
// Run, which drives the window directly, or Synchronise on the control, which needs the link
// registered first.
class LinkDataFormBPixTest : public LinkedDatabaseTest
{
protected:
    void SetUp() override
    {
        LinkedDatabaseTest::SetUp();
        NewDatabase();
        // The marker is an empty database, enough to make this a B-Pix link. The items and bills
        // come from MFGPro.MDB, which each test adds if it needs it.
        Beside(QStringLiteral("BPix.MDB"), [](MyDatabase&) {});
    }
    // The class is a QVariant so that a row can hold NULL. The INSERT names no columns, so the
    // values must keep the column order of the table that CreateBPixTables makes.
    static void AddItem(MyDatabase& d, const QString& code, const QString& name, const QVariant& itemClass,
                        const QString& unit)
    {
        d.Execute(QStringLiteral("INSERT INTO ItemTbl VALUES (?, ?, ?, ?)"), {code, name, itemClass, unit});
    }
    static void AddBill(MyDatabase& d, const QString& product, const QString& component, double quantity)
    {
        d.Execute(QStringLiteral("INSERT INTO BOM_Tbl VALUES (?, ?, ?)"), {product, component, quantity});
    }
    // Flour and sugar are raw materials of the cake, which also needs an
    // item B-Pix does not list.
    static void Cake(MyDatabase& d)
    {
        CreateBPixTables(d);
        // The stray blanks in " Flour ", "RM2 " and " RAW " are deliberate: the tests look for
        // Flour, RM2 and the folder RAW.
        AddItem(d, QStringLiteral("RM1"), QStringLiteral(" Flour "), QStringLiteral("RAW"), QStringLiteral("KG"));
        AddItem(d, QStringLiteral("RM2 "), QStringLiteral("Sugar"), QStringLiteral(" RAW "), QString());
        AddItem(d, QStringLiteral("P1"), QStringLiteral("Cake"), QStringLiteral("PRODUCT"), QStringLiteral("EA"));
        // A NULL class sends this item to the folder "(No class)".
        AddItem(d, QStringLiteral("P2"), QStringLiteral("Sample"), QVariant(), QString());
        AddBill(d, QStringLiteral("P1"), QStringLiteral("RM1"), 2);
        AddBill(d, QStringLiteral("P1"), QStringLiteral("XX9"), 1);
    }
    // Returns what Synch reports through isUpdated. An empty observer is replaced by one that
    // takes a screenshot at each event; it may hold the window by reference because the window
    // lives until Run returns.
    bool Run(const LinkDataForm::EventObserver& observer = {})
    {
        LinkDataForm window;
        window.SetEventObserver(observer ? observer : [&window](const QString&, int32_t) {
            TestSupport::SaveScreenshot(&window, QStringLiteral("LinkDataFormBPix"));
        });
        window.ShowOnTop();
        bool isUpdated = false;
        window.Synch(*dbcc.DBClass(), QFileInfo(path).absolutePath() + QStringLiteral("/MFGPro.MDB"), false,
                     isUpdated);
        // Copied into the fixture now, since the window is destroyed on return and the tests look
        // at the flag afterwards.
        cancelled = window.IsCancelRequested();
        return isUpdated;
    }
    // Looks a document up by its code without blanks, and gives 0 when none has it, because an
    // empty value converts to 0.
    int32_t DocumentOf(const QString& code)
    {
        return Value(QStringLiteral("SELECT ID FROM Documents WHERE SourceID=?"), {code}).toInt();
    }
    bool cancelled = false;
};

TEST_F(LinkDataFormBPixTest, AFirstRunFilesEveryItemByClassAndFillsEachProductFromItsBill)
{
    Beside(QStringLiteral("MFGPro.MDB"), Cake);
    Open();
    EXPECT_TRUE(Run());
    const QStringList folders{QStringLiteral("RAW"), QStringLiteral("PRODUCT"), QStringLiteral("(No class)")};
    for (const QString& folder : folders)
        EXPECT_NE(dbcc.FolderIdFromName(folder), -1) << folder.toStdString();
    // RM1, RM2, P1 and P2 make four documents; XX9 stands only in the bill and gets none.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Description='** EXTERNALLY LINKED ITEM **'")),
              4);
    const int32_t flour = DocumentOf(QStringLiteral("RM1"));
    const int32_t sugar = DocumentOf(QStringLiteral("RM2"));
    const int32_t cake = DocumentOf(QStringLiteral("P1"));
    // Raw materials and the product get the same settings: a class or a bill of materials makes no
    // difference to them.
    for (const int32_t id : {flour, sugar, cake}) {
        EXPECT_GE(id, 1024) << "a new random id";
        EXPECT_EQ(Value(QStringLiteral("SELECT CalcMethod FROM Documents WHERE ID=?"), {id}).toInt(), 1);
        EXPECT_TRUE(Value(QStringLiteral("SELECT MapTo FROM Documents WHERE ID=?"), {id}).isNull());
        EXPECT_EQ(Value(QStringLiteral("SELECT ServeType FROM Documents WHERE ID=?"), {id}).toString(),
                  QStringLiteral("NUMSERVES"));
    }
    EXPECT_EQ(dbcc.DocName(flour), QStringLiteral("Flour"));
    EXPECT_EQ(Value(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=?"), {sugar}).toInt(),
              dbcc.FolderIdFromName(QStringLiteral("RAW")))
        << "the class is trimmed";
    EXPECT_EQ(Value(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=?"), {DocumentOf(QStringLiteral("P2"))})
                  .toInt(),
              dbcc.FolderIdFromName(QStringLiteral("(No class)")));

    // The bill has two lines, 2 of RM1 and 1 of XX9, and only the first finds a document.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=?"), {cake}), 1)
        << "the component without a document adds no item";
    // The quantity 2 is joined to the unit's measure name, star included. It has to match the
    // measure '*KG' of the flour document, which is checked below.
    EXPECT_EQ(Value(QStringLiteral("SELECT Qty FROM DocFoods WHERE Id=?"), {cake}).toString(), QStringLiteral("2 *KG"));
    EXPECT_EQ(Value(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=?"), {cake}).toInt(), flour);
    EXPECT_EQ(Value(QStringLiteral("SELECT FoodName FROM DocFoods WHERE Id=?"), {cake}).toString(),
              QStringLiteral("Flour"));
    EXPECT_EQ(Value(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=? AND Measure='*KG'"), {flour}).toDouble(),
              1000.0)
        << "B-Pix gives no weight: a kilogram weighs its size";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocMeasures WHERE Id=?"), {sugar}), 0)
        << "an empty unit writes no measure";
    // The whole run ends in a single message that carries both the advice on new ingredients and
    // the note on the unfound component.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("New Ingredients have been added")));
    const QString unfound = QStringLiteral("The bill of materials of \"Cake\" names the component XX9, which is no item "
                                           "of B-Pix: that line was left out.");
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(unfound)) << messages.Last().text.toStdString();

    // Nothing changed in B-Pix: nothing is added, and the linked items are
    // written again all the same.
    const int documents = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    // The local change makes rewriting visible: the name can return to Cake only if the second run
    // writes the linked document again.
    dbcc.DB()->Execute(QStringLiteral("UPDATE Documents SET Name='renamed' WHERE ID=?"), QVariantList{cake});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), documents);
    EXPECT_EQ(dbcc.DocName(cake), QStringLiteral("Cake"));
    // Still one row: the second run replaces the items of the product instead of adding to them.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=?"), {cake}), 1);
    ASSERT_EQ(messages.Count(), 2);
    // The whole text is compared this time, so with nothing added the advice on new ingredients
    // must be gone and the note stands alone.
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), unfound) << "the unfound line is told on every run";
}

// The end message is worded paragraph by paragraph: what to do with the new
// items first, then each note on a paragraph of its own.
TEST_F(LinkDataFormBPixTest, TheEndMessageGivesEachNoteAParagraphOfItsOwn)
{
    // This database takes the place of the one from SetUp, so the marker is put beside it again.
    // Document 4000 has the code P1 but no mark of its origin, so the item must not take it over.
    NewDatabase([](MyDatabase& d) {
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, SourceID) "
                                 "VALUES (4000, 'Our cake', 1, 2, 1, 'P1')"));
    });
    Beside(QStringLiteral("BPix.MDB"), [](MyDatabase&) {});
    Beside(QStringLiteral("MFGPro.MDB"), Cake);
    Open();
    EXPECT_TRUE(Run());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(LastMessage(), QStringLiteral("New Ingredients have been added: to map each new ingredient to an "
                                            "appropriate food, from the Tools menu click Map Ingredients To Foods."));
    // The text is split at its blank lines before the wrapping inside each paragraph is undone, so
    // that the breaks between paragraphs are still there to split at.
    QStringList paragraphs = messages.Last().explanation.split(QStringLiteral("\r\n\r\n"));
    for (QString& paragraph : paragraphs)
        paragraph = TestSupport::Unwrapped(paragraph);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments. Comparing whole lists also fixes the order of the notes and rules out a third
    // one.
    EXPECT_EQ(paragraphs,
              (QStringList{QStringLiteral("The B-Pix item P1 \"Cake\" arrived as a document of its own: the database's "
                                          "document \"Our cake\" has the same code and was left as it is."),
                           QStringLiteral("The bill of materials of \"Cake\" names the component XX9, which is no item "
                                          "of B-Pix: that line was left out.")}));
}

TEST_F(LinkDataFormBPixTest, CancelInTheBillStepRollsBackTheItemsAndKeepsTheFolders)
{
    Beside(QStringLiteral("MFGPro.MDB"), [](MyDatabase& d) {
        Cake(d);
        // Adds RM10 to RM21 in a class of their own. No bill uses them, but they give a further
        // folder to look for after the cancel.
        for (int i = 0; i < 12; ++i)
            AddItem(d, QStringLiteral("RM%1").arg(10 + i), QStringLiteral("Spice %1").arg(i), QStringLiteral("SPICES"),
                    QStringLiteral("G"));
    });
    Open();
    // Counted after Open and before Run, as a new food database already holds templates with rows
    // of their own.
    const int documentsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    const int foodRowsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods"));
    // The observer is called from within Synch, so the click falls exactly at the start of the
    // bill step, after the items have been written and before the run is complete.
    EXPECT_TRUE(Run([](const QString& step, int32_t) {
        if (step == QStringLiteral("Updating Bills of Materials")) {
            // The window is a local of Run and out of reach here, so it is fetched from the loaded
            // forms. A failed ASSERT_NE leaves only this lambda.
            auto* window = qobject_cast<LinkDataForm*>(GlobalX::GetLoadedForm(LinkDataForm::kModule));
            ASSERT_NE(window, nullptr);
            TestSupport::SaveScreenshot(window, QStringLiteral("LinkDataFormBPix"));
            // mouseClick delivers its events before it returns, so the cancel request is in place
            // when Synch continues.
            QTest::mouseClick(window->CancelCmd(), Qt::LeftButton);
        }
    })) << "the folders were written";
    EXPECT_TRUE(cancelled);
    // The items written in the earlier step are taken back as well, while the folders RAW and
    // SPICES stay, which is why Run still reports an update.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), documentsBefore);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods")), foodRowsBefore) << "the templates' own rows";
    EXPECT_NE(dbcc.FolderIdFromName(QStringLiteral("SPICES")), -1);
    EXPECT_NE(dbcc.FolderIdFromName(QStringLiteral("RAW")), -1);
    // A cancelled run ends silently, even though the bill of the cake names the unknown XX9.
    EXPECT_EQ(messages.Count(), 0);
}

// The marker alone makes the database linked, so the synchronisation starts and fails only on
// opening MFGPro.MDB. It must stop there before it writes a folder or leaves a table Items in the
// food database.
TEST_F(LinkDataFormBPixTest, WithoutItsManufacturingDatabaseTheUserIsToldAndNothingIsWritten)
{
    Open();
    const int folders = Count(QStringLiteral("SELECT COUNT(*) FROM Folders"));
    // Synchronise reaches B-Pix through the registered link, unlike Run, which calls the window
    // itself.
    LinkAppClass::Register();
    bool isnewingredient = false;
    dbcc.Synchronise(true, isnewingredient);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(LastMessage(),
              QStringLiteral("Unable to open the linked database ") + QFileInfo(path).absolutePath() +
                  QStringLiteral("/MFGPro.MDB: the file does not exist."));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders")), folders);
    EXPECT_FALSE(dbcc.DB()->TableDefs().Exists(QStringLiteral("Items")));
}

TEST_F(LinkDataFormBPixTest, TheLinkOpensTheManufacturingDatabaseBesideTheMarker)
{
    Beside(QStringLiteral("MFGPro.MDB"), Cake);
    Open();
    LinkAppClass::Register();
    // Starts as true so that a reset to false inside Synchronise would be noticed.
    bool isnewingredient = true;
    dbcc.Synchronise(false, isnewingredient);
    EXPECT_TRUE(isnewingredient) << "left as the caller gave it";
    // A document for P1 can come only from the MFGPro.MDB in this folder, which shows that the
    // link found the file by itself: no path was passed.
    EXPECT_NE(DocumentOf(QStringLiteral("P1")), 0);
}

}  // namespace
