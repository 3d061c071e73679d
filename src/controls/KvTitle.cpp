#include "controls/KvTitle.h"

#include "core/GlobalX.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

const QString kFormat = QStringLiteral("KalorvaneFoodID");
const QString kMarker = QStringLiteral("Kalorvane OLE DragDrop");

}  // namespace

KvTitle::KvTitle(QWidget* parent) : CaptionPane(QStringLiteral("KvTitle"), QString(), parent)
{
    setAcceptDrops(true);
}

void KvTitle::SetCaption(const QString& caption) { SetCaptionText(caption.trimmed()); }

int32_t KvTitle::DroppedDocumentId(const QMimeData* data)
{
    if (!data || !data->hasFormat(kFormat))
        return -1;
    QByteArray bytes = data->data(kFormat);
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != 3 || lines.first() != kMarker)
        return -1;
    const QString id = lines.at(2).trimmed();
    if (id.isEmpty() || !GlobalX::IsPlainNumericId(id))
        return -1;
    return GlobalX::GetFoodIdPart(id);
}

bool KvTitle::DropData(const QMimeData* data)
{
    int32_t docId = DroppedDocumentId(data);
    if (docId < 0)
        return false;
    Q_EMIT RequestOpenDocument(docId);
    return true;
}

void KvTitle::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedDocumentId(event->mimeData()) >= 0 && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void KvTitle::dragMoveEvent(QDragMoveEvent* event)
{
    if (DroppedDocumentId(event->mimeData()) >= 0 && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void KvTitle::dropEvent(QDropEvent* event)
{
    Handle("Label_OLEDragDrop", [&] {
        if (DropData(event->mimeData())) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        }
    });
}
