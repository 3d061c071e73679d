/*
 * Answers from memory what an earlier publication stored for a document, and pairs it with what a
 * LabelSpec gives now. Find loads the two tables at its first call and picks out one document's
 * rows; Label, Nutrient and PanelLine read only that choice, so they need a Find before them.
 * Column and nutrient names are lower-cased both when kept and when asked for, which is what makes
 * the lookups ignore case. StatementValues, Value and TextForm touch no state of the object.
 */
#include "labelling/StoredLabelRows.h"

#include "core/DebugMod.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "labelmodel/LabelSpec.h"

StoredLabelRows::StoredLabelRows(MyDatabase& db) : m_db(db) {}

StoredLabelRows::Table StoredLabelRows::ReadTable(MyDatabase& db, const QString& name)
{
    Table table;
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + name, DAOConst::dbOpenSnapshot, false);
    MyFields fields = rs->Fields();
    int16_t docColumn = -1;
    for (int16_t i = 0; i < fields.Count(); ++i) {
        table.columns << fields.Item(i).name().toLower();
        if (table.columns.last() == QLatin1String("docid"))
            docColumn = i;
    }
    // A table without the document's id holds no document's rows.
    for (; docColumn >= 0 && !rs->IsEOF(); rs->MoveNext()) {
        MyFields current = rs->Fields();
        QList<QVariant> values;
        values.reserve(current.Count());
        for (int16_t i = 0; i < current.Count(); ++i)
            values << current.Item(i).value();
        bool isId = false;
        // toInt gives 0 for a value that is no number; without the isId test such a row would be
        // filed under document 0.
        const int32_t docId = values.at(docColumn).toInt(&isId);
        if (isId)
            table.rows[docId].append(std::move(values));
    }
    rs->CloseRS();
    return table;
}

QHash<QString, QVariant> StoredLabelRows::Row(const Table& table, const QList<QVariant>& values) const
{
    QHash<QString, QVariant> row;
    row.reserve(table.columns.size());
    for (qsizetype i = 0; i < table.columns.size() && i < values.size(); ++i)
        row.insert(table.columns.at(i), values.at(i));
    return row;
}

// The tables stay as first read for the life of the object, so rows published later are seen only
// by a new object. The result speaks for kv_labels alone: panel rows are taken up even when it is
// False.
bool StoredLabelRows::Find(int32_t docId)
{
    DebugMod::Proc trace(25103101);
    // Cleared first, so that a document without rows does not answer with those of the one before.
    m_label.clear();
    m_nutrients.clear();
    if (!m_labels)
        m_labels = ReadTable(m_db, QStringLiteral("kv_labels"));
    if (!m_panels)
        m_panels = ReadTable(m_db, QStringLiteral("kv_labelnutrients"));
    const auto label = m_labels->rows.constFind(docId);
    const bool found = label != m_labels->rows.constEnd() && !label->isEmpty();
    if (found)
        m_label = Row(*m_labels, label->first());
    const auto panel = m_panels->rows.constFind(docId);
    if (panel != m_panels->rows.constEnd()) {
        for (const QList<QVariant>& values : *panel) {
            QHash<QString, QVariant> row = Row(*m_panels, values);
            // A Null name becomes the empty key. Stored rows "Sodium" and "SODIUM" share the key
            // "sodium", and the second is passed over.
            const QString key = TextForm(row.value(QStringLiteral("nutrientname"))).toLower();
            // The first stored row of a name is the one compared.
            if (!m_nutrients.contains(key))
                m_nutrients.insert(key, std::move(row));
        }
    }
    return found;
}

// Also nullopt, whatever the column, before the first Find and after one that found no label row.
std::optional<QVariant> StoredLabelRows::Label(const QString& column) const
{
    const auto at = m_label.constFind(column.toLower());
    if (at == m_label.constEnd())
        return std::nullopt;
    return *at;
}

// The pointer leads into m_nutrients, so the next Find invalidates it.
const QHash<QString, QVariant>* StoredLabelRows::Nutrient(const QString& name) const
{
    const auto at = m_nutrients.constFind(name.toLower());
    return at == m_nutrients.constEnd() ? nullptr : &*at;
}

const QHash<QString, QVariant>* StoredLabelRows::PanelLine(LabelSpec& label, int32_t line,
                                                          QList<ComparedValue>& values) const
{
    const QString name = label.NutrientName(line);
    const QHash<QString, QVariant>* stored = Nutrient(name);
    if (!stored)
        return nullptr;
    // The row was found by this name, so the two can differ in letter case only.
    values.append({"NutrientName", name, QString()});
    values.append({"PerServe", label.NutrientPerServeValue(line), name + QStringLiteral("-PerServe")});
    if (label.IsShowPer100ml())
        values.append({"Per100ml", label.NutrientPer100mlValue(line), name + QStringLiteral("-Per100ml")});
    else
        values.append({"Per100g", label.NutrientPer100gValue(line), name + QStringLiteral("-Per100g")});
    if (label.IsShowDailyIntakeColumn())
        values.append({"DailyIntakePercent", label.NutrientDailyIntakePercent(line),
                       name + QStringLiteral("-DailyIntake%")});
    return stored;
}

QList<StoredLabelRows::ComparedValue> StoredLabelRows::StatementValues(LabelSpec& label)
{
    return {
        {"StorageInstructions", label.StorageInstructions(), QStringLiteral("StorageInstructions")},
        {"AdvisoryStatements", label.WarningsAndAdvisoriesStatement(), QStringLiteral("AdvisoryStatements")},
        {"ContainsAllergensStatement", label.ContainsAllergenStatement(false), QStringLiteral("AllergenStatement")},
        {"UnknownAdvisories", label.UnknownWarningAndAdvisoriesStatement(), QStringLiteral("UnknownAdvisories")},
        {"UnknownAllergens", label.UnknownAllergens(), QStringLiteral("UnknownAllergens")},
        {"LabelDescription", label.LabelDescription(), QStringLiteral("Description")},
    };
}

// Tells a missing column (nullopt) from a stored Null (a null QVariant inside the optional).
std::optional<QVariant> StoredLabelRows::Value(const QHash<QString, QVariant>& row, const char* column)
{
    const auto at = row.constFind(QString::fromLatin1(column).toLower());
    if (at == row.constEnd())
        return std::nullopt;
    return *at;
}

QString StoredLabelRows::TextForm(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    // QVariant's own text for a Boolean is lower case, "true" or "false", and would not match the
    // form given here.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}
