/*
 * Keeps a recipe's ingredient lines in one text buffer that AddIngredient extends at the end and
 * GetIngredient consumes from the front. Init takes the three header lines off, so the buffer then
 * holds ingredient lines alone, and ToStr puts a header back before them. Reading uses the recipe
 * up: after a GetIngredient, ToStr gives only the lines still unread. Every line must end in a CR,
 * as TakeLine finds its end by that.
 */
#include "data/RecipeInfoClass.h"

#include "core/CNumber.h"
#include "core/DebugMod.h"
#include "core/Rounding.h"
#include "core/WER.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
const QString kMarker = QStringLiteral("1");
constexpr QChar kLineEnd = QChar(13);
constexpr QChar kFieldEnd = QChar(9);
constexpr float kUnknownYield = -32.0f;
constexpr int kHeaderLines = 3;
constexpr int kFields = 6;

// A number in the C form; text written under a comma locale before the
// C form was the rule reads too, its one "," taken as the decimal mark.
bool ParseNumber(const QString& text, double& value)
{
    if (CNumber::Parse(text, value))
        return true;
    // Once the C form has failed, "12,5" is tried again as "12.5"; "1,234.5" and "1,2,3" are
    // refused, as their commas cannot be told to be decimal marks.
    if (text.count(QLatin1Char(',')) != 1 || text.contains(QLatin1Char('.')))
        return false;
    return CNumber::Parse(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), value);
}
}  // namespace

QString RecipeInfoClass::TakeLine()
{
    const qsizetype end = m_ingredients.indexOf(kLineEnd);
    // Without a CR, end is -1: left(-1) would give the whole text and remove(0, 0) would take
    // nothing, so a loop until AtEnd would never finish.
    WER::Assert(end >= 0, QString());
    QString line = m_ingredients.left(end);
    m_ingredients.remove(0, end + 1);
    return line;
}

void RecipeInfoClass::LogDamage(const QString& what) const
{
    DebugMod::WriteLog(QStringLiteral("Error: The recipe information of ") +
                           (m_food.isEmpty() ? QStringLiteral("a food") : m_food) + QStringLiteral(" is damaged: ") +
                           what,
                       false, true);
}

void RecipeInfoClass::AddIngredient(const QString& quickCode, const QString& foodName, const QString& foodKey,
                                    const QString& quantity, const QString& retentionId, const QString& note)
{
    DebugMod::Proc trace(19110003);
    // The order must match the outputs in GetIngredient, since the text carries no field names.
    for (const QString* field : {&quickCode, &foodName, &foodKey, &quantity, &retentionId, &note}) {
        m_ingredients += *field;
        m_ingredients += kFieldEnd;
    }
    m_ingredients += kLineEnd;
}

void RecipeInfoClass::GetIngredient(QString& quickCode, QString& foodName, QString& foodKey, QString& quantity,
                                    QString& retentionId, QString& note)
{
    DebugMod::Proc trace(19110004);
    const QString line = TakeLine();
    // A line from AddIngredient splits into seven parts, the last one empty after the closing TAB;
    // parts past the sixth are ignored.
    const QStringList parts = line.split(kFieldEnd);
    QString* outputs[kFields] = {&quickCode, &foodName, &foodKey, &quantity, &retentionId, &note};
    for (int k = 0; k < kFields; ++k)
        *outputs[k] = k < parts.size() ? parts[k] : QString();
    if (parts.size() < kFields)
        LogDamage(QStringLiteral("the ingredient line \"") + line + QStringLiteral("\" has ") +
                  QString::number(parts.size()) + QStringLiteral(" of its 6 fields."));
}

int32_t RecipeInfoClass::HeaderNumberOf(const QString& line) const
{
    double value = 0.0;
    if (ParseNumber(line, value)) {
        const double rounded = Rounding::RoundHalfEven(value);
        // The range is tested after rounding: 32767.4 reads 32767, while 32767.5 rounds to 32768
        // and is refused. A half goes to the even number, so 2.5 reads 2.
        if (rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max())
            return static_cast<int32_t>(rounded);
    }
    LogDamage(QStringLiteral("the header number \"") + line + QStringLiteral("\" is no whole number; it reads 0."));
    return 0;
}

void RecipeInfoClass::Init(const QString& text)
{
    DebugMod::Proc trace(19110001);
    m_ingredients = text;
    if (text.isEmpty())
        return;
    // Three CRs must be present before the three TakeLine calls below may run. Only a text that
    // starts with the marker is logged as damaged.
    if (text.count(kLineEnd) < kHeaderLines) {
        if (text.section(kLineEnd, 0, 0) == kMarker)
            LogDamage(QStringLiteral("its header lines are missing."));
        m_yield = kUnknownYield;
        m_ingredients.clear();
        return;
    }
    if (TakeLine() != kMarker) {
        m_yield = kUnknownYield;
        m_ingredients.clear();
        return;
    }
    double yield = 0.0;
    // The line is taken off even when it holds no number, which keeps the header number next. The
    // limit keeps the cast to float within its range.
    const bool numeric = ParseNumber(TakeLine(), yield) && std::fabs(yield) <= std::numeric_limits<float>::max();
    m_yield = numeric ? static_cast<float>(yield) : 0.0f;
    m_headerNumber = HeaderNumberOf(TakeLine());
    // A last line without its CR is still a line; left as it is, a reader
    // would find no line end to take it by.
    if (!m_ingredients.isEmpty() && !m_ingredients.endsWith(kLineEnd)) {
        LogDamage(QStringLiteral("its last line has no line end."));
        m_ingredients += kLineEnd;
    }
}

QString RecipeInfoClass::ToStr() const
{
    DebugMod::Proc trace(19110002);
    if (m_ingredients.isEmpty())
        return QString();
    // Seven significant digits hide the noise of widening a float: 0.1f is written "0.1", not
    // 0.100000001.
    return kMarker + kLineEnd + QString::number(static_cast<double>(m_yield), 'g', 7) + kLineEnd +
           QString::number(m_headerNumber) + kLineEnd + m_ingredients;
}
