#pragma once
// A costing grid of raw materials: name, cost, quantity, measure and
// edible-portion factor, one row each. So far it lays out its columns and a
// sample row, and follows its container's font; nothing is loaded or stored.

#include "platform/UserControl.h"

#include <cstdint>

class GridView;

class CostsGrid : public UserControl
{
    Q_OBJECT
public:
    static constexpr int32_t kRows = 10;
    static constexpr int32_t kCols = 5;

    explicit CostsGrid(QWidget* parent = nullptr);

    // The text of a cell; row 0 holds the captions, columns run 0 to 4.
    QString Text(int32_t row, int32_t col) const;
    GridView* Costs() const { return mCosts; }

protected:
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    GridView* mCosts = nullptr;
};
