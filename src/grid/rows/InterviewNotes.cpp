/*
 * Parses and rebuilds interview notes held as plain text, returning new text and leaving the note
 * passed in alone. SetField relies on GetField to cut the old item out before it writes the new
 * one in front. DialogText and FromDialogText turn item ends into line ends and back, and
 * DialogStartAt builds on the former to find or add the line to type on.
 */
#include "grid/rows/InterviewNotes.h"

#include "core/GlobalX.h"

namespace InterviewNotes {

// ---- Markers -----------------------------------------------------------------------------------

bool HasMarker(const QString& note, const QString& marker)
{
    return note.contains(marker, Qt::CaseInsensitive);
}

QString WithoutMarker(const QString& note, const QString& marker)
{
    QString text = note;
    text.replace(marker, QStringLiteral(" "), Qt::CaseInsensitive);
    qsizetype start = 0;
    // Only blanks go; trimmed() would also take tabs and line ends.
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    qsizetype end = text.size();
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString WithMarker(const QString& note, const QString& marker)
{
    return note + QLatin1Char(' ') + marker;
}

// ---- Items -------------------------------------------------------------------------------------

QString GetField(const QString& key, const QString& note, QString& rest)
{
    const QString label = key + QLatin1Char(':');
    const qsizetype at = note.indexOf(label, 0, Qt::CaseInsensitive);
    const qsizetype start = at + label.size();
    const qsizetype end = at < 0 ? -1 : note.indexOf(QLatin1Char(';'), start);
    // An item without its closing ";" counts as absent, and the note goes back whole.
    if (end < 0) {
        rest = note;
        return QString();
    }
    // From "BRAND:Acme; ANYTHING_ELSE:toasted; " the key BRAND takes "Acme" and leaves
    // "ANYTHING_ELSE:toasted;". rest is written before the value is read from note, so the two
    // must be different strings.
    rest = (note.left(at) + QLatin1Char(' ') + note.mid(end + 1)).trimmed();
    if (rest.startsWith(QLatin1Char(';')))
        rest = rest.mid(1).trimmed();
    return note.mid(start, end - start);
}

QString SetField(const QString& key, const QString& value, const QString& note)
{
    QString rest;
    GetField(key, note, rest);
    if (value.isEmpty())
        return rest;
    // The value must hold no ";", because GetField would end it there.
    return key + QLatin1Char(':') + value + QStringLiteral("; ") + rest;
}

QString DialogText(const QString& note)
{
    QString text = note.trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    // Goes first, or each line after the first would begin with a blank.
    text.replace(QStringLiteral("; "), QStringLiteral(";"));
    text.replace(QLatin1Char(';'), GlobalX::kCrLf);
    return text;
}

DialogStart DialogStartAt(const QString& note, const QString& key)
{
    const QString label = key + QLatin1Char(':');
    DialogStart start{.text = DialogText(note)};
    const qsizetype at = start.text.indexOf(label, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        start.caret = static_cast<int32_t>(at + label.size());
        return start;
    }
    if (!start.text.isEmpty() && !start.text.endsWith(GlobalX::kCrLf))
        start.text += GlobalX::kCrLf;
    start.text += label;
    start.caret = static_cast<int32_t>(start.text.size());
    return start;
}

QString FromDialogText(const QString& text)
{
    QString note = text;
    return note.replace(GlobalX::kCrLf, QStringLiteral("; "));
}

}  // namespace InterviewNotes
