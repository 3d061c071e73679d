/*
 * Keeps a linear history with a cursor: Add cuts off what lies after the cursor and appends there,
 * while ID and Doc read a position from 0 to Count.
 */
#include "shell/FileBrowser.h"

#include "core/WER.h"

void FileBrowser::Clear()
{
    m_entries = {Entry()};
    m_cursor = 0;
}

void FileBrowser::Add(const QString& name, int32_t id)
{
    if (name.isEmpty() && m_cursor <= Count()) {
        m_entries.resize(m_cursor + 1);
        m_cursor = static_cast<int16_t>(Count() + 1);
        return;
    }
    if (m_cursor > Count())
        m_cursor = Count();
    if (m_entries[m_cursor].id == id)
        return;
    ++m_cursor;
    // With three entries and the cursor moved from 2 to 3, the resize keeps 0 to 2 and the new
    // entry lands at 3.
    m_entries.resize(m_cursor);
    m_entries.append(Entry{name, id});
}

void FileBrowser::SetCursor(int16_t value)
{
    m_cursor = value < 1 ? int16_t(0) : value;
    WER::Assert(Count() >= m_cursor, QStringLiteral("FB8978979"));
}

int32_t FileBrowser::ID(int16_t position) const
{
    if (position < 0 || position > Count())
        return -1;
    return m_entries[position].id;
}

QString FileBrowser::Doc(int16_t position) const
{
    if (position < 0 || position > Count())
        return QString();
    return m_entries[position].name;
}
