#pragma once
// Small text operations of the recall interview's entries: the words a food
// is spoken by and the parts of a typed list.

#include <QString>
#include <QStringList>

namespace RecallTexts {

// The parts that are not blank, untrimmed, in order.
QStringList SplitNonBlank(const QString& text, const QString& delimiter);
// The text before the first "--" (all of it without one).
QString TextBeforeDoubleDash(const QString& text);
// The text before the first comma (all of it without one).
QString TextBeforeComma(const QString& text);

}  // namespace RecallTexts
