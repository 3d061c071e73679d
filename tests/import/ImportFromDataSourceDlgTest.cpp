// The import of a data-source file as documents: the overrides made of each
// food's values per 100 g, the folders of visible and hidden foods, a taken
// id, the food template chosen, a cancel, and the database control's entry.

#include "import/ImportFromDataSourceDlg.h"

#include "CompositionImportFixture.h"
#include "controls/DBCC.h"
#include "core/Switches.h"
#include "core/VariantArray.h"
#include "data/KvsTestFiles.h"
#include "nutrition/Composition.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QUuid>

namespace {

// Writes a small data source of three foods, imports it and checks the documents, their folders
// and the overrides made of their values. Source gives the opened file and Run sends it through a
// window, calling an observer at each food so that a test can press Cancel at a chosen point. Run
// keeps the number of documents saved, since the window is gone by the time a test checks it. The
// tests of Overrides work on a Composition alone and need neither window nor database.
constexpr int32_t kDataSourceFileId = 7;

class ImportFromDataSourceDlgTest : public ImportTestSupport::CompositionImportFixture
{
protected:
    void TearDown() override
    {
        // The opener outlives the fixture object, so it is emptied here for the sake of later
        // tests.
        DBCCToolOpeners::DataSourceImportOpener::Set({});
        CompositionImportFixture::TearDown();
    }
    // A data source "Sample Foods" of id 7: Apple (1234) with its values,
    // a hidden Old apple (1235), and Apple pie (1236) without any.
    std::shared_ptr<kvsdrv> Source()
    {
        // Every call gets a folder of its own, so files never collide, while the file name stays
        // the same. The name matters: the import uses it for the folder, the notes and the closing
        // message.
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/kvs-") + QUuid::createUuid().toString(QUuid::Id128);
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/Sample Foods.kvs");
        // The callback runs once per food with its index from 0 to 2, which gives the ids 1234 to
        // 1236; index 1 is the hidden food.
        EXPECT_TRUE(KvsTestFiles::WriteFoods(path, false, kDataSourceFileId, 3, [](kvsdrv& drv, int32_t i) {
            static const char* const names[] = {"Apple", "Old apple", "Apple pie"};
            KvsTestFiles::PutFood(drv, i, QString::fromLatin1(names[i]), 1234 + i, i == 1);
            // Ids and values are paired by position: nutrient 0 is 100, 3 is 12.34567, 4 is -40, 5
            // is -1 and 6 is -32. The two lists must therefore stay equally long.
            if (i == 0)
                // Per 100 g: protein, fat (a lower bound: more than 8), fibre
                // (the word code Yes), sugars (unknown).
                drv.Contents().recsV6[0].Nutrients = TaggedValue::FromItems(
                    {TaggedValue::FromInts({0, 3, 4, 5, 6}),
                     TaggedValue::FromSingles({100.0f, 12.34567f, -40.0f, -1.0f, -32.0f})});
        }));
        // A second driver opens the file again, so the import reads what was written to disk and
        // not the objects it was made from.
        auto kvs = std::make_shared<kvsdrv>();
        kvs->Init(path, false);
        return kvs;
    }
    // Runs the window over the data source; observe is told each food.
    void Run(const std::function<void(ImportFromDataSourceDlg&, int32_t)>& observe = {})
    {
        ImportFromDataSourceDlg window;
        // The screenshot is taken before the test's own observer runs, because that observer may
        // press Cancel.
        window.SetFoodObserver([&window, &observe](int32_t index) {
            if (index == 0)
                TestSupport::SaveScreenshot(&window, QStringLiteral("ImportFromDataSourceDlg"));
            if (observe)
                observe(window, index);
        });
        // Import returns only when the run has ended or was cancelled, so the number read next is
        // final.
        window.Import(nullptr, db.get(), Source());
        saved = window.DocumentsSaved();
    }
    QString FolderOf(int32_t id) const
    {
        return Scalar(QStringLiteral("SELECT f.Name FROM Documents d, Folders f WHERE d.FolderID=f.ID AND d.ID=?"), {id})
            .toString();
    }
    // The column is put into the SQL as text, which lets one helper read Value, Note or Status.
    QVariant Value(int32_t id, int32_t nutrient, const char* column = "Value") const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM DocNutrients WHERE Id=? AND Nutrient=?").arg(QLatin1String(column)),
                      {id, nutrient});
    }

    int32_t saved = 0;
};

TEST_F(ImportFromDataSourceDlgTest, EveryFoodBecomesADocumentCarryingItsValuesPer100gAsOverrides)
{
    Run();
    EXPECT_EQ(saved, 3);
    EXPECT_EQ(Shown(), "Finished importing from Sample Foods.");
    EXPECT_EQ(FolderOf(1234), "Sample Foods");
    EXPECT_EQ(FolderOf(1236), "Sample Foods");
    EXPECT_EQ(FolderOf(1235), "Superceded") << "a hidden food";
    // Compared exactly and not within a tolerance, since a value rounded on its way would
    // otherwise go unnoticed.
    EXPECT_EQ(Value(1234, 3).toFloat(), 12.34567f) << "to the last digit the data source holds";
    EXPECT_EQ(Value(1234, 3, "Note").toString(), "copied from Sample Foods:1234");
    EXPECT_FLOAT_EQ(Value(1234, 0).toFloat(), 100.0f) << "the weight of 100 g";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=1234 AND Nutrient IN (4, 6)")), 0)
        << "a lower bound and an unknown value are not copied";
    // A word code has no number: Value stays Null and the code is kept in Status.
    EXPECT_TRUE(Value(1234, 5).isNull());
    EXPECT_EQ(Value(1234, 5, "Status").toInt(), 1) << "the word code Yes is copied";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SourceID2 FROM Documents WHERE ID=1234")).toString(), "1234");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CalcMethod FROM Documents WHERE ID=1236")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BasedOnTemplateID FROM Documents WHERE ID=1236")).toInt(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=1236")), 0) << "a recipe has no food items";
    EXPECT_EQ(Column(QStringLiteral("SELECT Nutrient & '=' & Value FROM DocNutrients WHERE Id=1236")),
              QStringList{QStringLiteral("0=100")})
        << "a food without values: only the weight of 100 g";
}

TEST_F(ImportFromDataSourceDlgTest, ATakenIdIsWarnedOfAndAnExistingSupercededFolderTakesTheHiddenFoods)
{
    QString name;
    int32_t superceded = -1;
    // The folder is made in small letters, so that finding it again depends on a search that
    // ignores case.
    control.FolderAddNew(name, superceded, QStringLiteral("superceded"));
    db->DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID) VALUES (1234, 'Mine', ?)"),
                      QVariantList{superceded});
    // Answers the question about id 1234. The second message expected is the one that closes the
    // import.
    messages.Answer(GlobalX::MsgResult::Yes);
    Run();
    ASSERT_GE(messages.Count(), 2);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Messages()[0].mainInstruction),
              "Unable to create Apple with Id=1234 (already in use).");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=1234")).toString(), "Mine");
    // Apple is looked up by name because its new id is not known beforehand. Its note still names
    // 1234, the id in the data source.
    const int32_t apple = Scalar(QStringLiteral("SELECT ID FROM Documents WHERE Name='Apple'")).toInt();
    EXPECT_NE(apple, 1234);
    EXPECT_EQ(Value(apple, 3, "Note").toString(), "copied from Sample Foods:1234");
    EXPECT_EQ(FolderOf(1235), "superceded");
    // Asking for the capitalised name gives the folder made above, so the import used it instead
    // of adding its own.
    EXPECT_EQ(FolderId(QStringLiteral("Superceded")), superceded) << "no second folder";
}

// The data source imported again, every food's id in use: one question for
// the first, whose Yes answers for all; No asks again at the next; Cancel
// stops the import with the foods saved so far kept.
TEST_F(ImportFromDataSourceDlgTest, IdsInUseAreAskedOnceWithAnAnswerForAll)
{
    struct Case {
        const char* why;
        // Given to each question of the run, however many there are.
        int answer;
        int asked;     // "already in use" questions
        int imported;  // documents the run added
        const char* finished;  // "" when the run ends without its closing message
    };
    // The cases share one database and each adds to it. That does not disturb the later ones,
    // because the documents named Mine hold the three ids throughout, so every run finds all of
    // them in use. In the last case, Apple is still saved under another id although Cancel is the
    // answer, which gives one document.
    const Case cases[] = {
        {"Yes for all: one question", GlobalX::MsgResult::Yes, 1, 3,
         "Finished importing from Sample Foods. 3 of the 3 foods were saved under other Ids: theirs were already in "
         "use."},
        {"No: asked at each", GlobalX::MsgResult::No, 3, 3,
         "Finished importing from Sample Foods. 3 of the 3 foods were saved under other Ids: theirs were already in "
         "use."},
        {"Cancel: the first kept, the rest not imported", GlobalX::MsgResult::Cancel, 1, 1, ""},
    };
    QString name;
    int32_t mine = -1;
    control.FolderAddNew(name, mine, QStringLiteral("Mine"));
    for (const int32_t id : {1234, 1235, 1236})
        db->DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID) VALUES (?, 'Mine', ?)"),
                          QVariantList{id, mine});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Earlier cases leave their documents behind, so only the difference between the counts
        // tells what this run added.
        const int before = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
        messages.Clear();
        // A standing answer is used instead of a single one because the number of questions is
        // what the test measures: one for Yes, three for No.
        messages.SetDefaultAnswer(c.answer);
        Run();
        int asked = 0;
        // The closing message is among those shown too, so only the questions about ids are
        // counted.
        for (const ScriptedMessages::Shown& shown : messages.Messages())
            if (TestSupport::Unwrapped(shown.mainInstruction).contains(QStringLiteral("(already in use)"))) {
                ++asked;
                EXPECT_EQ(shown.buttons(), GlobalX::MsgStyle::YesNoCancel);
                EXPECT_TRUE(TestSupport::Unwrapped(shown.explanation).contains(QStringLiteral("Yes saves every other food")))
                    << "the choice for all is offered";
            }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")) - before, c.imported);
        EXPECT_EQ(saved, c.imported);
        const QString last = TestSupport::Unwrapped(messages.Last().text).simplified();
        if (*c.finished)
            EXPECT_EQ(last, QString::fromLatin1(c.finished));
        else
            EXPECT_FALSE(last.startsWith(QStringLiteral("Finished"))) << last.toStdString();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='Mine'")), 3) << "what held the ids stays";
    }
    messages.SetDefaultAnswer(GlobalX::MsgResult::None);
}

TEST_F(ImportFromDataSourceDlgTest, TheFoodTemplateIsFoundByItsNamesOrTheImportSaysItIsMissing)
{
    // Only the name decides, and its case does not: document 1 is now Raw Material and is chosen.
    db->DB()->Execute(QStringLiteral("UPDATE Documents SET Name='Raw Material' WHERE ID=1"));
    Run();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BasedOnTemplateID FROM Documents WHERE ID=1234")).toInt(), 1)
        << "\"raw material\" comes before \"recipe\"";

    // Both templates that could serve lose their names, so none of the names looked for is found.
    db->DB()->Execute(QStringLiteral("UPDATE Documents SET Name='Base' WHERE ID IN (1, 2)"));
    messages.Clear();
    Run();
    EXPECT_EQ(Shown(), "Required template is missing: food.");
    EXPECT_EQ(messages.Count(), 1);
    // The first run already made Sample Foods, so the second adds a number to the name. The folder
    // exists although the run failed, because it is made before the template is looked for.
    EXPECT_EQ(InFolder(QStringLiteral("Sample Foods 1")), 0) << "the new folder stays, empty";
    EXPECT_NE(FolderId(QStringLiteral("Sample Foods 1")), -1);
}

TEST_F(ImportFromDataSourceDlgTest, WithTheDevEnvSwitchTheDatabaseIsPublishedUnderTheDataSourcesId)
{
    Run();
    // Shows that the id is not taken over without the switch; otherwise the check after the second
    // run would prove nothing.
    EXPECT_NE(db->PublishID(), kDataSourceFileId);
    // The current switches are copied first, so that only this one changes when the whole set is
    // put back.
    SwitchSet switches = SwitchFlags::Current();
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    // Cancel is pressed at the first food, so the id must be set even when the import does not
    // reach its end.
    Run([](ImportFromDataSourceDlg& window, int32_t) { QTest::mouseClick(window.CancelCmd(), Qt::LeftButton); });
    EXPECT_EQ(db->PublishID(), kDataSourceFileId) << "also after a cancel";
    // The id has to be in the table as well as in the database object, or it would be lost when
    // the database is opened again.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PublishID FROM Properties")).toInt(), kDataSourceFileId);
}

TEST_F(ImportFromDataSourceDlgTest, CancelKeepsTheDocumentsSavedAndSaysNothing)
{
    // The observer hears of a food before it is saved: cancelling at index 1 keeps Apple, index 0,
    // and leaves out Old apple.
    Run([](ImportFromDataSourceDlg& window, int32_t index) {
        if (index == 1)
            QTest::mouseClick(window.CancelCmd(), Qt::LeftButton);
    });
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID IN (1234, 1235, 1236)")), 1);
    EXPECT_EQ(messages.Count(), 0);
}

TEST(ImportFromDataSourceOverridesTest, OnlyKnownValuesAreCopiedAndAFoodWithNoneHasIndexZeroOnly)
{
    Composition none;
    // Every nutrient is set to -32, the value for unknown, so that a later value is present only
    // because the test put it there.
    for (int32_t id = 0; id <= 300; ++id)
        none.SetNutrient(id, -32.0f);
    // The result holds four items: a 16-bit zero, then three arrays of equal length with the
    // nutrients, their values and their notes. An upper bound of 0 means a single entry, the one
    // for index 0.
    const VariantArray empty = ImportFromDataSourceDlg::Overrides(none, QStringLiteral("S"), 1).value<VariantArray>();
    ASSERT_EQ(empty.items.size(), 4);
    EXPECT_EQ(empty.items[0], QVariant::fromValue(int16_t(0)));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(empty.items[k].value<VariantArray>().UBound(), 0) << k;

    Composition some;
    for (int32_t id = 0; id <= 300; ++id)
        some.SetNutrient(id, -32.0f);
    // Three values around the borders: a very small one near the end of the range and -9 are
    // copied, while -33, below the unknown value, is not.
    some.SetNutrient(299, 0.0005f);
    some.SetNutrient(12, -9.0f);
    some.SetNutrient(13, -33.0f);
    const VariantArray two = ImportFromDataSourceDlg::Overrides(some, QStringLiteral("S"), 5).value<VariantArray>();
    // The nutrients come in rising order, with 13 left out. Entry 0 is there although nutrient 0
    // was set to unknown, and its value is then 0.
    EXPECT_EQ(two.items[1].value<VariantArray>().items, (QVariantList{0, 12, 299}));
    EXPECT_EQ(two.items[2].value<VariantArray>().items, (QVariantList{0.0f, -9.0f, 0.0005f}));
    // The note joins the name of the data source and the id of the food, here S and 5.
    EXPECT_EQ(two.items[3].value<VariantArray>().items.last(), QVariant(QStringLiteral("copied from S:5")));
}

TEST(ImportFromDataSourceOverridesTest, EveryValueIsKeptToItsOwnDigitsSmallOrLarge)
{
    // Values as foods have them: a trace of fluoride, a vitamin in
    // micrograms, a figure with many digits, a large energy and a whole number.
    const float cases[] = {0.0013f, 0.0442f, 0.000004f, 12.34567f, 0.1f, 1952.547f, 123456.7f, 3.0f};
    Composition some;
    for (int32_t id = 0; id <= 300; ++id)
        some.SetNutrient(id, -32.0f);
    // The eight values go to nutrients 10 to 17, one after the other, so they come back in the
    // same order.
    int32_t id = 10;
    for (const float value : cases)
        some.SetNutrient(id++, value);
    const VariantArray values =
        ImportFromDataSourceDlg::Overrides(some, QStringLiteral("S"), 5).value<VariantArray>().items[2].value<VariantArray>();
    // With entry 0 in front, eight values give an upper bound of 8, and the value at position k of
    // the list is found at k + 1.
    ASSERT_EQ(values.UBound(), static_cast<int32_t>(std::size(cases)));
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(values.At(static_cast<int32_t>(k) + 1).toFloat(), cases[k]) << k;
}

TEST_F(ImportFromDataSourceDlgTest, TheDatabaseControlOpensTheWindow)
{
    // The control reaches the window only through the opener, so this has to come before the call;
    // TearDown empties it again.
    ImportFromDataSourceDlg::Register();
    control.ImportFromtKVSFile(nullptr, Source());
    EXPECT_EQ(Shown(), "Finished importing from Sample Foods.");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID IN (1234, 1235, 1236)")), 3);
    // A message of this kind would mean that the control found no window to open.
    for (const auto& message : messages.Messages())
        EXPECT_FALSE(message.text.contains(QStringLiteral("is not available yet"))) << message.text.toStdString();
}

}  // namespace
