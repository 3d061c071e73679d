// Documents and folders of the open food database asked about by ID and by
// name: attributes, icons, templates, lookups, the default recall document
// and the samples folder.

#include "FoodDatabaseTest.h"

#include "DocumentRows.h"
#include "core/FatalAssertion.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "db/MyRecordset.h"

namespace {

using namespace DocumentRows;

// ID given to the folder named "Documents" in the recall cases. It must differ from kFolder, which
// stands there for a place outside that folder.
constexpr int32_t kRecallFolder = 11;

// Each test lays its rows into a copy of the database file, opens it, and asks about documents by
// ID or name. Since the rows are written before the open, a test that writes later through db also
// checks that the change is seen without opening again.
class DBClassDocumentsTest : public FoodDatabaseTest
{
protected:
    // Opens a file with three documents in one folder. The callback runs last, so it can alter or
    // blank these rows as well as add new ones, and everything it writes is there when the
    // database opens.
    void OpenFilled(const std::function<void(MyDatabase&)>& more = {})
    {
        OpenCopy(4, [more](MyDatabase& file) {
            AddFolder(file, kFolder, QStringLiteral("Meals"));
            // Stored kind 2 differs on purpose from the Recipe template's own kind, which is 1, so
            // a test can tell a stored kind from an inherited one.
            AddDocument(file, {101, QStringLiteral("Apple pie"), kFolder, kRecipeTemplate, 2});
            AddDocument(file, {102, QStringLiteral("O'Brien's pie"), kFolder});
            // An empty QVariant leaves the template Null, so this document has nothing to take an
            // icon or a kind from.
            AddDocument(file, {103, QStringLiteral("Loose food"), kFolder, QVariant()});
            file.Execute(QStringLiteral("UPDATE Documents SET Description=NULL, SourceID='A-1', SourceID2='B-2', "
                                        "RecallPass=-2, IngredientGroups='Fruit;Pastry' WHERE ID=101"));
            if (more)
                more(file);
        });
    }

    QString Stored(int32_t id, const QString& column)
    {
        const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT %1 FROM Documents WHERE ID=?").arg(column),
                                               DAOConst::dbOpenSnapshot, false, {id});
        const QString value = rs->IsEOF() ? QStringLiteral("<none>") : rs->FValue(column).toString();
        rs->CloseRS();
        return value;
    }
};

TEST_F(DBClassDocumentsTest, AttributesOfADocumentAndOfAMissingOne)
{
    OpenFilled();
    EXPECT_EQ(db.DocName(101), QStringLiteral("Apple pie"));
    EXPECT_EQ(db.DocDescription(101), QString()) << "Null reads as empty";
    EXPECT_EQ(db.DocIngredientGroups(101), QStringLiteral("Fruit;Pastry"));
    EXPECT_EQ(db.doctype(101), 2);
    EXPECT_EQ(db.DocUserId(101), QStringLiteral("A-1"));
    EXPECT_EQ(db.DocUserId2(101), QStringLiteral("B-2"));
    EXPECT_EQ(db.DocRecallPass(101), 2) << "the pass of -2 is 2";
    EXPECT_EQ(db.DocFolderId(101), kFolder);
    EXPECT_EQ(db.FolderName(kFolder), QStringLiteral("Meals"));

    // What a missing row gives depends on the method: empty text for names, -1 for kind, folder
    // and icon, 0 for the recall pass and false for the flags. FolderName alone answers "?", which
    // keeps a missing folder apart from one without a name.
    EXPECT_EQ(db.DocName(999), QString());
    EXPECT_EQ(db.DocDescription(999), QString());
    EXPECT_EQ(db.DocIngredientGroups(999), QString());
    EXPECT_EQ(db.doctype(999), -1);
    EXPECT_EQ(db.DocUserId(999), QString());
    EXPECT_EQ(db.DocUserId2(999), QString());
    EXPECT_EQ(db.DocRecallPass(999), 0);
    EXPECT_EQ(db.DocFolderId(999), -1);
    EXPECT_EQ(db.GetDocIcon(999), -1);
    EXPECT_EQ(db.FolderName(999), QStringLiteral("?"));
    EXPECT_FALSE(db.FolderIsPublished(999));
    EXPECT_FALSE(db.FolderIsPublishedForLabels(999));
}

TEST_F(DBClassDocumentsTest, ANamelessFolderOrDocumentReadsAsEmpty)
{
    OpenFilled([](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (13, NULL)"));
        // The file must still open with this name Null, and DeletedItemsFolderName must then read
        // as empty.
        file.Execute(QStringLiteral("UPDATE Folders SET Name=NULL WHERE ID=2"));
        // Document 103 has no template either, so once its kind is Null there is no fallback and
        // doctype gives 0. A missing document gives -1.
        file.Execute(QStringLiteral("UPDATE Documents SET Name=NULL, DocType=NULL WHERE ID=103"));
    });
    EXPECT_EQ(db.DeletedItemsFolderName(), QString()) << "the database opened";
    EXPECT_EQ(db.FolderName(13), QString());
    EXPECT_EQ(db.DocName(103), QString());
    EXPECT_EQ(db.doctype(103), 0) << "a Null kind with no template to take one from";
}

// An older file's documents may hold no kind (the upgrade leaves DocType
// Null): each reads as its template's kind, as it opens with it.
TEST_F(DBClassDocumentsTest, ADocumentWithoutAKindHasItsTemplatesKind)
{
    OpenFilled([](MyDatabase& file) {
        // Clears the stored 2 of document 101, so the 1 expected below can only come from its
        // template.
        file.Execute(QStringLiteral("UPDATE Documents SET DocType=NULL WHERE ID IN (101, 102)"));
        // Document 104 names itself as its template, so the search for a kind comes back to the
        // same Null. It must end there with 0 and not go round again.
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                    "VALUES (104, 'Own kind', ?, ?, NULL)"),
                     QVariantList{kFolder, 104});
    });
    EXPECT_EQ(db.doctype(101), 1) << "based on Recipe, whose kind is 1";
    EXPECT_EQ(db.doctype(102), 1) << "based on Food";
    EXPECT_EQ(db.doctype(104), 0) << "its own template, of no kind";
    // Finding a kind can mean reading the template's row as well. The name must still come from
    // row 101 and not from whichever row was read last.
    EXPECT_EQ(db.DocName(101), QStringLiteral("Apple pie")) << "the kept row is found again";
}

TEST_F(DBClassDocumentsTest, NamesAndDescriptionsAreStoredExactlyQuotesIncluded)
{
    OpenFilled();
    // The names mix double quotes and an apostrophe, and the last one reads like the end of an SQL
    // condition. Were it taken as part of the statement, "WHERE 1=1" would match every row; the
    // check on document 102 would show that.
    for (const QString& name : {QStringLiteral("Say \"cheese\" pie"), QStringLiteral("Mum's \"best\" pie"),
                                QStringLiteral("Name\" WHERE 1=1 --")}) {
        SCOPED_TRACE(name.toStdString());
        db.SetDocName(101, name);
        EXPECT_EQ(db.DocName(101), name) << "seen at once";
        db.SetDocDescription(101, name + QStringLiteral(" described"));
        EXPECT_EQ(db.DocDescription(101), name + QStringLiteral(" described"));
    }
    EXPECT_EQ(db.DocName(102), QStringLiteral("O'Brien's pie")) << "no other row changed";
    // Setting the name of a missing document neither fails nor creates a row, so a search for that
    // name finds nothing.
    db.SetDocName(999, QStringLiteral("Nobody"));
    EXPECT_EQ(db.docid(QStringLiteral("Nobody")), -1) << "a missing row changes nothing";
}

// One food key with the icon expected for it, as text; the reason is shown in the trace when a
// case fails.
struct IconCase {
    const char* key;
    const char* icon;
    const char* why;
};

TEST_F(DBClassDocumentsTest, DocIconByFoodKey)
{
    OpenFilled();
    // A key with a colon gets "4" and one that is no number gets "5". A plain number gets the icon
    // of the document's template, or "4" when the document or its template is absent.
    for (const IconCase& c : {IconCase{"5:1", "4", "a food of a data source"},
                              IconCase{"abc", "5", "no number"},
                              IconCase{"103", "4", "a document without a template"},
                              IconCase{"999", "4", "a missing document"},
                              IconCase{"101", "2", "the Recipe template's icon"},
                              IconCase{"102", "1", "the Food template's icon"}}) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(db.DocIcon(QString::fromLatin1(c.key)), QString::fromLatin1(c.icon));
    }
    // Templates are rows of Documents too, so the template's ID can be asked for directly. This
    // method gives a number where DocIcon gives text.
    EXPECT_EQ(db.GetDocIcon(kRecipeTemplate), 2);
}

TEST_F(DBClassDocumentsTest, FoodKeys)
{
    OpenFilled();
    // A key without a colon is the ID of a document in this database; with a colon, the part
    // before it is the data source.
    EXPECT_TRUE(DBClass::IsDatabaseFoodId(QStringLiteral("123")));
    EXPECT_FALSE(DBClass::IsDatabaseFoodId(QStringLiteral("5:123")));
    EXPECT_TRUE(db.FoodExists(QStringLiteral("101")));
    EXPECT_FALSE(db.FoodExists(QStringLiteral("999")));
    EXPECT_FALSE(db.FoodExists(QStringLiteral("4000:1"))) << "no such data source";
    // An unknown ID or source is simply not found, but a key that is neither a number nor
    // source:food fails an assertion, and the tag carries the key.
    EXPECT_EQ(TestSupport::FailedAssertionTag([this] { db.FoodExists(QStringLiteral("pie")); }),
              QStringLiteral("DBC981-pie"));
}

TEST_F(DBClassDocumentsTest, FolderFlagsAndTheDocumentsFolder)
{
    OpenFilled();
    db.SetFolderIsPublished(kFolder, true);
    EXPECT_TRUE(db.FolderIsPublished(kFolder));
    EXPECT_FALSE(db.FolderIsPublishedForLabels(kFolder));
    // One flag is set and the other cleared in turn, to show that writing either leaves the other
    // as it was.
    db.SetFolderIsPublishedForLabels(kFolder, true);
    db.SetFolderIsPublished(kFolder, false);
    EXPECT_FALSE(db.FolderIsPublished(kFolder));
    EXPECT_TRUE(db.FolderIsPublishedForLabels(kFolder));
    db.SetFolderIsPublished(999, true);
    EXPECT_FALSE(db.FolderExists2(999)) << "a missing folder changes nothing";

    db.SetDocFolderId(101, kTemplatesFolder);
    EXPECT_EQ(db.DocFolderId(101), kTemplatesFolder);
    // Unlike the folder flags, moving a document that does not exist fails an assertion. Only the
    // end of its tag is compared, so any text in front of it does not matter.
    EXPECT_TRUE(TestSupport::FailedAssertionTag([this] { db.SetDocFolderId(999, kFolder); }).endsWith(
        QStringLiteral("DBC92839821")));
}

TEST_F(DBClassDocumentsTest, PathsOfTheDatabase)
{
    OpenFilled();
    EXPECT_EQ(db.DatabasePathInternal(), db.databasepath());
    // The cache file lies in the same folder as the database. The expected path is built from
    // databasepath(), so the check holds wherever the copy was made.
    EXPECT_EQ(db.NutrientCacheFilePath(),
              GlobalX::GetParentFolderPath(db.databasepath()) + QStringLiteral("/Foods.TMP"));
}

TEST_F(DBClassDocumentsTest, AmountsSplitFromTheirUnits)
{
    float amount = 0;
    QString rest;
    // The number is cut off the front and the rest loses its blanks: "12.5 cups " gives 12.5 and
    // "cups". The same variables serve the next call, which must therefore overwrite both; without
    // a number it sets the amount to -32 and leaves the whole text as the rest.
    DBClass::ParseAmountAndUnit(QStringLiteral("12.5 cups "), amount, rest);
    EXPECT_FLOAT_EQ(amount, 12.5f);
    EXPECT_EQ(rest, QStringLiteral("cups"));
    DBClass::ParseAmountAndUnit(QStringLiteral("cup"), amount, rest);
    EXPECT_FLOAT_EQ(amount, -32.0f) << "no number";
    EXPECT_EQ(rest, QStringLiteral("cup"));
    QString number;
    // This variant keeps the number as text, "2" and not 2.0.
    DBClass::SplitAmountAndUnit(QStringLiteral("2 slices"), number, rest);
    EXPECT_EQ(number, QStringLiteral("2"));
    EXPECT_EQ(rest, QStringLiteral("slices"));
    const QStringList names{QStringLiteral("Cup"), QStringLiteral("Slice")};
    // Names and values are matched by position: "slice" finds the second name, whatever its case,
    // and so gives 30. A name not in the list gives -32.
    EXPECT_FLOAT_EQ(DBClass::LookupNamedValue(names, {250.0f, 30.0f}, QStringLiteral("slice")), 30.0f);
    EXPECT_FLOAT_EQ(DBClass::LookupNamedValue(names, {250.0f, 30.0f}, QStringLiteral("bowl")), -32.0f);
    EXPECT_EQ(TestSupport::FailedAssertionTag([] { DBClass::UnsupportedOperation(); }), QStringLiteral("FDRDRV9898099"));
}

// ---- Lookups and templates -----------------------------------------------------------

TEST_F(DBClassDocumentsTest, TemplatesInRankingThenNameOrderWithoutHiddenOnes)
{
    OpenFilled([](MyDatabase& file) {
        // The lists below are compared whole, so the diet templates are taken out first; otherwise
        // their keys would appear among the expected ones.
        TestSupport::RemoveDietTemplates(file);
        // The last number is the ranking. This template has the best one, 0, but its name starts
        // with an underscore, so it must be absent from every list.
        AddDocument(file, {201, QStringLiteral("_Food Record"), kTemplatesFolder, QVariant(), 3, false, false, 0});
        AddDocument(file, {202, QStringLiteral("Food Record"), kTemplatesFolder, QVariant(), 3, false, false, 3});
        AddDocument(file, {203, QStringLiteral("Diet History"), kTemplatesFolder, QVariant(), 3, false, false, 3});
        AddDocument(file, {204, QStringLiteral("Menu"), kTemplatesFolder, QVariant(), 0, false, false, 0});
    });
    const TextDictionary all = db.GetTemplates(-1);
    // 204 comes first with ranking 0. 203 and 202 share ranking 3, so the name decides: Diet
    // History goes before Food Record, although its ID is higher.
    EXPECT_EQ(all.Keys(), (QList<QString>{QStringLiteral("204"), QStringLiteral("1"), QStringLiteral("2"),
                                          QStringLiteral("203"), QStringLiteral("202")}));
    EXPECT_EQ(all.Item(QStringLiteral("202")).toString(), QStringLiteral("Food Record"));
    // An argument other than -1 keeps only the templates of that kind: kind 0 leaves 204, kind 3
    // leaves 203 and 202 in the same order as before.
    EXPECT_EQ(db.GetTemplates(0).Keys(), QList<QString>{QStringLiteral("204")});
    EXPECT_EQ(db.GetTemplates(3).Keys(), (QList<QString>{QStringLiteral("203"), QStringLiteral("202")}));
    db.CloseDB();
    EXPECT_EQ(db.GetTemplates(-1).Count(), 0) << "no database";
}

TEST_F(DBClassDocumentsTest, DocumentsByName)
{
    OpenFilled([](MyDatabase& file) {
        AddFolder(file, kOtherFolder, QStringLiteral("Other"));
        // Gives 301 the same name as 101 but in another folder, so a search by name needs the
        // folder to tell them apart.
        AddDocument(file, {301, QStringLiteral("Apple pie"), kOtherFolder});
    });
    EXPECT_EQ(db.docid(QStringLiteral("O'Brien's pie")), 102);
    EXPECT_EQ(db.docid(QStringLiteral("Nothing")), -1);
    EXPECT_EQ(db.docid(QStringLiteral("Apple pie"), kOtherFolder), 301);
    EXPECT_EQ(db.docid(QStringLiteral("Apple pie"), kFolder), 101);
    EXPECT_EQ(db.docid(QStringLiteral("O'Brien's pie"), kOtherFolder), -1);
    EXPECT_TRUE(db.IsDuplicateFoodName(QStringLiteral("Apple pie"))) << "two folders, no folder given";
    // With a folder given, only names inside it are compared, and each of the two folders holds
    // this name once.
    EXPECT_FALSE(db.IsDuplicateFoodName(QStringLiteral("Apple pie"), kFolder));
    EXPECT_FALSE(db.IsDuplicateFoodName(QStringLiteral("O'Brien's pie")));
    EXPECT_FALSE(db.IsDuplicateFoodName(QStringLiteral("Nothing")));
    EXPECT_TRUE(db.DocExists(301));
    EXPECT_EQ(db.DocumentsRecordset()->FValue(QStringLiteral("Name")).toString(), QStringLiteral("Apple pie"))
        << "the kept recordset stays on the document found";
    // Asked before the row is inserted, so that the second call shows an earlier "no" is not kept
    // as the answer.
    EXPECT_FALSE(db.DocExists(999));
    // A document written by a statement after the open is found too.
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID) VALUES (999, 'Scone', ") +
               QString::number(kOtherFolder) + QStringLiteral(")"));
    EXPECT_TRUE(db.DocExists(999));
    EXPECT_EQ(db.DocName(999), QStringLiteral("Scone"));
    // Both recordsets are null here although the database is open, so a caller has to test the
    // pointer before using it.
    EXPECT_EQ(db.DocFoodsRecordset(), nullptr);
    EXPECT_EQ(db.DocOverrideMappingsRecordset(), nullptr);
}

TEST_F(DBClassDocumentsTest, InUseAndPublishedTests)
{
    OpenFilled([](MyDatabase& file) {
        // This template names itself as its own template; such a row must not count as a use of
        // it.
        AddDocument(file, {401, QStringLiteral("Own template"), kTemplatesFolder, 401});
        AddDocument(file, {402, QStringLiteral("Source food"), kFolder});
        // The 61 is a data-source ID. With it the 402 in the row is a food of that source and not
        // document 402 of this database, so document 402 remains unused. The next row has no such
        // ID and does count.
        AddFoodItem(file, 101, 402, 61);
        AddFoodItem(file, 101, 102);
        AddDocument(file, {403, QStringLiteral("Published"), kFolder, kFoodTemplate, 1, true});
        // Either flag alone is enough for a document to count as published: 403 has the first, 404
        // the second.
        AddDocument(file, {404, QStringLiteral("Incremental"), kFolder, kFoodTemplate, 1, false, true});
        // Marks a document in kFolder only. The test for superseded documents goes by folder, so
        // the templates folder must still report none.
        file.Execute(QStringLiteral("UPDATE Documents SET IsSuperceded=-1 WHERE ID=404"));
    });
    EXPECT_TRUE(db.IsTemplateInUse(kRecipeTemplate));
    EXPECT_FALSE(db.IsTemplateInUse(401)) << "based on itself only";
    EXPECT_TRUE(db.IsUsedAsFoodItem(102));
    EXPECT_FALSE(db.IsUsedAsFoodItem(402)) << "only rows carrying a data-source id";
    EXPECT_TRUE(db.IsDocumentPublished(403));
    EXPECT_TRUE(db.IsDocumentPublished(404));
    EXPECT_FALSE(db.IsDocumentPublished(101));
    EXPECT_FALSE(db.IsDocumentPublished(999));
    EXPECT_FALSE(db.HasNoSupersededDocuments(kFolder));
    EXPECT_TRUE(db.HasNoSupersededDocuments(kTemplatesFolder));
}

// One file layout for the recall search: whether the "Documents" folder is created, which
// documents are added, and the ID that must be found, or -1 for none.
struct RecallCase {
    const char* why;
    bool folder;
    std::vector<Document> documents;
    int32_t expected;
};

TEST_F(DBClassDocumentsTest, DefaultRecallDocument)
{
    // In the first case the hidden name has the lower ID and is added first, yet the plain name
    // must win. The hidden one is taken only when it stands alone, and a plain name in another
    // folder does not count.
    const std::vector<RecallCase> cases{
        {"both names: the plain one", true,
         {{501, QStringLiteral("$24 hour recall$"), kRecallFolder}, {502, QStringLiteral("24 hour recall"), kRecallFolder}},
         502},
        {"the hidden name alone", true, {{501, QStringLiteral("$24 hour recall$"), kRecallFolder}}, 501},
        {"only outside the folder", true, {{502, QStringLiteral("24 hour recall"), kFolder}}, -1},
        {"no Documents folder", false, {{502, QStringLiteral("24 hour recall"), kFolder}}, -1},
    };
    for (const RecallCase& c : cases) {
        SCOPED_TRACE(c.why);
        OpenFilled([&c](MyDatabase& file) {
            if (c.folder)
                AddFolder(file, kRecallFolder, QStringLiteral("Documents"));
            for (const Document& d : c.documents)
                AddDocument(file, d);
        });
        EXPECT_EQ(db.Default24HourRecall(), c.expected);
        EXPECT_FALSE(db.IsPostInterviewProcessingDatabase());
        // The same db object serves every case, so it is closed before the next copy is opened.
        db.CloseDB();
    }
}

TEST_F(DBClassDocumentsTest, AStudyDatabaseIsPostProcessedWithExtendedFeaturesOn)
{
    struct StudyCase {
        const char* file;
        bool extended;
        bool postProcessed;
    };
    // The file's name and the switch are both needed. The first and last cases use the same name
    // and differ only in the switch, and the fourth has the switch on but an ordinary name.
    for (StudyCase c : {StudyCase{"Vollarn 2019.kvb", true, true}, {"PASTREL.kvb", true, true},
                        {"carrow-b.kvb", true, true}, {"Foods.kvb", true, false}, {"Vollarn 2019.kvb", false, false}}) {
        SCOPED_TRACE(c.file);
        SwitchSet switches;
        switches.extendedFeatures = c.extended;
        // The switches are set before the open and hold for the whole process, which is why the
        // defaults are put back after the loop.
        SwitchFlags::Set(switches);
        ASSERT_TRUE(db.OpenDB2(Copy(4, {}, QString::fromUtf8(c.file))));
        EXPECT_EQ(db.IsPostInterviewProcessingDatabase(), c.postProcessed);
        EXPECT_EQ(db.IsPostInterviewProcessingDatabase2(), c.postProcessed);
        db.CloseDB();
        // Once the database is closed the answer is false, even in the cases where the switch is
        // still on.
        EXPECT_FALSE(db.IsPostInterviewProcessingDatabase()) << "no database open";
    }
    SwitchFlags::Set(SwitchSet());
}

TEST_F(DBClassDocumentsTest, SamplesFolderOnlyInTheSecondProduct)
{
    // The folder exists in both halves of the test, so only the product string can change the
    // answer.
    OpenFilled([](MyDatabase& file) { AddFolder(file, kOtherFolder, QStringLiteral("SAMPLES")); });
    EXPECT_FALSE(db.IsSamplesFolder(kOtherFolder)) << "first product";
    // Sets the product string for the rest of the test. The destructor empties it even if the test
    // is left early, so later tests start without it.
    struct SecondProduct {
        SecondProduct() { SetProductString(QStringLiteral("MV")); }
        ~SecondProduct() { SetProductString(QString()); }
    } menuvale;
    EXPECT_TRUE(db.IsSamplesFolder(kOtherFolder));
    EXPECT_FALSE(db.IsSamplesFolder(kFolder));
    // Checked while the second product is set: a folder that does not exist fails an assertion
    // there and does not just give false. Only the presence of a tag is tested, not its text.
    EXPECT_FALSE(TestSupport::FailedAssertionTag([this] { db.IsSamplesFolder(999); }).isEmpty());
}

}  // namespace
