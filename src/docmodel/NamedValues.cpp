/*
 * Stores named values in the order they were first set and finds them by name regardless of case.
 * m_entries holds the names and values, and m_positions maps each name to its index there; Set and
 * Clear change both together so that the indexes stay valid.
 */
#include "docmodel/NamedValues.h"

#include <QChar>

size_t NamedValues::CaselessHash::operator()(QStringView name) const noexcept
{
    // FNV-1a over the case-folded code points, folded as the caseless
    // compare below folds them.
    size_t hash = 1469598103934665603ull;
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t point = name[i].unicode();
        // A surrogate pair is folded as one code point, since its halves alone have no case. Names
        // that compare equal must hash alike, or Find would miss them.
        if (QChar::isHighSurrogate(point) && i + 1 < n && name[i + 1].isLowSurrogate()) {
            point = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode());
            ++i;
        }
        hash = (hash ^ QChar::toCaseFolded(point)) * 1099511628211ull;
    }
    return hash;
}

bool NamedValues::CaselessEqual::operator()(QStringView a, QStringView b) const noexcept
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QVariant* NamedValues::Find(QStringView name) const
{
    const auto found = m_positions.find(name);
    // The pointer leads into m_entries, so it must not be kept across a Set or Clear.
    return found == m_positions.end() ? nullptr : &m_entries[found->second].value;
}

void NamedValues::Set(const QString& name, const QVariant& value)
{
    const auto found = m_positions.find(QStringView(name));
    if (found != m_positions.end()) {
        // The first spelling and position stay: setting "Notes" and then "NOTES" leaves one entry,
        // listed as "Notes".
        m_entries[found->second].value = value;
        return;
    }
    m_entries.push_back({name, value});
    m_positions.emplace(name, m_entries.size() - 1);
}

void NamedValues::Clear()
{
    m_positions.clear();
    m_entries.clear();
}

QStringList NamedValues::Names() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const Entry& e : m_entries)
        names.append(e.name);
    return names;
}
