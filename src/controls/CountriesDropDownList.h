#pragma once
// A drop-down list of the countries for which data sources are installed,
// headed by "All": each item's text is a country's name and its data the
// country's calling code (-1 for "All"). The host reads and sets the choice
// as the calling code (Country). The list is filled once, when the control
// is made; "All" is chosen then.

#include "platform/UserControl.h"

#include <cstdint>

class QComboBox;

class CountriesDropDownList : public UserControl
{
    Q_OBJECT
public:
    explicit CountriesDropDownList(QWidget* parent = nullptr);

    // The chosen country's calling code; -1 for "All" or nothing chosen.
    int32_t Country() const;
    // Chooses the first item of that code; a code no item has leaves
    // nothing chosen.
    void SetCountry(int32_t code);
    void DisableUI() override;

    QComboBox* Countries() const { return m_countries; }

Q_SIGNALS:
    // The choice changed, by the user or by code.
    void Changed();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void FillCountries();
    void Arrange();

    QComboBox* m_countries;
};
