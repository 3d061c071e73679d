#pragma once
// The store of a document's named values: every value a document holds,
// under a name compared without regard to case ("DocType" and "doctype" are
// one value), kept in the order the names were first written.
//
// Values are QVariants and keep their kind (see core/VariantArray.h):
// Empty and Null stay apart, as do 16- and 32-bit integers, Single and
// Double; arrays are values, so a caller that changes an array it read
// changes its own copy; objects are shared pointers, so a caller that
// changes an object it read changes the stored one.
//
// A lookup hashes and compares the name in place: reading a value makes no
// copy of the name, which matters because panes and the row readers and
// writers read hundreds of values per open and save.

#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstddef>
#include <unordered_map>
#include <vector>

class NamedValues
{
public:
    // The stored value; null when the name was never written.
    const QVariant* Find(QStringView name) const;
    // Stores a copy of the value, replacing an earlier value of the name
    // (the name keeps its first spelling and its place).
    void Set(const QString& name, const QVariant& value);
    void Clear();
    int Count() const { return static_cast<int>(m_entries.size()); }
    // The names in the order they were first written.
    QStringList Names() const;

private:
    struct CaselessHash {
        using is_transparent = void;
        size_t operator()(QStringView name) const noexcept;
    };
    struct CaselessEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept;
    };
    struct Entry {
        QString name;
        QVariant value;
    };

    std::vector<Entry> m_entries;
    // Keyed by the entry's own name: the key and the entry share the text.
    std::unordered_map<QString, size_t, CaselessHash, CaselessEqual> m_positions;
};
