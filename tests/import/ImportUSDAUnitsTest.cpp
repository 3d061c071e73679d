// The USDA import's values in the catalogue's units, its care for the
// templates of the database, and the catalogue it leaves behind: what the
// release's own unit tables say against what is stored, the shipped
// sample's values against an import of the same release, a template that
// holds an NDB number of the release, and a failure in the step that
// chooses the nutrients.

#include "import/ImportUSDAStandardReferenceFrm.h"

#include "CompositionImportFixture.h"
#include "core/GlobalX.h"
#include "nutrition/Nutrients.h"
#include "nutrition/Sr28Release.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QHash>
#include <QPair>

#include <cmath>
#include <memory>

namespace {

const QString kSampleFolder = QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample");

// The rows of one table of the sample release.
QList<QStringList> SampleRows(const char* file, int fields)
{
    QFile in(kSampleFolder + QLatin1Char('/') + QLatin1String(file));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QStringList problems;
    return Sr28::ReadRows(in.readAll(), QString::fromLatin1(file), fields, problems);
}

class ImportUSDAUnitsTest : public ImportTestSupport::CompositionImportFixture
{
protected:
    void Run(const QString& folder = kSampleFolder)
    {
        ImportUSDAStandardReferenceFrm window;
        QStringList problems;
        window.ImportRelease(nullptr, *db, std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(folder, problems)));
        completed = window.CompletedSteps();
    }
    QVariant Stored(int32_t id, int32_t nutrient) const
    {
        return Scalar(QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=? AND Nutrient=?"), {id, nutrient});
    }

    QStringList completed;
};

// Every value row of the sample release whose nutrient the catalogue maps:
// stored as the release's amount times the factor from the release's unit
// (NUTR_DEF) to the catalogue entry's, by the table of unit pairs below.
TEST_F(ImportUSDAUnitsTest, EveryValueIsStoredInTheUnitOfItsCatalogueEntry)
{
    struct UnitPair {
        const char* release;
        const char* catalogue;
        double factor;
    };
    const UnitPair pairs[] = {
        {"g", "g", 1},         {"mg", "mg", 1},     {"kJ", "kJ", 1},   {"IU", "IU", 1},
        {"kcal", "Cals", 1},   // the catalogue writes kilocalories as Calories
        {"\u00b5g", "ug", 1},  // micrograms both, spelt two ways
        {"mg", "ug", 1000},    // manganese
        {"\u00b5g", "mg", 0.001},  // fluoride
    };
    Run();
    QHash<QString, QString> units;
    for (const QStringList& row : SampleRows("NUTR_DEF.txt", 6))
        units.insert(row[0], row[1]);
    const std::shared_ptr<Nutrients> catalogue = db->Nutrients();
    QHash<QPair<QString, QString>, int> seen;
    for (const QStringList& row : SampleRows("NUT_DATA.txt", 18)) {
        const NutrientRef entry = catalogue->NutrienFromUSDANutrientNumber(static_cast<int16_t>(row[1].toInt()));
        if (!entry)
            continue;
        const QString from = units.value(row[1]);
        const UnitPair* pair = nullptr;
        for (const UnitPair& p : pairs)
            if (from == QString::fromUtf8(p.release) && entry->units == QLatin1String(p.catalogue))
                pair = &p;
        ASSERT_NE(pair, nullptr) << "no factor known from " << from.toStdString() << " to "
                                 << entry->units.toStdString() << " (nutrient " << row[1].toStdString() << ")";
        ++seen[{from, entry->units}];
        const QVariant stored = Stored(row[0].toInt(), entry->ID);
        if (row[2].trimmed().isEmpty()) {
            EXPECT_TRUE(stored.isNull()) << row[0].toStdString() << " " << row[1].toStdString();
            continue;
        }
        EXPECT_EQ(stored.toFloat(), static_cast<float>(row[2].toDouble() * pair->factor))
            << "food " << row[0].toStdString() << ", nutrient " << row[1].toStdString() << ", " << row[2].toStdString()
            << " " << from.toStdString();
    }
    EXPECT_GT(seen.value({QStringLiteral("mg"), QStringLiteral("ug")}), 0) << "manganese was met";
    EXPECT_GT(seen.value({QStringLiteral("\u00b5g"), QStringLiteral("ug")}), 0) << "selenium was met";
    EXPECT_GT(seen.value({QStringLiteral("\u00b5g"), QStringLiteral("mg")}), 0) << "fluoride was met";
    // Raw broccoli: 0.210 mg of manganese and 2.5 ug of selenium a 100 g.
    EXPECT_EQ(Stored(11090, 44).toFloat(), 210.0f);
    EXPECT_EQ(Stored(11090, 48).toFloat(), 2.5f);
}

// The shipped sample is built from the same release: an import of it stores
// every value of these foods as the sample holds it. The allergens the
// sample's foods declare are the sample's own (stored as words in Status),
// which no release gives.
TEST_F(ImportUSDAUnitsTest, TheSampleFoodsHoldWhatAnImportOfTheReleaseStores)
{
    Run();
    auto sample = DAODBEngine::OpenDatabase(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), false, true);
    ASSERT_TRUE(sample);
    for (const int32_t food : {1001, 9003, 11090, 15121, 20421}) {
        SCOPED_TRACE(food);
        const auto rs = sample->OpenRecordset(
            QStringLiteral("SELECT Nutrient, Value FROM DocNutrients WHERE Id=? AND Status IS NULL"), 4, false, {food});
        int rows = 0;
        for (; !rs->IsEOF(); rs->MoveNext(), ++rows)
            EXPECT_EQ(Stored(food, rs->FieldValue(0).toInt()), rs->FieldValue(1)) << "nutrient " << rs->FieldValue(0).toInt();
        rs->CloseRS();
        EXPECT_GT(rows, 20);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id=?"), {food}), rows);
    }
    sample->CloseDB();
}

// A unit no factor turns into the catalogue's is never stored as an amount:
// the value is left out and the end message names the number and both units.
TEST_F(ImportUSDAUnitsTest, AValueInAUnitTheCatalogueCannotReachIsLeftOutAndNamed)
{
    struct Case {
        const char* name;
        const char* manganeseUnit;  // the release's unit of nutrient 315; nullptr: not defined
        QVariant stored;
        const char* note;
    };
    const Case cases[] = {
        {"milligrams become micrograms", "mg", 210.0f, nullptr},
        {"an international unit reaches no mass",
         "IU",
         QVariant(),
         "Values of USDA number 315 in IU, which the nutrient catalogue holds as Manganese in ug, a unit no factor "
         "reaches from that one: 1 left out."},
        {"a number NUTR_DEF does not define",
         nullptr,
         QVariant(),
         "Values of USDA number 315 in no unit NUTR_DEF gives, which the nutrient catalogue holds as Manganese in ug"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportTestSupport::AsciiRelease release;
        release.WriteAll({{QStringLiteral("1100"), QStringLiteral("Vegetables")}},
                         {{QStringLiteral("11090"), QStringLiteral("1100"), QStringLiteral("Broccoli, raw")}},
                         {{QStringLiteral("11090"), QStringLiteral("315"), QStringLiteral("#0.210")},
                          {QStringLiteral("11090"), QStringLiteral("203"), QStringLiteral("#2.82")}},
                         {{QStringLiteral("11090"), QStringLiteral("1"), QStringLiteral("#1"), QStringLiteral("spear"),
                           QStringLiteral("#31")}});
        QList<QStringList> definitions{{QStringLiteral("203"), QStringLiteral("g"), QStringLiteral("PROCNT"),
                                        QStringLiteral("Protein"), QStringLiteral("2"), QStringLiteral("600")}};
        if (c.manganeseUnit)
            definitions << QStringList{QStringLiteral("315"), QString::fromLatin1(c.manganeseUnit),
                                       QStringLiteral("MN"), QStringLiteral("Manganese, Mn"), QStringLiteral("3"),
                                       QStringLiteral("6100")};
        release.Write(QStringLiteral("NUTR_DEF.txt"), 6, definitions);
        messages.Clear();
        Run(release.Folder());
        EXPECT_EQ(Stored(11090, 44), c.stored);
        EXPECT_FLOAT_EQ(Stored(11090, 3).toFloat(), 2.82f) << "the other values go in";
        if (c.note)
            EXPECT_TRUE(Shown().contains(QString::fromLatin1(c.note))) << Shown().toStdString();
        else
            EXPECT_FALSE(Shown().contains(QStringLiteral("USDA number 315"))) << Shown().toStdString();
    }
}

// The end message: the sentence that the import finished, then each note in
// a paragraph of its own, its words kept where its lines wrap, then the
// counts of the rows left out.
TEST_F(ImportUSDAUnitsTest, TheEndMessageGivesEachNoteAParagraphOfItsOwn)
{
    ImportTestSupport::AsciiRelease release;
    const QString longName = QStringLiteral("Beef, australian, imported, wagyu, loin, steak/roast, boneless, separable "
                                            "lean only, trimmed to 0\" fat, aust. marble score 9, raw");
    release.WriteAll({{QStringLiteral("1300"), QStringLiteral("Beef")}},
                     {{QStringLiteral("23323"), QStringLiteral("1300"), longName}},
                     {{QStringLiteral("23323"), QStringLiteral("9999"), QStringLiteral("#1")}},
                     {{QStringLiteral("23323"), QStringLiteral("1"), QString(), QStringLiteral("steak"),
                       QStringLiteral("#200")}});
    Run(release.Folder());
    const ScriptedMessages::Shown& end = messages.Last();
    EXPECT_EQ(end.mainInstruction, QStringLiteral("Finished importing from ") + QFileInfo(release.Folder()).fileName() +
                                       QLatin1Char('.'));
    const QStringList paragraphs = end.explanation.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(paragraphs.size(), 3) << end.explanation.toStdString();
    EXPECT_EQ(TestSupport::Unwrapped(paragraphs[0]),
              QStringLiteral("Names longer than the 100 characters of a name: 1 cut; a cut name that would equal another "
                             "food's ends with its NDB number."));
    EXPECT_EQ(TestSupport::Unwrapped(paragraphs[1]),
              QStringLiteral("Values of USDA numbers the nutrient catalogue does not carry: 1 left out (numbers 9999)."));
    EXPECT_EQ(TestSupport::Unwrapped(paragraphs[2]), QStringLiteral("Measures without an amount or a weight: 1 left out."));
    for (const QString& paragraph : paragraphs)
        EXPECT_FALSE(paragraph.contains(QLatin1Char('\n'))) << "a paragraph breaks only where the box wraps it";
}

// A database made before its templates moved below the release's numbers
// holds "Food Record", "Menu", "Meal Plan", "24 hour recall" and "Diet
// History" under 31001 to 31005, three of them numbers of tomato and
// vegetable juices. None is asked about or replaced: the juices are stored
// under ids of their own, which a second import finds again.
TEST_F(ImportUSDAUnitsTest, TemplatesWithNumbersOfTheReleaseStayAndTheirFoodsGetIdsOfTheirOwn)
{
    const QString path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("old-ids"), [](MyDatabase& d) {
        for (const char* table : {"DocTabs", "DocFoodItemsGridCols", "Documents"})
            d.Execute(QStringLiteral("UPDATE %1 SET ID = ID + 30010 WHERE ID BETWEEN 991 AND 995")
                          .arg(QString::fromLatin1(table)));
        d.Execute(QStringLiteral("UPDATE DocChecklistNodesC SET DocID = DocID + 30010"));
        d.Execute(QStringLiteral("UPDATE Documents SET BasedOnTemplateID = ID WHERE ID BETWEEN 31001 AND 31005"));
    });
    ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
    const QString templates = QStringLiteral("SELECT ID & ' ' & Name FROM Documents WHERE FolderID=3 ORDER BY ID");
    const QStringList before = Column(templates);
    ASSERT_EQ(before, (QStringList{QStringLiteral("1 Food"), QStringLiteral("2 Recipe"),
                                   QStringLiteral("31001 Food Record"), QStringLiteral("31002 Menu"),
                                   QStringLiteral("31003 Meal Plan"), QStringLiteral("31004 24 hour recall"),
                                   QStringLiteral("31005 Diet History")}));
    ImportTestSupport::AsciiRelease release;
    release.WriteAll({{QStringLiteral("3100"), QStringLiteral("Beverages")}},
                     {{QStringLiteral("31001"), QStringLiteral("3100"), QStringLiteral("Tomato juice, canned")},
                      {QStringLiteral("31002"), QStringLiteral("3100"), QStringLiteral("Vegetable juice cocktail")},
                      {QStringLiteral("01001"), QStringLiteral("3100"), QStringLiteral("Butter, salted")}},
                     {{QStringLiteral("31001"), QStringLiteral("203"), QStringLiteral("#0.85")},
                      {QStringLiteral("31002"), QStringLiteral("203"), QStringLiteral("#0.6")},
                      {QStringLiteral("01001"), QStringLiteral("203"), QStringLiteral("#0.85")}},
                     {{QStringLiteral("31001"), QStringLiteral("1"), QStringLiteral("#1"), QStringLiteral("cup"),
                       QStringLiteral("#243")}});
    Run(release.Folder());
    ASSERT_EQ(messages.Count(), 1) << "no question: no document of the user's is at risk";
    EXPECT_EQ(completed.size(), 4);
    EXPECT_EQ(Column(templates), before);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id BETWEEN 31001 AND 31005")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocMeasures WHERE Id BETWEEN 31001 AND 31005")), 0);
    const QString juice = QStringLiteral("SELECT ID FROM Documents WHERE Name='Tomato juice,canned' AND FolderID=?");
    const int32_t id = Scalar(juice, {FolderId(QStringLiteral("Foods"))}).toInt();
    EXPECT_GT(id, 0);
    EXPECT_NE(id, 31001);
    EXPECT_FLOAT_EQ(Stored(id, 3).toFloat(), 0.85f);
    EXPECT_FLOAT_EQ(Scalar(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=? AND Measure='@cup'"), {id})
                        .toFloat(),
                    243.0f);
    EXPECT_EQ(InFolder(QStringLiteral("Foods")), 3);
    EXPECT_TRUE(Shown().contains(QStringLiteral("Foods whose NDB number is the id of one of the database's templates, "
                                                "which stay as they are: 2 stored under ids of their own (numbers "
                                                "31001, 31002).")))
        << Shown().toStdString();

    messages.Clear();
    Run(release.Folder());
    EXPECT_EQ(Column(templates), before);
    EXPECT_EQ(Scalar(juice, {FolderId(QStringLiteral("Foods"))}).toInt(), id) << "the second import finds it again";
    EXPECT_EQ(InFolder(QStringLiteral("Foods")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders WHERE Name LIKE 'Deleted[_]Foods[_]*'")), 0)
        << "the foods under ids of their own are the release's";
}

// The step that stores the choice of nutrients fails: one message, shown
// once the whole run is rolled back, and the running catalogue shows the
// choice the file holds, not the one the import would have made.
TEST_F(ImportUSDAUnitsTest, AFailedChoiceOfNutrientsLeavesTheCatalogueAsTheFileAndSaysSoOnceAfterTheRollback)
{
    class DepthMessages : public ScriptedMessages
    {
    public:
        explicit DepthMessages(std::shared_ptr<DBClass> db) : m_db(std::move(db)) {}
        int Show(const MessageRequest& request) override
        {
            depths << m_db->DB()->TransactionDepth();
            return ScriptedMessages::Show(request);
        }
        QList<int> depths;

    private:
        std::shared_ptr<DBClass> m_db;
    };
    constexpr int32_t kThiamin = 14;
    db->Execute(QStringLiteral("UPDATE Nutrients SET IsEnabledForView=False, IsEnabledForEdit=False WHERE id=14"));
    db->Nutrients()->Reload(*db);
    ASSERT_FALSE(db->Nutrients()->Item2(kThiamin)->IsEnabledForDB);
    db->DB()->RunEngineSql(QStringLiteral("CREATE TRIGGER RefuseTheChoice BEFORE UPDATE ON Nutrients "
                                          "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    DepthMessages shown(db);
    Run();
    ASSERT_EQ(shown.Count(), 1);
    EXPECT_EQ(shown.depths, QList<int>{0}) << "the message comes after the rollback";
    const QString text = TestSupport::Unwrapped(shown.Last().text);
    EXPECT_TRUE(text.contains(QStringLiteral("The import stopped at \"Update enabled nutrients\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("disk trouble"))) << text.toStdString();
    EXPECT_EQ(FolderId(QStringLiteral("Foods")), -1);
    const std::shared_ptr<Nutrients> catalogue = db->Nutrients();
    EXPECT_FALSE(catalogue->Item2(kThiamin)->IsEnabledForDB);
    EXPECT_FALSE(catalogue->isenablednutrient(kThiamin));
    // The rest of the file's choice stands: protein, say.
    EXPECT_TRUE(catalogue->Item2(3)->IsEnabledForDB);
    EXPECT_TRUE(catalogue->isenablednutrient(3));
}

// After a first import the running catalogue follows the new choice, flags
// and all, as a fresh open of the file shows it.
TEST_F(ImportUSDAUnitsTest, TheCatalogueFollowsTheChoiceOfTheImportAsAnOpenOfTheFileDoes)
{
    db->Execute(QStringLiteral("UPDATE Nutrients SET IsEnabledForView=False, IsEnabledForEdit=False WHERE id=14"));
    db->Nutrients()->Reload(*db);
    Run();
    const std::shared_ptr<Nutrients> running = db->Nutrients();
    EXPECT_TRUE(running->isenablednutrient(14));
    Nutrients fresh;
    fresh.InitFor(*db);
    for (int16_t i = 0; i < running->Count(); ++i) {
        const NutrientRef& entry = running->items(i);
        EXPECT_EQ(entry->IsEnabledForDB, fresh.Item2(entry->ID)->IsEnabledForDB) << entry->ID;
        if (entry->ID < 300)
            EXPECT_EQ(running->isenablednutrient(entry->ID), entry->IsEnabledForDB || entry->ID == 0 ||
                                                                 entry->ID == 159 || entry->ID == 160)
                << entry->ID;
    }
    EXPECT_EQ(running->MaxEnabledNutrientId(), fresh.MaxEnabledNutrientId());
}

}  // namespace
