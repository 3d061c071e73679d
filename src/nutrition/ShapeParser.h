#pragma once
// Reads a portion described by its shape and size ("cube 2", "sphere 3",
// "cylinder 4 x 10", dimensions in cm) and gives its volume. The interview
// builds portion descriptions with it; the document calculation uses it to
// turn a shape written as a unit into millilitres, which is why it lives
// here and not with the interview above this layer.

#include <QString>
#include <QStringList>

class ShapeParser
{
public:
    // Whether the first word (commas read as blanks) is a shape word.
    static bool IsShape(const QString& text);
    // Sets the description and parses it.
    void SetMeasure(const QString& text);
    const QString& measure() const { return m_measure; }
    const QString& Shape() const { return m_shape; }
    // Volume in ml of the last description; -32 when it cannot be worked out.
    float Volume() const { return m_volume; }

private:
    static QStringList Words(const QString& text);

    QString m_measure;
    QString m_shape;
    float m_volume = -32.0f;
};
