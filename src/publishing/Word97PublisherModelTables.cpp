// Analyses tables: one row per nutrient of the bound document window's
// catalogue, one column per value asked for, every cell below the header an
// item; and the columns added to or deleted from such a table afterwards.

#include "publishing/Word97PublisherModel.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/Nutrients.h"
#include "panes/RDIS.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"

// Builds a table of nutrient values at the selection, and inserts or deletes single columns in a
// table. InsertAnalysesTable guards the update and the progress display around BuildAnalysesTable,
// which picks the rows with IsAnalysesRow and the columns with AnalysesColumnSet, then fills the
// cells through InsertItemInCell. A cell's item code is the column's prefix followed by the
// nutrient's ID. InsertColumnAt relies on that form: it reads the ID back from the first bookmark
// of a row to name the new cell.
const QString Word97PublisherModel::kTableInTable = QStringLiteral("Cannot create a new table within another table.");
const QString Word97PublisherModel::kMergedTable =
    QStringLiteral("Unable to create new table: you cannot create a table which is merged with the table above.");

namespace {

// The bits of a row filter.
constexpr int32_t kEveryNutrient = 1;
// The bits add up as alternatives: 8 + 16 = 24 keeps a nutrient that has a minimum goal, a maximum
// goal or both.
constexpr int32_t kSummaryNutrients = 2;
constexpr int32_t kWithMinGoal = 8;
constexpr int32_t kWithMaxGoal = 16;
constexpr int32_t kEnergyRatios = 32;
constexpr int32_t kWithEAR = 64;
constexpr int32_t kWithAI = 128;
constexpr int32_t kWithRDI = 256;
constexpr int32_t kWithUL = 512;

// The column sets of a table asked for without columns.
constexpr int32_t kNameColumn = 1;
// The sum is 51: Nutrient, Avg/Day, RDI and RDI(%). The recipe set below is 13: Nutrient, Per
// Serve and Per 100g.
constexpr int32_t kDietColumns = 1 + 2 + 16 + 32;
constexpr int32_t kRecipeColumns = 1 + 4 + 8;
// Seventeen bits, from 1 to 65536; AnalysesColumnSet drops what lies above them.
constexpr int32_t kKnownColumns = 0x1FFFF;

// Text written at the start of an empty cell.
void WriteCellText(const DocxCell& cell, const QString& text)
{
    const DocxRange range = cell.Range();
    // Stops one position short of the end, where the end-of-cell mark stands.
    range.Document().Range(range.Start(), range.End() - 1).SetText(text);
}

// Every column at least as wide as its longest word: names wrap between words.
void FitColumns(const DocxTable& table) { DocxTable(table).FitToText(); }

}  // namespace

// The order of this list is the order of the columns in the table, whatever their bits: Avg/Day
// has bit 2 but follows Per Serve (4) and Per 100g (8). A prefix ends in an underscore so that the
// ID can follow directly, as in "A_RDI_7".
const QList<Word97PublisherModel::AnalysesColumn>& Word97PublisherModel::AnalysesColumns()
{
    static const QList<AnalysesColumn> columns = {
        {1, QStringLiteral("Nutrient"), QStringLiteral("A_N_")},
        {4, QStringLiteral("Per Serve"), QStringLiteral("A_PERSERVE_")},
        {8, QStringLiteral("Per 100g"), QStringLiteral("A_PER100G_")},
        {2, QStringLiteral("Avg/Day"), QStringLiteral("A_AVGDAY_")},
        {Word97PublisherModel::kAmountColumn, QStringLiteral("Amount"), QStringLiteral("A_AMOUNT_")},
        {1024, QStringLiteral("EAR"), QStringLiteral("A_EAR_")},
        {2048, QStringLiteral("EAR(%)"), QStringLiteral("A_EARP_")},
        {4096, QStringLiteral("AI"), QStringLiteral("A_AI_")},
        {8192, QStringLiteral("AI(%)"), QStringLiteral("A_AIP_")},
        {16384, QStringLiteral("UL"), QStringLiteral("A_UL_")},
        {32768, QStringLiteral("UL(%)"), QStringLiteral("A_ULP_")},
        {16, QStringLiteral("RDI"), QStringLiteral("A_RDI_")},
        {32, QStringLiteral("RDI(%)"), QStringLiteral("A_RDIP_")},
        {64, QStringLiteral("Min.Goal"), QStringLiteral("A_MINGOAL_")},
        {128, QStringLiteral("Min.Goal(%)"), QStringLiteral("A_MINGOALP_")},
        {256, QStringLiteral("Max.Goal"), QStringLiteral("A_MAXGOAL_")},
        {512, QStringLiteral("Max.Goal(%)"), QStringLiteral("A_MAXGOALP_")},
    };
    return columns;
}

// Zero asks for the default set. Other sets lose their unknown bits and gain the name column: 20
// (4 + 16) becomes 21, which gives Nutrient, Per Serve and RDI. A set of unknown bits alone leaves
// just the name column, not the default.
int32_t Word97PublisherModel::AnalysesColumnSet(int32_t columnSet, bool isDiet)
{
    if (columnSet == 0)
        return isDiet ? kDietColumns : kRecipeColumns;
    return (columnSet & kKnownColumns) | kNameColumn;
}

bool Word97PublisherModel::IsAnalysesRow(const nutrient& n, int32_t rowFilter) const
{
    // Both flags come before the filter, so a nutrient disabled for the view or the database stays
    // out even when every nutrient is asked for.
    if (!n.IsEnabledForView || !n.IsEnabledForDB)
        return false;
    const int32_t id = n.ID;
    ::RDIS& rdis = *KVDoc->RDIS();
    return (rowFilter & kEveryNutrient) || ((rowFilter & kSummaryNutrients) && n.ShowInSummaryView) ||
           ((rowFilter & kWithMinGoal) && KVDoc->mingoals()->IsMinGoal(id)) ||
           ((rowFilter & kWithMaxGoal) && KVDoc->maxgoals()->IsMaxGoal(id)) ||
           ((rowFilter & kEnergyRatios) && n.IsEnergyRatio) || ((rowFilter & kWithEAR) && rdis.IsEAR(id)) ||
           ((rowFilter & kWithAI) && rdis.IsAI(id)) || ((rowFilter & kWithRDI) && rdis.IsRDI(id)) ||
           ((rowFilter & kWithUL) && rdis.IsUL(id));
}

bool Word97PublisherModel::IsSelectionInTable() const
{
    if (!mWordApp)
        return false;
    // Stays false if Word can't answer, so an error while asking counts as being outside a table.
    bool inTable = false;
    Err::Trap([&] { inTable = GetWordSelection().Information(DocxRange::kWithInTable).toBool(); });
    return inTable;
}

// Returns a null table after showing its own message, both for a selection inside a table and for
// a table that Word joined to the one above. Callers need only skip their remaining work.
DocxTable Word97PublisherModel::BuildAnalysesTable(int32_t rowFilter, int32_t columnSet)
{
    DebugMod::Proc trace(24201001);
    if (IsSelectionInTable()) {
        GlobalX::ShowInfo(kTableInTable, QString());
        return DocxTable();
    }
    // Comes after the table check, whose return has nothing to restore. Both returns below switch
    // the display back on.
    SuspendWordDisplay(true);
    const std::shared_ptr<::Nutrients> catalogue = KVDoc->GetNutrients();
    QList<int32_t> rows;
    // Without a catalogue the loop doesn't run, and the table gets its header row alone.
    for (int16_t i = 0; catalogue && i < catalogue->Count(); ++i) {
        const nutrient& n = *catalogue->items(i);
        if (IsAnalysesRow(n, rowFilter))
            rows.append(n.ID);
    }
    // The count is capped at 32767, the largest value an int16_t holds, before the cast.
    ProgressMod::ResetProgress(static_cast<int16_t>(std::min<qsizetype>(rows.size(), 32767)), QString());
    const int32_t chosen = AnalysesColumnSet(columnSet, IsDietDocument());
    QList<AnalysesColumn> columns;
    for (const AnalysesColumn& column : AnalysesColumns())
        if (chosen & column.bit)
            columns.append(column);

    DocxRange selection = GetWordSelection();
    selection.Collapse();
    // The paragraph keeps the new table apart from one directly above, since Word joins tables
    // that touch.
    selection.InsertParagraph();
    selection.Collapse();
    DocxTable table = WorkingDoc()->AddTable(selection, static_cast<int>(rows.size()) + 1, static_cast<int>(columns.size()));
    // A joined table shows up in its size. For 30 nutrients and 4 columns the new table must have
    // 31 rows and 4 columns; with other counts the insertion is undone, so the table above isn't
    // filled by mistake.
    if (table.RowCount() != rows.size() + 1 || table.ColumnCount() != columns.size()) {
        ProgressMod::HideProgress();
        WorkingDoc()->Undo();
        SuspendWordDisplay(false);
        GlobalX::ShowErrorWithDetail(kMergedTable, QString(), QString());
        return DocxTable();
    }
    for (int c = 0; c < columns.size(); ++c)
        WriteCellText(table.Cell(1, c + 1), columns[c].caption);
    for (int r = 0; r < rows.size(); ++r) {
        // Cells count from 1 and row 1 holds the captions, so rows[0] goes to table row 2 and
        // columns[0] to cell 1.
        for (int c = 0; c < columns.size(); ++c)
            InsertItemInCell(table.Cell(r + 2, c + 1), columns[c].prefix + QString::number(rows[r]));
        ProgressMod::StepProgress(-1);
    }
    // The second product keeps no live items: the table stays as written.
    if (MainModule::IsMenuvale())
        DeleteAllBookmarks();
    SuspendWordDisplay(false);
    return table;
}

void Word97PublisherModel::InsertAnalysesTable(int32_t rowFilter, int32_t columnSet)
{
    DebugMod::Proc trace(24107001);
    if (!HasActiveWordDoc())
        return;
    BeginWordUpdate();
    // Tested here as well as in BuildAnalysesTable, so that the update is closed before the
    // message and no progress display is opened.
    if (IsSelectionInTable()) {
        EndWordUpdate();
        GlobalX::ShowInfo(kTableInTable, QString());
        return;
    }
    ProgressMod::ShowProgress(1, QString());
    ProgressMod::SetProgressText(QStringLiteral("Building Table..."));
    const DocxTable table = BuildAnalysesTable(rowFilter, columnSet);
    if (!table.IsNull()) {
        FitColumns(table);
        // The end of the table's range lies just behind it, so typing goes on below the table.
        const int after = table.Range().End();
        WorkingDoc()->Range(after, after).Select();
    }
    ProgressMod::HideProgress();
    EndWordUpdate();
}

// Gives a table only when the selection touches exactly one and Word reports a column above 0. The
// column is set in either case, so callers must test the table first.
DocxTable Word97PublisherModel::SelectedTableColumn(int& column) const
{
    const DocxRange selection = GetWordSelection();
    const QList<DocxTable> tables = selection.Tables();
    column = selection.Information(DocxRange::kStartOfRangeColumnNumber).toInt();
    return tables.size() == 1 && column > 0 ? tables.first() : DocxTable();
}

void Word97PublisherModel::InsertColumn(const QString& prefix, const QString& code, const QString& header)
{
    DebugMod::Proc trace(24108001);
    if (!HasActiveWordDoc())
        return;
    BeginWordUpdate();
    int column = 0;
    const DocxTable table = SelectedTableColumn(column);
    if (!table.IsNull())
        InsertColumnAt(table, column, prefix, code, header);
    if (MainModule::IsMenuvale())
        DeleteAllBookmarks();
    WorkingDoc()->Activate();
    EndWordUpdate();
}

void Word97PublisherModel::InsertColumnAt(const DocxTable& table, int column, const QString& prefix, const QString& code,
                                          const QString& header)
{
    DebugMod::Proc trace(24108002);
    ProgressMod::ShowProgress(1, QString());
    ProgressMod::SetProgressText(QStringLiteral("Inserting column."));
    DocxTable target = table;
    // A column number past the last one, such as 5 in a table of four, appends a column and takes
    // its number. Otherwise the new column goes in before the given one and takes over its number,
    // so the column variable names the new column on both paths.
    if (target.ColumnCount() < column) {
        target.AddColumn();
        column = target.ColumnCount();
    } else {
        target.AddColumn(target.Column(column));
    }
    const DocxRange headerCell = target.Cell(1, column).Range();
    headerCell.Document().Range(headerCell.End() - 1, headerCell.End() - 1).InsertAfter(header);
    const int rows = target.RowCount();
    ProgressMod::ResetProgress(static_cast<int16_t>(std::min(rows, 32767)));
    for (int r = 2; r <= rows; ++r) {
        const QList<DocxBookmark> bookmarks = target.Row(r).Range().Bookmarks();
        if (!bookmarks.isEmpty()) {
            // "A_N_007" names nutrient 7.
            bool isNumber = false;
            // The items of a row share one ID, so its first bookmark will do, whichever column it
            // is in. The number form drops leading zeros: from "A_N_007", with prefix "A" and code
            // "RDI", the new item is "A_RDI_7". A row without a bookmark, or whose third part is
            // no number, gets no item.
            const int32_t id = ItemCodePart3(bookmarks.first().Name()).toInt(&isNumber);
            // The cell count is asked of the row itself, as a row with merged cells can have fewer
            // cells than the table has columns.
            if (isNumber && r <= target.RowCount() && column <= target.Row(r).CellCount())
                InsertItemInCell(target.Cell(r, column), prefix + QLatin1Char('_') + code + QLatin1Char('_') + QString::number(id));
        }
        ProgressMod::SetProgressValue(r);
    }
    FitColumns(target);
    ProgressMod::HideProgress();
}

void Word97PublisherModel::DeleteColumn()
{
    DebugMod::Proc trace(24108003);
    if (!HasActiveWordDoc())
        return;
    BeginWordUpdate();
    int column = 0;
    const DocxTable table = SelectedTableColumn(column);
    // The reported column can lie past the last one, so it is checked before use.
    if (!table.IsNull() && column <= table.ColumnCount())
        table.Column(column).Delete();
    EndWordUpdate();
}
