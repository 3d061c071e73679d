/*
 * Draws the stored caption over the pane and answers the bound-pane calls without touching host or
 * document.
 */
#include "controls/CaptionPane.h"

#include <QPainter>

CaptionPane::CaptionPane(const QString& module, const QString& caption, QWidget* parent)
    : UserControl(module, parent), m_caption(caption)
{
}

void CaptionPane::Update(QObject* host, bool toDocument, bool force)
{
    (void)host;
    (void)toDocument;
    (void)force;
}

void CaptionPane::SetCaptionText(const QString& caption)
{
    m_caption = caption;
    // Qt's repaint request, not the Update above.
    update();
}

void CaptionPane::paintEvent(QPaintEvent* event)
{
    // The base paints first, so the caption lands on top.
    UserControl::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}
