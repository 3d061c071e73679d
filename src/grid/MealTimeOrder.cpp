#include "grid/MealTimeOrder.h"

#include "core/WER.h"
#include "grid/InterviewRows.h"

#include <algorithm>

namespace MealTimeOrder {

namespace {

// The meal and the position part of a key. The position follows the last
// separator, so a meal name that holds one still splits in two.
void SplitKey(const QString& key, QString& meal, QString& position)
{
    const auto at = key.lastIndexOf(kSeparator);
    WER::Assert(at >= 0, QStringLiteral("FIA98928"));
    meal = key.left(std::max<qsizetype>(at, 0));
    position = at >= 0 ? key.mid(at + kSeparator.size()) : QString();
}

}  // namespace

int Compare(const QString& key1, const QString& key2)
{
    QString meal1, position1, meal2, position2;
    SplitKey(key1.trimmed(), meal1, position1);
    SplitKey(key2.trimmed(), meal2, position2);
    const float hour1 = InterviewRows::MealTimeValue(meal1);
    const float hour2 = InterviewRows::MealTimeValue(meal2);
    if (hour1 != hour2)
        return hour1 < hour2 ? -1 : 1;
    // Positions compare as numbers, so rows of one hour keep their order in long grids too.
    bool ok1 = false, ok2 = false;
    const int32_t n1 = position1.toInt(&ok1);
    const int32_t n2 = position2.toInt(&ok2);
    const int order = ok1 && ok2 ? (n1 > n2) - (n1 < n2) : position1.compare(position2, Qt::CaseInsensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace MealTimeOrder
