#include "controls/SmartLabel.h"

#include "core/WER.h"

#include <QLabel>

namespace {
const QString kBold = QStringLiteral("<b>");
}  // namespace

SmartLabel::SmartLabel(QWidget* parent)
    : UserControl(QStringLiteral("SmartLabel"), parent)
{
    QLabel* first = new QLabel(this);
    first->setTextFormat(Qt::PlainText);
    first->adjustSize();
    m_labels.push_back(first);
}

void SmartLabel::SetText(const QString& text)
{
    WER::Assert(!text.isEmpty(), QStringLiteral("MP3494865"));
    const QStringList segments = text.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i >= qsizetype(m_labels.size())) {
            QLabel* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            m_labels.push_back(label);
        }
        QLabel* label = m_labels[i];
        const bool bold = segments[i].startsWith(kBold);
        label->setText(bold ? segments[i].mid(kBold.size()) : segments[i]);
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
        label->adjustSize();
        label->show();
    }
    for (size_t i = segments.size(); i < m_labels.size(); ++i)
        m_labels[i]->hide();
    Layout();
}

void SmartLabel::UserControl_Resize()
{
    if (!m_layingOut)
        Layout();
}

void SmartLabel::Layout()
{
    const int lineHeight = m_labels.front()->height();
    int x = 0;
    int y = 0;
    for (QLabel* label : m_labels) {
        if (label->isHidden())
            continue;
        label->move(x, y);
        x += label->width();
        if (x >= width()) {
            y += lineHeight;
            label->move(0, y);
            qsizetype blanks = 0;
            while (blanks < label->text().size() && label->text().at(blanks) == QLatin1Char(' '))
                ++blanks;
            if (blanks > 0) {
                label->setText(label->text().mid(blanks));
                label->adjustSize();
            }
            // The next piece follows the text as it now stands: measured
            // before its blanks went, it would leave their width as a gap.
            x = label->width();
        }
    }
    // Our own change of height needs no second layout.
    m_layingOut = true;
    resize(width(), y + lineHeight);
    m_layingOut = false;
}
