// The tree on paper, in files and on the clipboard.

#include "documents/XListCtl.h"

#include "core/ClipboardModule.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "docmodel/FoodRowText.h"
#include "documents/KalorvaneCC1.h"
#include "documents/XListCtlModel.h"
#include "platform/CommonDialogControl.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QFileInfo>

namespace {

// These repeat the model's column numbers, so the output code reads the same two columns the model
// fills.
constexpr int32_t kTreeCol = XListCtlModel::kTreeCol;
constexpr int32_t kValueCol = XListCtlModel::kValueCol;
// The read-only check box of the dialog hidden.
constexpr int32_t kHideReadOnly = 4;

enum class SaveKind { Html, Rtf, Pdf, Png };

// By the extension, in any letter case; HTML for every other.
SaveKind KindOf(const QString& path)
{
    // The extension is lowered once, so "Tree.PDF" and "tree.pdf" both give Pdf. A path with no
    // extension or an unknown one ends as Html.
    const QString extension = GlobalX::GetFileExtension(path).toLower();
    if (extension == QLatin1String("rtf"))
        return SaveKind::Rtf;
    if (extension == QLatin1String("pdf"))
        return SaveKind::Pdf;
    if (extension == QLatin1String("png"))
        return SaveKind::Png;
    return SaveKind::Html;
}

// Busy from construction to the end of the scope, however it ends.
struct BusyState {
    BusyState() { GlobalX::SetBusyState(true, false); }
    ~BusyState() { GlobalX::SetBusyState(false, false); }
    // A copy would run the destructor a second time and end the busy state while the first object
    // is still in scope.
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;
};

}  // namespace

const QString XListCtl::kSaveFilter = QStringLiteral(
    "Web page (*.htm)|*.htm|Adobe Acrobat (*.pdf)|*.pdf|Rich Text Format (*.rtf)|*.rtf|Image File (*.png)|*.png");

// Holds what the grid widget paints at its current size, unlike FillCanvasWithTexts, which goes
// through the grid's rows.
QImage XListCtl::GridPicture() const { return mGrid->grab().toImage(); }

void XListCtl::FillCanvasWithPicture()
{
    // Printing and saving fill the same canvas, so what an earlier call left there has to go
    // first.
    mCanvas.Clear();
    mCanvas.SetTitle(m_doc ? m_doc->DocName() : QString());
    mCanvas.AddPicture(GridPicture());
}

void XListCtl::FillCanvasWithTexts()
{
    const GridModel& grid = mGrid->Grid();
    mCanvas.Clear();
    // Row 0 is the header and row 1 the root, so the root's name becomes the title; with the
    // header row alone the title is empty.
    mCanvas.SetTitle(grid.Rows() > 1 ? grid.TextMatrix(1, kTreeCol) : QString());
    // The column count is tested first, so ColHidden is not asked about a column the grid does not
    // have.
    const bool values = grid.Cols() > kValueCol && !grid.ColHidden(kValueCol);
    for (int32_t row = 0; row < grid.Rows(); ++row) {
        // Rows hidden in the grid stay out of the file, whereas TreeText takes hidden rows too.
        if (grid.RowHidden(row))
            continue;
        QStringList cells{grid.TextMatrix(row, kTreeCol)};
        if (values)
            cells << grid.TextMatrix(row, kValueCol);
        // The outline level carries the nesting into the table; the header row is passed as level
        // 0 and marked as a header.
        mCanvas.AddTableRow(cells, row == 0 ? 0 : grid.RowOutlineLevel(row), row == 0);
    }
}

QString XListCtl::TreeText() const
{
    const GridModel& grid = mGrid->Grid();
    QStringList lines;
    // Both columns are read below without asking whether they are hidden, so a grid lacking the
    // value column gives an empty text.
    if (grid.Cols() <= kValueCol)
        return QString();
    for (int32_t row = 0; row < grid.Rows(); ++row)
        lines << FoodRowText::JoinCells({grid.TextMatrix(row, kTreeCol), grid.TextMatrix(row, kValueCol)});
    return lines.join(QLatin1Char('\n'));
}

void XListCtl::PageSetup() { mCanvas.PageSetup(this); }

void XListCtl::PrintDetails()
{
    FillCanvasWithPicture();
    mCanvas.Print(this);
}

void XListCtl::Save()
{
    CommonDialogControl dialog;
    dialog.SetDialogTitle(QStringLiteral("Save As"));
    dialog.SetFileName(m_doc ? m_doc->DocName() : QString());
    dialog.SetFlags(kHideReadOnly);
    dialog.SetFilter(kSaveFilter);
    // A file that is there is refused below, never replaced.
    dialog.SetTakenName(FileDialogService::TakenName::CallerDecides);
    // Makes a cancelled dialog raise kCancelError, which the handler below tells apart from other
    // errors.
    dialog.SetCancelError(true);
    QString path;
    try {
        dialog.ShowSave();
        path = dialog.FileName();
    } catch (const KvError& error) {
        // Cancelling empties the path and ends the save without a message. After another error the
        // name the dialog holds is used, and the save goes on unless that is empty.
        path = error.Number() == CommonDialogControl::kCancelError ? QString() : dialog.FileName();
    }
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        GlobalX::ShowErrorWithDetail(FileDialogService::TakenNameRefusal(path), QString(), QString());
        return;
    }

    // Set after the cancel and existing-file checks, so neither of those exits touches the busy
    // state.
    BusyState busy;
    QString error;
    bool written = false;
    // PNG is written straight from the grid's picture; the other three kinds are built from the
    // row texts and differ just in the format given to the canvas.
    switch (KindOf(path)) {
    case SaveKind::Png:
        written = ReportCanvas::WritePng(GridPicture(), path, error);
        break;
    case SaveKind::Pdf:
        FillCanvasWithTexts();
        written = mCanvas.Write(path, ReportCanvas::Format::Pdf, error);
        break;
    case SaveKind::Rtf:
        FillCanvasWithTexts();
        written = mCanvas.Write(path, ReportCanvas::Format::Rtf, error);
        break;
    case SaveKind::Html:
        FillCanvasWithTexts();
        written = mCanvas.Write(path, ReportCanvas::Format::Html, error);
        break;
    }
    if (!written)
        GlobalX::ShowErrorWithDetail(QStringLiteral("The file could not be written."), QString(), error);
}

void XListCtl::Copy()
{
    ClipboardModule::ClearClipboard();
    // When clearing fails the tree text is not built and nothing is copied.
    if (ClipboardModule::ClipboardError())
        return;
    ClipboardModule::CopyText(TreeText(), ClipboardModule::Format::Text);
}
