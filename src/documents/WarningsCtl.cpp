/*
 * Flattens warning items into single lines kept in the pane's own list.
 */
#include "documents/WarningsCtl.h"

#include "nutrition/Composition.h"

WarningsCtl::WarningsCtl(QWidget* parent) : CaptionPane(QStringLiteral("WarningsCtl"), QStringLiteral("Warnings"), parent)
{
}

void WarningsCtl::SetWarnings(const CompositionWarningLines* warnings)
{
    mLines.clear();
    // An item "a||b" gives two lines, a and b; the empty piece is dropped.
    if (warnings)
        for (const QString& item : warnings->Items())
            for (const QString& line : item.split(QLatin1Char('|')))
                if (!line.isEmpty())
                    mLines.append(line);
    update();
}
