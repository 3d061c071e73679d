/*
 * Builds the look of a link from plain labels and derives the control's height from them. A change
 * of text, style or ambient font ends in Layout, which measures the labels, sets the height and
 * then places everything within it. The two arrows share one spot, and which of them is shown is
 * the only record of the hot state. Setting the height can bring a resize back in, so m_layingOut
 * keeps Layout from starting itself again.
 */
#include "controls/CommandLinkChildUC.h"

#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QSvgRenderer>

namespace {

// Room between the texts and the arrow, and above the arrow, in twips.
constexpr double kTextGap = 70;
// The arrows are 16 x 16 pixels, 4 pixels from the left edge; the texts
// start 3 pixels right of them, or 4 pixels from the edge without one.
constexpr int kArrowPixels = 16;
constexpr int kArrowLeftPixels = 4;
constexpr int kArrowGapPixels = 3;
constexpr int kPlainLeftPixels = 4;

const char* const kArrowFiles[] = {":/commandlink/arrow.svg", ":/commandlink/arrow-hot.svg"};

double PixelsAcross(int pixels) { return Rounding::CLng(pixels * Twips::PerPixel()); }

double LabelHeight(const QLabel* label) { return Twips::FromPixels(label->height()); }

QPixmap ArrowPicture(const char* file)
{
    QPixmap picture(kArrowPixels, kArrowPixels);
    // A new pixmap holds undefined pixels, so it is cleared first and the background shows around
    // the arrow.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromLatin1(file));
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

QLabel* TextLabel(QWidget* parent, const QString& name, const QString& caption, bool bold)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Without this Qt guesses the format and would render a caption that looks like rich text as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font(QStringLiteral("Segoe UI"), 9);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    label->setFont(font);
    return label;
}

}  // namespace

CommandLinkChildUC::CommandLinkChildUC(QWidget* parent)
    : UserControl(QStringLiteral("CommandLinkChildUC"), parent),
      m_main(TextLabel(this, QStringLiteral("Main"), QStringLiteral("The main instruction"), true)),
      m_second(TextLabel(this, QStringLiteral("Second"), QStringLiteral("the secondary instruction"), false))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetBackColor(SystemColours::WindowBackground);
    for (size_t i = 0; i < m_arrows.size(); ++i) {
        QLabel* arrow = new QLabel(this);
        arrow->setObjectName(QStringLiteral("Arrow"));
        arrow->setProperty("Index", static_cast<int>(i));
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        arrow->setPixmap(ArrowPicture(kArrowFiles[i]));
        arrow->resize(kArrowPixels, kArrowPixels);
        m_arrows[i] = arrow;
    }
    Layout();
}

bool CommandLinkChildUC::Enabled() const { return m_main->isEnabled(); }

void CommandLinkChildUC::SetEnabled(bool enabled)
{
    m_main->setEnabled(enabled);
    m_second->setEnabled(enabled);
}

void CommandLinkChildUC::SetStyle(int32_t style)
{
    m_style = style;
    Layout();
}

bool CommandLinkChildUC::ShowGreenArrow() const
{
    // isHidden reports the arrow's own state, so the answer holds even before the window is shown,
    // when isVisible would still be false.
    return m_style != PlainStyle && !m_arrows[1]->isHidden();
}

void CommandLinkChildUC::SetShowGreenArrow(bool green)
{
    if (m_style == PlainStyle)
        return;
    m_arrows[0]->setVisible(!green);
    m_arrows[1]->setVisible(green);
}

QString CommandLinkChildUC::MAININSTRUCTION() const { return m_main->text(); }

void CommandLinkChildUC::SetMAININSTRUCTION(const QString& text)
{
    m_main->setText(text);
    Layout();
}

QString CommandLinkChildUC::SecondaryInstruction() const { return m_second->text(); }

void CommandLinkChildUC::SetSecondaryInstruction(const QString& text)
{
    m_second->setText(text);
    Layout();
}

void CommandLinkChildUC::UserControl_Resize()
{
    if (!m_layingOut)
        Layout();
}

void CommandLinkChildUC::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) != 0)
        return;
    FollowAmbientFont();
    Layout();
}

// The control is as high as its texts need, half as high again with an
// arrow; the texts are centred in that height, the arrow level with the
// main instruction's first line.
void CommandLinkChildUC::Layout()
{
    m_main->adjustSize();
    m_second->adjustSize();
    const double arrowLeft = PixelsAcross(kArrowLeftPixels);
    // At 15 twips per pixel the texts start at 60 + 240 + 45 = 345 twips (23 pixels) with an
    // arrow, and at 60 without.
    const double textLeft = m_style == ArrowStyle
        ? arrowLeft + Twips::FromPixels(kArrowPixels) + PixelsAcross(kArrowGapPixels)
        : PixelsAcross(kPlainLeftPixels);
    const double content = LabelHeight(m_main) + LabelHeight(m_second) + kTextGap;
    {
        const QScopedValueRollback<bool> guard(m_layingOut, true);
        // Two labels of 15 pixels, at 15 twips each, make 225 + 225 + 70 = 520 twips of content,
        // so the height is 780 with an arrow.
        SetHeight(Rounding::CLng(m_style == ArrowStyle ? content * 1.5 : content));
    }
    // Uses the height just set: with 780 twips for a content of 520 the texts start at 130. A
    // control lower than its content starts them at 0, not above its edge.
    const double top = Rounding::CLng(GlobalX::NonNegative(static_cast<int32_t>(ScaleHeight() - content)) / 2.0);
    m_main->move(Twips::ToPixels(textLeft), Twips::ToPixels(top));
    // Counted in whole pixels from the first label, so rounding opens no gap between the two; the
    // 70 twips in the content stay free elsewhere.
    m_second->move(Twips::ToPixels(textLeft), Twips::ToPixels(top) + m_main->height());
    for (QLabel* arrow : m_arrows)
        arrow->move(Twips::ToPixels(arrowLeft), Twips::ToPixels(top + kTextGap));
    m_arrows[0]->setVisible(m_style == ArrowStyle);
    m_arrows[1]->hide();
}
