#pragma once
// The label rows an earlier publication stored for one document: its
// kv_labels row and its kv_labelnutrients rows. The tables carry no index,
// and the callers compare every document of a run: the first Find reads
// both tables once, in their stored order, and each Find then takes the
// document's rows from what was read. Tables written by other program
// versions may lack columns or carry others: a column the stored table
// lacks reads as missing, and the caller leaves it out.

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class LabelSpec;
class MyDatabase;

class StoredLabelRows {
public:
    explicit StoredLabelRows(MyDatabase& db);

    // Reads the document's rows; False when it has no kv_labels row.
    bool Find(int32_t docId);

    // The stored label row's value of the column (case ignored); nullopt
    // when the table has no such column.
    std::optional<QVariant> Label(const QString& column) const;
    // The stored panel row of that nutrient name (case ignored); null when
    // none. Its values are keyed by lower-case column name.
    const QHash<QString, QVariant>* Nutrient(const QString& name) const;

    // One value as the reports compare it: the stored row's column, the
    // document's value now and the name the reports give a change.
    struct ComparedValue {
        const char* column;
        QVariant current;
        QString fieldLabel;
    };
    // The label's statements compared with the stored label row: storage
    // instructions, advisory statements, the allergen statement, unknown
    // advisories and allergens, and the description.
    static QList<ComparedValue> StatementValues(LabelSpec& label);
    // The stored row of the label's panel line (by its name) and the values
    // compared on it: the name, per serve, per 100 mL or per 100 g as the
    // label shows, and the daily intake where shown. Null when the line
    // has no stored row.
    const QHash<QString, QVariant>* PanelLine(LabelSpec& label, int32_t line, QList<ComparedValue>& values) const;
    // A stored row's value of the column; nullopt when it has none.
    static std::optional<QVariant> Value(const QHash<QString, QVariant>& row, const char* column);

    // A value as the reports compare it: Null is "", a Boolean "True" or
    // "False", anything else its text.
    static QString TextForm(const QVariant& value);

private:
    // A stored table read whole: its column names (lower case) and each
    // document's rows, in the table's order, as values by column.
    struct Table {
        QStringList columns;
        QHash<int32_t, QList<QList<QVariant>>> rows;
    };
    static Table ReadTable(MyDatabase& db, const QString& name);
    QHash<QString, QVariant> Row(const Table& table, const QList<QVariant>& values) const;

    MyDatabase& m_db;
    std::optional<Table> m_labels;
    std::optional<Table> m_panels;
    QHash<QString, QVariant> m_label;
    QHash<QString, QHash<QString, QVariant>> m_nutrients;
};
