#pragma once
// The warnings strip of a document window: what the calculation found
// doubtful in the document. So far it keeps the lines its window gives it
// and shows its caption.

#include "controls/CaptionPane.h"

#include <QStringList>

#include <cstdint>

class CompositionWarningLines;

class WarningsCtl : public CaptionPane
{
    Q_OBJECT
public:
    explicit WarningsCtl(QWidget* parent = nullptr);

    // Empties the list, then lists every non-empty line of the warnings
    // (each item may hold several lines joined by "|"); none leaves it empty.
    void SetWarnings(const CompositionWarningLines* warnings);
    // The number of lines listed.
    int32_t Count() const { return static_cast<int32_t>(mLines.size()); }
    const QStringList& Lines() const { return mLines; }

private:
    QStringList mLines;
};
