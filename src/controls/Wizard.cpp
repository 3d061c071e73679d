/*
 * Forms the frame around the pages of a wizard. Factories registered by type name make the pages,
 * and Init places one between the top and bottom panes. Next and Back call the page's Action
 * method by name with 1 and 2, and SetCurrentState sets the buttons from a table row. During
 * WorkingStoppable neither Cancel nor the close box hides the window: Cancel only sets a flag,
 * which a running action reads through IsCancel.
 */
#include "controls/Wizard.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QPushButton>

const QString Wizard::kModule = QStringLiteral("Wizard");

namespace {

// The design, in twips.
constexpr double kTopPaneHeight = 645;
constexpr double kBottomPaneTop = 4605;
constexpr double kBottomPaneHeight = 465;

// Page factories by type name, in upper case so that the look-up ignores case.
QMap<QString, std::pair<QString, Wizard::PageFactory>>& Pages()
{
    // Created on first use, so a page registered while other static objects are being set up
    // already finds the map.
    static QMap<QString, std::pair<QString, Wizard::PageFactory>> pages;
    return pages;
}

// A row sets both captions, all three enabled flags and the cursor, so nothing is left over from
// the state before. The rows are filled by position, so a new field needs a value at the same
// place in each row.
struct StateRow {
    bool backEnabled;
    bool nextEnabled;
    const char* nextCaption;
    bool cancelEnabled;
    const char* cancelCaption;
    bool hourglass;
    bool hide;
};

// The buttons of each state, 0 to 7.
constexpr StateRow kStates[] = {
    {false, true, "&Next", true, "Cancel", false, false},
    {false, true, "&Next", true, "&Cancel", false, false},
    {true, true, "&Next", true, "&Cancel", false, false},
    {false, false, "&Next", true, "&Stop", true, false},
    {false, false, "&Next", true, "&Cancel", true, false},
    {false, true, "&Close", false, "&Cancel", false, false},
    {false, false, "&Next", true, "&Cancel", false, true},
    {false, true, "&Next", true, "&Cancel", false, true},
};

QPushButton* MakeButton(const QString& caption, double left, QWidget* parent, const QString& name)
{
    QPushButton* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Buttons in a dialog are auto-default unless told otherwise, and the one with the focus would
    // then take Enter. Switched off, Enter stays with Next, the default button.
    button->setAutoDefault(false);
    button->setGeometry(Twips::ToPixels(QRectF(left, 96, 1000, 315)));
    return button;
}

}  // namespace

Wizard::Wizard(QWidget* parent)
    : WizardFrame(parent)
    , m_topPane(new QWidget(this))
    , m_mainInstruction(new QLabel(QStringLiteral("."), m_topPane))
    , m_bottomPane(new QWidget(this))
    , m_back(MakeButton(QStringLiteral("&Back"), 4695, m_bottomPane, QStringLiteral("BackCmd")))
    , m_next(MakeButton(QStringLiteral("&Next"), 5730, m_bottomPane, QStringLiteral("NextCmd")))
    , m_cancel(MakeButton(QStringLiteral("Cancel"), 6855, m_bottomPane, QStringLiteral("CancelCmd")))
{
    setWindowTitle(QStringLiteral("."));
    setSizeGripEnabled(true);
    resize(Twips::SizeToPixels(kClientWidth), Twips::SizeToPixels(kClientHeight));

    m_topPane->setObjectName(QStringLiteral("TopPane"));
    m_topPane->setGeometry(Twips::ToPixels(QRectF(0, 0, kClientWidth, kTopPaneHeight)));
    m_topPane->setAutoFillBackground(true);
    QPalette white = m_topPane->palette();
    // The pane is painted in the palette's Base colour, the background of entry fields, so it
    // follows the colour scheme instead of being a fixed white.
    white.setColor(QPalette::Window, white.color(QPalette::Base));
    m_topPane->setPalette(white);
    m_mainInstruction->setObjectName(QStringLiteral("MAININSTRUCTION"));
    ControlInfo::SetTag(m_mainInstruction, QStringLiteral("MAININSTRUCTION"));
    m_mainInstruction->setTextFormat(Qt::PlainText);
    m_mainInstruction->move(Twips::ToPixels(96), Twips::ToPixels(144));
    m_mainInstruction->adjustSize();

    QFrame* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("BottomPane1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(Twips::ToPixels(QRectF(0, 4500, kClientWidth, 30)));
    m_bottomPane->setObjectName(QStringLiteral("BottomPane"));
    m_bottomPane->setGeometry(Twips::ToPixels(QRectF(0, kBottomPaneTop, kClientWidth, kBottomPaneHeight)));
    m_back->setEnabled(false);
    m_next->setDefault(true);

    connect(m_next, &QPushButton::clicked, this, [this] { HandlerGuard::Run(kModule, QStringLiteral("NextCmd_Click"), [this] { NextPressed(); }); });
    connect(m_back, &QPushButton::clicked, this, [this] { HandlerGuard::Run(kModule, QStringLiteral("BackCmd_Click"), [this] { BackPressed(); }); });
    // QDialog calls reject for the Escape key as well, so the key and the button take the same
    // path.
    connect(m_cancel, &QPushButton::clicked, this, &Wizard::reject);

    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { GlobalX::ApplyFormStyle(this); });
}

void Wizard::Register()
{
    GlobalX::SetWizardFactory([]() -> WizardFrame* { return new Wizard(); });
}

void Wizard::RegisterPage(const QString& typeName, PageFactory factory)
{
    // The upper-case name is only the look-up key; the name as written is kept beside it and
    // becomes the page's object name. Registering a name again replaces its factory.
    Pages().insert(typeName.toUpper(), {typeName, std::move(factory)});
}

void Wizard::UnregisterPage(const QString& typeName) { Pages().remove(typeName.toUpper()); }

bool Wizard::HasPage(const QString& typeName) { return Pages().contains(typeName.toUpper()); }

Wizard* Wizard::Of(QWidget* page)
{
    // The search starts at the page itself and climbs through its parents. It gives nullptr for a
    // null page or one outside a wizard.
    for (QWidget* w = page; w; w = w->parentWidget())
        if (Wizard* frame = qobject_cast<Wizard*>(w))
            return frame;
    return nullptr;
}

QWidget* Wizard::Init(const QString& pageTypeName)
{
    DebugMod::Proc trace(1213401);
    const auto found = Pages().constFind(pageTypeName.toUpper());
    if (found == Pages().constEnd()) {
        WER::FatalError(QStringLiteral("BRR63263"), true);
        return nullptr;
    }
    // The frame holds one page at a time. The old one is destroyed at once, before the new one is
    // made, so Init must not be called from the old page's own code.
    delete m_page;
    m_page = found->second(this);
    m_page->setParent(this);
    m_page->setObjectName(found->first);
    const int margin = 5;
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a pane 43 pixels high
    // ends at row 42, and the page starts at 42 + 1 + 5 = 48.
    const int top = m_topPane->geometry().bottom() + 1 + margin;
    m_page->setGeometry(margin, top, width() - 2 * margin, height() - top - m_bottomPane->height() - margin);
    m_page->show();
    // With a cursor of its own the button keeps the arrow while SetCurrentState gives the window
    // the wait cursor.
    m_cancel->setCursor(Qt::ArrowCursor);
    return m_page;
}

void Wizard::SetCurrentState(int32_t state)
{
    // Setting the current state again does nothing: a window shown again after a hiding state is
    // not hidden by a repeat of that state.
    if (state == m_state)
        return;
    m_state = state;
    // A number outside the range, such as -1, uses the row of FirstStep so that the index stays
    // inside the table, while m_state keeps the number given.
    const StateRow& row = kStates[state >= 0 && state <= Close ? state : FirstStep];
    m_back->setEnabled(row.backEnabled);
    m_next->setEnabled(row.nextEnabled);
    m_next->setText(QString::fromLatin1(row.nextCaption));
    m_cancel->setEnabled(row.cancelEnabled);
    m_cancel->setText(QString::fromLatin1(row.cancelCaption));
    if (row.hourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    if (row.hide)
        hide();
}

bool Wizard::IsCancel()
{
    // The timer starts with the first call, not with the window, so time spent before the action
    // does not count.
    if (!m_pacing)
        m_pacing.emplace();
    // An action calls this again and again from its loop, and events are handled only when more
    // than 0.1 has passed on the timer, which keeps most calls cheap. A click on Cancel arrives
    // during SafeDoEvents and sets the flag through reject, so the same call can already return
    // true. Once the flag is set, no more events are handled here.
    if (m_pacing->ElapsedTime() > 0.1f && !m_cancelFlag) {
        DebugMod::SafeDoEvents();
        m_pacing->Reset();
    }
    return m_cancelFlag;
}

void Wizard::SetMainInstruction(const QString& text)
{
    m_mainInstruction->setText(text);
    // No layout manages the label, so it has to be fitted to the new text here; a longer text
    // would otherwise be cut off.
    m_mainInstruction->adjustSize();
}

void Wizard::DisableUI() { ::DisableUI(this); }

void Wizard::reject()
{
    HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] {
        // The action is still running in this state, so the window stays and the action stops
        // itself when it next asks IsCancel. Otherwise hiding is enough, as it also ends the event
        // loop of a dialog run with exec.
        if (m_state == WorkingStoppable)
            m_cancelFlag = true;
        else
            hide();
    });
}

void Wizard::closeEvent(QCloseEvent* event)
{
    if (m_state == WorkingStoppable) {
        // Refusing the event keeps the window and its page in place until the action ends. Unlike
        // Cancel, the close box does not ask the action to stop.
        event->ignore();
        HandlerGuard::Run(kModule, QStringLiteral("Form_QueryUnload"),
                          [] { GlobalX::ShowInfo(QStringLiteral("Waiting for action to end...")); });
        return;
    }
    event->accept();
    hide();
}

void Wizard::NextPressed()
{
    // In the state Finished the button ends the wizard, and the page is not asked for another
    // step.
    if (m_state == Finished)
        hide();
    else
        CallAction(1);
}

void Wizard::BackPressed() { CallAction(2); }

void Wizard::CallAction(int32_t action)
{
    // Calling by name spares the pages a common base class, but Action must be a slot or
    // Q_INVOKABLE and take one int32_t. The direct connection means the call returns only when the
    // page has finished the step.
    if (m_page)
        QMetaObject::invokeMethod(m_page, "Action", Qt::DirectConnection, Q_ARG(int32_t, action));
}
