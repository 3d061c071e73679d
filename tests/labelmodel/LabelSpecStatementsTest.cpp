// The document's label texts and the statements built from its analysis:
// ingredient statement, characterising components, allergens, advisories
// and the serve texts.

#include "LabelSpecFixture.h"

#include "nutrition/CalcFunctions.h"

namespace LabelModelTest {
namespace {

namespace Code = CalcFunctions::Code;
// Marks an allergen or advisory whose status is not known. It is a value of its own beside
// Code::No: an entry set to No drops out of the statements, while one set to kUnknown is listed as
// unknown.
constexpr float kUnknown = CalcFunctions::kUnknown;

// Bind, doc, analysis and label come from the base fixture. The usual path is to change the
// catalogue, analysis or document, bind, and then compare the text the label returns with the
// exact expected string.
class LabelSpecStatementsTest : public LabelSpecTest
{
protected:
    // The allergen statements keep the names as the catalogue spells them.
    void BindAsEntered(bool excludeProducts = false)
    {
        // The label is bound before its settings are changed and again afterwards, so the allergen
        // statements are read from a bind made with both settings in place. Other settings in
        // these tests, such as the advisory case, are changed after a single bind.
        Bind();
        label->SetAllergenCase(LabelSpec::CaseAsEntered);
        // Written on each call, also when false, so a test may call BindAsEntered(true) and then
        // BindAsEntered(false) to take the exclusion back.
        label->SetIsExcludeAllergenProductStatements(excludeProducts);
        Bind();
    }

    // The fourteen allergens the derived "any allergen" value sums: all No
    // but the first, which is the value given.
    void SetAnyAllergen(float first)
    {
        // Steps of two visit 204, 206 and so on to 230, which makes (230 - 204) / 2 + 1 = 14 ids;
        // the odd ids between them keep their values. All fourteen are rewritten on each call, so
        // a later call with Code::No clears an earlier Yes.
        for (int32_t id = 204; id <= 230; id += 2)
            analysis->SetNutrient(id, id == 204 ? first : Code::No);
    }

    static CompositionRef Ingredient(const QString& name, float weight)
    {
        CompositionRef c = std::make_shared<Composition>();
        c->SetWeight(weight);
        // The name and type are stored on the composition's ingredient list, which a newly made
        // Composition must already own, since it is dereferenced at once.
        c->IList()->SetDeclarationName(name);
        c->IList()->SetIngredientType(IList::kSimpleIngredient);
        return c;
    }
};

// ---- Allergen statements ------------------------------------------------------------------

TEST_F(LabelSpecStatementsTest, ProductStatementsOfListedAllergensGoOnlyWhenExcluded)
{
    // The two pairs differ in how the base is spelt: "Milk products" contains "Milk" letter for
    // letter, while "Peanut products" has to be matched to the plural "Peanuts".
    OnlyAllergens({{204, QStringLiteral("Milk")},
                   {205, QStringLiteral("Milk products")},
                   {206, QStringLiteral("Peanuts")},
                   {207, QStringLiteral("Peanut products")}});
    for (int32_t id = 204; id <= 207; ++id)
        analysis->SetNutrient(id, Code::Yes);
    BindAsEntered(true);
    EXPECT_EQ(label->ContainsAllergenStatement(true), QStringLiteral("Contains Milk, Peanuts"));
    // The analysis is untouched between the two reads, so the product names coming back show that
    // the exclusion works on the text and leaves the stored codes alone.
    BindAsEntered(false);
    EXPECT_EQ(label->ContainsAllergenStatement(true),
              QStringLiteral("Contains Milk, Milk products, Peanuts, Peanut products"));
}

TEST_F(LabelSpecStatementsTest, TheProductTestNeedsTheBaseAndIgnoresCase)
{
    OnlyAllergens({{204, QStringLiteral("milk")},
                   {205, QStringLiteral("Milk Products")},
                   {206, QStringLiteral("Wheat products")},
                   {207, QStringLiteral("Eggs")},
                   {208, QStringLiteral("Egg products")}});
    // Egg products is the one entry given Code::Trace; the four before it are set to Yes.
    for (int32_t id = 204; id <= 208; ++id)
        analysis->SetNutrient(id, id == 208 ? Code::Trace : Code::Yes);
    BindAsEntered(true);
    // Milk Products goes although its base is spelt with a small m. Wheat products stays, because
    // no plain wheat entry stands in the list for it to repeat.
    EXPECT_EQ(label->ContainsAllergenStatement(false), QStringLiteral("Contains milk, Wheat products, Eggs"));
}

TEST_F(LabelSpecStatementsTest, TheDefaultStyleCapitalisesEveryWord)
{
    OnlyAllergens({{204, QStringLiteral("tree nuts")}});
    analysis->SetNutrient(204, Code::Yes);
    // A plain Bind without SetAllergenCase leaves the default style in force, which turns the
    // catalogue's "tree nuts" into "Tree Nuts".
    Bind();
    EXPECT_EQ(label->ContainsAllergenStatement(true), QStringLiteral("Contains Tree Nuts"));
}

TEST_F(LabelSpecStatementsTest, MaybeSameFacilityAndSameLineAllGoToMayContain)
{
    OnlyAllergens({{204, QStringLiteral("Sesame")}, {205, QStringLiteral("Soy")}, {206, QStringLiteral("Lupin")}});
    analysis->SetNutrient(204, Code::Maybe);
    analysis->SetNutrient(205, Code::SF);
    analysis->SetNutrient(206, Code::SL);
    BindAsEntered();
    // The three different codes end up in one statement, in the order of the ids and not grouped
    // by code.
    EXPECT_EQ(label->ContaminantsStatement(true), QStringLiteral("May contain Sesame, Soy, Lupin"));
    // The codes SF and SL do not fill the same-line and same-facility statements; both stay empty
    // because those allergens are already declared under may contain.
    EXPECT_EQ(label->SameLineStatement(true), QString());
    EXPECT_EQ(label->SameFacilityStatement(true), QString());
    EXPECT_EQ(label->ContainsAllergenStatement(true), QString());
    // The phrase is picked up at the next read without another Bind. It replaces the lead words
    // and leaves the names and their order as they were.
    label->SetContaminantsStatementPhrase(QStringLiteral("Made alongside"));
    EXPECT_EQ(label->ContaminantsStatement(false), QStringLiteral("Made alongside Sesame, Soy, Lupin"));
}

TEST_F(LabelSpecStatementsTest, AnEmptySetGivesNoStatementAndNoLeadPhrase)
{
    OnlyAllergens({{204, QStringLiteral("Milk")}});
    analysis->SetNutrient(204, Code::No);
    BindAsEntered();
    // QString treats a null and an empty string as equal, so these checks ask for no text at all,
    // not for one kind of empty string.
    EXPECT_EQ(label->ContainsAllergenStatement(true), QString());
    EXPECT_EQ(label->ContaminantsStatement(true), QString());
    EXPECT_EQ(label->UnknownAllergens(), QString());
}

TEST_F(LabelSpecStatementsTest, AnUnknownListPastSixtyCharactersIsReplacedByItsTitle)
{
    // The limit counts the lead phrase too. "Unknown status: " has 16 characters and the first
    // name 44, which makes exactly 60 and is still printed; the second name has one more letter,
    // reaches 61 and is replaced.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("Tree nuts (almond, cashew, hazelnut, walnut)"),
         QStringLiteral("Unknown status: Tree nuts (almond, cashew, hazelnut, walnut)")},
        {QStringLiteral("Tree nuts (almonds, cashew, hazelnut, walnut)"), QStringLiteral("Unknown Allergens")},
    };
    for (const auto& c : cases) {
        // The name of entry 204 changes in each round, so the list, the value and the bind are all
        // made again before the statement is read.
        OnlyAllergens({{204, c.name}});
        analysis->SetNutrient(204, kUnknown);
        BindAsEntered();
        EXPECT_EQ(label->UnknownAllergens(), c.expected) << c.name.size();
    }
}

// The mend: a later unknown entry of the same name does not take a present
// allergen off the label.
TEST_F(LabelSpecStatementsTest, APresentAllergenStaysWhenALaterEntryOfItsNameIsUnknown)
{
    OnlyAllergens({{204, QStringLiteral("Milk")}, {206, QStringLiteral("Milk")}});
    analysis->SetNutrient(204, Code::Yes);
    analysis->SetNutrient(206, kUnknown);
    BindAsEntered();
    // Both entries leave their mark: the Yes of 204 puts Milk under contains, and the unknown 206
    // puts the same name under unknown status.
    EXPECT_EQ(label->ContainsAllergenStatement(true), QStringLiteral("Contains Milk"));
    EXPECT_EQ(label->UnknownAllergens(), QStringLiteral("Unknown status: Milk"));
}

TEST_F(LabelSpecStatementsTest, AnUnknownEntryKeepsALaterMaybeOfItsNameOutOfMayContain)
{
    OnlyAllergens({{204, QStringLiteral("Milk")}, {206, QStringLiteral("Milk")}});
    analysis->SetNutrient(204, kUnknown);
    analysis->SetNutrient(206, Code::Maybe);
    BindAsEntered();
    // Unlike the Yes in the test before, a Maybe gives way to an unknown entry of the same name
    // that comes ahead of it. Milk is then reported once, as unknown.
    EXPECT_EQ(label->ContaminantsStatement(true), QString());
    EXPECT_EQ(label->ContainsAllergenStatement(true), QString());
    EXPECT_EQ(label->UnknownAllergens(), QStringLiteral("Unknown status: Milk"));
}

// ---- Warning and advisory statements -------------------------------------------------------

TEST_F(LabelSpecStatementsTest, AdvisoriesPresentAndUnknownAreSeparateStatements)
{
    OnlyAllergens({});
    const auto catalogue = Catalogue();
    // Clearing the flag on the whole catalogue leaves the four entries set up below as the only
    // advisories, which is what allows exact expected texts.
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        catalogue->items(i)->IsWarningOrAdvisory = false;
    // The values cover the three outcomes: Yes prints the entry's statement, unknown moves its
    // name to the second text, and No leaves Quinine out of both.
    const struct {
        int32_t id;
        const char* name;
        const char* statement;
        float value;
    } advisories[] = {
        {240, "Caffeine", "Contains caffeine.", Code::Yes},
        {241, "Aspartame", "Contains phenylalanine.", Code::Yes},
        {242, "Polyols", "Excess may have a laxative effect.", kUnknown},
        {243, "Quinine", "Contains quinine.", Code::No},
    };
    for (const auto& a : advisories) {
        // A reference, so the flags and texts are written into the catalogue's entry itself and
        // not into a copy.
        nutrient& n = Entry(a.id);
        n.IsWarningOrAdvisory = n.IsEnabledForView = n.IsEnabledForDB = true;
        n.name = QString::fromLatin1(a.name);
        n.LabelStatement = QString::fromLatin1(a.statement);
        analysis->SetNutrient(a.id, a.value);
    }
    Bind();
    label->SetAdvisoryCase(LabelSpec::CaseLower);
    // Under the lower-case style the sentences keep the capital they were stored with; the
    // upper-case style further down changes the whole text.
    EXPECT_EQ(label->WarningsAndAdvisoriesStatement(), QStringLiteral("Contains caffeine. Contains phenylalanine."));
    // This text is built from the entry's name, not its LabelStatement, and shows the name in
    // capitals even while the advisory style is lower case.
    EXPECT_EQ(label->UnknownWarningAndAdvisoriesStatement(),
              QStringLiteral("Unknown warning/advisory status for: POLYOLS."));
    label->SetAdvisoryCase(LabelSpec::CaseUpper);
    EXPECT_EQ(label->WarningsAndAdvisoriesStatement(), QStringLiteral("CONTAINS CAFFEINE. CONTAINS PHENYLALANINE."));
}

// ---- Characterising components --------------------------------------------------------------

TEST_F(LabelSpecStatementsTest, ComponentSharesRoundToHalvesBelowFiveAndWholeAbove)
{
    // 3.25 and 3.75 are exact in a float and sit right on the limits: both become 3.5, so the half
    // takes in both its ends. Just outside them 3.2 falls to 3 and 3.8 rises to 4. Above five
    // there are no halves, and 7.4 becomes 7.
    const struct {
        int32_t id;
        const char* name;
        float per100g;
    } components[] = {
        {3, "Cocoa solids", 3.2f}, {4, "Milk solids", 3.25f}, {8, "Honey", 3.75f},
        {27, "Hazelnuts", 3.8f},   {110, "Oats", 7.4f},       {5, "Vanilla", kUnknown},
    };
    auto defs = std::make_shared<NutList>();
    for (const auto& c : components) {
        Entry(c.id).name = QString::fromLatin1(c.name);
        // An entry not enabled for the database would be left out of the text, as the next test
        // shows, so each one is switched on here.
        Entry(c.id).IsEnabledForDB = true;
        analysis->SetNutrient(c.id, c.per100g);
        // The order of this list is the order of the text: Vanilla has id 5 but was added last and
        // is printed last.
        defs->Add(c.id);
    }
    doc.SetCharacterisingComponentsDefs(defs);
    Bind();
    label->SetCharacterisingComponentsCase(LabelSpec::CaseAsEntered);
    // An unknown share is printed as "?%" and does not remove the component.
    EXPECT_EQ(label->CharacterisingComponents(),
              QStringLiteral("Cocoa solids: 3% Milk solids: 3.5% Honey: 3.5% Hazelnuts: 4% Oats: 7% Vanilla: ?%"));
}

TEST_F(LabelSpecStatementsTest, AComponentDisabledForTheDatabaseIsLeftOut)
{
    Entry(3).name = QStringLiteral("Cocoa solids");
    Entry(4).name = QStringLiteral("Milk solids");
    // Just entry 4 is switched off. Entry 3 has to be enabled already by the fixture, or the
    // expected text would be empty.
    Entry(4).IsEnabledForDB = false;
    analysis->SetNutrient(3, 12.0f);
    analysis->SetNutrient(4, 2.0f);
    auto defs = std::make_shared<NutList>();
    defs->Add(3);
    defs->Add(4);
    doc.SetCharacterisingComponentsDefs(defs);
    Bind();
    EXPECT_EQ(label->CharacterisingComponents(), QStringLiteral("Cocoa Solids: 12%"));
}

// ---- Ingredient statement --------------------------------------------------------------------

TEST_F(LabelSpecStatementsTest, TheIngredientStatementListsTheIngredientsByWeight)
{
    // The lighter ingredient is added first on purpose: if the list kept the order of adding, the
    // statement would start with wheat flour.
    analysis->IList()->AddIngredient(Ingredient(QStringLiteral("wheat flour"), 40.0f));
    analysis->IList()->AddIngredient(Ingredient(QStringLiteral("sugar"), 60.0f));
    Bind();
    EXPECT_EQ(label->IngredientStatement(true), QStringLiteral("Sugar, Wheat Flour"));
}

TEST_F(LabelSpecStatementsTest, AWholeFoodIsDeclaredByItsNameWithItsFirstWordEmphasised)
{
    // With the food items tab hidden the food counts as a single whole food and is declared by its
    // IListName. Once the tab is visible again, at the end of the test, the same document has no
    // ingredients to list and the statement is empty.
    SetFoodItemsTabVisible(false);
    doc.SetDataProperty(QStringLiteral("IListName"), QStringLiteral("Peanut butter"));
    SetAnyAllergen(Code::Yes);
    Bind();
    label->SetIngredientStatementCase(LabelSpec::CaseAsEntered);
    // The braces mark the emphasised word. They need both the argument true and an allergen
    // present; with either missing, the plain name comes back.
    EXPECT_EQ(label->IngredientStatement(true), QStringLiteral("{Peanut} butter"));
    EXPECT_EQ(label->IngredientStatement(false), QStringLiteral("Peanut butter"));
    // Changed after Bind and seen by the next read, so the allergen value is worked out when the
    // statement is asked for.
    SetAnyAllergen(Code::No);
    EXPECT_EQ(label->IngredientStatement(true), QStringLiteral("Peanut butter"));
    SetFoodItemsTabVisible(true);
    EXPECT_EQ(label->IngredientStatement(true), QString());
}

// ---- Texts -------------------------------------------------------------------------------------

TEST_F(LabelSpecStatementsTest, TextsAreCleanedAndStyled)
{
    doc.SetStorageInstructions(QStringLiteral("store in a cool ,dry place."));
    doc.SetPreparationInstructions(QStringLiteral("heat( 2 minutes)."));
    doc.SetLabelFootnotes(QStringLiteral("made with love."));
    doc.SetLabelDescription(QStringLiteral("crisp ,golden"));
    doc.SetServingSizeDescription(QStringLiteral("2 biscuits ."));
    // The override ends in a blank and a stop so that the last check can show it comes back
    // exactly as stored, without cleaning or styling.
    doc.SetIngredientStatementOverride(QStringLiteral("as stored ."));
    Bind();
    label->SetPreparationInstructionsCase(LabelSpec::CaseFirstWordCaps);
    label->SetLabelFootnotesCase(LabelSpec::CaseUpper);
    EXPECT_EQ(label->StorageInstructions(), QStringLiteral("Store In A Cool, Dry Place"));
    EXPECT_EQ(label->PreparationInstructions(), QStringLiteral("Heat (2 minutes)"));
    EXPECT_EQ(label->LabelFootnotes(), QStringLiteral("MADE WITH LOVE"));
    EXPECT_EQ(label->LabelDescription(), QStringLiteral("Crisp, Golden"));
    // Cleaned but not styled: the blank and stop go, yet "biscuits" keeps its small letter
    // although no style was set for it.
    EXPECT_EQ(label->ServingSizeDescription(), QStringLiteral("2 biscuits"));
    EXPECT_EQ(label->IngredientStatementOverride(), QStringLiteral("as stored ."));
}

TEST_F(LabelSpecStatementsTest, AnEmptyLabelNameFallsBackToTheDocumentNameUncleaned)
{
    Bind();
    // As entered, so that a difference between the two names below comes from the cleaning and not
    // from capitals.
    label->SetNameCase(LabelSpec::CaseAsEntered);
    doc.SetDocName(QStringLiteral("cookie ,plain."));
    EXPECT_EQ(label->LabelName(), QStringLiteral("cookie ,plain."));
    // Once a label name is set it takes over at the next read, and it is cleaned: the blank moves
    // behind the comma and the last stop goes.
    doc.SetLabelName(QStringLiteral("choc ,chip."));
    EXPECT_EQ(label->LabelName(), QStringLiteral("choc, chip"));
}

TEST_F(LabelSpecStatementsTest, TheDocumentsPanelSwitchesPassThrough)
{
    doc.SetIsShowPer100mlInNIP(true);
    doc.SetIsShowDIInNIP(true);
    doc.SetIsShowPerServeInNIP(false);
    doc.SetIsShowServeSizeInNIP(false);
    doc.SetIsShowServesPerPackInNIP(true);
    Bind();
    EXPECT_TRUE(label->IsShowPer100ml());
    EXPECT_TRUE(label->IsShowDailyIntakeColumn());
    EXPECT_FALSE(label->IsShowPerServeColumn());
    EXPECT_FALSE(label->IsShowServeSize());
    // The switch alone is not enough for this one: the fixture's document must also hold a known
    // number of servings, as the next test shows.
    EXPECT_TRUE(label->IsShowServesPerPack());
}

// A label leaves out what it would print as "?": the per-serve column and
// the serving size without a serve (its weight, or its volume on a
// per-100 mL panel), the servings per package when they are unknown.
TEST_F(LabelSpecStatementsTest, TheServeLinesShowOnlyWhatTheDocumentKnows)
{
    // In the last row the volume is 52 / 1.04 = 50 mL, so the serve lines show; the row above has
    // the same weight but no density, so they do not.
    const struct {
        const char* why;
        float serveValue;
        float volumeG;
        bool per100ml;
        float servesPerPack;
        bool serveLines;
        bool servesLine;
    } cases[] = {
        {"serve and servings known", 50.0f, kUnknown, false, 4.0f, true, true},
        {"no serve weight", kUnknown, kUnknown, false, 4.0f, false, true},
        {"no servings per package", 50.0f, kUnknown, false, kUnknown, true, false},
        {"a per-100 mL panel without a density has no serve volume", 52.0f, kUnknown, true, 4.0f, false, true},
        {"a per-100 mL panel with one", 52.0f, 1.04f, true, kUnknown, true, false},
    };
    // All three switches are on throughout, so a false in a row can come only from the values the
    // document lacks.
    doc.SetIsShowPerServeInNIP(true);
    doc.SetIsShowServeSizeInNIP(true);
    doc.SetIsShowServesPerPackInNIP(true);
    Bind();
    for (const auto& c : cases) {
        // All five values are written again in each round, so no row depends on the one before.
        // The empty ServeType makes ServeValue a weight.
        doc.SetDataProperty(QStringLiteral("ServeType"), QString());
        doc.SetDataProperty(QStringLiteral("ServeValue"), c.serveValue);
        doc.SetDataProperty(QStringLiteral("VolumeG"), c.volumeG);
        doc.SetDataProperty(QStringLiteral("ServesPerPack"), c.servesPerPack);
        doc.SetIsShowPer100mlInNIP(c.per100ml);
        EXPECT_EQ(label->IsShowPerServeColumn(), c.serveLines) << c.why;
        EXPECT_EQ(label->IsShowServeSize(), c.serveLines) << c.why;
        EXPECT_EQ(label->IsShowServesPerPack(), c.servesLine) << c.why;
    }
}

// ---- Serve texts --------------------------------------------------------------------------------

TEST_F(LabelSpecStatementsTest, ServeSize)
{
    Bind();
    EXPECT_EQ(label->ServeSize(), QStringLiteral("50g"));
    doc.SetDataProperty(QStringLiteral("ServeValue"), 37.5f);
    EXPECT_EQ(label->ServeSize(), QStringLiteral("37.5g"));
    doc.SetServingSizeDescription(QStringLiteral("2 biscuits"));
    doc.SetDataProperty(QStringLiteral("ServeValue"), kUnknown);
    // The description stays when the weight is unknown, behind the question mark and two blanks.
    EXPECT_EQ(label->ServeSize(), QStringLiteral("?  (2 biscuits)"));

    doc.SetServingSizeDescription(QString());
    doc.SetDataProperty(QStringLiteral("ServeType"), QStringLiteral("NumServes"));
    // With the type NumServes the value is a number of serves. Three give 33g, in line with 100 /
    // 3 = 33.3 without decimals, while a typed weight such as 37.5 keeps its decimal.
    doc.SetDataProperty(QStringLiteral("ServeValue"), 3.0f);
    EXPECT_EQ(label->ServeSize(), QStringLiteral("33g"));

    doc.SetDataProperty(QStringLiteral("ServeType"), QString());
    doc.SetDataProperty(QStringLiteral("ServeValue"), 52.0f);
    doc.SetDataProperty(QStringLiteral("VolumeG"), 1.04f);
    doc.SetIsShowPer100mlInNIP(true);
    // 52 g at 1.04 g per mL gives 50 mL. The per-100 mL switch is what changes the unit.
    EXPECT_EQ(label->ServeSize(), QStringLiteral("50mL"));
}

TEST_F(LabelSpecStatementsTest, ServesPerPackAndThePacksWeight)
{
    // The net weight is serves times serve weight: 2.5 x 400 = 1000 g prints as 1kg, 2 x 250.4 =
    // 500.8 g rounds to 501g, and 3 x 500 = 1500 g becomes 1.5kg. One unknown factor makes the
    // product "?".
    const struct {
        float serves;
        float serveWeight;
        QString servesText;
        QString netWeight;
    } cases[] = {
        {2.5f, 400.0f, QStringLiteral("2.5"), QStringLiteral("1kg")},
        {2.0f, 250.4f, QStringLiteral("2"), QStringLiteral("501g")},
        {3.0f, 500.0f, QStringLiteral("3"), QStringLiteral("1.5kg")},
        {kUnknown, 500.0f, QStringLiteral("?"), QStringLiteral("?")},
    };
    Bind();
    for (const auto& c : cases) {
        doc.SetDataProperty(QStringLiteral("ServesPerPack"), c.serves);
        doc.SetDataProperty(QStringLiteral("ServeValue"), c.serveWeight);
        EXPECT_EQ(label->ServesPerPack(), c.servesText) << c.serves;
        EXPECT_EQ(label->NetWeight0(), c.netWeight) << c.serves;
    }
}

TEST(LabelSpecUpperCaseWord, OnlyWholeWordsAreUpperCased)
{
    // The word is matched in either case, but not inside a longer one, so "eggs" is untouched by
    // "egg". An empty word changes nothing. In the last row the upper-case form is one letter
    // longer than the word, so the second match lies further along in the result than in the
    // source text.
    const struct {
        const char* text;
        const char* word;
        const char* expected;
    } cases[] = {
        {"milk, skim milk (milk solids)", "milk", "MILK, skim MILK (MILK solids)"},
        {"buttermilk and milky", "milk", "buttermilk and milky"},
        {"Soy [soya]", "SOY", "SOY [soya]"},
        {"eggs", "egg", "eggs"},
        {"anything", "", "anything"},
        {"stra\u00dfe (stra\u00dfe)", "stra\u00dfe", "STRASSE (STRASSE)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelSpec::UpperCaseWord(QString::fromUtf8(c.text), QString::fromUtf8(c.word)),
                  QString::fromUtf8(c.expected))
            << c.text;
}

}  // namespace
}  // namespace LabelModelTest
