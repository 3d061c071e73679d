#pragma once
// A serving size as keyed from a label ("1 cup (250ml)", "30g biscuits",
// "approx. 30g") split into its weight or volume per serve, the number of
// household measures in a serve with the measure's name, and what else the
// text says of the serve. Only the usual forms are understood: a weight of
// up to three digits in grams, a volume in millilitres, a household measure
// in or out of brackets; anything else leaves the parts unknown.

#include <QString>

namespace ServeSizeText {

struct Parts {
    float weightG;     // grams per serve; unknown (-32) when not given
    float volumeML;    // millilitres per serve; unknown when not given
    float amount;      // household measures per serve; unknown when not given
    QString measure;   // the household measure; empty when not given
    QString description;
};

Parts Split(const QString& servingSize);

}  // namespace ServeSizeText
