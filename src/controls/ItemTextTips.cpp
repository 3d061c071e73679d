#include "controls/ItemTextTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>

namespace ItemTextTips {

namespace {

class TipFilter : public QObject {
public:
    explicit TipFilter(QAbstractItemView* view) : QObject(view), m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || watched != m_view->viewport())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString whole = CutText(*m_view, m_view->indexAt(help->pos()));
        if (whole.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), whole, m_view->viewport());
        return true;
    }

private:
    QAbstractItemView* m_view;
};

}  // namespace

bool IsCut(const QAbstractItemView& view, const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    option.decorationSize = view.iconSize();
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.features = QStyleOptionViewItem::HasDisplay;
    if (index.data(Qt::DecorationRole).isValid())
        option.features |= QStyleOptionViewItem::HasDecoration;
    option.rect = view.visualRect(index);
    option.text = index.data(Qt::DisplayRole).toString();
    // Where the item's text starts, after its icon; it may run to the
    // item's right edge or the view's, whichever comes first.
    const QRect text = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &view);
    const int right = std::min(option.rect.right(), view.viewport()->width() - 1);
    return text.left() + option.fontMetrics.horizontalAdvance(option.text) > right;
}

QString CutText(const QAbstractItemView& view, const QModelIndex& index)
{
    return IsCut(view, index) ? index.data(Qt::DisplayRole).toString() : QString();
}

void Install(QAbstractItemView* view)
{
    if (view)
        view->viewport()->installEventFilter(new TipFilter(view));
}

}  // namespace ItemTextTips
