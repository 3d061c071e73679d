#pragma once
// The named properties a database file carries besides its tables, and
// one property. MyDatabase::Properties makes the collection.
//
// Jet's built-in database properties (Name, Connect, Transactions,
// Updatable, CollatingOrder, QueryTimeout, Version, RecordsAffected) come
// first and are read from the open database; properties a caller appends
// live in the system table MSysDbProperties with their type, so they read
// back as they were given.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class EngineConnection;
class MyDatabase;
class MyProperty;

class MyProperties {
public:
    MyProperties() = default;

    void Init(const std::shared_ptr<MyDatabase>& database);
    int16_t Count() const;
    // Never fails: a missing name gives a property that holds none.
    MyProperty Item(int index) const;
    MyProperty Item(const QString& name) const;
    bool Exists(const QString& name) const;
    // A name already present, or a value that does not suit the type, fails
    // with the engine's error.
    void Append(const QString& name, int type, const QVariant& value);
    // Removes an appended property; 3265 for a missing name.
    void Delete(const QString& name);
    // The engine's collection: the connection, or nullptr when there is no
    // open database. There is no second engine.
    EngineConnection* ThisProperties() const;
    std::nullptr_t ThisADOproperties() const { return nullptr; }
    std::shared_ptr<MyDatabase> Database() const { return m_database; }

    // ---- For the access layer --------------------------------------------------
    struct Entry {
        QString name;
        int type = 0;
        QVariant value;
        bool builtIn = false;
    };
    std::optional<Entry> Find(const QString& name) const;
    std::optional<Entry> At(int index) const;

private:
    QList<Entry> BuiltIns() const;
    QList<Entry> Appended() const;

    std::shared_ptr<MyDatabase> m_database;
};

class MyProperty {
public:
    MyProperty() = default;

    // Fetches the property by name or position; a missing one leaves the
    // object without a property.
    void Init(const MyProperties& properties, const QVariant& index);
    // A property of that name made but not appended: its value is empty.
    void Init2(const MyProperties& properties, const QString& name);
    // The value; fails as an object that is not set when the property was
    // not found.
    QVariant value() const;
    QString name() const;
    int type() const;

    // ---- For the access layer --------------------------------------------------
    const MyProperties::Entry* ThisDAOProperty() const { return m_entry ? &*m_entry : nullptr; }
    std::nullptr_t ThisADOProperty() const { return nullptr; }

private:
    void CheckEntry() const;

    MyProperties m_properties;
    std::optional<MyProperties::Entry> m_entry;
};
