#pragma once
// The rows of a nutrient check list grouped under headings, as the summary
// nutrients dialog and the nutrient list control show them: checking a
// heading checks or clears every row of its group.

#include <QString>

#include <cstdint>
#include <vector>

struct CheckListRow {
    QString text;
    // A nutrient row's entry id; a heading's is negative.
    int32_t itemData = -1;
    bool checked = false;
    bool IsHeading() const { return itemData < 0; }
};

namespace CheckListRows {

// Sets the row's check; a heading passes it on to the rows below it up to the
// next heading. Returns the rows below whose check changed. A row outside the
// list raises error 9 from source.
std::vector<int> SetChecked(std::vector<CheckListRow>& rows, int row, bool checked, const QString& source);

}  // namespace CheckListRows
