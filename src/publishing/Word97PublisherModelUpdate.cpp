// Binding a Word document to a database document, preparing new and
// converting older documents, and the update pass that rewrites every item
// from the database document.

#include "publishing/Word97PublisherModel.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"

#include <QApplication>
#include <QRegularExpression>

#include <cmath>
#include <set>

// Brings a Word document up to date with the database document named in its DOCID variable.
// UpdateDocument refreshes the database side, checks the binding, refills ItemValues and then
// works through food lists, graphs, REF fields and bookmarks; the values must be refilled before
// the steps that write them. CreateNewDocument blanks the binding and runs the same pass, while
// ConvertDocument replaces DOCVARIABLE fields with items. The display options saved by
// SuspendWordDisplay are shared state, so its calls have to come in pairs.
const QString Word97PublisherModel::kNewDocumentRefused =
    QStringLiteral("Cannot update using a new Kalorvane document.") + GlobalX::kCrLf + QStringLiteral("You must save it first.");
const QString Word97PublisherModel::kNotUpdated = QStringLiteral("Document could not be updated.");

namespace {

const QString kCaptionMark = QStringLiteral("  [");

// The screen's hourglass while a long step runs.
class ScreenHourglass {
public:
    ScreenHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ScreenHourglass() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, and each one set needs one restore. A copy would restore twice,
    // so copying is ruled out.
    ScreenHourglass(const ScreenHourglass&) = delete;
    ScreenHourglass& operator=(const ScreenHourglass&) = delete;
};

bool IsBindingVariable(const QString& name)
{
    // These variables hold the link to the database document and its state; DeleteOtherVariables
    // spares them.
    for (const char* kept : {"DOCID", "DOCNAME", "ISDIET", "ISUPDATED"})
        if (name.compare(QLatin1String(kept), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

// Returns -1 for "not bound": no document, or a DOCID that is blank, not a number or too large.
// The single space that CreateNewDocument stores is trimmed to nothing and so reads as -1.
int32_t Word97PublisherModel::GetDocId(const DocxDocumentPtr& document) const
{
    if (!document)
        return -1;
    bool ok = false;
    const double value = GetDocVariable(document, QStringLiteral("DOCID")).trimmed().toDouble(&ok);
    // The range is checked before the cast, because converting a double that doesn't fit an
    // int32_t is undefined in C++.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 2147483647.0)
        return -1;
    return static_cast<int32_t>(std::nearbyint(value));
}

float Word97PublisherModel::GetWordVersion(const QString& versionText)
{
    // Takes the number at the start, with at most one decimal part: "12.5.3" gives 12.5, and a
    // text that starts with a letter gives 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+(\\.\\d+)?)"));
    const QRegularExpressionMatch match = leading.match(versionText);
    return match.hasMatch() ? match.captured(1).toFloat() : 0.0f;
}

void Word97PublisherModel::SuspendWordDisplay(bool suspend)
{
    DebugMod::Proc trace(24203001);
    DocxSession* session = GetWordApp();
    DocxSession::ViewOptions options = session->Options();
    if (suspend) {
        // There is one set of saved options. A second call with true before one with false would
        // save the switched-off options over the user's own.
        m_savedDisplay = {options.shadeFields, options.shadeBookmarks, options.showMarks};
        options = {false, false, false};
    } else {
        options = {m_savedDisplay.shadeFields, m_savedDisplay.shadeBookmarks, m_savedDisplay.showMarks};
    }
    session->SetOptions(options);
}

QString Word97PublisherModel::DocumentTitle() const
{
    const QString userId = KVDoc->GetUserIDText();
    return userId.isEmpty() ? KVDoc->DocName() : KVDoc->DocName() + QLatin1Char(' ') + userId;
}

void Word97PublisherModel::CreateNewDocument(const DocxDocumentPtr& document)
{
    DebugMod::Proc trace(24203002);
    if (!mWordApp)
        return;
    try {
        if (!IsWordDocAlive(document) || !IsWordDocAlive(WordDoc))
            return;
        ScreenHourglass hourglass;
        // With ISUPDATED false, UpdateDocument skips its check for another bound document, but it
        // also refuses a database document that has not been saved yet.
        SetDocVariableBoolean(QStringLiteral("ISUPDATED"), false);
        // A space instead of an empty text, because Word deletes a variable that is set to an
        // empty string.
        SetDocVariable(QStringLiteral("DOCNAME"), QStringLiteral(" "));
        SetDocVariable(QStringLiteral("DOCID"), QStringLiteral(" "));
        UpdateDocument();
        WER::Assert(!KVDoc.isNull(), QStringLiteral("WP00293209"));
        // A document that refuses its title is prepared all the same.
        Err::Trap([this] { WorkingDoc()->SetTitle(DocumentTitle()); });
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("CreateNewDocument"), WER::ExpectNone);
    }
}

void Word97PublisherModel::ConvertDocument(const DocxDocumentPtr& document)
{
    DebugMod::Proc trace(24203003);
    const DocxDocumentPtr working = WorkingDoc();
    // The fields' results stay unshaded, as the items that replace them are.
    DocxSession::ViewOptions options = GetWordApp()->Options();
    options.shadeFields = false;
    GetWordApp()->SetOptions(options);
    const int fields = working->FieldCount();
    ProgressMod::ShowProgress(fields, QStringLiteral("Converting..."));
    // A converted field leaves the list (its item is a bookmark or a REF
    // field, which is no DOCVARIABLE field): the same position then holds
    // the next field.
    int i = 1;
    while (i <= working->FieldCount()) {
        const DocxField field = working->Field(i);
        const QString name = MakeBookmarkName(GetDocVariableFieldName(field));
        // An empty name means that this is no DOCVARIABLE field, so it is passed over.
        if (name.isEmpty()) {
            ++i;
            continue;
        }
        const int before = working->FieldCount();
        // InsertItem gets a null range below and so writes over the selection, which must be this
        // field.
        field.Select();
        InsertItem(name, DocxRange(), true, true);
        ProgressMod::StepProgress(-1);
        // An item refused at its place leaves the field: move on.
        if (working->FieldCount() == before && GetDocVariableFieldName(working->Field(i)) == GetDocVariableFieldName(field))
            ++i;
    }
    DeleteOtherVariables(document);
    ProgressMod::HideProgress();
}

void Word97PublisherModel::DeleteOtherVariables(const DocxDocumentPtr& document)
{
    DebugMod::Proc trace(24203004);
    int i = 1;
    // Deleting a variable moves the next one into its position, so the index advances only past a
    // variable that is kept.
    while (i <= document->VariableCount()) {
        const QString name = document->VariableName(i);
        if (IsBindingVariable(name))
            ++i;
        else
            document->DeleteVariable(name);
    }
}

void Word97PublisherModel::NameWindow(const DocxDocumentPtr& document) const
{
    // A file "Menu.docx" bound to "Soup" gets the caption "Menu.docx  [Soup]".
    if (document && KVDoc)
        document->SetWindowCaption(document->Name() + kCaptionMark + KVDoc->DocName() + QLatin1Char(']'));
}

void Word97PublisherModel::UpdateDocument()
{
    DebugMod::Proc trace(24203005);
    if (!WordDoc)
        return;
    bool suspended = false;
    try {
        KVDoc->CancelSelection();
        // The values are those the file holds now, whatever another copy
        // saved since the window last read them.
        if (const DocumentClass* doc = KVDoc->DocC(); doc && doc->db2())
            doc->db2()->CatchUpWithFile();
        bool recalcAll = true;
        KVDoc->Refresh2(false, recalcAll);
        const bool updated = GetDocVariableBoolean(QStringLiteral("ISUPDATED"), false);
        if (KVDoc->isnew() && !updated) {
            GlobalX::ShowInfo(kNewDocumentRefused, QString());
            return;
        }
        const int32_t bound = GetWordDocId();
        // The Word document belongs to another database document, say 12 while the window shows
        // 15. OpenBoundDocument has to bring up number 12, and the test below stops the pass
        // before values of the wrong document are written. A bound ID of -1 skips this.
        if (updated && bound != -1 && bound != KVDoc->docid()) {
            OpenBoundDocument();
            if (!KVDoc || KVDoc->docid() != bound) {
                GlobalX::ShowInfo(kNotUpdated, QString());
                return;
            }
        }
        SuspendWordDisplay(true);
        // Tells the handler below that there are saved options to restore. The early returns above
        // come before the display is changed.
        suspended = true;
        ProgressMod::ShowProgress(1, QStringLiteral("Updating.."));
        const DocxDocumentPtr working = WorkingDoc();
        NameWindow(working);
        // Must precede the steps below, which take their texts from ItemValues.
        RefreshItemValues();
        UpdateFoodLists(working);
        // The graphs are drawn with the view as the user has it.
        SuspendWordDisplay(false);
        UpdateGraphs(working);
        SuspendWordDisplay(true);
        RepairReferenceFields(working);
        RefreshBookmarkedValues(working);
        // The lists were sized before their foods' names were refreshed.
        for (int i = 1; i <= working->TableCount(); ++i) {
            DocxTable table = working->Table(i);
            if (IsFoodListTable(table))
                table.FitToText();
        }
        ProgressMod::HideProgress();
        SuspendWordDisplay(false);
    } catch (...) {
        ProgressMod::HideProgress();
        // If the failure came while the graphs were drawn, the display is already back, and this
        // sets the same saved options once more. The trap keeps a second error from skipping the
        // report.
        if (suspended)
            Err::Trap([this] { SuspendWordDisplay(false); });
        WER::ReportError(kModule, QStringLiteral("347623749"), WER::ExpectNone);
    }
}

void Word97PublisherModel::UpdateFoodLists(const DocxDocumentPtr& document)
{
    DebugMod::Proc trace(24207001);
    const int tables = document->TableCount();
    for (int i = 1; i <= tables; ++i) {
        const DocxTable table = document->Table(i);
        if (IsFoodListTable(table)) {
            ProgressMod::SetProgressText(QStringLiteral("Updating Food Lists..."));
            ResizeFoodListTable(table);
        }
    }
}

// A table counts as a food list by its first item, whose code starts with FL or FLH. That item is
// a REF field instead of a bookmark when the same list stands earlier in the document, so both are
// looked at.
bool Word97PublisherModel::IsFoodListTable(const DocxTable& table)
{
    const auto isFoodListName = [](const QString& name) {
        const QString prefix = ItemCodePrefix(name);
        return prefix.compare(QLatin1String("FL"), Qt::CaseInsensitive) == 0 ||
               prefix.compare(QLatin1String("FLH"), Qt::CaseInsensitive) == 0;
    };
    const DocxRange range = table.Range();
    const QList<DocxBookmark> bookmarks = range.Bookmarks();
    if (!bookmarks.isEmpty() && isFoodListName(bookmarks.first().Name()))
        return true;
    const QList<DocxField> fields = range.Fields();
    if (!fields.isEmpty() && fields.first().Type() == DocxField::kRef)
        return isFoodListName(GetRefFieldName(fields.first()));
    return false;
}

// Restores items whose bookmark is gone. With two REF fields to SERVEWT and no such bookmark, the
// first is replaced by the bookmarked item itself; the second then finds its bookmark, stays a
// field and gets its text from UpdateFields.
void Word97PublisherModel::RepairReferenceFields(const DocxDocumentPtr& document)
{
    DebugMod::Proc trace(24207002);
    int i = 1;
    while (i <= document->FieldCount()) {
        const DocxField field = document->Field(i);
        const QString name = GetRefFieldName(field);
        if (name.isEmpty() || document->BookmarkExists(name)) {
            ++i;
            continue;
        }
        field.Select();
        const int before = document->FieldCount();
        // A replaced field leaves the list and the next one moves into position i, so the index
        // stays unless the count is unchanged.
        InsertItem(name, DocxRange(), true, true);
        // A place the item was refused keeps its field: the scan moves on.
        if (document->FieldCount() == before)
            ++i;
    }
    document->UpdateFields();
}

void Word97PublisherModel::RefreshBookmarkedValues(const DocxDocumentPtr& document)
{
    DebugMod::Proc trace(24207003);
    // A text written can read back otherwise (a template shows the code, a
    // value with line breaks starts paragraphs): each bookmark is written
    // once a pass, so the scan always ends.
    std::set<QString> written;
    int i = 1;
    while (i <= document->BookmarkCount()) {
        const DocxBookmark bookmark = document->Bookmark(i);
        const QString name = bookmark.Name();
        const auto value = ItemValues.constFind(name);
        // Bookmarks whose names aren't in ItemValues, such as the user's own, are left alone. A
        // text that differs from its value only in letter case counts as current.
        if (value == ItemValues.constEnd() || written.count(name) != 0 ||
            bookmark.Range().Text().compare(*value, Qt::CaseInsensitive) == 0) {
            ++i;
            continue;
        }
        written.insert(name);
        // No space is asked for, since one would be added at each update. The index stays, because
        // writing the item adds its bookmark anew and the list may change.
        InsertBookmarkedItem(document, name, bookmark.Range(), false);
    }
    // Runs after the loop, as REF fields copy the text of their bookmarks and would otherwise show
    // the old values.
    document->UpdateFields();
}
