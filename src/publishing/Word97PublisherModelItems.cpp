// Inserting one item into the working document.

#include "publishing/Word97PublisherModel.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "reports/KVPrinter.h"

// Writes an item's value into a range of the Word document under a bookmark named by the item's
// code, so that a later pass can find and rewrite it. InsertItem checks the place and then picks a
// path: plain text, a rewrite where the bookmark already stands, a REF field, or a new bookmark
// through InsertBookmarkedItem. The text comes from ItemValues and the warning colour from
// WarningItems, so the setters have to run before the items are inserted.
const QString Word97PublisherModel::kNoLocation = QStringLiteral("Unable to insert data at this location");
const QString Word97PublisherModel::kEndOfTable = QStringLiteral("Unable to insert data at end of table");

const QString Word97PublisherModel::kUnfoundFoodsItem = QStringLiteral("UNFOUND");
const QString Word97PublisherModel::kUnknownAllergensItem = QStringLiteral("UA");

void Word97PublisherModel::SetItemValue(const QString& code, const QString& text)
{
    // An empty text is kept as one space, so that the bookmark put around a known item has a
    // character to cover.
    ItemValues.insert(code, text.isEmpty() ? QStringLiteral(" ") : text);
}

void Word97PublisherModel::SetWarningItemValue(const QString& code, const QString& text)
{
    SetItemValue(code, text);
    // Tests the text as passed in, since SetItemValue has already turned an empty one into a
    // space.
    if (text.isEmpty())
        WarningItems.remove(code);
    else
        WarningItems.insert(code);
}

void Word97PublisherModel::ColourItem(const QString& code, DocxRange range) const
{
    if (range.IsNull() || (code != kUnfoundFoodsItem && code != kUnknownAllergensItem))
        return;
    DocxFont font;
    // The font is applied without a warning colour too, when the code has left WarningItems.
    if (WarningItems.contains(code))
        font.colour = KVPrinter::WarningColour();
    range.SetFont(font);
}

DocxRange Word97PublisherModel::SelectionRange() const
{
    const DocxRange selection = GetWordSelection();
    if (selection.IsNull())
        return DocxRange();
    return selection.Document().Range(selection.Start(), selection.End());
}

// A null range stands for the current selection. The result is null on success as well, unless a
// new bookmark was made, so callers can't take null for a failure.
DocxBookmark Word97PublisherModel::InsertItem(const QString& code, DocxRange range, bool addSpace, bool plainInMenuvale)
{
    DebugMod::Proc trace(24110001);
    const bool atSelection = range.IsNull();
    if (atSelection)
        range = SelectionRange();
    if (range.IsNull()) {
        GlobalX::ShowErrorWithDetail(kNoLocation, QString(), QString());
        return DocxBookmark();
    }
    if (range.IsEndOfRowMark()) {
        GlobalX::ShowErrorWithDetail(kEndOfTable, QString(), QString());
        return DocxBookmark();
    }
    WER::Assert(!range.IsNull(), QStringLiteral("WP9348938498"));
    range.SetText(QString());

    if (MainModule::IsMenuvale() && plainInMenuvale) {
        range.SetText(ItemValue(code));
        ColourItem(code, range);
        range.Select();
        DocxRange selection = GetWordSelection();
        selection.Collapse();
        if (addSpace) {
            range.Document().Range(selection.End(), selection.End()).InsertAfter(QStringLiteral(" "));
            selection.MoveRight();
        }
        return DocxBookmark();
    }
    for (const DocxBookmark& bookmark : range.Bookmarks()) {
        // The item already stands in this range, so its text is renewed in place; a REF field here
        // would refer to itself.
        if (bookmark.Name().compare(code, Qt::CaseInsensitive) == 0) {
            range.SetText(ItemValue(code));
            ColourItem(code, range);
            WER::Assert(WorkingDoc()->BookmarkExists(code), QStringLiteral("WP40394093"));
            return DocxBookmark();
        }
    }
    // A bookmark name is unique within a Word document, so a repeated item becomes a REF field
    // that shows the text of the first one.
    if (WorkingDoc()->BookmarkExists(code)) {
        const DocxField field = WorkingDoc()->AddRefField(range, code);
        // Typing goes on after a repeated item, as after its first one.
        if (atSelection) {
            // The extra position steps over the mark that closes a field, just behind its result.
            const int after = field.Result().End() + 1;
            WorkingDoc()->Range(after, after).Select();
        }
        return DocxBookmark();
    }
    return InsertBookmarkedItem(WorkingDoc(), code, range, addSpace);
}

DocxBookmark Word97PublisherModel::InsertBookmarkedItem(const DocxDocumentPtr& document, const QString& code, DocxRange range,
                                                        bool addSpace)
{
    DebugMod::Proc trace(24110002);
    if (range.IsNull())
        range = SelectionRange();
    QString text;
    if (IsWorkingDocTemplate()) {
        text = QLatin1Char('<') + code + QLatin1Char('>');
        range.SetText(text);
    } else if (ItemValues.contains(code)) {
        text = ItemValue(code);
        range.SetText(text);
        ColourItem(code, range);
    } else {
        text = QStringLiteral("<Unavailable:") + code + QLatin1Char('>');
        range.SetText(text);
        WER::Assert(range.Text() == text, QStringLiteral("WP09403543"));
    }
    // Added after the text is written, because in Word replacing the text a bookmark covers can
    // remove the bookmark.
    DocxBookmark bookmark = document->AddBookmark(code, range);
    range.Select();
    DocxRange selection = document->Selection();
    selection.Collapse();
    if (addSpace) {
        const int end = bookmark.Range().End();
        document->Range(end, end).InsertAfter(QStringLiteral(" "));
        selection.MoveRight();
    }
    WER::Assert(document->BookmarkExists(code), QStringLiteral("WP3948s832"));
    return bookmark;
}

void Word97PublisherModel::InsertItemInCell(const DocxCell& cell, const QString& code)
{
    DebugMod::Proc trace(24110003);
    DocxRange start = cell.Range();
    // A cell's range takes in its end-of-cell mark, so it is collapsed to keep InsertItem from
    // clearing that mark.
    start.Collapse(false);
    InsertItem(code, start, true, false);
}

// Turns brackets, commas and dollar signs into underscores, then drops one at the end: "FAT(G)"
// becomes "FAT_G_" and then "FAT_G".
QString Word97PublisherModel::MakeBookmarkName(const QString& text)
{
    QString name = text;
    for (const QChar c : {QLatin1Char('('), QLatin1Char(')'), QLatin1Char(','), QLatin1Char('$')})
        name.replace(c, QLatin1Char('_'));
    if (name.endsWith(QLatin1Char('_')))
        name.chop(1);
    return name;
}
