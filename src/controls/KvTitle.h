#pragma once
// The title bar of a pane or window: one line of bold caption text over a
// gradient from grey-blue to pale blue. A single document of the open
// database dragged from the database explorer and dropped on it asks to be
// opened (RequestOpenDocument); a drop with the right button asks first,
// with "Open" and "Cancel".
//
// The drag carries the document payload (OLEDragDropObject) under the format
// "KalorvaneFoodID". The bar accepts a payload of exactly one plain number:
// several documents, or a food of a data source ("12:345"), show no-drop.
// The bar stays enabled whatever its window disables, so that it remains a
// drop target.

#include "controls/CaptionPane.h"

#include <cstdint>

class QAction;
class QLabel;
class QMenu;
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
    // A drop of the data with the left button: raises RequestOpenDocument
    // when it carries one document; true when it did.
    bool DropData(const QMimeData* data);

    // Does nothing: the bar stays a drop target.
    void DisableUI() override;

    QLabel* Label() const { return m_label; }
    QMenu* DragDropMenu() const { return m_menu; }
    // Where the caption label stands, in twips of the bar.
    double LabelLeft() const { return m_labelLeft; }
    double LabelTop() const { return m_labelTop; }

Q_SIGNALS:
    void RequestOpenDocument(int32_t& docId);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void LayoutCaption();
    // The drag-over rule: copy for one plain document id, otherwise none.
    void DragOver(QDragMoveEvent* event);
    // Asks with the drop menu at a screen point; sets or clears the open flag.
    void AskToOpen(const QPoint& globalPos);

    QLabel* m_label;
    QMenu* m_menu;
    QAction* m_openCmd;
    QAction* m_cancelCmd;
    double m_labelLeft = 0;
    double m_labelTop = 0;
    // Set by a left-button drop or "Open", cleared by "Cancel".
    bool m_open = false;
    // Whether the right button was held at the last drag-over.
    bool m_rightButton = false;
};
