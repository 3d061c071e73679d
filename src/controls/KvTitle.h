#pragma once
// The title bar of a pane or window. A single document of the open database
// dragged from the database explorer and dropped on it asks to be opened.
//
// The drag carries the document payload under the format "KalorvaneFoodID":
// the marker line "Kalorvane OLE DragDrop", the database path and one id per
// line, each line ended by a line feed, as bytes up to the first zero. The
// bar accepts a payload of exactly one plain number.

#include "controls/CaptionPane.h"

#include <cstdint>

class QMimeData;

class KvTitle : public CaptionPane
{
    Q_OBJECT
public:
    explicit KvTitle(QWidget* parent = nullptr);

    // Shows the text trimmed of leading and trailing blanks.
    void SetCaption(const QString& caption);

    // The document id a drop of the data would open; -1 when the data is not
    // a payload of one plain document id.
    static int32_t DroppedDocumentId(const QMimeData* data);
    // A drop of the data: raises RequestOpenDocument when it carries one
    // document; true when it did.
    bool DropData(const QMimeData* data);

Q_SIGNALS:
    void RequestOpenDocument(int32_t& docId);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
