#pragma once
// The drop-down with which the label options choose the capitalisation style
// of one label section. Its five entries each carry the number the label
// settings store; the order of the list is not the order of the numbers.

#include "platform/UserControl.h"

#include <cstdint>

class QComboBox;

class CaseCombo : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit CaseCombo(QWidget* parent = nullptr);

    // The number of the selected entry; 2 (the first entry's) when none is
    // selected or the list is empty. Writing selects the entry carrying the
    // number; a number no entry carries leaves the selection as it was.
    int32_t Caps() const;
    void SetCaps(int32_t value);

    QComboBox* Combo() const { return m_combo; }

Q_SIGNALS:
    // The selection changed, by the user or through SetCaps.
    void Changed();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void Arrange();

    QComboBox* m_combo;
};
