#include "nutrition/ShapeParser.h"

#include "core/DebugMod.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

const QStringList& ShapeWords()
{
    static const QStringList words{"grid", "square", "block", "ring", "cylinder", "sphere",
                                   "ball", "cube", "cone", "wedge", "rectangle", "disc"};
    return words;
}

constexpr double kPi = std::numbers::pi;

// The volume of a shape from its dimensions in cm (1 cm3 = 1 ml); negative
// when the dimensions do not fit the shape.
double ShapeVolume(const QString& shape, const std::vector<double>& d)
{
    const auto n = d.size();
    if (shape == QLatin1String("cube"))
        return n == 1 ? d[0] * d[0] * d[0] : -1;
    if (shape == QLatin1String("sphere") || shape == QLatin1String("ball"))
        return n == 1 ? 4.0 / 3.0 * kPi * std::pow(d[0] / 2, 3) : -1;
    if (shape == QLatin1String("cylinder") || shape == QLatin1String("disc"))
        return n == 2 ? kPi * std::pow(d[0] / 2, 2) * d[1] : -1;
    if (shape == QLatin1String("cone"))
        return n == 2 ? kPi * std::pow(d[0] / 2, 2) * d[1] / 3 : -1;
    if (shape == QLatin1String("ring"))  // outer and inner diameter, height
        return n == 3 ? kPi * (std::pow(d[0] / 2, 2) - std::pow(d[1] / 2, 2)) * d[2] : -1;
    if (shape == QLatin1String("wedge"))  // a triangular prism: half a block
        return n == 3 ? d[0] * d[1] * d[2] / 2 : -1;
    // grid, square, block, rectangle: length, width, height
    return n == 3 ? d[0] * d[1] * d[2] : -1;
}

}  // namespace

QStringList ShapeParser::Words(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    return t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool ShapeParser::IsShape(const QString& text)
{
    const QStringList words = Words(text);
    return !words.isEmpty() && ShapeWords().contains(words.first(), Qt::CaseInsensitive);
}

void ShapeParser::SetMeasure(const QString& text)
{
    DebugMod::Proc trace(2800001);
    m_measure = text;
    m_shape.clear();
    m_volume = -32.0f;
    if (!IsShape(text))
        return;
    QString rest = text;
    rest.replace(QRegularExpression(QStringLiteral("[,xX*]")), QStringLiteral(" "));
    rest.replace(QRegularExpression(QStringLiteral("cm\\b"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral(" "));
    const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m_shape = words.first().toLower();
    std::vector<double> dims;
    for (qsizetype i = 1; i < words.size(); ++i) {
        bool ok = false;
        const double v = words[i].toDouble(&ok);
        if (!ok || v <= 0)
            return;
        dims.push_back(v);
    }
    // A volume beyond the single's range cannot be worked out either.
    const double volume = ShapeVolume(m_shape, dims);
    if (volume > 0 && volume <= FLT_MAX)
        m_volume = static_cast<float>(volume);
}
