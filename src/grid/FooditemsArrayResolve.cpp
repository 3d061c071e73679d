// Row food resolution: each row's composition from its food, quantity,
// frequency and groups, what the food database reports written back into
// the row (new names and keys, the error column, colours), and the text of
// the row's cell in the selected-nutrient column.
//
// Beside ordinary foods a row can be a blank food ("!Water"), a reference
// to a named group of rows ("=[Sauce]", the rows whose Time cell holds the
// tag), a quantity taken from a group's weight ("=[Sauce]" as quantity), a
// parent food summing the ingredient rows under it, or a row whose
// frequency is relative to the food above it ("*2").

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/Win32API.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "controls/DocumentControl.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"
#include "platform/GridModel.h"

#include <QTimer>
#include <QTreeWidgetItem>

namespace {

constexpr int16_t kFoundAsNamed = 3;
constexpr int16_t kFoundByKeyRenamed = 2;
constexpr int16_t kFoundByName = 1;
constexpr int16_t kNoDatabaseError = 15;
constexpr int16_t kWebRenameError = 50;
constexpr int16_t kBackgroundAbandoned = 96;
// Nested group and ingredient sums stop here: a group that refers to itself
// ends with unknown values instead of running the stack out.
constexpr int32_t kMaxNesting = 20;
using GlobalX::kBlack;
using GlobalX::kBlue;
using GlobalX::kRed;
constexpr float kBlankFoodWeight = 100.0f;

bool StartsWith(const QString& text, char c) { return text.startsWith(QLatin1Char(c)); }

// A row's composition taken to its quantity: grams of the composition's own
// weight, or a percentage of it; any other measure leaves nothing known.
void ScaleToRowQuantity(Composition& c, float amount, const QString& measure, const QString& freq)
{
    const QString unit = measure.trimmed();
    if (unit.compare(QLatin1String("g"), Qt::CaseInsensitive) != 0 && unit != QLatin1String("%")) {
        c.SetNutrients2Unknown(CalcFunctions::kUnknown);
        return;
    }
    c.SetNut(nullptr, amount, unit, freq);
}

// The grid column that shows a row's error; 0 for none.
int32_t ErrorColumn(int16_t code)
{
    switch (code) {
    case 0:
    case 3:
    case 96:
        return 0;
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
        return FoodItemsModel::kQuantityCol;
    case 7:
        return FoodItemsModel::kFreqCol;
    default:
        return FoodItemsModel::kFoodCol;
    }
}

}  // namespace

void FooditemsArray::CalcRowAmount(DBCC& db, CompositionRef& c, const QString& name, const QString& key, float amount,
                                   const QString& measure, const QString& freq, QString& newName, QString& newKey,
                                   QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                                   const RetentionFactorProfile* rf, bool isBackground)
{
    db.CalcAmount(c, name, key, amount, measure, QString(), freq, newName, newKey, newMeasureG, mapStatus, errorCode,
                  rf, isBackground, false);
}

void FooditemsArray::FlagRowChanged(int32_t row) { mItems->MarkChanged(row); }

void FooditemsArray::ResolveRowFood(DBCC* db, int32_t row, bool refreshCell, bool isBackground)
{
    DBCC* hostDb = HostDatabase();
    if (InInterviewMode() || !hostDb || !hostDb->DBClass() || row == 0)
        return;
    GridModel& grid = Grid();
    WER::Assert(row > 0, QStringLiteral("FIA7837434324"));
    WER::Assert(row < grid.Rows(), QStringLiteral("FIA783743498982"));
    FlagRowChanged(row);
    if (!IsRelativeFrequency(mItems->Frequency(row)))
        ClearRelativeFollowers(row + 1);

    WER::Assert(grid.Rows() == mItems->CompositionCount(), QStringLiteral("FIA923982398"));
    CompositionRef& slot = mItems->CompositionSlot(row);
    if (!slot)
        slot = std::make_shared<Composition>();
    CompositionRef c = slot;
    c->IList()->SetDeclarationName(IList::basename(mItems->Food(row)));

    RowResolution result;
    if (!db) {
        result.errorCode = kNoDatabaseError;
    } else if (!ComputeRowComposition(*db, row, c, isBackground, result)) {
        return;
    }
    WriteBackRow(row, result);
    if (refreshCell) {
        RefreshRowNutrientCell(row);
        mItems->UnmarkChanged(row);
    }
}

bool FooditemsArray::ComputeRowComposition(DBCC& db, int32_t row, CompositionRef& c, bool isBackground,
                                           RowResolution& result)
{
    const QString name = mItems->Food(row).trimmed();
    const QString quantityCell = Cell(row, FoodItemsModel::kQuantityCol);
    const QString quantity = quantityCell.trimmed();
    const QString key = Cell(row, FoodItemsModel::kFoodIdCol);
    QString freq = Grid().ColHidden(FoodItemsModel::kFreqCol) ? QString() : Cell(row, FoodItemsModel::kFreqCol).toUpper().trimmed();
    const RetentionFactorProfileRef rf = RetentionFactor(row);
    c->SetFoodid(key);
    if (name.isEmpty() && quantity.isEmpty() && freq.isEmpty()) {
        mItems->CompositionSlot(row) = nullptr;
        return true;
    }
    QString amountText;
    QString measure;
    CalcFunctions::SplitQuantity(quantity, amountText, measure);
    if (StartsWith(quantityCell, '=')) {
        Composition group;
        SumGroup(QuantityGroupTag(quantityCell), group);
        amountText = CalcFunctions::FormatValue(group.Weight(), QString(), QString(), -1);
        measure = QStringLiteral("g");
    }
    if (IsRelativeFrequency(freq))
        freq = CalcFunctions::FormatValue(EffectiveFrequency(row), QStringLiteral("?"), QString(), -1);
    // "1/2 cup" and "1 1/2 cup" as typed.
    const float amount = CalcFunctions::ParseRatioValue(amountText);

    if (StartsWith(name, '!')) {
        c->SetNutrients2Zero();
        c->SetWeight(kBlankFoodWeight);
        ScaleToRowQuantity(*c, amount, measure, freq);
    } else if (StartsWith(name, '=')) {
        Composition group;
        SumGroup(ReferencedGroupTag(row), group);
        c->SetNutrients(CalcFunctions::ConstValues(group.Nutrients().data(), group.Nutrients().size()));
        ScaleToRowQuantity(*c, amount, measure, freq);
    } else if (!mItems->IsIngredient(row) && row + 1 < Grid().Rows() && mItems->IsIngredient(row + 1)) {
        auto sum = std::make_shared<Composition>();
        SumIngredientRows(row, *sum);
        sum->SetFoodid(key);
        sum->IList()->SetDeclarationName(c->IList()->DeclarationName());
        mItems->CompositionSlot(row) = sum;
        c = sum;
        if (measure == QLatin1String("%"))
            c->ScaleToQuantity(amount, CalcFunctions::kQtyPer100g, freq, CalcFunctions::kDaysPerMonth);
        else
            c->ScaleToQuantity(c->Weight(), CalcFunctions::kQtyGrams, freq, CalcFunctions::kDaysPerMonth);
    } else {
        CalcRowAmount(db, c, name, key, amount, measure, freq, result.newName, result.newKey, result.newMeasureG,
                      result.mapStatus, result.errorCode, rf.get(), isBackground);
        if (isBackground && (result.errorCode == kBackgroundAbandoned || Win32API::IsUserInputPending() ||
                             mRecalcTimer->isActive())) {
            ScheduleRecalc();
            mItems->CompositionSlot(row) = nullptr;
            return false;
        }
    }
    if (Cell(row, FoodItemsModel::kCompoundCol) == QLatin1String("TRUE") && c->IList()->IngredientType() == IList::kSubRecipe)
        c->IList()->SetIngredientType(IList::kCompoundFromIngredients);
    return true;
}

void FooditemsArray::WriteBackRow(int32_t row, RowResolution& result)
{
    GridModel& grid = Grid();
    DBCC* hostDb = HostDatabase();
    const std::shared_ptr<DBClass> database = hostDb ? hostDb->DBClass() : nullptr;
    const bool isWeb = database && database->IsWebDatabase();
    const QString name = mItems->Food(row).trimmed();
    auto renamable = [&] {
        return !result.newName.isEmpty() && !result.newName.startsWith(QLatin1String("$$")) &&
               result.newName != Cell(row, FoodItemsModel::kFoodCol);
    };
    auto rename = [&] {
        if (isWeb)
            result.errorCode = kWebRenameError;
        else
            SetCell(row, FoodItemsModel::kFoodCol, result.newName);
    };
    auto takeKey = [&] {
        if (!result.newKey.isEmpty() && result.newKey != Cell(row, FoodItemsModel::kFoodIdCol))
            SetCell(row, FoodItemsModel::kFoodIdCol, result.newKey);
    };
    if (!database || !database->IsCarrow(QString())) {
        if (result.mapStatus == kFoundByName) {
            takeKey();
        } else if (result.mapStatus == kFoundByKeyRenamed) {
            if (renamable()) {
                if (Win32API::GetBoolSetting(QStringLiteral("Settings"), QStringLiteral("WarnIfFoodRenamed"), false))
                    GlobalX::ShowWarning(QStringLiteral("Food ") + name + QStringLiteral(" has been renamed to ") +
                                         result.newName + QLatin1Char('.'));
                rename();
            }
            takeKey();
        } else if (result.mapStatus == kFoundAsNamed && !result.newKey.isEmpty()) {
            SetCell(row, FoodItemsModel::kFoodIdCol, result.newKey);
        }
        if (renamable())
            rename();
    }

    const int32_t errorCol = ErrorColumn(result.errorCode);
    const int32_t wanted = IsRelativeFrequency(mItems->Frequency(row)) ? kBlue : kBlack;
    for (int32_t col = FoodItemsModel::kFoodCol; col <= FoodItemsModel::kNutrientCol; ++col) {
        if (grid.Cell(GridModel::CellProperty::ForeColor, row, col).toInt() != wanted) {
            grid.SetCell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kNutrientCol, wanted);
            break;
        }
    }
    if (result.errorCode != 0 && errorCol != 0) {
        if (result.errorCode == kWebRenameError) {
            grid.SetCell(GridModel::CellProperty::ForeColor, row, errorCol, row, errorCol, kBlue);
        } else {
            grid.SetCell(GridModel::CellProperty::ForeColor, row, errorCol, row, errorCol, kRed);
            grid.SetCell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kNutrientCol, row, FoodItemsModel::kNutrientCol, kRed);
        }
    }
    const QString errorText = errorCol == 0 ? QString() : QString::number(errorCol);
    if (Cell(row, 1) != errorText)
        SetCell(row, 1, errorText);
    if (RowErrorCode(row) != result.errorCode)
        SetRowErrorCode(row, result.errorCode);
    if (!result.newMeasureG.isEmpty())
        SetCell(row, FoodItemsModel::kWeightCol, result.newMeasureG);
    if (mItems->IsIngredient(row)) {
        const int32_t parent = mInterview->ParentFoodRow(row);
        if (parent > 0) {
            WER::Assert(parent < grid.Rows(), QStringLiteral("FIA87328273"));
            WER::Assert(parent < mItems->CompositionCount(), QStringLiteral("FIA9238928"));
            mItems->CompositionSlot(parent) = nullptr;
        }
    }
}

void FooditemsArray::SumGroup(const QString& tag, Composition& comp)
{
    const ScopedCount nesting(mNestingDepth);
    if (mNestingDepth >= kMaxNesting) {
        comp.SetNutrients2Unknown(CalcFunctions::kUnknown);
        return;
    }
    const int32_t first = FindGroupStart(tag);
    if (first < 0) {
        comp.SetNutrients2Unknown(CalcFunctions::kUnknown);
        return;
    }
    comp.SetNutrients2Zero();
    DBCC* db = HostDatabase();
    for (int32_t row = first; row < Grid().Rows() && GroupTagOfRow(row).compare(tag, Qt::CaseInsensitive) == 0;
         ++row) {
        const CompositionRef& slot = mItems->CompositionSlot(row);
        if (!slot || IsAlwaysRecalcRow(row) || IsReferenceRow(row))
            ResolveRowFood(db, row, true, false);
        if (const CompositionRef resolved = mItems->CompositionSlot(row))
            comp.Add(resolved);
    }
}

QString FooditemsArray::GroupTagOfRow(int32_t row) const
{
    const QString time = Cell(row, FoodItemsModel::kTimeCol).trimmed();
    return time.isEmpty() || time.startsWith(QLatin1Char('[')) ? time : QString();
}

int32_t FooditemsArray::FindGroupStart(const QString& tag) const
{
    for (int32_t row = 1; row < Grid().Rows(); ++row)
        if (GroupTagOfRow(row).compare(tag, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

int32_t FooditemsArray::FindGroupEnd(const QString& tag) const
{
    const int32_t first = FindGroupStart(tag);
    if (first < 0)
        return -1;
    int32_t row = first;
    while (row + 1 < Grid().Rows() && GroupTagOfRow(row + 1).compare(tag, Qt::CaseInsensitive) == 0)
        ++row;
    return row;
}

QString FooditemsArray::QuantityGroupTag(const QString& quantity)
{
    const qsizetype at = quantity.indexOf(QLatin1Char('='));
    if (at < 0)
        return QString();
    QString rest = quantity.mid(at + 1);
    return GlobalX::PopToken(rest, QStringLiteral("}"));
}

QString FooditemsArray::ReferencedGroupTag(int32_t row) const { return Cell(row, FoodItemsModel::kFoodCol).trimmed().mid(1); }

bool FooditemsArray::IsReferenceRow(int32_t row) const { return TrimmedCell(row, FoodItemsModel::kFoodCol).startsWith(u'='); }

bool FooditemsArray::IsReferenceFrequency(int32_t row) const
{
    return !Grid().ColHidden(FoodItemsModel::kFreqCol) && Grid().TextMatrixRef(row, FoodItemsModel::kFreqCol).startsWith(u'=');
}

bool FooditemsArray::IsRelativeFrequency(const QString& frequency)
{
    return !frequency.isEmpty() && (frequency.startsWith(QLatin1Char('*')) || frequency.contains(QLatin1Char('%')));
}

float FooditemsArray::EffectiveFrequency(int32_t row) const
{
    WER::Assert(row > 0, QStringLiteral("FIA9928398"));
    const QString own = mItems->Frequency(row);
    WER::Assert(IsRelativeFrequency(own), QStringLiteral("FIA80992"));
    if (own.contains(QLatin1Char('%')))
        return CalcFunctions::kUnknown;
    const QString times = own.mid(1).trimmed();
    const float factor = times.isEmpty() ? 1.0f : CalcFunctions::ParseCodedValue(times);
    if (CalcFunctions::IsUnknown(factor))
        return CalcFunctions::kUnknown;
    for (int32_t above = row - 1; above >= 0; --above) {
        if (above == 0 || !mItems->Day(above).isEmpty() || !mItems->Meal(above).isEmpty())
            return CalcFunctions::kUnknown;
        const QString freq = mItems->Frequency(above);
        if (IsRelativeFrequency(freq))
            continue;
        return CalcFunctions::MultiplyValues(CalcFunctions::ParseFrequency(freq, CalcFunctions::kDaysPerMonth),
                                             factor);
    }
    return CalcFunctions::kUnknown;
}

void FooditemsArray::ClearRelativeFollowers(int32_t start)
{
    for (int32_t row = start; row < Grid().Rows() && IsRelativeFrequency(mItems->Frequency(row)); ++row)
        mItems->CompositionSlot(row) = nullptr;
}

bool FooditemsArray::IsAlternativeRow(int32_t) const { return false; }

bool FooditemsArray::IsAlwaysRecalcRow(int32_t) const { return false; }

QVariant FooditemsArray::GetRowNutrientCellText(int32_t row, int32_t nutrientId) const
{
    if (nutrientId == -1)
        WER::FatalError(QStringLiteral("FIA892378732"), true);
    if (nutrientId == -2)
        return IngredientLabelText(row);
    return FormatRowNutrientValue(row, nutrientId);
}

QString FooditemsArray::FormatRowNutrientValue(int32_t row, int32_t nutrientId) const
{
    WER::Assert(row < mItems->CompositionCount(),
                QStringLiteral("FIA9889832-%1/%2").arg(row).arg(Grid().Rows() - 1));
    const CompositionRef& c = mItems->CompositionSlot(row);
    if (!c)
        return QString();
    return CalcFunctions::FormatValueDP(c->nutrient(nutrientId), QStringLiteral("?"), 2, -1);
}

QString FooditemsArray::IngredientLabelText(int32_t row) const
{
    WER::Assert(row < mItems->CompositionCount(),
                QStringLiteral("FIA9889832-%1/%2").arg(row).arg(Grid().Rows() - 1));
    const CompositionRef& c = mItems->CompositionSlot(row);
    if (!c)
        return QString();
    const QString statement = c->IList()->listing(0, false, nullptr, 100.0f, QString());
    const QString declaration = c->IList()->DeclarationName();
    QString text;
    if (statement.isEmpty())
        text = declaration;
    else if (declaration.isEmpty())
        text = statement;
    else
        text = declaration + QStringLiteral(" [") + statement + QLatin1Char(']');
    return QStringLiteral("xx_") + text;
}

void FooditemsArray::RefreshRowNutrientCell(int32_t row)
{
    if (row == 0 || mSelectedNutrient < 0)
        return;
    GridModel& grid = Grid();
    const QString text = GetRowNutrientCellText(row, mSelectedNutrient).toString();
    if (Cell(row, FoodItemsModel::kNutrientCol) != text)
        SetCell(row, FoodItemsModel::kNutrientCol, text);
    const bool bold = grid.RowOutlineLevel(row) != 0;
    if (grid.Cell(GridModel::CellProperty::FontBold, row, FoodItemsModel::kNutrientCol).toBool() != bold)
        grid.SetCell(GridModel::CellProperty::FontBold, row, FoodItemsModel::kNutrientCol, row, FoodItemsModel::kNutrientCol, bold);
}

void FooditemsArray::SumIngredientRows(int32_t row, Composition& comp)
{
    const ScopedCount nesting(mNestingDepth);
    if (mNestingDepth >= kMaxNesting) {
        comp.SetNutrients2Unknown(CalcFunctions::kUnknown);
        return;
    }
    comp.SetNutrients2Zero();
    DBCC* db = HostDatabase();
    for (int32_t i = row + 1; i < Grid().Rows() && mItems->IsIngredient(i); ++i) {
        if (!mItems->CompositionSlot(i) || StartsWith(Cell(i, FoodItemsModel::kFoodCol), '='))
            ResolveRowFood(db, i, true, false);
        if (const CompositionRef c = mItems->CompositionSlot(i))
            comp.Add(c);
    }
}

QString FooditemsArray::GroupFoodKey(const QString& tag) const
{
    return GroupFoodKeyAt(tag, 0);
}

QString FooditemsArray::GroupFoodKeyAt(const QString& tag, int32_t depth) const
{
    const int32_t first = FindGroupStart(tag);
    if (first < 0 || depth >= kMaxNesting)
        return QStringLiteral("-1");
    if (IsReferenceRow(first))
        return GroupFoodKeyAt(ReferencedGroupTag(first), depth + 1);
    return Cell(first, FoodItemsModel::kFoodIdCol);
}

QString FooditemsArray::GroupFoodFrequency(const QString& tag, const QString& foodName) const
{
    const int32_t first = FindGroupStart(tag);
    if (first < 0)
        return QStringLiteral("-32");
    for (int32_t row = first; row < Grid().Rows(); ++row) {
        if (GroupTagOfRow(row).compare(tag, Qt::CaseInsensitive) != 0)
            return QStringLiteral("-32");
        if (Cell(row, FoodItemsModel::kFoodCol).trimmed().compare(foodName, Qt::CaseInsensitive) == 0)
            return Cell(row, FoodItemsModel::kFreqCol);
    }
    return QString();
}

QString FooditemsArray::DropLeadingChars(const QString& text, int32_t n) { return text.mid(n); }

bool FooditemsArray::IsGroupTagText(const QString& text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed.startsWith(QLatin1Char('['));
}

bool FooditemsArray::AnyNodeChecked(const QTreeWidgetItem* node)
{
    for (int i = 0; node && i < node->childCount(); ++i) {
        const QTreeWidgetItem* child = node->child(i);
        if (child->checkState(0) == Qt::Checked || AnyNodeChecked(child))
            return true;
    }
    return false;
}

QString FooditemsArray::RowShareOfTotalText(int32_t row, int32_t nutrientId) const
{
    const CompositionRef& c = mItems->CompositionSlot(row);
    const CompositionRef total = CalculatedAnalysis();
    if (!c || !total)
        return QStringLiteral("?%");
    const float share = CalcFunctions::MultiplyValues(
        100.0f, CalcFunctions::DivideValues(c->nutrient(nutrientId), total->nutrient(nutrientId)));
    if (CalcFunctions::IsUnknown(share) || share < 0.0f || share > 100.0f)
        return QStringLiteral("?%");
    return CalcFunctions::FormatValueDP(share, QStringLiteral("?"), 0, -1) + QLatin1Char('%');
}

QString FooditemsArray::RowPer100gContributionText(int32_t row, int32_t nutrientId) const
{
    const CompositionRef& c = mItems->CompositionSlot(row);
    const CompositionRef total = CalculatedAnalysis();
    if (!c || !total)
        return QStringLiteral("?");
    const float value =
        CalcFunctions::DivideValues(CalcFunctions::MultiplyValues(c->nutrient(nutrientId), 100.0f), total->Weight());
    return CalcFunctions::FormatValueDP(value, QStringLiteral("?"), 0, -1);
}
