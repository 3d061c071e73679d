/*
 * Builds the section paths of report options and reads or writes the values there, a template's
 * through the database's user settings and the printer's through Win32API. Both readers fetch the
 * plain value first and hand it on as the default of the variant's read, so a variant without a
 * value of its own falls back to the plain one.
 */
#include "reports/ReportSettings.h"

#include "controls/DBCC.h"
#include "core/Win32API.h"

namespace {

const QString kPrintingSection = QStringLiteral("Printing");

QString WithGroup(const QString& section, const QString& group)
{
    return group.isEmpty() ? section : section + QLatin1Char('\\') + group;
}

}  // namespace

QString ReportSettings::Section(const QString& regKey, int32_t templateId, const QString& group)
{
    // Template 12 gives "Printing\12"; with the variant "LABEL" and the group "Fonts" it gives
    // "LABEL\12\Fonts".
    return WithGroup((regKey.isEmpty() ? kPrintingSection : regKey) + QLatin1Char('\\') + QString::number(templateId),
                     group);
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

QString ReportSettings::SectionKey(const QString& text)
{
    QString key = text;
    // The dashes go before the trim, since the blank after a leading dash is an outer one only
    // then. Inner dashes go too: "- A-B" becomes "AB".
    key.remove(QLatin1Char('-'));
    return key.trimmed();
}

QString ReportSettings::GetPrinter(const QString& regKey, const QString& group, const QString& key,
                                   const QString& Default, int type)
{
    const QString plain = Win32API::GetSetting(WithGroup(kPrintingSection, group), key, Default, type);
    if (regKey.isEmpty())
        return plain;
    return Win32API::GetSetting(WithGroup(regKey, group), key, plain, type);
}

void ReportSettings::SavePrinter(const QString& regKey, const QString& group, const QString& key, const QString& value)
{
    Win32API::SaveSetting(WithGroup(regKey.isEmpty() ? kPrintingSection : regKey, group), key, value);
}
