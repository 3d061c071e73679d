#include "labelling/StoredLabelRows.h"

#include "core/DebugMod.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "labelmodel/LabelSpec.h"

namespace {

QHash<QString, QVariant> CurrentRow(MyRecordset& rs)
{
    QHash<QString, QVariant> row;
    MyFields fields = rs.Fields();
    for (int16_t i = 0; i < fields.Count(); ++i) {
        const MyField field = fields.Item(i);
        row.insert(field.name().toLower(), field.value());
    }
    return row;
}

}  // namespace

StoredLabelRows::StoredLabelRows(MyDatabase& db) : m_db(db) {}

bool StoredLabelRows::Find(int32_t docId)
{
    DebugMod::Proc trace(25103101);
    m_label.clear();
    m_nutrients.clear();
    const auto label = m_db.OpenRecordset(QStringLiteral("SELECT * FROM kv_labels WHERE DocID=?"),
                                          DAOConst::dbOpenSnapshot, false, {docId});
    const bool found = !label->IsEOF();
    if (found)
        m_label = CurrentRow(*label);
    label->CloseRS();
    const auto nutrients = m_db.OpenRecordset(QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=?"),
                                              DAOConst::dbOpenSnapshot, false, {docId});
    for (; !nutrients->IsEOF(); nutrients->MoveNext()) {
        QHash<QString, QVariant> row = CurrentRow(*nutrients);
        const QString key = TextForm(row.value(QStringLiteral("nutrientname"))).toLower();
        // The first stored row of a name is the one compared.
        if (!m_nutrients.contains(key))
            m_nutrients.insert(key, std::move(row));
    }
    nutrients->CloseRS();
    return found;
}

std::optional<QVariant> StoredLabelRows::Label(const QString& column) const
{
    const auto at = m_label.constFind(column.toLower());
    if (at == m_label.constEnd())
        return std::nullopt;
    return *at;
}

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
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}
