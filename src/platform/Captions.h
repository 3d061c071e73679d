#pragma once
// Captions are written with "&" marking the access key and "&&" for an
// ampersand; labels show them as the user should read them.

#include <QString>

class QLabel;

namespace Captions {

// "&&" becomes "&"; a lone "&" marks the access key and is not shown.
QString Shown(const QString& caption);
// Shows the caption on the label as text, never as markup.
void SetLabelCaption(QLabel* label, const QString& caption);

}  // namespace Captions
