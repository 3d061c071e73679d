#pragma once
// The analysis pane of a document window: the document's analysed values
// against reference values and goals, in one of its views.
//
// So far the pane keeps what its window hands it and the requests it gets:
// the database, the food-items grid, the reference values and the goals
// pane it shows, its view, and a refresh that runs on its own timer 20 ms
// after it was asked for, so that several requests in a row make one
// refresh. It shows its caption.

#include "controls/CaptionPane.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class DBClass;
class FooditemsArray;
class GoalsGrid;
class QTimer;
class RDIS;

class Summaries2 : public CaptionPane
{
    Q_OBJECT
public:
    explicit Summaries2(QWidget* parent = nullptr);
    ~Summaries2() override;

    // Binds the pane to a database (or none), the grid that supplies the
    // values, the reference values and the goals pane.
    void Init(std::shared_ptr<DBClass> db, FooditemsArray* grid, RDIS* rdis, GoalsGrid* goals);
    std::shared_ptr<DBClass> Database() const { return mDB; }
    FooditemsArray* FoodItems() const;
    RDIS* ReferenceValues() const { return mRDIS; }
    GoalsGrid* Goals() const;

    // Schedules a refresh 20 ms later; full marks the pending refresh as a
    // full one (a later plain request keeps it full).
    void Refresh2(bool full);
    bool IsRefreshPending() const;
    bool IsFullRefreshPending() const { return mIsFullRefreshPending; }

    // The view shown; writing re-applies it and refreshes the pane.
    int32_t View() const { return mView; }
    void SetView(int32_t view);
    // Returns to the default view, the first.
    void SetDefaultView();

    // The nutrient id of the selected row as text; "" when the row carries
    // none (the pane has no rows yet).
    QString NutrientId() const { return QString(); }
    // The ingredient name of the selected row of the ingredient list; "".
    QString iname() const { return QString(); }

    // Test driver: selects each tab of the pane in turn; the pane has no
    // tabs of its own yet.
    void TestCycleTabs() {}

Q_SIGNALS:
    // The selection in the analysis grid changed.
    void Change();

private:
    void RefreshTimer_Timer();

    std::shared_ptr<DBClass> mDB;
    QPointer<FooditemsArray> mGrid;
    RDIS* mRDIS = nullptr;
    QPointer<GoalsGrid> mGoals;
    QTimer* mRefreshTimer;
    bool mIsFullRefreshPending = false;
    int32_t mView = 0;
};
