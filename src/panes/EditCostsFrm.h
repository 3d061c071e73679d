#pragma once
// The "Costs" window: a costs grid and nothing more.

#include <QWidget>

class CostsGrid;

class EditCostsFrm : public QWidget
{
    Q_OBJECT
public:
    explicit EditCostsFrm(QWidget* parent = nullptr);

    CostsGrid* Grid() const { return mGrid; }

private:
    CostsGrid* mGrid = nullptr;
};
