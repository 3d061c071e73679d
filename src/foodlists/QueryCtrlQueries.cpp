// The query pane's name box, nutrient button and menu, and the analysis of
// the food under the list's cursor.

#include "foodlists/QueryCtrl.h"

#include "controls/KvTitle.h"
#include "controls/TextBox2.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "foodlists/FoodList2.h"
#include "grid/window/SelectNutrientDlg.h"
#include "nutrition/Nutrients.h"
#include "panes/Summaries2.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

const QString kNoNutrientsMessage = QStringLiteral("No nutrients have been defined.");

// Menu and button captions show "&" as it is typed.
QString MenuCaption(const QString& name)
{
    // Qt reads a single "&" in a caption as the mark of a shortcut letter and does not show it;
    // doubled, it appears once. "A & B" becomes "A && B".
    return GlobalX::ReplaceText(name, QStringLiteral("&"), QStringLiteral("&&"));
}

}  // namespace

// Needs the controls and the menu from BuildControls. Change, Click, DblClick and ListChanged of
// the food list all lead to ShowChosenFood, so the analysis follows the cursor whichever way it
// moved and also when the list's contents change.
void QueryCtrl::ConnectQueries()
{
    connect(mNameBox, &TextBox2::Change, this, [this] { Handle("NameBox_Change", [this] { NameBox_Change(); }); });
    // The arrows walk the list without leaving the box.
    connect(mNameBox, &TextBox2::KeyMoveDown, mFoodsLB, &FoodList2::MoveDown1);
    connect(mNameBox, &TextBox2::KeyMoveUp, mFoodsLB, &FoodList2::MoveUp1);
    connect(mFoodsLB, &FoodList2::Change, this, [this] { Handle("FoodsLB_Change", [this] { ShowChosenFood(); }); });
    connect(mFoodsLB, &FoodSelectionList::Click, this,
            [this] { Handle("FoodsLB_Click", [this] { ShowChosenFood(); }); });
    connect(mFoodsLB, &FoodSelectionList::DblClick, this,
            [this] { Handle("FoodsLB_DblClick", [this] { ShowChosenFood(); }); });
    connect(mFoodsLB, &FoodList2::ListChanged, this,
            [this] { Handle("FoodsLB_ListChanged", [this] { ShowChosenFood(); }); });
    connect(mNutrientBtn, &QPushButton::clicked, this,
            [this] { Handle("NutrientBtn_Click", [this] { NutrientBtn_Click(); }); });
    connect(mOtherNutrientCmd, &QAction::triggered, this,
            [this] { Handle("OtherNutrientCmd_Click", [this] { OtherNutrientCmd_Click(); }); });
    connect(mAnalysis, &Summaries2::Change, this, [this] { Handle("Analysis_Change", [this] { Analysis_Change(); }); });
}

// Text that is not a number converts to 0, which is the weight.
int32_t QueryCtrl::nutrient() const { return mFoodsLB->nutrient().toInt(); }

void QueryCtrl::Setnutrient(int32_t id) { mFoodsLB->Setnutrient(QString::number(id)); }

void QueryCtrl::NameBox_Change()
{
    // A change of letter case alone finds nothing new.
    const QString text = mNameBox->Text();
    // If the list already filters by "milk", typing "Milk" starts no new search.
    if (text.compare(mFoodsLB->Filter(), Qt::CaseInsensitive) != 0)
        mFoodsLB->SetFilter(text);
}

void QueryCtrl::ShowChosenFood()
{
    // The title and the analysis both draw on the list's current food, so they are updated
    // together.
    mAnalysisLabel->SetCaption(mFoodsLB->FoodName());
    mAnalysis->Refresh2(false);
}

void QueryCtrl::NutrientBtn_Click()
{
    // The menu is rebuilt at each click, so it reflects the present catalogue and ticks the
    // present nutrient.
    if (!BuildNutrientsMenu())
        return;
    // The button's position is relative to the pane, hence the pane's own mapToGlobal; the menu
    // opens at the button's lower left corner. popup returns at once, and the choice arrives later
    // through the item's triggered signal.
    mNutrientsMenu->popup(mapToGlobal(QPoint(mNutrientBtn->x(), mNutrientBtn->y() + mNutrientBtn->height())));
}

// Grows the menu up to index: with one item present, index 3 adds three. Inserting each before the
// separator keeps the menu's order equal to that of mNutrientProfile.
QAction* QueryCtrl::NutrientProfile(int32_t index)
{
    while (mNutrientProfile.size() <= index) {
        auto* item = new QAction(mNutrientsMenu);
        item->setObjectName(QStringLiteral("NutrientProfile"));
        item->setCheckable(true);
        mNutrientsMenu->insertAction(mSep100, item);
        // Connected once per item. The handler reads the item's data at the time of the click, so
        // a slot can be given another nutrient in a later build.
        connect(item, &QAction::triggered, this,
                [this, item] { Handle("NutrientProfile_Click", [this, item] { NutrientProfile_Click(item); }); });
        mNutrientProfile.append(item);
    }
    return mNutrientProfile[index];
}

bool QueryCtrl::BuildNutrientsMenu()
{
    // mDB is null until the pane has been bound to a database, which counts as having no
    // catalogue.
    const std::shared_ptr<Nutrients> catalogue = mDB ? mDB->Nutrients() : nullptr;
    if (!catalogue) {
        GlobalX::ShowErrorWithDetail(kNoNutrientsMessage, QString(), QString());
        return false;
    }
    // Items left from a longer earlier build are hidden and kept for reuse. Slot 0 is skipped
    // because the weight is always shown.
    for (qsizetype index = 1; index < mNutrientProfile.size(); ++index)
        mNutrientProfile[index]->setVisible(false);
    const int32_t current = nutrient();

    // The weight always comes first, and only there.
    QAction* weight = NutrientProfile(0);
    weight->setText(MenuCaption(catalogue->Item(QStringLiteral("0"))->name));
    weight->setData(0);
    weight->setVisible(true);
    weight->setChecked(current == 0);

    // The next free slot, starting after the weight. It advances only for entries that are listed,
    // so skipped ones leave no gap, and slot next - 1 always exists for the name comparison.
    int32_t next = 1;
    for (int16_t index = 0; index < catalogue->Count(); ++index) {
        const NutrientRef& entry = catalogue->items(index);
        // A name equal to the one just listed is listed once.
        if (entry->name.compare(mNutrientProfile[next - 1]->text(), Qt::CaseInsensitive) == 0 || entry->ID == 0
            || !entry->ShowInSummaryView || !entry->IsEnabledForView || !entry->IsEnabledForDB
            || entry->IsPMSFatRatio || entry->IsEnergyRatio)
            continue;
        QAction* item = NutrientProfile(next);
        item->setText(MenuCaption(entry->name));
        item->setData(entry->ID);
        item->setVisible(true);
        // A checkable item toggles itself when clicked, so the tick is set anew for every listed
        // item.
        item->setChecked(current == entry->ID);
        ++next;
    }
    return true;
}

void QueryCtrl::NutrientProfile_Click(QAction* item) { SetQueryNutrient(item->data().toInt()); }

void QueryCtrl::OtherNutrientCmd_Click()
{
    SelectNutrientDlg picker(this);
    picker.SelectNutrient(mDB ? mDB->Nutrients() : nullptr, true);
    if (!picker.Cancelled())
        SetQueryNutrient(picker.nutid());
}

void QueryCtrl::Analysis_Change()
{
    // Headings and the ingredient-list row carry no nutrient.
    bool numeric = false;
    // A failed conversion also returns 0, the number of the weight. Without the flag, a row with
    // no nutrient would switch the query to weight.
    const int32_t id = mAnalysis->NutrientId().toInt(&numeric);
    if (!numeric || id < 0)
        return;
    ShowQueryNutrient(id);
    mFoodsLB->Setnutrient(QString::number(id));
}

// The common path for the menu and the nutrient dialog: the list changes its value columns first,
// then the button is named and placed by them.
void QueryCtrl::SetQueryNutrient(int32_t id)
{
    mFoodsLB->Setnutrient(QString::number(id));
    ShowQueryNutrient(id);
}

void QueryCtrl::ShowQueryNutrient(int32_t id)
{
    const std::shared_ptr<Nutrients> catalogue = mDB ? mDB->Nutrients() : nullptr;
    // Naming a nutrient needs a catalogue, so callers must not get here before a database is
    // bound.
    WER::Assert(catalogue != nullptr, QStringLiteral("SU87897"));
    const QString key = QString::number(id);
    QString caption;
    // An id missing from the catalogue is still named by its number, such as "Nutrient:37". For -1
    // and -2 the caption stays empty when the catalogue doesn't have them.
    if (catalogue->Exists(key))
        caption = MenuCaption(catalogue->Item(key)->FullName);
    else if (id != -1 && id != -2)
        caption = QStringLiteral("Nutrient:") + key;
    // Must precede the placing, since CaptionWidth measures the text the button has at that
    // moment.
    mNutrientBtn->setText(caption);
    // The caption sets the button's least width.
    PlaceNutrientButton();
}
