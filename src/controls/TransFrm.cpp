/*
 * Builds a window whose size, label position and font are all set in the constructor, with the
 * measures given in twips and converted to pixels.
 */
#include "controls/TransFrm.h"

#include "core/GlobalX.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"

#include <QLabel>

TransFrm::TransFrm(QWidget* parent) : QWidget(parent, Qt::Window), m_label(new QLabel(QStringLiteral("TRANS"), this))
{
    setObjectName(QStringLiteral("TransFrm"));
    setWindowTitle(QStringLiteral("TRANS"));
    resize(Twips::SizeToPixels(1980), Twips::SizeToPixels(705));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(Twips::ToPixels(QRectF(90, 135, 1815, 510)));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(24);
    font.setBold(true);
    m_label->setFont(font);
    GlobalX::ApplyFormStyle(this);
}

// The leading :: picks the free function; without it the name would find this method, which takes
// no argument.
void TransFrm::DisableUI() { ::DisableUI(this); }
