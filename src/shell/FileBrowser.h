#pragma once
// The main window's history of the documents shown, for Back and Next:
// entries 1 to Count, each a document's name and id, and a cursor on the
// one shown. Entry 0 is a blank place before the first.

#include <QString>
#include <QVector>
#include <cstdint>

class FileBrowser {
public:
    FileBrowser() { Clear(); }

    void Clear();
    // Records a document shown at the cursor. The same document twice in a
    // row adds nothing; a document after a step back drops the entries
    // after the cursor. A blank name (a new document) with the cursor on the
    // history moves the cursor one past the last entry without storing it.
    void Add(const QString& name, int32_t id);

    int16_t Count() const { return static_cast<int16_t>(m_entries.size() - 1); }
    int16_t Cursor() const { return m_cursor; }
    // A value below 1 stores 0.
    void SetCursor(int16_t value);

    // -1 and "" outside the history.
    int32_t ID(int16_t position) const;
    QString Doc(int16_t position) const;

private:
    struct Entry {
        QString name;
        int32_t id = 0;
    };
    QVector<Entry> m_entries;
    int16_t m_cursor = 0;
};
