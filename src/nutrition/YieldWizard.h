#pragma once
// The yield calculator without its window: three boxes (raw weight, final
// weight, yield percentage) kept in step by coded arithmetic, and the state
// of OK. Writing a box runs its change rule, as typing into it does;
// YieldWizardFrm shows the boxes and tests drive this class directly.

#include <QObject>
#include <QString>

#include <cstdint>

class YieldWizard : public QObject
{
    Q_OBJECT
public:
    explicit YieldWizard(QObject* parent = nullptr);

    // Box texts. Setting a text that differs from the box's runs the box's
    // change rule; setting the same text changes nothing.
    const QString& RawWeight() const { return m_rawWeight; }
    void SetRawWeight(const QString& text);
    const QString& FinalWeight() const { return m_finalWeight; }
    void SetFinalWeight(const QString& text);
    const QString& YieldPercent() const { return m_yieldPercent; }
    void SetYieldPercent(const QString& text);
    bool OKEnabled() const { return m_okEnabled; }

    // percentage = final / raw x 100; final = raw x percentage / 100.
    void RecalcYieldPercent();
    void RecalcFinalWeight();

    // Fills the boxes for a recipe's raw weight and current yield (a coded
    // unknown leaves the final weight open) and sets OK.
    void Prepare(float rawWeight, float yieldPercent);
    // Empties the percentage, and with it the final weight.
    void Cancel();
    // Empty boxes, as a dialog that was closed and loaded again has them.
    void Clear();
    // The percentage the user accepted; -32 when the box is empty.
    float Result() const;

    // The keystroke filters: weights take digits, one decimal separator,
    // Backspace, Enter and Escape; the percentage only digits and Backspace.
    static bool IsWeightKey(int16_t keyCode, const QString& textSoFar);
    static bool IsPercentKey(int16_t keyCode);

    // How a value is written into a box: three decimals, "" for unknown.
    static QString BoxText(float value);

Q_SIGNALS:
    // A box's text or OK's state changed.
    void Changed();

private:
    void RawWeight_Change();
    void FinalWeight_Change();
    void YieldPercent_Change();
    void UpdateOK();
    static float BoxValue(const QString& text);

    QString m_rawWeight;
    QString m_finalWeight;
    QString m_yieldPercent;
    bool m_okEnabled = true;
    // Set while one box is written from the other, so the written box's
    // change rule does not write back.
    bool m_updating = false;
};
