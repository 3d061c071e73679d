#pragma once
// The keyed collection the program's older code relies on: keys are texts,
// kept in insertion order, compared exactly or without regard to case, and
// adding a key that is present fails (457). Small and header-only.

#include "core/KvError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class TextDictionary {
public:
    enum class Compare { Binary, Text };

    explicit TextDictionary(Compare mode = Compare::Binary) : m_mode(mode) {}

    Compare CompareMode() const { return m_mode; }
    int Count() const { return static_cast<int>(m_keys.size()); }
    bool Exists(const QString& key) const { return m_index.contains(Folded(key)); }
    // Raises 457 when the key is present already.
    void Add(const QString& key, const QVariant& item)
    {
        const QString folded = Folded(key);
        if (m_index.contains(folded))
            Err::Raise(ErrNo::KeyAlreadyExists, QStringLiteral("Scripting.Dictionary"),
                       QStringLiteral("This key is already associated with an element of this collection (%1).").arg(key));
        m_index.insert(folded, static_cast<int>(m_keys.size()));
        m_keys.append(key);
        m_items.append(item);
    }
    // Empty for a key that is not present.
    QVariant Item(const QString& key) const
    {
        const auto found = m_index.constFind(Folded(key));
        return found == m_index.cend() ? QVariant() : m_items[*found];
    }
    const QList<QString>& Keys() const { return m_keys; }
    const QList<QVariant>& Items() const { return m_items; }

private:
    QString Folded(const QString& key) const { return m_mode == Compare::Text ? key.toCaseFolded() : key; }

    Compare m_mode;
    QList<QString> m_keys;
    QList<QVariant> m_items;
    QHash<QString, int> m_index;
};
