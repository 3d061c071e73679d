// The nutrition information panel of the bound document's label as a table
// of items, the serves and yield items with their units and captions, and
// the routines that put a stored document or a reference at the selection.

#include "publishing/Word97PublisherModel.h"

#include "controls/DocumentControl.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "labelmodel/LabelSpec.h"

const QString Word97PublisherModel::kNutritionInformation = QStringLiteral("NUTRITION INFORMATION");

namespace {

// The label's own heading of its daily-intake column.
const QString kDailyIntakeHeading = QStringLiteral("% Daily Intake (per Serving)");

// Text added at the end of a cell's text.
void AppendToCell(const DocxCell& cell, const QString& text)
{
    const DocxRange range = cell.Range();
    range.Document().Range(range.End() - 1, range.End() - 1).InsertAfter(text);
}

}  // namespace

void Word97PublisherModel::InsertNIP()
{
    DebugMod::Proc trace(24109001);
    // The panel's errors are the program's to report: the link to the
    // session stays.
    try {
        if (IsSelectionInTable()) {
            GlobalX::ShowInfo(kTableInTable, QString());
            return;
        }
        ProgressMod::ShowProgress(1, QString());
        ProgressMod::SetProgressText(QStringLiteral("Building NIP..."));
        BuildNutritionPanel();
        ProgressMod::HideProgress();
    } catch (...) {
        ProgressMod::HideProgress();
        WER::ReportError(kModule, QStringLiteral("InsertNIP"), WER::ExpectNone);
    }
}

DocxTable Word97PublisherModel::BuildNutritionPanel()
{
    DebugMod::Proc trace(24109002);
    WER::Assert(!IsSelectionInTable(), QStringLiteral("WP9823434"));
    DocumentControl* host = KVDoc->GetDocumentControl();
    DocumentClass* document = host ? host->Doc() : nullptr;
    WER::Assert(document != nullptr, QStringLiteral("1232434"));
    LabelSpec label;
    label.SetDoc(document);
    // The label model gives panel nutrients for foods and recipes only.
    const int32_t nutrients = document->doctype() == 1 ? label.NutrientCount() : 0;
    ProgressMod::ResetProgress(static_cast<int16_t>(std::min(nutrients, 32767)));
    // A food or recipe has the columns and heading rows its label window
    // shows: without a serve weight (a food) only its values per 100, and
    // no serving rows. Any other document keeps them all, to be filled in.
    const bool labelled = document->doctype() == 1;
    const bool perServe = !labelled || label.IsShowPerServeColumn();
    const bool dailyIntake = perServe && label.IsShowDailyIntakeColumn();
    const bool servesPerPack = !labelled || label.IsShowServesPerPack();
    const bool serveSize = !labelled || label.IsShowServeSize();
    const int columns = 2 + (perServe ? 1 : 0) + (dailyIntake ? 1 : 0);
    // The title, the serving rows shown and the columns' headings, above
    // one row per panel nutrient.
    const int headingRows = 2 + (servesPerPack ? 1 : 0) + (serveSize ? 1 : 0);
    // With the daily intakes the label's footnote closes the panel, as it
    // does on the printed label.
    const int rows = headingRows + nutrients + (dailyIntake ? 1 : 0);

    DocxRange selection = GetWordSelection();
    selection.Collapse();
    selection.InsertParagraph();
    selection.Collapse();
    // As on the label, a panel without some of its foods says so above it.
    if (WarningItems.contains(kUnfoundFoodsItem)) {
        InsertItem(kUnfoundFoodsItem, selection, false, false);
        selection.Collapse();
        selection.InsertParagraph();
        selection.Collapse();
    }
    DocxTable table = WorkingDoc()->AddTable(selection, rows, columns);
    if (table.RowCount() != rows || table.ColumnCount() != columns) {
        ProgressMod::HideProgress();
        WorkingDoc()->Undo();
        GlobalX::ShowErrorWithDetail(kMergedTable, QString(), QString());
        return DocxTable();
    }
    AppendToCell(table.Cell(1, 1), kNutritionInformation);
    table.Cell(1, 1).Merge(table.Cell(1, columns));
    int row = 1;
    if (servesPerPack) {
        ++row;
        AppendToCell(table.Cell(row, 1), QStringLiteral("Servings per package:"));
        table.Cell(row, 2).Merge(table.Cell(row, columns));
        InsertItemInCell(table.Cell(row, 2), QStringLiteral("SERVESPERPACK"));
    }
    if (serveSize) {
        ++row;
        AppendToCell(table.Cell(row, 1), QStringLiteral("Serving size:"));
        table.Cell(row, 2).Merge(table.Cell(row, columns));
        InsertItemInCell(table.Cell(row, 2), QStringLiteral("SERVINGSIZE"));
    }

    if (perServe)
        AppendToCell(table.Cell(headingRows, 2), QStringLiteral("Average Quantity per Serving"));
    if (dailyIntake)
        AppendToCell(table.Cell(headingRows, 3), kDailyIntakeHeading);
    const DocxRange lastHeading = table.Cell(headingRows, columns).Range();
    DocxRange unit = WorkingDoc()->Range(lastHeading.Start(), lastHeading.Start());
    unit.SetText(QStringLiteral("Average Quantity per 100"));
    unit.Collapse();
    InsertItem(QStringLiteral("PER100UNIT"), unit, true, true);

    for (int32_t k = 1; k <= nutrients; ++k) {
        const QString id = QString::number(label.NutrientId(k - 1));
        const int nutrientRow = headingRows + k;
        InsertItemInCell(table.Cell(nutrientRow, 1), QStringLiteral("NIP_N_") + id);
        if (perServe)
            InsertItemInCell(table.Cell(nutrientRow, 2), QStringLiteral("NIP_PERSERVE_") + id);
        if (dailyIntake)
            InsertItemInCell(table.Cell(nutrientRow, 3), QStringLiteral("NIP_DI_") + id);
        InsertItemInCell(table.Cell(nutrientRow, columns), QStringLiteral("NIP_PER100_") + id);
        ProgressMod::SetProgressValue(k - 1);
    }
    if (dailyIntake) {
        AppendToCell(table.Cell(rows, 1), LabelSpec::DailyIntakeMessage());
        table.Cell(rows, 1).Merge(table.Cell(rows, columns));
    }
    const int after = table.Range().End();
    WorkingDoc()->Range(after, after).Select();
    if (MainModule::IsMenuvale())
        DeleteAllBookmarks();
    return table;
}

void Word97PublisherModel::InsertItemWithUnit(const QString& code, const QString& unit, bool addSpace)
{
    DebugMod::Proc trace(24109003);
    if (GetWordSelection().IsEndOfRowMark()) {
        GlobalX::ShowErrorWithDetail(kEndOfTable, QString(), QString());
        return;
    }
    InsertItem(code, DocxRange(), addSpace, true);
    DocxRange selection = GetWordSelection();
    selection.InsertAfter(unit);
    selection.Collapse();
}

void Word97PublisherModel::InsertCaptionedItems(const QList<CaptionedItem>& lines)
{
    DocxRange selection = GetWordSelection();
    if (selection.IsEndOfRowMark()) {
        GlobalX::ShowErrorWithDetail(kEndOfTable, QString(), QString());
        return;
    }
    if (selection.Start() != selection.End())
        selection.Delete();
    for (const CaptionedItem& line : lines) {
        DocxRange at = GetWordSelection();
        at.InsertAfter(line.caption + QLatin1Char('\t'));
        at.Collapse();
        InsertItem(line.code, DocxRange(), line.addSpace, true);
        at = GetWordSelection();
        at.InsertAfter(line.unit);
        at.InsertParagraphAfter();
        at.Collapse();
    }
}

void Word97PublisherModel::InsertServesWithCaptions()
{
    DebugMod::Proc trace(24109004);
    InsertCaptionedItems({{QStringLiteral("Number of Serves:"), QStringLiteral("SERVENUM"), false, QString()},
                          {QStringLiteral("Serve Weight:"), QStringLiteral("SERVEWT"), false, QStringLiteral("g")}});
}

void Word97PublisherModel::InsertYieldWithCaptions()
{
    DebugMod::Proc trace(24109005);
    InsertCaptionedItems({{QStringLiteral("Yield Weight:"), QStringLiteral("YIELDW"), true, QStringLiteral("g")},
                          {QStringLiteral("Yield Percent:"), QStringLiteral("YIELDP"), false, QStringLiteral("%")}});
}

void Word97PublisherModel::PasteGraphDocument(const QString& name)
{
    DebugMod::Proc trace(24204001);
    const QString path = GlobalX::GetAppFolder() + QStringLiteral("/Word/Graphs/") + name + QStringLiteral(".docx");
    // Read as it is stored, shown nowhere and kept out of the session's documents.
    const DocxDocumentPtr stored = DocxDocument::Open(path);
    stored->Content().Copy();
    stored->MarkClosed();
    WorkingDoc()->Activate();
    GetWordSelection().Paste();
}

DocxField Word97PublisherModel::InsertBookmarkReference(const DocxDocumentPtr& document, const QString& bookmark, DocxRange range,
                                                        bool addSpace)
{
    DebugMod::Proc trace(24204002);
    WER::Assert(document->BookmarkExists(bookmark), QStringLiteral("WP98493493"));
    if (range.IsNull())
        range = SelectionRange();
    for (const DocxBookmark& inside : range.Bookmarks())
        WER::Assert(inside.Name().compare(bookmark, Qt::CaseInsensitive) != 0, QStringLiteral("WP98493491"));
    const DocxField field = document->AddRefField(range, bookmark);
    const int after = field.Result().End() + 1;
    range.SetRange(after, after);
    if (addSpace) {
        range.InsertAfter(QStringLiteral(" "));
        range.Collapse();
    }
    return field;
}

bool Word97PublisherModel::IsInTable(const DocxRange& selection)
{
    if (selection.IsNull())
        return false;
    bool inTable = false;
    Err::Trap([&] { inTable = selection.Information(DocxRange::kWithInTable).toBool(); });
    return inTable;
}
