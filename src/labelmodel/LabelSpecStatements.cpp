// The document's label texts and the statements built from its analysis:
// the ingredient statement, characterising components, allergen, warning
// and advisory statements, and the serve texts of the panel header.

#include "labelmodel/LabelSpec.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/TextDictionary.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "nutrition/AllergenKeywordModule.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"

#include <cmath>

using CalcFunctions::IsUnknown;

namespace {

// Turns the bound document and its nutritional analysis into finished label strings. An entry
// method first fetches the document through BoundDoc; the Build and Collect methods behind it read
// mDoc directly, so they must run after that call. For allergens and advisories, a collector walks
// the nutrient catalogue and sorts label names into sets, and a builder then words a set as one
// statement; nothing is cached, so each call walks the catalogue again. Typed text is cleaned
// before a case style is applied. Unknown values are shown as "?" or listed in statements of their
// own, not passed off as zero or absent.
const QString kNotCalculated = QStringLiteral("** NOT CALCULATED **");
const QString kUnknownText = QStringLiteral("?");
// The derived nutrient that is exactly Yes when any allergen is present.
constexpr int32_t kAnyAllergenId = 1121;
// Serves as both the sort key and the listing key of the ingredient list, so the two must stay the
// same id.
constexpr int32_t kWeightId = 0;
// An unknown-allergen statement longer than this is replaced by its title.
constexpr qsizetype kMaxUnknownAllergensLength = 60;

QString PlainNumber(float value, int16_t decimals)
{
    return CalcFunctions::FormatValueDP(value, kUnknownText, decimals, -1);
}

// A share of 100 g as the label shows it: 5 % or more whole, below that to
// the nearest half. The share is computed in single precision; rounding it
// to four places first keeps noise in its last digit (3.7500002) from
// moving it across a half.
QString ComponentShareText(float share)
{
    // For example, 3.7500002 becomes 3.75, whose fraction then passes the "<= 0.75" test below and
    // reads "3.5"; unrounded it would read "4". A share of 4.99996 becomes 5 and takes the
    // whole-number branch.
    const float value = static_cast<float>(Rounding::RoundTo(share, 4));
    if (value >= 5.0f)
        return PlainNumber(value, 0);
    const float whole = std::floor(value);
    const float fraction = CalcFunctions::SubtractValues(value, whole);
    // The fraction decides between three results: 2.2 reads "2", 2.25 and 2.75 both read "2.5",
    // and 2.8 reads "3". Both limits belong to the half, and a share under 0.25 reads "0".
    if (fraction < 0.25f)
        return PlainNumber(whole, 0);
    if (fraction <= 0.75f)
        return PlainNumber(whole + 0.5f, 1);
    return PlainNumber(whole + 1.0f, 0);
}

}  // namespace

// ---- Document flags and texts ------------------------------------------------------------------

bool LabelSpec::IsShowPer100ml() const { return BoundDoc("LS22107001").IsShowPer100mlInNIP(); }
bool LabelSpec::IsShowDailyIntakeColumn() const { return BoundDoc("LS22107002").IsShowDIInNIP(); }
bool LabelSpec::IsShowPerServeColumn() const
{
    DocumentClass& doc = BoundDoc("LS22107003");
    // The document's setting alone is not enough: with an unknown serve the column is hidden,
    // since there would be no amount to base its figures on.
    return doc.IsShowPerServeInNIP() && IsServeKnown(doc);
}

bool LabelSpec::IsShowServeSize() const
{
    DocumentClass& doc = BoundDoc("LS22107004");
    return doc.IsShowServeSizeInNIP() && IsServeKnown(doc);
}

bool LabelSpec::IsShowServesPerPack() const
{
    DocumentClass& doc = BoundDoc("LS22107005");
    // Depends on the count of serves only; an unknown serve weight or volume does not hide this
    // line.
    return doc.IsShowServesPerPackInNIP() && !IsUnknown(doc.ServesPerPack());
}

// The serve the panel measures in: its volume on a per-100 mL panel, else its weight.
bool LabelSpec::IsServeKnown(DocumentClass& doc)
{
    return !IsUnknown(doc.IsShowPer100mlInNIP() ? doc.ServeVolume() : doc.servewt());
}
QString LabelSpec::IngredientStatementOverride() const { return BoundDoc("LS22107006").IngredientStatementOverride(); }

QString LabelSpec::StyledText(const QString& stored, LabelCaseStyle style) const
{
    // Cleaning has to come first because the first-word style looks for an opening "?" at position
    // 0. Typed " ?sugar?" is trimmed to "?sugar?" and then becomes "?Sugar?"; styled before the
    // trim, the name after the mark would miss its capital.
    QString text = FormatLabelStr(stored);
    ApplyCaseStyle(text, style);
    return text;
}

QString LabelSpec::ServingSizeDescription() const
{
    return FormatLabelStr(BoundDoc("LS22107007").ServingSizeDescription());
}

// The document's own name stands in for an empty label name, as typed.
QString LabelSpec::LabelName() const
{
    DocumentClass& doc = BoundDoc("LS22107008");
    QString name = FormatLabelStr(doc.LabelName());
    // Tested after cleaning, so a label name typed as nothing but blanks or full stops also falls
    // back to the document's name. The case style below applies to whichever name was chosen.
    if (name.isEmpty())
        name = doc.DocName();
    ApplyCaseStyle(name, NameCase());
    return name;
}

QString LabelSpec::StorageInstructions() const
{
    return StyledText(BoundDoc("LS22107009").StorageInstructions(), StorageInstructionsCase());
}

QString LabelSpec::PreparationInstructions() const
{
    return StyledText(BoundDoc("LS22107010").PreparationInstructions(), PreparationInstructionsCase());
}

QString LabelSpec::LabelFootnotes() const
{
    return StyledText(BoundDoc("LS22107011").LabelFootnotes(), LabelFootnotesCase());
}

QString LabelSpec::LabelDescription() const
{
    return StyledText(BoundDoc("LS22107012").LabelDescription(), LabelDescriptionCase());
}

// ---- Ingredient statement ------------------------------------------------------------------------

QString LabelSpec::IngredientStatement(bool IsKeepEmphasisMarks) const
{
    DebugMod::Proc trace(22107013);
    // Called for its effect, with the result unused: BuildIngredientStatement dereferences mDoc
    // without a test of its own.
    BoundDoc("LS22107013");
    // Without collected ingredient data the list is empty or stale: the
    // label must not pass it off as the product's statement.
    if (!IList::GenISDataOn())
        return kNotCalculated;
    return BuildIngredientStatement(IsKeepEmphasisMarks);
}

// Tries the weight-ordered listing first and falls back to the declaration name only when that
// listing is empty and the food items tab is hidden. With the tab visible, an empty listing stays
// an empty statement. Either source may carry emphasis marks at that point, which is why they are
// handled once, after both.
QString LabelSpec::BuildIngredientStatement(bool IsKeepEmphasisMarks) const
{
    DebugMod::Proc trace(22107014);
    DocumentClass& doc = *mDoc;
    const CompositionRef analysis = doc.Analysis();
    const IListRef& list = analysis->IList();
    list->SortOn(kWeightId);
    bool isAllForms = true;
    const TextDictionary characterising = doc.CharacterisingIngredientsWithAutoNames(isAllForms);
    QString statement = list->listing(kWeightId, false, &characterising, 100.0f, QString());
    // A food entered whole, without its food items shown, is declared by
    // its own declaration name.
    if (statement.isEmpty() && !doc.IsFoodItemsGridTabVisible()) {
        // A null property is turned into an empty string, so a food with no declaration name gives
        // an empty statement.
        statement = GlobalX::NullToEmpty(doc.DataProperty(u"IListName"));
        // The name stands for the whole food, so the marks go round all of it. Only an exact Yes
        // does this; any other code or an unknown value leaves the name plain.
        if (analysis->nutrient(kAnyAllergenId) == CalcFunctions::Code::Yes)
            AllergenKeywordModule::MarkEmphasis(statement, true);
    }
    // Taken out before cleaning and styling, so that neither step sees the marks unless the caller
    // asked to keep them.
    if (!IsKeepEmphasisMarks)
        AllergenKeywordModule::RemoveEmphasisMarks(statement);
    return StyledText(statement, IngredientStatementCase());
}

// ---- Characterising components ------------------------------------------------------------------

QString LabelSpec::CharacterisingComponents() const
{
    DebugMod::Proc trace(22107015);
    BoundDoc("LS22107015");
    QString text = BuildCharacterisingComponents();
    ApplyCaseStyle(text, CharacterisingComponentsCase());
    return text;
}

// A component whose share is unknown reads "?%": writing 0 % would state
// that the product holds none of it.
QString LabelSpec::BuildCharacterisingComponents() const
{
    DebugMod::Proc trace(22107016);
    DocumentClass& doc = *mDoc;
    DocumentDatabaseControl* control = doc.DB();
    // A document without a control and a control without a database both end up as null here, so
    // the one test below covers both before the catalogue is read.
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    if (!db)
        Err::Raise(ErrNo::ObjectNotSet, Err::kProgramSource,
                   QStringLiteral("The characterising components of \"%1\" need the document opened through a "
                                  "database control.")
                       .arg(doc.DocName()));
    const std::shared_ptr<Nutrients> catalogue = db->Nutrients();
    const CompositionRef analysis = doc.Analysis();
    QStringList entries;
    // Held in a local for the whole loop. Chained straight into the range-for, the temporary
    // shared pointer would, before C++23, be destroyed ahead of the first pass, and the ids could
    // go with it if Ids() returns a reference.
    const std::shared_ptr<NutList> characterising = doc.CharacterisingComponentsDefs();
    for (const int32_t id : characterising->Ids()) {
        const nutrient& n = *catalogue->Item(QString::number(id));
        if (!n.IsEnabledForDB)
            continue;
        const float share = CalcFunctions::PercentOf(analysis->NutrientPer100G(id), 100.0f);
        // Unknown is singled out first because ComponentShareText compares and floors its argument
        // like an ordinary number.
        const QString shareText =
            share == CalcFunctions::kUnknown ? kUnknownText : ComponentShareText(CalcFunctions::ComparableValue(share));
        // Entries are parted by a single blank further down, so two of them read like "Cocoa: 12%
        // Honey: 4.5%".
        entries.append(n.name + QStringLiteral(": ") + shareText + QStringLiteral("%"));
    }
    QString text = entries.join(QLatin1Char(' '));
    ApplyCaseStyle(text, CharacterisingComponentsCase());
    return text;
}

// ---- Allergen statements ------------------------------------------------------------------------

void LabelSpec::AddToSet(QStringList& set, const QString& text)
{
    // Matching is case-sensitive, so "Milk" and "milk" would be two entries. Order of first
    // appearance is kept, which makes the order in the statements that of the catalogue.
    if (!set.contains(text, Qt::CaseSensitive))
        set.append(text);
}

void LabelSpec::RemoveFromSet(QStringList& set, const QString& text)
{
    set.removeAll(text);
}

// A later catalogue entry with the same label name acts on what an earlier
// one left. An allergen marked present stays in the contains set when a
// later entry of its name is unknown: a label must not leave out an
// allergen the product contains.
LabelSpec::AllergenSets LabelSpec::CollectAllergenSets() const
{
    DebugMod::Proc trace(22107017);
    DocumentClass& doc = *mDoc;
    const std::shared_ptr<Nutrients> catalogue = doc.db2()->Nutrients();
    const CompositionRef analysis = doc.Analysis();
    AllergenSets sets;
    const int32_t count = catalogue->Count();
    for (int32_t i = 0; i < count; ++i) {
        const nutrient& n = *catalogue->items(static_cast<int16_t>(i));
        // All three flags must hold; a nutrient hidden from view or disabled for the database
        // reaches none of the sets, not even the unknown one.
        if (!n.isallergen || !n.IsEnabledForView || !n.IsEnabledForDB)
            continue;
        // The codes below are compared with ==, so a value slightly off a whole number is brought
        // back to it first.
        const float value = static_cast<float>(Rounding::RoundHalfEven(analysis->nutrient(n.ID)));
        const QString& text = n.LabelName;
        // Unknown outranks "may contain" whichever comes first. Three entries named "Nuts" with
        // Maybe, unknown and Maybe put the name in mayContain, move it to unknown, and then leave
        // it there, because the Maybe branch tests the unknown set before adding.
        if (value == CalcFunctions::kUnknown) {
            AddToSet(sets.unknown, text);
            RemoveFromSet(sets.mayContain, text);
        } else if (value == CalcFunctions::Code::Maybe || value == CalcFunctions::Code::SF ||
                   value == CalcFunctions::Code::SL) {
            if (!sets.contains.contains(text, Qt::CaseSensitive) && !sets.unknown.contains(text, Qt::CaseSensitive))
                AddToSet(sets.mayContain, text);
        } else if (value == CalcFunctions::Code::Yes || value == CalcFunctions::Code::Trace) {
            // Trace counts as contained, just like Yes. A value that matches no branch, such as
            // No, adds the name nowhere and removes nothing.
            AddToSet(sets.contains, text);
            RemoveFromSet(sets.mayContain, text);
        }
    }
    return sets;
}

// "Milk products" beside "Milk", and "Egg products" beside "Eggs".
bool LabelSpec::IsProductStatementOfListed(const QString& entry, const QStringList& set)
{
    const QString products = QStringLiteral(" products");
    for (const QString& listed : set) {
        // An empty name has no last character to cut, and QString::chopped requires the length to
        // be within the string.
        if (listed.isEmpty())
            continue;
        // The second comparison drops the last letter whatever it is, which is how "Eggs" matches
        // "Egg products". An entry can't match itself, since " products" would have to follow it
        // once more.
        if (entry.compare(listed + products, Qt::CaseInsensitive) == 0 ||
            entry.compare(listed.chopped(1) + products, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString LabelSpec::BuildAllergenStatement(const QStringList& set, const QString& leadPhrase) const
{
    DebugMod::Proc trace(22107018);
    QStringList entries;
    for (const QString& entry : set) {
        // Compared against the full set and not the entries kept so far, so "Milk products" is
        // left out even when it comes before "Milk".
        if (!(mIsExcludeAllergenProductStatements && IsProductStatementOfListed(entry, set)))
            entries.append(entry);
    }
    const LabelCaseStyle style = AllergenCase();
    QString list = entries.join(QStringLiteral(", "));
    ApplyCaseStyle(list, style);
    // Without entries the statement is empty, so a lead phrase never stands alone. Trimming the
    // phrase and adding one blank makes "Contains" and "Contains " give the same result.
    QString statement = list.isEmpty() ? QString() : leadPhrase.trimmed() + QLatin1Char(' ') + list;
    // The second pass reaches the lead phrase, while the first treated the list as a text of its
    // own. With first-word capitals, "milk, soy" therefore gets a capital at its own start as well
    // as one on the phrase.
    ApplyCaseStyle(statement, style);
    return statement;
}

QString LabelSpec::ContainsAllergenStatement(bool) const
{
    BoundDoc("LS22107019");
    return BuildAllergenStatement(CollectAllergenSets().contains, QStringLiteral("Contains "));
}

// The stored lead phrase, or the built-in one when none is stored.
QString LabelSpec::BuildLedStatement(const QStringList& set, const QString& storedPhrase,
                                     const QString& builtInPhrase) const
{
    // A stored phrase made only of blanks is not empty, so it replaces the built-in one and leaves
    // the bare list; the outer trim then removes the blank before it.
    return BuildAllergenStatement(set, storedPhrase.isEmpty() ? builtInPhrase : storedPhrase).trimmed();
}

QString LabelSpec::ContaminantsStatement(bool) const
{
    BoundDoc("LS22107020");
    return BuildLedStatement(CollectAllergenSets().mayContain, ContaminantsStatementPhrase(),
                             QStringLiteral("May contain"));
}

QString LabelSpec::SameLineStatement(bool) const
{
    BoundDoc("LS22107021");
    return BuildLedStatement(CollectAllergenSets().sameLine, SameLineStatementPhrase(),
                             QStringLiteral("Made on equipment also used to produce products containing"));
}

QString LabelSpec::SameFacilityStatement(bool) const
{
    BoundDoc("LS22107022");
    return BuildLedStatement(CollectAllergenSets().sameFacility, SameFacilityStatementPhrase(),
                             QStringLiteral("Made in facility also used to produce products containing"));
}

QString LabelSpec::UnknownAllergens() const
{
    BoundDoc("LS22107023");
    QString statement = BuildAllergenStatement(CollectAllergenSets().unknown, QStringLiteral("Unknown status: "));
    // The limit covers the whole statement. The lead "Unknown status: " takes 16 of the 60
    // characters, leaving 44 for the names and their commas. The replacement title is set after
    // styling, so it keeps these capitals under every case style.
    if (statement.size() > kMaxUnknownAllergensLength)
        statement = QStringLiteral("Unknown Allergens");
    return statement.trimmed();
}

// ---- Warning and advisory statements ------------------------------------------------------------

void LabelSpec::CollectAdvisorySets(QStringList& present, QStringList& unknown) const
{
    DebugMod::Proc trace(22107024);
    DocumentClass& doc = *mDoc;
    const std::shared_ptr<Nutrients> catalogue = doc.db2()->Nutrients();
    const CompositionRef analysis = doc.Analysis();
    const int32_t count = catalogue->Count();
    for (int32_t i = 0; i < count; ++i) {
        const nutrient& n = *catalogue->items(static_cast<int16_t>(i));
        if (!n.IsWarningOrAdvisory || !n.IsEnabledForView || !n.IsEnabledForDB)
            continue;
        const float value = analysis->nutrient(n.ID);
        if (value == CalcFunctions::Code::Yes)
            AddToSet(present, n.LabelStatement);
        else if (value != CalcFunctions::Code::No && !n.isallergen)
            AddToSet(unknown, n.name);
    }
}

// The two flags select the parts, and both sets are collected either way. Stored statements are
// joined by blanks as complete sentences, and a statement shared by several nutrients appears once
// because the set drops duplicates. Unknown items "caffeine" and "guarana" would end the sentence
// as "CAFFEINE; GUARANA."
QString LabelSpec::BuildAdvisoryStatement(bool showPresent, bool showUnknown) const
{
    DebugMod::Proc trace(22107025);
    QStringList present;
    QStringList unknown;
    CollectAdvisorySets(present, unknown);
    QString statement = showPresent ? present.join(QLatin1Char(' ')) : QString();
    if (showUnknown && !unknown.isEmpty()) {
        const QString sentence = QStringLiteral("Unknown warning/advisory status for: ") +
                                 unknown.join(QStringLiteral("; ")).toUpper() + QStringLiteral(".");
        statement += (statement.isEmpty() ? QString() : QStringLiteral(" ")) + sentence;
    }
    // Other styles are passed over, so stored sentences keep their own capitals and the names in
    // the unknown sentence stay in upper case.
    if (AdvisoryCase() == CaseUpper)
        ApplyCaseStyle(statement, CaseUpper);
    return statement;
}

QString LabelSpec::WarningsAndAdvisoriesStatement() const
{
    BoundDoc("LS22107026");
    return BuildAdvisoryStatement(true, false);
}

QString LabelSpec::UnknownWarningAndAdvisoriesStatement() const
{
    BoundDoc("LS22107027");
    return BuildAdvisoryStatement(false, true);
}

// ---- Serve texts -----------------------------------------------------------------------------------

QString LabelSpec::ServeSize() const
{
    DebugMod::Proc trace(22107028);
    DocumentClass& doc = BoundDoc("LS22107028");
    QString text;
    // Must choose between volume and weight the same way as IsServeKnown; otherwise the serve size
    // could be shown as known while this text reads "?".
    if (doc.IsShowPer100mlInNIP()) {
        const float volume = doc.ServeVolume();
        text = IsUnknown(volume) ? kUnknownText : PlainNumber(volume, 0) + QStringLiteral("mL");
    } else {
        const float weight = doc.servewt();
        if (IsUnknown(weight))
            text = kUnknownText;
        else
            text = PlainNumber(weight, doc.IsNumberOfServes() ? 0 : -1) + QStringLiteral("g");
    }
    const QString description = doc.ServingSizeDescription();
    // The description follows even an unknown size, giving for instance "?  (1 cup)".
    if (!description.isEmpty())
        text += QStringLiteral("  (") + description + QStringLiteral(")");
    return text;
}

QString LabelSpec::ServesPerPack() const
{
    const float serves = BoundDoc("LS22107029").ServesPerPack();
    return IsUnknown(serves) ? kUnknownText : PlainNumber(serves, -1);
}

QString LabelSpec::NetWeight0() const
{
    DebugMod::Proc trace(22107030);
    DocumentClass& doc = BoundDoc("LS22107030");
    // The product is tested once for unknown, in place of each factor. It is built on the serve
    // weight, also when the panel is per 100 mL. Four serves of 62.5 g make 250 and stay in grams;
    // twelve of 125 g make 1500 and are divided to 1.5 for kilograms.
    const float weight = CalcFunctions::MultiplyValues(doc.ServesPerPack(), doc.servewt());
    if (IsUnknown(weight))
        return kUnknownText;
    if (weight < 1000.0f)
        return PlainNumber(weight, 0) + QStringLiteral("g");
    return PlainNumber(CalcFunctions::DivideValues(weight, 1000.0f), -1) + QStringLiteral("kg");
}

// ---- Word emphasis by case -----------------------------------------------------------------------

QString LabelSpec::UpperCaseWord(const QString& text, const QString& word)
{
    // An empty word is found at every position, and replacing it would not move the search on, so
    // the loop could run forever.
    if (word.isEmpty())
        return text;
    // Only these characters and the ends of the text bound a word. Raising "milk" in "milk,
    // buttermilk (milk)" gives "MILK, buttermilk (MILK)", while "milk." is left as it is because a
    // full stop is not among them.
    const QString joins = QStringLiteral(" ,()[]");
    QString result = text;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = result.indexOf(word, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const qsizetype end = at + word.size();
        const bool startsWord = at == 0 || joins.contains(result.at(at - 1));
        const bool endsWord = end == result.size() || joins.contains(result.at(end));
        if (startsWord && endsWord) {
            // The upper-case form may be longer ("ß" becomes "SS"): the
            // search goes on after what was put in.
            const QString upper = result.mid(at, word.size()).toUpper();
            result.replace(at, word.size(), upper);
            from = at + upper.size();
        } else {
            // Steps on by one character only, so a match that overlaps the rejected one is still
            // found.
            from = at + 1;
        }
    }
    return result;
}
