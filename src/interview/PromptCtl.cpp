/*
 * Shows the interview's prompt bar: a wrapped prompt, a separator, a wrapped information text and
 * a strip with two buttons. The bar takes its size from its content: the text setters store their
 * strings and call ArrangeControls, which measures the labels, stacks the parts from the top down
 * and resizes the widget. Positions are kept in twips and turned into pixels when a widget is
 * placed. Button captions, visibility flags and actions are kept per index, 0 or 1, and a click
 * goes out as ButtonClick with that index.
 */
#include "interview/PromptCtl.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/UxThemeMod.h"
#include "core/VariantConvert.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

const QString PromptCtl::kModule = QStringLiteral("PromptCtl");

namespace {

// Twips: the bar's margin, the wrapping width of its texts and the strip's sizes.
constexpr double kPromptMargin = 100;
// A twip is 1/1440 inch, so the texts wrap at three inches and a button captioned through
// SetButtontext is at least one inch wide.
constexpr double kPromptTextWidth = 4320;
constexpr double kPromptStripHeight = 420;
constexpr double kPromptButtonTop = 45;
constexpr double kPromptButtonHeight = 330;
constexpr double kPromptButtonGap = 100;
constexpr double kPromptButtonMinWidth = 1440;
constexpr double kPromptButtonPadding = 300;

void SetPromptColour(QWidget* widget, QPalette::ColorRole role, int32_t rgb)
{
    QPalette palette = widget->palette();
    palette.setColor(role, GlobalX::ToQColor(rgb));
    widget->setPalette(palette);
}

}  // namespace

// Hands InterviewPrompt a factory, so a prompt can be made through the base class without naming
// PromptCtl. A prompt made with a parent is owned by that parent, as Qt widgets are.
void PromptCtl::Register()
{
    InterviewPrompt::Register([](QWidget* parent) -> InterviewPrompt* { return new PromptCtl(parent); });
}

// The label's first caption lasts only until the ArrangeControls call at the end writes mPrompt
// over it. That call comes last because it uses the labels, the frame and the strip height set up
// before it.
PromptCtl::PromptCtl(QWidget* parent)
    : InterviewPrompt(parent),
      mMsgLabel(new QLabel(QStringLiteral("test"), this)),
      mInfoLabel(new QLabel(this)),
      mSepLine(new QFrame(this)),
      mFrameBox(new QFrame(this))
{
    setObjectName(QStringLiteral("Prompt"));
    setAutoFillBackground(true);
    mMsgLabel->setObjectName(QStringLiteral("Msg"));
    mInfoLabel->setObjectName(QStringLiteral("InfoBox"));
    mSepLine->setObjectName(QStringLiteral("Sep"));
    mSepLine->setFrameShape(QFrame::HLine);
    mFrameBox->setObjectName(QStringLiteral("Frame"));
    mFrameBox->setAutoFillBackground(true);
    for (QLabel* label : {mMsgLabel, mInfoLabel}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(true);
    }
    // The strip's height is set only here; ArrangeControls fills in left, top and width and adds
    // this height to the bar when a button is to show.
    mFrame.height = kPromptStripHeight;
    const char16_t* captions[] = {u"No", u"Sort"};
    const double lefts[] = {90, 1035};
    const double widths[] = {870, 1320};
    for (int32_t i = 0; i < 2; ++i) {
        // The buttons are children of the strip, so their boxes count from its corner and they
        // move and hide with it.
        mButtons[i] = new QPushButton(QString::fromUtf16(captions[i]), mFrameBox);
        mButtons[i]->setObjectName(QStringLiteral("Button%1").arg(i));
        // A click on a button leaves the keyboard focus where it was.
        mButtons[i]->setFocusPolicy(Qt::NoFocus);
        mButtonBoxes[i] = {lefts[i], kPromptButtonTop, widths[i], kPromptButtonHeight};
        Place(mButtons[i], mButtonBoxes[i]);
        connect(mButtons[i], &QPushButton::clicked, this, [this, i] {
            HandlerGuard::Run(kModule, QStringLiteral("Button_Click"), [this, i] {
                int16_t index = static_cast<int16_t>(i);
                Q_EMIT ButtonClick(index);
            });
        });
    }
    ArrangeControls();
}

// ---- Texts -------------------------------------------------------------------------------------

void PromptCtl::SetPrompt(const QString& prompt, const QString& info)
{
    // Both texts are stored before the one layout run, so the bar never takes a size that mixes a
    // new prompt with an old information text.
    mPrompt = prompt;
    mInfo = info;
    ArrangeControls();
}

void PromptCtl::SetPromptText(const QString& prompt)
{
    mPrompt = prompt;
    ArrangeControls();
}

void PromptCtl::SetInfo(const QString& info)
{
    mInfo = info;
    ArrangeControls();
}

// ---- Buttons -----------------------------------------------------------------------------------

void PromptCtl::CheckIndex(int32_t index) const
{
    if (index < 0 || index > 1)
        VariantConvert::RaiseRuntimeError(ErrNo::SubscriptOutOfRange);
}

QPushButton* PromptCtl::Button(int32_t index) const
{
    CheckIndex(index);
    return mButtons[index];
}

const PromptCtl::Box& PromptCtl::ButtonBox(int32_t index) const
{
    CheckIndex(index);
    return mButtonBoxes[index];
}

bool PromptCtl::ButtonVisible(int32_t index) const
{
    CheckIndex(index);
    return mButtonVisible[index];
}

void PromptCtl::SetButtonVisible(int32_t index, bool visible)
{
    CheckIndex(index);
    // The wish is kept apart from the widget because isVisible() is also false while the strip or
    // the bar is hidden. ArrangeControls reads these flags to decide whether the strip shows.
    mButtonVisible[index] = visible;
    mButtons[index]->setVisible(visible);
}

QString PromptCtl::Buttontext(int32_t index) const
{
    CheckIndex(index);
    return mButtons[index]->text();
}

// The width is the largest of the minimum, the text plus padding and the style's size hint. A text
// of 900 twips needs 1200 and gets 1440; one of 1500 gets 1800, unless the hint asks for more.
void PromptCtl::SetButtontext(int32_t index, const QString& text)
{
    CheckIndex(index);
    QPushButton* button = mButtons[index];
    button->setText(text);
    // The button's own font and frame decide what its caption needs.
    const double textWidth = button->fontMetrics().horizontalAdvance(text) * Twips::PerPixel();
    const double hinted = Twips::FromPixels(button->sizeHint().width());
    mButtonBoxes[index].width =
        std::max({kPromptButtonMinWidth, std::nearbyint(textWidth + kPromptButtonPadding), std::ceil(hinted)});
    Place(mButtons[index], mButtonBoxes[index]);
    // Button 1 follows the right edge of button 0: with button 0 at 90 and 1800 wide, it moves to
    // 90 + 1800 + 100 = 1990. A new caption on button 1 moves nothing else.
    if (index == 0) {
        mButtonBoxes[1].left = mButtonBoxes[0].left + mButtonBoxes[0].width + kPromptButtonGap;
        Place(mButtons[1], mButtonBoxes[1]);
    }
}

QString PromptCtl::ButtonAction(int32_t index) const
{
    CheckIndex(index);
    return mButtonActions[index];
}

void PromptCtl::SetButtonAction(int32_t index, const QString& action)
{
    CheckIndex(index);
    // The action is only kept for ButtonAction to return; a click reports the index alone.
    mButtonActions[index] = action;
}

void PromptCtl::DisableUI()
{
    setEnabled(false);
    // Each child is disabled in its own right, so enabling the bar again does not bring the
    // children back; they would have to be enabled one by one.
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(false);
}

void PromptCtl::UserControl_AmbientChanged(const QString& propertyName)
{
    HandlerGuard::Run(kModule, QStringLiteral("UserControl_AmbientChanged"), [&] {
        if (propertyName != QStringLiteral("Font") || !parentWidget())
            return;
        QFont own = font();
        const QFont ambient = parentWidget()->font();
        GlobalX::CopyFont(&own, &ambient);
        setFont(own);
        for (QWidget* child : findChildren<QWidget*>())
            GlobalX::ApplyFont(child, &own);
    });
}

// ---- Layout ------------------------------------------------------------------------------------

double PromptCtl::WrappedHeight(const QLabel* label, double width) const
{
    if (label->text().isEmpty())
        return 0;
    const QFontMetrics metrics(label->font());
    const QRect bounds = metrics.boundingRect(QRect(0, 0, Twips::SizeToPixels(width), 100000),
                                              Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
    return bounds.height() * Twips::PerPixel();
}

void PromptCtl::Place(QWidget* widget, const Box& box) const
{
    widget->setGeometry(Twips::ToPixels(QRectF(box.left, box.top, box.width, box.height)));
}

void PromptCtl::ArrangeControls()
{
    // The resize below can come straight back here through resizeEvent; the flag ends that second
    // call at once.
    if (mArranging)
        return;
    mArranging = true;
    HandlerGuard::Run(kModule, QStringLiteral("UserControl_Resize"), [this] {
        // The text goes into the label first, because WrappedHeight measures what the label holds.
        mMsgLabel->setText(mPrompt);
        mMsg = {kPromptMargin, kPromptMargin, kPromptTextWidth, WrappedHeight(mMsgLabel, kPromptTextWidth)};
        Place(mMsgLabel, mMsg);
        mMsgLabel->setVisible(!mPrompt.isEmpty());
        // From here y is the lower edge of what is stacked so far. With a prompt 480 high and an
        // information text 240 high, the prompt ends at 580, the separator lies at 730, the
        // information runs from 880 to 1120 and the strip starts at 1270.
        double y = mPrompt.isEmpty() ? kPromptMargin : mMsg.top + mMsg.height;

        const bool separator = !mPrompt.isEmpty() && !mInfo.isEmpty();
        if (separator) {
            mSepX1 = kPromptMargin;
            mSepX2 = mMsg.width;
            mSepY = y + 150;
            mSepLine->setGeometry(Twips::ToPixels(QRectF(mSepX1, mSepY, mSepX2 - mSepX1, Twips::PerPixel())));
            y += 300;
        }
        mSepLine->setVisible(separator);

        mInfoLabel->setText(mInfo);
        mInfoBox = {kPromptMargin, y, kPromptTextWidth, WrappedHeight(mInfoLabel, kPromptTextWidth)};
        Place(mInfoLabel, mInfoBox);
        mInfoLabel->setVisible(!mInfo.isEmpty());
        if (!mInfo.isEmpty())
            y = mInfoBox.top + mInfoBox.height;
        y += 150;

        // Both texts share one wrapping width, so the bar comes to 200 + 4320 + 2 = 4522 twips and
        // the strip to 4482.
        double contentWidth = mMsg.width;
        if ((mInfoBox.width > contentWidth && !mInfo.isEmpty()) || mPrompt.isEmpty())
            contentWidth = mInfoBox.width;
        const double barWidth = 2 * kPromptMargin + contentWidth + 2;

        const bool strip = mButtonVisible[0] || mButtonVisible[1];
        mFrame.left = 20;
        mFrame.top = y;
        mFrame.width = std::max(0.0, barWidth - 40);
        Place(mFrameBox, mFrame);
        mFrameBox->setVisible(strip);

        mBar.width = barWidth;
        // With y at 1270, the strip makes this 1270 + 420 + 20 = 1710 plus ScaleTop(); without it,
        // 1310.
        mBar.height = (ScaleTop() + y) + (strip ? mFrame.height : 20) + 20;
        resize(Twips::SizeToPixels(mBar.width), Twips::SizeToPixels(mBar.height));

        const int32_t back = GlobalX::RGB(250, 250, 250);
        for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(mMsgLabel),
                                static_cast<QWidget*>(mInfoLabel), static_cast<QWidget*>(mFrameBox)})
            SetPromptColour(widget, QPalette::Window, back);
        SetPromptColour(mMsgLabel, QPalette::WindowText, GlobalX::RGB(0, 0, 128));
        // A plain QFrame line is drawn in the WindowText colour, so that role tints the separator.
        SetPromptColour(mSepLine, QPalette::WindowText, GlobalX::RGB(192, 192, 255));
        QFont msgFont = mMsgLabel->font();
        msgFont.setBold(false);
        mMsgLabel->setFont(msgFont);
    });
    mArranging = false;
}

// A size given from outside does not last: the layout runs again and sets the bar back to the size
// of its content.
void PromptCtl::resizeEvent(QResizeEvent* event)
{
    InterviewPrompt::resizeEvent(event);
    ArrangeControls();
}

void PromptCtl::paintEvent(QPaintEvent* event)
{
    InterviewPrompt::paintEvent(event);
    QPainter painter(this);
    painter.setPen(GlobalX::ToQColor(UxThemeMod::BorderColour()));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle's size, so both
    // are pulled in by one to stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
