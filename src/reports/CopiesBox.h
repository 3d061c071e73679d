#pragma once
// The number-of-copies box of the print dialogs: typed characters other
// than the digits (and Backspace) are discarded as they are typed; pasted
// text is taken as it is, and the dialog judges it.

#include <QLineEdit>

class CopiesBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit CopiesBox(QWidget* parent = nullptr);

    // The text as a whole number from 1 to 9999; false for anything else
    // (empty, not a number, out of range).
    static bool IsValidCount(const QString& text);
    // The text as a whole number; false when it is not one.
    static bool ToWholeNumber(const QString& text, int32_t& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
