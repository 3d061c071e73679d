#pragma once
// Turns a nutrient value into points by a list of ascending thresholds: the
// points are the number of thresholds the value is strictly greater than.
// A value equal to a threshold therefore scores the lower points.

#include <QString>
#include <QVariant>

#include <vector>

class PointsTable {
public:
    // Kept for the callers that hand the table an argument first; it has no effect.
    void Init(const QVariant& unused);
    // The thresholds from a list of numbers separated by ";" with a decimal
    // point, in every locale ("335;670;1005").
    void Init2(const QString& list);
    // -32 for an unknown value or a lower bound; a word code (Trace, -4)
    // lies below every threshold and scores 0.
    float GetPoints(float value) const;

    int Count() const { return static_cast<int>(m_thresholds.size()); }

private:
    std::vector<float> m_thresholds;
};
