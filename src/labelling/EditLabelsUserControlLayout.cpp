// The label editor's tabs and panels, its layout in twips, its colours and
// the compliance warning.

#include "labelling/EditLabelsUserControl.h"

#include "controls/DBCC.h"
#include "controls/HLine.h"
#include "controls/TabStrip2.h"
#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "data/DBClassSchema.h"
#include "documents/KalorvaneCC1.h"
#include "labelling/CharacterisingIngredients.h"
#include "labelling/CountryOfOriginComboBox.h"
#include "labelling/LabelGroupsCtl.h"
#include "labelling/LabelNutrientsLB.h"
#include "platform/Captions.h"
#include "platform/ControlPlacement.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace Place = ControlPlacement;

namespace {

// The panels' colour where the desktop's visual styles are on.
const QColor kPanelColour(250, 250, 250);
// The country box is never wider than this.
constexpr double kMaxCountryWidth = 3000;

// A position never left of or above the panel's edge; sizes below 0 are 0
// by the placement itself.
double AtLeastZero(double value) { return std::max(0.0, value); }

using Place::Bottom;

}  // namespace

// ---- Tabs ------------------------------------------------------------------------------------

void EditLabelsUserControl::InitLayout()
{
    const bool secondProduct = MainModule::IsMenuvale();
    QWidget* const productFields[] = {
        mUi.ShowPerServeCheckBox,     mUi.ShowDICheckbox,          mUi.ShowPer100mlCheckbox,
        mUi.ShowServeSizeCB,          mUi.ShowServesPerPackCB,     mUi.StorageInstructionsLB,
        mUi.PreparationInstructionsTB, mUi.LabelFootnotesBox,      mUi.StorageInstructionsLabel,
        mUi.PreparationInstructionsLabel, mUi.LabelFootnotesLabel,
    };
    for (QWidget* field : productFields)
        field->setVisible(!secondProduct);
    // The second product labels with the general fields alone.
    if (secondProduct)
        mUi.Tabs->SetTabCount(1);
    mUi.LabelPropFrame->show();
    StackAdvancedRows();
}

void EditLabelsUserControl::SetTabs()
{
    const int16_t selected = mUi.Tabs->SelectedTab();
    const QString key = selected < 0 ? QString() : mUi.Tabs->TabKey(selected);
    const QString caption = selected < 0 ? QString() : mUi.Tabs->TabCaption(selected);
    for (QWidget* panel : mUi.TabFrames) {
        const QString tag = ControlInfo::Tag(panel);
        panel->setVisible(selected >= 0 && (tag == key || tag == caption));
        panel->raise();
    }
}

// Databases of the standard edition have none of these columns.
void EditLabelsUserControl::ShowStorableFields()
{
    const std::shared_ptr<DBClass> db = mDoc->GetDBCC() ? mDoc->GetDBCC()->DBClass() : nullptr;
    const struct {
        const char* column;
        std::initializer_list<QWidget*> fields;
    } storedIn[] = {
        {"CountryOfOrigin", {mUi.Label9, mUi.CountryOfOrigin}},
        {"CountryOfOriginStatementType", {mUi.Label9, mUi.CountryOfOrigin}},
        {"ShelfLifeDays", {mUi.Label15, mUi.ShelfLifeDays}},
        {"ShelfLifeType", {mUi.Label13, mUi.DateMarkingTypeCB}},
        {"SecondaryShelfLifeDays", {mUi.Label20, mUi.SecondaryShelfLifeDays, mUi.Label7}},
        {"NetWeight", {mUi.Label3, mUi.NettWeightBox}},
    };
    QSet<QWidget*> unstorable;
    for (const auto& field : storedIn)
        if (!db || !db->HasColumn(DBClassSchema::kDocuments, QString::fromLatin1(field.column)))
            unstorable.unite(QSet<QWidget*>(field.fields));
    for (const auto& field : storedIn)
        for (QWidget* widget : field.fields)
            widget->setVisible(!unstorable.contains(widget));
    StackAdvancedRows();
}

// The Advanced panel's rows stand one under the other from the top: a row
// the database cannot store is hidden, and the rows under it close up.
void EditLabelsUserControl::StackAdvancedRows()
{
    constexpr double kCaptionDrop = 30;
    constexpr double kRuleGap = 150;
    constexpr double kCheckGap = 15;
    constexpr double kMessageGap = 60;
    const struct {
        QWidget* caption;
        std::initializer_list<QWidget*> inputs;
        double height;
    } rows[] = {
        {mUi.Label9, {mUi.CountryOfOrigin}, Place::Height(mUi.CountryOfOrigin) + kCountryRowGap},
        {mUi.Label15, {mUi.ShelfLifeDays}, kAdvancedRowStep},
        {mUi.Label13, {mUi.DateMarkingTypeCB}, kAdvancedRowStep},
        {mUi.Label20, {mUi.SecondaryShelfLifeDays}, kAdvancedRowStep},
        {mUi.Label3, {mUi.NettWeightBox}, kAdvancedRowStep},
    };
    double top = 0;
    for (const auto& row : rows) {
        if (row.caption->isHidden())
            continue;
        Place::SetTop(row.caption, top + kCaptionDrop);
        for (QWidget* input : row.inputs)
            Place::SetTop(input, top);
        if (row.caption == mUi.Label20)
            Place::SetTop(mUi.Label7, top + kCaptionDrop);
        top += row.height;
    }
    mUi.SeparatorLine->SetTop(top);
    top += kRuleGap;
    for (QWidget* check : std::initializer_list<QWidget*>{mUi.ShowPerServeCheckBox, mUi.ShowServeSizeCB,
                                                         mUi.ShowServesPerPackCB}) {
        if (check->isHidden())
            continue;
        Place::SetTop(check, top);
        top += Place::Height(check) + kCheckGap;
    }
    Place::SetTop(mUi.ComplianceMsg, top + kMessageGap);
}

// ---- Layout ----------------------------------------------------------------------------------

void EditLabelsUserControl::UserControl_Resize()
{
    Handle("UserControl_Resize", [this] { ArrangeControls(); });
}

void EditLabelsUserControl::ArrangeControls()
{
    const double width = ScaleWidth();
    const double height = ScaleHeight();
    const double bottomBar = Place::Height(mUi.BPane);
    // The strip reaches 20 beyond the right edge; 20 stay free under the bar.
    mUi.Tabs->Move(20, 20, width, AtLeastZero(height - 40 - bottomBar));
    Place::Move(mUi.BPane, 0, mUi.Tabs->Top() + mUi.Tabs->Height(), width, bottomBar);

    const double clientLeft = mUi.Tabs->Left() + mUi.Tabs->Clientleft();
    const double clientTop = mUi.Tabs->Top() + mUi.Tabs->ClientTop();
    const double clientWidth = mUi.Tabs->ClientWidth();
    const double clientHeight = mUi.Tabs->ClientHeight();
    for (QWidget* panel : mUi.TabFrames)
        Place::Move(panel, clientLeft + 75, clientTop + 75, AtLeastZero(clientWidth - 150),
                    AtLeastZero(clientHeight - 150));
    const double panelHeight = Place::Height(mUi.TabFrames[0]);
    const double panelWidth = Place::Width(mUi.TabFrames[0]);

    // The general fields' frame fills its panel; its stretched fields end
    // where the panel does.
    Place::SetWidth(mUi.LabelPropFrame, panelWidth);
    for (QObject* object : ControlInfo::Controls(this)) {
        if (!object->isWidgetType() || ControlInfo::Tag(object) != QLatin1String("W"))
            continue;
        auto* control = static_cast<QWidget*>(object);
        Place::SetWidth(control, AtLeastZero(clientWidth - 150 - Place::Left(control)));
    }
    ArrangeNIPPanel(panelHeight);
    ArrangeIngredientsPanel(panelHeight);
    ArrangeAdvancedPanel();
    mUi.CountryOfOrigin->SetWidth(
        std::min(kMaxCountryWidth, AtLeastZero(clientWidth - 150 - mUi.CountryOfOrigin->Left())));
    // Centred in the panel.
    mUi.SeparatorLine->SetWidth(AtLeastZero(panelWidth - 2 * mUi.SeparatorLine->Left()));
}

void EditLabelsUserControl::ArrangeNIPPanel(double panelHeight)
{
    QWidget* bottom = mUi.NutrientsBottomPane;
    Place::Move(bottom, 0, AtLeastZero(panelHeight - Place::Height(bottom)), Place::Width(mUi.TabFrames[1]),
                Place::Height(bottom));
    LabelNutrientsLB* list = mUi.LabelNutrientsList;
    list->show();
    list->SetHeight(AtLeastZero(Place::Top(bottom) - list->Top() - 50));
}

void EditLabelsUserControl::ArrangeIngredientsPanel(double panelHeight)
{
    // The note takes the lines its text needs at the panel's width.
    QLabel* note = mUi.StatementNamesNote;
    if (note->width() > 0)
        Place::SetHeight(note, Twips::FromPixels(note->heightForWidth(note->width())));
    Place::SetTop(note, AtLeastZero(panelHeight - Place::Height(note)));
    QListWidget* components = mUi.CharacterisingComponentsLB;
    Place::SetTop(components, AtLeastZero(Place::Top(note) - Place::Height(components) - 50));
    QLabel* componentsLabel = mUi.CharacterisingComponentsLabel;
    Place::SetTop(componentsLabel, AtLeastZero(Place::Top(components) - Place::Height(componentsLabel)));
    QLabel* ingredientsLabel = mUi.LabelCharacterisingIngredients;
    Place::SetTop(ingredientsLabel, mUi.LabelGroupsLB->Top() + mUi.LabelGroupsLB->Height() + 50);
    CharacterisingIngredients* ingredients = mUi.CharacterisingIngredientsLB;
    ingredients->SetTop(Bottom(ingredientsLabel));
    ingredients->SetHeight(AtLeastZero(Place::Top(componentsLabel) - Bottom(ingredientsLabel) - 50));
}

// The Advanced panel's captions sit left of its inputs: the inputs move
// right as far as the widest caption needs, in the editor's font.
void EditLabelsUserControl::ArrangeAdvancedPanel()
{
    constexpr double kCaptionGap = 60;
    constexpr double kDaysGap = 60;
    QLabel* const captions[] = {mUi.Label9, mUi.Label15, mUi.Label13, mUi.Label20, mUi.Label3};
    double widest = 0;
    for (const QLabel* caption : captions)
        widest = std::max(widest, Twips::FromPixels(Captions::FittingWidth(caption)));
    const double inputLeft = std::max(kAdvancedInputLeft, std::ceil(widest) + kCaptionGap);
    for (QLabel* caption : captions)
        Place::SetWidth(caption, inputLeft - kCaptionGap);
    mUi.CountryOfOrigin->SetLeft(inputLeft);
    for (QWidget* input : std::initializer_list<QWidget*>{mUi.ShelfLifeDays, mUi.DateMarkingTypeCB,
                                                          mUi.SecondaryShelfLifeDays, mUi.NettWeightBox})
        Place::SetLeft(input, inputLeft);
    Place::SetWidth(mUi.DateMarkingTypeCB,
                    std::max(Place::Width(mUi.DateMarkingTypeCB),
                             std::ceil(Twips::FromPixels(mUi.DateMarkingTypeCB->sizeHint().width()))));
    Place::SetLeft(mUi.Label7, inputLeft + Place::Width(mUi.SecondaryShelfLifeDays) + kDaysGap);
    Place::SetWidth(mUi.Label7, std::ceil(Twips::FromPixels(Captions::FittingWidth(mUi.Label7))));
}

double EditLabelsUserControl::FittingWidth() const
{
    // The panels stand 75 inside the strip's client area and the strip 20
    // inside the editor; a stretched control keeps 150 free on its right.
    constexpr double kPanelRoom = 2 * 75 + 20 + 150;
    double panels = 0;
    for (const QWidget* panel : mUi.TabFrames) {
        for (const QWidget* control : panel->findChildren<QWidget*>()) {
            const bool captioned = qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control) ||
                                   qobject_cast<const QComboBox*>(control);
            if (!captioned || ControlInfo::Tag(control) == QLatin1String("W"))
                continue;
            if (const auto* label = qobject_cast<const QLabel*>(control); label && label->wordWrap())
                continue;
            // The parts of the panels' own controls (lists, the country box)
            // lay themselves out.
            bool own = false;
            for (const QWidget* up = control->parentWidget(); up && up != panel; up = up->parentWidget())
                own = own || qobject_cast<const UserControl*>(up) != nullptr;
            if (own)
                continue;
            const double left = Twips::FromPixels(control->parentWidget()->mapTo(panel, control->pos()).x());
            panels = std::max(panels, left + Twips::FromPixels(Captions::FittingWidth(control)));
        }
    }
    const QTabBar* tabs = mUi.Tabs->Tabs();
    const double tabRow = Twips::FromPixels(tabs->sizeHint().width()) + 2 * 20;
    return std::ceil(std::max(panels + kPanelRoom, tabRow));
}

// ---- Colours ---------------------------------------------------------------------------------

void EditLabelsUserControl::ApplyPanelColours()
{
    const QColor panelColour = GlobalX::IsThemeActive() ? kPanelColour : ControlInfo::BackColour(this);
    for (QWidget* panel : mUi.TabFrames)
        ControlInfo::SetBackColour(panel, panelColour);
    QWidget* const onPanels[] = {mUi.ShowDICheckbox,      mUi.ShowPer100mlCheckbox, mUi.ShowPerServeCheckBox,
                                 mUi.ShowServeSizeCB,     mUi.ShowServesPerPackCB,  mUi.NutrientsBottomPane,
                                 mUi.LabelPropFrame};
    for (QWidget* control : onPanels)
        ControlInfo::SetBackColour(control, kPanelColour);
}

void EditLabelsUserControl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (GlobalX::SameText(propertyName, QStringLiteral("Font")))
        FollowAmbientFont();
    SetBackColor(AmbientBackColor());
}

// ---- The compliance warning ------------------------------------------------------------------

void EditLabelsUserControl::RefreshComplianceMsg()
{
    QStringList missing;
    if (!mUi.ShowPerServeCheckBox->isChecked())
        missing << QStringLiteral("Per Serving column");
    if (!mUi.ShowServeSizeCB->isChecked())
        missing << QStringLiteral("Serving Size");
    if (!mUi.ShowServesPerPackCB->isChecked())
        missing << QStringLiteral("Servings Per Package");
    const QString text = missing.isEmpty()
                             ? QString()
                             : QStringLiteral("Warning: Label may not be fully compliant with code (no ") +
                                   missing.join(QStringLiteral(", ")) + QStringLiteral(").");
    mUi.ComplianceMsg->setText(text);
    mUi.ComplianceMsg->setVisible(!text.isEmpty());
    ControlInfo::SetForeColour(mUi.ComplianceMsg, QColor(255, 0, 0));
}
