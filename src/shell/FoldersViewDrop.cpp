// Documents dropped on a folder of the tree are moved into it; the tree
// never copies them. Also the tree's helpers for files and folder nodes.

#include "shell/FoldersView.h"

#include "shell/FoldersViewParts.h"

#include "controls/DBCC.h"
#include "controls/OLEDragDropObject.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

// The drop menu's choices.
constexpr int16_t kChoiceCancel = 0;
// These numbers must equal Qt's own (IgnoreAction 0, CopyAction 1, MoveAction 2), because
// Tree_OLEDragDrop casts the recorded choice straight to a Qt::DropAction.
constexpr int16_t kChoiceCopy = 1;
constexpr int16_t kChoiceMove = 2;

// Both the hover and the drop ask this before they turn a key into an id, so neither the root nor
// a node without a key becomes a target.
bool IsFolderKey(const QString& key)
{
    return !key.isEmpty() && key != QLatin1String("ROOT");
}

}  // namespace

Qt::DropAction FoldersView::Tree_OLEDragOver(const QMimeData* data, Qt::MouseButtons buttons, const QPoint& position)
{
    // Kept from the latest hover for the drop, whose handler gets only the data and the position
    // and must still know whether to open the menu.
    m_rightButtonDrag = buttons.testFlag(Qt::RightButton);
    const QTreeWidgetItem* node = m_tree->itemAt(position);
    if (!node)
        return Qt::IgnoreAction;
    // The payload itself is read only at the drop.
    const QString key = NodeKey(node);
    if (!OLEDragDropObject::HasPayload(data) || !IsFolderKey(key))
        return Qt::IgnoreAction;
    // The templates folder is refused as a target while hovering. Without a database the
    // comparison is made against -1.
    const int32_t templates = m_db ? m_db->templatesfolderid() : -1;
    return IdFromKey(key) == templates ? Qt::IgnoreAction : Qt::MoveAction;
}

void FoldersView::Tree_Drop(QDropEvent* event)
{
    const Qt::DropAction effect = Tree_OLEDragDrop(event->mimeData(), event->position().toPoint());
    if (effect == Qt::IgnoreAction)
        return;
    // accept() keeps the action set here, while acceptProposedAction() would report the one the
    // drag proposed, which may be a copy.
    event->setDropAction(effect);
    event->accept();
}

Qt::DropAction FoldersView::Tree_OLEDragDrop(const QMimeData* data, const QPoint& position)
{
    DebugMod::Proc trace(15132001);
    const QTreeWidgetItem* node = m_tree->itemAt(position);
    if (!node || !OLEDragDropObject::HasPayload(data) || !m_db)
        return Qt::IgnoreAction;
    OLEDragDropObject payload;
    payload.FromMimeData(data);
    if (!payload.IsValid())
        return Qt::IgnoreAction;
    // Documents of another database are not taken.
    if (payload.dbpath().compare(m_db->databasepath(), Qt::CaseInsensitive) != 0)
        return Qt::IgnoreAction;
    const QString key = NodeKey(node);
    if (!IsFolderKey(key))
        return Qt::IgnoreAction;

    Qt::DropAction effect = Qt::MoveAction;
    if (m_rightButtonDrag) {
        // Set before the menu opens, so that closing it without a choice counts as cancel. exec()
        // returns only when the menu has closed, and by then the clicked entry has stored its
        // choice.
        m_dropChoice = kChoiceCancel;
        Command(QStringLiteral("CopyCmd"))->setVisible(false);
        Command(QStringLiteral("MoveCmd"))->setVisible(true);
        m_copyMoveMenu->setDefaultAction(Command(QStringLiteral("MoveCmd")));
        m_copyMoveMenu->exec(m_tree->viewport()->mapToGlobal(position));
        // Cancel turns into IgnoreAction: the move below is skipped and Tree_Drop returns before
        // it accepts the event.
        effect = static_cast<Qt::DropAction>(m_dropChoice);
    }
    if (effect & Qt::MoveAction) {
        const int32_t target = IdFromKey(key);
        // A folder another copy deleted since the tree was built is not
        // filled again: nothing moves, and the tree is built anew.
        if (!m_db->FolderExists2(target)) {
            GlobalX::ShowInfo(QStringLiteral("The folder ") + node->text(0) +
                                  QStringLiteral(" was deleted by another user. Nothing was moved."),
                              QString());
            RaiseUserAction(kActionDropped, QString(), QString());
            return Qt::IgnoreAction;
        }
        // The payload counts its documents from 1, so three documents are read as 1, 2 and 3.
        for (int32_t index = 1; index <= payload.Count(); ++index) {
            const int32_t docId = payload.ID(static_cast<int16_t>(index)).toInt();
            // Each document is asked about on its own: one that may not be deleted stays where it
            // is, and the rest of the batch still moves.
            if (target == m_db->DeletedItemsFolderID()) {
                bool canDelete = false;
                m_db->CanDeleteDocument(docId, canDelete, true);
                if (!canDelete)
                    continue;
            }
            m_db->SetDocumentFolder(docId, target);
        }
    }
    // Raised once after the loop, not once per document.
    RaiseUserAction(kActionDropped, QString(), QString());
    return effect;
}

// The three menu handlers only record the choice; the moving is done by Tree_OLEDragDrop once the
// menu has closed.
void FoldersView::CancelCmd_Click()
{
    m_dropChoice = kChoiceCancel;
}

void FoldersView::CopyCmd_Click()
{
    m_dropChoice = kChoiceCopy;
}

void FoldersView::MoveCmd_Click()
{
    m_dropChoice = kChoiceMove;
}

// ---- Files and nodes ----------------------------------------------------------------

void FoldersView::MoveFile(const QString& source, const QString& destination)
{
    if (source == destination)
        return;
    QFile file(source);
    // QFile::rename does not overwrite: when the destination already exists it fails, the error is
    // shown and the source stays in place.
    if (!file.rename(destination))
        GlobalX::ShowError(QStringLiteral("Unable to move file: ") + file.errorString());
}

void FoldersView::CopyFile(const QString& source, const QString& destination)
{
    if (source == destination)
        return;
    QFile file(source);
    // QFile::copy refuses an existing destination, so the old file goes first, but only when the
    // source exists; a missing source must not cost the user the file already there.
    if (QFileInfo(destination).isFile() && file.exists())
        QFile::remove(destination);
    if (!file.copy(destination))
        GlobalX::ShowError(QStringLiteral("Unable to copy file: ") + file.errorString());
}

void FoldersView::CopyItem(const QString& source, const QString& destination)
{
    const QFileInfo info(source);
    // Another program may have removed it since it was listed: told, and
    // nothing copied.
    if (!info.exists()) {
        GlobalX::ShowError(QStringLiteral("Unable to copy file: ") + source + QStringLiteral(" does not exist"));
        return;
    }
    if (!info.isDir()) {
        CopyFile(source, destination);
        return;
    }
    if (destination.isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Cannot copy folders."));
        return;
    }
    const QDir from(source);
    QDir().mkpath(destination);
    // Walks the whole subtree, hidden entries included. A file that cannot be copied is reported
    // by CopyFile and the walk goes on.
    QDirIterator entries(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // The path below the source is kept: copying /a to /b takes /a/x/y.txt to /b/x/y.txt.
        const QString target = QDir(destination).filePath(from.relativeFilePath(path));
        if (entries.fileInfo().isDir())
            QDir().mkpath(target);
        else
            CopyFile(path, target);
    }
}

QTreeWidgetItem* FoldersView::NodeAtDeletedItemsIndex() const
{
    const int32_t index = m_db ? m_db->DeletedItemsFolderID() : -1;
    // The id is taken as a position counted from 1: with five nodes, 5 gives m_nodes[4], while 0,
    // 6 and the -1 of no database give null.
    if (index < 1 || index > static_cast<int32_t>(m_nodes.size()))
        return nullptr;
    return m_nodes[static_cast<size_t>(index - 1)];
}

bool FoldersView::HasMoreThanOneChild(const QTreeWidgetItem* node)
{
    return node && node->childCount() > 1;
}

// The data comes by column: rows[0] holds the names, rows[1] the ids and rows[2] the types, and
// one index across the three describes one folder.
void FoldersView::AddFolderNodes(QTreeWidgetItem* parent, const QList<QVariantList>& rows)
{
    if (rows.size() < 3)
        return;
    const QVariantList& names = rows[0];
    const QVariantList& ids = rows[1];
    const QVariantList& types = rows[2];
    // The shortest list sets the count, so lists of unequal length are not read past their end.
    const int columns = static_cast<int>(std::min({names.size(), ids.size(), types.size()}));
    for (int column = 0; column < columns; ++column) {
        const QString key = KeyFromId(ids[column].toInt());
        const QString name = names[column].isNull() ? QString() : names[column].toString();
        int image = kFolderImage;
        int selectedImage = kOpenFolderImage;
        // The image is more than looks: DeleteCmd_Click and Tree_AfterLabelEdit act only on a node
        // whose NodeImage is kFolderImage.
        switch (types[column].toInt()) {
        case kDeletedItemsFolder:
            image = selectedImage = kOpenFolderImage;
            break;
        case kTemplatesFolder:
            image = selectedImage = kOpenTemplatesImage;
            break;
        default:
            break;
        }
        QTreeWidgetItem* node = AddNode(parent, key, name, image, selectedImage);
        // An unnamed child gives the folder something to expand. The underscore keeps its key
        // apart from the folder's own.
        AddNode(node, QStringLiteral("_") + key, QString(), 0, 0);
    }
}

// Other actions, such as a link, are masked out: copy with link leaves copy, and link alone leaves
// nothing.
Qt::DropActions FoldersView::DragFeedbackEffect(Qt::DropActions effect)
{
    return effect & (Qt::CopyAction | Qt::MoveAction);
}
