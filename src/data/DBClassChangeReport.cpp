// The change reports of a published database: how names are laid out in
// the interview system's food list.

#include "data/DBClass.h"

QString DBClass::PrimaryName(const QString& name)
{
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    return comma < 0 ? name : name.left(comma);
}

QString DBClass::IndentedName(const QString& current, const QString& previous)
{
    // The leading parts both names share turn into blanks, so a list of
    // names under one another shows only what differs.
    QStringList parts = current.isEmpty() ? QStringList() : current.split(QLatin1Char(','));
    const QStringList previousParts = previous.isEmpty() ? QStringList() : previous.split(QLatin1Char(','));
    for (qsizetype i = 0; i < std::min(parts.size(), previousParts.size()); ++i) {
        if (parts[i].compare(previousParts[i], Qt::CaseInsensitive) != 0)
            break;
        parts[i] = QString(previousParts[i].size(), QLatin1Char(' '));
    }
    return parts.join(QLatin1Char(',')).replace(QStringLiteral(" ,"), QStringLiteral("  "), Qt::CaseInsensitive);
}
