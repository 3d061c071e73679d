// Rows of the food lists: pictures, order, value cells, drag, nutrient cache.

#include "foodlists/FoodListRows.h"

#include "controls/DBCC.h"
#include "controls/OLEDragDropObject.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

#include <QColor>
#include <QDrag>
#include <QMimeData>
#include <QPainter>

namespace FoodListRows {

namespace {

// The status bit of the open database's own foods.
constexpr int32_t kOwnFoodBit = 0x80;

QString CellText(float value) { return CalcFunctions::FormatValue(value, QStringLiteral("?"), QStringLiteral("0.00"), -1); }

}  // namespace

// The number must lie from 1 to kRowImageCount, because number - 1 indexes the colour table.
QPixmap FoodRowImage(int32_t number)
{
    static const QColor colours[kRowImageCount] = {QColor(76, 153, 0), QColor(230, 140, 20), QColor(40, 100, 190),
                                                   QColor(130, 130, 130), QColor(150, 80, 160)};
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared before the shape is drawn; the corners
    // stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colours[number - 1].darker(140));
    painter.setBrush(colours[number - 1]);
    // The 11-pixel shape starts at 2.5, which leaves 2.5 on each side of the 16 pixels.
    if (number == 4)
        painter.drawRect(QRectF(2.5, 2.5, 11, 11));
    else
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return pixmap;
}

bool SelectWholeRow(GridModel& grid)
{
    if (grid.Row() < 1 || (grid.Col() == kColName && grid.RowSel() == grid.Row() && grid.ColSel() == kColPer100gDW))
        return false;
    // Must be read before Select, which moves the cursor to the name column and would make the
    // answer false each time.
    const bool cursorMoves = grid.Col() != kColName;
    grid.Select(grid.Row(), kColName, grid.Row(), kColPer100gDW);
    return cursorMoves;
}

// As numbers "9" sorts before "10", and "1" equals "1.0". A "?" cell is text and so sorts after
// the numbers.
int CompareGeneric(const QString& a, const QString& b)
{
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return x < y ? -1 : (x > y ? 1 : 0);
    if (aNumber != bNumber)
        return aNumber ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

void WriteNutrientCells(GridModel& grid, int32_t row, DBCC& dbcc, const QString& key, int32_t nutrient)
{
    float per100g = 0;
    float perMJ = 0;
    float per100gDry = 0;
    float weightPerUnit = 0;
    float kJPerUnit = 0;
    QVariant units;
    QString quantity = QStringLiteral("100G");
    // The call fills its arguments by reference. Only the three values are used here; the units
    // and per-unit figures are received because the signature asks for them.
    dbcc.NutVal(key, nutrient, per100g, perMJ, per100gDry, units, weightPerUnit, kJPerUnit, quantity);
    grid.SetTextMatrix(row, kColPer100g, CellText(per100g));
    grid.SetTextMatrix(row, kColPerMJ, CellText(perMJ));
    grid.SetTextMatrix(row, kColPer100gDW, CellText(per100gDry));
}

// The caller owns the returned object until StartFoodDrag hands it to a QDrag.
QMimeData* FoodDragData(const QString& databasePath, const QString& key)
{
    OLEDragDropObject payload;
    payload.Setdbpath(databasePath);
    payload.Add(key.trimmed());
    if (!payload.CarryProblem().isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    payload.ToMimeData(*data);
    return data;
}

void StartFoodDrag(QWidget* source, QMimeData* data)
{
    if (!data)
        return;
    // The drag takes over the data and Qt disposes of the drag object itself, so neither is
    // deleted here. The source must be the widget the drag starts from.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

bool PrepareNutrientCache(DBCC& dbcc, const QString& section, int32_t& excludeMask)
{
    // With the bit set or no database there is nothing to prepare, and the search may run at once.
    if ((excludeMask & kOwnFoodBit) != 0 || !dbcc.DBClass())
        return false;
    bool cancelled = false;
    bool updated = false;
    dbcc.DBClass()->UpdateNutrientDataCache(cancelled, updated);
    if (cancelled) {
        // The cache is not offered again until the host sets the mask anew.
        excludeMask |= kOwnFoodBit;
        // Written only while the setting is still true, so later cancellations do not store it
        // again.
        if (Win32API::GetBoolSetting(section, QStringLiteral("CancelFirstUse"), true))
            Win32API::SaveBoolSetting(section, QStringLiteral("CancelFirstUse"), false);
    }
    // After a cancellation the bit set above makes the next call return false, so the timer's
    // retry reaches the search instead of asking again.
    return cancelled || updated;
}

}  // namespace FoodListRows
