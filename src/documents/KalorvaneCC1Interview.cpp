// The interview state of the window's document, the interview commands the
// main window passes on to the food-items grid, the review warnings of a
// study database's recall documents, the caption of the interview button,
// and the window's Edit menu on its host's menu bar.

#include "documents/KalorvaneCC1.h"

#include "controls/DocumentControl.h"
#include "core/AppEvents.h"
#include "grid/window/FooditemsArray.h"

#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>

bool KalorvaneCC1::IsInterviewMode() const { return mUi.Doc && mUi.Doc->IsInterviewMode(); }

void KalorvaneCC1::RestartInterview() { mUi.FoodItemsGrid->RestartInterview(); }

void KalorvaneCC1::SortFoodsIntoTimeOrder() { mUi.FoodItemsGrid->SortFoodsIntoTimeOrder(); }

// A new document of the saved interview's template, in the food-items pane
// at its first prompt: the window closes the saved one by opening it.
void KalorvaneCC1::StartNextInterview()
{
    bool numeric = false;
    const int32_t templateId = mUi.Doc->DataProperty(u"BasedOnTemplateID").toString().trimmed().toInt(&numeric);
    if (!numeric || !Database().DocExists(templateId))
        return;
    NewDoc(templateId);
    if (IsInterviewMode()) {
        SetView(kFoodItemsPane);
        mUi.FoodItemsGrid->ShowRowsAtCursor();
    }
    Q_EMIT NextInterviewStarted();
}

// The food records of a study database are finished interviews: they show
// the reviewer's warnings as soon as they open and again after each save.
void KalorvaneCC1::UpdateInterviewWarnings()
{
    FooditemsArray* grid = mUi.FoodItemsGrid;
    if (grid->Style() != 1 || !grid->IsPostInterviewProcessingDatabase())
        return;
    int32_t lastRow = -1;
    grid->UpdatePIPWarnings(1, lastRow);
    lastRow = -1;
    grid->UpdatePIPIngredientAndAdditionColourCoding(1, lastRow);
}

void KalorvaneCC1::FindFood(const QString& foodKey) { mUi.FoodItemsGrid->FindFood(foodKey); }

bool KalorvaneCC1::ShowMenuBar() const { return mUi.EditMenu->menuAction()->isVisible(); }

// The host keeps its own menus; the window's Edit menu never joins them,
// whatever is asked, and the grid decides about its own.
void KalorvaneCC1::SetShowMenuBar(bool value)
{
    mUi.EditMenu->menuAction()->setVisible(false);
    mUi.FoodItemsGrid->SetShowMenuBar(value);
}

void KalorvaneCC1::RefreshInterviewCommand(bool flag)
{
    QPalette palette = mUi.Info->palette();
    palette.setColor(QPalette::WindowText, flag ? QColor(255, 0, 0) : QColor(0, 0, 255));
    mUi.Info->setPalette(palette);
    mUi.StartInterviewCmd->setText(AppEvents::Instance().IsInterviewInProgress() ? kResumeInterviewCaption
                                                                                 : kStartInterviewCaption);
}
