#pragma once
// Where a product comes from: a country, typed or picked, and the kind of
// country-of-origin statement ("Made in", "Packaged In", "Grown In" ...).
// The label editor stores the country as text and the kind as its position
// 0 to 8; the control can word the statement itself with the same templates
// the label uses.

#include "platform/UserControl.h"

#include <QStringList>

#include <cstdint>

class QComboBox;
class TextDictionary;

class CountryOfOriginComboBox : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;
    static constexpr int32_t kStatementTypeCount = 9;

    explicit CountryOfOriginComboBox(QWidget* parent = nullptr);

    // The text of the country box; written whether or not it is listed.
    QString Country() const;
    void SetCountry(const QString& country);
    // The selected kind, 0 when none; writing 0 to 8 selects it, any other
    // number leaves none selected.
    int32_t StatementType() const;
    void SetStatementType(int32_t type);
    // The selected kind, 0 when none.
    int32_t CountryOfOrigin() const;
    // Selects the kind; a negative number selects "-", one above 8 raises
    // an invalid property value (380).
    void SetCountryOfOriginType(int32_t type);
    // "Made in Australia" and the like; "" for "-" or none, "-" for an
    // empty country.
    QString CountryOfOriginStatement() const;
    // The countries offered: the dictionary's items in order, or
    // "Australia" and "New Zealand" when it is null or empty. The country
    // text stays as it was.
    void SetCountries(const TextDictionary* countries);

    QComboBox* CountryDD() const { return m_country; }
    QComboBox* StatementTypeDD() const { return m_statementType; }

Q_SIGNALS:
    // Either drop-down changed: a keystroke, a pick, or a write.
    void Changed();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    QComboBox* m_country;
    QComboBox* m_statementType;
    QStringList m_templates;
};
