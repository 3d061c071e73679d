#include "foodlists/FoodList2.h"

#include "controls/DBCC.h"
#include "core/Publics.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

FoodList2::FoodList2(QWidget* parent)
    : FoodSelectionList(parent), mHeader(new QLabel(this)), mList(new QListWidget(this)), mOptions(new QToolButton(this))
{
    setObjectName(QStringLiteral("FoodList2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(mHeader, 1);
    top->addWidget(mOptions);
    layout->addLayout(top);
    layout->addWidget(mList, 1);
    mHeader->hide();
    mOptions->setText(QStringLiteral("..."));
    mOptions->hide();
    connect(mList, &QListWidget::itemClicked, this, [this] { Q_EMIT Click(); });
    connect(mList, &QListWidget::itemDoubleClicked, this, [this] { Q_EMIT DblClick(); });
    connect(mList->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Q_EMIT AfterScroll(); });
}

void FoodList2::Register()
{
    FoodSelectionList::Register([](QWidget* parent) -> FoodSelectionList* { return new FoodList2(parent); });
}

bool FoodList2::IsShowOptionsButton() const { return !mOptions->isHidden(); }

void FoodList2::SetIsShowOptionsButton(bool show) { mOptions->setVisible(show); }

QString FoodList2::value() const
{
    const QListWidgetItem* item = mList->currentItem();
    return item ? item->text() : QString();
}

QString FoodList2::foodid() const
{
    const int32_t index = ListIndex();
    return index >= 0 ? mKeys.value(index) : QString();
}

int32_t FoodList2::ListIndex() const { return mList->currentRow(); }

void FoodList2::SetListIndex(int32_t index) { mList->setCurrentRow(index); }

int32_t FoodList2::ListCount() const { return mList->count(); }

void FoodList2::Clear()
{
    mList->clear();
    mKeys.clear();
}

void FoodList2::SetHeaderPrompt(const QString& text)
{
    mHeader->setText(text);
    mHeader->setVisible(!text.isEmpty());
}

QString FoodList2::HeaderPrompt() const { return mHeader->text(); }

void FoodList2::SetFilter(const QString& filter)
{
    mFilter = filter;
    Search();
}

void FoodList2::SetSearchExcludeStatusSettings(int32_t settings)
{
    mExclude = settings;
    Search();
}

void FoodList2::SetSearchIncludeStatusSettings(int32_t settings)
{
    mInclude = settings;
    Search();
}

bool FoodList2::Matches(const QString& name, int32_t status, const QStringList& words, int32_t include,
                        int32_t exclude)
{
    if (include != 0 && (status & include) == 0)
        return false;
    if ((status & exclude) != 0)
        return false;
    for (const QString& word : words)
        if (!name.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

void FoodList2::Search()
{
    if (mDBCC) {
        bool refreshed = false;
        mDBCC->RefreshFoodNamesList(false, refreshed);
    }
    const QStringList words = mFilter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const Publics::FoodNameArrays& foods = Publics::FoodNamesList();
    mList->setUpdatesEnabled(false);
    Clear();
    // Entry 0 of the food names list is always empty.
    for (qsizetype i = 1; i < foods.names.size(); ++i) {
        const int32_t status = foods.DocStatus.value(i);
        if (!Matches(foods.names[i], status, words, mInclude, mExclude))
            continue;
        mList->addItem(foods.names[i]);
        mKeys.append(foods.ids.value(i));
    }
    mList->setUpdatesEnabled(true);
}
