// The document's store of named values, its identity and binding, the
// names of values addressed by number, and its goal views.

#include "core/FatalAssertion.h"
#include "core/TextDictionary.h"
#include "core/VariantArray.h"
#include "DocumentFakes.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/NamedValues.h"
#include "nutrition/NutList.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace DocModelTest;

namespace {

// The document is bound to no database unless a test binds it, so these tests see only what it
// holds in memory.
class DocumentValuesTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    DocumentClass doc;
};

TEST_F(DocumentValuesTest, NamesMatchWithoutRegardToCase)
{
    doc.SetDataProperty(QStringLiteral("Foo"), QStringLiteral("bar"));
    EXPECT_EQ(doc.DataProperty(u"FOO"), QVariant(QStringLiteral("bar")));
    // The second write uses another spelling and another kind. It must replace the text under the
    // first spelling, not add a second entry beside it.
    doc.SetDataProperty(QStringLiteral("fOO"), 3);
    EXPECT_EQ(doc.DataProperty(u"Foo"), QVariant(3));
}

TEST_F(DocumentValuesTest, ANameNeverWrittenReadsNullAndItsTextPropertyEmpty)
{
    // The raw value is Null while the typed property turns it into empty text. Neither read marks
    // the document modified.
    EXPECT_TRUE(doc.DataProperty(u"Description").isNull());
    EXPECT_EQ(doc.Description(), QString());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentValuesTest, ArraysAreCopiesAndObjectsAreShared)
{
    doc.SetDataProperty(QStringLiteral("TabNames"),
                        QVariant::fromValue(VariantArray(VariantKind::Text, 0, {QStringLiteral("General")})));
    // The array is held by value, so a change to what was read stays in this copy until it is
    // written back with SetDataProperty.
    VariantArray read = doc.DataProperty(u"TabNames").value<VariantArray>();
    read.Set(0, QStringLiteral("Changed"));
    EXPECT_EQ(doc.DataProperty(u"TabNames").value<VariantArray>().At(0), QVariant(QStringLiteral("General")));

    // The value holds a shared pointer, so each read gives the same list, and the 203 added
    // through one read is seen by the next without another write.
    doc.SetDataProperty(QStringLiteral("NutLabelDefs"), QVariant::fromValue(std::make_shared<NutList>()));
    doc.DataProperty(u"NutLabelDefs").value<std::shared_ptr<NutList>>()->Add(203);
    EXPECT_TRUE(doc.DataProperty(u"NutLabelDefs").value<std::shared_ptr<NutList>>()->Exists(203));
}

// Each kind comes back as the kind it was written.
TEST_F(DocumentValuesTest, ValuesKeepTheirKind)
{
    // The kind is a VariantKind number; for an array it combines the Array flag with the kind of
    // the elements.
    struct Case {
        const char* name;
        QVariant value;
        int kind;
    };
    // The name of a case is also the name its value is stored under. Pairs that are easily merged
    // stand side by side: Empty and Null, 16-bit and 32-bit, Single and Double.
    const Case cases[] = {
        {"Empty", VariantKind::EmptyVariant(), VariantKind::Empty},
        {"Null", QVariant(), VariantKind::Null},
        {"16-bit", QVariant::fromValue<int16_t>(7), VariantKind::Integer},
        {"32-bit", QVariant::fromValue<int32_t>(7), VariantKind::Long},
        {"Single", QVariant::fromValue(1.5f), VariantKind::Single},
        {"Double", QVariant::fromValue(1.5), VariantKind::Double},
        {"Text", QVariant(QStringLiteral("x")), VariantKind::Text},
        {"Boolean", QVariant(true), VariantKind::Boolean},
        {"Date", QVariant(QDateTime(QDate(2020, 1, 2), QTime(3, 4))), VariantKind::Date},
        {"Singles from 1", QVariant::fromValue(VariantArray(VariantKind::Single, 1, {1.0f, 2.0f})),
         VariantKind::Array | VariantKind::Single},
        {"NutList", QVariant::fromValue(std::make_shared<NutList>()), VariantKind::Object},
        {"Dictionary", QVariant::fromValue(std::make_shared<TextDictionary>()), VariantKind::Object},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetDataProperty(QString::fromUtf8(c.name), c.value);
        const QVariant read = doc.DataProperty(QString::fromUtf8(c.name));
        EXPECT_EQ(VariantKind::VarTypeOf(read), c.kind);
        // Objects are checked by kind alone here; that they are shared is tested above.
        if (!VariantKind::IsObject(read)) {
            EXPECT_EQ(read, c.value);
        }
    }
    // Indexes count from the lower bound: two items starting at 1 give an upper bound of 2, and
    // At(2) is the second item, 2.0.
    const VariantArray fromOne = doc.DataProperty(u"Singles from 1").value<VariantArray>();
    EXPECT_EQ(fromOne.lowerBound, 1);
    EXPECT_EQ(fromOne.UBound(), 2);
    EXPECT_EQ(fromOne.At(2), QVariant(2.0f));
}

// Writing "ZETA" changes the value of "Zeta" to 3 but neither its spelling nor its place. The
// order is that of first writing, not of the alphabet.
TEST(NamedValuesTest, NamesKeepTheirFirstSpellingAndOrder)
{
    NamedValues values;
    values.Set(QStringLiteral("Zeta"), 1);
    values.Set(QStringLiteral("alpha"), 2);
    values.Set(QStringLiteral("ZETA"), 3);
    EXPECT_EQ(values.Names(), QStringList({QStringLiteral("Zeta"), QStringLiteral("alpha")}));
    EXPECT_EQ(*values.Find(u"zeta"), QVariant(3));
    // An absent name gives a null pointer, which keeps it apart from a name whose value is Null.
    // Callers must check before reading through it.
    EXPECT_EQ(values.Find(u"beta"), nullptr);
    values.Clear();
    EXPECT_EQ(values.Count(), 0);
}

TEST_F(DocumentValuesTest, ANewObject)
{
    // Not all the numbers start at zero: the template id of a new document is -1, while its own id
    // is 0.
    EXPECT_EQ(doc.doctype(), 2);
    EXPECT_FALSE(doc.IsReadOnly());
    EXPECT_EQ(doc.BasedOnTemplateID(), -1);
    EXPECT_FALSE(doc.IsInterviewMode());
    EXPECT_EQ(doc.docid(), 0);
    EXPECT_FALSE(doc.isnew());
    EXPECT_EQ(doc.DocName(), QString());
}

TEST_F(DocumentValuesTest, WritingAValueMarksTheDocumentModifiedButItsNameDoesNot)
{
    doc.SetDocName(QStringLiteral("Apple pie"));
    doc.Setfolderid(5);
    EXPECT_FALSE(doc.IsModified());
    // Even writing Null to a name never used counts as a change, although the name reads Null both
    // before and after.
    doc.SetDataProperty(QStringLiteral("Notes"), QVariant());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.DataProperty(u"Notes").isNull());
}

TEST_F(DocumentValuesTest, BindingThroughAControlOrWithout)
{
    FakeDatabaseControl control;
    // The folder id matches the document's folder set below, and that match is what makes
    // istemplate true.
    control.templatesFolder = 3;
    doc.Setfolderid(3);
    doc.SetDB(&control);
    EXPECT_EQ(doc.DB(), &control);
    EXPECT_TRUE(doc.istemplate());
    doc.Setisnew(true);
    EXPECT_FALSE(doc.istemplate());  // not a template until saved
    // Cleared again so that the false expected below can come only from the missing control and
    // not from the new mark.
    doc.Setisnew(false);

    // Binding without a control also drops the one set before. The folder is still 3, but there is
    // no templates folder to compare it with.
    doc.SetDB2(nullptr);
    EXPECT_EQ(doc.DB(), nullptr);
    EXPECT_FALSE(doc.istemplate());  // without a control, never

    doc.SetDB(nullptr);
    EXPECT_EQ(doc.DB(), nullptr);
    EXPECT_EQ(doc.db2(), nullptr);
}

struct ValueNameCase {
    int32_t number;
    const char* name;
};

TEST(DocumentValueNamesTest, NumbersGiveTheirNames)
{
    // The comparison is exact, including case, so the spelling of each name counts here even
    // though looking up a value ignores case.
    const ValueNameCase cases[] = {{0, "Method"},
                                   {25, "BasedOnTemplateID"},
                                   {74, "IngredientGroups"},
                                   {15, "IsShowPerServesPerPackInNIP"},
                                   {16, "IsAutoUseDocNameinCI"},
                                   {66, "IsShowPomra"},
                                   {28, "FoodGridColWidths"},
                                   {30, "Foods"}};
    for (const ValueNameCase& c : cases)
        EXPECT_EQ(DocumentClass::ValueNameByNumber(c.number), QString::fromUtf8(c.name)) << c.number;
}

TEST(DocumentValueNamesTest, ANumberWithoutANameIsAFaultOfTheProgram)
{
    // 29 is a gap between the named 28 and 30, 75 follows the named 74, and -1 lies below 0, so a
    // check of the range alone would not catch them all.
    for (int32_t number : {29, 75, -1}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(TestSupport::FailedAssertionTag([&] { DocumentClass::ValueNameByNumber(number); }),
                  QStringLiteral("DOC9378475"));
    }
}

TEST_F(DocumentValuesTest, AnAliasedNameIsTheSameValue)
{
    // The property's name has "InCI" and the numbered name "inCI"; both must reach one stored
    // value.
    doc.SetIsAutoUseDocNameInCI(true);
    EXPECT_EQ(doc.DataProperty(DocumentClass::ValueNameByNumber(16)), QVariant(true));
}

TEST_F(DocumentValuesTest, GoalViewsAreMadeOnFirstReadAndKept)
{
    // The factory counts what it makes. Two reads of RDIS, two of the minimum goals and one of the
    // maximum goals must add up to 3, one for each view.
    auto factory = std::make_shared<CountingGoalViews>();
    GoalViews::SetFactory(factory);
    EXPECT_EQ(doc.mingoals()->MinGoal(4), 4.0f);
    EXPECT_EQ(doc.maxgoals()->MaxGoal(4), 8.0f);
    const auto rdis = doc.RDIS();
    EXPECT_EQ(doc.RDIS(), rdis);
    doc.mingoals();
    EXPECT_EQ(factory->made, 3);
    // The factory is set for the whole program and not for one document, so it is taken out before
    // other tests run.
    GoalViews::SetFactory(nullptr);
}

}  // namespace
