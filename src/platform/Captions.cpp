/*
 * Turns captions with access-key marks into the text a reader sees, and sizes controls by that
 * text. FitWidth resizes through FittingWidth, which measures each caption as Shown gives it.
 */
#include "platform/Captions.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace Captions {

QString Shown(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            // A pair yields one "&" and skips its second half; a lone one, even at the very end,
            // is dropped. "Save && E&xit" becomes "Save & Exit".
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                shown.append(QLatin1Char('&'));
                ++i;
            }
            continue;
        }
        shown.append(caption.at(i));
    }
    return shown;
}

void SetLabelCaption(QLabel* label, const QString& caption)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(Shown(caption));
}

int FittingWidth(const QWidget* control, const QStringList& others)
{
    QString own;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        own = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(control))
        own = label->text();
    // What the style adds beside the text (frame, margins, indicator) is the
    // same for every caption.
    const QFontMetrics metrics(control->font());
    const int hint = control->sizeHint().width();
    // With a hint of 90 and an own text of 50, 40 lie beside the text, so another caption of 70
    // needs 110.
    const int beside = hint - metrics.horizontalAdvance(Shown(own));
    int widest = hint;
    for (const QString& caption : others)
        widest = std::max(widest, beside + metrics.horizontalAdvance(Shown(caption)));
    return widest;
}

void FitWidth(QWidget* control, const QStringList& others)
{
    const int width = FittingWidth(control, others);
    if (width > control->width())
        control->resize(width, control->height());
}

}  // namespace Captions
