// What a recall interview makes of an answer, with no window: the questions
// a picked food brings by its probe bits and the words of the food list,
// the note that takes the brand and the answers (kept when a later question
// is cancelled), the recipe share of a food with ingredients, and when a
// typed quantity is an answer. A scripted asker stands for the dialogs.

#include "grid/recall/InterviewAccept.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using M = FoodItemsModel;
using QuantityKind = InterviewAccept::QuantityStep::Kind;

// Each constant is a single bit, so cases join them with |: brand and how-made together are 512 +
// 4096 = 4608.
constexpr int32_t kAcceptAddedFat = 1;
constexpr int32_t kAcceptIngredients = 2;
constexpr int32_t kAcceptBrand = 512;
constexpr int32_t kAcceptHowMade = 4096;
constexpr int32_t kAcceptAnythingElse = 32768;

// The asker compares this and kAcceptCancel by address, not by text. A case must use the constants
// themselves, as a literal of the same spelling need not match.
const char* const kAcceptNoBrand = "(none)";
const char* const kAcceptCancel = "(cancel)";

// One verbatim question as the dialog was opened.
struct AskedNote {
    QString question;
    QString note;
    QString key;
    // True for the questions ProbeFood asks and false for the one about the recipe's share.
    bool required = false;
};

// Scripts the dialogs: a test sets the rows, bits, brand and answer, makes one call through
// Accept, and then reads the result and the questions recorded in asked.
class InterviewAcceptTest : public ::testing::Test
{
protected:
    InterviewAcceptTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
    }
    // Rows given as "quick code|note" from row 1.
    void Rows(const std::vector<const char*>& rows)
    {
        // "toast|" types a row with an empty note; a leading "- " or "+ " in the quick code makes
        // it an ingredient or an addition.
        TypedRows::Type(items, {M::kDescriptionCol, M::kNoteCol}, rows);
    }
    // Builds a new object for each call. The asker's functions capture this and read the members
    // when they are called, so a test may change the script between calls without building
    // anything anew.
    InterviewAccept Accept()
    {
        InterviewAccept::Asker asker{
            .probeBits = [this](const QString&) { return bits; },
            .findBrand = [this](const QString& previous) -> std::optional<QString> {
                // Recorded before the cancel is looked at, so a cancelled finder still leaves its
                // trace.
                previousBrand = previous;
                ++finderOpened;
                if (brand == kAcceptCancel)
                    return std::nullopt;
                // An empty name means the finder was closed with no brand named, which is noted as
                // DK. That differs from the nullopt above, which cancels the whole answer.
                return brand == kAcceptNoBrand ? QString() : QString::fromUtf8(brand);
            },
            .knownBrand = [this](const QString& name) { return name == QLatin1String(knownBrand); },
            .askNote = [this](const QString& question, const QString& note, const QString& key,
                              bool required) -> std::optional<QString> {
                // A question is recorded even when it is then cancelled, so asked shows what was
                // opened and not what was answered.
                asked.push_back({question, note, key, required});
                if (answer == kAcceptCancel)
                    return std::nullopt;
                // The text stands for the note as the dialog gives it back, keys included, such as
                // "ANYTHING_ELSE:rye; ".
                return QString::fromUtf8(answer);
            }};
        return InterviewAccept(items, state, std::move(asker));
    }

    GridModel cells;
    // The members are built in the order written: items needs cells, and state needs items.
    FoodItemsModel items{cells};
    bool interview = true;
    // Asks for the interview flag through a function, so a test can switch it after the fixture is
    // built.
    InterviewRows state{items, [this] { return interview; }};
    // One value answers for any food key, so the food id of a case does not choose its probes.
    int32_t bits = 0;
    const char* brand = kAcceptNoBrand;
    // The one name the brand list holds. "Bakehouse" is therefore unknown and leads to a further
    // question.
    const char* knownBrand = "Acme";
    // An empty answer is a dialog closed with an empty text, not a cancel.
    const char* answer = "";
    QString previousBrand;
    int32_t finderOpened = 0;
    std::vector<AskedNote> asked;
};

TEST_F(InterviewAcceptTest, APickedFoodAsksWhatItsProbesAndTheListsWordsWant)
{
    // Asked alone when nothing more specific is wanted; several questions carry it in brackets at
    // their end, so the interviewer still gets a single dialog.
    const QString anythingToast = QStringLiteral("Is there anything else you can tell me about the toast?");
    const QString anythingJam = QStringLiteral("Is there anything else you can tell me about the jam?");
    const struct Case {
        const char* what;
        std::vector<const char*> rows;
        // The row decides as much as the bits do: the ingredients and added fat bits ask a
        // question on "- jam" in row 2 but none on "jam" as a food in row 1.
        int32_t row;
        // Empty in the cases where a word of itemText, such as "commercial", "other" or
        // "homemade", brings the question with no bits set.
        const char* foodId;
        const char* itemText;
        int32_t bits;
        const char* brand;
        const char* answer;
        // The one verbatim question asked; empty for none.
        QString question;
        // The key the dialog files its answer under. Two questions asked together share one, as
        // INGREDIENTS_ADDED_FAT does.
        const char* key;
        // False when a dialog was cancelled. A note may still come with it: cancelling after
        // "Acme" was picked gives "BRAND:Acme; ".
        bool accepted;
        // The row's new note; null when it stays.
        const char* note;
    } cases[] = {
        {"a food without probes and an empty note asks nothing",
         {"toast|"}, 1, "F1", "Toast, white", 0, kAcceptNoBrand, "", {}, "", true, nullptr},
        {"a note beyond the brand is shown again",
         {"toast|ANYTHING_ELSE:crisp;"}, 1, "F1", "Toast, white", 0, kAcceptNoBrand, "ANYTHING_ELSE:crisp and hot; ",
         anythingToast, "ANYTHING_ELSE", true, "ANYTHING_ELSE:crisp and hot; "},
        {"a known brand picked asks nothing more",
         {"toast|"}, 1, "F1", "Toast, white", kAcceptBrand, "Acme", "", {}, "", true, "BRAND:Acme; "},
        {"a brand the list does not hold asks for anything else",
         {"toast|"}, 1, "F1", "Toast, white", kAcceptBrand, "Bakehouse", "ANYTHING_ELSE:rye; ", anythingToast,
         "ANYTHING_ELSE", true, "BRAND:Bakehouse; ANYTHING_ELSE:rye; "},
        {"no brand named notes DK and asks for anything else",
         {"toast|"}, 1, "F1", "Toast, white", kAcceptBrand, kAcceptNoBrand, "ANYTHING_ELSE:sliced; ", anythingToast,
         "ANYTHING_ELSE", true, "BRAND:DK; ANYTHING_ELSE:sliced; "},
        {"a cancelled brand finder keeps the editor open and the note",
         {"toast|"}, 1, "F1", "Toast, white", kAcceptBrand, kAcceptCancel, "", {}, "", false, nullptr},
        {"a cancelled question after the brand keeps the brand",
         {"toast|"}, 1, "F1", "Toast, white", kAcceptBrand | kAcceptHowMade, "Acme", kAcceptCancel,
         QStringLiteral("How was it made? (") + anythingToast + QLatin1Char(')'), "HOW_MADE", false,
         "BRAND:Acme; "},
        {"the brand's answer is kept over the verbatim answer",
         {"toast|"}, 1, "F1", "Toast, white", kAcceptBrand | kAcceptAnythingElse, "Acme", "ANYTHING_ELSE:buttered; ",
         anythingToast, "ANYTHING_ELSE", true, "BRAND:Acme; ANYTHING_ELSE:buttered; "},
        {"an ingredient asks its ingredients and added fat under one combined key",
         {"sandwich|", "- jam|"}, 2, "F2", "Jam", kAcceptIngredients | kAcceptAddedFat, kAcceptNoBrand, "INGREDIENTS_ADDED_FAT:none; ",
         QStringLiteral("What were the ingredients in the jam? Was any kind of fat or oil used in cooking or "
                        "preparing the jam. (What kind?) (") +
             anythingJam + QLatin1Char(')'),
         "INGREDIENTS_ADDED_FAT", true, "INGREDIENTS_ADDED_FAT:none; "},
        {"a food row leaves the ingredients and added fat unasked",
         {"jam|"}, 1, "F2", "Jam", kAcceptIngredients | kAcceptAddedFat, kAcceptNoBrand, "", {}, "", true, nullptr},
        {"a commercial word of the list asks the brand",
         {"toast|"}, 1, "", "Toast,commercial", 0, kAcceptNoBrand, "BRAND2:Acme; ",
         QStringLiteral("Do you know the brand or product name? (") + anythingToast + QLatin1Char(')'), "BRAND2",
         true, "BRAND2:Acme; "},
        {"an other or don't-know word asks everything at once",
         {"toast|"}, 1, "", "Toast,other", 0, kAcceptNoBrand, "ANYTHING_ELSE:x; ",
         anythingToast + QStringLiteral(" (Brand?, How was it made?, If homemade, what were the ingredients?, Was "
                                        "fat added?)"),
         "ANYTHING_ELSE", true, "ANYTHING_ELSE:x; "},
        {"a homemade ingredient asks its ingredients",
         {"sandwich|", "+ jam|"}, 2, "", "Jam,homemade", 0, kAcceptNoBrand, "INGREDIENTS:plums; ",
         QStringLiteral("Do you know the ingredients in the jam?"), "INGREDIENTS", true, "INGREDIENTS:plums; "},
        {"a homemade food row asks nothing",
         {"jam|"}, 1, "", "Jam,homemade", 0, kAcceptNoBrand, "", {}, "", true, nullptr},
    };
    for (const Case& c : cases) {
        Rows(c.rows);
        bits = c.bits;
        brand = c.brand;
        answer = c.answer;
        // The fixture lasts through the whole table, so questions of the case before would
        // otherwise be counted here.
        asked.clear();
        // Traced for "Bakehouse": the brand bit opens the finder, the name is not a known one, so
        // anything else is asked and its answer follows the brand, giving "BRAND:Bakehouse;
        // ANYTHING_ELSE:rye; ".
        const InterviewAccept::Answer result = Accept().ProbeFood(c.row, QString::fromUtf8(c.foodId),
                                                                  QString::fromUtf8(c.itemText));
        EXPECT_EQ(result.accepted, c.accepted) << c.what;
        if (c.question.isEmpty()) {
            EXPECT_TRUE(asked.empty()) << c.what;
        } else {
            // Fatal, because the lines below read asked[0], which must exist. A failure here also
            // ends the cases that follow.
            ASSERT_EQ(asked.size(), 1u) << c.what;
            EXPECT_EQ(asked[0].question, c.question) << c.what;
            EXPECT_EQ(asked[0].key, QString::fromUtf8(c.key)) << c.what;
            EXPECT_TRUE(asked[0].required) << c.what;
        }
        // Tells a note that stays from a new one: a null in the table means the result must hold
        // no note at all.
        EXPECT_EQ(result.note.has_value(), c.note != nullptr) << c.what;
        // The check above does not stop the test, so both sides are tested again before either is
        // read.
        if (c.note && result.note)
            EXPECT_EQ(*result.note, QString::fromUtf8(c.note)) << c.what;
    }
}

// The brand is taken out of the row's note and handed to the finder as its starting point; DK
// stands for no brand and is handed over as an empty name.
TEST_F(InterviewAcceptTest, TheBrandFinderStartsFromTheNotedBrandButNotFromDontKnow)
{
    bits = kAcceptBrand;
    brand = "Acme";
    Rows({"toast|BRAND:Bakehouse;"});
    Accept().ProbeFood(1, QStringLiteral("F1"), QStringLiteral("Toast"));
    EXPECT_EQ(previousBrand, QStringLiteral("Bakehouse"));
    Rows({"toast|BRAND:DK;"});
    Accept().ProbeFood(1, QStringLiteral("F1"), QStringLiteral("Toast"));
    // The first call left "Bakehouse" in previousBrand, so an empty value shows that the finder
    // was opened again and given nothing.
    EXPECT_EQ(previousBrand, QString());
    EXPECT_EQ(finderOpened, 2);
}

TEST_F(InterviewAcceptTest, TheVerbatimDialogOpensOverTheNoteWithTheBrandAlreadyIn)
{
    bits = kAcceptBrand | kAcceptHowMade;
    brand = "Acme";
    // The scripted answer already holds the brand, as a dialog opened over the merged note would
    // return it.
    answer = "BRAND:Acme; HOW_MADE:baked; ";
    Rows({"toast|HOW_MADE:fried;"});
    const InterviewAccept::Answer result = Accept().ProbeFood(1, QStringLiteral("F1"), QStringLiteral("Toast"));
    ASSERT_EQ(asked.size(), 1u);
    // The picked brand is put ahead of the old note before the question is asked, and the earlier
    // HOW_MADE entry stays for the interviewer to change.
    EXPECT_EQ(asked[0].note, QStringLiteral("BRAND:Acme; HOW_MADE:fried;"));
    ASSERT_TRUE(result.note);
    // The brand appears once although both the finder and the answer gave it, and the note ends at
    // its last semicolon without the answer's closing blank.
    EXPECT_EQ(*result.note, QStringLiteral("BRAND:Acme; HOW_MADE:baked;"));
}

// It takes an interview, a food row and an ingredient directly below it to bring the question.
// With any of these lacking the answer is accepted and no note comes back.
TEST_F(InterviewAcceptTest, OnlyAFoodWithIngredientsBelowAsksItsShareOfTheRecipe)
{
    const struct Case {
        const char* what;
        std::vector<const char*> rows;
        // Row 2 of the stew has another ingredient below it and still asks nothing, since it is an
        // ingredient itself.
        int32_t row;
        bool interview;
        const char* answer;
        bool asked;
        bool accepted;
        const char* note;
    } cases[] = {
        {"a food with an ingredient below asks", {"stew|", "- beef|"}, 1, true, "HOW_MUCH:half; ", true, true,
         "HOW_MUCH:half; "},
        {"a cancel keeps the editor open", {"stew|", "- beef|"}, 1, true, kAcceptCancel, true, false, nullptr},
        {"a food with none below asks nothing", {"stew|", "tea|"}, 1, true, "", false, true, nullptr},
        {"an ingredient asks nothing", {"stew|", "- beef|", "- onion|"}, 2, true, "", false, true, nullptr},
        {"outside an interview nothing is asked", {"stew|", "- beef|"}, 1, false, "", false, true, nullptr},
    };
    for (const Case& c : cases) {
        Rows(c.rows);
        // The state's function reads this at the call, so the last case runs as if no interview
        // were going on.
        interview = c.interview;
        answer = c.answer;
        asked.clear();
        const InterviewAccept::Answer result = Accept().RecipeShare(c.row);
        EXPECT_EQ(!asked.empty(), c.asked) << c.what;
        if (!asked.empty()) {
            EXPECT_EQ(asked[0].question, QStringLiteral("How much of the total recipe was that?")) << c.what;
            EXPECT_EQ(asked[0].key, QStringLiteral("HOW_MUCH")) << c.what;
            // This question may be left unanswered, unlike those that ProbeFood asks.
            EXPECT_FALSE(asked[0].required) << c.what;
        }
        EXPECT_EQ(result.accepted, c.accepted) << c.what;
        // A missing note and an empty one compare equal here, so a null in the table stands for
        // either.
        EXPECT_EQ(result.note.value_or(QString()), QString::fromUtf8(c.note ? c.note : "")) << c.what;
    }
}

// Take accepts the quantity, Wait keeps the editor open for more, and Complete hands back a longer
// text and a prompt for the amount.
TEST_F(InterviewAcceptTest, ATypedQuantityIsAnAnswerWithAnAmountAndAMeasureOrAWordForNone)
{
    // The row changes only the prompt in these cases: a completion on the stew asks how many were
    // had, one on the beef how much the recipe used.
    Rows({"stew|", "- beef|"});
    const struct Case {
        const char* what;
        int32_t row;
        const char* typed;
        // A word for none counts here as well as in the typed text: with nothing typed, "NA" shown
        // is taken.
        const char* shown;
        // The highlighted measure, empty when there is none. With "2" typed, "cup" here gives
        // Take, and an empty text gives Wait even with three measures in the list.
        const char* listed;
        // True when the list has already put its measure into the text, so "2 cup" is taken
        // although listed is empty.
        bool taken;
        // An amount alone waits with 3 measures to choose from and also with 0; a typed measure
        // such as "2 cup" is taken with an empty list.
        int32_t listCount;
        QuantityKind kind;
        // Filled for Complete alone. "cu" begins the listed "cup" and becomes "cup " with a blank
        // behind it, while "bowl" does not begin it and waits.
        const char* editText;
        const char* prompt;
    } cases[] = {
        {"an amount with its measure is taken", 1, "2 cup", "cup", "cup", true, 3, QuantityKind::Take, "", ""},
        {"an amount with a typed measure is taken", 1, "2 cup", "", "", false, 0, QuantityKind::Take, "", ""},
        {"DK for the measure is taken", 1, "DK", "", "", false, 2, QuantityKind::Take, "", ""},
        {"NA shown in the list is taken", 1, "", "NA", "NA", false, 2, QuantityKind::Take, "", ""},
        {"an amount alone while measures are listed waits for one", 1, "2", "", "", false, 3, QuantityKind::Wait, "", ""},
        {"a measure the list took into the text is taken", 1, "2 cup", "cup", "", true, 3, QuantityKind::Take, "", ""},
        {"an amount alone with a measure listed is taken", 1, "2", "cup", "cup", false, 3, QuantityKind::Take, "", ""},
        {"an amount alone with nothing listed waits", 1, "2", "", "", false, 0, QuantityKind::Wait, "", ""},
        {"a measure's start completes to the listed one", 1, "cu", "cup", "cup", false, 3, QuantityKind::Complete, "cup ",
         "How many did you have?"},
        {"an ingredient's completion asks what the recipe used", 2, "sl", "slice", "slice", false, 3,
         QuantityKind::Complete, "slice ", "How much was used in the recipe?"},
        {"a measure the listed one does not hold waits", 1, "bowl", "cup", "cup", false, 3, QuantityKind::Wait, "", ""},
        {"nothing typed and nothing listed waits", 1, "", "", "", false, 0, QuantityKind::Wait, "", ""},
    };
    for (const Case& c : cases) {
        const InterviewAccept::QuantityStep step =
            Accept().Quantity(c.row, QString::fromUtf8(c.typed), QString::fromUtf8(c.shown),
                              QString::fromUtf8(c.listed), c.taken, c.listCount);
        EXPECT_EQ(step.kind, c.kind) << c.what;
        // Checked for each kind, so a Take or a Wait that returned a text or a prompt would fail
        // as well.
        EXPECT_EQ(step.editText, QString::fromUtf8(c.editText)) << c.what;
        EXPECT_EQ(step.prompt, QString::fromUtf8(c.prompt)) << c.what;
    }
}

}  // namespace
