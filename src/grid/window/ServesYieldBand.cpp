/*
 * Runs a row of three number boxes, with buttons that change what a number means, and keeps them
 * in step with the open document. The document, the weights and the database are reached through
 * the callbacks of Host. ShowValues fills the boxes with mQuietCount raised, so that showing is
 * not taken for editing. An edit goes the other way: a changed text is checked by Held and, if
 * nothing speaks against it, stored and announced by Changed. A doubtful text waits until editing
 * ends, when CheckValue asks the user and either stores it or puts the earlier text back.
 */
#include "grid/window/ServesYieldBand.h"

#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/Switches.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/YieldWizardFrm.h"
#include "platform/Captions.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

const QString ServesYieldBand::kNumberOfServesCaption = QStringLiteral("Number of Serves");
const QString ServesYieldBand::kServeWeightCaption = QStringLiteral("Serve Weight(g)");
const QString ServesYieldBand::kYieldPercentCaption = QStringLiteral("Yield (%)");
const QString ServesYieldBand::kFinalWeightCaption = QStringLiteral("Final Weight (g)");

namespace {

// The row's widths in twips: a button or caption is at least this wide, a
// box this wide, with this gap between neighbours.
constexpr double kButtonWidth = 1500;
constexpr double kBoxWidth = 800;
constexpr double kLabelWidth = 1600;
constexpr double kGap = 60;
// The calculator opens this far left of its button, in twips.
constexpr int32_t kCalculatorOffset = 10000;
// The widest figure a box shows: a single's seven significant digits, its
// point and a sign (a yield of 75.44096 %, a final weight of 954.3887 g).
const QString kWidestFigure = QStringLiteral("-88888.888");

// The width in pixels a box needs to show the widest figure whole, with
// the frame and margins its style draws around the text.
int FigureBoxWidth(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    // The line edit keeps two pixels either side of its text and a cursor's width.
    constexpr int kTextMargin = 2 * 2 + 1;
    // The style adds its frame to this content size, so the result suits whichever style is in
    // use. A figure 70 pixels wide in a box without text margins asks for 75 before the frame.
    const QSize text(box->fontMetrics().horizontalAdvance(kWidestFigure) + kTextMargin + margins.left() +
                         margins.right(),
                     box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, box).width();
}

// Passes the characters typed into a box through its key handler, which may
// drop them, and tells when the box takes the focus. A key with Ctrl or Meta
// held (select all, copy, paste, undo) is the box's own, and Tab moves on.
class BoxKeyFilter : public QObject
{
public:
    BoxKeyFilter(QObject* parent, std::function<void(QLineEdit*, int16_t&)> handler,
                 std::function<void(QLineEdit*)> focused)
        : QObject(parent), m_handler(std::move(handler)), m_focused(std::move(focused))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // Reported before the box handles the event, thus before any typing. Returning false
            // lets the box take the focus as usual.
            m_focused(static_cast<QLineEdit*>(watched));
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab)
            return false;
        const QString text = key->text();
        // Arrows and function keys carry no text and go straight to the box; only single
        // characters are put to the handler.
        if (text.size() != 1)
            return false;
        // The handler answers through this variable. A typed 7 arrives as 55: left at 55 the key
        // goes on to the box, set to 0 it is swallowed here.
        int16_t code = static_cast<int16_t>(text[0].unicode());
        m_handler(static_cast<QLineEdit*>(watched), code);
        return code == 0;
    }

private:
    std::function<void(QLineEdit*, int16_t&)> m_handler;
    std::function<void(QLineEdit*)> m_focused;
};

template <class Control>
Control* Named(Control* control, const char* name)
{
    // Gives the control back, so that it can be named within the constructor's initialiser list.
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

}  // namespace

ServesYieldBand::ServesYieldBand(QWidget* parent)
    : QWidget(parent),
      mServesButton(Named(new QPushButton(kServeWeightCaption, this), "ServesButton")),
      mServes(Named(new QLineEdit(this), "Serves")),
      mServesPerPackLabel(Named(new QLabel(QStringLiteral("Serves per Pack"), this), "ServesPerPackLabel")),
      mServesPerPackBox(Named(new QLineEdit(this), "ServesPerPackBox")),
      mYieldButton(Named(new QPushButton(kFinalWeightCaption, this), "YieldButton")),
      mYield(Named(new QLineEdit(this), "Yield")),
      mYieldWizard(Named(new QPushButton(QStringLiteral("..."), this), "YieldWizard"))
{
    setObjectName(QStringLiteral("ServesYieldBand"));
    // The calculator works in percent, while the band starts with the final-weight caption.
    // UpdateCaptions enables the button once the yield is a percentage.
    mYieldWizard->setEnabled(false);
}

// To be called once: a second call would connect the signals and install a key filter again, and
// each edit would be handled twice. Until it is called, typing is neither filtered nor stored.
void ServesYieldBand::SetHost(Host host)
{
    mHost = std::move(host);
    connect(mServes, &QLineEdit::textChanged, this, [this] { Run("Serves_Change", [this] { ServesChanged(); }); });
    connect(mServesPerPackBox, &QLineEdit::textChanged, this,
            [this] { Run("ServesPerPackBox_Change", [this] { ServesChanged(); }); });
    connect(mYield, &QLineEdit::textChanged, this, [this] { Run("Yield_Change", [this] { YieldChanged(); }); });
    connect(mServesButton, &QPushButton::clicked, this, [this] { Run("ServesButton_Click", [this] { SwitchServes(); }); });
    connect(mYieldButton, &QPushButton::clicked, this, [this] { Run("YieldButton_Click", [this] { SwitchYield(); }); });
    connect(mYieldWizard, &QPushButton::clicked, this,
            [this] { Run("YieldWizard_Click", [this] { OpenYieldCalculator(); }); });
    // The band is the filter's parent, so the filter lives as long as the boxes it watches. On
    // focus it notes each box's text, to which CheckValue can go back.
    auto* filter = new BoxKeyFilter(
        this, [this](QLineEdit* box, int16_t& key) { Run("Box_KeyPress", [&] { FilterKey(box, key); }); },
        [this](QLineEdit* box) { mTextBefore.insert(box, box->text()); });
    for (QLineEdit* box : {mServes, mServesPerPackBox, mYield}) {
        box->installEventFilter(filter);
        // The line edit raises this on Enter and when it loses the focus, so a doubtful value is
        // asked about when the user is done and not at each key.
        connect(box, &QLineEdit::editingFinished, this, [this, box] { Run("Band_Validate", [&] { CheckValue(box); }); });
    }
}

void ServesYieldBand::Run(const char* routine, const std::function<void()>& body)
{
    // The host's handler gets the routine's name with the work, so it can tell which step failed;
    // without a handler the work runs directly.
    if (mHost.handle)
        mHost.handle(routine, body);
    else
        body();
}

// ---- Layout ------------------------------------------------------------------------------------

double ServesYieldBand::PlaceControls(double heightTwips)
{
    // Rounded up, so that a width measured in pixels does not lose a part of a pixel on its way
    // through twips.
    const auto twips = [](int pixels) { return std::ceil(Twips::FromPixels(pixels)); };
    double left = 0;
    const auto place = [&](QWidget* widget, double width) {
        widget->setGeometry(Twips::ToPixels(left), 0, Twips::SizeToPixels(width), Twips::SizeToPixels(heightTwips));
        // The position is summed in twips and converted afresh for each control, so rounding does
        // not add up along the row.
        left += width + kGap;
    };
    // Measured for both captions, so SwitchServes can exchange them without a new layout.
    place(mServesButton, std::max(kButtonWidth, twips(Captions::FittingWidth(
                                                    mServesButton, {kServeWeightCaption, kNumberOfServesCaption}))));
    const double boxWidth = std::max(kBoxWidth, twips(FigureBoxWidth(mYield)));
    place(mServes, boxWidth);
    place(mServesPerPackLabel, std::max(kLabelWidth, twips(Captions::FittingWidth(mServesPerPackLabel))));
    place(mServesPerPackBox, boxWidth);
    place(mYieldButton, std::max(kButtonWidth, twips(Captions::FittingWidth(mYieldButton))));
    place(mYield, boxWidth);
    place(mYieldWizard, heightTwips);
    // The gap after the last control is taken off again. At the least widths and a height of 330
    // the controls take 7330 twips and the six gaps 360, which gives 7690.
    return left - kGap;
}

void ServesYieldBand::ShowControls(bool shown)
{
    // Only the band's own controls are set; widgets inside them are left to them.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setVisible(shown);
    // Hidden, the band takes no room in the pane either.
    setVisible(shown);
    mServesPerPackLabel->raise();
}

// ---- The open document's values -------------------------------------------------------------

OpenDocument::Serves ServesYieldBand::Serves() const
{
    // Without a host callback or an open document the default value is returned, so callers need
    // no check of their own.
    const OpenDocument* open = mHost.document ? mHost.document() : nullptr;
    return open ? open->ServesValue() : OpenDocument::Serves();
}

OpenDocument::Yield ServesYieldBand::Yield() const
{
    const OpenDocument* open = mHost.document ? mHost.document() : nullptr;
    return open ? open->YieldValue() : OpenDocument::Yield();
}

ServesYield::Weights ServesYieldBand::Weights() const
{
    return mHost.weights ? mHost.weights() : ServesYield::Weights();
}

void ServesYieldBand::ShowValues(const OpenDocument::Serves& serves, const OpenDocument::Yield& yield)
{
    // Without this the first setText would run TakeText, which reads all three boxes, and the old
    // texts of the other two would overwrite the document's values.
    const ScopedCount quiet(mQuietCount);
    UpdateCaptions(serves, yield);
    mServes->setText(CalcFunctions::FormatValue(serves.value, QString(), QString(), -1));
    mServesPerPackBox->setText(CalcFunctions::FormatValue(serves.perPack, QString(), QString(), -1));
    mYield->setText(CalcFunctions::FormatValue(yield.value, QString(), QString(), -1));
}

void ServesYieldBand::TakeText()
{
    OpenDocument* open = mHost.document ? mHost.document() : nullptr;
    if (!open)
        return;
    // Starts from the stored value and replaces the numbers only, so the chosen form, count or
    // weight, is kept. The yield is treated alike.
    OpenDocument::Serves serves = open->ServesValue();
    serves.value = CalcFunctions::ParseCodedValue(mServes->text());
    serves.perPack = CalcFunctions::ParseCodedValue(mServesPerPackBox->text());
    open->SetServes(serves);
    OpenDocument::Yield yield = open->YieldValue();
    yield.value = CalcFunctions::ParseCodedValue(mYield->text());
    open->SetYield(yield);
}

bool ServesYieldBand::HasFocusedBox() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == mServes || focus == mServesPerPackBox || focus == mYield);
}

void ServesYieldBand::UpdateCaptions(const OpenDocument::Serves& serves, const OpenDocument::Yield& yield)
{
    mServesButton->setText(serves.isNumberOfServes ? kNumberOfServesCaption : kServeWeightCaption);
    const bool isPercent = yield.isPercent;
    mYieldButton->setText(isPercent ? kYieldPercentCaption : kFinalWeightCaption);
    mYieldWizard->setEnabled(isPercent);
}

// ---- Edits -------------------------------------------------------------------------------------

void ServesYieldBand::Changed(const QStringList& properties)
{
    // Stored first, so that whoever is told of the change already finds the new values in the
    // document.
    TakeText();
    if (mHost.changed)
        mHost.changed(properties);
}

bool ServesYieldBand::Held(const QLineEdit* box)
{
    // A doubtful text does not reach the document: the host is told, and the callers leave without
    // Changed.
    if (Doubt(box).isEmpty())
        return false;
    if (mHost.held)
        mHost.held();
    return true;
}

void ServesYieldBand::ServesChanged()
{
    // The quiet tests stand first because Held notifies the host, which must not happen while
    // values are merely being shown. Both serves boxes are checked, as TakeText would store them
    // together.
    if (mQuietCount != 0 || (mHost.quiet && mHost.quiet()) || Held(mServes) || Held(mServesPerPackBox))
        return;
    Changed();
}

void ServesYieldBand::YieldChanged()
{
    if (mQuietCount != 0 || (mHost.quiet && mHost.quiet()) || Held(mYield))
        return;
    Changed();
}

void ServesYieldBand::FilterKey(const QLineEdit* box, int16_t& keyAscii) const
{
    if (!GlobalX::IsValidValueKey(keyAscii, box->text(), false, false))
        keyAscii = 0;
}

ServesYield::Box ServesYieldBand::BoxOf(const QLineEdit* box) const
{
    if (box == mServes)
        return ServesYield::Box::Serves;
    return box == mServesPerPackBox ? ServesYield::Box::ServesPerPack : ServesYield::Box::Yield;
}

QString ServesYieldBand::Doubt(const QLineEdit* box) const
{
    // The text is judged against the document's present values, so its meaning follows the form in
    // force at the time.
    return ServesYield::Doubt(BoxOf(box), box->text(), Serves(), Yield(), Weights());
}

void ServesYieldBand::CheckValue(QLineEdit* box)
{
    // The question takes the focus from the box, which can raise editingFinished again; the flag
    // prevents a second question. A text equal to the one noted is not asked about, so leaving the
    // box after confirming it with Enter stays silent.
    if (mIsChecking || box->text() == mTextBefore.value(box))
        return;
    const QString doubt = Doubt(box);
    if (doubt.isEmpty()) {
        // An accepted text becomes the one to go back to: after 4 is accepted, a doubted 400 that
        // the user takes back returns to 4.
        mTextBefore.insert(box, box->text());
        return;
    }
    mIsChecking = true;
    const bool meant = GlobalX::AskQuestion(doubt);
    mIsChecking = false;
    if (meant) {
        // Held back while the question was open: stored now.
        mTextBefore.insert(box, box->text());
        Changed();
        return;
    }
    // Not made quiet, so the restored text takes the usual way through the change handler to the
    // document.
    box->setText(mTextBefore.value(box));
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

// ---- Buttons -----------------------------------------------------------------------------------

void ServesYieldBand::SwitchServes()
{
    if (MainModule::IsMenuvale()) {
        mServes->setFocus();
        return;
    }
    // A count and a weight cannot stand for each other, so the number is dropped, not converted.
    // It goes while the old form still holds, so it is never read in the new one.
    mServes->clear();
    OpenDocument* open = mHost.document ? mHost.document() : nullptr;
    if (open) {
        OpenDocument::Serves serves = open->ServesValue();
        serves.isNumberOfServes = !serves.isNumberOfServes;
        open->SetServes(serves);
    }
    UpdateCaptions(Serves(), Yield());
    mServes->setFocus();
    mServes->selectAll();
    Changed({QStringLiteral("IsNumberServeOfServes")});
}

void ServesYieldBand::SwitchYield()
{
    if (MainModule::IsMenuvale()) {
        mYield->setFocus();
        return;
    }
    // The yield typed stays, given in the other form: a percentage of the
    // weight before the yield or the final weight it leaves.
    const ServesYield::Weights weights = Weights();
    // Worked out before the form is switched, since the stored number has its meaning only in the
    // old form. With 1000 g before the yield, a final weight of 750 g becomes 75 %.
    const float percent = ServesYield::YieldPercent(Yield(), weights);
    const bool isPercent = !Yield().isPercent;
    if (OpenDocument* open = mHost.document ? mHost.document() : nullptr) {
        OpenDocument::Yield yield = open->YieldValue();
        yield.isPercent = isPercent;
        open->SetYield(yield);
    }
    {
        // Quiet, so that the new figure is stored and announced once, by Changed at the end,
        // together with the properties that switched.
        const ScopedCount quiet(mQuietCount);
        const float shown = ServesYield::YieldInForm(percent, isPercent, weights);
        if (CalcFunctions::IsUnknown(shown))
            mYield->clear();
        else
            mYield->setText(CalcFunctions::FormatValueDP(shown, QString(), -1, -1));
        // The converted figure is the new text to go back to. With the old one kept, CheckValue
        // would see an edit where none was made and could restore a number of the other form.
        mTextBefore.insert(mYield, mYield->text());
    }
    UpdateCaptions(Serves(), Yield());
    mYield->setFocus();
    mYield->selectAll();
    Changed({QStringLiteral("IsYieldPercent"), QStringLiteral("IsMoisturePercent")});
}

void ServesYieldBand::OpenYieldCalculator()
{
    YieldWizardFrm calculator(this);
    // Left of its button, at the button's height; the calculator keeps
    // itself on the screen.
    const QPoint button = mYieldWizard->mapToGlobal(QPoint(0, 0));
    // At 15 twips to the pixel the offset is about 667 pixels, so a button at 900 opens the
    // calculator near 233.
    calculator.move(button.x() - Twips::SizeToPixels(kCalculatorOffset), button.y());
    QObject* db = mHost.database ? mHost.database() : nullptr;
    const float yield = calculator.GetYield(db, Weights().beforeYield, ServesYield::YieldPercent(Yield(), Weights()));
    // An unknown result leaves the box as it was. A known one is set without quiet, so it is
    // checked and stored as if it had been typed.
    if (!CalcFunctions::IsUnknown(yield))
        mYield->setText(CalcFunctions::FormatValueDP(yield, QStringLiteral("?"), -1, -1));
}
