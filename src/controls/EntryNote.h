#pragma once
// A note shown beside a box, just below it (above it where the box's pane
// has no room below), that tells why what was typed into the box was not
// taken and what the box keeps instead ("Age must be a number from 0 to
// 200 years: the age stays 75."). Each box has at most
// one note, made on first use beside it in the box's own pane and named
// after the box ("<box>Note"); it shows until it is hidden, which the
// box's owner does once the entry is good again.

#include <QString>

class QLabel;
class QWidget;

namespace EntryNote {

void Show(QWidget* box, const QString& text);
void Hide(QWidget* box);
// The note's text while it shows; "" otherwise.
QString Text(const QWidget* box);
// The note of the box; null when none was made yet.
QLabel* Of(const QWidget* box);

}  // namespace EntryNote
