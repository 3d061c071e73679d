#pragma once
// Whether a button or label shows its text whole at the size it was given:
// a caption as wide as its text in the control's own font and as wide as
// its style asks, a wrapped text as tall as its lines, a line of text no
// lower than the font, and the control inside its parent. Tests of a
// window's layout read the reason a control is cut, or nothing.

#include "platform/Captions.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace TestSupport {

inline QString WhyCut(const QWidget* control)
{
    QString text;
    bool wraps = false;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        text = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        text = label->text();
        wraps = label->wordWrap();
    }
    const QString name = control->objectName() + QStringLiteral(" \"") + text + QStringLiteral("\": ");
    const QFontMetrics metrics(control->font());
    if (wraps) {
        if (control->height() < control->heightForWidth(control->width()))
            return name + QStringLiteral("%1 pixels high, its lines need %2")
                              .arg(control->height())
                              .arg(control->heightForWidth(control->width()));
    } else {
        const int needed = std::max(metrics.horizontalAdvance(Captions::Shown(text)),
                                    qobject_cast<const QAbstractButton*>(control) ? control->sizeHint().width() : 0);
        if (control->width() < needed)
            return name + QStringLiteral("%1 pixels wide, its text needs %2").arg(control->width()).arg(needed);
        if (control->height() < metrics.height())
            return name + QStringLiteral("%1 pixels high, its font needs %2").arg(control->height()).arg(metrics.height());
    }
    if (const QWidget* parent = control->parentWidget(); parent && !parent->rect().contains(control->geometry()))
        return name + QStringLiteral("reaches out of %1").arg(parent->objectName());
    return QString();
}

}  // namespace TestSupport
