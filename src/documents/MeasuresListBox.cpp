/*
 * Measures, tints and searches whatever lines the owner has put in the list, and passes item
 * clicks on as signals without arguments. Find sets the current row, which Text then reads.
 */
#include "documents/MeasuresListBox.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {
// Room for the list's border and scroll bar beside the widest entry.
constexpr int32_t kMargin = 400;
}  // namespace

MeasuresListBox::MeasuresListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, [this] { Q_EMIT Click(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Q_EMIT DblClick(); });
}

int32_t MeasuresListBox::TextWidth() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(item(i)->text()));
    // The margin is already in twips, so it is added after the pixel width is converted; an empty
    // list leaves just the margin.
    return static_cast<int32_t>(std::lround(Twips::FromPixels(widest))) + kMargin;
}

void MeasuresListBox::SetIsButtonStyle(bool on)
{
    mIsButtonStyle = on;
    QPalette colours = palette();
    // Switching off takes the application's base colour, not one set on this list earlier.
    colours.setColor(QPalette::Base, on ? QColor(230, 230, 230) : QApplication::palette().color(QPalette::Base));
    setPalette(colours);
}

void MeasuresListBox::Find(const QString& text)
{
    // Empty text is a prefix of every line, so it selects row 0 when the list has one.
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            return;
        }
}

QString MeasuresListBox::Text() const
{
    const QListWidgetItem* current = currentItem();
    return current && currentRow() >= 0 ? current->text() : QString();
}
