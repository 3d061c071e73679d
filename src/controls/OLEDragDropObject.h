#pragma once
// The payload that carries documents (or the one dragged food) of one food
// database from a drag source to a drop target: the database path and a list
// of ids, as text under a marker line, travelling in the drag's QMimeData as
// zero-terminated 8-bit (Windows-1252) bytes under one format name.
//
// What it protects: a drop acts on the ids it reads, so a payload that would
// not read back exactly as written (a character the code page lacks, a zero
// character, more than the reader takes) is refused at the writer, where the
// user can be told, instead of arriving cut or changed at the target.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QByteArray;
class QEvent;
class QMimeData;
class QPoint;
class QVariant;

class OLEDragDropObject
{
public:
    // The first line of every payload; compared without regard to case.
    static constexpr const char* kMarker = "Kalorvane OLE DragDrop";
    // The ids are numbered by a 16-bit index, from 1.
    static constexpr int32_t kMaxIds = 32766;
    // A reader takes at most this many characters before the first zero byte.
    static constexpr int32_t kMaxChars = 32767;

    OLEDragDropObject();

    // True when the last text given to Setvalue began with the marker line.
    bool IsValid() const { return m_valid; }

    // The text form: marker, path and each id, every one ended by a line feed.
    QString value() const;
    // Reads a text form; a first line that is not the marker leaves the path
    // and the ids as they were and the payload invalid.
    void Setvalue(const QString& text);

    // The byte form: one Windows-1252 byte per character and a zero byte,
    // in an array of 1000 times a whole number plus 1 bytes.
    void ToByteArray(QByteArray& bytes) const;
    void FromByteArray(const QByteArray& bytes);
    // As FromByteArray for what a drop's data gives; a value that holds no
    // bytes reads as an empty text, which is invalid.
    void FromVarByteArray(const QVariant& value);

    int32_t Count() const { return static_cast<int32_t>(m_ids.size()); }
    // Index 0 gives the empty text; 1 to Count the ids; others raise 9.
    QString ID(int16_t index) const;
    void Add(const QString& id);

    QString dbpath() const { return m_dbpath; }
    void Setdbpath(const QString& path) { m_dbpath = path; }

    // Empties the ids and the path; the validity flag stays.
    void Clear();

    // Why this payload cannot be carried whole (too many ids, a character the
    // code page lacks, too long for a reader); empty when it can.
    QString CarryProblem() const;

    // The drag's format name, the same for every writer and reader.
    static const QString& FormatName();
    static bool HasPayload(const QMimeData* data);
    // A drag a pane that takes one document accepts: a valid payload of one
    // id, offered for copying.
    static bool CarriesOneDocument(const QMimeData* data, Qt::DropActions offered);
    // The first id of the drop's payload; "" when it holds no valid payload.
    static QString FirstID(const QMimeData* data);
    // Hands a control's drag events to its pane: a drag entering or moving
    // takes the effect over() answers (none ignores it), a drop is taken as
    // a copy and given to drop() with the pointer's place. False for any
    // other event.
    static bool RelayDragEvent(
        QEvent* event, const std::function<Qt::DropAction(const QMimeData*, Qt::MouseButtons, Qt::DropActions)>& over,
        const std::function<void(const QMimeData*, const QPoint&)>& drop);
    // Puts the byte form into the drag's data under FormatName.
    void ToMimeData(QMimeData& data) const;
    // Reads the payload of a drop; data without one leaves the payload invalid.
    void FromMimeData(const QMimeData* data);

private:
    QString m_dbpath;
    QStringList m_ids;  // ids 1 to Count
    bool m_valid = false;
};
