// The list's options kept per host in the settings store, its small display
// switches, the keyword dictionaries, the row moves, and the grid's drawing
// and font checks.

#include "foodlists/FoodList2.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "platform/GridView.h"
#include "platform/UserControl.h"

namespace {

// The three stored switches go under the section RegKey() returns, so hosts that leave mRegKey
// empty share this one and see each other's choices.
const QString kDefaultSection = QStringLiteral("FoodList");
const QString kShowKeyWords = QStringLiteral("ShowKeyWords");
const QString kAutoSelectFirst = QStringLiteral("AutoSelectFirst");
const QString kSingleClickSelect = QStringLiteral("SingleClickSelect");

}  // namespace

QString FoodList2::RegKey() const { return mRegKey.isEmpty() ? kDefaultSection : mRegKey; }

bool FoodList2::IsShowKeyWords() const
{
    // This test comes before the interview check, so without a database class the answer is false
    // even in interview mode.
    if (!mDBCC || !mDBCC->DBClass())
        return false;
    return Win32API::GetBoolSetting(RegKey(), kShowKeyWords, false) || IsInterviewMode();
}

// The value is stored before the layout and the repeated SetFilter call, because IsShowKeyWords()
// reads it back from the store and would otherwise still give the old answer.
void FoodList2::SetIsShowKeyWords(bool show)
{
    Win32API::SaveBoolSetting(RegKey(), kShowKeyWords, show);
    LayoutControls();
    SetFilter(mFilter);
}

bool FoodList2::IsAutoSelectFirst() const
{
    return IsInterviewMode() || Win32API::GetBoolSetting(RegKey(), kAutoSelectFirst, true);
}

void FoodList2::SetIsAutoSelectFirst(bool on)
{
    // Interview mode forces the getter to true, so a write is dropped there and the host's stored
    // choice survives for normal use.
    if (!IsInterviewMode())
        Win32API::SaveBoolSetting(RegKey(), kAutoSelectFirst, on);
}

bool FoodList2::IsSingleClickSelect() const { return Win32API::GetBoolSetting(RegKey(), kSingleClickSelect, false); }

void FoodList2::SetIsSingleClickSelect(bool on) { Win32API::SaveBoolSetting(RegKey(), kSingleClickSelect, on); }

bool FoodList2::IsShowOptionsButton() const { return mShowOptionsButton && !IsInterviewMode(); }

void FoodList2::SetIsShowOptionsButton(bool show) { mShowOptionsButton = show; }

TextDictionary& FoodList2::xxKeyWords()
{
    if (!mKeyWords)
        mKeyWords = std::make_unique<TextDictionary>();
    return *mKeyWords;
}

// Returns null while the shared names list holds no foods. Nothing is kept in that case, so the
// next call tries the build again.
const TextDictionary* FoodList2::words()
{
    if (!mWords)
        BuildWordList();
    return mWords.get();
}

void FoodList2::BuildWordList()
{
    const Publics::FoodNameArrays& foods = Publics::FoodNamesList();
    if (foods.names.size() < 2)
        return;
    auto words = std::make_unique<TextDictionary>(TextDictionary::Compare::Binary);
    static const QString kBlanked = QStringLiteral("-[]/*,.()");
    // Element 0 is not a food, hence the start at 1 and the size test above. "Beans (baked),
    // canned" is cut to "Beans (baked)", its brackets become blanks, and the trimmed key is "Beans
    // baked" with both inner blanks kept.
    for (qsizetype i = 1; i < foods.names.size(); ++i) {
        QString keyword = foods.names[i].section(QLatin1Char(','), 0, 0).trimmed();
        for (QChar& c : keyword)
            if (kBlanked.contains(c))
                c = QLatin1Char(' ');
        keyword = keyword.trimmed();
        // Many foods share a first term; only its first occurrence is added.
        if (!keyword.isEmpty() && !words->Exists(keyword))
            words->Add(keyword, keyword);
    }
    mWords = std::move(words);
}

void FoodList2::SetIsShowBorder(bool on)
{
    mShowBorder = on;
    LayoutControls();
}

int32_t FoodList2::NameColWidth() const { return FoodsGrid().ColWidth(kColName); }

void FoodList2::DisableUI()
{
    setEnabled(false);
    // Only direct children are visited. A UserControl gets its own DisableUI() before it is
    // disabled, and the try block stands inside the loop so that one failure skips just that
    // child.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        try {
            if (auto* control = qobject_cast<UserControl*>(child))
                control->DisableUI();
            child->setEnabled(false);
        } catch (...) {
            // A control that cannot be disabled does not stop the others.
        }
    }
}

void FoodList2::MoveDown1()
{
    GridModel& grid = FoodsGrid();
    // The lower bound of 1 keeps the caption row from being selected. On the last row, or in a
    // grid with captions only, the target equals Rows() and nothing moves.
    const int32_t target = std::max(1, grid.Row() + 1);
    if (target < grid.Rows())
        grid.SetRow(target);
}

void FoodList2::MoveUp1()
{
    GridModel& grid = FoodsGrid();
    // From row 1 the target is max(1, 0) = 1, so the selection stays there instead of climbing
    // onto the captions.
    const int32_t target = std::max(1, grid.Row() - 1);
    if (target < grid.Rows())
        grid.SetRow(target);
}

void FoodList2::Reset() { mSelectionMade = false; }

void FoodList2::SetRedraw(bool on)
{
    if (FoodsGrid().Redraw() != on)
        FoodsGrid().SetRedraw(on);
}

bool FoodList2::GetRedraw() const { return FoodsGrid().Redraw(); }

// Runs only with the development switch on. It looks for the first cell whose font departs from
// the grid's and, if there is one, writes the grid's font to the whole grid, captions included.
void FoodList2::CheckCellFonts()
{
    if (!DevEnvSwitch())
        return;
    GridModel& grid = FoodsGrid();
    const int32_t lastRow = grid.Rows() - 1;
    const int32_t lastCol = grid.Cols() - 1;
    if (lastRow < 0 || lastCol < 0)
        return;
    const QString name = mFoods->FontName();
    const double size = mFoods->FontSize();
    // A cell without a font of its own shows the grid's.
    auto differs = [&](int32_t row, int32_t col) {
        if (!grid.HasFormat(row, col))
            return false;
        const QString cellName = grid.Cell(GridModel::CellProperty::FontName, row, col).toString();
        const double cellSize = grid.Cell(GridModel::CellProperty::FontSize, row, col).toDouble();
        // An empty name or a size of 0 counts as not set and is no difference. Sizes are compared
        // approximately because they are floating-point numbers.
        return (!cellName.isEmpty() && cellName != name) || (cellSize > 0 && !qFuzzyCompare(cellSize, size));
    };
    int32_t badRow = -1;
    int32_t badCol = -1;
    for (int32_t row = 0; row <= lastRow && badRow < 0; ++row)
        for (int32_t col = 0; col <= lastCol; ++col)
            if (differs(row, col)) {
                badRow = row;
                badCol = col;
                break;
            }
    if (badRow < 0)
        return;
    if (!IDESwitch())
        GlobalX::ShowErrorWithDetail(QStringLiteral("Invalid font at row %1 col %2").arg(badRow).arg(badCol), QString(),
                                     QString());
    grid.SetCell(GridModel::CellProperty::FontName, 0, 0, lastRow, lastCol, name);
    grid.SetCell(GridModel::CellProperty::FontSize, 0, 0, lastRow, lastCol, size);
}

int32_t FoodList2::ItemCount() const
{
    // Counts back from the end past the rows IsWizardSelected0() accepts. With 6 grid rows of
    // which 4 and 5 are such rows, the result is 3; keyword rows before that point are counted
    // too.
    for (int32_t row = FoodsGrid().Rows() - 1; row > 0; --row)
        if (!IsWizardSelected0(row))
            return row;
    return 0;
}
