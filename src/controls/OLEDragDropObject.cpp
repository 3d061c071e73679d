/*
 * Packs a database path and a list of ids into lines of text, then into bytes for a drag, and
 * unpacks them at the drop. A source sets the path, adds ids, asks CarryProblem and then calls
 * ToMimeData. A target goes through FromMimeData, which ends in Setvalue, and must check IsValid
 * before using the ids. The static helpers do this on a temporary payload, so a drop target can
 * test or read a drag in one call.
 */
#include "controls/OLEDragDropObject.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"

#include <QByteArray>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QVariant>

namespace {

constexpr QChar kLineFeed(u'\n');
constexpr qsizetype kBlock = 1000;

// Takes the text up to the first line feed off the front of rest; without
// a line feed all of it.
QString TakeLine(QString& rest)
{
    const qsizetype end = rest.indexOf(kLineFeed);
    if (end < 0) {
        QString line = rest;
        rest.clear();
        return line;
    }
    QString line = rest.left(end);
    // Removes the line feed too: "ab\ncd" gives "ab" and leaves "cd".
    rest.remove(0, end + 1);
    return line;
}

// The array size that holds the text and its terminator: it starts at
// 1001 bytes and grows by 1000 whenever a character's or the terminator's
// 1-based position reaches the last index.
qsizetype PayloadSize(qsizetype characters)
{
    qsizetype size = kBlock + 1;
    // 998 characters still fit 1001 bytes (999 is below 1000); 999 characters give 1000 and move
    // on to 2001.
    while (characters + 1 >= size - 1)
        size += kBlock;
    return size;
}

}  // namespace

OLEDragDropObject::OLEDragDropObject()
{
    Clear();
}

QString OLEDragDropObject::value() const
{
    DebugMod::Proc trace(15110001);
    QString text = QLatin1String(kMarker) + kLineFeed + m_dbpath + kLineFeed;
    for (const QString& id : m_ids)
        text += id + kLineFeed;
    return text;
}

void OLEDragDropObject::Setvalue(const QString& text)
{
    DebugMod::Proc trace(15110002);
    QString rest = text;
    if (TakeLine(rest).compare(QLatin1String(kMarker), Qt::CaseInsensitive) != 0) {
        // The earlier path and ids can still be read after this, so only the flag tells a caller
        // that they do not come from this text.
        m_valid = false;
        return;
    }
    m_dbpath = TakeLine(rest);
    m_ids.clear();
    // TakeLine gives an empty text both at the end and for an empty line, so an empty id ends the
    // list: "5", "", "7" reads back as "5" alone. CarryProblem catches this at the writer.
    for (QString id = TakeLine(rest); !id.isEmpty(); id = TakeLine(rest))
        m_ids.append(id);
    m_valid = true;
}

void OLEDragDropObject::ToByteArray(QByteArray& bytes) const
{
    DebugMod::Proc trace(15110003);
    const QString text = value();
    GlobalX::StringToBytes(text, bytes);
    const qsizetype size = PayloadSize(text.size());
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), '\0'));
}

void OLEDragDropObject::FromByteArray(const QByteArray& bytes)
{
    DebugMod::Proc trace(15110004);
    QString text;
    GlobalX::BytesToStringN(bytes, kMaxChars, text);
    Setvalue(text);
}

void OLEDragDropObject::FromVarByteArray(const QVariant& value)
{
    DebugMod::Proc trace(15110005);
    // The type is tested first because QVariant would also convert a string to bytes, which would
    // then be read as a payload.
    FromByteArray(value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray());
}

QString OLEDragDropObject::ID(int16_t index) const
{
    if (index == 0)
        return QString();
    if (index < 0 || index > Count())
        throw KvError(9, QStringLiteral("OLEDragDropObject"),
                      QStringLiteral("Subscript out of range: the payload has no id %1 (it holds %2).")
                          .arg(index)
                          .arg(Count()));
    return m_ids.at(index - 1);
}

void OLEDragDropObject::Add(const QString& id)
{
    m_ids.append(id);
}

void OLEDragDropObject::Clear()
{
    m_ids.clear();
    m_dbpath.clear();
}

QString OLEDragDropObject::CarryProblem() const
{
    DebugMod::Proc trace(15110006);
    if (Count() > kMaxIds)
        return QStringLiteral("Cannot drag %1 items at once: at most %2 can be dragged together.")
            .arg(Count())
            .arg(kMaxIds);
    // Tested before the trial reading, where a text cut for its length would be blamed on a single
    // item. With the path "C:\a.db" the marker and path lines take 31 characters; ids of four
    // characters take 5 each, so 6547 of them fit and 6548 do not.
    if (value().size() > kMaxChars)
        return QStringLiteral("Cannot drag %1 items at once: together they are too long to be dragged. "
                              "Drag fewer at a time.")
            .arg(Count());
    // What a reader would make of it, compared with what was put in.
    QByteArray bytes;
    ToByteArray(bytes);
    OLEDragDropObject read;
    read.FromByteArray(bytes);
    // The path goes first because a line break in it would push its remainder into the ids, and
    // the loop below would then name the wrong culprit.
    if (read.dbpath() != m_dbpath)
        return QStringLiteral("Cannot drag from the database \"%1\": its path holds a character that cannot be "
                              "dragged.")
            .arg(m_dbpath);
    for (int32_t i = 0; i < Count(); ++i) {
        // The count is tested first, as the reader may have stopped early and at() needs a valid
        // index. An id "7\n8" comes back as "7" and "8", so it differs at its own place and is the
        // one named.
        if (i >= read.Count() || read.m_ids.at(i) != m_ids.at(i))
            return QStringLiteral("Cannot drag the item \"%1\": it would not arrive as it is (a character that cannot be "
                                  "dragged, a line break or no text at all).")
                .arg(m_ids.at(i));
    }
    return QString();
}

const QString& OLEDragDropObject::FormatName()
{
    // Chosen once for the whole process, as every writer and reader must agree.
    static const QString name = QStringLiteral("KalorvaneFoodID");
    return name;
}

bool OLEDragDropObject::HasPayload(const QMimeData* data)
{
    return data && data->hasFormat(FormatName());
}

bool OLEDragDropObject::CarriesOneDocument(const QMimeData* data, Qt::DropActions offered)
{
    if (!HasPayload(data) || !offered.testFlag(Qt::CopyAction))
        return false;
    OLEDragDropObject payload;
    payload.FromMimeData(data);
    return payload.IsValid() && payload.Count() == 1;
}

QString OLEDragDropObject::FirstID(const QMimeData* data)
{
    if (!HasPayload(data))
        return QString();
    OLEDragDropObject payload;
    payload.FromMimeData(data);
    // The count guards ID(1), which throws on a valid payload without ids.
    return payload.IsValid() && payload.Count() >= 1 ? payload.ID(1) : QString();
}

bool OLEDragDropObject::RelayDragEvent(
    QEvent* event, const std::function<Qt::DropAction(const QMimeData*, Qt::MouseButtons, Qt::DropActions)>& over,
    const std::function<void(const QMimeData*, const QPoint&)>& drop)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const Qt::DropAction effect = over(drag->mimeData(), drag->buttons(), drag->possibleActions());
        if (effect == Qt::IgnoreAction) {
            drag->ignore();
        } else {
            // The action is set before accept(), which keeps it; acceptProposedAction() would put
            // the proposed one back.
            drag->setDropAction(effect);
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* dropped = static_cast<QDropEvent*>(event);
        // The source is told of a copy even if a move was proposed, so it has no cause to remove
        // its own items.
        dropped->setDropAction(Qt::CopyAction);
        dropped->accept();
        // QCursor::pos() is in screen coordinates, unlike the event's own position, which is
        // relative to the widget.
        drop(dropped->mimeData(), QCursor::pos());
        return true;
    }
    default:
        return false;
    }
}

void OLEDragDropObject::ToMimeData(QMimeData& data) const
{
    QByteArray bytes;
    ToByteArray(bytes);
    data.setData(FormatName(), bytes);
}

void OLEDragDropObject::FromMimeData(const QMimeData* data)
{
    // Missing data becomes an invalid QVariant, which reads as an empty text and fails the marker
    // test, so Setvalue clears the flag here too.
    FromVarByteArray(HasPayload(data) ? QVariant(data->data(FormatName())) : QVariant());
}
