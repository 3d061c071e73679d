/*
 * Groups exist only by position, so checking a heading walks forward through the caller's vector
 * and edits it in place.
 */
#include "nutrition/CheckListRows.h"

#include "core/KvError.h"

namespace CheckListRows {

std::vector<int> SetChecked(std::vector<CheckListRow>& rows, int row, bool checked, const QString& source)
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        throw KvError(ErrNo::SubscriptOutOfRange, source, QStringLiteral("The nutrient list has no row %1.").arg(row));
    std::vector<int> changed;
    // This row is never in the result, even when its check changes.
    rows[static_cast<size_t>(row)].checked = checked;
    if (!rows[static_cast<size_t>(row)].IsHeading())
        return changed;
    // With headings at 0 and 3 and row 1 already checked, checking 0 returns only 2.
    for (size_t i = static_cast<size_t>(row) + 1; i < rows.size() && !rows[i].IsHeading(); ++i) {
        if (rows[i].checked != checked) {
            rows[i].checked = checked;
            changed.push_back(static_cast<int>(i));
        }
    }
    return changed;
}

}  // namespace CheckListRows
