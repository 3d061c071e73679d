// Placeholder foods for food items that carry only a name, and the entry
// points of the publish and import tools.

#include "FakeStoredDocuments.h"
#include "FoodListsTest.h"

#include "core/KvError.h"
#include "db/MyRecordset.h"

#include <QWidget>

namespace {

// Two queries below spell this folder name out in their SQL text, so a change here has to be made
// there as well.
const QString kPlaceholders = QStringLiteral("Imported foods");

// Each test plants food rows, runs CreateFoodsForUnlinkedNames and then looks at the tables and at
// docs.saved. An entry there reads as template, name and folder, so "2:Rye:10" is a document named
// Rye made from template 2 in folder 10.
class DBClassUnlinkedNamesTest : public FoodListsTest
{
protected:
    // Food rows of documents 104 (Foods folder) and 106 (My_Recipes).
    void OpenWithRows(const QString& rows)
    {
        // The rows are a VALUES list in the column order given below, and a row counts as unlinked
        // when its FoodID is NULL. They go in after AddFoods and before the file is opened. The
        // assertion returns from this helper only, which is why the helper returns void.
        ASSERT_TRUE(db.OpenDB2(Copy(4, [rows](MyDatabase& f) {
            AddFoods(f);
            f.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, FoodID, FoodDSID) VALUES ") + rows);
        })));
    }
    // Gives the first field of the first row. A query without rows gives an invalid QVariant, so
    // isNull is true both for a NULL field and for a missing row. The value is taken before the
    // recordset closes.
    QVariant Scalar(const QString& sql)
    {
        const auto rs = db.OpenRecordset(sql, 0);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->FieldValue(0);
        rs->CloseRS();
        return value;
    }
    // The argument is whatever follows FROM, so it can carry a condition, as in "Folders WHERE
    // Name='Imported foods'".
    int Count(const QString& sql) { return Scalar(QStringLiteral("SELECT Count(*) FROM ") + sql).toInt(); }
    QVariant FoodIdOf(int32_t doc, int seq)
    {
        return Scalar(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=%1 AND SeqNo=%2").arg(doc).arg(seq));
    }
    // Returns -1 when no document has the name, which the tests use to show that none was made.
    // The name is a bound parameter, so a quote in it needs no escaping.
    int32_t DocumentId(const QString& name)
    {
        const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE Name=?"),
                                               DAOConst::dbOpenSnapshot, false, {name});
        const int32_t id = rs->IsEOF() ? -1 : rs->FieldValue(0).toInt();
        rs->CloseRS();
        return id;
    }

    FakeStoredDocuments docs;
};

// Counts are compared before and after, so the test does not depend on how many folders and
// documents the copy starts with. The only row already has a FoodID, which leaves nothing to do.
TEST_F(DBClassUnlinkedNamesTest, NoUnlinkedRowsMakeNoFolderAndNoDocument)
{
    OpenWithRows(QStringLiteral("(104, 1, 'Flour', 102, NULL)"));
    const int folders = Count(QStringLiteral("Folders"));
    const int documents = Count(QStringLiteral("Documents"));
    db.CreateFoodsForUnlinkedNames(QVariant(), kPlaceholders, nullptr);
    EXPECT_EQ(Count(QStringLiteral("Folders")), folders);
    EXPECT_EQ(Count(QStringLiteral("Documents")), documents);
    EXPECT_TRUE(docs.saved.isEmpty());
}

TEST_F(DBClassUnlinkedNamesTest, OneNameInTwoDocumentsMakesOneRecipeAndLinksBothRows)
{
    // The first row also carries a FoodDSID of 5, to show that linking clears it.
    OpenWithRows(QStringLiteral("(104, 1, 'Oat bran', NULL, 5), (106, 1, 'Oat bran', NULL, NULL)"));
    // The starting values differ from the expected 1, true and 1, so a method that is never called
    // shows up as a failure.
    struct Bar : DBClass::ProgressSteps {
        void SetMax(int32_t value) override { max = value; }
        void Start() override { started = true; }
        void Increment() override { ++steps; }
        int32_t max = -1;
        bool started = false;
        int steps = 0;
    } bar;
    // An invalid QVariant sets no folder limit, so rows of documents 104 and 106 are both handled
    // although they lie in different folders.
    db.CreateFoodsForUnlinkedNames(QVariant(), kPlaceholders, &bar);
    ASSERT_EQ(docs.saved.size(), 1);
    // The folder is created by the call, so its ID is read back and then put into the expected
    // entry.
    const int32_t folder = Scalar(QStringLiteral("SELECT ID FROM Folders WHERE Name='Imported foods'")).toInt();
    EXPECT_EQ(docs.saved[0], QStringLiteral("2:Oat bran:%1").arg(folder)) << "from the Recipe template";
    const int32_t made = DocumentId(QStringLiteral("Oat bran"));
    EXPECT_EQ(FoodIdOf(104, 1).toInt(), made);
    EXPECT_EQ(FoodIdOf(106, 1).toInt(), made);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT FoodDSID FROM DocFoods WHERE Id=104")).isNull());
    // Progress counts distinct names and not rows: two rows share one name, so the maximum is 1
    // and there is one step.
    EXPECT_EQ(bar.max, 1);
    EXPECT_TRUE(bar.started);
    EXPECT_EQ(bar.steps, 1);
}

// The name is looked up among the stored documents before a new one is made. Flour leads to
// document 102 and Meal to document 4, so nothing is saved, yet the placeholder folder is still
// created.
TEST_F(DBClassUnlinkedNamesTest, ANameSomeDocumentHasIsLinkedWithoutANewDocument)
{
    OpenWithRows(QStringLiteral("(104, 1, 'Flour', NULL, NULL), (104, 2, 'Meal', NULL, NULL)"));
    db.CreateFoodsForUnlinkedNames(QVariant(), kPlaceholders, nullptr);
    EXPECT_TRUE(docs.saved.isEmpty());
    EXPECT_EQ(FoodIdOf(104, 1).toInt(), 102);
    EXPECT_EQ(FoodIdOf(104, 2).toInt(), 4) << "the templates folder too";
    EXPECT_EQ(Count(QStringLiteral("Folders WHERE Name='Imported foods'")), 1)
        << "the folder is made once there are unlinked names";
}

TEST_F(DBClassUnlinkedNamesTest, WithAFolderRowsOfOtherFoldersAreUntouched)
{
    OpenWithRows(QStringLiteral("(104, 1, 'Oat bran', NULL, NULL), (106, 1, 'Rye', NULL, NULL), "
                                "(106, 2, 'Flour', NULL, NULL)"));
    // Folder 12 holds document 106, and the limit applies to the folder of the document that owns
    // the row. Rye is saved as new, Flour is linked to 102, and Oat bran in document 104 is left
    // alone.
    db.CreateFoodsForUnlinkedNames(12, kPlaceholders, nullptr);
    EXPECT_EQ(docs.saved.size(), 1);
    EXPECT_EQ(DocumentId(QStringLiteral("Oat bran")), -1) << "a name of another folder's rows";
    EXPECT_EQ(FoodIdOf(106, 1).toInt(), DocumentId(QStringLiteral("Rye")));
    EXPECT_EQ(FoodIdOf(106, 2).toInt(), 102);
    EXPECT_TRUE(FoodIdOf(104, 1).isNull());
}

// A row with a NULL name gives nothing to look up or create, so Rye alone is saved and the first
// row keeps its NULL FoodID.
TEST_F(DBClassUnlinkedNamesTest, RowsWithoutAFoodNameStayUnlinked)
{
    OpenWithRows(QStringLiteral("(104, 1, NULL, NULL, NULL), (104, 2, 'Rye', NULL, NULL)"));
    db.CreateFoodsForUnlinkedNames(QVariant(), kPlaceholders, nullptr);
    EXPECT_EQ(docs.saved.size(), 1);
    EXPECT_TRUE(FoodIdOf(104, 1).isNull());
}

TEST_F(DBClassUnlinkedNamesTest, AnExistingPlaceholderFolderIsUsed)
{
    OpenWithRows(QStringLiteral("(104, 1, 'Rye', NULL, NULL)"));
    db.CreateFoodsForUnlinkedNames(QVariant(), QStringLiteral("Foods"), nullptr);
    // The Foods folder has ID 10, and the new document must go there. Comparing the whole list
    // also proves that there was just one save.
    EXPECT_EQ(docs.saved, QStringList{QStringLiteral("2:Rye:10")});
}

TEST_F(DBClassUnlinkedNamesTest, AFailedSaveUndoesTheFolderAndTheDocuments)
{
    OpenWithRows(QStringLiteral("(104, 1, 'Rye', NULL, NULL), (104, 2, 'Oat bran', NULL, NULL)"));
    // Both counts are taken before the test adds its own document, which is why the later check
    // expects one more.
    const int folders = Count(QStringLiteral("Folders"));
    const int documents = Count(QStringLiteral("Documents"));
    // Numbering starts at 5000 and the next line occupies 5001, so with two names to create a save
    // meets an ID already in use and the call throws. The folder, the documents and the links must
    // then all be undone together.
    docs.nextId = 5000;
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name) VALUES (5001, 'Taken')"));
    EXPECT_THROW(db.CreateFoodsForUnlinkedNames(QVariant(), kPlaceholders, nullptr), KvError);
    EXPECT_EQ(Count(QStringLiteral("Folders")), folders);
    EXPECT_EQ(Count(QStringLiteral("Documents")), documents + 1) << "only the row the test added";
    EXPECT_TRUE(FoodIdOf(104, 1).isNull());
}

// ---- Entry points of the tools --------------------------------------------------

struct ToolLog {
    // One list for all the fakes, so it keeps the order of calls across tools.
    QStringList calls;
};

// One class stands in for both wizards, and the name given at registration tells which entry point
// opened it. The log is held by reference and has to outlive the fake; the fixture owns it.
class FakeWizard : public DatabaseTools::ImportWizard
{
public:
    FakeWizard(ToolLog& log, QString name) : m_log(log), m_name(std::move(name)) {}
    void StartWizard(DBClass& db, QWidget* owner) override
    {
        m_log.calls.append(m_name + QLatin1Char(':') + db.DatabaseName() + QLatin1Char(':') +
                           (owner ? QStringLiteral("owner") : QStringLiteral("none")));
    }

private:
    ToolLog& m_log;
    QString m_name;
};

class FakeImporter : public DatabaseTools::ImporterWindow
{
public:
    FakeImporter(ToolLog& log, QString name) : m_log(log), m_name(std::move(name)) {}
    // The entry has one part more than a wizard's, for the source. Only whether the pointer is set
    // gets logged, as in "usda:Foods:owner:source" for a database named Foods.
    void Import(QWidget* owner, DBClass& db, std::shared_ptr<MyDatabase> source) override
    {
        m_log.calls.append(m_name + QLatin1Char(':') + db.DatabaseName() + QLatin1Char(':') +
                           (owner ? QStringLiteral("owner") : QStringLiteral("none")) + QLatin1Char(':') +
                           (source ? QStringLiteral("source") : QStringLiteral("no source")));
    }

private:
    ToolLog& m_log;
    QString m_name;
};

// Only PublishData leaves an entry; the other two overrides do nothing that a test could see.
class RecordingPublisher : public DatabaseTools::DataPublisher
{
public:
    explicit RecordingPublisher(ToolLog& log) : m_log(log) {}
    void BuildKVS(DBClass&, std::shared_ptr<kvsdrv>&) override {}
    bool IsCancelled() const override { return false; }
    void PublishData(DBClass& db, bool flag) override
    {
        m_log.calls.append(QStringLiteral("publish:") + db.DatabaseName() + QLatin1Char(':') +
                           (flag ? QStringLiteral("true") : QStringLiteral("false")));
    }

private:
    ToolLog& m_log;
};

class DBClassToolEntryPointsTest : public FoodListsTest
{
protected:
    void SetUp() override
    {
        FoodListsTest::SetUp();
        ASSERT_TRUE(db.OpenDB2(Copy(4)));
    }
    // The openers are set through static functions and outlive the fixture, while their lambdas
    // hold its this pointer. They have to be cleared before the fixture goes away.
    void TearDown() override
    {
        RegisterAll(false);
        FoodListsTest::TearDown();
    }
    // With on false each tool gets an empty opener, which is the state of a tool that is not
    // registered.
    void RegisterAll(bool on)
    {
        using namespace DatabaseTools;
        DataPublisherOpener::Set(on ? DataPublisherOpener::Opener([this] { return std::make_unique<RecordingPublisher>(log); })
                                    : nullptr);
        // The inner lambda keeps the name as a bare pointer, which holds because the callers pass
        // string literals.
        const auto wizard = [this, on](const char* name) {
            return on ? ImportWizardOpener([this, name] { return std::make_unique<FakeWizard>(log, name); })
                      : ImportWizardOpener();
        };
        OrvalinImportOpener::Set(wizard("orvalin"));
        Version1ImportOpener::Set(wizard("version1"));
        const auto importer = [this, on](const char* name) {
            return on ? ImporterOpener([this, name] { return std::make_unique<FakeImporter>(log, name); })
                      : ImporterOpener();
        };
        USDAImporterOpener::Set(importer("usda"));
        NuttabImporterOpener::Set(importer("nuttab"));
        FeedingGuideImporterOpener::Set(importer("feeding"));
        BrindleBrandsImporterOpener::Set(importer("brindle"));
    }
    // Both tests rely on this order, one for the first message and the other for the whole log.
    // The entry points differ in what they accept: the first two take no owner and the last takes
    // no source.
    void RunAll(QWidget* owner, const std::shared_ptr<MyDatabase>& source)
    {
        db.PublishData();
        db.ImportOrvalinData();
        db.ImportKVVersion1Data(owner);
        db.ImportFromUSDAStandardReferenceDB(owner, source);
        db.ImportFromNuttabDB(owner, source);
        db.ImportFromImportFeedingGuide(owner, source);
        db.ImportFromBrindleBrands(owner);
    }
    using ImportWizardOpener = DatabaseTools::OrvalinImportOpener::Opener;
    using ImporterOpener = DatabaseTools::USDAImporterOpener::Opener;

    ToolLog log;
};

TEST_F(DBClassToolEntryPointsTest, EachToolNotRegisteredSaysItIsNotAvailableAndChangesNothing)
{
    // Filling the global lists first makes them a marker: a real import empties the food names, so
    // names still present at the end show that no refresh took place.
    Publics::InitGlobalArrays();
    RunAll(nullptr, nullptr);
    // One message for each entry point that RunAll calls.
    ASSERT_EQ(messages.Count(), 7);
    for (const auto& shown : messages.Messages())
        EXPECT_TRUE(Plain(shown.mainInstruction).endsWith(QStringLiteral(" is not available yet.")))
            << shown.mainInstruction.toStdString();
    EXPECT_EQ(Plain(messages.Messages()[0].mainInstruction),
              DatabaseTools::NotAvailableText(QStringLiteral("The data publisher")));
    EXPECT_FALSE(Publics::FoodNamesList().names.isEmpty()) << "no refresh after an import that did not run";
}

TEST_F(DBClassToolEntryPointsTest, RegisteredToolsGetThisDatabaseTheOwnerAndTheSource)
{
    RegisterAll(true);
    QWidget owner;
    // The fake importer logs only that a source was given, so the open database itself can serve
    // as one.
    const std::shared_ptr<MyDatabase> source = db.DB();
    Publics::InitGlobalArrays();
    RunAll(&owner, source);
    const QString name = db.DatabaseName();
    // PublishData is called without an argument, so the "false" is its default. "none" and "no
    // source" mark the entry points that have no such parameter.
    EXPECT_EQ(log.calls, (QStringList{
                             "publish:" + name + ":false",
                             "orvalin:" + name + ":none",
                             "version1:" + name + ":owner",
                             "usda:" + name + ":owner:source",
                             "nuttab:" + name + ":owner:source",
                             "feeding:" + name + ":owner:source",
                             "brindle:" + name + ":owner:no source",
                         }));
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_TRUE(Publics::FoodNamesList().names.isEmpty()) << "the imports opened the database again";
    EXPECT_FALSE(db.CurrentDatabasePath().isEmpty());
}

}  // namespace
