// The recalculation driver: passes over the rows in the background and the
// binding to the document host.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

#include "controls/DBCC.h"
#include "documents/DocumentControl.h"
#include "documents/FoodSelectionList.h"
#include "documents/MeasuresListBox.h"
#include "platform/GridModel.h"

#include <QTimer>

void FooditemsArray::Refresh2(bool recalcAll, bool)
{
    mRecalcTimer->stop();
    if (!mDocHost)
        return;
    if (recalcAll)
        mRowComps.assign(static_cast<size_t>(Grid().Rows()), nullptr);
}

void FooditemsArray::SetIsBackgroundRecalc(bool)
{}

bool FooditemsArray::IsRecalculating() const
{ return {}; }

void FooditemsArray::CancelRefresh()
{
    mRecalcTimer->stop();
}

void FooditemsArray::RecalcAnalysis(bool)
{}

void FooditemsArray::RecalcWithProgress(bool)
{}

void FooditemsArray::ScheduleRecalc()
{}

void FooditemsArray::RefreshChangedRows()
{}

CompositionRef FooditemsArray::CalculatedAnalysis() const
{ return {}; }

void FooditemsArray::SetCalculatedAnalysis(const CompositionRef&)
{}

void FooditemsArray::ApplyCalcMethod(int32_t, DocumentClass*, bool, bool)
{}

void FooditemsArray::BindDocumentHost(DocumentControl* host)
{
    mDocHost = host;
    DBCC* dbcc = nullptr;
    if (host && host->Doc())
        dbcc = dynamic_cast<DBCC*>(host->DB());
    if (mFoodList)
        mFoodList->SetDatabaseControl(dbcc);
    mMeasuresList->SetDatabaseControl(dbcc);
}

QObject* FooditemsArray::FindOverridesPane() const
{ return {}; }

void FooditemsArray::ShowRowsInfo(const QString&)
{}

bool FooditemsArray::IsPercentQuantitiesOnly() const
{ return {}; }

bool FooditemsArray::IsPercentQuantitiesAllowed() const
{ return {}; }

void FooditemsArray::RecalcTimer_Timer()
{}
