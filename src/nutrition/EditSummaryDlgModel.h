#pragma once
// What the summary nutrients dialog lists and writes, without the window:
// one row per nutrient the database shows, a heading row before each run of
// one category, and the catalogue's ShowInSummaryView flags written back only
// when the user confirms.

#include "nutrition/CheckListRows.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Nutrients;

class EditSummaryDlgModel
{
public:
    // A heading row carries kHeadingItem; a nutrient row its entry's id.
    static constexpr int32_t kHeadingItem = -1;

    using Row = CheckListRow;

    // Keeps the catalogue and lists, in display order, the entries enabled
    // both for viewing and for the database, each checked as its
    // ShowInSummaryView. The first row becomes current.
    void Load(std::shared_ptr<Nutrients> nutrients);
    const std::shared_ptr<Nutrients>& Catalogue() const { return m_nutrients; }

    const std::vector<Row>& Rows() const { return m_rows; }
    int CurrentRow() const { return m_currentRow; }
    void SetCurrentRow(int row);

    // Sets one row's box. A heading's state runs down to the next heading,
    // or to the end of the list for the last one; returns the rows below it
    // whose box changed.
    std::vector<int> SetChecked(int row, bool checked);
    // Every heading cleared, every nutrient row set to checked.
    void IncludeAll(bool checked);

    // Writes each listed entry's ShowInSummaryView from its row, then lets go
    // of the catalogue. Entries that are not listed keep their flag.
    void Apply();
    // Lets go of the catalogue without writing anything.
    void Release();

    // "-- <category> --"
    static QString HeadingText(const QString& category);

private:
    std::shared_ptr<Nutrients> m_nutrients;
    std::vector<Row> m_rows;
    int m_currentRow = -1;
};
