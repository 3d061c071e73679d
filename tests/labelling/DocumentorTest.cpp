// The XML documentor: the files it writes from the open database's label
// tables, checked against the schema the program ships, and the failures
// it names.

#include "labelling/Documentor.h"

#include "controls/DBCCToolOpeners.h"
#include "labelling/LabelPublishingFixture.h"
#include "labelling/LabellingRun.h"
#include "labelling/XmlDocumentsFixture.h"

#include <QDirIterator>
#include <QSignalSpy>

namespace LabelPublishingTest {
namespace {

using XmlDocumentsTest::SchemaErrors;

// Drives a Documentor against the database that the base fixture opened. A test publishes labels
// into that database, gives the documentor its inputs through Prepare, calls Run and then reads
// what lies in the output folder.
class DocumentorTest : public LabelPublishingTestBase {
protected:
    // The base runs first because the output folder is placed beside path, which comes from the
    // base. The folder has to exist before Run: a missing output folder is itself an error, as the
    // failure test shows.
    void SetUp() override
    {
        LabelPublishingTestBase::SetUp();
        output = QFileInfo(path).absolutePath() + QStringLiteral("/web");
        QDir().mkpath(output);
    }

    // The open database's label tables as a labelling publication leaves them.
    void PublishLabels()
    {
        // The label tables are made before the run that fills them. The destination is the open
        // database itself, the same one whose path Prepare hands to the documentor.
        db->CreateLabelInfoTables(*db->DB(), false);
        LabellingRun::Targets targets;
        targets.destination = db->DB().get();
        // ASSERT leaves only this helper, not the test that called it, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(LabellingRun::Run(*db, targets), LabellingRun::Outcome::Completed);
    }

    // Gives the documentor its four inputs, all of them valid. The failure test calls this first
    // and then overwrites a single input, so the error it sees can come only from what it spoiled.
    void Prepare(Documentor& documentor, std::initializer_list<int32_t> folders)
    {
        for (const int32_t folder : folders)
            documentor.AddFolder(folder);
        documentor.SetDatabasePath(db->databasepath());
        documentor.SetPublisherFolder(XmlDocumentsTest::kShippedPublisherFolder);
        documentor.SetOutputFolder(output);
    }

    QStringList Files() const
    {
        // Plain files only, sorted by string comparison, so that an exact list can be expected
        // whatever order QDir uses.
        QStringList files = QDir(output).entryList(QDir::Files);
        files.sort();
        return files;
    }
    QString Text(const QString& file) const { return QString::fromUtf8(FileBytes(output + QLatin1Char('/') + file)); }

    QString output;
};

TEST_F(DocumentorTest, EveryFileItWritesIsValidAndTheIndexListsTheFoldersAndTheirDocuments)
{
    ASSERT_NO_FATAL_FAILURE(PublishLabels());
    Documentor documentor;
    // Dairy, Bakery, Drinks is neither alphabetical nor in order of id (11, 10, 12), so an index
    // sorted either way would fail the position checks below.
    Prepare(documentor, {kDairy, kBakery, kDrinks});
    // The spies are attached before Run because a signal emitted earlier would not be recorded.
    QSignalSpy percents(&documentor, &XmlDocumentor::ProgressPercent);
    QSignalSpy descriptions(&documentor, &XmlDocumentor::ProgressDescription);
    documentor.Run();
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("document-100.xml"), QStringLiteral("document-101.xml"),
                                    QStringLiteral("document-102.xml"), QStringLiteral("index.xml"),
                                    QStringLiteral("kalorvane-documents.xsd")}));
    for (const QString& file : Files())
        if (file.endsWith(QLatin1String(".xml")))
            EXPECT_EQ(SchemaErrors(output + QLatin1Char('/') + file), QString()) << file.toStdString();
    // Folders in the order given, documents by name; Drinks has no labels.
    const QString index = Text(QStringLiteral("index.xml"));
    const qsizetype dairy = index.indexOf(QStringLiteral("<folder id=\"11\" name=\"Dairy\">"));
    const qsizetype milk = index.indexOf(QStringLiteral("<document id=\"102\" name=\"Milk\" file=\"document-102.xml\"/>"));
    const qsizetype bakery = index.indexOf(QStringLiteral("<folder id=\"10\" name=\"Bakery\">"));
    const qsizetype pie = index.indexOf(QStringLiteral("name=\"Apple pie\""));
    const qsizetype scone = index.indexOf(QStringLiteral("name=\"Cheese scone\""));
    // Only the first position is compared with 0. A later text that is missing gives -1, which
    // cannot be greater than the position before it, so the chain fails for it as well.
    EXPECT_TRUE(dairy >= 0 && dairy < milk && milk < bakery && bakery < pie && pie < scone) << index.toStdString();
    EXPECT_TRUE(index.contains(QStringLiteral("<folder id=\"12\" name=\"Drinks\"/>")));
    // A document: its record, then its label rows.
    const QString scone100 = Text(QStringLiteral("document-100.xml"));
    EXPECT_TRUE(scone100.contains(QStringLiteral("<document xmlns=\"urn:kalorvane:documents:1\" id=\"100\" "
                                                 "name=\"Cheese scone\" folder=\"Bakery\">")));
    const qsizetype record = scone100.indexOf(QStringLiteral("<record id=\"100\">"));
    const qsizetype labels = scone100.indexOf(QStringLiteral("<row table=\"kv_labels\">"));
    const qsizetype panel = scone100.indexOf(QStringLiteral("<row table=\"kv_labelnutrients\">"));
    EXPECT_TRUE(record >= 0 && record < labels && labels < panel);
    EXPECT_EQ(scone100.count(QStringLiteral("<row table=\"kv_labelnutrients\">")), 3);
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last().at(0).toInt(), 100);
    EXPECT_FALSE(descriptions.isEmpty());
}

TEST_F(DocumentorTest, ANameHoldingMarkupIsEscapedAndAFileTheSchemaDoesNotKnowIsRefused)
{
    Execute(QStringLiteral("UPDATE Documents SET Name='Fish & Chips <new>' WHERE ID=?"), QVariantList{kScone});
    ASSERT_NO_FATAL_FAILURE(PublishLabels());
    Documentor documentor;
    Prepare(documentor, {kBakery});
    documentor.Run();
    const QString file = output + QStringLiteral("/document-100.xml");
    const QString text = Text(QStringLiteral("document-100.xml"));
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"Fish &amp; Chips &lt;new&gt;\""))) << text.toStdString();
    EXPECT_EQ(SchemaErrors(file), QString());
    EXPECT_EQ(SchemaErrors(output + QStringLiteral("/index.xml")), QString());
    // The check bites: the same file with an element the schema does not know.
    QString invalid = text;
    // If the document held no label element the replacement would change nothing, the file would
    // stay valid and the last expectation would fail, so the check cannot pass by accident.
    invalid.replace(QStringLiteral("<label>"), QStringLiteral("<extra/><label>"));
    const QString invalidFile = output + QStringLiteral("/invalid.xml");
    QFile out(invalidFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(invalid.toUtf8());
    // Closing flushes the text to disk before the schema check reads the file.
    out.close();
    EXPECT_NE(SchemaErrors(invalidFile), QString());
}

TEST_F(DocumentorTest, WithoutFoldersItWritesAnIndexWithoutDocuments)
{
    ASSERT_NO_FATAL_FAILURE(PublishLabels());
    Documentor documentor;
    Prepare(documentor, {});
    documentor.Run();
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("index.xml"), QStringLiteral("kalorvane-documents.xsd")}));
    EXPECT_FALSE(Text(QStringLiteral("index.xml")).contains(QStringLiteral("<folder")));
    EXPECT_EQ(SchemaErrors(output + QStringLiteral("/index.xml")), QString());
}

// Each failure names what failed, and the files of an earlier run stay.
TEST_F(DocumentorTest, AMissingDatabaseTableSchemaOrFolderIsNamed)
{
    // One way to fail: spoil breaks a prepared documentor or its database, number is the error
    // expected, and named is a text the error's description must contain.
    struct Case {
        const char* name;
        std::function<void(Documentor&)> spoil;
        int number;
        QString named;
    };
    const QString missing = QFileInfo(path).absolutePath() + QStringLiteral("/nowhere");
    // Dropping the table is not undone, so that case has to stay last. The others spoil only their
    // own documentor, which is made anew for each case.
    const std::vector<Case> cases{
        {"database", [&](Documentor& d) { d.SetDatabasePath(missing + QStringLiteral("/Foods.kvb")); }, 3024,
         missing + QStringLiteral("/Foods.kvb")},
        {"schema", [&](Documentor& d) { d.SetPublisherFolder(missing); }, ErrNo::FileNotFound,
         missing + QStringLiteral("/kalorvane-documents.xsd")},
        {"output", [&](Documentor& d) { d.SetOutputFolder(missing); }, ErrNo::PathNotFound, missing},
        {"labelTables", [&](Documentor&) { Execute(QStringLiteral("DROP TABLE kv_labelnutrients")); }, 3078,
         db->databasepath()},
    };
    ASSERT_NO_FATAL_FAILURE(PublishLabels());
    {
        Documentor first;
        Prepare(first, {kBakery});
        first.Run();
    }
    const QByteArray index = FileBytes(output + QStringLiteral("/index.xml"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Documentor documentor;
        // The earlier run listed Bakery alone. Asking for Bakery and Dairy here means that an
        // index rewritten before the failure would differ from the bytes kept above.
        Prepare(documentor, {kBakery, kDairy});
        c.spoil(documentor);
        try {
            documentor.Run();
            // Without this a Run that returned normally would skip the checks in the catch block
            // and pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const KvError& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_TRUE(e.Description().contains(c.named)) << e.Description().toStdString();
        }
        EXPECT_EQ(FileBytes(output + QStringLiteral("/index.xml")), index);
    }
}

// The database control makes the documentor the program registered.
TEST_F(DocumentorTest, RegisteredItIsTheDocumentorTheDatabaseControlMakes)
{
    // The registration is shared by the whole process, so it is emptied first, to see the error
    // without one, and emptied again at the end so that it does not reach other tests.
    DBCCToolOpeners::XmlDocumentorOpener::Set({});
    EXPECT_EQ(TestSupport::ErrorOf([] { DBCCToolOpeners::CreateXmlDocumentor(); }), 429);
    Documentor::Register();
    EXPECT_NE(dynamic_cast<Documentor*>(DBCCToolOpeners::CreateXmlDocumentor().get()), nullptr);
    DBCCToolOpeners::XmlDocumentorOpener::Set({});
}

}  // namespace
}  // namespace LabelPublishingTest
