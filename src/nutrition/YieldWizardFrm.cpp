/*
 * Runs a modal dialog in which text typed into one of three boxes goes to a YieldWizard, which
 * holds the values. A keystroke passes eventFilter first; once the box takes it, textEdited calls
 * Box_Change, which hands the text to the wizard, and the wizard's Changed signal has ShowBoxes
 * copy the wizard's texts back. GetYield prepares the wizard, blocks in exec and then reads the
 * result from the wizard, so a handler that closes the dialog without a yield has to tell the
 * wizard before the dialog ends.
 */
#include "nutrition/YieldWizardFrm.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/Win32API.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

const QString YieldWizardFrm::kModule = QStringLiteral("YieldWizardFrm");

namespace {

// The dialog as it was designed, in twips.
constexpr int kMargin = 135;
constexpr int kLabelWidth = 930;
constexpr int kWideLabelWidth = 1155;  // "Weight Change:"
constexpr int kBoxLeft = 1440;
constexpr int kBoxTop = 135;
constexpr int kBoxWidth = 960;
constexpr int kBoxHeight = 285;
constexpr int kRowPitch = 360;
constexpr int kUnitGap = 30;
constexpr int kButtonTop = 1305;
constexpr int kButtonWidth = 870;
constexpr int kButtonHeight = 330;
constexpr int kButtonGap = 75;
constexpr int kLabelGap = 60;

using Twips::ToPixels;

// The character code a keystroke types into a box, or -1 when it types
// none (arrows, Delete, shortcuts, Enter and Escape, which go to the
// dialog's buttons): those the box handles itself.
int16_t TypedKeyCode(const QKeyEvent* key)
{
    // Backspace is tested ahead of the text, because its text is a control character that the
    // isPrint test below would turn into -1.
    constexpr int16_t kBackspace = 8;
    if (key->key() == Qt::Key_Backspace)
        return kBackspace;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return -1;
    // Units from U+8000 up come out negative. U+FFFF, the one that would equal -1, is not
    // printable and has already been turned away, so -1 keeps its single meaning.
    return static_cast<int16_t>(text.at(0).unicode());
}

QLabel* NewLabel(QWidget* owner, const QString& text)
{
    auto* label = new QLabel(text, owner);
    label->setObjectName(QStringLiteral("Label"));
    return label;
}

QLineEdit* NewBox(QWidget* owner, const QString& name)
{
    auto* box = new QLineEdit(owner);
    // Box_Change builds its error source from this name, as in "RawWeight_Change".
    box->setObjectName(name);
    return box;
}

}  // namespace

YieldWizardFrm::YieldWizardFrm(QWidget* owner)
    : QDialog(owner),
      m_wizard(new YieldWizard(this))
{
    DebugMod::Proc trace(4143101);
    setObjectName(QStringLiteral("YieldWizardFrm"));
    setWindowTitle(QStringLiteral("Weight Change"));
    setModal(true);
    // The box and button pointers have no value until this call, so the connections below and
    // Form_Load must follow it.
    CreateControls();
    connect(m_wizard, &YieldWizard::Changed, this, &YieldWizardFrm::ShowBoxes);
    for (QLineEdit* box : {m_rawWeight, m_finalWeight, m_yieldPercent}) {
        box->installEventFilter(this);
        // textEdited fires for the user's edits only, not for setText. ShowBoxes can therefore
        // write to the boxes without coming back here and starting a loop.
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) { Box_Change(box, text); });
    }
    connect(m_okCmd, &QPushButton::clicked, this, &YieldWizardFrm::OKCmd_Click);
    connect(m_cancelCmd, &QPushButton::clicked, this, &YieldWizardFrm::CancelCmd_Click);
    Form_Load();
}

void YieldWizardFrm::CreateControls()
{
    DebugMod::Proc trace(4143102);
    m_rawLabel = NewLabel(this, QStringLiteral("Raw Weight:"));
    m_rawWeight = NewBox(this, QStringLiteral("RawWeight"));
    m_rawUnit = NewLabel(this, QStringLiteral("g"));
    m_finalLabel = NewLabel(this, QStringLiteral("Final Weight:"));
    m_finalWeight = NewBox(this, QStringLiteral("FinalWeight"));
    m_finalUnit = NewLabel(this, QStringLiteral("g"));
    m_percentLabel = NewLabel(this, QStringLiteral("Weight Change:"));
    m_yieldPercent = NewBox(this, QStringLiteral("YieldPercent"));
    m_percentUnit = NewLabel(this, QStringLiteral("%"));
    m_rawLabel->setBuddy(m_rawWeight);
    m_finalLabel->setBuddy(m_finalWeight);
    m_percentLabel->setBuddy(m_yieldPercent);

    m_okCmd = new QPushButton(QStringLiteral("OK"), this);
    m_okCmd->setObjectName(QStringLiteral("OKCmd"));
    m_okCmd->setDefault(true);
    m_cancelCmd = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    // Without this, Cancel would become the default button whenever it had the focus, and Enter
    // would cancel.
    m_cancelCmd->setAutoDefault(false);

    // The final weight comes first: the dialog opens ready for it.
    setTabOrder(m_finalWeight, m_yieldPercent);
    // Each call places its second widget right after its first, so the chain holds only if the
    // calls run in this order.
    setTabOrder(m_yieldPercent, m_okCmd);
    setTabOrder(m_okCmd, m_cancelCmd);
    setTabOrder(m_cancelCmd, m_rawWeight);
}

// The style goes on before LayOut because LayOut measures size hints, and the boxes are filled
// last. ShowBoxes also sets the first enabled state of OK.
void YieldWizardFrm::Form_Load()
{
    DebugMod::Proc trace(4143103);
    GlobalX::ApplyFormStyle(this);
    LayOut();
    ShowBoxes();
}

// The design's three rows of label, box and unit above the buttons, each
// part widened or lowered where the fonts here need more room than the
// design gave.
void YieldWizardFrm::LayOut()
{
    DebugMod::Proc trace(4143104);
    const int margin = ToPixels(kMargin);
    // All three labels share one column, as wide as the widest of them and at least the design's
    // 1155 twips.
    int labelWidth = std::max(ToPixels(kLabelWidth), ToPixels(kWideLabelWidth));
    for (const QLabel* label : {m_rawLabel, m_finalLabel, m_percentLabel})
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    const int boxLeft = std::max(ToPixels(kBoxLeft), margin + labelWidth + ToPixels(kLabelGap));
    const int boxWidth = ToPixels(kBoxWidth);
    const int boxHeight = std::max(ToPixels(kBoxHeight), m_rawWeight->sizeHint().height());
    // By design this is a tie: 285 + 75 = 360 twips. A taller box pushes the rows apart and keeps
    // the gap.
    const int pitch = std::max(ToPixels(kRowPitch), boxHeight + ToPixels(kButtonGap));
    const int unitLeft = boxLeft + boxWidth + ToPixels(kUnitGap);

    int unitRight = unitLeft;
    const struct {
        QLabel* label;
        QLineEdit* box;
        QLabel* unit;
    } rows[] = {{m_rawLabel, m_rawWeight, m_rawUnit},
                {m_finalLabel, m_finalWeight, m_finalUnit},
                {m_percentLabel, m_yieldPercent, m_percentUnit}};
    int top = ToPixels(kBoxTop);
    for (const auto& row : rows) {
        const int labelHeight = row.label->sizeHint().height();
        // Label and unit are centred on the box's height, so the texts line up even when the
        // heights differ.
        const int labelTop = top + (boxHeight - labelHeight) / 2;
        row.label->setGeometry(margin, labelTop, labelWidth, labelHeight);
        row.box->setGeometry(boxLeft, top, boxWidth, boxHeight);
        const QSize unit = row.unit->sizeHint();
        row.unit->setGeometry(unitLeft, top + (boxHeight - unit.height()) / 2, unit.width(), unit.height());
        unitRight = std::max(unitRight, unitLeft + unit.width());
        top += pitch;
    }

    // After the loop top is one pitch past the last row, hence the subtraction. In design twips
    // the last box ends at 135 + 2 * 360 + 285 = 1140, and two gaps give 1290, so the designed
    // 1305 wins.
    const int buttonTop = std::max(ToPixels(kButtonTop), top - pitch + boxHeight + ToPixels(kButtonGap) * 2);
    const int buttonHeight = std::max({ToPixels(kButtonHeight), m_okCmd->sizeHint().height()});
    const int buttonWidth =
        std::max({ToPixels(kButtonWidth), m_okCmd->sizeHint().width(), m_cancelCmd->sizeHint().width()});
    m_okCmd->setGeometry(margin, buttonTop, buttonWidth, buttonHeight);
    m_cancelCmd->setGeometry(margin + buttonWidth + ToPixels(kButtonGap), buttonTop, buttonWidth, buttonHeight);

    // QRect::right() is left + width - 1, so the 1 gives the true edge. The caption width is
    // included so that the title can widen the dialog too.
    const int width = std::max({ToPixels(kDesignWidth), unitRight + margin,
                                m_cancelCmd->geometry().right() + 1 + margin, GlobalX::CaptionWidth(this)});
    const int height = std::max(ToPixels(kDesignHeight), buttonTop + buttonHeight + ToPixels(kButtonGap));
    setFixedSize(width, height);
}

void YieldWizardFrm::ShowBoxes()
{
    const struct {
        QLineEdit* box;
        const QString& text;
    } boxes[] = {{m_rawWeight, m_wizard->RawWeight()},
                 {m_finalWeight, m_wizard->FinalWeight()},
                 {m_yieldPercent, m_wizard->YieldPercent()}};
    for (const auto& b : boxes) {
        // setText moves the cursor to the end, so a box that already shows the wizard's text is
        // left alone. This keeps the cursor in place while the user types in the middle of a
        // number.
        if (b.box->text() != b.text)
            b.box->setText(b.text);
    }
    m_okCmd->setEnabled(m_wizard->OKEnabled());
}

float YieldWizardFrm::GetYield(QObject* db, float rawWeight, float yieldPercent)
{
    DebugMod::Proc trace(4143105);
    // Held by a QPointer: the dialog does not own the object, and the pointer turns null if the
    // object is destroyed.
    m_db = db;
    m_wizard->Prepare(rawWeight, yieldPercent);
    // With the whole text selected, the first digit typed replaces the old weight.
    m_finalWeight->setSelection(0, static_cast<int>(m_finalWeight->text().size()));
    m_finalWeight->setFocus();
    // The return code is not used: the outcome lies in the wizard, which CancelCmd_Click and
    // reject inform before they close the dialog.
    exec();
    return m_wizard->Result();
}

void YieldWizardFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Win32API::KeepOnScreen(this);
}

void YieldWizardFrm::DisableUI()
{
    DebugMod::Proc trace(4143106);
    // Disabling the dialog already greys its children. Disabling each one as well keeps them
    // disabled if only the dialog is enabled again.
    setEnabled(false);
    for (QObject* control : ControlInfo::Controls(this)) {
        if (control->isWidgetType())
            static_cast<QWidget*>(control)->setEnabled(false);
    }
}

// Only the three boxes are connected here, so the last branch is the yield box. Exceptions are
// caught and reported, because they must not escape into Qt's signal delivery.
void YieldWizardFrm::Box_Change(QLineEdit* box, const QString& text)
{
    DebugMod::Proc trace(4143107);
    try {
        if (box == m_rawWeight)
            m_wizard->SetRawWeight(text);
        else if (box == m_finalWeight)
            m_wizard->SetFinalWeight(text);
        else
            m_wizard->SetYieldPercent(text);
    } catch (...) {
        WER::ReportError(kModule, box->objectName() + QStringLiteral("_Change"));
    }
}

// Returning true swallows the key, so a refused character never reaches the box and raises no
// textEdited. Keys with code -1 go on to the box untouched. The weight rule is also given the
// box's present text; the percent rule judges the key alone.
bool YieldWizardFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    const int16_t code = TypedKeyCode(static_cast<QKeyEvent*>(event));
    if (!box || code == -1)
        return QDialog::eventFilter(watched, event);
    const bool passes =
        box == m_yieldPercent ? YieldWizard::IsPercentKey(code) : YieldWizard::IsWeightKey(code, box->text());
    return !passes;
}

void YieldWizardFrm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape with reject(), which clears the yield, so the key is taken here
    // first. click() does nothing on a disabled button: while OK is disabled, Escape leaves the
    // dialog open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_okCmd->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void YieldWizardFrm::OKCmd_Click()
{
    DebugMod::Proc trace(4143108);
    done(QDialog::Accepted);
}

void YieldWizardFrm::CancelCmd_Click()
{
    DebugMod::Proc trace(4143109);
    try {
        m_wizard->Cancel();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("CancelCmd_Click"));
    }
    // Stands outside the try so that the dialog closes even if Cancel throws. It calls done rather
    // than reject, so Clear is not run on this path.
    done(QDialog::Rejected);
}

// Qt's close event ends up in this override. The wizard is cleared first, because GetYield reads
// the result as soon as exec returns.
void YieldWizardFrm::reject()
{
    DebugMod::Proc trace(4143110);
    m_wizard->Clear();
    QDialog::reject();
}
