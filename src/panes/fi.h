#pragma once
// The read-only view of a document's food items that reports and the Word
// publisher read through the document window. The window makes one and binds
// it to its food-items grid; every member answers from that grid at the
// moment it is asked. A member asked before the view is bound is a fault of
// the program ("FI881", "FI8853" for NumServes2), except FoodNutVal, which
// raises the missing-object error to its caller.

#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>

class FooditemsArray;

class fi
{
public:
    void SetFoodItems(FooditemsArray* grid);
    // The bound grid; null until bound or once the grid is gone.
    FooditemsArray* FoodItems() const;

    // Grid rows up to the last used one, the header counted (1 when empty).
    int16_t Count() const;
    QVariant Cell(int16_t row, int16_t col) const;
    // The row's value of the nutrient as text, two decimals, "?" unknown;
    // empty for a row without a composition.
    QString FoodNutVal(int16_t row, int32_t nutid) const;
    // Always 9999, whatever is asked.
    QVariant ItemNutrient(const QVariant& unused) const;
    QString ColHeader(int16_t col) const;
    int32_t ColWidth(int16_t col) const;
    bool ColHidden(int16_t col) const;
    QString ItemName(int16_t row) const;
    QVariant NumServes() const;
    float NumServes2() const;
    float ServeWeight() const;
    float ServeVolume() const;
    float ServesPerPack() const;
    bool IsNumberOfServes() const;
    QVariant YieldPercent() const;
    float yieldpercent2() const;
    float YieldWeight() const;
    bool IsYieldPercent() const;

private:
    FooditemsArray* Bound(const char* tag = "FI881") const;

    QPointer<FooditemsArray> mGrid;
};
