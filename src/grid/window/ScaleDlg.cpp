/*
 * Builds a small window of fixed size around one number box, whose text is itself the result. The
 * constructor names and connects the controls, then styles and places them; an exception there is
 * reported and the window still comes into being. Both endings go through done, which only hides
 * the window, so the number can be read for as long as the object lives.
 */
#include "grid/window/ScaleDlg.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "grid/editing/MeasuresListBox.h"
#include "nutrition/CalcFunctions.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

const QString ScaleDlg::kModule = QStringLiteral("ScaleDlg");

namespace {

// The window's inside, in twips: the buttons' column and the list's foot
// with a margin.
constexpr int kWidth = 4590;
constexpr int kHeight = 1560;

// Places a control at its position in twips, moved right by shift pixels.
void PlaceShifted(QWidget* control, int left, int top, int width, int height, int shift = 0)
{
    // The shift is added after the conversion because it is measured in pixels, unlike the other
    // figures.
    control->setGeometry(Twips::ToPixels(QRectF(left, top, width, height)).translated(shift, 0));
}
}  // namespace

ScaleDlg::ScaleDlg(QWidget* parent)
    : QDialog(parent),
      mLabel(new QLabel(QStringLiteral("Adjust to make"), this)),
      mServes(new QLineEdit(this)),
      mMeasures(new MeasuresListBox(this)),
      mOK(new QPushButton(QStringLiteral("OK"), this)),
      mCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      mApply(new QPushButton(QStringLiteral("&Apply"), this))
{
    DebugMod::Proc trace(19114001);
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Scale"));
    mLabel->setObjectName(QStringLiteral("Label1"));
    mServes->setObjectName(QStringLiteral("Serves"));
    mMeasures->setObjectName(QStringLiteral("Measures"));
    mOK->setObjectName(QStringLiteral("OKButton"));
    mCancel->setObjectName(QStringLiteral("CancelButton"));
    mApply->setObjectName(QStringLiteral("ApplyCmd"));
    mOK->setDefault(true);
    // Without autoDefault these buttons do not take over Enter when they have the focus, so it
    // stays with OK.
    mCancel->setAutoDefault(false);
    mApply->setAutoDefault(false);

    connect(mOK, &QPushButton::clicked, this, &ScaleDlg::OK_Click);
    connect(mCancel, &QPushButton::clicked, this, &ScaleDlg::Cancel_Click);
    try {
        // The style comes first: PlaceControls measures the caption in the font it finds.
        GlobalX::ApplyFormStyle(this);
        PlaceControls();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Form_Load"));
    }
}

void ScaleDlg::PlaceControls()
{
    // A font wider than the design's gets the caption its whole width; the
    // controls to its right move over by the difference.
    PlaceShifted(mLabel, 90, 135, 1185, 285);
    // A label placed 79 pixels wide whose caption needs 90 gives a shift of 11; a caption that
    // fits gives 0, so nothing moves left.
    const int shift = std::max(0, mLabel->sizeHint().width() - mLabel->width());
    mLabel->resize(mLabel->width() + shift, mLabel->height());
    PlaceShifted(mServes, 1260, 90, 1635, 330, shift);
    PlaceShifted(mMeasures, 1260, 540, 1680, 915, shift);
    PlaceShifted(mOK, 3195, 90, 1215, 330, shift);
    PlaceShifted(mCancel, 3195, 495, 1215, 330, shift);
    PlaceShifted(mApply, 3195, 1035, 1215, 330, shift);
    // The buttons end at 3195 + 1215 = 4410 twips, 180 short of the width. Widening the window by
    // the same shift keeps that margin.
    setFixedSize(Twips::SizeToPixels(kWidth) + shift, Twips::SizeToPixels(kHeight));
}

float ScaleDlg::NumServes() const { return CalcFunctions::ParseCodedValue(mServes->text()); }

void ScaleDlg::DisableUI()
{
    DebugMod::Proc trace(19114002);
    setEnabled(false);
    // Each control is disabled in its own right, so it stays so even if the window alone is
    // enabled again.
    for (QWidget* control : findChildren<QWidget*>())
        control->setEnabled(false);
}

void ScaleDlg::OK_Click()
{
    if (WER::Terminating())
        return;
    try {
        hide();
        done(QDialog::Accepted);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("OKButton_Click"));
    }
}

void ScaleDlg::Cancel_Click()
{
    if (WER::Terminating())
        return;
    try {
        // Emptied before done, so a caller that reads the number after the window closes finds
        // none.
        mServes->clear();
        hide();
        done(QDialog::Rejected);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("CancelButton_Click"));
    }
}

void ScaleDlg::reject() { Cancel_Click(); }
