// The analysis pane's views menu button and category jump, the nutrient menu
// of the ingredient-list view, the hidden button and menu item, and the
// commands nothing invokes.

#include "panes/Summaries2.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "grid/window/DocumentWindowHost.h"
#include "grid/window/SelectNutrientDlg.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

// The id kept on the menu's fixed dry weight entry. A click passes it to SetByNutrient in the same
// way as a nutrient's own ID.
constexpr int32_t kDryWeightId = 1045;

// Names that become captions keep their "&".
QString Caption(const QString& name) { return QString(name).replace(QStringLiteral("&"), QStringLiteral("&&")); }

// Undoes Caption, so that text read back from a button can be compared with a grid cell: "Fats &&
// Oils" becomes "Fats & Oils".
QString Name(const QString& caption) { return QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")); }

}  // namespace

void Summaries2::PopUnder(QMenu* menu, QWidget* button)
{
    // The button's lower left corner is turned into screen coordinates, which popup expects. The
    // call returns without waiting for a choice; that arrives later through the chosen action's
    // signal.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// ---- The views menu -------------------------------------------------------------------------

void Summaries2::DropDownBtn_Click()
{
    Handle("DropDownBtn_Click", [this] { ShowViewsMenu(); });
}

void Summaries2::Categories_Click(int32_t index)
{
    Handle("Categories_Click", [this, index] {
        SetView(2);
        const QString caption = Name(mCategories.at(index)->text());
        for (int32_t row = 0; row < Rows(); ++row) {
            // Heading rows are the ones with an empty code and their text in column 8. The loop
            // does not stop at a match, so of two headings with the same text the last one ends up
            // current.
            if (RowCode(row).isEmpty() && CellText(row, 8).trimmed().compare(caption, Qt::CaseInsensitive) == 0) {
                // Row numbers here leave out the grid's rows above kTop, while SetTopRow counts
                // them, hence the offset.
                mAnalyses->SetTopRow(row + kTop);
                SetCurrentRow(row);
            }
        }
        Refresh2(false);
    });
}

// ---- The nutrient menu -----------------------------------------------------------------------

void Summaries2::NutrientBtn_Click()
{
    Handle("NutrientBtn_Click", [this] {
        // Checked before the menu is prepared, because PrepareNutrientMenu just returns without
        // nutrients and the menu would then open with its earlier entries.
        if (!GetNutrients()) {
            GlobalX::ShowErrorWithDetail(QStringLiteral("No nutrients have been defined."), QString(), QString());
            return;
        }
        PrepareNutrientMenu();
        PopUnder(mNutrientsMenu, mNutrientBtn);
    });
}

// The weight, the dry weight and the profile's nutrients that can be shown,
// a name the same as the one listed just before it left out.
void Summaries2::PrepareNutrientMenu()
{
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    if (!nuts)
        return;
    // Entries are reused from one opening to the next, so those a shorter profile does not fill
    // must be hidden first. Entry 0 is filled every time; entry 1 is not filled here and stays
    // hidden.
    for (int32_t i = 1; i < mProfileNutrientMenuCmd.size(); ++i)
        mProfileNutrientMenuCmd[i]->setVisible(false);
    // Writes to an entry that must already exist. The id travels as text in the action's data,
    // where the click handler reads it back.
    const auto fill = [this](int32_t index, const QString& name, int32_t id) {
        QAction* item = mProfileNutrientMenuCmd[index];
        item->setText(Caption(name));
        item->setData(QString::number(id));
        item->setVisible(true);
        item->setChecked(id == mByNutrientId);
    };
    fill(0, nuts->Item(QStringLiteral("0"))->name, 0);
    fill(2, QStringLiteral("Dry Weight"), kDryWeightId);
    // Only a listed name replaces this one, so a skipped nutrient between two equal names does not
    // separate them. Listable nutrients Iron, iron, Zinc, Iron give Iron, Zinc, Iron. The starting
    // value also drops a nutrient called "Dry Weight" that would come first.
    QString last = QStringLiteral("Dry Weight");
    int32_t next = 3;
    for (int16_t i = 0; i < nuts->Count(); ++i) {
        const nutrient& n = *nuts->items(i);
        if (n.name.compare(last, Qt::CaseInsensitive) == 0 || n.ID == 0 || !n.ShowInSummaryView ||
            !n.IsEnabledForView || !n.IsEnabledForDB || n.IsEnergyRatio || n.IsPMSFatRatio)
            continue;
        // The list grows by one when its entries run out. At that point next equals the list's
        // size, so the appended action lands at index next, and the lambda's copy of next, taken
        // before the increment below, names that same entry. The menu is the action's parent and
        // deletes it.
        if (next >= mProfileNutrientMenuCmd.size()) {
            auto* item = new QAction(mNutrientsMenu);
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, next] { ProfileNutrientMenuCmd_Click(next); });
            mNutrientsMenu->insertAction(mNSep, item);
            mProfileNutrientMenuCmd.append(item);
        }
        fill(next++, n.name, n.ID);
        last = n.name;
    }
}

void Summaries2::ProfileNutrientMenuCmd_Click(int32_t index)
{
    // The id is looked up at the click, not when the action was connected, so a reused entry gives
    // the nutrient it shows now.
    Handle("ProfileNutrientMenuCmd_Click",
           [this, index] { SetByNutrient(mProfileNutrientMenuCmd.at(index)->data().toString().toInt()); });
}

void Summaries2::OtherNutrientMenuCmd_Click()
{
    Handle("OtherNutrientMenuCmd_Click", [this] {
        SelectNutrientDlg dialog;
        dialog.SelectNutrient(GetNutrients(), true);
        if (!dialog.Cancelled())
            SetByNutrient(dialog.nutid());
    });
}

void Summaries2::SetByNutrient(int32_t id)
{
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    WER::Assert(nuts != nullptr, QStringLiteral("SU87897"));
    if (!nuts)
        return;
    const QString key = QString::number(id);
    // An id the nutrients do not hold is still accepted and shown by number: 7 gives "By
    // Nutrient:7".
    mNutrientBtn->setText(nuts->Exists(key) ? QStringLiteral("By ") + Caption(nuts->Item(key)->name)
                                            : QStringLiteral("By Nutrient:") + key);
    // Set before the refresh is requested, so that the refresh works with the new choice.
    // PrepareNutrientMenu takes its check mark from the same field.
    mByNutrientId = id;
    Refresh2(false);
    mAnalyses->setFocus();
}

// ---- The hidden button and menu item ----------------------------------------------------------

void Summaries2::NIPNutrientsBtn_Click()
{
    Handle("NIPNutrientsBtn_Click", [this] {
        if (dynamic_cast<DocumentWindowHost*>(parentWidget())) {
            Refresh2(true);
            mAnalyses->setFocus();
        } else {
            GlobalX::ShowErrorWithDetail(QStringLiteral("Cannot show this dialog (Error 211)."), QString(), QString());
        }
    });
}

// It finds the topic and the nutrient's code a facts page would show, and
// shows nothing: the item is never visible.
void Summaries2::QuickFactsCmd_Click()
{
    Handle("QuickFactsCmd_Click", [this] {
        const int32_t row = CurrentRow();
        if (row < 0 || row >= Rows())
            return;
        const QString code = RowCode(row);
        const QString topic = QStringList{"R", "BGMIN", "BGMAX"}.contains(code, Qt::CaseInsensitive)
                                  ? QStringLiteral("HowMuch")
                                  : QStringLiteral("Default");
        const std::shared_ptr<Nutrients> nuts = GetNutrients();
        const QString id = CellText(row, 1).trimmed();
        if (!nuts || !nuts->Exists(id))
            return;
        const QString infoodsId = nuts->Item(id)->InFoodsId;
        const QString page = infoodsId.isEmpty() ? QStringLiteral("N") + id : infoodsId;
        (void)topic;
        (void)page;
    });
}

// ---- Commands nothing invokes -------------------------------------------------------------------

namespace {

bool IsSelectedRow(int32_t row, int32_t r1, int32_t r2)
{
    // The two ends may come in either order: 5 and 3 select rows 3 to 5. A negative r1 means that
    // no row is selected.
    return r1 >= 0 && row >= std::min(r1, r2) && row <= std::max(r1, r2);
}

}  // namespace

void Summaries2::DefineProfileCmd_Click()
{
    Handle("DefineProfileCmd_Click", [this] {
        const int32_t r1 = CurrentRow();
        const int32_t r2 = RowSel();
        // Going from the bottom up, a removal shifts only rows already visited. Row 0 is kept
        // whatever is selected.
        for (int32_t row = Rows() - 1; row >= 1; --row) {
            if (!IsSelectedRow(row, r1, r2))
                Grid().RemoveItem(row + kTop);
        }
        SetProfileName(QStringLiteral("New Profile"));
    });
}

void Summaries2::DeleteProfileCmd_Click()
{
    Handle("DeleteProfileCmd_Click",
           [] { GlobalX::AskYesNoCancel(QStringLiteral("Delete Profile?"), GlobalX::GetAppTitle()); });
}

void Summaries2::DeleteRows_Click()
{
    Handle("DeleteRows_Click", [this] {
        const int32_t r1 = CurrentRow();
        const int32_t r2 = RowSel();
        // Ends as the smallest removed row, which after the removals is the index of the row that
        // followed the block. Removing 3 to 5 of ten rows makes 3 current, formerly row 6.
        // Removing 7 to 9 leaves seven rows, so 7 is past the end and 6 is taken.
        int32_t lowest = Rows();
        for (int32_t row = Rows() - 1; row >= 0; --row) {
            if (IsSelectedRow(row, r1, r2)) {
                Grid().RemoveItem(row + kTop);
                lowest = row;
            }
        }
        if (Rows() > 0)
            SetCurrentRow(lowest > Rows() - 1 ? lowest - 1 : lowest);
    });
}

void Summaries2::Profiles2_Click(int32_t index)
{
    Handle("Profiles2_Click", [this, index] { Profiles_Click(index); });
}

void Summaries2::RenameprofileCmd_Click()
{
    Handle("RenameprofileCmd_Click", [this] { SetProfileName(QString()); });
}

void Summaries2::TabStrip_Click()
{
    Handle("TabStrip_Click", [this] { Refresh2(false); });
}

void Summaries2::SetProfileName(const QString& name) { (void)name; }
