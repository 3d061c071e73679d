/*
 * Splits the two texts at the separator and deals the items out to six links that are created once
 * and then only shown or hidden. The main instructions decide how many links are in use and where
 * each one stands; the secondary ones just fill in. Both paths end in Layout, which fits the
 * widths and adds up the list's own height. Pointer moves over a link or the bare list cool the
 * other links, and a click is passed on with the link's position.
 */
#include "controls/CommandLinkList.h"

#include "controls/CommandLinkUC.h"
#include "controls/PropertyBag.h"
#include "core/KvError.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "platform/SystemColours.h"

#include <QPushButton>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {

const QString kMainInstructions = QStringLiteral("MainInstructions");
const QString kSecondaryInstructions = QStringLiteral("SecondaryInstructions");
const QString kListStyleProperty = QStringLiteral("Style");
const QString kDefaultMainInstruction = QStringLiteral("Main instruction");
const QChar kSeparator = QLatin1Char('|');

}  // namespace

CommandLinkList::CommandLinkList(QWidget* parent) : UserControl(QStringLiteral("CommandLinkList"), parent)
{
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    SetBackColor(SystemColours::WindowBackground);
    setMouseTracking(true);
    for (int i = 0; i < kLinkCount; ++i) {
        auto* link = new CommandLinkUC(this);
        link->setObjectName(QStringLiteral("CommandLink"));
        link->setProperty("Index", i);
        connect(link, &CommandLinkUC::Click, this, [this, i] {
            Handle("CommandLink_Click", [&] {
                // A fresh copy for each click: the signal passes it by reference, so a handler
                // that writes to it cannot change the link's position.
                int16_t index = static_cast<int16_t>(i);
                Q_EMIT Click(index);
            });
        });
        connect(link, &CommandLinkUC::MouseMove, this, [this, i] {
            Handle("CommandLink_MouseMove", [&] { LinkMouseMove(i); });
        });
        m_links[static_cast<size_t>(i)] = link;
    }
    ApplyMainInstructions(QString());
    ApplySecondaryInstructions(QString());
    m_style = 0;
}

CommandLinkUC* CommandLinkList::CommandLink(int32_t index) const
{
    // Accepts 0 to 5, hidden links included; the getter and setter of the enabled state raise the
    // same error through here.
    if (index < 0 || index >= kLinkCount)
        Err::Raise(ErrNo::SubscriptOutOfRange, QStringLiteral("CommandLinkList"),
                   QStringLiteral("No command link %1").arg(index));
    return m_links[static_cast<size_t>(index)];
}

void CommandLinkList::SetMainInstructions(const QString& text)
{
    ApplyMainInstructions(text);
    Q_EMIT PropertyChanged(kMainInstructions);
}

void CommandLinkList::SetSecondaryInstructions(const QString& text)
{
    ApplySecondaryInstructions(text);
    Q_EMIT PropertyChanged(kSecondaryInstructions);
}

void CommandLinkList::HideButtons()
{
    for (CommandLinkUC* link : m_links)
        link->HideButton();
}

void CommandLinkList::SetFocus() { m_links[0]->Button()->setFocus(); }

void CommandLinkList::SetStyle(int32_t style)
{
    m_style = style;
    Layout();
}

bool CommandLinkList::CommandLinkEnabled(int32_t index) const { return CommandLink(index)->Enabled(); }

void CommandLinkList::SetCommandLinkEnabled(int32_t index, bool enabled) { CommandLink(index)->SetEnabled(enabled); }

void CommandLinkList::ReadProperties(const QVariantMap& bag)
{
    // Matters when the text read next has too many items: ApplyMainInstructions then returns
    // without setting the count, and Layout reckons with one link.
    m_count = 1;
    ApplyMainInstructions(PropertyBag::Read(bag, kMainInstructions, QString()).toString());
    ApplySecondaryInstructions(PropertyBag::Read(bag, kSecondaryInstructions, QString()).toString());
    m_style = PropertyBag::Read(bag, kListStyleProperty, 0).toInt();
}

void CommandLinkList::WriteProperties(QVariantMap& bag) const
{
    PropertyBag::Write(bag, kMainInstructions, m_mainInstructions, QString());
    PropertyBag::Write(bag, kSecondaryInstructions, m_secondaryInstructions, QString());
    PropertyBag::Write(bag, kListStyleProperty, m_style, 0);
}

// The links stack from the top, each as high as the first, in the order
// of the items; an empty text still shows one link.
void CommandLinkList::ApplyMainInstructions(const QString& text)
{
    m_mainInstructions = text;
    double top = Rounding::CLng(0.0);
    // The split keeps empty items, so "A||B" makes three links, the middle one blank.
    const QStringList items = text.isEmpty() ? QStringList{kDefaultMainInstruction} : text.split(kSeparator);
    if (items.size() > kLinkCount) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("many command links"), QString(), QString());
        Layout();
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        CommandLinkUC* link = m_links[static_cast<size_t>(i)];
        link->SetMAININSTRUCTION(items[i]);
        link->show();
        link->SetTop(top);
        link->SetHeight(m_links[0]->Height());
        if (link->Style() != m_style)
            link->SetStyle(m_style);
        // Added after SetStyle, which lays the link out again and can change its height. Links 600
        // twips high stand at 0, 600 and 1200.
        top += link->Height();
    }
    for (qsizetype i = items.size(); i < kLinkCount; ++i)
        m_links[static_cast<size_t>(i)]->hide();
    // The links take the focus in the order they stand.
    for (qsizetype i = 1; i < items.size(); ++i)
        setTabOrder(m_links[static_cast<size_t>(i - 1)]->Button(), m_links[static_cast<size_t>(i)]->Button());
    // Set before Layout, which walks this many links.
    m_count = static_cast<int32_t>(items.size());
    Layout();
}

void CommandLinkList::ApplySecondaryInstructions(const QString& text)
{
    m_secondaryInstructions = text;
    const QStringList items = text.isEmpty() ? QStringList() : text.split(kSeparator);
    // Runs over all six links, hidden ones too, so a link shown later already has its text and the
    // two properties may be written in either order.
    for (qsizetype i = 0; i < kLinkCount; ++i)
        m_links[static_cast<size_t>(i)]->SetSecondaryInstruction(i < items.size() ? items[i] : QString());
    Layout();
}

// The list is as high as its links with a main instruction; a link with an
// empty one keeps its place in the stack but adds no height.
void CommandLinkList::Layout()
{
    double height = Rounding::CLng(m_links[0]->Top());
    for (int32_t i = 0; i < m_count; ++i) {
        CommandLinkUC* link = m_links[static_cast<size_t>(i)];
        link->Move(0, link->Top(), ScaleWidth(), link->Height());
        // With links 600 twips high, "A|B|" puts a blank third link at 1200 while the height adds
        // up to just 1200, so that link lies below the list's edge.
        if (!link->MAININSTRUCTION().isEmpty())
            height += link->Height();
    }
    // Reached when every item is empty, as with "|": the list is then one link high instead of
    // vanishing.
    if (height == 0)
        height = m_links[0]->Height();
    const QScopedValueRollback<bool> guard(m_layingOut, true);
    SetHeight(height);
}

void CommandLinkList::LinkMouseMove(int index)
{
    // The link under the pointer has turned itself hot before it signalled the move, so only the
    // others are reset.
    for (int i = 0; i < kLinkCount; ++i) {
        if (i != index)
            m_links[static_cast<size_t>(i)]->HideButton();
    }
}

void CommandLinkList::UserControl_Resize()
{
    if (!m_layingOut)
        Layout();
}

void CommandLinkList::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}

// The move is the control's own: it does not reach the host.
void CommandLinkList::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // This also cools a link that is hot through the keyboard focus; the focus itself stays where
    // it is.
    Handle("UserControl_MouseMove", [this] { HideButtons(); });
}
