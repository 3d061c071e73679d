#pragma once
// The system clipboard's text for the food-items grid's copy and paste: put
// there and checked, so that a copy the clipboard refused is reported rather
// than lost, and read back. A program with no clipboard (one run without a
// desktop) has none to put on or read from.

#include <QString>

class SystemClipboardText
{
public:
    // Puts text on the clipboard in place of what it held; false, with what
    // went wrong in failure, when there is no clipboard or it holds other text after.
    static bool Put(const QString& text, QString& failure);
    // The clipboard's text; empty when it holds none or there is no clipboard.
    static QString Get();
};
