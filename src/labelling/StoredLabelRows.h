#pragma once
// The label rows an earlier publication stored for one document: its
// kv_labels row and its kv_labelnutrients rows, found by binding the
// document's id (and read whole), so no index is needed. Tables written by
// other program versions may lack columns or carry others: a column the
// stored table lacks reads as missing, and the caller leaves it out.

#include <QHash>
#include <QList>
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
    MyDatabase& m_db;
    QHash<QString, QVariant> m_label;
    QHash<QString, QHash<QString, QVariant>> m_nutrients;
};
