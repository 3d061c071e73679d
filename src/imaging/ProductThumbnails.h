#pragma once
// A list of the image files of one folder as thumbnails, one row a file, for
// a host window that lets the user pick a photo; no window of the program
// places it yet. A click raises ImageClick and CurrentImagePath names the
// file of the row clicked.

#include "imaging/PanelGrid.h"
#include "platform/UserControl.h"

class GridView;

class ProductThumbnails : public UserControl
{
    Q_OBJECT
public:
    // Rows are this high and the pictures this wide, in twips.
    static constexpr int32_t kThumbnailSize = 1200;

    explicit ProductThumbnails(QWidget* parent = nullptr);

    // The file of the current row; "" when there is none.
    QString CurrentImagePath() const;
    // Lists the folder's files, in name order, each with its picture. A
    // missing folder, or a file that is no picture, raises an error naming
    // it; the rows filled before it stay.
    void SetSourceFolder(const QString& folder);
    const QString& SourceFolder() const { return m_folder; }

    GridView* Images() const { return m_images; }
    int32_t Count() const { return m_cells.Rows(); }

Q_SIGNALS:
    void ImageClick();

protected:
    void UserControl_Resize() override;

private:
    void LoadThumbnails();

    GridView* m_images;
    PanelGrid m_cells;
    QString m_folder;
};
