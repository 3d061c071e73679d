#pragma once
// The interview note of a food row (its Note cell), read and written as
// text: KEY:value items separated by "; " ("BRAND:Acme; ANYTHING_ELSE:toasted; ")
// and the reviewer's markers, "$$ok" for a resolved warning and "$$resolve"
// for a row to follow up; and the form a note takes in the verbatim
// dialog, one item a line. The interview's questions write these items and
// the post-interview review reads them, so both use these parsers alone.

#include <QString>

#include <cstdint>

namespace InterviewNotes {

inline const QString kResolvedMarker = QStringLiteral("$$ok");
inline const QString kFollowUpMarker = QStringLiteral("$$resolve");

bool HasMarker(const QString& note, const QString& marker);
// Every occurrence becomes a blank, then the blanks at either end go.
QString WithoutMarker(const QString& note, const QString& marker);
QString WithMarker(const QString& note, const QString& marker);
// The value of the first item of the key (empty when the note has no such
// item followed by ";"), and in rest the note without that item.
QString GetField(const QString& key, const QString& note, QString& rest);
// The note with the key's item set to value at the front; an empty value removes the item.
QString SetField(const QString& key, const QString& value, const QString& note);
// The note one item a line, each line ending with CR LF, as the verbatim dialog shows it.
QString DialogText(const QString& note);
// The verbatim dialog's text for a question of the key, and the caret
// after the key's label: on the key's line where the note has it, else on
// a new line at the end.
struct DialogStart {
    QString text;
    int32_t caret = 0;
};
DialogStart DialogStartAt(const QString& note, const QString& key);
// The dialog's answer as a note: its lines joined by "; ".
QString FromDialogText(const QString& text);

}  // namespace InterviewNotes
