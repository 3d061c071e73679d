// The analysis pane's grid events and navigation: the row change and its
// outline rule, the next and previous view, the views menu, the basis tabs,
// the ingredient rows and the information text of a row.

#include "panes/Summaries2.h"

#include "controls/KVTabStrip.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/ReferenceSource.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// Analyses_RowColChange shows this on rows without a nutrient id, and compares the label with it
// so that moving from heading to heading does not set the same text again.
const QString kNoNutrientText = QStringLiteral("Click a nutrient for more information.");
const QString kLineBreak = QStringLiteral("\r\n");

// The whole code is compared, case ignored: "ilist" matches, but "ILISTSTART", which
// AddIngredientsHeading writes, does not.
bool IsIngredientCode(const QString& code) { return code.compare(QStringLiteral("ILIST"), Qt::CaseInsensitive) == 0; }

bool IsPlainNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

// ---- The row change ---------------------------------------------------------------------

QString Summaries2::MsgText() const { return mMsg->text(); }

void Summaries2::Analyses_RowColChange()
{
    // The pending information text belongs to the row being left. It is stopped and hidden ahead
    // of the redraw test below, so a row change during a rebuild also takes the pane away.
    mExtendedInfoShowTimer->stop();
    mExtendedInfoTimer->stop();
    mInfoPane->hide();
    mInfoRow = -1;
    // ShowView moves the current row while redraw is off. Such moves are no choice of the user's,
    // so the message and the outline stay as they are.
    if (!IsGridRedrawOn())
        return;
    const int32_t row = CurrentRow();
    if (row < 0)
        return;
    const QString idText = CellText(row, 1);
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    // This test must come before the one on the id: ingredient rows carry the id of the sort
    // nutrient in column 1, and would otherwise show that nutrient's name instead of the
    // ingredient's.
    if (IsIngredientCode(RowCode(row))) {
        mMsg->setText(CellText(row, 8).trimmed());
        Q_EMIT Change();
    } else if (idText.isEmpty() || !nuts) {
        // Heading rows end up here, since AddHeadingRow empties column 1. Unlike the other
        // branches this one emits no Change.
        if (mMsg->text() != kNoNutrientText)
            mMsg->setText(kNoNutrientText);
    } else {
        WER::Assert(IsPlainNumber(idText), QStringLiteral("SU76347"));
        if (nuts->Exists(idText.trimmed())) {
            const NutrientRef& n = nuts->Item(idText.trimmed());
            mMsg->setText(n->name);
            Q_EMIT Change();
            AppEvents::Instance().SetDynamicHelpTopic(n->ShortName);
        } else {
            mMsg->setText(QStringLiteral("?"));
            Q_EMIT Change();
        }
    }

    // Rows of level 1 are groups, rows of level 2 their members: choosing a
    // group opens it and closes the others; choosing a member changes nothing.
    const int32_t current = CurrentRow();
    // The row is read again and checked against the row count, as code connected to Change may
    // have altered the grid since the first reading.
    if (current < 0 || current >= Rows() || RowOutlineLevel(current) == 2)
        return;
    GridModel& grid = Grid();
    // The body looks at r + 1, hence the bound: with 10 rows r runs from 1 to 8 and the last row
    // read is 9. Row 0 is not visited.
    for (int32_t r = 1; r <= Rows() - 2; ++r) {
        if (!IsCollapsed(r) && RowOutlineLevel(r) == 1 && RowOutlineLevel(r + 1) == 2)
            grid.SetIsCollapsed(r + kTop, GridModel::Collapsed);
    }
    // The loop above also closes the chosen group if it was open, so opening it has to come last.
    if (current < Rows() - 2 && RowOutlineLevel(current) == 1 && RowOutlineLevel(current + 1) == 2)
        grid.SetIsCollapsed(current + kTop, GridModel::Expanded);
}

// ---- Next and previous view ----------------------------------------------------------------

void Summaries2::NextViewButton_Click()
{
    // ShowView clears the grid and builds new rows, so Refresh2 has to follow it; the other way
    // round its work on the rows would be lost. With wrapping on, a step from view 8 meets view 9,
    // which PrepareViewMenus hides, and so goes on to view 0 if that is offered.
    ShowView(1, true);
    Refresh2(false);
    if (mAnalyses->isVisible())
        mAnalyses->setFocus();
}

void Summaries2::PreviousViewButton_Click()
{
    ShowView(-1, true);
    Refresh2(false);
    if (mAnalyses->isVisible())
        mAnalyses->setFocus();
}

// The index is the view's position in mProfiles. The focus is not moved here; ShowViewsMenu does
// that once its menu has closed.
void Summaries2::Profiles_Click(int32_t index)
{
    ApplyView(index);
    Refresh2(false);
}

// ---- The views menu ----------------------------------------------------------------------

// The current view ticked; with a value source, the views that apply to its
// kind of document and one item per category of the catalogue. "Daily
// Intakes (%)" is never offered.
void Summaries2::PrepareViewMenus()
{
    for (int32_t i = 0; i < kViewCount; ++i)
        mProfiles[i]->setChecked(i == mView);
    // Without a value source only the tick is brought up to date; the items keep the visibility
    // they had.
    if (!mFoodItems)
        return;
    // Style 1 offers the person-reference and goals views, 3 to 6, and calls view 8 a food list.
    // Any other style offers the label view, 7, instead and calls view 8 an ingredient list.
    const bool styleOne = mFoodItems->Style() == 1;
    mProfiles[0]->setVisible(IsEnergyEnabledForDB());
    mProfiles[1]->setVisible(true);
    mProfiles[2]->setVisible(true);
    for (int32_t i : {3, 4, 5, 6})
        mProfiles[i]->setVisible(styleOne);
    // Reference values with no suggested dietary targets for anybody leave
    // that view nothing to show; nor do targets of the energy ratios alone,
    // which the view leaves out (their bars show them).
    if (mRdis) {
        const std::shared_ptr<Nutrients> catalogue = GetNutrients();
        // An id the catalogue does not know counts as listed; only a known energy ratio is left
        // out. This matches BuildSDTView, whose sections skip the energy ratios.
        const auto listed = [&catalogue](int32_t id) {
            return !catalogue || !catalogue->exists2(id) || !catalogue->Item2(id)->IsEnergyRatio;
        };
        // This can only hide the view, never show it, so it must stay after the loop that makes
        // views 3 to 6 visible.
        if (!mRdis->HasValuesOfTypeFor(NRVType::SDTMin, listed) && !mRdis->HasValuesOfTypeFor(NRVType::SDTMax, listed))
            mProfiles[kSDTView]->setVisible(false);
    }
    mProfiles[7]->setVisible(!styleOne);
    mProfiles[8]->setVisible(true);
    mProfiles[8]->setText(styleOne ? QStringLiteral("Food List") : QStringLiteral("Ingredient List"));
    mSep->setVisible(false);
    for (int32_t i = 9; i < kViewCount; ++i)
        mProfiles[i]->setVisible(false);

    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    if (!nuts)
        return;
    mSep->setVisible(nuts->Count() > 0);
    // The category items are kept and used again. All are hidden first, so that when there are
    // fewer categories than last time the surplus items do not show old names.
    for (QAction* item : mCategories)
        item->setVisible(false);
    QString last;
    int32_t next = 0;
    for (int16_t i = 0; i < nuts->Count(); ++i) {
        const nutrient& n = *nuts->items(i);
        // Only the category before is compared, so the entries of a category must stand together
        // in the catalogue: A, A, B gives two items, but A, B, A gives three.
        if (!n.IsEnabledForView || !n.IsEnabledForDB || n.CategoryName.compare(last, Qt::CaseInsensitive) == 0)
            continue;
        last = n.CategoryName;
        if (next >= mCategories.size())
            mCategories.append(mProfilesMenu->addAction(QString()));
        QAction* item = mCategories[next++];
        // Qt takes a single "&" in a menu text as the mark of a shortcut key, so "Fats & Oils" is
        // stored as "Fats && Oils" to show as written. The copy is needed because replace changes
        // the string it is called on.
        item->setText(QString(n.CategoryName).replace(QStringLiteral("&"), QStringLiteral("&&")));
        item->setVisible(true);
    }
}

void Summaries2::ShowViewsMenu()
{
    // The menu is prepared first because exec does not return until it is closed. For the same
    // reason the focus goes back to the grid only afterwards.
    PrepareViewMenus();
    const QPoint below = mAnalysesViewButton->mapToGlobal(QPoint(0, mAnalysesViewButton->height()));
    mProfilesMenu->exec(below);
    if (mAnalyses->isVisible())
        mAnalyses->setFocus();
}

// ---- Bases ---------------------------------------------------------------------------------

QString Summaries2::CurrentBasis() const
{
    const int16_t selected = mTabs->SelectedTab();
    // With no valid tab selected the key stays empty, matches nothing in the table and ends at the
    // assertion.
    const QString key = selected >= 0 && selected < mTabs->TabCount() ? mTabs->TabKey(selected) : QString();
    // Tab keys on the left, the basis names handed to the value source on the right: the tab
    // "100g" asks for "Per100g", while "Total", "1MJ" and "EERM" go through unchanged. A new tab
    // needs an entry here.
    static const std::pair<const char*, const char*> kBases[] = {
        {"AvgDay", "PerDay"}, {"Serve", "PerServe"}, {"100g", "Per100g"}, {"100ml", "Per100ml"},
        {"Total", "Total"},   {"1MJ", "1MJ"},        {"EERM", "EERM"},
    };
    for (const auto& [tabKey, basis] : kBases) {
        if (key.compare(QLatin1String(tabKey), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(basis);
    }
    WER::Assert(false, QStringLiteral("SUMM8374-") + key + QStringLiteral("-") + QString::number(selected));
    return QStringLiteral("?");
}

// Gives the value on the basis of the selected tab, so the same call can give another number after
// a tab change. No source gives kUnknown, which callers must test for before using the number.
float Summaries2::SourceNutrientValue(AnalysesSource* source, int32_t nutid) const
{
    if (!source)
        return CalcFunctions::kUnknown;
    return static_cast<float>(source->NutrientValue(nutid, CurrentBasis()));
}

bool Summaries2::HasBasisTab(const QString& key) const
{
    for (int32_t i = 0; i < mTabs->TabCount(); ++i) {
        if (mTabs->TabKey(static_cast<int16_t>(i)).compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A key no tab has falls back to the first tab, so a basis is chosen whenever there are tabs; with
// none, nothing happens.
void Summaries2::SelectBasisTab(const QString& key)
{
    for (int32_t i = 0; i < mTabs->TabCount(); ++i) {
        if (mTabs->TabKey(static_cast<int16_t>(i)).compare(key, Qt::CaseInsensitive) == 0) {
            mTabs->SetSelectedTab(static_cast<int16_t>(i));
            return;
        }
    }
    if (mTabs->TabCount() > 0)
        mTabs->SetSelectedTab(0);
}

// ---- Ingredient rows ------------------------------------------------------------------------

// The entries of a list, by descending value of the sort nutrient, each with
// its share of the whole as the row's data; a compound ingredient's own
// text follows its name in brackets. In outline mode the entries of an
// entry's own list are its members, else they are indented below it.
void Summaries2::AddIngredientListRows(int32_t& index, const ::IList* list, int32_t level, float share, bool outline)
{
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    if (!list || !nuts)
        return;
    // The cast lets SortOn work on the caller's own list, not on a copy. The recursion does the
    // same to the lists of the entries.
    auto* sorted = const_cast<::IList*>(list);
    const int32_t n = mByNutrientId;
    sorted->SortOn(n);
    const float total = sorted->total(n);
    const NutrientRef sortNutrient = nuts->exists2(n) ? nuts->Item2(n) : nullptr;
    GridModel& grid = Grid();
    // A list without entries may still have a text of its own. It then becomes one row that stands
    // for the whole, 100 percent, and index is left untouched.
    if (sorted->Count() == 0) {
        const QString text = sorted->CompoundIngredientListGE5();
        if (text.isEmpty())
            return;
        const int32_t row = Rows();
        AddNutrientRow(row, QStringLiteral("ILIST"), sortNutrient, QString(), QString());
        SetCellText(row, 8, text);
        SetRowData(row, 100.0f);
        grid.SetIsSubtotal(row + kTop, false);
        return;
    }
    // The counter is the caller's variable and equals the number of entries afterwards. Each
    // nested call gets its own, inner, or it would disturb this loop.
    for (index = 0; index < sorted->Count(); ++index) {
        const int32_t row = Rows();
        // Using Rows() as the row number appends a row. The caption is passed empty and written
        // further down, because AddNutrientRow trims captions and would remove the indent.
        AddNutrientRow(row, QStringLiteral("ILIST"), sortNutrient, QString(), QString());
        // The share is relative to the outermost list: an entry with 30 of a total of 120, in a
        // list whose own share is 0.5, gets 0.25 * 0.5 = 0.125, and its row data is 12.5.
        const float entryShare =
            CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(sorted->iNutVal(index, n), total), share);
        QString name = sorted->iname(index);
        const CompositionRef& item = sorted->ItemComposition(index);
        const ::IList* own = item ? item->IList().get() : nullptr;
        const QString below5 = own ? own->CompoundIngredientListLT5() : QString();
        const QString from5 = own ? own->CompoundIngredientListGE5() : QString();
        // Under 5 percent the shorter text is preferred, and "-" there means no bracket at all. An
        // unknown share is tested apart, as the unknown value -32 would also be below 5; it takes
        // the other text.
        if (entryShare * 100 < 5 && !below5.isEmpty() && !CalcFunctions::IsUnknown(entryShare)) {
            if (below5 != QStringLiteral("-"))
                name += QStringLiteral(" [") + below5 + QStringLiteral("]");
        } else if (!from5.isEmpty()) {
            name += QStringLiteral(" [") + from5 + QStringLiteral("]");
        }
        if (outline || level == 0) {
            SetCellText(row, 8, name);
        } else {
            // Four spaces a level, so level 2 is indented by eight. Outline mode shows the nesting
            // by row levels instead.
            SetCellText(row, 8, QString(4 * level, QLatin1Char(' ')) + name);
            if (name == QStringLiteral("*"))
                grid.SetCell(GridModel::CellProperty::ForeColor, row + kTop, 8, -1, -1, GlobalX::kRed);
        }
        SetRowData(row, CalcFunctions::MultiplyValues(entryShare, 100));
        // AddNutrientRow has given the row level 1; the true level replaces it here.
        // Analyses_RowColChange relies on groups having level 1 and their members level 2.
        if (outline) {
            SetRowOutlineLevel(row, static_cast<int16_t>(level));
            grid.SetIsSubtotal(row + kTop, true);
        }
        if (own && own->Count() > 0) {
            if (outline && grid.OutlineBar() == 0)
                grid.SetOutlineBar(6);
            int32_t inner = 0;
            // Passing on entryShare is what keeps the shares of nested entries relative to the
            // whole dish.
            AddIngredientListRows(inner, own, level + 1, entryShare, outline);
        }
    }
}

// ---- Information text ---------------------------------------------------------------------

QString Summaries2::InfoText() const { return mInfo->text(); }

// The width also sets where SetNutrientInfo breaks the description. Text already shown is not
// wrapped again, so the width has to be set first.
void Summaries2::SetInfoWidth(int32_t twips) { mInfo->resize(Twips::ToPixels(twips), mInfo->height()); }

// The nutrient's name, its value on the chosen basis, the person's reference
// values with the share met, the goals and the description, one a line.
void Summaries2::SetNutrientInfo(int32_t row)
{
    Handle("SetNutrientInfo", [this, row] {
        if (row < 0 || row >= Rows())
            return;
        const QString idText = CellText(row, 1);
        const std::shared_ptr<Nutrients> nuts = GetNutrients();
        if (IsIngredientCode(RowCode(row)) || idText.isEmpty() || !nuts) {
            mInfo->setText(QString());
            return;
        }
        WER::Assert(IsPlainNumber(idText), QStringLiteral("SU76347"));
        // Brings the id to its plain form for the lookup: " 007 " becomes "7".
        const QString key = QString::number(idText.trimmed().toInt());
        if (!nuts->Exists(key))
            return;
        const nutrient& n = *nuts->Item(key);
        QString text = n.name + kLineBreak;
        if (!mFoodItems)
            return;
        const auto fmt = [&n](float x, const QString& unknown) {
            return CalcFunctions::FormatValueDP(x, unknown, n.DecimalPlaces, -1);
        };
        const float value = SourceNutrientValue(mFoodItems, n.ID);
        if (value != CalcFunctions::kUnknown) {
            text += mTabs->TabKey(mTabs->SelectedTab()) + QStringLiteral(": ") + fmt(value, QString()) + n.units +
                    kLineBreak;
        }
        // The reference lines are gathered apart because they are worked out before the goals but
        // stand below them in the text.
        QString block;
        if (mRdis) {
            // The flag puts a space before the label, but only when an earlier reference has
            // already been written.
            const std::tuple<const char*, float, bool> references[] = {
                {"EAR: ", mRdis->EAR(n.ID), false},       {"RDI: ", mRdis->rdi(n.ID), true},
                {"AI: ", mRdis->AI(n.ID), true},          {"UL: ", mRdis->ul(n.ID), true},
                {"SDT(Min): ", mRdis->SDTMin(n.ID), false}, {"SDT(Max): ", mRdis->SDTMax(n.ID), false},
            };
            for (const auto& [label, reference, spaced] : references) {
                if (CalcFunctions::IsUnknown(reference))
                    continue;
                if (spaced && !block.isEmpty())
                    block += QLatin1Char(' ');
                // A value of 30 against a reference of 40 gives 30 * 100 / 40, shown as 75%.
                const float percent =
                    CalcFunctions::DivideValues(CalcFunctions::MultiplyValues(value, 100), reference);
                block += QString::fromLatin1(label) + fmt(reference, QStringLiteral("?")) + n.units +
                         QStringLiteral(" (") + CalcFunctions::FormatValue(percent, QString(), QStringLiteral("0"), -1) +
                         QStringLiteral("%)") + kLineBreak;
            }
        }
        if (mGoals) {
            const float min = mGoals->MinGoal(n.ID);
            const float max = mGoals->MaxGoal(n.ID);
            const bool hasMin = !CalcFunctions::IsUnknown(min);
            const bool hasMax = !CalcFunctions::IsUnknown(max);
            const auto g = [&fmt](float x) { return fmt(x, QStringLiteral("?")); };
            if (hasMin && hasMax)
                text += QStringLiteral(" Goal: ") + g(min) + QStringLiteral(" - ") + g(max) + n.units + kLineBreak;
            else if (hasMax)
                text += QStringLiteral(" Goal: < ") + g(max) + n.units + kLineBreak;
            else if (hasMin)
                text += QStringLiteral("Goal: > ") + g(min) + n.units + kLineBreak;
        }
        text += block;
        // The description, wrapped to the width of the label.
        QString lines;
        QString line;
        const QFontMetrics metrics(mInfoPane->font());
        for (const QString& word : n.Description.split(QLatin1Char(' '))) {
            if (n.Description.isEmpty())
                break;
            const QString candidate = line + (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
            // Words are added to the line while they fit. The word that would pass the width
            // starts the next line, and a word is never split, so one wider than the label sticks
            // out.
            if (metrics.horizontalAdvance(candidate) > mInfo->width()) {
                lines += line + kLineBreak;
                line = word;
            } else {
                line = candidate;
            }
        }
        if (!line.isEmpty())
            lines += line + kLineBreak;
        // The text already ends in a line break, so this one leaves an empty line above the
        // description.
        if (!lines.isEmpty())
            text += kLineBreak + lines;
        mInfo->setText(text);
    });
}

// ---- Automated walk -------------------------------------------------------------------------

void Summaries2::TestCycleTabs()
{
    Err::Trap([this] { mTabs->setFocus(); });
    // The walk begins at the second tab. Within each tab it clicks every view number, including
    // those the menu does not offer at the time.
    for (int32_t i = 1; i < mTabs->TabCount(); ++i) {
        mTabs->SetSelectedTab(static_cast<int16_t>(i));
        Publics::Pause(20);
        for (int32_t view = 0; view < kViewCount; ++view) {
            Profiles_Click(view);
            Publics::Pause(50);
        }
    }
}
