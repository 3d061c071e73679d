// The typed properties over the named values: record, person, interview,
// status and labelling values, label groups and name variants.

#include "core/AppEvents.h"
#include "core/FatalAssertion.h"
#include "core/KvNumerics.h"
#include "core/TextDictionary.h"
#include "core/VariantArray.h"
#include "core/Win32API.h"
#include "docmodel/DocumentClass.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Reads and writes the typed properties of a document in memory, mostly by setting a named value
// and reading the property built on it. The cases fix how each property treats a value that is
// absent, of another type or out of range: some return a default, some raise an error and some end
// in a failed assertion. Tests of name variants and of their fault follow. The runtime is reset
// before each test of this fixture, and each gets a new document.
class DocumentPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    DocumentClass doc;
};

// The type decides, not the number: 7 as a 16-bit integer or as text gives -1, and only the 32-bit
// 7 is returned. Code that sets this value must take care which integer type it puts in.
TEST_F(DocumentPropertiesTest, BasedOnTemplateIdNamesATemplateOnlyAsA32BitInteger)
{
    doc.SetDataProperty(QStringLiteral("BasedOnTemplateID"), QVariant::fromValue<int16_t>(7));
    EXPECT_EQ(doc.BasedOnTemplateID(), -1);
    doc.SetDataProperty(QStringLiteral("BasedOnTemplateID"), QVariant::fromValue<int32_t>(7));
    EXPECT_EQ(doc.BasedOnTemplateID(), 7);
    doc.SetDataProperty(QStringLiteral("BasedOnTemplateID"), QStringLiteral("7"));
    EXPECT_EQ(doc.BasedOnTemplateID(), -1);
}

// A document that was never opened lacks the values an open always gives.
TEST_F(DocumentPropertiesTest, ANeverOpenedDocumentRaisesForTheValuesAnOpenGives)
{
    // These three are the exceptions: they read as empty text on a new document instead of raising
    // an error.
    EXPECT_EQ(doc.UserID(), QString());
    EXPECT_EQ(doc.userid2(), QString());
    EXPECT_EQ(doc.FirstName(), QString());
    struct Case {
        const char* name;
        std::function<void()> read;
        int error;
    };
    // The error number is part of what callers see. InterviewType, InterviewScript and Gender
    // raise 13 and the other five raise 94, so giving one of them a quiet default would fail here.
    const Case cases[] = {
        {"InterviewType", [&] { doc.InterviewType(); }, 13},
        {"InterviewScript", [&] { doc.InterviewScript(); }, 13},
        {"DateCreated", [&] { doc.DateCreated(); }, 94},
        {"DateLastModified", [&] { doc.DateLastModified(); }, 94},
        {"UserName", [&] { doc.UserName(); }, 94},
        {"AllowFoodSelectionsFromDatasources", [&] { doc.AllowFoodSelectionsFromDatasources(); }, 94},
        {"IsShowInIngredientStatement", [&] { doc.IsShowInIngredientStatement(); }, 94},
        {"Gender", [&] { doc.Gender(); }, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestSupport::ErrorOf(c.read), c.error) << c.name;
}

// Text is converted when it is read, not when it is set: "twelve" is accepted as the value, and
// error 13 comes only from the getter.
TEST_F(DocumentPropertiesTest, InterviewTypeReadsTheNumberInText)
{
    doc.SetDataProperty(QStringLiteral("InterviewType"), QStringLiteral("12"));
    EXPECT_EQ(doc.InterviewType(), 12);
    doc.SetDataProperty(QStringLiteral("InterviewType"), QStringLiteral("twelve"));
    EXPECT_EQ(TestSupport::ErrorOf([&] { doc.InterviewType(); }), 13);
    doc.SetInterviewScript(4);
    EXPECT_EQ(doc.InterviewScript(), 4);
}

TEST_F(DocumentPropertiesTest, GenderIsTheFirstElementOfThePersonArray)
{
    // The array has eleven elements, index 0 to 10. Gender takes index 1; index 0 holds a number,
    // so a reader that starts at 0 would return the wrong element.
    QVariantList person(11);
    person[0] = QVariant::fromValue<int16_t>(1);
    person[1] = QStringLiteral("F");
    doc.SetDataProperty(QStringLiteral("PersonInfo"), QVariant::fromValue(VariantArray(VariantKind::Variant, 0, person)));
    EXPECT_EQ(doc.Gender(), QStringLiteral("F"));
}

// Nothing is stored for the status here, so the text is put together on reading: "Unknown by " and
// the login name of the current user.
TEST_F(DocumentPropertiesTest, TheStatusIsAlwaysUnknown)
{
    EXPECT_EQ(doc.CurrentStatus(), 0);
    EXPECT_EQ(doc.CurrentStatusStr(), QStringLiteral("Unknown"));
    EXPECT_EQ(doc.CurrentStatusInfoMsg(), QStringLiteral("Unknown by ") + Win32API::GetLoginName())
        << "a document nobody saved names the person working now";
    EXPECT_FALSE(doc.StatusLastModifiedUserName().contains(QLatin1Char('<')));
}

TEST_F(DocumentPropertiesTest, WritingTheStatusOfADocumentNeverSavedDoesNothing)
{
    // The spy has to exist before the status is set, or a signal sent by the setter would go
    // unrecorded.
    QSignalSpy changed(&AppEvents::Instance(), &AppEvents::DocumentChanged);
    doc.SetCurrentStatus(3);
    EXPECT_EQ(changed.count(), 0);
    // The call leaves no trace: 3 isn't kept, no listener is told and the document doesn't ask to
    // be saved.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.CurrentStatus(), 0);
}

// Absent labelling values don't raise errors. Four of the flags default to true and four to false,
// texts are empty, the net weight is -32 and the whole numbers are MissingLong.
TEST_F(DocumentPropertiesTest, LabellingValuesOfADocumentThatHoldsNone)
{
    // A name with "!" marks a flag that must be false. Its lambda does the negation, so the loop
    // can expect true for every entry and the name still tells which default failed.
    const std::pair<const char*, std::function<bool()>> flags[] = {
        {"IsShowServeSizeInNIP", [&] { return doc.IsShowServeSizeInNIP(); }},
        {"IsShowServesPerPackInNIP", [&] { return doc.IsShowServesPerPackInNIP(); }},
        {"IsShowPerServeInNIP", [&] { return doc.IsShowPerServeInNIP(); }},
        {"IsShowPer100gInNIP", [&] { return doc.IsShowPer100gInNIP(); }},
        {"!IsShowDIInNIP", [&] { return !doc.IsShowDIInNIP(); }},
        {"!IsShowPer100mlInNIP", [&] { return !doc.IsShowPer100mlInNIP(); }},
        {"!IsAutoUseDocNameInCI", [&] { return !doc.IsAutoUseDocNameInCI(); }},
        {"!IsShowPomra", [&] { return !doc.IsShowPomra(); }},
    };
    for (const auto& [name, holds] : flags)
        EXPECT_TRUE(holds()) << name;
    for (const QString& text : {doc.ServingSizeDescription(), doc.LabelName(), doc.StorageInstructions(),
                                doc.PreparationInstructions(), doc.LabelFootnotes(), doc.LabelDescription(),
                                doc.IngredientStatementOverride(), doc.CountryOfOrigin(), doc.DeclarationName(),
                                doc.CompoundIngredientStatementGE5()})
        EXPECT_EQ(text, QString());
    EXPECT_EQ(doc.LabelNetWeight(), -32.0f);
    for (int32_t number : {doc.LabelShelfLife(), doc.LabelSecondaryShelfLife(), doc.LabelShelfLifeType(),
                           doc.CountryOfOriginStatementType()})
        EXPECT_EQ(number, KvNumerics::MissingLong);
}

// Each property has its own rule for odd input. "maybe" is no Boolean, so the flag falls back to
// its default true, while the text "False" is understood. A net weight of -5 becomes -32 but 0
// stays 0. The shelf life takes no text, so "7" is missing, unlike InterviewType, which converts
// text.
TEST_F(DocumentPropertiesTest, StoredLabellingValuesConvertByTheirRules)
{
    struct Case {
        const char* name;
        const char* valueName;
        QVariant stored;
        std::function<QVariant()> read;
        QVariant expected;
    };
    // The value name can differ from the property's name, as with IlistName behind
    // DeclarationName. Results are wrapped in QVariant so that flags, numbers and texts fit one
    // table.
    const Case cases[] = {
        {"a Boolean stored as text that is none reads its default", "IsShowPerServeInNIP", QStringLiteral("maybe"),
         [&] { return QVariant(doc.IsShowPerServeInNIP()); }, true},
        {"a Boolean stored as the text False", "IsShowPerServeInNIP", QStringLiteral("False"),
         [&] { return QVariant(doc.IsShowPerServeInNIP()); }, false},
        {"a negative net weight is unknown", "NetWeight", -5.0f, [&] { return QVariant(doc.LabelNetWeight()); },
         -32.0f},
        {"a net weight of 0", "NetWeight", 0.0f, [&] { return QVariant(doc.LabelNetWeight()); }, 0.0f},
        {"a shelf life in text is missing", "ShelfLifeDays", QStringLiteral("7"),
         [&] { return QVariant(doc.LabelShelfLife()); }, KvNumerics::MissingLong},
        {"a shelf life of 7", "ShelfLifeDays", 7, [&] { return QVariant(doc.LabelShelfLife()); }, 7},
        {"the declaration name", "IlistName", QStringLiteral("Sugar"), [&] { return QVariant(doc.DeclarationName()); },
         QStringLiteral("Sugar")},
        {"the statement for 5 % or more is the stored compound statement", "IListSubIngredientStatement",
         QStringLiteral("flour, water"), [&] { return QVariant(doc.CompoundIngredientStatementGE5()); },
         QStringLiteral("flour, water")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambdas hold doc by reference and run after this line, so they see the value just
        // set. All cases share one document, and the second IsShowPerServeInNIP case overwrites
        // the first.
        doc.SetDataProperty(QString::fromUtf8(c.valueName), c.stored);
        EXPECT_EQ(c.read(), c.expected);
    }
}

// Setting 0 is accepted; the assertion fails when the property is read.
TEST_F(DocumentPropertiesTest, AnIngredientTypeOfZeroIsAFaultOfTheProgram)
{
    doc.SetDataProperty(QStringLiteral("IngredientType"), 4);
    EXPECT_EQ(doc.IngredientType(), 4);
    doc.SetDataProperty(QStringLiteral("IngredientType"), 0);
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { doc.IngredientType(); }), QStringLiteral("DocC878374"));
}

TEST_F(DocumentPropertiesTest, IngredientGroupsAreNamesEachFollowedBySemicolon)
{
    // Split at the semicolons this gives " a ", " ", "b" and an empty end. Names are trimmed and
    // empty ones dropped, which leaves a and b.
    doc.SetDataProperty(QStringLiteral("IngredientGroups"), QStringLiteral(" a ; ;b;"));
    EXPECT_EQ(doc.IngredientGroups().Keys(), QList<QString>({QStringLiteral("a"), QStringLiteral("b")}));

    TextDictionary groups(TextDictionary::Compare::Text);
    groups.Add(QStringLiteral("a"), QStringLiteral("a"));
    groups.Add(QStringLiteral("b"), QStringLiteral("b"));
    doc.SetIngredientGroups(groups);
    // The last name gets its semicolon too. An empty dictionary is written as an empty text, which
    // reads back as no groups.
    EXPECT_EQ(doc.DataProperty(u"IngredientGroups"), QVariant(QStringLiteral("a;b;")));
    doc.SetIngredientGroups(TextDictionary(TextDictionary::Compare::Text));
    EXPECT_EQ(doc.DataProperty(u"IngredientGroups"), QVariant(QString()));
    EXPECT_EQ(doc.IngredientGroups().Count(), 0);
}

// One set of names and the keys expected after the variants are added, in order. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct VariantsCase {
    const char* name;
    QStringList names;
    QStringList expected;
};

class NameVariantsTest : public ::testing::TestWithParam<VariantsCase> {};

// The number forms come first because they get brackets as well: two names and four forms make six
// keys, and their bracketed copies bring the total to twelve.
TEST_P(NameVariantsTest, AddsNumberFormsThenBracketedForms)
{
    TextDictionary names(TextDictionary::Compare::Text);
    for (const QString& n : GetParam().names)
        names.Add(n, n);
    // The variants are added to the dictionary passed in, behind the names it already holds.
    DocumentClass::AddNameVariants(&names);
    EXPECT_EQ(names.Keys(), GetParam().expected);
}

// Strawberry gains an S and also turns Y into IES; Cherries loses its S and also turns IES into Y.
// The forms are made in capitals but keys compare without regard to case, so EGGS from Egg finds
// Eggs there and isn't added again. A name of one character gets no number form, just its
// brackets.
INSTANTIATE_TEST_SUITE_P(
    Names, NameVariantsTest,
    ::testing::Values(
        VariantsCase{"StrawberryAndCherries",
                     {"Strawberry", "Cherries"},
                     {"Strawberry", "Cherries", "STRAWBERRYS", "STRAWBERRIES", "CHERRIE", "CHERRY", "<Strawberry>",
                      "<Cherries>", "<STRAWBERRYS>", "<STRAWBERRIES>", "<CHERRIE>", "<CHERRY>"}},
        VariantsCase{"EggAndEggsAreEachOthersForms", {"Egg", "Eggs"}, {"Egg", "Eggs", "<Egg>", "<Eggs>"}},
        VariantsCase{"OneCharacter", {"X"}, {"X", "<X>"}}, VariantsCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty dictionary is valid input and stays empty, but a null pointer fails an assertion.
TEST(NameVariantsFaultTest, NoDictionaryIsAFaultOfTheProgram)
{
    EXPECT_EQ(TestSupport::FailedAssertionTag([] { DocumentClass::AddNameVariants(nullptr); }),
              QStringLiteral("DOC8374837"));
}

}  // namespace
