#pragma once
// The questions a recall interview asks about a food: each is one bit of a
// row's interview flags (a food source stores the bits of the questions its
// food needs), with its short name, its first question, the question asked
// again once an answer came, and whether a No button answers it. They are
// asked in a fixed order, brand first.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace InterviewProbes {

// The bits of the questions the interview's own rules name.
inline constexpr int32_t kAddedFat = 1;
inline constexpr int32_t kIngredients = 2;
inline constexpr int32_t kBrand = 512;
inline constexpr int32_t kHowMade = 4096;
inline constexpr int32_t kAnythingElse = 32768;

// Bit to short name ("added fat", "brand" ...).
const QHash<int32_t, QString>& Words();
// Bit to the first form of the question; "%food%" stands for the food.
const QHash<int32_t, QString>& Questions();
// Bit to the question asked again (the first form where it has none).
const QHash<int32_t, QString>& AgainQuestions();
// Bit to 1 where a No button answers the first form.
const QHash<int32_t, int32_t>& AnswerStyles();
// The bits in the order they are asked.
const std::vector<int32_t>& Order();

// The first entry of the order whose bits all lie in flags; 0 when none.
int32_t NextPending(int32_t flags);
// The question in its first or its again form, the food's short name in it.
QString Question(int32_t probe, const QString& foodText, bool firstForm);
// 1 when the question is answered with a No button.
int32_t ButtonFlag(int32_t probe, bool firstForm);
// The short lower-case name of a food inside a question: "+Sugar,white" gives "sugar".
QString FoodPromptText(const QString& text);

}  // namespace InterviewProbes
