#include "controls/ProgressPane.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "platform/Captions.h"
#include "platform/Twips.h"

#include <QLabel>

namespace {

// The design, in twips: each row 225 below the one before.
constexpr double kRowStep = 225;

// The tick and the arrow are drawn as text in the pane's symbol font.
const QString kTick = QString(QChar(0x2714));
const QString kArrow = QString(QChar(0x2794));

QFont SymbolFont(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

void RaiseNoSuchRow()
{
    throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("ProgressPane"),
                  QStringLiteral("Subscript out of range: the pane has eight rows."));
}

}  // namespace

ProgressPane::ProgressPane(QWidget* parent)
    : UserControl(QStringLiteral("ProgressPane"), parent)
    , m_arrow(new QLabel(kArrow, this))
{
    for (int row = 0; row < kRows; ++row) {
        QLabel* label = new QLabel(this);
        label->setObjectName(QStringLiteral("ProgressLabel"));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(Twips::ToPixels(QRectF(315, kRowStep * row, 3795, 240)));
        label->hide();
        m_labels[row] = label;
        QLabel* tick = new QLabel(kTick, this);
        tick->setObjectName(QStringLiteral("Progress"));
        tick->setFont(SymbolFont(12));
        tick->setGeometry(Twips::ToPixels(QRectF(0, kRowStep * row, 240, 195)));
        tick->setAlignment(Qt::AlignCenter);
        tick->hide();
        m_ticks[row] = tick;
    }
    m_arrow->setObjectName(QStringLiteral("Arrow"));
    m_arrow->setFont(SymbolFont(7.5));
    m_arrow->setAlignment(Qt::AlignCenter);
    m_arrow->resize(Twips::SizeToPixels(240), Twips::SizeToPixels(240));
    m_arrow->hide();
    resize(Twips::SizeToPixels(4185), Twips::SizeToPixels(2550));
    SetBackColor(AmbientBackColor());
}

void ProgressPane::SetTaskLabels(const QString& text)
{
    QString rest = text;
    for (int row = 0; !rest.isEmpty(); ++row) {
        const QString part = GlobalX::PopToken(rest, QStringLiteral("|"));
        if (row >= kRows)
            RaiseNoSuchRow();
        Captions::SetLabelCaption(m_labels[row], part);
        m_labels[row]->show();
    }
    repaint();
}

void ProgressPane::Start()
{
    m_current = -1;
    for (QLabel* tick : m_ticks)
        tick->hide();
    NextTask();
}

void ProgressPane::NextTask()
{
    // Only a named row takes a tick, so stepping past the last stage shows nothing new.
    if (m_current != -1) {
        m_arrow->hide();
        if (!m_labels[m_current]->isHidden())
            m_ticks[m_current]->show();
    }
    ++m_current;
    if (m_current >= kRows)
        RaiseNoSuchRow();
    if (!m_labels[m_current]->isHidden()) {
        m_arrow->setGeometry(m_ticks[m_current]->geometry());
        m_arrow->show();
    }
}

void ProgressPane::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0) {
        const QFont font = AmbientFont();
        setFont(font);
        for (QLabel* label : m_labels)
            GlobalX::ApplyFont(label, &font);
    } else if (propertyName.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) == 0) {
        SetBackColor(AmbientBackColor());
    }
}
