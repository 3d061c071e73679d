/*
 * Fills a one-column grid with the pictures of a folder, one row a file. SetSourceFolder stores
 * the folder and loads it at once; the file's path is kept in the cell's Data property beside its
 * picture, and CurrentImagePath reads it back from there. PanelGrid counts rows from 0 and
 * GridModel from 1, hence the "row + 1" wherever the two meet.
 */
#include "imaging/ProductThumbnails.h"

#include "core/FolderFile.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace {

const QString kThumbnailsModule = QStringLiteral("ProductThumbnails");

}  // namespace

// The grid is a child of this control, which deletes it. m_images is declared before m_cells, so
// it exists when m_cells is built on it; keep that order.
ProductThumbnails::ProductThumbnails(QWidget* parent)
    : UserControl(kThumbnailsModule, parent), m_images(new GridView(this)), m_cells(m_images)
{
    m_images->setObjectName(QStringLiteral("images"));
    m_cells.SetRows(0);
    m_cells.SetCols(1);
    m_cells.SetColWidth(0, kThumbnailSize);
    m_images->Grid().SetExtendLastCol(true);
    connect(m_images, &GridView::Click, this, [this] { Handle("images_Click", [this] { Q_EMIT ImageClick(); }); });
}

QString ProductThumbnails::CurrentImagePath() const
{
    const int32_t row = m_cells.Row();
    // Covers an empty list and a grid without a current row.
    if (row < 0 || row >= m_cells.Rows())
        return QString();
    return m_cells.Model().Cell(GridModel::CellProperty::Data, row + 1, 1).toString();
}

void ProductThumbnails::SetSourceFolder(const QString& folder)
{
    // Stored before loading, so SourceFolder names the new folder even when the load raises an
    // error.
    m_folder = folder;
    LoadThumbnails();
}

void ProductThumbnails::LoadThumbnails()
{
    const QDir folder(GlobalX::FileSystemPath(m_folder));
    // Checked before the rows are cleared: a missing folder leaves the earlier list in place.
    if (!folder.exists())
        Err::Raise(ErrNo::PathNotFound, kThumbnailsModule, QStringLiteral("The folder ") + m_folder + QStringLiteral(" cannot be found."));
    // The System flag also lists pipes and devices, so they are refused with an error below and
    // not passed over in silence.
    const QStringList files = folder.entryList(QDir::Files | QDir::System, QDir::Name);
    m_cells.SetRows(0);
    m_cells.SetRows(static_cast<int32_t>(files.size()));
    const int pixels = Twips::SizeToPixels(kThumbnailSize);
    GridModel& grid = m_cells.Model();
    for (int32_t row = 0; row < static_cast<int32_t>(files.size()); ++row) {
        const QString path = folder.filePath(files.at(row));
        m_cells.SetRowHeight(row, kThumbnailSize);
        // The path goes in before the file is checked or read, so the row at which a load stops
        // already names its file.
        grid.SetCell(GridModel::CellProperty::Data, row + 1, 1, -1, -1, path);
        // A pipe or a device of the folder would be read without end.
        if (const QString refusal =
                GlobalX::FolderFileRefusal(path, GlobalX::kMaxPictureFile, QStringLiteral("picture"));
            !refusal.isEmpty())
            Err::Raise(ErrNo::PathFileAccess, kThumbnailsModule, refusal);
        QImageReader reader(path);
        const QImage picture = reader.read();
        if (picture.isNull())
            Err::Raise(ErrNo::PathFileAccess, kThumbnailsModule,
                       QStringLiteral("The file ") + path + QStringLiteral(" is no picture: ") + reader.errorString());
        // Fits the picture into a square and keeps its proportions: with 80 pixels, 400 by 200
        // becomes 80 by 40. Small pictures are enlarged.
        grid.SetCell(GridModel::CellProperty::Picture, row + 1, 1, -1, -1,
                     QPixmap::fromImage(picture.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void ProductThumbnails::UserControl_Resize()
{
    // No layout manages the grid, so it is stretched over the control here.
    m_images->setGeometry(0, 0, width(), height());
}
