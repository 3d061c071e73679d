// The analysis pane's view model: the grid rows as the views number them,
// the two row kinds, the change of view and the builders of the ten views.
// A builder writes captions, units, ids and row codes; the fill writes the
// values.

#include "panes/Summaries2.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

// Packed with red in the lowest byte, then green, then blue: red 40, green 128, blue 255, a light
// blue.
constexpr int32_t kHeadingColour = 40 + 128 * 256 + 255 * 65536;
// The system's window background.
constexpr int32_t kWindowColour = static_cast<int32_t>(0x80000005u);

const QString kNoNRVsText =
    QStringLiteral("To show these analyses, click the General tab, then set the age, gender and other values.");
// A person who is described and still has no value of the view's kinds.
const QString kNoValuesText =
    QStringLiteral("The reference values in use have no %1 for this person's age, sex and life stage.");
const QString kNoGoalsText =
    QStringLiteral("To show these analyses, click the %1 tab, then set the minimum and maximum goals.");
// A document whose template shows no tab to set goals on.
const QString kNoGoalsTabText = QStringLiteral("This document has no goals to show these analyses against.");

// The tab's name replaces %1 in the message; an empty name means there is no tab to point to, so
// the other text is used.
QString NoGoalsText(const QString& goalsTab)
{
    return goalsTab.isEmpty() ? kNoGoalsTabText : kNoGoalsText.arg(goalsTab);
}

// Both switches must be on for an entry to be listed. BuildGoals deliberately does without this
// test.
bool IsEnabled(const nutrient& n) { return n.IsEnabledForView && n.IsEnabledForDB; }

// One section of a person-reference view.
struct ReferenceSection {
    const char* heading;
    // The test that decides whether a nutrient gets a row in the section; it is called with the
    // nutrient's id on the pane's reference source.
    bool (ReferenceValuesSource::*has)(int32_t);
    // Written to column 0 of the section's rows; secondCode takes its place when the builder is
    // called with second set.
    const char* code;
    const char* secondCode;
    bool noEnergyRatios;
};

}  // namespace

// ---- The rows -----------------------------------------------------------------------------

GridModel& Summaries2::Grid() { return mAnalyses->Grid(); }

const GridModel& Summaries2::Grid() const { return mAnalyses->Grid(); }

// Views count their rows from 0, while the grid has kTop rows above them. The methods here add or
// subtract kTop, so code that calls Grid() directly has to add it itself.
int32_t Summaries2::Rows() const { return Grid().Rows() - kTop; }

// A negative count is taken as 0, so the kTop rows at the top are never removed.
void Summaries2::SetRows(int32_t rows) { Grid().SetRows(std::max(0, rows) + kTop); }

QString Summaries2::CellText(int32_t row, int32_t col) const { return Grid().TextMatrix(row + kTop, col); }

void Summaries2::SetCellText(int32_t row, int32_t col, const QString& text)
{
    Grid().SetTextMatrix(row + kTop, col, text);
}

// An empty code marks a heading. SizeCaptionColumnToCodedRows and SetSectionHidden tell headings
// from nutrient rows by this alone.
QString Summaries2::RowCode(int32_t row) const { return CellText(row, 0); }

// Negative when the grid's row is one of those above the view's first row, so callers must test
// for that before using it.
int32_t Summaries2::CurrentRow() const { return Grid().Row() - kTop; }

// Anything below -1 counts as -1, which stands for no current row and puts the grid on the row
// just above the view's first one.
void Summaries2::SetCurrentRow(int32_t row) { Grid().SetRow(std::max(-1, row) + kTop); }

int32_t Summaries2::RowSel() const { return Grid().RowSel() - kTop; }

// Only the rows change; the selected columns are passed back as they are.
void Summaries2::Select(int32_t row, int32_t rowSel)
{
    Grid().Select(row + kTop, Grid().Col(), rowSel + kTop, Grid().ColSel());
}

QVariant Summaries2::RowData(int32_t row) const { return Grid().RowData(row + kTop); }

void Summaries2::SetRowData(int32_t row, const QVariant& data) { Grid().SetRowData(row + kTop, data); }

int16_t Summaries2::RowOutlineLevel(int32_t row) const { return Grid().RowOutlineLevel(row + kTop); }

void Summaries2::SetRowOutlineLevel(int32_t row, int16_t level) { Grid().SetRowOutlineLevel(row + kTop, level); }

bool Summaries2::IsCollapsed(int32_t row) const { return Grid().IsCollapsed(row + kTop) == GridModel::Collapsed; }

bool Summaries2::RowHidden(int32_t row) const { return Grid().RowHidden(row + kTop); }

void Summaries2::SetGridRedraw(bool on)
{
    if (Grid().Redraw() != on)
        Grid().SetRedraw(on);
}

bool Summaries2::IsGridRedrawOn() const { return Grid().Redraw(); }

QString Summaries2::NoNRVsMessageText() const { return mNoNRVsMessage->toPlainText(); }

// Asks isHidden and not isVisible, because in Qt a widget is not visible while its parent is
// hidden, even if it was itself told to show.
bool Summaries2::IsNoNRVsMessageShown() const { return !mNoNRVsMessage->isHidden(); }

QString Summaries2::ViewButtonCaption() const { return mAnalysesViewButton->text(); }

void Summaries2::ShowNoNRVsMessage(const QString& text, bool shown)
{
    mNoNRVsMessage->setPlainText(text);
    mNoNRVsMessage->setVisible(shown);
    // Raised above its sibling widgets, or one of them could cover the message.
    mNoNRVsMessage->raise();
}

// Gives the ten columns their roles: 0 to 7 are hidden and hold the row's code, id, units and the
// like, 8 shows the caption and 9 the value.
void Summaries2::ResetViewLayout()
{
    GridModel& grid = Grid();
    grid.SetCols(10);
    for (int32_t col = 0; col < 8; ++col)
        grid.SetColHidden(col, true);
    grid.SetColWidth(8, 900);
    grid.SetColWidth(9, 10);
    grid.SetColAlignment(9, GridModel::kRightCentre);
    grid.SetExtendLastCol(true);
}

void Summaries2::AddHeadingRow(int32_t row, const QString& caption)
{
    // A row number past the end makes the grid grow, which lets the builders write row after row
    // with row++ and set the exact count at the end.
    if (row >= Rows())
        SetRows(row + 1);
    // The row may have held a nutrient before. Emptying the code makes it a heading, and emptying
    // the id keeps Analyses_RowColChange from looking up a nutrient.
    for (int32_t col : {0, 1, 2, 9})
        SetCellText(row, col, QString());
    SetCellText(row, 8, caption);
    GridModel& grid = Grid();
    grid.SetCell(GridModel::CellProperty::Alignment, row + kTop, 8, row + kTop, 9, GridModel::kLeftCentre);
    grid.SetCell(GridModel::CellProperty::ForeColor, row + kTop, 8, -1, -1, kHeadingColour);
}

void Summaries2::AddNutrientRow(int32_t row, const QString& code, const NutrientRef& nut, const QString& caption,
                                const QString& units)
{
    if (row >= Rows())
        SetRows(row + 1);
    SetCellText(row, 0, code);
    // A row without a nutrient gets the id -1 rather than an empty text, so it is not taken for a
    // heading by its id column.
    SetCellText(row, 1, nut ? QString::number(nut->ID) : QStringLiteral("-1"));
    SetCellText(row, 7, units);
    // The entry's own short text names it as the catalogue does where it is
    // shorthand; a caption of the view's own ("EER", "- EAR") stays.
    const bool ownShortText = nut && (caption == nut->Abbreviation || caption == nut->ShortName);
    // Trimming removes leading spaces too: "  - EAR" from BuildNRVView ends up as "- EAR". A
    // caption that needs its indent must be written to the cell afterwards.
    SetCellText(row, 8, (ownShortText ? nut->DisplayName(caption) : caption).trimmed());
    SetCellText(row, 9, QStringLiteral(" "));
    GridModel& grid = Grid();
    grid.SetCell(GridModel::CellProperty::BackColor, row + kTop, 8, row + kTop, 9, kWindowColour);
    grid.SetCell(GridModel::CellProperty::Alignment, row + kTop, 8, -1, -1, GridModel::kLeftCentre);
    // Nutrient rows start at outline level 1; AddIngredientListRows overwrites this in outline
    // mode.
    grid.SetRowOutlineLevel(row + kTop, 1);
}

void Summaries2::FitCaptionColumn() { mAnalyses->AutoSize(8, 8); }

// The widest caption of a row with a code (headings do not count), at least
// 500, and the width of an "a" beside it.
void Summaries2::SizeCaptionColumnToCodedRows()
{
    // Widths are in twips. If the widest coded caption takes 1200 and an "a" takes 90, the column
    // becomes 1290 wide; with no coded rows it is 500 plus the "a".
    int32_t width = 500;
    for (int32_t row = 0; row < Rows(); ++row) {
        if (!RowCode(row).isEmpty())
            width = std::max(width, TextWidthTwips(CellText(row, 8)));
    }
    Grid().SetColWidth(8, width + TextWidthTwips(QStringLiteral("a")));
}

int16_t Summaries2::GetViewTopRow(int32_t view) const
{
    WER::Assert(view < 20, QStringLiteral("SU84737"));
    // -1 means that no position can be given for the view, and ShowView then leaves the top row
    // alone.
    if (view < 0 || view >= static_cast<int32_t>(mViewTopRows.size()))
        return -1;
    return mViewTopRows[static_cast<size_t>(view)];
}

void Summaries2::SetViewTopRow(int32_t view, int32_t row)
{
    WER::Assert(view < 20, QStringLiteral("SU84737"));
    // A view outside the array is ignored. Row numbers are kept in 16 bits, so a row has to fit
    // that range.
    if (view >= 0 && view < static_cast<int32_t>(mViewTopRows.size()))
        mViewTopRows[static_cast<size_t>(view)] = static_cast<int16_t>(row);
}

// ---- Changing the view ----------------------------------------------------------------------

bool Summaries2::IsViewOffered(int32_t view) const { return view >= 0 && view < kViewCount && mProfiles[view]->isVisible(); }

// Moves mView by the step and rebuilds the grid for it. With wrap the step carries on past the
// ends and past views that are not offered; without wrap the step is expected to be 0 and the
// current view is built again. Only rows are built here, and the callers in this pane refresh the
// values afterwards.
void Summaries2::ShowView(int32_t step, bool wrap)
{
    DebugMod::Proc trace(11103001);
    mNoNRVsMessage->hide();
    mView += step;
    if (wrap) {
        const auto wrapAround = [this] {
            if (mView < 0)
                mView = kViewCount - 1;
            else if (mView >= kViewCount)
                mView = 0;
        };
        // Has to come before the loop, since IsViewOffered answers false for a number outside the
        // range. One step back from view 0 gives -1, which becomes the last view.
        wrapAround();
        // A step of 0 would never leave a hidden item: one round at most.
        for (int32_t tries = 0; tries < kViewCount && !IsViewOffered(mView); ++tries) {
            // Goes on in the direction of the step, so the previous view skips hidden ones
            // backwards. If nothing is offered, a full round of single steps ends at the view it
            // began with.
            mView += step;
            wrapAround();
        }
    } else {
        // A view number out of range falls back to 0, and the search for an offered view then goes
        // forward only.
        if (mView < 0 || mView >= kViewCount)
            mView = 0;
        for (int32_t tries = 0; tries < kViewCount && !IsViewOffered(mView); ++tries)
            mView = (mView + 1) % kViewCount;
        WER::Assert(step == 0, QStringLiteral("SU9819081"));
    }

    // With redraw off, Analyses_RowColChange returns early, so the row changes of the rebuild do
    // not alter the message or the outline.
    SetGridRedraw(false);
    // Contents and rows both go, so a builder starts from nothing and must set up its own columns.
    Grid().Clear();
    SetRows(0);
    mIsLabelView = false;
    switch (mView) {
    case 0: BuildGeneralView(); break;
    case 1: BuildProfileView(); break;
    case 2: BuildAllComponentsView(); break;
    case 3: BuildEARAIULView(false); break;
    case 4: BuildSDTView(false); break;
    case 5: BuildRDIView(false); break;
    case 6: BuildGoalsView(); break;
    case 7: BuildLabelView(); break;
    case 8: BuildIngredientListView(); break;
    case 9: BuildDailyIntakeView(); break;
    default: break;
    }
    mIsLabelView = mView == kLabelView;
    mIsIngredientListView = false;
    // Counted straight after the builder, so it is the number of rows the view itself has made.
    mViewRowCount = Rows();
    // The caption comes from the menu item, so view 8 reads "Food List" or "Ingredient List",
    // whichever PrepareViewMenus set last.
    mAnalysesViewButton->setText(mProfiles[mView]->text());
    // A new view starts with no current row; Analyses_RowColChange stops at such a negative row
    // and leaves the message as it is.
    Err::Trap([this] { SetCurrentRow(-1); });
    SetGridRedraw(true);
    Err::Trap([this] { SetCurrentRow(-1); });
    const int16_t top = GetViewTopRow(mView);
    // The stored position may come from a longer version of the view: a top row of 20 is ignored
    // when only 12 rows were built.
    if (top != -1 && top < Rows())
        mAnalyses->SetTopRow(top + kTop);
    StoreView();
    ArrangeControls();
}

// ---- Component views ----------------------------------------------------------------------

namespace {

// Writes the qualifying entries under one heading per category (case
// ignored); without a catalogue the one heading "Error".
void BuildComponents(Summaries2& pane, const std::shared_ptr<Nutrients>& nuts, bool profileOnly)
{
    pane.ResetViewLayout();
    pane.SetRows(1);
    int32_t row = 0;
    if (!nuts) {
        pane.AddHeadingRow(row++, QStringLiteral("Error"));
    } else {
        QString category;
        for (int16_t i = 0; i < nuts->Count(); ++i) {
            const NutrientRef& n = nuts->items(i);
            if (!IsEnabled(*n) || (profileOnly && !n->ShowInSummaryView))
                continue;
            // A heading is written when the category differs from that of the last entry listed.
            // Entries left out do not count, so a category with nothing to show gets no heading.
            if (n->CategoryName.compare(category, Qt::CaseInsensitive) != 0) {
                pane.AddHeadingRow(row++, n->CategoryName);
                category = n->CategoryName;
            }
            pane.AddNutrientRow(row++, QStringLiteral("N"), n, n->Abbreviation, n->units);
        }
    }
    // Cuts the grid to what was written; when nothing qualified this is 0 and removes the row made
    // at the start.
    pane.SetRows(row);
}

}  // namespace

void Summaries2::BuildProfileView()
{
    BuildComponents(*this, GetNutrients(), true);
    FitCaptionColumn();
}

void Summaries2::BuildAllComponentsView()
{
    BuildComponents(*this, GetNutrients(), false);
    FitCaptionColumn();
}

void Summaries2::BuildCategoryView()
{
    Grid().SetColWidth(8, 900);
    SetRows(1);
    // The category is taken from the caption of the current view's menu item, so the caption has
    // to equal the category's name, apart from case.
    const QString category = mView >= 0 && mView < kViewCount ? mProfiles[mView]->text() : QString();
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    int32_t row = 0;
    if (!nuts) {
        AddHeadingRow(row++, QStringLiteral("Error"));
    } else {
        for (int16_t i = 0; i < nuts->Count(); ++i) {
            const NutrientRef& n = nuts->items(i);
            if (IsEnabled(*n) && n->CategoryName.compare(category, Qt::CaseInsensitive) == 0)
                AddNutrientRow(row++, QStringLiteral("N"), n, n->Abbreviation, n->units);
        }
    }
    SetRows(row);
    FitCaptionColumn();
}

// ---- Person-reference views -------------------------------------------------------------

namespace {

// The frame the three person-reference views share: the energy section,
// then the sections of the view; rows only when a section has some.
void BuildPersonReferences(Summaries2& pane, const std::shared_ptr<Nutrients>& nuts, ReferenceValuesSource* rdis,
                           std::initializer_list<ReferenceSection> sections, bool second, int32_t& rows)
{
    // Set before the early return, so a missing catalogue or reference source reports 0 rows and
    // the caller shows its message.
    rows = 0;
    if (!nuts || !rdis)
        return;
    int32_t row = 0;
    const NutrientRef& energy = nuts->DefaultEnergyForDB();
    // The energy requirement belongs to the first form of the view only, and is left out when the
    // catalogue has no default energy.
    if (energy && !second) {
        pane.AddHeadingRow(row++, QStringLiteral("EER - Estimated Energy Requirement"));
        pane.AddNutrientRow(row++, QStringLiteral("EER"), energy, QStringLiteral("EER"), QString());
    }
    bool anyReference = false;
    for (const ReferenceSection& section : sections) {
        bool headed = false;
        for (int16_t i = 0; i < nuts->Count(); ++i) {
            const NutrientRef& n = nuts->items(i);
            if (!IsEnabled(*n) || (section.noEnergyRatios && n->IsEnergyRatio) || !(rdis->*section.has)(n->ID))
                continue;
            // The heading waits for the first nutrient that qualifies, so a section without any
            // leaves no trace.
            if (!headed) {
                pane.AddHeadingRow(row++, QString::fromLatin1(section.heading));
                headed = true;
            }
            pane.AddNutrientRow(row++, QString::fromLatin1(second ? section.secondCode : section.code), n,
                                n->Abbreviation, QString());
            anyReference = true;
        }
    }
    // The energy section alone does not count. If only its heading and its row were written, 2
    // rows, the result is still 0, and the caller's SetRows then takes both away again.
    rows = anyReference ? row : 0;
}

}  // namespace

void Summaries2::BuildEARAIULView(bool second)
{
    ResetViewLayout();
    int32_t rows = 0;
    // Each section names its heading, its test, the row code and the code for the second form, and
    // whether energy ratios are left out.
    BuildPersonReferences(*this, GetNutrients(), mRdis,
                          {{"EAR - Estimated Average Requirement", &ReferenceValuesSource::IsEAR, "EAR", "AEAR", false},
                           {"AI - Adequate Intake", &ReferenceValuesSource::IsAI, "AI", "AAI", false},
                           {"UL - Upper Level of Intake", &ReferenceValuesSource::IsUL, "UL", "AUL", false}},
                          second, rows);
    // Must come before the column is sized, or captions of rows that are about to be dropped would
    // be measured.
    SetRows(rows);
    ShowNoReferencesMessage(QStringLiteral("EAR, AI or UL"), rows == 0);
    SizeCaptionColumnToCodedRows();
}

void Summaries2::BuildSDTView(bool second)
{
    ResetViewLayout();
    int32_t rows = 0;
    // The energy ratios are left out of both sections. PrepareViewMenus applies the same rule when
    // it decides whether to offer this view, so the two have to change together.
    BuildPersonReferences(
        *this, GetNutrients(), mRdis,
        {{"SDT(Min) - Suggested Dietary Target", &ReferenceValuesSource::IsSDTMin, "SDTMIN", "ASDT", true},
         {"SDT(Max) - Suggested Dietary Target", &ReferenceValuesSource::IsSDTMax, "SDTMAX", "ASDT", true}},
        second, rows);
    SetRows(rows);
    ShowNoReferencesMessage(QStringLiteral("suggested dietary targets"), rows == 0);
    SizeCaptionColumnToCodedRows();
}

void Summaries2::BuildRDIView(bool second)
{
    ResetViewLayout();
    int32_t rows = 0;
    BuildPersonReferences(*this, GetNutrients(), mRdis,
                          {{"RDI - Recommended Dietary Intake", &ReferenceValuesSource::IsRDI, "RDI", "ARDI", false}},
                          second, rows);
    SetRows(rows);
    ShowNoReferencesMessage(QStringLiteral("RDI"), rows == 0);
    SizeCaptionColumnToCodedRows();
}

// A person-reference view without rows says why: the person is not yet
// described, or the reference values hold nothing of the view's kinds for
// her.
void Summaries2::ShowNoReferencesMessage(const QString& kinds, bool shown)
{
    // Without a reference source the person counts as not described, and the message asks for the
    // age, gender and other values.
    const bool described = mRdis && mRdis->IsPersonDescribed();
    ShowNoNRVsMessage(described ? kNoValuesText.arg(kinds) : kNoNRVsText, shown);
}

void Summaries2::BuildNRVView()
{
    ResetViewLayout();
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    if (!nuts) {
        SetRows(1);
        SizeCaptionColumnToCodedRows();
        return;
    }
    int32_t row = 0;
    // Without reference values the row count stays 0 and the grid ends up empty; unlike the other
    // person-reference views, this one shows no message.
    if (mRdis) {
        const NutrientRef& energy = nuts->DefaultEnergyForDB();
        if (energy) {
            AddHeadingRow(row++, QStringLiteral("EER - Estimated Energy Requirement"));
            AddNutrientRow(row++, QStringLiteral("EER"), energy, QStringLiteral("EER"), QString());
        }
        AddHeadingRow(row++, QStringLiteral("NRVs - Nutrient Reference Values"));
        const std::pair<const char*, bool (ReferenceValuesSource::*)(int32_t)> kinds[] = {
            {"EAR", &ReferenceValuesSource::IsEAR},
            {"RDI", &ReferenceValuesSource::IsRDI},
            {"AI", &ReferenceValuesSource::IsAI},
            {"UL", &ReferenceValuesSource::IsUL},
        };
        for (int16_t i = 0; i < nuts->Count(); ++i) {
            const NutrientRef& n = nuts->items(i);
            if (!IsEnabled(*n))
                continue;
            // The kinds are gathered first, because the nutrient's own row stands above them and
            // is written only if there is at least one. A nutrient with an EAR and a UL takes
            // three rows, coded N, EAR and UL.
            QStringList held;
            for (const auto& [code, has] : kinds) {
                if ((mRdis->*has)(n->ID))
                    held << QString::fromLatin1(code);
            }
            if (held.isEmpty())
                continue;
            AddNutrientRow(row++, QStringLiteral("N"), n, n->ShortName, n->units);
            for (const QString& code : held)
                AddNutrientRow(row++, code, n, QStringLiteral("  - ") + code, QString());
        }
    }
    SetRows(row);
    SizeCaptionColumnToCodedRows();
}

// ---- Label views --------------------------------------------------------------------------

namespace {

// The document's label nutrients, copied: a view never changes the
// document's own list.
NutList LabelNutrients(AnalysesSource* source, bool tolerateFailure)
{
    NutList ids;
    if (!source)
        return ids;
    // Reading the document's label list may fail. With tolerateFailure the ids copied so far are
    // dropped and the caller gets an empty list; otherwise the same error goes on to the caller.
    try {
        const std::shared_ptr<NutList> defs = source->NutLabelDefs();
        if (defs) {
            for (int32_t id : defs->Ids())
                ids.Add(id);
        }
    } catch (const KvError&) {
        if (!tolerateFailure)
            throw;
        ids.RemoveAll();
    }
    return ids;
}

}  // namespace

void Summaries2::BuildLabelView()
{
    ResetViewLayout();
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    if (!nuts) {
        SetRows(1);
        FitCaptionColumn();
        return;
    }
    // A failure is tolerated here, as the mandatory nutrients are added below and still give the
    // view its rows.
    NutList working = LabelNutrients(mFoodItems, true);
    for (int16_t i = 0; i < nuts->Count(); ++i) {
        const nutrient& n = *nuts->items(i);
        // Exists keeps a nutrient the document already lists from being added a second time.
        if (IsEnabled(n) && n.CanShowInNIP && n.IsMandatoryNutrient && !working.Exists(n.ID))
            working.Add(n.ID);
    }
    int32_t row = 0;
    AddHeadingRow(row++, QStringLiteral("NIP Nutrients"));
    if (nuts->exists2(0)) {
        const NutrientRef& weight = nuts->Item2(0);
        AddNutrientRow(row, QStringLiteral("N"), weight, weight->ShortName, weight->units);
    }
    // Advances whether or not the catalogue has the entry with id 0. Row 1 is kept for it, and the
    // other nutrients begin at row 2 either way.
    ++row;
    for (int16_t i = 0; i < nuts->Count(); ++i) {
        const NutrientRef& n = nuts->items(i);
        // The rows follow the order of the catalogue, not that of the document's list, because the
        // loop runs over the catalogue and only asks whether the id is listed.
        if ((working.Exists(n->ID) || n->IsMandatoryNutrient) && n->CanShowInNIP && IsEnabled(*n))
            AddNutrientRow(row++, QStringLiteral("N"), n, n->ShortName, n->units);
    }
    SetRows(row);
    FitCaptionColumn();
}

void Summaries2::BuildDailyIntakeView()
{
    ResetViewLayout();
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    if (!nuts) {
        SetRows(1);
        FitCaptionColumn();
        return;
    }
    // Unlike in BuildLabelView, a failure to read the label list is not caught here and ends the
    // building of the view.
    NutList working = LabelNutrients(mFoodItems, false);
    for (int16_t i = 0; i < nuts->Count(); ++i) {
        const nutrient& n = *nuts->items(i);
        // Takes in every enabled nutrient that can stand in the panel, where BuildLabelView adds
        // only the mandatory ones.
        if (IsEnabled(n) && n.CanShowInNIP && !working.Exists(n.ID))
            working.Add(n.ID);
    }
    int32_t row = 0;
    AddHeadingRow(row++, QStringLiteral("NIP Nutrients"));
    if (nuts->exists2(0)) {
        const NutrientRef& weight = nuts->Item2(0);
        AddNutrientRow(row, QStringLiteral("N"), weight, weight->ShortName, weight->units);
    }
    ++row;
    for (int16_t i = 0; i < nuts->Count(); ++i) {
        const NutrientRef& n = nuts->items(i);
        // The enabled test applies to the mandatory nutrients only, so an id from the document's
        // own list is shown even when it is not enabled.
        if (working.Exists(n->ID) || (n->IsMandatoryNutrient && IsEnabled(*n)))
            AddNutrientRow(row++, QStringLiteral("N"), n, n->ShortName, n->units);
    }
    AddHeadingRow(row++, QStringLiteral("Daily Intake(%)"));
    for (int16_t i = 0; i < nuts->Count(); ++i) {
        const NutrientRef& n = nuts->items(i);
        // Nutrients without a daily intake value are left out, as a percentage needs one. The
        // heading above is written even if no row follows.
        if ((working.Exists(n->ID) || n->IsMandatoryNutrient) && IsEnabled(*n) && n->CanShowInNIP &&
            !CalcFunctions::IsUnknown(n->AnzfaDI))
            AddNutrientRow(row++, QStringLiteral("DI"), n, n->ShortName, QString());
    }
    bool headed = false;
    for (int16_t i = 0; i < nuts->Count(); ++i) {
        const NutrientRef& n = nuts->items(i);
        if ((working.Exists(n->ID) || (n->IsMandatoryNutrient && IsEnabled(*n))) &&
            !CalcFunctions::IsUnknown(n->AnzfaRDI)) {
            // Here the heading comes with the first row, so no RDI section appears when no listed
            // nutrient has a reference value.
            if (!headed) {
                AddHeadingRow(row++, QStringLiteral("RDI(%) - Recommended Dietary Intake"));
                headed = true;
            }
            AddNutrientRow(row++, QStringLiteral("REFRDI"), n, n->ShortName, QString());
        }
    }
    SetRows(row);
    FitCaptionColumn();
}

// ---- General, goals and ingredient-list views ---------------------------------------------

void Summaries2::BuildGeneralView()
{
    ResetViewLayout();
    // Ten rows to start with. The count is corrected at the end, except without a catalogue, where
    // the ten empty rows stay.
    SetRows(10);
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    if (!nuts) {
        FitCaptionColumn();
        return;
    }
    int32_t row = 0;
    // Writes one section and moves on the shared row counter, so the sections follow each other in
    // the order of the calls. Within a section the order is that of the ids given, not of the
    // catalogue, and ids that are missing or not enabled are passed over.
    const auto section = [&](const QString& heading, std::initializer_list<int32_t> ids, const QString& code,
                             const std::function<QString(const nutrient&)>& caption, bool withUnits) {
        bool headed = false;
        for (int32_t id : ids) {
            if (!nuts->exists2(id))
                continue;
            const NutrientRef& n = nuts->Item2(id);
            if (!IsEnabled(*n))
                continue;
            if (!headed) {
                AddHeadingRow(row++, heading);
                headed = true;
            }
            AddNutrientRow(row++, code, n, caption(*n), withUnits ? n->units : QString());
        }
    };
    // A ratio's caption is its abbreviation without what a bracket or a
    // percent sign begins, or the whole abbreviation when nothing is left.
    const auto cutAt = [](const QString& text, const QString& separator) {
        // The separator is appended first, so there is one to find in any text: "Protein" cut at
        // "(" stays "Protein", and "Protein (g)" becomes "Protein " with the space trimmed later
        // by AddNutrientRow.
        return GlobalX::TextBefore(text + separator, separator);
    };
    section(QStringLiteral("Energy Ratios"), {1011, 1012, 1106, 1013, 1014, 1126, 1015}, QStringLiteral("BN"),
            [&](const nutrient& n) {
                QString caption = cutAt(cutAt(n.Abbreviation, QStringLiteral("(")), QStringLiteral("%"));
                if (caption.isEmpty())
                    caption = n.Abbreviation;
                // A ratio that has a parent nutrient is shown as a part of it, with a leading "-
                // "; a ParentNutID of -1 means it has none.
                return n.ParentNutID != -1 ? QStringLiteral("- ") + caption : caption;
            },
            false);
    section(QStringLiteral("Fat Ratios"), {1017, 1016, 1018}, QStringLiteral("BN"),
            [&](const nutrient& n) {
                // Cut at the bracket only, so a percent sign stays in the caption of a fat ratio.
                const QString caption = cutAt(n.Abbreviation, QStringLiteral("("));
                return caption.isEmpty() ? n.Abbreviation : caption;
            },
            false);
    // Every kind of energy and of carbohydrate the catalogue names as one:
    // a database of USDA foods holds carbohydrate by difference (68).
    section(QStringLiteral("Nutrient/Component"), {0, 111, 1, 112, 3, 4, 8, 5, 110, 68, 6, 26, 18}, QStringLiteral("N"),
            [](const nutrient& n) { return n.Abbreviation; }, true);
    SetRows(row);
    FitCaptionColumn();
}

namespace {

// The minimum and then the maximum goals, from the second catalogue entry
// on, enabled or not: only -32 means no goal.
int32_t BuildGoals(Summaries2& pane, const Nutrients& nuts, GoalsSource& goals, const QString& minHeading,
                   const QString& maxHeading)
{
    int32_t row = 0;
    const std::pair<const QString*, bool> passes[] = {{&minHeading, true}, {&maxHeading, false}};
    // Two passes over the catalogue, so all minimum goals stand above all maximum goals; a
    // nutrient with both appears in each part.
    for (const auto& [heading, isMin] : passes) {
        bool headed = false;
        for (int16_t i = 1; i < nuts.Count(); ++i) {
            const NutrientRef& n = nuts.items(i);
            const float goal = isMin ? goals.MinGoal(n->ID) : goals.MaxGoal(n->ID);
            // Compared with the unknown value itself, so a goal of 0 is a goal and gets its row.
            if (goal == CalcFunctions::kUnknown)
                continue;
            if (!headed) {
                pane.AddHeadingRow(row++, *heading);
                headed = true;
            }
            pane.AddNutrientRow(row++, isMin ? QStringLiteral("BGMIN") : QStringLiteral("BGMAX"), n, n->Abbreviation,
                                QString());
        }
    }
    return row;
}

}  // namespace

void Summaries2::BuildGoalsView()
{
    ResetViewLayout();
    SetRows(1);
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    // With this early return the message is not touched; ShowView has already hidden it.
    if (!nuts || !mGoals) {
        // Kept in a hidden column, as the view always has.
        SetCellText(0, 4, !nuts ? QStringLiteral("No Nutrients") : QStringLiteral("No Goals"));
        FitCaptionColumn();
        return;
    }
    const int32_t rows =
        BuildGoals(*this, *nuts, *mGoals, QStringLiteral("Minimum Goals"), QStringLiteral("Maximum Goals"));
    // Shown only when neither a minimum nor a maximum goal was found. The call is made in either
    // case, so a message left from before is hidden once there are rows.
    ShowNoNRVsMessage(NoGoalsText(mGoalsTab), rows == 0);
    SetRows(rows);
    FitCaptionColumn();
}

void Summaries2::BuildGoalsView2()
{
    ResetViewLayout();
    SetRows(1);
    const std::shared_ptr<Nutrients> nuts = GetNutrients();
    if (!nuts || !mGoals) {
        SetCellText(0, 4, !nuts ? QStringLiteral("No Nutrients") : QStringLiteral("No Goals"));
        FitCaptionColumn();
        return;
    }
    // The same rows as BuildGoalsView under shorter headings, but without goals the grid just
    // stays empty and no message is shown.
    SetRows(BuildGoals(*this, *nuts, *mGoals, QStringLiteral("Min Goals"), QStringLiteral("Max Goals")));
    FitCaptionColumn();
}

void Summaries2::BuildIngredientListView()
{
    ResetViewLayout();
    SetRows(1);
    FitCaptionColumn();
}

// ---- Routines no view uses ----------------------------------------------------------------

void Summaries2::AddIngredientsHeading(int32_t row)
{
    AddHeadingRow(row, QStringLiteral("Ingredients"));
    // Must follow AddHeadingRow, which empties the code. With a code the row no longer counts as a
    // heading for SetSectionHidden, and its caption is measured when the column is sized.
    SetCellText(row, 0, QStringLiteral("ILISTSTART"));
}

// Prepares the grid and returns the text of a query without running it. The result is empty when
// there is no value source or no database, so the caller has to test for that.
QString Summaries2::BuildFolderListView()
{
    ResetViewLayout();
    QString query;
    if (!mFoodItems) {
        SetRows(1);
    } else {
        SetRows(0);
        if (mDB) {
            // The folders for deleted items and for templates are left out by their ids; the rest
            // come by name.
            query = QStringLiteral("SELECT * ") + QStringLiteral(" FROM Folders") + QStringLiteral(" WHERE Id<>") +
                    QString::number(mDB->DeletedItemsFolderID()) + QStringLiteral(" AND Id<>") +
                    QString::number(mDB->templatesfolderid()) + QStringLiteral(" ORDER By Name;");
        }
    }
    FitCaptionColumn();
    return query;
}

void Summaries2::BuildEmptyView()
{
    ResetViewLayout();
    SetRows(0);
    FitCaptionColumn();
}

void Summaries2::SetSectionHidden(int32_t headingRow, bool hidden)
{
    // Only a heading, a row with an empty code, has a section; for any other row nothing is done.
    if (headingRow < 0 || headingRow >= Rows() || !RowCode(headingRow).isEmpty())
        return;
    // The section runs to the next heading or to the end. With the codes "", N, N, "", N, heading
    // 0 covers rows 1 and 2, and heading 3 covers row 4.
    for (int32_t row = headingRow + 1; row < Rows() && !RowCode(row).isEmpty(); ++row) {
        if (RowHidden(row) != hidden)
            Grid().SetRowHidden(row + kTop, hidden);
    }
}

// Opens the current heading's section and closes the sections below it, from
// the bottom up, until the second-to-last row is in view.
void Summaries2::ExpandCurrentSection()
{
    const int32_t current = CurrentRow();
    if (current < 0 || current >= Rows() || !RowCode(current).isEmpty())
        return;
    // Opened before the loop, so that the test for the second-to-last row already allows for the
    // space this section takes.
    SetSectionHidden(current, false);
    for (int32_t row = Rows() - 1; row > current; --row) {
        // Being hidden is tested as well as being in view, and the row count is tested first so
        // that the index cannot fall below the view's first row.
        if (Rows() >= 2 && mAnalyses->RowIsVisible(Rows() - 2 + kTop) && !RowHidden(Rows() - 2))
            break;
        if (RowCode(row).isEmpty())
            SetSectionHidden(row, true);
    }
    // Selects the heading alone, dropping any wider range of rows that was selected before.
    Select(current, current);
}
