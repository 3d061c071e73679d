#pragma once
// The data sources the food data server holds: other food databases and
// tables whose foods a document names by "source id:food id". This build has
// no data-source drivers yet, so every source is unknown to it.

#include "nutrition/Composition.h"

#include <QString>

#include <cstdint>

class DataSources
{
public:
    // Error codes of CalcAmount.
    static constexpr int16_t kUnknownSource = 1;
    static constexpr int16_t kNestedTooDeep = 30;
    static constexpr int16_t kMaxNesting = 6;

    // Calculates a data-source food for its quantity into c through the
    // driver of the source named before ":" in foodKey. mapStatus: 3 found
    // by id, 2 by id under another name, 1 by name.
    void CalcAmount(const CompositionRef& c, const QString& foodName, const QString& foodKey, const QString& amount,
                    const QString& unit, const QString& measureG, const QString& freq, QString& newFoodName,
                    QString& newFoodKey, QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                    QString& sourceName);

private:
    int16_t m_depth = 0;
};
