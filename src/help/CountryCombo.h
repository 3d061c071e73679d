#pragma once
// A drop-down list of the countries the maker's support is reached from,
// each with its telephone country code; it opens on the user's own country
// (the regional settings' code), or on "Select your Country" when no row
// carries that code.

#include "platform/UserControl.h"

#include <cstdint>

class QComboBox;

class CountryCombo : public UserControl {
    Q_OBJECT
public:
    explicit CountryCombo(QWidget* parent = nullptr);

    // The chosen row's code: -1 for none and for the prompt row, 0 for the
    // countries reached through the international number.
    int16_t Country() const;
    QComboBox* List() const { return m_list; }

Q_SIGNALS:
    // Every choice, also the one made when the control loads.
    void Change();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    QComboBox* m_list;
};
