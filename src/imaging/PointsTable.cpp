#include "imaging/PointsTable.h"

#include "nutrition/CalcFunctions.h"

#include <QStringList>

void PointsTable::Init(const QVariant& unused) { Q_UNUSED(unused); }

void PointsTable::Init2(const QString& list)
{
    const QStringList parts = list.split(QLatin1Char(';'));
    m_thresholds.clear();
    m_thresholds.reserve(static_cast<size_t>(parts.size()));
    // The lists are the program's own literals: a part that is no number is
    // a threshold of 0, as the conversion of an empty text gives.
    for (const QString& part : parts)
        m_thresholds.push_back(part.trimmed().toFloat());
}

float PointsTable::GetPoints(float value) const
{
    if (CalcFunctions::IsUnknown(value))
        return CalcFunctions::kUnknown;
    for (size_t i = 0; i < m_thresholds.size(); ++i)
        if (m_thresholds[i] >= value)
            return static_cast<float>(i);
    return static_cast<float>(m_thresholds.size());
}
