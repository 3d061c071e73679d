/*
 * Makes a link out of a real push button with the texts laid over it. At rest the button lies
 * outside the visible area, so the first pointer move reaches the link itself, which brings the
 * button in; later moves and clicks pass through the texts to the button. Gaining the focus brings
 * it in as well, and losing it sends it away. MouseMove tells the owner which link the pointer is
 * on, so that it can call HideButton on the others.
 */
#include "controls/CommandLinkUC.h"

#include "controls/CommandLinkChildUC.h"
#include "controls/PropertyBag.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QPushButton>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

const QString kMainInstruction = QStringLiteral("MainInstruction");
const QString kSecondaryInstruction = QStringLiteral("SecondaryInstruction");
const QString kStyleProperty = QStringLiteral("Style");
// The margin around the texts where the push button's frame shows, in pixels.
constexpr int kTextMarginPixels = 4;

int32_t HotBackColour() { return GlobalX::RGB(220, 220, 255); }
int32_t NormalBackColour() { return GlobalX::RGB(255, 255, 255); }

}  // namespace

CommandLinkUC::CommandLinkUC(QWidget* parent)
    : UserControl(QStringLiteral("CommandLinkUC"), parent), m_t(nullptr), m_c(new QPushButton(this))
{
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    SetBackColor(SystemColours::WindowBackground);
    setMouseTracking(true);
    m_c->setObjectName(QStringLiteral("C"));
    m_c->setMouseTracking(true);
    m_c->installEventFilter(this);
    m_t = new CommandLinkChildUC(this);
    m_t->setObjectName(QStringLiteral("t"));
    m_t->setFocusPolicy(Qt::NoFocus);
    m_t->SetMAININSTRUCTION(QString());
    m_t->SetSecondaryInstruction(QString());

    auto* relay = new InputRelay(m_c);
    relay->OnMouseMove = [this](MouseArgs&) {
        Handle("C_MouseMove", [this] {
            ShowButton();
            Q_EMIT MouseMove();
        });
    };
    relay->OnKeyDown = [this](KeyArgs& args) { Handle("C_KeyDown", [&] { Q_EMIT KeyDown(args); }); };
    connect(m_c, &QPushButton::clicked, this, [this] { Handle("C_Click", [this] { Q_EMIT Click(); }); });
    Layout();
    HideButton();
}

bool CommandLinkUC::IsHot() const { return m_buttonShowing; }

void CommandLinkUC::HideButton()
{
    m_t->SetShowGreenArrow(false);
    m_t->SetBackColor(NormalBackColour());
    m_buttonShowing = false;
    // Moved out of view rather than hidden, because a hidden button could not take the keyboard
    // focus. A link 600 twips high, at 15 per pixel, sends it 600 * 100 / 15 = 4000 pixels down;
    // the maximum keeps it at least one link height below the top.
    m_c->move(0, std::max(height(), Twips::ToPixels(ScaleHeight() * 100)));
}

void CommandLinkUC::ShowButton()
{
    // Moves keep arriving while the pointer is over the button; only the first has work to do.
    if (IsHot())
        return;
    m_buttonShowing = true;
    m_c->setGeometry(0, 0, width(), height());
    m_t->SetShowGreenArrow(true);
    m_t->SetBackColor(HotBackColour());
    // The button now fills the link, so the texts must be lifted above it or it would cover them.
    m_t->raise();
}

QString CommandLinkUC::MAININSTRUCTION() const { return m_t->MAININSTRUCTION(); }

void CommandLinkUC::SetMAININSTRUCTION(const QString& text)
{
    m_t->SetMAININSTRUCTION(text);
    Layout();
    Q_EMIT PropertyChanged(kMainInstruction);
}

QString CommandLinkUC::SecondaryInstruction() const { return m_t->SecondaryInstruction(); }

void CommandLinkUC::SetSecondaryInstruction(const QString& text)
{
    m_t->SetSecondaryInstruction(text);
    Layout();
    Q_EMIT PropertyChanged(kSecondaryInstruction);
}

bool CommandLinkUC::Enabled() const { return m_c->isEnabled(); }

void CommandLinkUC::SetEnabled(bool enabled)
{
    m_t->SetEnabled(enabled);
    // Disabling the texts only changes their look; it is the disabled button that stops clicks and
    // the focus.
    m_c->setEnabled(enabled);
}

int32_t CommandLinkUC::Style() const { return m_t->Style(); }

void CommandLinkUC::SetStyle(int32_t style)
{
    m_t->SetStyle(style);
    Layout();
}

void CommandLinkUC::ReadProperties(const QVariantMap& bag)
{
    // Without a stored text the link shows its object name. The child is set directly, so no
    // PropertyChanged goes out while a design is read.
    m_t->SetMAININSTRUCTION(PropertyBag::Read(bag, kMainInstruction, objectName()).toString());
    m_t->SetSecondaryInstruction(PropertyBag::Read(bag, kSecondaryInstruction, QString()).toString());
    m_t->SetStyle(PropertyBag::Read(bag, kStyleProperty, 0).toInt());
    Layout();
    HideButton();
}

void CommandLinkUC::WriteProperties(QVariantMap& bag) const
{
    // The counterpart of the fallback in ReadProperties: a text equal to the object name is handed
    // over as empty, the default given to Write.
    const QString main = MAININSTRUCTION() == objectName() ? QString() : MAININSTRUCTION();
    PropertyBag::Write(bag, kMainInstruction, main, QString());
    PropertyBag::Write(bag, kSecondaryInstruction, SecondaryInstruction(), QString());
    PropertyBag::Write(bag, kStyleProperty, Style(), 0);
}

void CommandLinkUC::UserControl_Resize()
{
    if (!m_layingOut)
        Layout();
}

void CommandLinkUC::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}

// The move is the control's own: it does not reach the host.
void CommandLinkUC::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    Handle("UserControl_MouseMove", [this] { ShowButton(); });
}

bool CommandLinkUC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_c) {
        if (event->type() == QEvent::FocusIn)
            Handle("C_GotFocus", [this] { ShowButton(); });
        else if (event->type() == QEvent::FocusOut)
            Handle("C_LostFocus", [this] { HideButton(); });
    }
    return UserControl::eventFilter(watched, event);
}

double CommandLinkUC::Margin() const { return Rounding::CLng(kTextMarginPixels * Twips::PerPixel()); }

// The link is as high as its texts plus the margin above and below; the
// push button keeps the whole area, in view or below it.
void CommandLinkUC::Layout()
{
    const double margin = Margin();
    {
        const QScopedValueRollback<bool> guard(m_layingOut, true);
        // A child 780 twips high with margins of 60 (4 pixels at 15 twips) makes a link of 900.
        SetHeight(m_t->Height() + 2 * margin);
    }
    // A link narrower than its two margins gives the texts a width of 0, not a negative one.
    m_t->Move(margin, margin, GlobalX::NonNegative(static_cast<int32_t>(ScaleWidth() - 2 * margin)), m_t->Height());
    // The button follows the link's size in both states: over the whole link while hot, else just
    // under its lower edge, where the parent clips it.
    if (IsHot())
        m_c->setGeometry(0, 0, width(), height());
    else
        m_c->setGeometry(0, height(), width(), height());
}
