// The analysis: the host's when it answers, else the document's own
// calculation once per opening; and the serving, volume and density values.

#include "DocumentDatabase.h"

#include "docmodel/DocumentCalculation.h"
#include "nutrition/CalcFunctions.h"

namespace DocModelTest {
namespace {

// A calculation that records its calls and gives a known weight and error.
class RecordingCalculation : public DocumentCalculation
{
public:
    // Being alive is what installs it: the constructor makes it the calculation in use and the
    // destructor takes it away again. Two at once would get in each other's way, since the end of
    // either clears the instance.
    RecordingCalculation() { SetInstance(this); }
    ~RecordingCalculation() override { SetInstance(nullptr); }
    void Calculate(DBClass&, const CompositionRef& c, const QString& docKey, int16_t& errorCode) override
    {
        // events has to be set before the first call; the fixture does so in SetUp().
        events->append(QStringLiteral("calculate ") + docKey);
        // The weight is set even when an error is reported, so that a test can see whether the
        // document discards it.
        c->SetWeight(weight);
        errorCode = error;
    }
    QStringList* events = nullptr;
    float weight = 1000.0f;
    int16_t error = 0;
};

// The host's signals and the calculation write to the same list, so a test can check the order of
// steps across both.
class DocumentClassAnalysisTest : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        calculation.events = &events;
        QObject::connect(&doc, &DocumentClass::RequestAnalysis, [this](DocumentClass*, CompositionRef& analysis) {
            events.append(QStringLiteral("analysis"));
            // With no hostAnalysis the reference is left as it came; the document then takes it
            // that no host answered and calculates itself.
            if (hostAnalysis)
                analysis = hostAnalysis;
        });
        QObject::connect(&doc, &DocumentClass::RequestUpdate, [this](DocumentClass*, bool& updated) {
            events.append(QStringLiteral("update"));
            updated = true;
        });
    }

    RecordingCalculation calculation;
    QStringList events;
    CompositionRef hostAnalysis;
};

TEST_F(DocumentClassAnalysisTest, AHostsAnalysisIsTakenAsItIs)
{
    Open();
    ASSERT_TRUE(OpenDoc(2));
    hostAnalysis = std::make_shared<Composition>();
    hostAnalysis->SetDensity(3.0f);
    int16_t code = 7;
    doc.Recalc(code);
    EXPECT_EQ(doc.Analysis(), hostAnalysis);
    // One request comes from Recalc() and one from Analysis(). The code stays 7, so Recalc()
    // leaves it alone when the host answers.
    EXPECT_EQ(events, (QStringList{QStringLiteral("analysis"), QStringLiteral("analysis")})) << "no update";
    EXPECT_EQ(code, 7);
    EXPECT_EQ(hostAnalysis->Density(), 3.0f);
}

TEST_F(DocumentClassAnalysisTest, WithoutAHostTheDocumentCalculatesItselfOncePerOpening)
{
    Open();
    ASSERT_TRUE(OpenDoc(2));
    int16_t code = 0;
    doc.Recalc(code);
    const CompositionRef first = doc.Analysis();
    doc.Recalc(code);
    EXPECT_EQ(doc.Analysis(), first);
    // Recalc() and Analysis(), called in turn, ask the host four times, but the update and the
    // calculation follow the first request alone. The later calls return the result kept from it.
    EXPECT_EQ(events, (QStringList{QStringLiteral("analysis"), QStringLiteral("update"), QStringLiteral("calculate 2"),
                                   QStringLiteral("analysis"), QStringLiteral("analysis"), QStringLiteral("analysis")}));
    EXPECT_EQ(first->Weight(), 1000.0f);
    EXPECT_EQ(code, 0);

    ASSERT_TRUE(OpenDoc(2));
    events.clear();
    // first still holds the old object, so a new one cannot have the same address and the
    // comparison is reliable.
    EXPECT_NE(doc.Analysis(), first) << "a new opening calculates again";
    EXPECT_TRUE(events.contains(QStringLiteral("calculate 2")));
}

TEST_F(DocumentClassAnalysisTest, ACalculationErrorLeavesEveryNutrientUnknown)
{
    Open();
    ASSERT_TRUE(OpenDoc(2));
    calculation.error = 3;
    int16_t code = 0;
    doc.Recalc(code);
    EXPECT_EQ(code, 3);
    const CompositionRef analysis = doc.Analysis();
    // The error wins over the figures: the 1000 set by the calculation is replaced by -32, while
    // the code 3 reaches the caller.
    EXPECT_EQ(analysis->Weight(), -32.0f) << "the calculation's 1000 g";
}

TEST_F(DocumentClassAnalysisTest, TheSelfCalculationSetsDensityAndServeWeight)
{
    Open();
    ASSERT_TRUE(OpenDoc(2));
    // Set before the first Analysis(), as the document calculates once per opening. Four serves of
    // 1000 g give 1000 / 4 = 250 g each, and 103 g in 100 ml give 103 / 100 = 1.03.
    doc.SetDataProperty(QStringLiteral("ServeType"), QStringLiteral("NumServes"));
    doc.SetDataProperty(QStringLiteral("ServeValue"), 4.0f);
    doc.SetDataProperty(QStringLiteral("VolumeG"), 103.0f);
    doc.SetDataProperty(QStringLiteral("VolumeML"), 100.0f);
    const CompositionRef analysis = doc.Analysis();
    EXPECT_FLOAT_EQ(analysis->servewt(), 250.0f);
    EXPECT_FLOAT_EQ(analysis->Density(), 1.03f);
}

TEST_F(DocumentClassAnalysisTest, UpdateDocAnalysisDeletesOnlyThatDocumentsStoredAnalyses)
{
    Open(3, [](MyDatabase& d) {
        RawSql(d, "CREATE TABLE DocAnalyses (DocID INTEGER, Nutrient INTEGER);"
                  "INSERT INTO DocAnalyses VALUES (42, 1), (42, 2), (43, 1);");
    });
    ASSERT_TRUE(OpenDoc(2));
    int32_t id = 42;
    // The id given decides, not the document that is open: 2 is open, the rows of 42 go and that
    // of 43 stays.
    doc.UpdateDocAnalysis(id);
    EXPECT_EQ(Count(QStringLiteral("DocAnalyses"), QStringLiteral("DocID=42")), 0);
    EXPECT_EQ(Count(QStringLiteral("DocAnalyses"), QStringLiteral("DocID=43")), 1);
}

// ---- Serving, volume and density ---------------------------------------------------------

struct ServingCase {
    const char* why;
    QVariant serveType;
    // A number of serves or a serve weight in grams, depending on serveType.
    float serveValue;
    float analysisWeight;
    float expectServewt;
    float expectServes;
};

class DocumentServing : public ::testing::TestWithParam<ServingCase>
{
};

// The type says which of the pair ServeValue is; the other follows from the analysis's weight. The
// analysis comes through the signal, so no database is needed.
TEST_P(DocumentServing, OneOfThePairIsStoredTheOtherDerived)
{
    const ServingCase& c = GetParam();
    DocumentClass doc;
    auto analysis = std::make_shared<Composition>();
    analysis->SetWeight(c.analysisWeight);
    QObject::connect(&doc, &DocumentClass::RequestAnalysis,
                     [analysis](DocumentClass*, CompositionRef& answer) { answer = analysis; });
    doc.SetDataProperty(QStringLiteral("ServeType"), c.serveType);
    doc.SetDataProperty(QStringLiteral("ServeValue"), c.serveValue);
    EXPECT_FLOAT_EQ(doc.servewt(), c.expectServewt);
    EXPECT_FLOAT_EQ(doc.NumberOfServes(), c.expectServes);
}

// The derived value is the weight divided by the stored one: 1000 / 4 = 250 serve grams, or 1000 /
// 250 = 4 serves. A stored 0 gives -32 for the derived value instead of a division by zero, and an
// empty type is taken as a weight.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentServing,
    ::testing::Values(ServingCase{"four serves of 1000 g", QStringLiteral("NumServes"), 4, 1000, 250, 4},
                      ServingCase{"serve type in lower case", QStringLiteral("numserves"), 4, 1000, 250, 4},
                      ServingCase{"a serve weight of 250 g", QStringLiteral("Weight"), 250, 1000, 250, 4},
                      ServingCase{"no serves", QStringLiteral("NumServes"), 0, 1000, -32, 0},
                      ServingCase{"a serve weight of 0 g", QStringLiteral("Weight"), 0, 1000, 0, -32},
                      ServingCase{"a serve weight of 0 g of an empty analysis", QVariant(), 0, 0, 0, -32}));

TEST(DocumentVolume, DensityAndServeVolume)
{
    DocumentClass doc;
    doc.SetDataProperty(QStringLiteral("VolumeG"), 103.0f);
    doc.SetDataProperty(QStringLiteral("VolumeML"), 100.0f);
    doc.SetDataProperty(QStringLiteral("ServeType"), QStringLiteral("Weight"));
    doc.SetDataProperty(QStringLiteral("ServeValue"), 206.0f);
    EXPECT_FLOAT_EQ(doc.Density(), 1.03f);
    // 206 g at 1.03 g per ml are 200 ml.
    EXPECT_FLOAT_EQ(doc.ServeVolume(), 200.0f);
    doc.SetDataProperty(QStringLiteral("VolumeML"), 0.0f);
    // A volume of 0 gives -32 instead of a division by zero.
    EXPECT_EQ(doc.Density(), -32.0f);
    doc.SetDataProperty(QStringLiteral("ServesPerPack"), QStringLiteral("6"));
    EXPECT_EQ(doc.ServesPerPack(), 6.0f);
}

TEST(DocumentVolume, IsLiquidIsTrueOnlyForABoolean)
{
    DocumentClass doc;
    EXPECT_FALSE(doc.IsLiquid()) << "missing";
    // A text is not converted, so "yes" counts as false like a missing value.
    doc.SetDataProperty(QStringLiteral("IsLiquid"), QStringLiteral("yes"));
    EXPECT_FALSE(doc.IsLiquid());
    doc.SetDataProperty(QStringLiteral("IsLiquid"), true);
    EXPECT_TRUE(doc.IsLiquid());
}

TEST(DocumentVolume, AServeWeightGivenAsksForNoAnalysis)
{
    DocumentClass doc;
    int requests = 0;
    QObject::connect(&doc, &DocumentClass::RequestAnalysis, [&requests](DocumentClass*, CompositionRef&) { ++requests; });
    doc.SetDataProperty(QStringLiteral("ServeType"), QStringLiteral("Weight"));
    doc.SetDataProperty(QStringLiteral("ServeValue"), 80.0f);
    EXPECT_EQ(doc.servewt(), 80.0f);
    // The stored weight answers servewt() by itself; the weight of the whole is needed when a
    // number of serves is stored.
    EXPECT_EQ(requests, 0);
}

TEST(DocumentCalculatedAnalysis, LoadingTheRowsLeavesTheTotalsUnknownThenStartsThemAfresh)
{
    DocumentClass doc;
    doc.ForgetCalculatedAnalysis(3);
    ASSERT_TRUE(doc.GetCalculatedAnalysis()) << "a document with no totals gets empty ones";
    EXPECT_EQ(doc.GetCalculatedAnalysis()->doctype(), 3);
    EXPECT_EQ(doc.GetCalculatedAnalysis()->Weight(), CalcFunctions::kUnknown);

    const CompositionRef stored = std::make_shared<Composition>();
    stored->SetDoctype(5);
    stored->SetWeight(250.0f);
    doc.SetCalculatedAnalysis(stored);
    // The kind given counts when there are no totals yet. Here they exist, so 3 is ignored, the
    // kind stays 5 and the same object has its weight made unknown.
    doc.ForgetCalculatedAnalysis(3);
    EXPECT_EQ(doc.GetCalculatedAnalysis(), stored) << "the totals stored are kept, their figures unknown";
    EXPECT_EQ(stored->Weight(), CalcFunctions::kUnknown);
    EXPECT_EQ(stored->doctype(), 5) << "of their own kind";

    // Unlike forgetting, starting afresh puts a new object in place, of the kind given.
    doc.StartCalculatedAnalysis(4);
    ASSERT_TRUE(doc.GetCalculatedAnalysis());
    EXPECT_NE(doc.GetCalculatedAnalysis(), stored) << "new totals, not the loaded document's";
    EXPECT_EQ(doc.GetCalculatedAnalysis()->doctype(), 4);
}

}  // namespace
}  // namespace DocModelTest
