#pragma once
// Captions are written with "&" marking the access key and "&&" for an
// ampersand; labels show them as the user should read them.

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace Captions {

// "&&" becomes "&"; a lone "&" marks the access key and is not shown.
QString Shown(const QString& caption);
// Shows the caption on the label as text, never as markup.
void SetLabelCaption(QLabel* label, const QString& caption);

// The width in pixels a label, check box or button needs to show its own
// caption and each of the others whole, in its font and style: a control
// whose caption changes (a button that toggles) fits the widest.
int FittingWidth(const QWidget* control, const QStringList& others = {});
// Widens the control to its fitting width; never narrows it.
void FitWidth(QWidget* control, const QStringList& others = {});

}  // namespace Captions
