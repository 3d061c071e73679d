#include "controls/HTMLTextBox.h"

#include "controls/Web.h"
#include "platform/Twips.h"

HTMLTextBox::HTMLTextBox(QWidget* parent) : UserControl(QStringLiteral("HTMLTextBox"), parent), m_web(new Web(this))
{
    m_web->setObjectName(QStringLiteral("WebBrowser"));
    Move(0, 0, 4800, 3600);
    m_web->Navigate2(QStringLiteral("about:blank"));
}

void HTMLTextBox::ReadProperties() { m_web->Navigate2(QStringLiteral("about:blank")); }

void HTMLTextBox::SetInnerHTML(const QString& html) { m_web->SetInnerHTML(html); }

// Two pixels each way beyond the control, in whole twips.
void HTMLTextBox::UserControl_Resize()
{
    const double p = 2 * Twips::PixelTwips();
    const double q = 2 * Twips::PixelTwips();
    m_web->Move(-p, -q, ScaleWidth() + 2 * p, ScaleHeight() + 2 * q);
    m_web->show();
}
