// The person details pane: its controls, their places, the pane's
// appearance and its layout on resize.

#include "panes/PersonInfo.h"

#include "controls/DBCC.h"
#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "platform/ControlPlacement.h"
#include "platform/SystemColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Rows of the pane in twips.
constexpr double kRow1 = 60;
// Rows within a block are 420 apart: 315 for the field and a gap of 105. Each position is a
// constant of its own, so moving one row or line means moving those below it by hand.
constexpr double kRow2 = 480;
constexpr double kRow3 = 900;
constexpr double kLine1 = 1300;
constexpr double kRow4 = 1380;
constexpr double kLine2 = 1800;
constexpr double kRow5 = 1880;
constexpr double kRow6 = 2300;
constexpr double kRow7 = 2720;
constexpr double kLine3 = 3195;
constexpr double kFieldHeight = 315;
constexpr double kLineLeft = 60;
// The note beside the energy requirement, right of its box.
constexpr double kNoteLeft = 4800;
constexpr double kDesignWidth = 7320;
// One pixel of a separator line's border.
constexpr double kLineBorder = 15;

// Takes the top of the row, not of the label. The label starts 30 lower and is 255 high, which
// centres it on a box of 315 (30 + 255 + 30): on kRow1 the box covers 60 to 375 and the label 90
// to 345.
QLabel* NewLabel(QWidget* pane, const char* name, const QString& caption, double left, double top, double width)
{
    auto* label = new QLabel(caption, pane);
    label->setObjectName(QLatin1String(name));
    ControlPlacement::Move(label, left, top + 30, width, 255);
    return label;
}

// A maxLength of 0 keeps Qt's own limit. The pane owns the box, as it does every control made by
// these helpers.
QLineEdit* NewBox(QWidget* pane, const char* name, double left, double top, double width, int maxLength = 0)
{
    auto* box = new QLineEdit(pane);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    ControlPlacement::Move(box, left, top, width, kFieldHeight);
    return box;
}

// A box that shows a derived value: no border, locked, skipped by Tab.
QLineEdit* NewDisplayBox(QWidget* pane, const char* name, double left, double top, double width)
{
    QLineEdit* box = NewBox(pane, name, left, top, width);
    // The missing frame is also a mark: UserControl_AmbientChanged tells a derived box from an
    // entry box by it, and gives only frameless ones the pane's background.
    box->setFrame(false);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// An editable list accepts text that is not among its items; NoInsert keeps Enter from adding that
// text to the list.
QComboBox* NewList(QWidget* pane, const char* name, double left, double top, double width, bool editable)
{
    auto* combo = new QComboBox(pane);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    ControlPlacement::Move(combo, left, top, width, kFieldHeight);
    return combo;
}

QFrame* NewLine(QWidget* pane, const char* name, double top)
{
    auto* line = new QFrame(pane);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    ControlPlacement::Move(line, kLineLeft, top, kDesignWidth - 2 * kLineLeft, 2 * kLineBorder);
    return line;
}

}  // namespace

// The order matters. BuildControls comes first because the later steps use the pointers in mUi.
// The method list is filled and its first item chosen before ConnectHandlers, so this initial
// choice cannot set off a handler connected there. The size and colours follow once there are
// controls to adjust.
PersonInfo::PersonInfo(QWidget* parent) : UserControl(QStringLiteral("PersonInfo"), parent)
{
    BuildControls();
    ShowEnergyRequirement();
    // The list is not editable, so where IsMenuvale() holds, the user has no way to pick the
    // measured method. The equations are item 0 in both cases, which the index set below relies
    // on.
    FillList(mUi.EnergyCalculationMethod, MainModule::IsMenuvale()
                                              ? QStringList{QStringLiteral("NRV Equations")}
                                              : QStringList{QStringLiteral("NRV Equations"),
                                                            QStringLiteral("Calculate from RMR measurement")});
    mUi.EnergyCalculationMethod->setCurrentIndex(0);
    ConnectHandlers();
    SetWidth(kDesignWidth);
    // 3195 + 2 * 15 = 3225 twips, the same height ApplyLayout reaches for the full layout from the
    // place of Line3.
    SetHeight(kLine3 + 2 * kLineBorder);
    SetBackColor(AmbientBackColor());
    Refresh2();
    ShowRMRControls();
}

// Creates each control once, as a child of the pane, and records it in mUi, which holds plain
// pointers and frees nothing. Captions, limits and places are set here; which controls show later
// is up to ApplyLayout and the Show routines.
void PersonInfo::BuildControls()
{
    Controls& u = mUi;
    u.DOBLabel = NewLabel(this, "DOBLabel", QStringLiteral("Age (years):"), 60, kRow1, 1100);
    u.Age = NewBox(this, "Age", 1200, kRow1, 1000, 3);
    u.Age->setToolTip(QStringLiteral("Age in years (used for calculating NRVs)."));
    // Lies exactly over the age box, so only one of the two may show at a time. It starts hidden,
    // and ApplyLayout makes the choice. Ten characters just hold a date such as 01/02/1980.
    u.DOB = NewBox(this, "DOB", 1200, kRow1, 1000, 10);
    u.DOB->setToolTip(QStringLiteral("Date of Birth (dd/mm/yyyy)"));
    u.DOB->hide();
    u.Label4 = NewLabel(this, "Label4", QStringLiteral("Gender:"), 2400, kRow1, 800);
    u.Sex = NewList(this, "Sex", 3240, kRow1, 1500, false);
    u.Sex->setToolTip(QStringLiteral("Gender (used for calculating NRVs)."));

    u.Wlabel = NewLabel(this, "Wlabel", QStringLiteral("Weight (kg):"), 60, kRow2, 1100);
    u.Weight = NewBox(this, "Weight", 1200, kRow2, 900, 5);
    u.Weight->setToolTip(QStringLiteral("Weight (used for calculating NRVs)."));
    u.HeightLabel = NewLabel(this, "HeightLabel", QStringLiteral("Height (cm):"), 2200, kRow2, 1180);
    u.PHeight = NewBox(this, "PHeight", 3400, kRow2, 900, 5);
    u.PHeight->setToolTip(QStringLiteral("Height (used for calculating NRVs)."));
    u.BMILabel = NewLabel(this, "BMILabel", QStringLiteral("BMI:"), 4440, kRow2, 500);
    u.BMILabel->setToolTip(QStringLiteral("Body Mass Index (BMI)"));
    u.BMIBox = NewDisplayBox(this, "BMIBox", 5000, kRow2 + 30, 800);

    u.PregnancyLabel = NewLabel(this, "PregnancyLabel", QStringLiteral("Pregnancy:"), 60, kRow3, 1100);
    u.Pregnancy = NewList(this, "Pregnancy", 1200, kRow3, 1900, false);
    u.Pregnancy->setToolTip(QStringLiteral("Stage of pregnancy (used for calculating NRVs)."));
    u.LLabel = NewLabel(this, "LLabel", QStringLiteral("&Lactating"), 3540, kRow3, 900);
    u.IsLactating = new QCheckBox(this);
    u.IsLactating->setObjectName(QStringLiteral("IsLactating"));
    u.IsLactating->setToolTip(QStringLiteral("Lactating (used for calculating NRVs)."));
    // Only the box shows; the label beside it names it and gives it its
    // access key.
    u.IsLactating->setAccessibleName(QStringLiteral("Lactating"));
    u.LLabel->setBuddy(u.IsLactating);
    ControlPlacement::Move(u.IsLactating, 3240, kRow3 + 30, 270, 255);

    u.Line1 = NewLine(this, "Line1", kLine1);

    u.EENameLabel = NewLabel(this, "EENameLabel", QStringLiteral("Activity:"), 60, kRow4, 1100);
    u.EENAme = NewList(this, "EENAme", 1200, kRow4, 2200, true);
    u.EENAme->setToolTip(QStringLiteral("Level of activity (used for calculating estimated energy requirements)."));
    u.ActivityCmd = new QPushButton(QStringLiteral("..."), this);
    u.ActivityCmd->setObjectName(QStringLiteral("ActivityCmd"));
    ControlPlacement::Move(u.ActivityCmd, 3440, kRow4, 360, kFieldHeight);
    u.PALLabel = NewLabel(this, "PALLabel", QStringLiteral("PAL:"), 4440, kRow4, 500);
    u.PALLabel->setToolTip(QStringLiteral("Physical Activity Level (PAL)"));
    u.EEFactorBox = NewDisplayBox(this, "EEFactorBox", 5000, kRow4 + 30, 800);
    u.EEFactorBox->setToolTip(QStringLiteral("Activity factor calculated from activity and gender."));

    u.Line2 = NewLine(this, "Line2", kLine2);

    u.LabelA = NewLabel(this, "LabelA", QStringLiteral("Calculate Energy Requirement using:"), 60, kRow5, 3400);
    u.EnergyCalculationMethod = NewList(this, "EnergyCalculationMethod", 3500, kRow5, 2900, false);
    u.RMRLabel = NewLabel(this, "RMRLabel", QStringLiteral("RMR (kJ):"), 4800, kRow6, 900);
    u.RMRLabel->setToolTip(QStringLiteral("Resting Metabolic Rate (measured)"));
    u.RMRBox = NewList(this, "RMRBox", 5700, kRow6, 1000, true);

    u.LabelC = NewLabel(this, "LabelC", QStringLiteral("Basal Metabolic Rate (BMR):"), 60, kRow6, 3400);
    u.LabelC->setToolTip(QStringLiteral("Basal Metabolic Rate (BMR)"));
    u.BMRBox = NewDisplayBox(this, "BMRBox", 3500, kRow6 + 30, 1200);
    // The caption and tooltip name the requirement shown (ShowEnergyRequirement).
    u.LabelB = NewLabel(this, "LabelB", QString(), 60, kRow7, 3400);
    u.EEBox = NewDisplayBox(this, "EEBox", 3500, kRow7 + 30, 1200);
    u.EnergyNote = new QLabel(this);
    u.EnergyNote->setObjectName(QStringLiteral("EnergyNote"));
    u.EnergyNote->setWordWrap(true);
    u.EnergyNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The note gets 7320 - 4800 - 60 = 2460 by 3195 - 2720 - 30 = 445 twips. It therefore ends at
    // 2720 + 445 = 3165, where Line3 begins, and longer text has to wrap within that.
    ControlPlacement::Move(u.EnergyNote, kNoteLeft, kRow7, kDesignWidth - kNoteLeft - kLineLeft,
                           kLine3 - kRow7 - 2 * kLineBorder);
    u.EnergyNote->hide();

    u.Line3 = NewLine(this, "Line3", kLine3 - 2 * kLineBorder);

    u.RefreshTimer = new QTimer(this);
    u.RefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    // Sets the interval only; the timer does not run yet. A later start() without an argument uses
    // this value, while start(msec) replaces it.
    u.RefreshTimer->setInterval(500);

    // Each call puts its second control right after its first, so the chain has to be built from
    // front to back. The age and date boxes are both in it, as Tab passes over whichever is
    // hidden. The derived boxes take no focus and are left out.
    setTabOrder(u.Age, u.DOB);
    setTabOrder(u.DOB, u.Sex);
    setTabOrder(u.Sex, u.Weight);
    setTabOrder(u.Weight, u.PHeight);
    setTabOrder(u.PHeight, u.Pregnancy);
    setTabOrder(u.Pregnancy, u.IsLactating);
    setTabOrder(u.IsLactating, u.EENAme);
    setTabOrder(u.EENAme, u.ActivityCmd);
    setTabOrder(u.ActivityCmd, u.EnergyCalculationMethod);
    setTabOrder(u.EnergyCalculationMethod, u.RMRBox);
}

// Asks the parent for its window, not the pane: a pane without a parent is its own window and
// would return itself instead of null.
QWidget* PersonInfo::GetParentForm() const
{
    QWidget* container = parentWidget();
    return container ? container->window() : nullptr;
}

// mDBCC is a QPointer, so this turns null by itself once the database control is destroyed.
// Callers have to test the result.
DBCC* PersonInfo::DatabaseControl() const { return mDBCC.data(); }

// Hides the base class method and calls it first. The colour number is resolved against the
// application palette for this widget before it goes to the boxes, so BuildControls must have run.
void PersonInfo::SetBackColor(int32_t colour)
{
    UserControl::SetBackColor(colour);
    const QColor resolved = SystemColours::Resolve(colour, QApplication::palette(this));
    for (QWidget* box : std::initializer_list<QWidget*>{mUi.EEFactorBox, mUi.BMRBox, mUi.EEBox, mUi.BMIBox,
                                                        mUi.ActivityCmd})
        ControlInfo::SetBackColour(box, resolved);
}

void PersonInfo::SetBorderStyle(int32_t style)
{
    mBorderStyle = style;
    update();
}

// Stretches the lines and the note to 60 twips short of the right edge. At a width of 7320, x2 is
// 7260, a line gets 7260 - 60 = 7200 and the note 7260 - 4800 = 2460. Below 4860 the note's width
// would turn negative, so it is held at 0.
void PersonInfo::UserControl_Resize()
{
    const double x2 = std::max(0.0, ScaleWidth() - kLineLeft);
    for (QFrame* line : {mUi.Line1, mUi.Line2, mUi.Line3})
        ControlPlacement::SetWidth(line, std::max(0.0, x2 - ControlPlacement::Left(line)));
    ControlPlacement::SetWidth(mUi.EnergyNote, std::max(0.0, x2 - kNoteLeft));
    // Keeps the date box over the age box, so that swapping them in ApplyLayout moves nothing on
    // the pane.
    ControlPlacement::Move(mUi.DOB, ControlPlacement::Left(mUi.Age), ControlPlacement::Top(mUi.Age), ControlPlacement::Width(mUi.Age), ControlPlacement::Height(mUi.Age));
    QPalette palette = mUi.DOB->palette();
    // Copies the text colour alone; the date box keeps the rest of its palette.
    palette.setColor(QPalette::Text, mUi.Age->palette().color(QPalette::Text));
    mUi.DOB->setPalette(palette);
}

void PersonInfo::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font")) {
        FollowAmbientFont();
        return;
    }
    if (propertyName != QLatin1String("BackColor"))
        return;
    const int32_t ambient = AmbientBackColor();
    // The qualified call sets the pane's own colour without the box list in
    // PersonInfo::SetBackColor; the loop below finds the controls to recolour by their type.
    UserControl::SetBackColor(ambient);
    const QColor resolved = SystemColours::Resolve(ambient, QApplication::palette(this));
    for (QObject* contained : ControlInfo::Controls(this)) {
        if (auto* check = qobject_cast<QCheckBox*>(contained))
            ControlInfo::SetBackColour(check, resolved);
        else if (auto* box = qobject_cast<QLineEdit*>(contained);
                 box && !box->hasFrame() && !qobject_cast<QComboBox*>(box->parentWidget()))
            // The text part of an editable list has no frame of its own
            // either, but is an entry box: it keeps the entry background.
            ControlInfo::SetBackColour(box, resolved);
    }
}

// Shows the controls of the layout the pane loaded in: only the sex and
// the age or date box in interview mode.
void PersonInfo::ApplyLayout()
{
    // The loop sets one visibility for the whole group, so the Show calls further down have to
    // come after it: run earlier, whatever they show or hide among these controls would be
    // overwritten.
    const bool full = !InInterviewMode;
    for (QWidget* control : std::initializer_list<QWidget*>{
             mUi.EENameLabel, mUi.Wlabel, mUi.HeightLabel, mUi.BMILabel, mUi.PALLabel, mUi.PregnancyLabel,
             mUi.LabelA, mUi.LabelB, mUi.LabelC, mUi.LLabel, mUi.Weight, mUi.PHeight, mUi.BMIBox, mUi.EENAme,
             mUi.EEFactorBox, mUi.Pregnancy, mUi.IsLactating, mUi.RMRBox, mUi.EnergyCalculationMethod, mUi.EEBox,
             mUi.BMRBox, mUi.ActivityCmd, mUi.Line1, mUi.Line2, mUi.Line3})
        control->setVisible(full);
    ShowEnergyRequirement();
    // With the design places, interview mode ends just under the sex list, 60 + 315 + 50 = 425
    // twips, and the full layout at 3165 + 30 + 30 = 3225.
    if (InInterviewMode)
        SetHeight(ControlPlacement::Top(mUi.Sex) + ControlPlacement::Height(mUi.Sex) + 50);
    else
        SetHeight(ControlPlacement::Top(mUi.Line3) + ControlPlacement::Height(mUi.Line3) + 2 * kLineBorder);
    // Text in the date box wins over the age box even in the full layout, so a person stored with
    // a date of birth is shown by it. With an empty date box, the full layout shows the age and
    // interview mode still shows the date box. The two visibilities are opposites, since both
    // boxes share one place.
    const bool dateBox = !mUi.DOB->text().isEmpty() || InInterviewMode;
    mUi.DOB->setVisible(dateBox);
    mUi.Age->setVisible(!dateBox);
    mUi.DOBLabel->setText(dateBox ? QStringLiteral("DOB:") : QStringLiteral("Age (Years):"));
    ShowRMRControls();
    ShowActivityListButton();
}
