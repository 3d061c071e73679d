// Cleaning typed label text, the case styles, and the country-of-origin,
// date-marking and net-weight statements.

#include "LabelSpecFixture.h"

#include "core/DebugMod.h"
#include "core/KvNumerics.h"
#include "support/FakeClock.h"

#include <QFile>

namespace LabelModelTest {
namespace {

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores.
struct LabelTextCase {
    const char* name;
    QString text;
    QString expected;
};

class FormatLabelStrTest : public ::testing::TestWithParam<LabelTextCase>
{
};

TEST_P(FormatLabelStrTest, CleansTypedText)
{
    EXPECT_EQ(LabelSpec::FormatLabelStr(GetParam().text), GetParam().expected);
}

// In the first row the blank before the comma goes and one is put after it, the bracket gets a
// blank in front and loses the one inside, and the final " ." disappears. The last stop goes only
// if it is the very last character: "Contains milk. " ends in a blank, so its stop stays while the
// blank is trimmed. Longer runs of blanks shrink to two, not to one.
INSTANTIATE_TEST_SUITE_P(
    LabelText, FormatLabelStrTest,
    ::testing::Values(
        LabelTextCase{"BlanksAndStopsAgainstPunctuationGo", QStringLiteral("Salt ,sugar( 5 %) ."), QStringLiteral("Salt, sugar (5 %)")},
        LabelTextCase{"CommasGetABlankAndTheLastStopGoes", QStringLiteral("Water,sugar,salt."), QStringLiteral("Water, sugar, salt")},
        LabelTextCase{"ABlankBeforeACommaInBracketsGoes", QStringLiteral("Flour (wheat , rye)"), QStringLiteral("Flour (wheat, rye)")},
        LabelTextCase{"ACommaBeforeABracket", QStringLiteral("x ,( y"), QStringLiteral("x, (y")},
        LabelTextCase{"ALeadingBracketKeepsNoBlank", QStringLiteral("(serve cold)"), QStringLiteral("(serve cold)")},
        LabelTextCase{"ThreeBlanksLeaveTwo", QStringLiteral("a   b"), QStringLiteral("a  b")},
        LabelTextCase{"FourBlanksLeaveTwo", QStringLiteral("a    b"), QStringLiteral("a  b")},
        LabelTextCase{"AStopBetweenWordsStays", QStringLiteral("Wheat flour.Sugar"), QStringLiteral("Wheat flour.Sugar")},
        LabelTextCase{"AStopBeforeATrailingBlankStays", QStringLiteral("Contains milk. "), QStringLiteral("Contains milk.")},
        LabelTextCase{"LineBreaksGoWithoutABlank", QStringLiteral("Keep cool.\r\nStore dry"), QStringLiteral("Keep cool.Store dry")},
        LabelTextCase{"ABracketAfterAStopLosesTheStop", QStringLiteral("Oil (canola)."), QStringLiteral("Oil (canola)")},
        LabelTextCase{"SquareBracketsGetABlank", QStringLiteral("Spices[pepper]"), QStringLiteral("Spices [pepper]")},
        LabelTextCase{"EmptyStaysEmpty", QString(), QString()}),
    [](const ::testing::TestParamInfo<LabelTextCase>& info) { return std::string(info.param.name); });

struct CaseStyleCase {
    const char* name;
    // A plain number and not the named style, so that rows can also hold values outside the known
    // styles, such as 5 and -1.
    int32_t style;
    QString text;
    QString expected;
};

class ApplyCaseStyleTest : public ::testing::TestWithParam<CaseStyleCase>
{
};

TEST_P(ApplyCaseStyleTest, PutsTheTextInTheStyle)
{
    // ApplyCaseStyle changes its argument in place, so it is given a copy of the parameter, which
    // is const.
    QString text = GetParam().text;
    LabelSpec::ApplyCaseStyle(text, GetParam().style);
    EXPECT_EQ(text, GetParam().expected);
}

// A word starts after a blank, bracket, dash or the question mark that opens a name of unknown
// share. Style 2 passes over leading blanks and dashes to capitalise the first word and leaves
// later names alone. Numbers that are no known style leave the text as typed.
INSTANTIATE_TEST_SUITE_P(
    LabelText, ApplyCaseStyleTest,
    ::testing::Values(
        CaseStyleCase{"LowerCase", 0, QStringLiteral("Wheat FLOUR"), QStringLiteral("wheat flour")},
        CaseStyleCase{"UpperCase", 1, QStringLiteral("Wheat flour"), QStringLiteral("WHEAT FLOUR")},
        CaseStyleCase{"FirstWordSkipsTheIndent", 2, QStringLiteral("  - sugars"), QStringLiteral("  - Sugars")},
        CaseStyleCase{"AllWordsAfterBlanksAndBrackets", 3, QStringLiteral("vitamin b12 (cobalamin)"),
                  QStringLiteral("Vitamin B12 (Cobalamin)")},
        CaseStyleCase{"AllWordsAfterADash", 3, QStringLiteral("energy-dense"), QStringLiteral("Energy-Dense")},
        CaseStyleCase{"AllWordsOfNamesOfUnknownShare", 3, QStringLiteral("?tomatoes?, cucumber, ?olive oil?"),
                      QStringLiteral("?Tomatoes?, Cucumber, ?Olive Oil?")},
        CaseStyleCase{"FirstWordOfANameOfUnknownShare", 2, QStringLiteral("?tomatoes?, ?olive oil?"),
                      QStringLiteral("?Tomatoes?, ?olive oil?")},
        CaseStyleCase{"AsEntered", 4, QStringLiteral("vitamin b12 (COBALAMIN)"), QStringLiteral("vitamin b12 (COBALAMIN)")},
        CaseStyleCase{"AnyOtherNumberAsTyped", 5, QStringLiteral("vitamin b12 (COBALAMIN)"), QStringLiteral("vitamin b12 (COBALAMIN)")},
        CaseStyleCase{"ANegativeNumberAsTyped", -1, QStringLiteral("eNeRgY"), QStringLiteral("eNeRgY")}),
    [](const ::testing::TestParamInfo<CaseStyleCase>& info) { return std::string(info.param.name); });

class LabelSpecStatementTextTest : public LabelSpecTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, since Bind works on what it prepares. The day is fixed
        // before binding, so the expected dates hold whenever the tests are run.
        LabelSpecTest::SetUp();
        clock.today = QDate(2013, 3, 1);
        Bind();
    }
    // A member, so it exists before SetUp runs and lasts as long as the test does.
    TestSupport::FakeClock clock;
};

TEST_F(LabelSpecStatementTextTest, CountryOfOriginTemplates)
{
    // Types 1 and 8 give a text while 0 and 9, just outside them, give none, and neither do a
    // negative or missing type. A missing country does not suppress the statement; it prints "?"
    // in its place.
    struct Case {
        const char* name;
        int32_t type;
        QString country;
        QString expected;
    } cases[] = {
        {"made in, trimmed", 1, QStringLiteral(" New Zealand "), QStringLiteral("Made in New Zealand")},
        {"made in, no country", 1, QString(), QStringLiteral("Made in ?")},
        {"packaged from imported", 6, QStringLiteral("Australia"),
         QStringLiteral("Packaged in Australia from Imported and Local Ingredients")},
        {"product of", 8, QStringLiteral("Fiji"), QStringLiteral("Product of Fiji")},
        {"template 0", 0, QStringLiteral("Fiji"), QString()},
        {"template 9", 9, QStringLiteral("Fiji"), QString()},
        {"negative", -1, QStringLiteral("Fiji"), QString()},
        {"not set", KvNumerics::MissingLong, QStringLiteral("Fiji"), QString()},
    };
    // As entered first, so the templates' own capitals are what is compared; the upper-case style
    // is tried afterwards on one template.
    label->SetCountryOfOriginCase(LabelSpec::CaseAsEntered);
    for (const Case& c : cases) {
        doc.SetCountryOfOriginStatementType(c.type);
        doc.SetCountryOfOrigin(c.country);
        EXPECT_EQ(label->CountryOfOriginStatement(), c.expected) << c.name;
    }
    label->SetCountryOfOriginCase(LabelSpec::CaseUpper);
    doc.SetCountryOfOriginStatementType(1);
    doc.SetCountryOfOrigin(QString());
    EXPECT_EQ(label->CountryOfOriginStatement(), QStringLiteral("MADE IN ?"));
}

TEST_F(LabelSpecStatementTextTest, AStoredTemplatePastTheLastGivesNoStatementAndAWarningNamingTheDocument)
{
    DebugMod::WriteLog(QStringLiteral("START"), true, true);
    doc.SetCountryOfOriginStatementType(12);
    doc.SetCountryOfOrigin(QStringLiteral("Fiji"));
    // This call has to come before the log is read, because asking for the statement is what
    // writes the warning.
    EXPECT_EQ(label->CountryOfOriginStatement(), QString());
    QFile log(DebugMod::LogFilePath());
    // Stops the test when the log cannot be opened; reading on would compare an empty text and
    // hide the real cause.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The quoted name is that of the fixture's document, and 12 is the stored type, so the warning
    // tells which document to correct.
    EXPECT_TRUE(text.contains(QStringLiteral("\"Choc chip cookie\" holds the country-of-origin statement type 12")))
        << text.toStdString();
}

TEST_F(LabelSpecStatementTextTest, ShelfLifeCountsFromTheClocksToday)
{
    // Ten days from 1 March give 11 March, and 0 days give today's date itself. Missing days print
    // "?" after the words, but a missing type or type 0 gives no statement even when the days are
    // known.
    struct Case {
        const char* name;
        int32_t type;
        int32_t days;
        int32_t style;
        QString expected;
    } cases[] = {
        {"best before as entered", 2, 10, LabelSpec::CaseAsEntered, QStringLiteral("Best Before 11 Mar 2013")},
        {"best before upper case", 2, 10, LabelSpec::CaseUpper, QStringLiteral("BEST BEFORE 11 MAR 2013")},
        {"use by without days", 1, KvNumerics::MissingLong, LabelSpec::CaseAllWordsCaps, QStringLiteral("Use By ?")},
        {"another type gives the date alone", 3, 0, LabelSpec::CaseAsEntered, QStringLiteral("01 Mar 2013")},
        {"no type", KvNumerics::MissingLong, 10, LabelSpec::CaseAsEntered, QString()},
        {"type 0", 0, 10, LabelSpec::CaseAsEntered, QString()},
    };
    for (const Case& c : cases) {
        label->SetDateMarkingCase(c.style);
        doc.SetLabelShelfLifeType(c.type);
        doc.SetLabelShelfLife(c.days);
        EXPECT_EQ(label->ShelfLifeStatement(), c.expected) << c.name;
    }
}

TEST_F(LabelSpecStatementTextTest, DateMarkingWordsFollowTheType)
{
    // The type is handed back as stored, also for 3 and for a missing one; just types 1 and 2 have
    // words.
    const std::pair<int32_t, QString> cases[] = {
        {1, QStringLiteral("Use By")}, {2, QStringLiteral("Best Before")}, {3, QString()}, {KvNumerics::MissingLong, QString()}};
    for (const auto& [type, words] : cases) {
        doc.SetLabelShelfLifeType(type);
        EXPECT_EQ(label->DateMarkingType(), type);
        EXPECT_EQ(label->DateMarkingWords(), words) << type;
    }
}

TEST_F(LabelSpecStatementTextTest, NetWeightStatement)
{
    // The weight stays in grams above a thousand and keeps its decimal: 1250.5 is not turned into
    // kilograms. An unknown or negative weight gives no statement, not one with a question mark.
    const std::pair<float, QString> cases[] = {{500.0f, QStringLiteral("Net Weight: 500g")},
                                               {1250.5f, QStringLiteral("Net Weight: 1250.5g")},
                                               {CalcFunctions::kUnknown, QString()},
                                               {-40.0f, QString()}};
    for (const auto& [weight, expected] : cases) {
        doc.SetLabelNetWeight(weight);
        EXPECT_EQ(label->NetWeightStatement(), expected) << weight;
    }
    // The style covers the finished text, so the unit is put in capitals together with the words.
    label->SetNetWeightCase(LabelSpec::CaseUpper);
    doc.SetLabelNetWeight(500.0f);
    EXPECT_EQ(label->NetWeightStatement(), QStringLiteral("NET WEIGHT: 500G"));
}

// A standard-edition database keeps no country of origin, date marking or
// net weight, nor the styles of their statements.
class StandardEditionStatementTest : public LabelSpecStatementTextTest
{
protected:
    // Googletest calls this once before the first test of the suite, so the tests below share a
    // database of this edition while the classes above keep theirs.
    static void SetUpTestSuite() { SetUpSuite(4); }
};

TEST_F(StandardEditionStatementTest, TheStatementsAreEmptyWithoutReadingAStyle)
{
    // The remaining checks mean something only for a database without these settings, so the test
    // stops here if it has them.
    ASSERT_FALSE(label->HasDateAndOriginSettings());
    EXPECT_EQ(label->CountryOfOriginStatement(), QString());
    EXPECT_EQ(label->ShelfLifeStatement(), QString());
    EXPECT_EQ(label->NetWeightStatement(), QString());
    // The empty message list is how the test sees that no absent style was asked for.
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
}  // namespace LabelModelTest
