/*
 * Lets the user pick a nutrient and type a target, hands both to the document, and stays open
 * until a search succeeds or the user cancels. FindQtyRequest holds the document, the nutrient id
 * and the row, and FindQtyFrm keeps its controls in step with it. Find must set the document
 * first, because choosing a nutrient and submitting both go through it; it then runs the modal
 * loop. In that loop the handlers report their exceptions through WER, and do nothing once WER is
 * terminating.
 */
#include "grid/window/FindQtyFrm.h"

#include "controls/DBCC.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/HourglassScope.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "grid/window/SelectNutrientDlg.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

const QString FindQtyFrm::kModule = QStringLiteral("FindQtyFrm");
const QString FindQtyFrm::kSettingsSection = QStringLiteral("FindQtyFrm");

namespace {

const QString kNoSolution = QStringLiteral("Unable to find a solution.");
const QString kComponentPrefix = QStringLiteral("Component:");

// The window as designed, in twips: client area, margins and the controls'
// sizes. Linux fonts are often larger than the design's, so each control
// gets at least the room its text needs.
constexpr int kClientWidth = 3915;
constexpr int kClientHeight = 1365;
constexpr int kLeftMargin = 180;
constexpr int kTopMargin = 180;
constexpr int kRightMargin = 120;
constexpr int kBottomMargin = 90;
constexpr int kNutrientBoxWidth = 2160;
// The gaps are the distance between two designed positions less the size of the control between
// them: here 3465 - 1248 - 2160 = 57 twips.
constexpr int kPickerButtonGap = 3465 - 1248 - kNutrientBoxWidth;
// The grid layout adds its horizontal spacing after this column too, so the gap comes off along
// with the margin: 1248 - 180 - 57 = 1011 twips.
constexpr int kCaptionColumn = 1248 - kLeftMargin - kPickerButtonGap;
constexpr int kBoxHeight = 285;
constexpr int kPickerButtonWidth = 330;
constexpr int kNutValWidth = 720;
constexpr int kCommandWidth = 1140;
constexpr int kCommandHeight = 330;
constexpr int kCommandGap = 2655 - 1395 - kCommandWidth;
// 540 - 192 - 285 leaves 63 twips between the two rows; the command row below gets 945 - 540 - 285
// = 120.
constexpr int kRowGap = 540 - 192 - kBoxHeight;
constexpr int kCommandRowGap = 945 - 540 - kBoxHeight;

using Twips::ToPixels;

}  // namespace

// ---- The request ----------------------------------------------------------------

std::shared_ptr<Nutrients> FindQtyRequest::Catalogue() const
{
    DebugMod::Proc trace(4133001);
    if (!m_doc || !m_doc->db2())
        return nullptr;
    return m_doc->db2()->Nutrients();
}

bool FindQtyRequest::CanFind(const QString& targetText)
{
    return !VariantConvert::Trim(targetText).isEmpty() && VariantConvert::IsNumeric(QVariant(targetText));
}

QString FindQtyRequest::SetNutrient(int32_t id)
{
    DebugMod::Proc trace(4133002);
    // Kept before the catalogue is consulted, so the id stays chosen whatever the lookup gives.
    m_nutId = id;
    const std::shared_ptr<::Nutrients> catalogue = Catalogue();
    WER::Assert(catalogue != nullptr, QStringLiteral("SU87897"));
    const QString key = QString::number(id);
    if (catalogue->Exists(key))
        return catalogue->Item(key)->name;
    // An id of 9999 that the catalogue lacks is shown as "Component:9999".
    return kComponentPrefix + key;
}

bool FindQtyRequest::Submit(const QString& targetText)
{
    DebugMod::Proc trace(4133003);
    float target = CalcFunctions::ParseCodedValue(targetText);
    // Starts false, so a search that leaves it untouched counts as no solution.
    bool success = false;
    m_doc->FindQty(m_nutId, target, m_row, success);
    return success;
}

// ---- The window -----------------------------------------------------------------

FindQtyFrm::FindQtyFrm(QWidget* parent)
    : QDialog(parent),
      m_label1(new QLabel(QStringLiteral("Nutrient"), this)),
      m_nutrientBox(new QLineEdit(this)),
      m_selectNutrientBtn(new QPushButton(QStringLiteral("..."), this)),
      m_label2(new QLabel(QStringLiteral("Value/100g"), this)),
      m_nutVal(new QLineEdit(this)),
      m_findCmd(new QPushButton(QStringLiteral("&Find"), this)),
      m_cancelCmd(new QPushButton(QStringLiteral("&Cancel"), this))
{
    DebugMod::Proc trace(4133010);
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Find Quantity"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_nutrientBox->setObjectName(QStringLiteral("NutrientBox"));
    m_selectNutrientBtn->setObjectName(QStringLiteral("SelectNutrientBtn"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_nutVal->setObjectName(QStringLiteral("NutVal"));
    m_findCmd->setObjectName(QStringLiteral("FindCmd"));
    m_cancelCmd->setObjectName(QStringLiteral("CancelCmd"));

    m_nutrientBox->setReadOnly(true);
    // Without focus the box is skipped by Tab; the nutrient changes only through the picker
    // button.
    m_nutrientBox->setFocusPolicy(Qt::NoFocus);
    ControlInfo::SetBackColour(m_nutrientBox, palette().color(QPalette::Window));
    m_label2->setBuddy(m_nutVal);
    // Editable once Find has a document to search.
    m_nutVal->setReadOnly(true);
    m_findCmd->setDefault(true);
    m_findCmd->setEnabled(false);
    // In a QDialog an autoDefault button takes over Enter when it gets the focus. With that off
    // for Cancel and the picker, Enter stays with Find.
    m_cancelCmd->setAutoDefault(false);
    m_selectNutrientBtn->setAutoDefault(false);

    connect(m_nutVal, &QLineEdit::textChanged, this, &FindQtyFrm::NutVal_Change);
    connect(m_selectNutrientBtn, &QPushButton::clicked, this, &FindQtyFrm::SelectNutrientBtn_Click);
    connect(m_findCmd, &QPushButton::clicked, this, &FindQtyFrm::FindCmd_Click);
    connect(m_cancelCmd, &QPushButton::clicked, this, &FindQtyFrm::CancelCmd_Click);

    // A failure in the styling is reported and goes no further, so the window is still laid out
    // with the fonts it has by then.
    try {
        GlobalX::ApplyFormStyle(this);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Form_Load"));
    }
    // Sized after the style has set the fonts.
    LayOut();
}

// The controls are children of the dialog, so Qt deletes them with it.
FindQtyFrm::~FindQtyFrm() = default;

// Gives each control the larger of its designed size and what its text needs in the current font,
// then sizes the window the same way. It installs the window's layout, and a widget takes only
// one, so it is to run once.
void FindQtyFrm::LayOut()
{
    DebugMod::Proc trace(4133011);
    const QFontMetrics metrics(font());
    // Some fonts report a wide average character; a small letter is a
    // steadier unit of padding.
    const int pad = metrics.horizontalAdvance(QLatin1Char('x'));
    // One height for both boxes and the picker button, so that they line up in their rows.
    const int boxHeight = std::max(ToPixels(kBoxHeight), m_nutVal->sizeHint().height());

    m_label1->setMinimumWidth(std::max(ToPixels(kCaptionColumn), m_label2->sizeHint().width() + pad));
    m_nutrientBox->setMinimumSize(ToPixels(kNutrientBoxWidth), boxHeight);
    m_selectNutrientBtn->setFixedSize(
        std::max(ToPixels(kPickerButtonWidth), metrics.horizontalAdvance(m_selectNutrientBtn->text()) + 2 * pad),
        boxHeight);
    // Room for any target a person types, such as "1234.567".
    m_nutVal->setFixedSize(
        std::max(ToPixels(kNutValWidth), metrics.horizontalAdvance(QStringLiteral("00000.000")) + 2 * pad), boxHeight);
    for (QPushButton* command : {m_findCmd, m_cancelCmd})
        command->setMinimumSize(std::max(ToPixels(kCommandWidth), command->sizeHint().width()),
                                std::max(ToPixels(kCommandHeight), command->sizeHint().height()));

    // Made without a parent: addLayout below passes it, like the command row, to the window's
    // layout, which then owns it.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(ToPixels(kPickerButtonGap));
    grid->setVerticalSpacing(ToPixels(kRowGap));
    grid->addWidget(m_label1, 0, 0);
    grid->addWidget(m_nutrientBox, 0, 1);
    grid->addWidget(m_selectNutrientBtn, 0, 2);
    grid->addWidget(m_label2, 1, 0);
    grid->addWidget(m_nutVal, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(ToPixels(kCommandGap));
    // The stretch comes before the buttons and so pushes them to the right edge.
    commands->addStretch(1);
    commands->addWidget(m_findCmd);
    commands->addWidget(m_cancelCmd);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ToPixels(kLeftMargin), ToPixels(kTopMargin), ToPixels(kRightMargin),
                               ToPixels(kBottomMargin));
    layout->setSpacing(ToPixels(kCommandRowGap));
    layout->addLayout(grid);
    layout->addLayout(commands);
    // Takes up spare height below the buttons, so that a taller window does not spread the rows
    // apart.
    layout->addStretch(1);

    // Asked only once everything has been added, as it covers the margins, the spacing and each
    // control's minimum.
    const QSize needed = layout->minimumSize();
    resize(std::max(ToPixels(kClientWidth), needed.width()), std::max(ToPixels(kClientHeight), needed.height()));
}

void FindQtyFrm::Find(DocumentClass* doc)
{
    DebugMod::Proc trace(4133012);
    // Comes before SetNutrient, which asserts that the document's database has a catalogue.
    m_request.SetDocument(doc);
    m_nutVal->setReadOnly(false);
    SetNutrient(FindQtyRequest::kFirstNutrientId);
    // Called directly because textChanged fires only when the text changes, and nothing here
    // changes it.
    ApplyEnableRule();
    DebugMod::MarkLine(4133121);
    Win32API::RestoreWindowPlacement(this, kSettingsSection, true, -1, -1, -1, -1, true);
    m_nutVal->setFocus();
    exec();
    // exec returns only when the window has ended, so the placement is saved after a found
    // quantity and after Cancel alike.
    Win32API::SaveWindowPlacement(this, kSettingsSection);
}

void FindQtyFrm::DisableUI()
{
    DebugMod::Proc trace(4133013);
    setEnabled(false);
    // Disabling the window already disables its children in effect. Disabling each one explicitly
    // as well keeps them disabled even if the window is enabled again.
    for (QWidget* control : findChildren<QWidget*>())
        control->setEnabled(false);
}

void FindQtyFrm::SetNutrient(int32_t id)
{
    DebugMod::Proc trace(4133014);
    m_nutrientBox->setText(m_request.SetNutrient(id));
    // Setting the text leaves the cursor at its end, which would scroll a long name; this shows
    // its beginning.
    m_nutrientBox->setCursorPosition(0);
}

void FindQtyFrm::ApplyEnableRule() { m_findCmd->setEnabled(FindQtyRequest::CanFind(m_nutVal->text())); }

void FindQtyFrm::NutVal_Change()
{
    DebugMod::Proc trace(4133015);
    if (WER::Terminating())
        return;
    // Qt does not support exceptions thrown out of a slot into its event loop, so each handler
    // catches its own.
    try {
        ApplyEnableRule();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("NutVal_Change"));
    }
}

void FindQtyFrm::SelectNutrientBtn_Click()
{
    DebugMod::Proc trace(4133016);
    if (WER::Terminating())
        return;
    try {
        SelectNutrientDlg picker;
        picker.SelectNutrient(m_request.Catalogue(), true);
        // A cancelled pick leaves both the chosen id and the name shown as they were.
        if (!picker.Cancelled())
            SetNutrient(picker.nutid());
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("SelectNutrientBtn_Click"));
    }
}

void FindQtyFrm::FindCmd_Click()
{
    DebugMod::Proc trace(4133017);
    if (WER::Terminating())
        return;
    try {
        bool success = false;
        {
            // The block ends the busy scope before the message is shown or the window closes, and
            // also when Submit throws.
            HourglassScope busy(this);
            success = m_request.Submit(m_nutVal->text());
        }
        DebugMod::MarkLine(4133171);
        if (success) {
            done(QDialog::Accepted);
            return;
        }
        // After a miss the window stays open with the typed target, so the user can change it and
        // search again.
        GlobalX::ShowInfo(kNoSolution, QString());
        m_nutVal->setFocus();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("FindCmd_Click"));
    }
}

void FindQtyFrm::CancelCmd_Click()
{
    DebugMod::Proc trace(4133018);
    if (WER::Terminating())
        return;
    try {
        // Calls done, not reject: reject is overridden to call this handler, and the two would
        // call each other without end.
        done(QDialog::Rejected);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("CancelCmd_Click"));
    }
}

// Goes through the handler, so it shares the terminating check and the error report.
void FindQtyFrm::reject() { CancelCmd_Click(); }
