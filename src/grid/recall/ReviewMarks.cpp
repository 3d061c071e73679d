/*
 * Keeps the review state in the note text alone: Menu reads the markers, and the toggles return
 * new notes without storing them. The caller has to write the result back before the next call can
 * see it.
 */
#include "grid/recall/ReviewMarks.h"

#include "grid/recall/FoodItemsReviewWarnings.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewNotes.h"

#include <algorithm>

using InterviewNotes::HasMarker;
using InterviewNotes::kFollowUpMarker;
using InterviewNotes::kResolvedMarker;

namespace {

QString Toggled(const QString& note, const QString& marker)
{
    return HasMarker(note, marker) ? InterviewNotes::WithoutMarker(note, marker)
                                   : InterviewNotes::WithMarker(note, marker);
}

}  // namespace

ReviewMarks::ReviewMarks(const FoodItemsModel& rows, std::function<int32_t(int32_t row, int32_t col)> warningFlags)
    : mRows(rows), mWarningFlags(std::move(warningFlags))
{
}

ReviewMarks::MenuState ReviewMarks::Menu(int32_t row, int32_t col) const
{
    const QString note = mRows.Note(row);
    const bool resolved = HasMarker(note, kResolvedMarker);
    bool warned = false;
    // The row counts as warned if any of the warned columns has a flag, not just the cursor's
    // column.
    for (const int32_t c : FoodItemsReviewWarnings::WarnedColumns())
        warned = warned || mWarningFlags(row, c) != 0;
    return {.resolveEnabled = mWarningFlags(row, col) != 0,
            .resolvedEnabled = resolved || warned,
            .resolvedChecked = resolved,
            .followUpChecked = HasMarker(note, kFollowUpMarker)};
}

QString ReviewMarks::ToggledResolved(int32_t row) const { return Toggled(mRows.Note(row), kResolvedMarker); }

std::vector<ReviewMarks::NoteChange> ReviewMarks::ToggledFollowUp(int32_t cursor, int32_t other) const
{
    // The cursor row is read once and decides for the whole range. With cursor 5 unmarked, other
    // 3, and row 4 already marked, rows 3 and 5 are returned with the mark and row 4 is left out.
    const bool remove = HasMarker(mRows.Note(cursor), kFollowUpMarker);
    std::vector<NoteChange> changes;
    for (int32_t row = std::min(cursor, other); row <= std::max(cursor, other); ++row) {
        const QString note = mRows.Note(row);
        if (HasMarker(note, kFollowUpMarker) == remove)
            changes.emplace_back(row, Toggled(note, kFollowUpMarker));
    }
    return changes;
}
