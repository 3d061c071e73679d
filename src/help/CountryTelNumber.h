#pragma once
// The maker's support number for a telephone country code, in a read-only
// box: the national number for Australia (61), the free-call numbers for New
// Zealand (64) and Singapore (65), nothing for -1, and the international
// number for any other code.

#include "platform/UserControl.h"

#include <cstdint>

class QLineEdit;

class CountryTelNumber : public UserControl {
    Q_OBJECT
public:
    explicit CountryTelNumber(QWidget* parent = nullptr);

    void SetCountry(int16_t code);
    bool Bold() const;
    void SetBold(bool bold);

    QLineEdit* TelNumber() const { return m_telNumber; }
    // The number shown for a code.
    static QString NumberFor(int16_t code);
    // The width, in twips, the box needs for the longest number it shows (a
    // free-call number and its note), in its bold font.
    double WidestNumberTwips() const;

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    QLineEdit* m_telNumber;
};
