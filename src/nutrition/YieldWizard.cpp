/*
 * Keeps three box texts in step: a setter stores the text, emits Changed and runs that box's
 * change rule, which recalculates one other box through its own setter. The texts are the only
 * store of the numbers, so each calculation parses them again and works with the rounded values
 * shown. m_updating stops the recalculated box from answering with a calculation of its own.
 */
#include "nutrition/YieldWizard.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "nutrition/CalcFunctions.h"

namespace {

constexpr int16_t kBoxDecimals = 3;

}  // namespace

YieldWizard::YieldWizard(QObject* parent)
    : QObject(parent)
{
}

QString YieldWizard::BoxText(float value)
{
    return CalcFunctions::FormatValueDP(value, QString(), kBoxDecimals, -1);
}

float YieldWizard::BoxValue(const QString& text)
{
    return CalcFunctions::ParseCodedValue(text);
}

void YieldWizard::SetRawWeight(const QString& text)
{
    if (text == m_rawWeight)
        return;
    m_rawWeight = text;
    // Listeners hear of the new raw weight before the percentage follows; a second signal comes if
    // the percentage text then changes.
    Q_EMIT Changed();
    RawWeight_Change();
}

void YieldWizard::SetFinalWeight(const QString& text)
{
    if (text == m_finalWeight)
        return;
    m_finalWeight = text;
    Q_EMIT Changed();
    FinalWeight_Change();
}

void YieldWizard::SetYieldPercent(const QString& text)
{
    if (text == m_yieldPercent)
        return;
    m_yieldPercent = text;
    Q_EMIT Changed();
    YieldPercent_Change();
}

void YieldWizard::RecalcYieldPercent()
{
    DebugMod::Proc trace(4143001);
    const float raw = BoxValue(m_rawWeight);
    const float finalWeight = BoxValue(m_finalWeight);
    // Without the flag the rounded percentage would overwrite the final weight just typed: raw
    // 9000 and final 1 give 0.011 percent, which would turn the final weight into 0.99.
    m_updating = true;
    SetYieldPercent(BoxText(CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(finalWeight, raw), 100.0f)));
    m_updating = false;
}

void YieldWizard::RecalcFinalWeight()
{
    DebugMod::Proc trace(4143002);
    const float raw = BoxValue(m_rawWeight);
    const float percent = BoxValue(m_yieldPercent);
    m_updating = true;
    SetFinalWeight(BoxText(CalcFunctions::DivideValues(CalcFunctions::MultiplyValues(raw, percent), 100.0f)));
    m_updating = false;
}

void YieldWizard::Prepare(float rawWeight, float yieldPercent)
{
    DebugMod::Proc trace(4143003);
    SetRawWeight(BoxText(rawWeight));
    if (!CalcFunctions::IsUnknown(yieldPercent)) {
        DebugMod::MarkLine(1);
        const float raw = BoxValue(m_rawWeight);
        // Rounding can move the yield: raw 0.01 at 33 percent is 0.0033, written as 0.003, and the
        // percentage then shown is 30.
        SetFinalWeight(BoxText(CalcFunctions::MultiplyValues(raw, CalcFunctions::DivideValues(yieldPercent, 100.0f))));
    }
    // The percentage shown is worked out from the final weight as written,
    // not copied from the yield given.
    RecalcYieldPercent();
    UpdateOK();
}

void YieldWizard::Cancel()
{
    DebugMod::Proc trace(4143004);
    // Going through the setter runs the percentage's change rule, which recalculates the final
    // weight and updates OK; the raw weight stays.
    SetYieldPercent(QString());
}

void YieldWizard::Clear()
{
    DebugMod::Proc trace(4143005);
    // The fields are cleared directly, so no change rule runs and one signal covers all the boxes.
    m_rawWeight.clear();
    m_finalWeight.clear();
    m_yieldPercent.clear();
    m_okEnabled = true;
    m_updating = false;
    Q_EMIT Changed();
}

float YieldWizard::Result() const
{
    // A calculated yield comes back as rounded in its box: 2 out of 3 gives 66.667.
    return BoxValue(m_yieldPercent);
}

bool YieldWizard::IsWeightKey(int16_t keyCode, const QString& textSoFar)
{
    return GlobalX::IsValidValueKey(keyCode, textSoFar, false, false);
}

bool YieldWizard::IsPercentKey(int16_t keyCode)
{
    return GlobalX::IsDigitOrBackspace(keyCode);
}

// The raw weight is never written while the flag is set, so its rule needs
// no guard; it leaves OK alone.
void YieldWizard::RawWeight_Change()
{
    DebugMod::Proc trace(4143006);
    RecalcYieldPercent();
}

void YieldWizard::FinalWeight_Change()
{
    DebugMod::Proc trace(4143007);
    if (m_updating)
        return;
    RecalcYieldPercent();
    // Comes after the recalculation because OK depends on the percentage text it has just written.
    UpdateOK();
}

void YieldWizard::YieldPercent_Change()
{
    DebugMod::Proc trace(4143008);
    if (m_updating)
        return;
    RecalcFinalWeight();
    UpdateOK();
}

void YieldWizard::UpdateOK()
{
    const bool enabled = !m_yieldPercent.isEmpty();
    if (enabled == m_okEnabled)
        return;
    m_okEnabled = enabled;
    Q_EMIT Changed();
}
