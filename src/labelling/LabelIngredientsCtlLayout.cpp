// The arrangement of the ingredient labelling pane by its type, and the
// allergen bolding command.

#include "labelling/LabelIngredientsCtl.h"

#include "controls/HLine.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "labelling/AllergenStatementDlg.h"
#include "nutrition/IList.h"
#include "platform/ControlPlacement.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace Place = ControlPlacement;

// Sizes set below 0 are 0: the placement never gives a negative size.
using Place::Bottom;

// SetHeight inside ArrangeControls can lead back here, so the arrangement has to give the same
// result when it runs twice in a row.
void LabelIngredientsCtl::UserControl_Resize()
{
    Handle("UserControl_Resize", [this] { ArrangeControls(); });
}

// The other frames are placed from the top and bottom of mDNFrame, which itself only changes width
// here. They must be in place before ShowFramesOf runs, because its result is the edge of one of
// them, and the closing line and the pane's height are then worked out from that result.
void LabelIngredientsCtl::ArrangeControls()
{
    DebugMod::Proc trace(23104010);
    const double width = ScaleWidth();
    const double dnTop = Place::Top(mDNFrame);
    const double dnBottom = Bottom(mDNFrame);

    Place::SetWidth(mDNFrame, width);
    Place::Move(mISFrame, 0, dnBottom, width, Place::Height(mISFrame));

    const double right = Place::Left(mIngredientStatementBox) + Place::Width(mIngredientStatementBox) + 50;
    Place::SetWidth(mIngredientStatementBox, Place::Width(mIngredientTypeLB));
    // Hidden first, so the listing stays out of sight without the switch, and with it when there
    // is no text to show.
    mDefaultIngredientList->hide();
    if (IDESwitch()) {
        const double top = Place::Top(mIngredientStatementBox);
        Place::Move(mDefaultIngredientList, right, top, (Place::Width(mISFrame) - right - 50),
                    (Bottom(mIngredientStatementLT5Box) - top));
        mDefaultIngredientList->setVisible(!mDefaultIngredientList->toPlainText().isEmpty());
    }
    Place::SetLeft(mAllergenKeywordHelperCmd, Place::Left(mIlistNameBox) + Place::Width(mIlistNameBox) + 200);
    Place::SetTop(mAllergenKeywordHelperCmd, Place::Top(mIlistNameBox));

    Place::SetWidth(mIngredientStatementLT5Box,
                    (Place::Width(mISFrame) - Place::Left(mIngredientStatementBox) - 100));
    // Only the visibility follows the choice: the box keeps its place and mISFrame its height, so
    // the pane does not grow or shrink with it.
    mIngredientStatementLT5Box->setVisible(mLT5Type->currentIndex() == kAlternativeDeclaration);
    mLine1->SetWidth((width - 2 * mLine1->Left()));

    // The additive frame takes the place of mDNFrame and the ratio frame that of mISFrame.
    // ShowFramesOf never shows the first two together, and moves the ratio frame down when it
    // shows it with the statements.
    Place::Move(mACFrame, Place::Left(mDNFrame), dnTop, Place::Width(mDNFrame), Place::Height(mACFrame));
    Place::Move(mRCFrame, Place::Left(mISFrame), dnBottom, Place::Width(mISFrame), Place::Height(mRCFrame));

    const double bottom = ShowFramesOf(SelectedIngredientType());
    const double border = Twips::PixelTwips();
    // With the fields ending at 1800 the line goes to 2000; with the type list at 100 and a border
    // of 15, the height becomes 2100 + 15 = 2115.
    mLine2->Move(mLine1->Left(), bottom + 200, mLine1->Width(), border);
    // The margin under the bottom line is the one above the type list. The
    // height set here arranges the pane again, to the same height.
    const double height = Place::Top(mIngredientTypeLB) + mLine2->Top() + border;
    // The comparison ends the recursion: the nested arrangement finds the height already right and
    // does not set it again.
    if (Height() != height)
        SetHeight(height);
}

// Types that show no frame return the top of mDNFrame, so the closing line moves up into the
// unused space. A new type needs a case here that both sets the four frames and returns the bottom
// of the lowest one shown.
double LabelIngredientsCtl::ShowFramesOf(int32_t code)
{
    const auto show = [this](bool declaration, bool additive, bool statements, bool ratio) {
        mDNFrame->setVisible(declaration);
        mACFrame->setVisible(additive);
        mISFrame->setVisible(statements);
        mRCFrame->setVisible(ratio);
    };
    switch (code) {
    case IList::kNotSet:
        show(false, false, false, false);
        mAllergenKeywordsFrame->hide();
        return Place::Top(mDNFrame);
    case IList::kAdditive:
        show(false, true, false, false);
        return Bottom(mACFrame);
    case IList::kProcessingAid:
    case IList::kInedibleComponent:
        show(false, false, false, false);
        return Place::Top(mDNFrame);
    case IList::kSimpleIngredient:
        show(true, false, false, false);
        mAllergenKeywordsFrame->hide();
        return Bottom(mDNFrame);
    case IList::kSubRecipe:
        show(false, false, false, false);
        mAllergenKeywordsFrame->hide();
        return Place::Top(mDNFrame);
    case IList::kCompoundFromIngredients:
        show(true, false, false, false);
        return Bottom(mDNFrame);
    case IList::kCompoundFromOverrides:
        show(true, false, true, false);
        return Bottom(mISFrame);
    case IList::kReconstituted:
        show(true, false, true, true);
        // ArrangeControls left the ratio frame level with mISFrame. If that frame starts at 1000
        // and is 1500 high, the ratio frame moves to 2500, and a height of 400 gives a bottom of
        // 2900.
        Place::Move(mRCFrame, Place::Left(mISFrame), Bottom(mISFrame), Place::Width(mISFrame), Place::Height(mRCFrame));
        return Bottom(mRCFrame);
    default:
        // A code without a case is reported; if the call returns, the frames keep their visibility
        // and the height is that of a pane without fields.
        WER::FatalError(QStringLiteral("LIC278237"), true);
        return Place::Top(mDNFrame);
    }
}

void LabelIngredientsCtl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (GlobalX::SameText(propertyName, QStringLiteral("Font")))
        FollowAmbientFont();
    const QColor colour = GlobalX::ToQColor(AmbientBackColor());
    for (QObject* object : ControlInfo::Controls(this)) {
        // The widget test comes first because the static_cast below checks nothing. Text boxes and
        // combo boxes keep their own background.
        if (!object->isWidgetType() || ControlInfo::IsTextBox(object) || qobject_cast<QComboBox*>(object))
            continue;
        ControlInfo::SetBackColour(static_cast<QWidget*>(object), colour);
    }
    SetBackColor(AmbientBackColor());
}

// ---- The allergen bolding command ------------------------------------------------------------

void LabelIngredientsCtl::AllergenStatementHelper()
{
    DebugMod::Proc trace(23104011);
    AllergenStatementDlg dialog(this);
    // The dialog is handed the texts and the boxes stay untouched until OK, so cancelling has
    // nothing to undo.
    dialog.SetAllergenStatementGE5(mIngredientStatementBox->toPlainText());
    dialog.SetAllergenStatementLT5(mIngredientStatementLT5Box->toPlainText());
    dialog.SetDeclarationName(mIlistNameBox->text());
    dialog.exec();
    if (dialog.IsCancelled())
        return;
    // The boxes' change events write the document.
    mIngredientStatementBox->setPlainText(dialog.AllergenStatementGE5());
    mIngredientStatementLT5Box->setPlainText(dialog.AllergenStatementLT5());
    mIlistNameBox->setText(dialog.DeclarationName());
}
