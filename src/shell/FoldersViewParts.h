#pragma once
// The folder tree's own tree widget and label editor: they hand the start
// of a label edit, the typed name, the right button and the drag events to
// the FoldersView that holds them.

#include <QStyledItemDelegate>
#include <QTreeWidget>

class FoldersView;

class FolderTree : public QTreeWidget {
public:
    explicit FolderTree(FoldersView* view);
    bool IsEditing() const { return state() == EditingState; }
    // Closes an open label editor without taking its text: the view goes
    // (a window closed while a name is typed), and an editor that committed
    // on the focus change of the view's destruction would reach the view's
    // members after they are gone.
    void DropEditor();

protected:
    // Every label edit, however it starts, passes the view's check first.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void DragOver(QDragMoveEvent* event);

    FoldersView* m_view;
    QPersistentModelIndex m_editing;  // the node whose label is in the editor
};

class FolderLabelDelegate : public QStyledItemDelegate {
public:
    explicit FolderLabelDelegate(FoldersView* view);
    // Hands the typed text to the view instead of writing it to the node.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    FoldersView* m_view;
};
