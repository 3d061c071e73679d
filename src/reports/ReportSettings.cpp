#include "reports/ReportSettings.h"

#include "controls/DBCC.h"

QString ReportSettings::Section(const QString& regKey, int32_t templateId, const QString& group)
{
    QString section = (regKey.isEmpty() ? QStringLiteral("Printing") : regKey) + QLatin1Char('\\') +
                      QString::number(templateId);
    if (!group.isEmpty())
        section += QLatin1Char('\\') + group;
    return section;
}

QString ReportSettings::Get(DBCC& db, const QString& regKey, int32_t templateId, const QString& group,
                            const QString& key, const QString& Default, int type)
{
    const QString plain = db.GetUserSetting(Section(QString(), templateId, group), key, Default, type, false);
    if (regKey.isEmpty())
        return plain;
    return db.GetUserSetting(Section(regKey, templateId, group), key, plain, type, false);
}

void ReportSettings::Save(DBCC& db, const QString& regKey, int32_t templateId, const QString& group,
                          const QString& key, const QString& value)
{
    db.SaveUserSetting(Section(regKey, templateId, group), key, value);
}
