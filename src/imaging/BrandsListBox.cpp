/*
 * Shows the brands that match a filter text in a list and reports the selection by row number.
 * SetFilter only stores the text and starts a timer; the search runs at the tick, fills the list
 * and emits FilterApplied. The selection methods treat a row as chosen only when it is both
 * current and selected, and use -1 for no choice.
 */
#include "imaging/BrandsListBox.h"

#include "core/ClockTimer.h"
#include "core/WER.h"
#include "data/BrandDS.h"
#include "data/Server.h"

#include <QListWidget>

#include <vector>

BrandsListBox::BrandsListBox(QWidget* parent)
    : UserControl(QStringLiteral("BrandsListBox"), parent),
      mFilterTimer(new ClockTimer(this)),
      mList(new QListWidget(this))
{
    mList->setObjectName(QStringLiteral("ListBox"));
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mFilterTimer->SetInterval(kFilterDelayMs);
    connect(mFilterTimer, &ClockTimer::Timeout, this,
            [this] { Handle("FilterTimer_Timer", [this] { FilterTimer_Timer(); }); });
    // The signal follows the current row, so Change is emitted for moves made in code, such as
    // SetListIndex, as well as for clicks.
    connect(mList, &QListWidget::currentRowChanged, this, [this] { Handle("List_Click", [this] { Q_EMIT Change(); }); });
}

void BrandsListBox::SetFilter(const QString& text)
{
    mFilter = text;
    mFilterTimer->SetInterval(kFilterDelayMs);
    mFilterTimer->Start();
}

void BrandsListBox::FilterTimer_Timer()
{
    mFilterTimer->Stop();
    const std::shared_ptr<BrandDS> brands = Server::Instance().BrandsDS();
    // Without a brand table the list is emptied, and FilterApplied is still emitted so that a
    // listener waiting for the search gets its answer.
    if (!brands) {
        mList->clear();
        Q_EMIT FilterApplied();
        return;
    }
    std::vector<int32_t> ids;
    bool found = false;
    brands->FindMatches(mFilter, ids, found, kMostBrands);
    if (found) {
        // Hidden while it is filled, so that it is drawn once.
        mList->setUpdatesEnabled(false);
        mList->clear();
        for (const int32_t hit : ids) {
            // Passing mList to the constructor appends the item and makes the list its owner, so
            // clear() deletes it.
            auto* item = new QListWidgetItem(brands->BrandNames(hit), mList);
            // The brand's ID travels with the row, where EAN reads it back.
            item->setData(Qt::UserRole, brands->BrandIDs(hit));
        }
        mList->setUpdatesEnabled(true);
    } else {
        mList->clear();
    }
    Q_EMIT FilterApplied();
}

void BrandsListBox::MoveDown1()
{
    const int count = mList->count();
    if (count == 0)
        return;
    const int now = mList->currentRow();
    // With nothing current the first row is taken; at the end the selection stays put, so in a
    // list of 5 rows, row 4 remains 4.
    SetListIndex(static_cast<int16_t>(now < 0 ? 0 : std::min(now + 1, count - 1)));
}

void BrandsListBox::MoveUp1()
{
    if (mList->count() == 0)
        return;
    const int now = mList->currentRow();
    SetListIndex(static_cast<int16_t>(now < 0 ? 0 : std::max(now - 1, 0)));
}

QString BrandsListBox::Text() const
{
    const QListWidgetItem* item = mList->currentItem();
    // Qt can keep a current item that is not selected; that counts as no choice and gives an empty
    // text.
    return item && item->isSelected() ? item->text() : QString();
}

QString BrandsListBox::List(int16_t index) const
{
    // item() returns null for a row outside the list, which becomes an empty string here and in
    // EAN.
    const QListWidgetItem* item = mList->item(index);
    return item ? item->text() : QString();
}

int16_t BrandsListBox::ListCount() const
{
    return static_cast<int16_t>(mList->count());
}

int16_t BrandsListBox::ListIndex() const
{
    const QListWidgetItem* item = mList->currentItem();
    return item && item->isSelected() ? static_cast<int16_t>(mList->currentRow()) : int16_t(-1);
}

void BrandsListBox::SetListIndex(int16_t index)
{
    WER::Assert(index == -1 || (index >= 0 && index < ListCount()), QStringLiteral("BLB101"));
    if (index == -1) {
        // The current row and the selection are separate states in Qt, so both are cleared.
        mList->setCurrentRow(-1);
        mList->clearSelection();
        return;
    }
    // ClearAndSelect makes the row current and selected at once, as ListIndex and Text require.
    mList->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString BrandsListBox::EAN(int16_t index) const
{
    const QListWidgetItem* item = mList->item(index);
    return item ? QString::number(item->data(Qt::UserRole).toInt()) : QString();
}

void BrandsListBox::UserControl_Resize()
{
    mList->setGeometry(0, 0, width(), height());
}
