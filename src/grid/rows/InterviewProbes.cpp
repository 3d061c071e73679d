/*
 * Turns one table of questions into lookups by bit and picks the next question a set of flags
 * still asks for. The lookups are built together on first use and shared by the accessors.
 * NextPending walks the fixed order to choose a bit, and Question and ButtonFlag then take that
 * bit and whether the first form is wanted. FoodPromptText shortens the food's name before it goes
 * into the wording.
 */
#include "grid/rows/InterviewProbes.h"

#include "core/GlobalX.h"

#include <iterator>

namespace InterviewProbes {
namespace {

// The bit is a single power of two, so that the questions of a food add up in one number;
// answerStyle 1 means a No button answers the first form.
struct Probe {
    int32_t bit;
    const char16_t* word;
    const char16_t* question;
    // Null: asked again with the first question.
    const char16_t* again;
    int32_t answerStyle;
};

// A new entry needs its bit in kProbeOrder too, or NextPending never returns it.
const Probe kProbes[] = {
    {1, u"added fat", u"Was any kind of fat or oil used in cooking or preparing the %food%. (What kind?)",
     u"Was any other type of fat used?", 1},
    {2, u"ingredients", u"What were the ingredients in the %food%?", u"Were there any other ingredients?", 0},
    {4, u"spreads", u"Were any spreads used with the %food%?  (What were they?)", u"Were any other spreads used?", 1},
    {8, u"main ingredients", u"What were the main ingredients in the %food%?",
     u"Were there any other main ingredients?", 0},
    {16, u"sauce or gravy", u"Did it have sauce or gravy? (What kind?)", u"Were there any others?", 1},
    {32, u"toppings", u"Did the %food% have a topping? (What kind?)", u"Were there any other toppings?", 1},
    {64, u"cake fillings", u"Did the %food% have a filling? (What kind?)", u"Were there any other fillings?", 1},
    {128, u"Recipe2", u"What ingredients were added to the mix?", u"Were there any other ingredients added?", 1},
    {256, u"fillings", u"What were the fillings?", u"Were there any other fillings?", 1},
    {512, u"brand", u"Do you know the brand or product name of the %food%?", nullptr, 0},
    {1024, u"bread", u"Was the %food% made with bread, bread rolls or something else?",
     u"Was the %food% made with any other type of bread or bread roll?", 0},
    {2048, u"base", u"What base did you have?", nullptr, 1},
    {4096, u"how made", u"How was it made?", nullptr, 0},
    {8192, u"additions", u"Did you add anything to the %food%?", u"Did you add anything else?", 1},
    {32768, u"anything else", u"What else could you tell me about the %food%?\"", nullptr, 0},
    {65536, u"types", u"What types of %food% did you have?", u"Did you have any other %food%?", 0},
    {262144, u"reserved", u"Reserved", u"Reserved", 0},
};

// Brand first, then types, ingredients, main ingredients, mix ingredients,
// sauce or gravy, toppings, cake fillings, bread, spreads, fillings, base,
// added fat, additions, anything else, how made, reserved.
constexpr int32_t kProbeOrder[] = {512, 65536, 2, 8, 128, 16, 32, 64, 1024, 4, 256, 2048, 1, 8192, 32768, 4096, 262144};

struct Tables {
    QHash<int32_t, QString> words;
    QHash<int32_t, QString> questions;
    QHash<int32_t, QString> again;
    QHash<int32_t, int32_t> answerStyles;
    std::vector<int32_t> order{std::begin(kProbeOrder), std::end(kProbeOrder)};
};

const Tables& TheTables()
{
    // Built once, at the first call, and kept to the end of the program, so the references the
    // accessors return stay valid.
    static const Tables tables = [] {
        Tables made;
        for (const Probe& probe : kProbes) {
            const QString question = QString::fromUtf16(probe.question);
            made.words.insert(probe.bit, QString::fromUtf16(probe.word));
            made.questions.insert(probe.bit, question);
            // Filled for every bit of the table, so Question has no missing form to deal with.
            made.again.insert(probe.bit, probe.again ? QString::fromUtf16(probe.again) : question);
            made.answerStyles.insert(probe.bit, probe.answerStyle);
        }
        return made;
    }();
    return tables;
}

}  // namespace

const QHash<int32_t, QString>& Words() { return TheTables().words; }
const QHash<int32_t, QString>& Questions() { return TheTables().questions; }
const QHash<int32_t, QString>& AgainQuestions() { return TheTables().again; }
const QHash<int32_t, int32_t>& AnswerStyles() { return TheTables().answerStyles; }
const std::vector<int32_t>& Order() { return TheTables().order; }

int32_t NextPending(int32_t flags)
{
    // The order decides and not the size of the bit: flags 513 give 512 first, and 1 once 512 is
    // cleared. Flags must come without a sign, because the bits of a negative number would match
    // other entries.
    for (int32_t entry : Order())
        if ((entry & flags) == entry)
            return entry;
    return 0;
}

QString Question(int32_t probe, const QString& foodText, bool firstForm)
{
    // A bit outside the table gives an empty question.
    QString question = (firstForm ? Questions() : AgainQuestions()).value(probe);
    const QString placeholder = QStringLiteral("%food%");
    if (question.contains(placeholder, Qt::CaseInsensitive))
        question.replace(placeholder, FoodPromptText(foodText), Qt::CaseInsensitive);
    return question;
}

// The again form always takes a No: kBrand gives 0 at first and 1 when asked again, though its
// wording is the same.
int32_t ButtonFlag(int32_t probe, bool firstForm) { return firstForm ? AnswerStyles().value(probe, 0) : 1; }

QString FoodPromptText(const QString& text)
{
    QString kept = text.trimmed();
    // A lone "," becomes empty here, and the fallback below then puts it back as it was typed.
    if (kept.endsWith(QLatin1Char(',')))
        kept.chop(1);
    const QStringList parts = kept.split(QLatin1Char(','));
    if (parts.size() > 1)
        kept = parts.first().trimmed();
    else if (kept.isEmpty())
        kept = text;
    // Comes after the cut at the comma and takes one sign only: "+Sugar,white" is "+Sugar" by now
    // and becomes "Sugar".
    if (kept.startsWith(QLatin1Char('-')) || kept.startsWith(QLatin1Char('+')) || kept.startsWith(QLatin1Char(';')))
        kept = kept.mid(1).trimmed();
    // Read to the respondent: a key's words as words.
    return GlobalX::SpokenWords(kept).toLower();
}

}  // namespace InterviewProbes
