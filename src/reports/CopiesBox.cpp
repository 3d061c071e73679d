/*
 * Provides a line edit that filters typed keys, with static checks that judge the whole text,
 * since pasted text bypasses the filter.
 */
#include "reports/CopiesBox.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"

#include <QKeyEvent>
#include <QLocale>

namespace {

constexpr int32_t kMostCopies = 9999;

}  // namespace

CopiesBox::CopiesBox(QWidget* parent)
    : QLineEdit(parent)
{
}

// On failure value is left as the caller set it. The number is read in the C locale, so the
// decimal sign is a point whatever the user's settings.
bool CopiesBox::ToWholeNumber(const QString& text, int32_t& value)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return false;
    try {
        value = Rounding::CLng(number);
    } catch (const KvError&) {
        return false;  // too large for a whole number
    }
    return true;
}

// The range is tested on the converted number: 0 and 10000 fail, 1 and 9999 pass.
bool CopiesBox::IsValidCount(const QString& text)
{
    int32_t value = 0;
    return ToWholeNumber(text, value) && value >= 1 && value <= kMostCopies;
}

// Only printable characters are filtered. Arrow keys carry no text and Ctrl+V carries a control
// character, so both reach the line edit.
void CopiesBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !GlobalX::IsDigitOrBackspace(typed.at(0).unicode())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
