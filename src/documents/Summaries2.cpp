/*
 * Holds what the document window hands the pane and turns bursts of refresh requests into one
 * repaint: Refresh2 and SetView only arm a single-shot timer, and the work happens when it fires.
 * The grid and goals pointers read null once those objects are gone; the reference values are a
 * plain pointer, so their owner has to outlive this use.
 */
#include "documents/Summaries2.h"

#include "data/DBClass.h"
#include "documents/FooditemsArray.h"
#include "documents/GoalsGrid.h"

#include <QTimer>

namespace {

constexpr int kRefreshDelayMs = 20;
constexpr int32_t kDefaultView = 0;

}  // namespace

Summaries2::Summaries2(QWidget* parent)
    : CaptionPane(QStringLiteral("Summaries2"), QStringLiteral("Analysis"), parent), mRefreshTimer(new QTimer(this))
{
    mRefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    mRefreshTimer->setSingleShot(true);
    mRefreshTimer->setInterval(kRefreshDelayMs);
    connect(mRefreshTimer, &QTimer::timeout, this, [this] { Handle("RefreshTimer_Timer", [this] { RefreshTimer_Timer(); }); });
}

Summaries2::~Summaries2() = default;

void Summaries2::Init(std::shared_ptr<DBClass> db, FooditemsArray* grid, RDIS* rdis, GoalsGrid* goals)
{
    mDB = std::move(db);
    mGrid = grid;
    mRDIS = rdis;
    mGoals = goals;
}

FooditemsArray* Summaries2::FoodItems() const { return mGrid.data(); }

GoalsGrid* Summaries2::Goals() const { return mGoals.data(); }

void Summaries2::Refresh2(bool full)
{
    if (full)
        mIsFullRefreshPending = true;
    // Starting a running timer restarts it, so the 20 ms count from the latest request.
    mRefreshTimer->start();
}

bool Summaries2::IsRefreshPending() const { return mRefreshTimer->isActive(); }

void Summaries2::SetView(int32_t view)
{
    mView = view;
    Refresh2(false);
}

void Summaries2::SetDefaultView() { mView = kDefaultView; }

void Summaries2::RefreshTimer_Timer()
{
    mIsFullRefreshPending = false;
    update();
}
