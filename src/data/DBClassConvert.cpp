// Field lists shared by two tables, for copying rows between databases.

#include "data/DBClass.h"

#include "core/WER.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"

bool DBClass::TableDefHasField(const MyTableDef& tabledef, const QString& fieldName) const
{
    const MyFields fields = tabledef.Fields();
    for (int i = 0; i < fields.Count(); ++i)
        if (fields.Item(i).name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString DBClass::BuildCommonFieldList(const MyTableDef& source, const MyTableDef& target) const
{
    const MyFields fields = source.Fields();
    WER::Assert(fields.Count() > 0, QStringLiteral("DBCC4343243"));
    QStringList common;
    for (int i = 0; i < fields.Count(); ++i) {
        const QString name = fields.Item(i).name();
        // Generated and replication fields belong to their own table.
        if (name.startsWith(QStringLiteral("gen_"), Qt::CaseInsensitive) ||
            name.startsWith(QStringLiteral("s_"), Qt::CaseInsensitive))
            continue;
        if (GlobalDBFunctions::FieldExists(target, name))
            common << QLatin1Char('[') + name + QLatin1Char(']');
    }
    return common.join(QLatin1Char(','));
}
