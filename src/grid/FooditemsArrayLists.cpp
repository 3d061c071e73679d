// The in-cell food and measure lists and the calendar: how the grid answers
// their events, how a list is given room and placed under the edited cell,
// and the retention-factor window the grid opens for its rows.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/TextWidthCtl.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "docmodel/DocumentClass.h"
#include "grid/FoodItemsLists.h"
#include "grid/FoodSelectionList.h"
#include "grid/InterviewPrompt.h"
#include "grid/MeasuresListBox.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QCalendarWidget>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int32_t kListLines = FoodItemsLists::kListLines;

}  // namespace

void FooditemsArray::ConnectListEvents()
{
    if (mFoodList) {
        connect(mFoodList, &FoodSelectionList::AfterScroll, this,
                [this] { Handle("FIEditLB_AfterScroll", [this] { FIEditLB_AfterScroll(); }); });
        connect(mFoodList, &FoodSelectionList::Click, this,
                [this] { Handle("FIEditLB_Click", [this] { FIEditLB_Click(); }); });
        connect(mFoodList, &FoodSelectionList::DblClick, this,
                [this] { Handle("FIEditLB_DblClick", [this] { AcceptEditorEntry(); }); });
        connect(mFoodList, &FoodSelectionList::MouseUp, this,
                [this] { Handle("FIEditLB_MouseUp", [this] { FIEditLB_MouseUp(); }); });
        connect(mFoodList, &FoodSelectionList::QlistClick, this, [this](const QString& word) {
            Handle("FIEditLB_QlistClick", [&] { FIEditLB_QlistClick(word); });
        });
        connect(mFoodList, &FoodSelectionList::SmartFilterComplete, this, [this](const QString& text) {
            Handle("FIEditLB_SmartFilterComplete", [&] { FIEditLB_SmartFilterComplete(text); });
        });
    }
    connect(mMeasuresList, &MeasuresListBox::AmountChanged, this, [this](const QString& text) {
        Handle("FIMeasuresLB_AmountChanged", [&] { FIMeasuresLB_AmountChanged(text); });
    });
    connect(mMeasuresList, &MeasuresListBox::Click, this,
            [this] { Handle("FIMeasuresLB_Click", [this] { FIMeasuresLB_Click(); }); });
    connect(mMeasuresList, &MeasuresListBox::DblClick, this,
            [this] { Handle("FIMeasuresLB_DblClick", [this] { FIMeasuresLB_Click(); }); });
    if (mPrompt)
        connect(mPrompt, &InterviewPrompt::ButtonClick, this,
                [this](int16_t& index) { Handle("Prompt_ButtonClick", [&] { Prompt_ButtonClick(index); }); });
    connect(mCalendar, &QCalendarWidget::clicked, this,
            [this](QDate date) { Handle("Calendar_DateClick", [&] { Calendar_DateClick(date); }); });
}

// ---- Events of the lists and the calendar -----------------------------------------------------

void FooditemsArray::FIEditLB_AfterScroll() { mEditCtrl->setFocus(); }

void FooditemsArray::FIEditLB_Click()
{
    mEditCtrl->setFocus();
    // An ordinary entry leaves the user typing; a wizard entry is a choice by itself.
    if (!mFoodList || !mFoodList->IsWizardSelected())
        return;
    FocusGrid();
    bool leaving = false;
    EndCellEdit(leaving);
    AdvanceAfterEntry();
}

void FooditemsArray::FIEditLB_MouseUp() { FocusGrid(); }

void FooditemsArray::FIEditLB_QlistClick(const QString& word)
{
    const int n = static_cast<int>(mEditCtrl->text().size());
    mEditCtrl->setText(FoodItemsLists::WithQuickListWord(mEditCtrl->text(), word));
    mEditCtrl->setSelection(n + 1, static_cast<int>(word.size()));
}

void FooditemsArray::FIEditLB_SmartFilterComplete(const QString& text)
{
    mEditCtrl->setText(text + QLatin1Char(' '));
    mEditCtrl->deselect();
    mEditCtrl->setCursorPosition(static_cast<int>(mEditCtrl->text().size()));
}

void FooditemsArray::FIMeasuresLB_AmountChanged(const QString& text) { mEditCtrl->setText(text); }

void FooditemsArray::FIMeasuresLB_Click()
{
    FocusGrid();
    // A click with nothing typed only moves the keyboard.
    if (mEditCtrl->text().trimmed().isEmpty())
        return;
    bool leaving = false;
    EndCellEdit(leaving);
    AdvanceAfterEntry();
}

void FooditemsArray::Calendar_DateClick(const QDate& date)
{
    mEditCtrl->setText(FoodItemsLists::CalendarDayText(date));
    HideCalendar();
    bool leaving = false;
    EndCellEdit(leaving);
    AdvanceAfterEntry();
}

void FooditemsArray::ApplyFoodListValue()
{
    WER::Assert(mFoodList != nullptr, QStringLiteral("FIA87872321"));
    const QString value = mFoodList->value().trimmed();
    WER::Assert(!value.isEmpty(), QStringLiteral("FIA87872321"));
    mEditCtrl->setText(FoodItemsLists::FoodListEntry(value, mFoodList->BaseQName()));
    mEditCtrl->setCursorPosition(static_cast<int>(mEditCtrl->text().size()));
    mFoodList->SetFilter(mEditCtrl->text());
}

// ---- Placing a list under the edited cell ------------------------------------------------------

void FooditemsArray::MakeRoomBelowEditedCell()
{
    GridModel& grid = Grid();
    const FoodItemsLists::Room room = FoodItemsLists::RoomBelow(mEditRow, grid.Rows(), mGrid->TopRow(), mGrid->BottomRow());
    if (room.growTo > 0)
        SetRows(room.growTo);
    if (room.showRow >= 0)
        grid.ShowCell(room.showRow, std::clamp(mEditCol, 0, grid.Cols() - 1));
}

void FooditemsArray::ShowFoodList()
{
    if (!mFoodList)
        return;
    mFoodList->SetSearchExcludeStatusSettings(0);
    // A document that never stored the choice takes its foods from the database alone.
    bool allowDataSources = false;
    if (mDocHost && mDocHost->Doc()) {
        const QVariant allow = mDocHost->Doc()->DataProperty(u"AllowFoodSelectionsFromDataSources");
        allowDataSources = !allow.isNull() && mDocHost->Doc()->AllowFoodSelectionsFromDatasources();
    }
    mFoodList->SetSearchIncludeStatusSettings(FoodItemsLists::FoodSearchIncludeStatus(allowDataSources));
    mFoodList->Clear();
    MakeRoomBelowEditedCell();
    mFoodList->SetHeaderPrompt(QString());
    mFoodList->SetIsInterviewMode(InInterviewMode());
    mTextWidthCtl->SetFont(mGrid->font());
    FoodItemsLists::Widths widths = FoodItemsLists::FoodListWidths(
        mTextWidthCtl->TextWidth(QStringLiteral("a")), mTextWidthCtl->TextWidth(QStringLiteral("A")));
    PlaceListEditor(mFoodList, widths.minimum, kListLines, widths.preferred);
}

void FooditemsArray::ShowMeasuresList()
{
    MakeRoomBelowEditedCell();
    FoodItemsLists::Widths widths = FoodItemsLists::MeasuresListWidths(mMeasuresList->TextWidth());
    mMeasuresList->SetIsInterviewMode(InInterviewMode());
    PlaceListEditor(mMeasuresList, widths.minimum, kListLines, widths.preferred);
}

// ---- The retention-factor window -------------------------------------------------------------------

void FooditemsArray::ShowRetentionFactorsDialog()
{
    if (mRFDlg)
        return;
    const int32_t row = Grid().Row();
    mRFDlg = new RetentionFactorsDlg(Server::Instance().RetentionFactorProfiles(), this);
    connect(mRFDlg, &RetentionFactorsDlg::RetentionFactorChanged, this,
            [this] { Handle("mRFDlg_RetentionFactorChanged", [this] { mRFDlg_RetentionFactorChanged(); }); });
    connect(mRFDlg, &RetentionFactorsDlg::Scroll, this,
            [this] { Handle("mRFDlg_Scroll", [this] { mRFDlg_Scroll(); }); });
    connect(mRFDlg, &RetentionFactorsDlg::Unloaded, this,
            [this] { Handle("mRFDlg_Unloaded", [this] { mRFDlg_Unloaded(); }); });
    mRFDlg->SetRetentionFactorID(RetentionFactorID(row));
    mRFDlg->SetScrollBarMax(static_cast<int16_t>(UsedRowCount() - 1));
    mRFDlg->SetScrollbarValue(static_cast<int16_t>(row));
    QString title;
    if (mDocHost && mDocHost->Doc())
        if (auto* dbcc = dynamic_cast<DBCC*>(mDocHost->DB()); dbcc && dbcc->DBClass())
            title = dbcc->DBClass()->FoodNameFromId(foodid(row), false);
    mRFDlg->SetTitle(title);
    mRFDlg->show();
}

void FooditemsArray::CloseRetentionFactorsDialog()
{
    RetentionFactorsDlg* dialog = mRFDlg;
    if (!dialog)
        return;
    dialog->setVisible(false);
    dialog->Unload();
    if (mRFDlg == dialog) {
        mRFDlg = nullptr;
        dialog->deleteLater();
    }
}
