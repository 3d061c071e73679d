#include "data/RecipeInfoClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"

#include <QLocale>

namespace {
const QString kMarker = QStringLiteral("1");
constexpr QChar kLineEnd = QChar(13);
constexpr float kUnknownYield = -32.0f;
const QString kSource = QStringLiteral("RecipeInfoClass");
}  // namespace

QString RecipeInfoClass::TakeLine()
{
    const qsizetype end = m_ingredients.indexOf(kLineEnd);
    QString line = end < 0 ? m_ingredients : m_ingredients.left(end);
    m_ingredients = end < 0 ? QString() : m_ingredients.mid(end + 1);
    return line;
}

void RecipeInfoClass::Init(const QString& text)
{
    DebugMod::Proc trace(19110001);
    m_ingredients = text;
    if (text.isEmpty())
        return;
    if (TakeLine() != kMarker) {
        m_yield = kUnknownYield;
        m_ingredients.clear();
        return;
    }
    bool ok = false;
    const float yield = QLocale().toFloat(TakeLine(), &ok);
    m_yield = ok ? yield : 0.0f;
    const double number = QLocale().toDouble(TakeLine().trimmed(), &ok);
    if (!ok)
        Err::Raise(ErrNo::TypeMismatch, kSource, QStringLiteral("Type mismatch"));
    m_headerNumber = Rounding::CInt(number);
}

QString RecipeInfoClass::ToStr() const
{
    DebugMod::Proc trace(19110002);
    if (m_ingredients.isEmpty())
        return QString();
    return kMarker + kLineEnd + GlobalX::NumberLocale().toString(static_cast<double>(m_yield), 'g', 7) + kLineEnd +
           QString::number(m_headerNumber) + kLineEnd + m_ingredients;
}
