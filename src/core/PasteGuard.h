#pragma once
// Keeps a paste into a text box from ending the program when the clipboard
// or the X selection holds nothing the box can take.
//
// The multi-line text boxes (QPlainTextEdit, QTextEdit) read the first
// format of what they are given without asking whether there is one, and
// data with no format at all ends the process. That is what an empty
// clipboard or selection gives on X11: after login, or once the program
// that copied has closed, where no clipboard manager keeps a copy. The
// guard is one filter in front of every widget of the application, so no
// box, whichever window makes it, can miss it: a paste key (Ctrl+V,
// Shift+Insert, Ctrl+Shift+Insert for the selection, the Paste key) or a
// middle click on an editable text box that has nothing it could insert
// goes no further, and the box keeps what the user typed. Data that does
// hold text pastes as before.

#include <QObject>

class QMimeData;

class PasteGuard : public QObject {
public:
    // Puts the guard in front of the running application's widgets; a
    // second call, or one without a widget application, does nothing.
    static void Install();
    // Whether the guard is in place.
    static bool Installed();
    // Whether a text box can insert the data: text that is not empty, or
    // for a box that takes rich text, HTML or rich text.
    static bool HoldsInsertable(const QMimeData* data, bool richText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PasteGuard() = default;
};
