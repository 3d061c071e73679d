#pragma once
// The hourglass over a form for the life of the object: the nested count
// stays right even when the work inside ends with an error.

#include "core/GlobalX.h"

class HourglassScope
{
public:
    explicit HourglassScope(QWidget* form) : m_form(form) { GlobalX::SetHourglass(m_form, true, false); }
    ~HourglassScope() { GlobalX::SetHourglass(m_form, false, false); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;

private:
    QWidget* m_form;
};
