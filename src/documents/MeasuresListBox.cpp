#include "documents/MeasuresListBox.h"

#include "platform/Twips.h"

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
    return static_cast<int32_t>(std::lround(Twips::FromPixels(widest))) + kMargin;
}
