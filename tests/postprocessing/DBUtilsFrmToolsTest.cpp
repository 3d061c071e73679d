// The measure and volume tools and the food frequency matching of the
// database utilities window, each driven through its button.

#include "FoodRowStepsFixture.h"

#include "core/GlobalX.h"
#include "nutrition/CalcFunctions.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

// Presses the buttons of the utilities window by object name and reads the results back from the
// database. A test fills a file with MakeDatabase, opens it and shows the window before it clicks,
// because Click searches the children of window. Commands that ask the backup question go through
// ClickAfterBackup; the FFQ command asks nothing and goes through Click.
class UtilityTools : public FoodRowTest::FoodRowSteps {
protected:
    void Click(const char* name)
    {
        // The lookup is by object name and not by caption, so renaming a button in the form breaks
        // it at run time and not at compile time.
        auto* button = window->findChild<QPushButton*>(QLatin1String(name));
        // A fatal assertion returns from this helper only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, or the test would go on as if the button had been pressed.
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Runs the button's command after the backup question.
    void ClickAfterBackup(const char* name)
    {
        // The answer is queued before the click, because the question comes up while mouseClick is
        // still running the command.
        messages.Answer(GlobalX::MsgResult::Yes);
        ASSERT_NO_FATAL_FAILURE(Click(name));
        // An answer left over means the question was never asked; it would otherwise be taken by
        // some later question. The failure text lists the messages that did appear.
        ASSERT_EQ(messages.PendingAnswers(), 0) << Shown().join(QLatin1Char('|')).toStdString();
    }
    // The rows of a query in another database file.
    static QStringList RowsInFile(const QString& file, const QString& sql)
    {
        // Each call opens its own connection and closes it once the rows are copied into the list,
        // so no connection of the test's stays open on the file when the next click runs the
        // command.
        auto d = DAODBEngine::OpenDatabase(file);
        const QStringList rows = RowsIn(*d, sql);
        d->CloseDB();
        return rows;
    }
};

// ---- Calc VCF From CM ---------------------------------------------------------------------

TEST_F(UtilityTools, EveryRowGetsItsAmountUnitAndTheUnitsVolume)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddFood(d, 200, QStringLiteral("cheese"));
        // The fields are the recall's id, SeqNo, food name, quantity text and food id. The rows
        // cover a shape with dimensions, a household measure, a weight, an unknown word and an
        // empty quantity.
        const FoodRowTest::Row rows[] = {
            {100, 0, "cheese", "2 cylinder 7 3", 200},
            {100, 1, "milk", "1 cup", 200},
            // A weight measure and a word that is no measure nor shape.
            {100, 2, "cheese", "100 g", 200},
            {100, 3, "cheese", "2 blob", 200},
            {100, 4, "cheese", {}, 200},
        };
        for (const auto& row : rows)
            FoodRowTest::AddRow(d, row);
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("cube 2x2x2cm"), 9);
        FoodRowTest::AddMeasure(d, 200, QStringLiteral("slice"), 30);
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // The volume is that of one unit, without the amount: a cylinder 7 across and 3 high holds
    // 3.14159 * 3.5 * 3.5 * 3 = 115.45, although the amount is 2. A cup counts 250. The amount and
    // unit are split off even where no volume is known, and an empty quantity leaves all three
    // Null.
    const QStringList rows{QStringLiteral("0|2|cylinder 7 3|115.45|true"), QStringLiteral("1|1|cup|250|false"),
                           QStringLiteral("2|100|g|<null>|false"), QStringLiteral("3|2|blob|<null>|false"),
                           QStringLiteral("4|<null>|<null>|<null>|false")};
    // The cube's own dimensions give 2 * 2 * 2 = 8; slice names no dimensions and stays Null.
    const QStringList measures{QStringLiteral("cube 2x2x2cm|8"), QStringLiteral("slice|<null>")};
    // Rounding to two places lets the cylinder's volume be compared as text.
    const QString rowSql = QStringLiteral("SELECT SeqNo, Amount, Measure, Round(Volume, 2), IsShape FROM DocFoods ORDER BY "
                                          "SeqNo");
    const QString measureSql = QStringLiteral("SELECT Measure, Volume FROM DocMeasures ORDER BY Measure");
    ASSERT_NO_FATAL_FAILURE(ClickAfterBackup("vcfcalccmd"));
    EXPECT_EQ(messages.Count(), 1) << "the backup question only";
    EXPECT_EQ(Rows(rowSql), rows);
    EXPECT_EQ(Rows(measureSql), measures);
    TestSupport::SaveScreenshot(window, QStringLiteral("DBUtilsFrm-CalcVCF"));
    // A second run finds the columns and writes the same values.
    ASSERT_NO_FATAL_FAILURE(ClickAfterBackup("vcfcalccmd"));
    EXPECT_EQ(Rows(rowSql), rows);
    EXPECT_EQ(Rows(measureSql), measures);
}

// The command needs a column Amount that it can write numbers to. Here the column exists as text,
// so the run has to end before it touches a row.
TEST_F(UtilityTools, AVolumeColumnOfAnotherTypeIsNamedAndNothingChanges)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        d.Execute(QStringLiteral("ALTER TABLE DocFoods ADD COLUMN Amount TEXT(20)"));
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddRow(d, {100, 0, QStringLiteral("cheese"), QStringLiteral("2 cup"), 200});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // Taken after the window is shown, so only the click can make a difference. SELECT * also
    // catches an added column, which would lengthen the text of each row.
    const QStringList before = Rows(QStringLiteral("SELECT * FROM DocFoods"));
    ASSERT_NO_FATAL_FAILURE(ClickAfterBackup("vcfcalccmd"));
    // The backup question comes first and the failure second, hence index 1 below.
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_TRUE(Shown().at(1).startsWith(QStringLiteral("\"Calc VCF From CM\" failed: The column Amount of the table "
                                                        "DocFoods has another type than the volume tools write")))
        << Shown().at(1).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM DocFoods")), before);
    // A failed command must not leave its transaction open, or later writes would land inside it.
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
}

// ---- iphone cm builder --------------------------------------------------------------------

void AddPatchTable(MyDatabase& d, bool withShots = true)
{
    // Without withShots only usenipmeasures is left out, so a test can tell a missing column from
    // a missing table.
    d.Execute(QStringLiteral("CREATE TABLE vcfpatch (Id LONG, usecup BOOLEAN, usetsp BOOLEAN, useglass BOOLEAN, "
                             "usewineglass BOOLEAN, UsebeerMeasures BOOLEAN, IsLiquid BOOLEAN, "
                             "useliquidspecialmeasures BOOLEAN, IsPowder BOOLEAN") +
              QLatin1String(withShots ? ", usenipmeasures BOOLEAN)" : ")"));
}

// Inserts the row with its id alone and then sets the named flags one by one. Column names cannot
// be bound as parameters, so the flag goes into the SQL text while the id is bound. The update
// goes by Id: a second row of the same id would get the flags too.
void AddPatch(MyDatabase& d, int32_t id, std::initializer_list<const char*> flags)
{
    d.Execute(QStringLiteral("INSERT INTO vcfpatch (Id) VALUES (?)"), QVariantList{id});
    for (const char* flag : flags)
        d.Execute(QStringLiteral("UPDATE vcfpatch SET %1=True WHERE Id=?").arg(QLatin1String(flag)), QVariantList{id});
}

// Milk weighs 103 g for 100 mL, a density of 1.03; juice has no such second figure, so its
// measures get no weight. Of the measures already there, the marker in the description decides
// which ones a run removes: "@old" and "glass" go, the unmarked "cup" stays.
void AddAppFoods(MyDatabase& d)
{
    FoodRowTest::AddFood(d, 200, QStringLiteral("milk"), 1, {}, 100, 103);
    FoodRowTest::AddFood(d, 201, QStringLiteral("juice"), 1, {}, 100);
    FoodRowTest::AddMeasure(d, 200, QStringLiteral("@old"), 10, QStringLiteral("$PLG$"));
    FoodRowTest::AddMeasure(d, 200, QStringLiteral("cup"), 258, QStringLiteral("mine"));
    // Written by hand, but marked: it goes too.
    FoodRowTest::AddMeasure(d, 201, QStringLiteral("glass"), 200, QStringLiteral("hand $plg$ made"));
}

TEST_F(UtilityTools, TheFoodsOfThePatchTableGetOneSetOfAppMeasures)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        AddAppFoods(d);
        AddPatchTable(d);
        // IsLiquid and IsPowder are both set on purpose: "@mL" must still appear only once.
        AddPatch(d, 200, {"useglass", "IsLiquid", "IsPowder"});
        AddPatch(d, 201, {"usecup"});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    struct Expected {
        int32_t id;
        const char* measure;
        float grams;  // -32 for Null
        const char* description;
    };
    // Grams are millilitres times density: 375 * 1.03 = 386.25, 275 * 1.03 = 283.25 and 175 * 1.03
    // = 180.25. The user's cup keeps its 258. The order is that of the query, which ignores case
    // and so puts "@medium" before "@mL".
    const Expected expected[] = {
        {200, "@large glass (375mL)", 386.25f, "$PLG$"},  {200, "@medium glass (275mL)", 283.25f, "$PLG$"},
        {200, "@mL", 1.03f, "$PLG$"},                    {200, "@small glass (175mL)", 180.25f, "$PLG$"},
        {200, "cup", 258, "mine"},                       {201, "@cup", CalcFunctions::kUnknown, "$PLG$"},
    };
    // The second run must find its own marked rows and replace them; if it only added, the count
    // after the loop would be too high.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        messages.Clear();
        ASSERT_NO_FATAL_FAILURE(ClickAfterBackup("IPhoneCMBuilder"));
        EXPECT_EQ(messages.Count(), 1) << Shown().join(QLatin1Char('|')).toStdString();
        const auto rs = db->DB()->OpenRecordset(
            QStringLiteral("SELECT Id, Measure, EPWeight, Description FROM DocMeasures ORDER BY Id, Measure"));
        size_t i = 0;
        for (; !rs->IsEOF(); rs->MoveNext(), ++i) {
            // Stops at a surplus row before expected is read past its end; the comparison after
            // the loop catches too few rows.
            ASSERT_LT(i, std::size(expected));
            const Expected& e = expected[i];
            EXPECT_EQ(rs->FValueLng(QStringLiteral("Id"), 0), e.id);
            EXPECT_EQ(rs->FValueStr(QStringLiteral("Measure")), QLatin1String(e.measure));
            // The raw value is kept, because toFloat turns Null into 0 and would hide the
            // difference between no weight and a weight of zero.
            const QVariant grams = rs->FValue(QStringLiteral("EPWeight"));
            if (CalcFunctions::IsUnknown(e.grams))
                EXPECT_TRUE(grams.isNull()) << e.measure;
            else
                EXPECT_FLOAT_EQ(grams.toFloat(), e.grams) << e.measure;
            EXPECT_EQ(rs->FValueStr(QStringLiteral("Description")), QLatin1String(e.description));
        }
        rs->CloseRS();
        EXPECT_EQ(i, std::size(expected));
    }
}

TEST_F(UtilityTools, AMissingFlagColumnLeavesTheAppMeasuresAsTheyWere)
{
    path = MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        AddAppFoods(d);
        AddPatchTable(d, false);
        AddPatch(d, 200, {"usecup"});
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // This includes the marked "@old" and "glass", so the comparison shows that the columns are
    // checked before the old app measures are deleted.
    const QStringList before = Rows(QStringLiteral("SELECT * FROM DocMeasures ORDER BY Id, Measure"));
    ASSERT_NO_FATAL_FAILURE(ClickAfterBackup("IPhoneCMBuilder"));
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(Shown().at(1), QStringLiteral("The database ") + db->databasepath() +
                                 QStringLiteral(" has no vcfpatch.usenipmeasures: the app measures were left as they "
                                                "were."));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM DocMeasures ORDER BY Id, Measure")), before);

    // With the whole table gone the message names the table and no column.
    db->DB()->Execute(QStringLiteral("DROP TABLE vcfpatch"));
    messages.Clear();
    ASSERT_NO_FATAL_FAILURE(ClickAfterBackup("IPhoneCMBuilder"));
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(Shown().at(1), QStringLiteral("The database ") + db->databasepath() +
                                 QStringLiteral(" has no vcfpatch: the app measures were left as they were."));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM DocMeasures ORDER BY Id, Measure")), before);
}

TEST_F(UtilityTools, MeasureGramsWeighsAQuantityOfAHouseholdMeasure)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), {})));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    EXPECT_FLOAT_EQ(window->MeasureGrams(QStringLiteral("cup"), 2), 500);
    EXPECT_FLOAT_EQ(window->MeasureGrams(QStringLiteral("CUP"), 0.5f), 125);
    // An unknown measure gives the unknown value itself, not multiplied by the quantity of 2. A
    // cup is 250, which gives the 500 and 125 above, and case does not matter.
    EXPECT_FLOAT_EQ(window->MeasureGrams(QStringLiteral("blob"), 2), CalcFunctions::kUnknown);
}

// ---- Vollarn FFQ Processing ------------------------------------------------------------

// The FFQ database beside the food database, with its search rules: id,
// keyword (nullptr for Null), Term1, NOTTerm1.
struct FFQRuleRow {
    int32_t id;
    const char* keyword;
    const char* term;
    const char* notTerm;
};

// Builds a closed database file with the link table and, if withRules is set, the search rules;
// without it the rules argument is ignored. Term2 to Term4 and their NOT counterparts stay Null.
void MakeFFQDatabase(const QString& path, std::initializer_list<FFQRuleRow> rules, bool withRules = true)
{
    DAODBEngine::CreateDatabase(path);
    auto d = DAODBEngine::OpenDatabase(path);
    d->Execute(QStringLiteral("CREATE TABLE QuestionsXFoods (QuestionID LONG, FoodName TEXT(255), Selected BOOLEAN)"));
    // Stands for the result of an earlier run: a successful run replaces it, and a refused or
    // failed one must leave it.
    d->Execute(QStringLiteral("INSERT INTO QuestionsXFoods VALUES (99, 'old link', True)"));
    if (withRules) {
        d->Execute(QStringLiteral("CREATE TABLE FFQQuestionSearchTerms (id LONG, Keyword TEXT(100), Term1 TEXT(50), "
                                  "Term2 TEXT(50), Term3 TEXT(50), Term4 TEXT(50), NOTTerm1 TEXT(50), NOTTerm2 TEXT(50), "
                                  "NOTTerm3 TEXT(50), NOTTerm4 TEXT(50))"));
        for (const FFQRuleRow& rule : rules)
            d->Execute(QStringLiteral("INSERT INTO FFQQuestionSearchTerms (id, Keyword, Term1, NOTTerm1) VALUES (?, ?, ?, ?)"),
                       {rule.id, rule.keyword ? QVariant(QString::fromUtf8(rule.keyword)) : QVariant(),
                        rule.term ? QVariant(QString::fromUtf8(rule.term)) : QVariant(),
                        rule.notTerm ? QVariant(QString::fromUtf8(rule.notTerm)) : QVariant()});
    }
    d->CloseDB();
}

TEST_F(UtilityTools, EachQuestionIsLinkedOnceToTheFoodsItsRulesMatch)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        // The ids run from 200 up. "apple,raw" is there twice under two ids, yet each question may
        // link the name only once.
        const char* foods[] = {"apple",         "apple,raw",       "Apple,stewed::Brand", "pineapple,raw",
                               "apple,dk",      "apple,raw,red",   "apple,{raw,red}",     "apple,rawish",
                               "apple,{raw}",   "milk,soy,light",  "milk,cow",            "apple,raw"};
        int32_t id = 200;
        for (const char* food : foods)
            FoodRowTest::AddFood(d, id++, QString::fromUtf8(food));
        // A recall of that name is no food.
        StudyTest::AddRecall(d, {100, "apple,raw,green"});
    });
    const QString ffq = QFileInfo(path).absolutePath() + QStringLiteral("/VollarnDatabase.mdb");
    // Rule 1 takes names whose first word is apple, so pineapple stays out. Rule 2 also wants raw
    // as a term of its own: "apple,rawish" fails. Rule 3 drops the soy milk. Both rules of
    // question 4 match "milk,cow", which is linked once, and the last rule has no keyword and is
    // skipped.
    MakeFFQDatabase(ffq, {{1, "apple", nullptr, nullptr},
                          {2, "apple", "raw", nullptr},
                          {3, "milk", nullptr, "soy"},
                          {4, "milk", "cow", nullptr},
                          {4, "MILK", nullptr, nullptr},
                          {5, nullptr, "raw", nullptr}});
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    ASSERT_NO_FATAL_FAILURE(Click("VollarnQUICKCMd"));
    EXPECT_EQ(messages.Count(), 0) << Shown().join(QLatin1Char('|')).toStdString();
    // The list is the whole table, so it also shows that the old link of question 99 is gone and
    // that "apple,dk" is linked to no question.
    EXPECT_EQ(RowsInFile(ffq, QStringLiteral("SELECT QuestionID, FoodName, Selected FROM QuestionsXFoods ORDER BY QuestionID, "
                                         "FoodName")),
              (QStringList{QStringLiteral("1|apple|true"), QStringLiteral("1|apple,raw|true"),
                           QStringLiteral("1|apple,raw,red|true"), QStringLiteral("1|apple,rawish|true"),
                           QStringLiteral("1|Apple,stewed::Brand|true"), QStringLiteral("1|apple,{raw,red}|true"),
                           QStringLiteral("1|apple,{raw}|true"), QStringLiteral("2|apple,raw|true"),
                           QStringLiteral("2|apple,raw,red|true"), QStringLiteral("2|apple,{raw,red}|true"),
                           QStringLiteral("3|milk,cow|true"), QStringLiteral("4|milk,cow|true"),
                           QStringLiteral("4|milk,soy,light|true")}));
    EXPECT_EQ(window->ProgressBar()->Max(), 5) << "one step per rule with a keyword";
    EXPECT_EQ(window->ProgressBar()->value(), 5);
    TestSupport::SaveScreenshot(window, QStringLiteral("DBUtilsFrm-FFQ"));
}

TEST_F(UtilityTools, AnFFQDatabaseThatIsMissingOrHasNoRulesKeepsItsLinks)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 200, QStringLiteral("apple"));
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    const QString ffq = QFileInfo(path).absolutePath() + QStringLiteral("/VollarnDatabase.mdb");
    ASSERT_NO_FATAL_FAILURE(Click("VollarnQUICKCMd"));
    // Comparing the whole list proves that this is the only message and that no backup question
    // came before it.
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The FFQ database ") + ffq +
                                   QStringLiteral(" is missing: no links were changed.")});
    // Looking for the database must not create an empty file in its place.
    EXPECT_FALSE(QFile::exists(ffq));

    MakeFFQDatabase(ffq, {}, false);
    messages.Clear();
    ASSERT_NO_FATAL_FAILURE(Click("VollarnQUICKCMd"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The FFQ database ") + ffq +
                                   QStringLiteral(" has no FFQQuestionSearchTerms: no links were changed.")});
    EXPECT_EQ(RowsInFile(ffq, QStringLiteral("SELECT QuestionID, FoodName FROM QuestionsXFoods")),
              QStringList{QStringLiteral("99|old link")});

    {
        auto d = DAODBEngine::OpenDatabase(ffq);
        // The table now exists with Term1 but not all of the columns the rules need. The message
        // names NOTTerm1, though Term2 is absent as well.
        d->Execute(QStringLiteral("CREATE TABLE FFQQuestionSearchTerms (id LONG, Keyword TEXT(100), Term1 TEXT(50))"));
        d->CloseDB();
    }
    messages.Clear();
    ASSERT_NO_FATAL_FAILURE(Click("VollarnQUICKCMd"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The FFQ database ") + ffq +
                                   QStringLiteral(" has no FFQQuestionSearchTerms.NOTTerm1: no links were changed.")});
    EXPECT_EQ(RowsInFile(ffq, QStringLiteral("SELECT QuestionID, FoodName FROM QuestionsXFoods")),
              QStringList{QStringLiteral("99|old link")});
}

// A link the FFQ database refuses half way ends the run with a message, and
// the links of the last run are still there.
TEST_F(UtilityTools, AnFFQRunThatFailsHalfWayKeepsTheLastLinks)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 200, QStringLiteral("apple"));
        FoodRowTest::AddFood(d, 201, QStringLiteral("apple,raw"));
    });
    const QString ffq = QFileInfo(path).absolutePath() + QStringLiteral("/VollarnDatabase.mdb");
    MakeFFQDatabase(ffq, {{1, "apple", nullptr, nullptr}});
    {
        auto d = DAODBEngine::OpenDatabase(ffq);
        // The rule matches both foods. The link of question 1 to "apple" fits the index, and the
        // one to "apple,raw" repeats question 1 and is refused, so the failure comes after writing
        // has begun.
        d->Execute(QStringLiteral("CREATE UNIQUE INDEX OneFoodAQuestion ON QuestionsXFoods (QuestionID)"));
        d->CloseDB();
    }
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    ASSERT_NO_FATAL_FAILURE(Click("VollarnQUICKCMd"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(Shown().at(0).startsWith(QStringLiteral("\"Vollarn FFQ Processing\" failed: "))) << Shown().at(0).toStdString();
    // Neither the first new link nor the removal of the old one may survive, so the run has to be
    // undone as a whole.
    EXPECT_EQ(RowsInFile(ffq, QStringLiteral("SELECT QuestionID, FoodName FROM QuestionsXFoods")),
              QStringList{QStringLiteral("99|old link")});
}

}  // namespace
