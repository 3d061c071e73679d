// The schema steps from version 6 to 14, the document library tables of
// version 13, and the history and allergen steps that no upgrade runs.

#include "OldDatabaseTest.h"

#include "core/FatalAssertion.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "db/DaoTypes.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace {

// Fixture for the steps up to 14 and for the history and allergen members. A test has OpenLater
// make a file of a given schema version, with a lambda that plants rows or fields in it through
// MyDatabase. It then runs one member on the shared db and reads the result back through helpers
// such as Field, Column and IndexFields. Tests with several cases close db at the end of each
// round, so that the next round starts from a file of its own.
class UpgradeSteps2Test : public OldDatabaseTest {
protected:
    // Every table with its fields and indexes: what a step may not change.
    QStringList Schema()
    {
        // The lines follow the order of the collections, so two snapshots are equal only if
        // tables, fields and indexes also stand in the same order. A field adds its name and type,
        // an index its name and fields. Sizes, defaults, attributes and rows are not part of it,
        // so a test that cares about those has to check them itself.
        QStringList lines;
        MyTableDefs tables = db.DB()->TableDefs();
        for (int t = 0; t < tables.Count(); ++t) {
            const MyTableDef table = tables.Item(t);
            const MyFields fields = table.Fields();
            for (int i = 0; i < fields.Count(); ++i)
                lines << table.name() + QLatin1Char('.') + fields.Item(i).name() + QLatin1Char(' ') +
                             QString::number(fields.Item(i).ftype());
            const MyIndexes indexes = table.Indexes();
            for (int i = 0; i < indexes.Count(); ++i)
                lines << table.name() + QStringLiteral(" index ") + indexes.Item(i).name() + QLatin1Char(' ') +
                             indexes.Item(i).Fields();
        }
        return lines;
    }
    static void AddFolders(MyDatabase& file)
    {
        // These join the folders -1, 2 and 3 that the file already has. The gaps matter: a rebuild
        // that numbered the folders afresh would not give 17 and 123456 again, and 123456 would
        // not survive a pass through a 16-bit value.
        file.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
        file.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (123456, 'Breads')"));
    }
    static void AddDocuments(MyDatabase& file)
    {
        // With documents 1 and 2 of the file itself this makes five, the number the history tests
        // count on. All three go into folder -1.
        for (int id : {10, 11, 12})
            file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (?, ?, -1, 2)"),
                         {id, QStringLiteral("Recipe %1").arg(id)});
    }
    static bool IsBracedUpperGuid(const QVariant& value)
    {
        // Static, so the pattern is compiled once. It wants braces and upper-case hex in groups of
        // 8, 4, 4, 4 and 12, and the anchors refuse extra text on either side. A Null value reads
        // as an empty string and does not match.
        static const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
        return guid.match(value.toString()).hasMatch();
    }
    bool Step(bool (DBClass::*step)(bool&))
    {
        // The flag starts as true, so the result is false only if the step clears it. The step's
        // own return value is dropped. That is why the tests also read the schema version, which
        // shows that the step got to its end.
        bool success = true;
        (db.*step)(success);
        return success;
    }
};

TEST_F(UpgradeSteps2Test, Version6To7RebuildsFolderIdsAndRecordsEveryDocument)
{
    // Folders and documents are planted before the step because it has to carry the folder IDs
    // over and write one history row for each document that exists at that moment.
    OpenLater(6, 4, [](MyDatabase& file) {
        AddFolders(file);
        AddDocuments(file);
    });
    // Checked before the step, so that the count of one index further down proves a removal and
    // not an index that was never there.
    ASSERT_TRUE(Table("Folders").Indexes().Exists("Name"));
    // A second of slack on both sides allows for times kept without fractions: a step run at
    // 12:00:00.900 and stored as 12:00:00 would otherwise fall before a start of 12:00:00.800.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion7));
    const QDateTime end = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(db.ReadSchemaVersion(), 7);

    const MyField id = Field("Folders", "Id");
    EXPECT_EQ(id.ftype(), DaoType::Long);
    // The rebuilt Id is a plain number without counter or default, so whoever adds a folder has to
    // supply its ID.
    EXPECT_EQ(id.Attributes() & DaoType::AttrAutoIncrement, 0);
    EXPECT_FALSE(id.Required());
    EXPECT_TRUE(id.Defaultvalue().toString().isEmpty());
    EXPECT_EQ(id.ordinalPosition(), 1);
    EXPECT_FALSE(HasField("Folders", "tmpid"));
    ASSERT_EQ(Table("Folders").Indexes().Count(), 1) << "the index on Name is gone";
    EXPECT_EQ(Table("Folders").Indexes().Item(0).name(), "PrimaryKey");
    EXPECT_TRUE(IsPrimary("Folders", "PrimaryKey"));
    EXPECT_EQ(IndexFields("Folders", "PrimaryKey"), "+Id");
    // The same IDs as before the step, including the negative one. Documents refer to folders by
    // these numbers through FolderID, so a changed ID would cut documents off from their folder.
    EXPECT_EQ(Column("SELECT Id FROM Folders ORDER BY Id"), QVariantList({-1, 2, 3, 17, 123456}));

    for (const char* field : {"NodeID", "Level", "Description"})
        EXPECT_TRUE(HasField("DocFoods", field)) << field;
    EXPECT_EQ(Field("DocFoods", "Description").Size(), 50);

    EXPECT_EQ(Column("SELECT DocID FROM DocHistory ORDER BY DocID"), QVariantList({1, 2, 10, 11, 12}));
    // The join needs both the document and its version to agree. As the history holds five
    // different documents, a count of 5 means that every row carries the current VersionGUID of
    // its own document.
    EXPECT_EQ(Column("SELECT Count(*) FROM DocHistory AS h, Documents AS d WHERE h.DocID=d.ID AND "
                     "h.VersionGUID=d.VersionGUID"),
              QVariantList{5});
    // Five rows and five different values: no two documents share a version, which a single GUID
    // used for the whole update would cause.
    QSet<QString> guids;
    for (const QVariant& guid : Column("SELECT VersionGUID FROM DocHistory")) {
        EXPECT_TRUE(IsBracedUpperGuid(guid)) << guid.toString().toStdString();
        guids.insert(guid.toString());
    }
    EXPECT_EQ(guids.size(), 5);
    EXPECT_EQ(Column("SELECT RevNum FROM DocHistory ORDER BY RevNum"), QVariantList({1, 2, 3, 4, 5}))
        << "numbered by the engine";
    for (const QVariant& at : Column("SELECT ModifiedAt FROM DocHistory")) {
        EXPECT_GE(at.toDateTime(), start);
        EXPECT_LE(at.toDateTime(), end);
    }
    EXPECT_TRUE(Field("DocHistory", "RevNum").Attributes() & DaoType::AttrAutoIncrement);
    EXPECT_TRUE(IsUnique("DocHistory", "RevNumIdx"));
    EXPECT_FALSE(IsUnique("DocHistory", "DocIDIdx"));
    EXPECT_TRUE(IsPrimary("DocHistory", "PrimaryKey"));

    // A new document gets a version of its own from the field's default.
    db.DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name) VALUES (20, 'New')"));
    // The INSERT names no VersionGUID, so what is read here can come only from the field's
    // default. If the row were missing, value(0) would give a Null that fails the pattern instead
    // of reading past the end.
    const QVariantList added = Column("SELECT VersionGUID FROM Documents WHERE ID=20");
    EXPECT_TRUE(IsBracedUpperGuid(added.value(0)));
    EXPECT_FALSE(guids.contains(added.value(0).toString()));
}

TEST_F(UpgradeSteps2Test, Version6To7LeavesTreeFieldsAloneWhenDescriptionIsThere)
{
    // Description alone is planted, without its two companions. The step takes it as the sign that
    // all the tree fields are there, so NodeID and Level stay out. Anyone who changes that check
    // changes what happens to files in this state.
    OpenLater(6, 4, [](MyDatabase& file) {
        MyTableDef foods = file.TableDefs()[QStringLiteral("DocFoods")];
        foods.Fields().Append(foods.CreateField(QStringLiteral("Description"), DaoType::Text, 50));
    });
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion7));
    EXPECT_FALSE(HasField("DocFoods", "NodeID"));
    EXPECT_FALSE(HasField("DocFoods", "Level"));
}

TEST_F(UpgradeSteps2Test, FolderIdRebuild)
{
    struct Case {
        const char* why;
        // A std::function, because the cases mix plain lambdas with one that captures addTmp.
        std::function<void(MyDatabase&)> fill;
        bool rebuilt;
    };
    // Leaves the file as a rebuild does that stopped early: the IDs are copied to tmpid, while ID
    // and its indexes are still in place.
    const auto addTmp = [](MyDatabase& file) {
        MyTableDef folders = file.TableDefs()[QStringLiteral("Folders")];
        folders.Fields().Append(folders.CreateField(QStringLiteral("tmpid"), DaoType::Long));
        file.Execute(QStringLiteral("UPDATE Folders SET tmpid = ID"));
    };
    for (const Case& c : {
             Case{"a Long Id is rebuilt", [](MyDatabase&) {}, true},
             Case{"an Integer Id is left alone",
                  [](MyDatabase& file) {
                      // Swaps ID for an Integer field with the same values. The order is fixed:
                      // DAO does not delete a field that an index uses, so the primary key goes
                      // first, and ID2 must be filled before ID goes. The rename comes last, when
                      // the name is free again.
                      MyTableDef folders = file.TableDefs()[QStringLiteral("Folders")];
                      folders.Indexes().Delete(QStringLiteral("PrimaryKey"));
                      folders.Indexes().Delete(QStringLiteral("Name"));
                      folders.Fields().Append(folders.CreateField(QStringLiteral("ID2"), DaoType::Integer));
                      file.Execute(QStringLiteral("UPDATE Folders SET ID2 = ID"));
                      folders.Fields().Delete(QStringLiteral("ID"));
                      folders.Fields()[QStringLiteral("ID2")].SetName(QStringLiteral("ID"));
                  },
                  false},
             Case{"a run stopped before Id went starts again from Id", addTmp, true},
             Case{"a run stopped after Id went keeps the IDs in tmpid",
                  [addTmp](MyDatabase& file) {
                      // Goes one step further than the case before: ID is deleted, so tmpid is the
                      // only place where the folder IDs are left. A rebuild that began by dropping
                      // or refilling tmpid would lose them.
                      addTmp(file);
                      MyTableDef folders = file.TableDefs()[QStringLiteral("Folders")];
                      folders.Indexes().Delete(QStringLiteral("PrimaryKey"));
                      folders.Indexes().Delete(QStringLiteral("Name"));
                      folders.Fields().Delete(QStringLiteral("ID"));
                  },
                  true},
         }) {
        SCOPED_TRACE(c.why);
        OpenLater(6, 4, [&c](MyDatabase& file) {
            AddFolders(file);
            c.fill(file);
        });
        // Taken after the case has changed the file, so the Integer case is compared with its own
        // altered layout, which has neither of the two indexes, and not with a fresh file.
        const QStringList before = Schema();
        db.RebuildFoldersIdField();
        // Holds for all four cases: whether the field is rebuilt, resumed or left alone, no folder
        // may lose its ID.
        EXPECT_EQ(Column("SELECT Id FROM Folders ORDER BY Id"), QVariantList({-1, 2, 3, 17, 123456}));
        if (c.rebuilt) {
            EXPECT_EQ(Field("Folders", "Id").ftype(), DaoType::Long);
            EXPECT_EQ(Field("Folders", "Id").ordinalPosition(), 1);
            EXPECT_FALSE(HasField("Folders", "tmpid"));
            EXPECT_EQ(Table("Folders").Indexes().Count(), 1);
            EXPECT_TRUE(IsPrimary("Folders", "PrimaryKey"));
        } else {
            // For the Integer case the whole file is compared, so a leftover tmpid or a new
            // primary key would show as well.
            EXPECT_EQ(Schema(), before);
        }
        db.CloseDB();
    }
}

TEST_F(UpgradeSteps2Test, Versions7To9)
{
    // Both steps run on the same file, so the step to 9 starts from what the step to 8 left
    // behind.
    OpenLater(7);
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion8));
    EXPECT_EQ(Field("Documents", "IngredientType").ftype(), DaoType::Integer);
    EXPECT_EQ(db.ReadSchemaVersion(), 8);
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion9));
    EXPECT_EQ(Field("Properties", "DBGuid").ftype(), DaoType::GUID);
    EXPECT_EQ(Field("Properties", "ServerURL").ftype(), DaoType::Text);
    EXPECT_EQ(Field("Properties", "ServerURL").Size(), 255);
    // The field refuses an empty string, so a missing address has to be stored as Null.
    EXPECT_FALSE(Field("Properties", "ServerURL").AllowZeroLength());
    EXPECT_EQ(db.ReadSchemaVersion(), 9);
}

TEST_F(UpgradeSteps2Test, Version9To10)
{
    struct Case {
        const char* why;
        // Whether the file has a table named DocumentHistory. That alone decides if the step keeps
        // or rebuilds DocHistory.
        bool oldHistory;
        QVariantList historyDocs;
    };
    for (const Case& c : {Case{"without DocumentHistory the rows of step 7 stay", false, {10}},
                          Case{"DocumentHistory is replaced by a rebuilt DocHistory", true, {1, 2, 10, 11, 12}}}) {
        SCOPED_TRACE(c.why);
        OpenLater(9, 4, [&c](MyDatabase& file) {
            AddDocuments(file);
            // One row for document 10 only, although the file has five documents. If the rows
            // stay, the result is {10}; if the table is rebuilt from Documents, it is {1, 2, 10,
            // 11, 12}. The two outcomes cannot be mistaken for each other.
            file.Execute(QStringLiteral("INSERT INTO DocHistory (DocID, VersionGUID, ModifiedAt) VALUES "
                                        "(10, '{00000000-0000-0000-0000-0000000000AA}', #2020-01-01#)"));
            file.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Qty) VALUES (10, 1, '2 cups')"));
            // The table is left without rows, as its existence is enough to set off the rebuild.
            // It must be gone afterwards.
            if (c.oldHistory)
                file.Execute(QStringLiteral("CREATE TABLE DocumentHistory (DocID LONG)"));
        });
        EXPECT_TRUE(Step(&DBClass::UpgradeToVersion10));
        EXPECT_EQ(db.ReadSchemaVersion(), 10);
        EXPECT_EQ(Column("SELECT DocID FROM DocHistory ORDER BY DocID"), c.historyDocs);
        EXPECT_FALSE(HasTable("DocumentHistory"));
        for (const char* field : {"AdditiveClassName", "DeclarationGroup", "IngredientGroups"})
            EXPECT_EQ(Field("Documents", field).Size(), 99) << field;
        EXPECT_EQ(Field("Documents", "ReconstitutionRatio").ftype(), DaoType::Single);
        EXPECT_EQ(Field("Documents", "RecallPass").ftype(), DaoType::Integer);
        EXPECT_EQ(Field("Documents", "DOB").ftype(), DaoType::Date);
        EXPECT_EQ(Field("DocFoods", "Qty").Size(), 255);
        // The text is planted before Qty grows to 255, so this shows that the values survive the
        // change of size.
        EXPECT_EQ(Column("SELECT Qty FROM DocFoods WHERE Qty IS NOT NULL"), QVariantList{"2 cups"});
        EXPECT_TRUE(db.IsExistLabelInfoTables(*db.DB()));
        db.CloseDB();
    }
}

TEST_F(UpgradeSteps2Test, RecallFieldsAreAddedWhateverTheDocumentHad)
{
    // Only one of the recall fields is there beforehand. The step must check them one by one:
    // RecallPass keeps its 2 in both documents of the file, and the missing DOB is still added.
    OpenLater(9, 4, [](MyDatabase& file) {
        MyTableDef documents = file.TableDefs()[QStringLiteral("Documents")];
        documents.Fields().Append(documents.CreateField(QStringLiteral("RecallPass"), DaoType::Integer));
        file.Execute(QStringLiteral("UPDATE Documents SET RecallPass=2"));
    });
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion10));
    EXPECT_EQ(Column("SELECT RecallPass FROM Documents"), QVariantList({2, 2})) << "kept";
    EXPECT_TRUE(HasField("Documents", "DOB"));
}

TEST_F(UpgradeSteps2Test, Versions10To12)
{
    OpenLater(10);
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion11));
    EXPECT_EQ(Field("Documents", "FirstName").Size(), 50);
    EXPECT_EQ(Field("Documents", "InterviewType").ftype(), DaoType::Integer);
    EXPECT_EQ(Field("Documents", "InterviewScript").ftype(), DaoType::Integer);
    EXPECT_EQ(db.ReadSchemaVersion(), 11);

    // The snapshot is taken after the step to 11, so a difference could come only from the step to
    // 12.
    const QStringList before = Schema();
    // Starts as false here, so the step has to set it to true itself.
    bool success = false;
    db.UpgradeToVersion12(success);
    EXPECT_TRUE(success);
    EXPECT_EQ(db.ReadSchemaVersion(), 12);
    EXPECT_EQ(Schema(), before) << "a version-11 file only changes version";
}

TEST_F(UpgradeSteps2Test, Version12To13MakesTheLibraryTablesEmpty)
{
    struct Case {
        const char* why;
        bool leftovers;
    };
    for (const Case& c : {Case{"no tables yet", false}, Case{"copies left by an earlier attempt", true}}) {
        SCOPED_TRACE(c.why);
        OpenLater(12, 4, [&c](MyDatabase& file) {
            if (!c.leftovers)
                return;
            // The leftovers differ from the real layout on purpose: DocPIFInfo has a foreign field
            // and a row, PIFConfigurations lacks all fields but one, and NewPIFDocuments is
            // missing. The exact field lists and the empty tables below are reached only if old
            // copies are replaced, not completed.
            file.Execute(QStringLiteral("CREATE TABLE DocPIFInfo (DocID LONG, Extra TEXT(10))"));
            file.Execute(QStringLiteral("INSERT INTO DocPIFInfo (DocID) VALUES (5)"));
            file.Execute(QStringLiteral("CREATE TABLE PIFConfigurations (ConfigID LONG)"));
        });
        EXPECT_TRUE(Step(&DBClass::UpgradeToVersion13));
        EXPECT_EQ(db.ReadSchemaVersion(), 13);
        EXPECT_EQ(FieldNames("DocPIFInfo"),
                  QStringList({"DocID", "IsActiveSPPIFDocument", "SPDocLibURL", "SPDocID", "SPDocName",
                               "LastModifiedBySoftwareAgent", "SPDocVersion", "LocalDocVersion", "DeletedFromDocLib",
                               "SynchAction", "Ignore"}));
        EXPECT_EQ(FieldNames("NewPIFDocuments"),
                  QStringList({"SPDocLibURL", "SPDocId", "SPDocName", "SPDocVersion", "SynchAddNew", "Ignore"}));
        EXPECT_EQ(FieldNames("PIFConfigurations"),
                  QStringList({"ConfigID", "ConfigName", "SPDocLibURL", "SPAuthenticationType", "SPSiteUserName",
                               "SPSitePassword", "Active", "AutoCheckForChanges", "AutoCheckForChangesInterval"}));
        // Each table has a single index, its primary key. NewPIFDocuments needs two fields for it,
        // so one document ID may occur again under another library address.
        for (const auto& [table, key] : {std::pair{"DocPIFInfo", "+DocID"},
                                         std::pair{"NewPIFDocuments", "+SPDocLibURL;+SPDocID"},
                                         std::pair{"PIFConfigurations", "+ConfigId"}}) {
            SCOPED_TRACE(table);
            ASSERT_EQ(Table(table).Indexes().Count(), 1);
            EXPECT_TRUE(IsPrimary(table, "PrimaryKey"));
            // Compared without regard to case, since the spellings differ: the field list has
            // SPDocId and ConfigID where the keys here say SPDocID and ConfigId.
            EXPECT_EQ(IndexFields(table, "PrimaryKey").compare(QString::fromLatin1(key), Qt::CaseInsensitive), 0);
            EXPECT_TRUE(Column(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table))).isEmpty());
        }
        EXPECT_EQ(Field("DocPIFInfo", "SPDocVersion").Size(), 20);
        EXPECT_EQ(Field("PIFConfigurations", "SPSiteUserName").Size(), 50);
        db.CloseDB();
    }
}

TEST_F(UpgradeSteps2Test, LibraryTablesReplacedOnADeveloperMachineOnlyWhenAsked)
{
    SwitchSet switches;
    // With this switch set, the step asks before it replaces tables that are already there. The
    // file is at version 13 from the start, so its tables exist and hold a row that can be lost.
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    for (const int answer : {GlobalX::MsgResult::No, GlobalX::MsgResult::Yes}) {
        SCOPED_TRACE(answer == GlobalX::MsgResult::Yes ? "Yes" : "No");
        OpenLater(13, 4, [](MyDatabase& file) {
            file.Execute(QStringLiteral("INSERT INTO PIFConfigurations (ConfigID, ConfigName) VALUES (1, 'Site')"));
        });
        // Set before the step, because the question comes up while the step runs. With No the
        // planted configuration 1 stays; with Yes the tables are made anew and the list is empty.
        // Both answers count as success, so refusing does not stop the upgrade.
        messages.Answer(answer);
        EXPECT_TRUE(Step(&DBClass::UpgradeToVersion13));
        EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), "Replace PIF SP tables?");
        EXPECT_EQ(Column("SELECT ConfigID FROM PIFConfigurations"),
                  answer == GlobalX::MsgResult::Yes ? QVariantList() : QVariantList{1});
        EXPECT_EQ(db.ReadSchemaVersion(), 13);
        db.CloseDB();
    }
}

TEST_F(UpgradeSteps2Test, Version13To14)
{
    OpenLater(13, 4, [](MyDatabase& file) {
        // A table with the final layout and one row. The step may still raise the version but must
        // not make the table again, or measure 7 would be gone.
        file.Execute(QStringLiteral("CREATE TABLE EnabledMeasures (Measure LONG, Enabled BIT)"));
        file.Execute(QStringLiteral("INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (7, True)"));
    });
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion14));
    EXPECT_EQ(db.ReadSchemaVersion(), 14);
    EXPECT_EQ(Column("SELECT Measure FROM EnabledMeasures"), QVariantList{7}) << "an existing table keeps its rows";
    db.CloseDB();

    OpenLater(13);
    EXPECT_TRUE(Step(&DBClass::UpgradeToVersion14));
    EXPECT_EQ(FieldNames("EnabledMeasures"), QStringList({"Measure", "Enabled"}));
    EXPECT_EQ(Field("EnabledMeasures", "Measure").ftype(), DaoType::Long);
    EXPECT_EQ(Field("EnabledMeasures", "Enabled").ftype(), DaoType::Boolean);
    EXPECT_EQ(Table("EnabledMeasures").Indexes().Count(), 0);
    db.CloseDB();

    // A file two versions behind. The step does not catch up on the one left out: its assertion
    // fails before the table is made, so steps have to run in order and one at a time.
    OpenLater(12);
    bool success = true;
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.UpgradeToVersion14(success); }), "DBC83821837");
    EXPECT_FALSE(HasTable("EnabledMeasures"));
}

TEST_F(UpgradeSteps2Test, FolderHistory)
{
    OpenLater(19, 4, [](MyDatabase& file) { AddFolders(file); });
    // Called directly on a version 19 file, as no upgrade step leads here. It gives the folders
    // their GUIDs and writes one history row for each of the five.
    db.CreateFolderHistoryTable();
    EXPECT_EQ(FieldNames("FolderHistory"), QStringList({"FolderID", "VersionGUID", "RevNum", "ModifiedAt"}));
    EXPECT_EQ(Column("SELECT FolderID FROM FolderHistory ORDER BY FolderID"), QVariantList({-1, 2, 3, 17, 123456}));
    EXPECT_TRUE(Column("SELECT ID FROM Folders WHERE VersionGUID IS NULL OR FolderGUID IS NULL").isEmpty());
    EXPECT_TRUE(IsPrimary("FolderHistory", "PrimaryKey"));
    // The index is on FolderID although it is called DocIDIdx. Code that looks it up needs that
    // name.
    EXPECT_EQ(IndexFields("FolderHistory", "DocIDIdx"), "+FolderID");
    EXPECT_TRUE(IsUnique("FolderHistory", "RevNumIdx"));
    // A second run stops at its assertion; the table is not removed.
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.CreateFolderHistoryTable(); }), "DBC8723872387");
    // Still five rows, so the assertion stops the second run before it adds rows for the same
    // folders again.
    EXPECT_EQ(Column("SELECT Count(*) FROM FolderHistory"), QVariantList{5});
}

TEST_F(UpgradeSteps2Test, DatabaseHistory)
{
    // Without Documents.DocGUID the member fails and changes nothing.
    OpenLater(19);
    // 3265 is the DAO error for an item that is not in the collection, here the missing field. It
    // comes up before the first change, so neither the new table nor the field in Properties is
    // left half done.
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.CreateDatabaseHistoryTable(); }), 3265);
    EXPECT_FALSE(HasTable("DatabaseHistory"));
    EXPECT_FALSE(HasField("Properties", "VersionGUID"));
    db.CloseDB();

    OpenLater(19, 4, [](MyDatabase& file) {
        AddDocuments(file);
        MyTableDef documents = file.TableDefs()[QStringLiteral("Documents")];
        // The field is added after the documents, so it is Null in all of them. The member has to
        // fill it, which the check for Null values below confirms.
        documents.Fields().Append(documents.CreateField(QStringLiteral("DocGUID"), DaoType::GUID));
    });
    db.CreateDatabaseHistoryTable();
    EXPECT_EQ(FieldNames("DatabaseHistory"), QStringList({"DocID", "VersionGUID", "RevNum", "ModifiedAt"}));
    EXPECT_TRUE(Column("SELECT * FROM DatabaseHistory").isEmpty()) << "it writes no row";
    EXPECT_EQ(Field("Properties", "VersionGUID").ftype(), DaoType::GUID);
    EXPECT_TRUE(Column("SELECT ID FROM Documents WHERE VersionGUID IS NULL OR DocGUID IS NULL").isEmpty());
    // The rows go to DocHistory, one for each document, while the new DatabaseHistory stays empty.
    EXPECT_EQ(Column("SELECT DocID FROM DocHistory ORDER BY DocID"), QVariantList({1, 2, 10, 11, 12}));
}

TEST_F(UpgradeSteps2Test, PropertiesIdLayout)
{
    OpenOld(5);
    EXPECT_TRUE(db.IsPropertiesIDLayout()) << "a version-5 Properties";
    db.UpgradeToVersion6();
    EXPECT_FALSE(db.IsPropertiesIDLayout()) << "after the step to 6";
    MyTableDef properties = Table("Properties");
    // Puts an ID field next to the fields of the newer layout. The answer turns back to true, so
    // the newer fields do not rule the old layout out.
    properties.Fields().Append(properties.CreateField(QStringLiteral("ID"), DaoType::Integer));
    EXPECT_TRUE(db.IsPropertiesIDLayout()) << "both fields";
}

TEST_F(UpgradeSteps2Test, MergeAllergenProductNutrients)
{
    // The status numbers, as the cases use them: 1 contains, 2 absent, 8 may contain, 9 SF and 10
    // SL. A product status passes to milk only if it says more than milk's own: 1 goes over 2, and
    // 8 goes over 2, but 2 does not go over 8.
    struct Case {
        const char* why;
        QVariant productStatus;   // Milk products (221)
        QVariant milkStatus;      // Milk (220); Null: no row
        QVariantList milk;        // Status and Value of 220 afterwards
    };
    for (const Case& c : {
             // The status rises from 2 to 1 and the value 5 is cleared to Null, since it belonged
             // to the old status. Where the status stays, as in the third case, the 5 stays too.
             Case{"a product that contains makes milk contained", 1, 2, {1, QVariant()}},
             Case{"a product that may contain turns absent into may contain", 8, 2, {8, QVariant()}},
             Case{"an absent product leaves may contain", 2, 8, {8, 5.0f}},
             Case{"a missing milk row is made from the product's", 8, QVariant(), {8, 3.0f}},
             Case{"SF never changes milk", 9, 2, {2, 5.0f}},
             Case{"SL never changes milk", 10, 1, {1, 5.0f}},
         }) {
        SCOPED_TRACE(c.why);
        OpenLater(19, 4, [&c](MyDatabase& file) {
            // The product has value 3 and milk has 5, so the result tells which row a value came
            // from. In the case without a milk row, the expected 3.0 shows that the new row copies
            // the product's value.
            file.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value, Status) VALUES (10, 221, 3, ?)"),
                         QVariantList{c.productStatus});
            if (!c.milkStatus.isNull())
                file.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value, Status) VALUES (10, 220, 5, ?)"),
                             QVariantList{c.milkStatus});
            // The file's own rows of both, whatever its template held.
            file.Execute(QStringLiteral("DELETE FROM Nutrients WHERE id=220 OR id=221"));
            file.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name) VALUES (221, 'Milk products')"));
            // The template enables milk already; a database of the older kind may not.
            file.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name) SELECT 220, 'Milk' "
                                        "WHERE NOT EXISTS (SELECT 1 FROM Nutrients WHERE id=220)"));
        });
        bool success = false;
        db.MergeAllergenProductNutrients(success);
        EXPECT_TRUE(success);
        // Status first, then value, as in the case's list. Without a milk row both queries give
        // nothing and the comparison fails on an empty list.
        const QVariantList milk = Column("SELECT Status FROM DocNutrients WHERE Id=10 AND Nutrient=220") +
                                  Column("SELECT Value FROM DocNutrients WHERE Id=10 AND Nutrient=220");
        EXPECT_EQ(milk, c.milk);
        EXPECT_EQ(Column("SELECT Count(*) FROM DocNutrients WHERE Nutrient=221"), QVariantList{1})
            << "the product's own row stays";
        // The product leaves the list of nutrients, so only milk can be chosen from now on, yet
        // the figures stored for it in DocNutrients remain.
        EXPECT_EQ(Column("SELECT id FROM Nutrients WHERE id=220 OR id=221"), QVariantList{220});
        db.CloseDB();
    }
}

TEST_F(UpgradeSteps2Test, LibraryMonitorDoesNothing)
{
    OpenLater(19);
    // The calls have no result to check. The test passes if none of them throws and the schema is
    // the same afterwards. The two handlers are called directly, as if the monitor had reported a
    // change and an error.
    const QStringList before = Schema();
    db.InitPIFMonitor();
    db.StartPIFMonitor();
    db.StopPIFMonitor();
    db.mPIFMonitor_CheckForChangesCompleted(QVariant(1));
    db.mPIFMonitor_Error(QStringLiteral("lost"));
    EXPECT_EQ(Schema(), before);
}

}  // namespace
