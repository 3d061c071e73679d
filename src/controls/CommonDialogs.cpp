/*
 * Stays hidden from construction on, and takes over the container's font when a change names it,
 * in any case.
 */
#include "controls/CommonDialogs.h"

CommonDialogs::CommonDialogs(QWidget* parent)
    : UserControl(QStringLiteral("CommonDialogs"), parent)
{
    hide();
}

void CommonDialogs::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}
