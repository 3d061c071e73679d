/*
 * Shows the chooser in a tool window and passes the user's input back to it. Each RFListControl
 * ties a list view to one of the chooser's models: a selection in the view sets the model's index,
 * and an index set by code moves the selection. The window builds its controls first, then
 * connects the chooser's signals, and lays itself out at the end of construction; ShowState copies
 * title, enabled states and row position from the chooser whenever they change. The chooser holds
 * the state, so the controls are never read for it. Closing the window saves its placement once
 * and raises Unloaded.
 */
#include "nutrition/RetentionFactorsDlg.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

const QString RetentionFactorsDlg::kPlacementSection = QStringLiteral("RetentionFactorsWindow");

namespace {

// The controls as they were designed, in twips: rectangles (left, top,
// width, height).
constexpr int kTitleRect[] = {90, 90, 2460, 555};
constexpr int kNextRect[] = {2610, 90, 915, 330};
constexpr int kGroupLabelRect[] = {135, 810, 480, 195};
constexpr int kProfileLabelRect[] = {2250, 810, 480, 195};
constexpr int kGroupsRect[] = {90, 1035, 2625, 3255};
constexpr int kProcessRect[] = {2790, 1035, 3075, 3255};
constexpr int kBottomRect[] = {135, 4590, 3210, 690};
constexpr int kScrollBarRect[] = {4725, 135, 240, 780};
// Below this the lists have no room to show an entry.
constexpr int kMinimumWidth = 4500;
// Form_Load sets the minimum size from these two, also in twips, of which 1440 make an inch.
constexpr int kMinimumHeight = 3600;

using Twips::ToPixels;

// The parameter is a reference to an array of exactly four, so a rectangle with a number missing
// or too many does not compile.
QRect DesignRect(const int (&r)[4])
{
    return QRect(ToPixels(r[0]), ToPixels(r[1]), ToPixels(r[2]), ToPixels(r[3]));
}

QLabel* NewLabel(QWidget* owner, const QString& name, const QString& text, const int (&rect)[4])
{
    auto* label = new QLabel(text, owner);
    label->setObjectName(name);
    label->setGeometry(DesignRect(rect));
    return label;
}

// The height a word-wrapped label needs at a width, never below its floor.
int WrappedHeight(const QLabel* label, int width, int floor)
{
    // A width of 0, which Form_Resize can reach in a narrow window, is measured as 1. With a floor
    // of 37, a text that needs 26 gets 37 and one that needs 52 gets 52.
    return std::max(floor, label->heightForWidth(std::max(width, 1)));
}

}  // namespace

// ---- RFListControl ----------------------------------------------------------------

RFListControl::RFListControl(RFListModel* model, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_list(new QListView(this))
{
    m_list->setObjectName(QStringLiteral("List1"));
    // setModel gives the view a new selection model, so the connection to selectionChanged further
    // down must come after it.
    m_list->setModel(model);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);

    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RFListControl::ListBox_SelectionChanged);
    // The model drives the view through ListIndexChanged, also for changes that raise no Click;
    // Click itself is only passed on to the owner of this control.
    connect(model, &RFListModel::ListIndexChanged, this, &RFListControl::ShowListIndex);
    connect(model, &RFListModel::Click, this, &RFListControl::Click);
}

bool RFListControl::Enabled() const { return m_list->isEnabled(); }

void RFListControl::SetEnabled(bool enabled) { m_list->setEnabled(enabled); }

void RFListControl::DisableUI()
{
    DebugMod::Proc trace(4142101);
    SetEnabled(false);
    for (QObject* control : ControlInfo::Controls(this)) {
        // The controls come as plain QObjects, so the widget test guards the cast.
        if (control->isWidgetType())
            static_cast<QWidget*>(control)->setEnabled(false);
    }
}

void RFListControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The list does not depend on inheriting the font: a font change on this control is copied to
    // it.
    if (event->type() == QEvent::FontChange)
        AmbientChanged();
}

void RFListControl::AmbientChanged()
{
    DebugMod::Proc trace(4142102);
    try {
        // Starts from the list's own font, so whatever CopyFont does not carry over from the
        // control's font stays as the list had it.
        QFont listFont = m_list->font();
        const QFont ambient = font();
        GlobalX::CopyFont(&listFont, &ambient);
        GlobalX::ApplyFont(m_list, &listFont);
    } catch (...) {
        WER::ReportError(RetentionFactorsChooser::kModule, QStringLiteral("AmbientChanged"));
    }
}

void RFListControl::ShowListIndex(int index)
{
    // Moving the selection makes the view raise selectionChanged at once. The flag tells
    // ListBox_SelectionChanged that this is the model's own change and not the user's.
    m_showing = true;
    QItemSelectionModel* selection = m_list->selectionModel();
    if (index < 0) {
        selection->clearSelection();
        // The current item is cleared as well as the selection, so no entry keeps the keyboard
        // position of the old choice.
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const QModelIndex item = m_model->index(index, 0);
        selection->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        // A choice made by code may lie outside the visible part of the list.
        m_list->scrollTo(item);
    }
    m_showing = false;
}

void RFListControl::ListBox_SelectionChanged()
{
    if (m_showing)
        return;
    DebugMod::Proc trace(4142103);
    try {
        const QModelIndexList chosen = m_list->selectionModel()->selectedIndexes();
        // The view allows a single selection, so the first index is the only one; an emptied
        // selection becomes -1. SetListIndex then raises ListIndexChanged, which finds the entry
        // already selected, and Click, which reaches the chooser.
        m_model->SetListIndex(chosen.isEmpty() ? -1 : chosen.first().row());
    } catch (...) {
        WER::ReportError(RetentionFactorsChooser::kModule, QStringLiteral("ListBox_Click"));
    }
}

// ---- RFGroups and RFProcess -------------------------------------------------------

RFGroups::RFGroups(RFGroupList* groups, QWidget* parent)
    : RFListControl(groups, parent),
      m_groups(groups)
{
}

QString RFGroups::Text() const { return m_groups->Text(); }

// Goes through the model, so a changed group refills the profile list as a click does.
void RFGroups::SetText(const QString& text) { m_groups->SetText(text); }

RFProcess::RFProcess(RFProcessList* process, QWidget* parent)
    : RFListControl(process, parent),
      m_process(process)
{
}

void RFProcess::SetRFGroup(const QString& group) { m_process->SetRFGroup(group); }

int32_t RFProcess::RetentionFactorID() const { return m_process->RetentionFactorID(); }

void RFProcess::SetRetentionFactorID(int32_t id) { m_process->SetRetentionFactorID(id); }

// ---- RetentionFactorsDlg ----------------------------------------------------------

RetentionFactorsDlg::RetentionFactorsDlg(std::shared_ptr<const RetentionFactorProfiles> profiles, QWidget* owner)
    : QWidget(owner, Qt::Tool),
      m_chooser(new RetentionFactorsChooser(std::move(profiles), this))
{
    DebugMod::Proc trace(4142110);
    setObjectName(QStringLiteral("RetentionFactorsDlg"));
    setWindowTitle(QStringLiteral("Retention Factors"));
    // The controls must exist before the connections, which use m_nextCmd, and before Form_Load,
    // which measures and fills them.
    CreateControls();
    connect(m_chooser, &RetentionFactorsChooser::RetentionFactorChanged, this,
            &RetentionFactorsDlg::RetentionFactorChanged);
    connect(m_chooser, &RetentionFactorsChooser::Scroll, this, &RetentionFactorsDlg::Scroll);
    // The chooser raises StateChanged for its title and position; SetScrollBarMax is the exception
    // and calls ShowState itself.
    connect(m_chooser, &RetentionFactorsChooser::StateChanged, this, &RetentionFactorsDlg::ShowState);
    // The button only asks the chooser to move on. The new position comes back through Scroll and
    // StateChanged.
    connect(m_nextCmd, &QPushButton::clicked, this, &RetentionFactorsDlg::NextCmd_Click);
    Form_Load();
}

void RetentionFactorsDlg::CreateControls()
{
    DebugMod::Proc trace(4142111);
    m_titleBox = NewLabel(this, QStringLiteral("TitleBox"), QString(), kTitleRect);
    m_titleBox->setWordWrap(true);
    m_titleBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ControlInfo::SetTag(m_titleBox, QStringLiteral("MAININSTRUCTION"));

    m_nextCmd = new QPushButton(QStringLiteral("Next"), this);
    m_nextCmd->setObjectName(QStringLiteral("NextCmd"));
    m_nextCmd->setGeometry(DesignRect(kNextRect));
    // A default button answers Enter by itself only inside a QDialog; in this plain widget
    // keyPressEvent does that work.
    m_nextCmd->setDefault(true);

    m_gLabel = NewLabel(this, QStringLiteral("GLabel"), QStringLiteral("Group:"), kGroupLabelRect);
    m_pLabel = NewLabel(this, QStringLiteral("PLabel"), QStringLiteral("Profile:"), kProfileLabelRect);

    // Both list controls work on models that belong to the chooser, so the chooser has to be there
    // before this runs.
    m_rfGroups = new RFGroups(&m_chooser->Groups(), this);
    m_rfGroups->setObjectName(QStringLiteral("RFGroups"));
    m_rfGroups->setGeometry(DesignRect(kGroupsRect));
    m_processLB = new RFProcess(&m_chooser->Process(), this);
    m_processLB->setObjectName(QStringLiteral("ProcessLB"));
    m_processLB->setGeometry(DesignRect(kProcessRect));

    m_bLabel = NewLabel(this, QStringLiteral("BLabel"),
                        QStringLiteral("To set the retention factor click on the group, then select the profile to use."),
                        kBottomRect);
    m_bLabel->setWordWrap(true);
    m_bLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ControlInfo::SetTag(m_bLabel, QStringLiteral("SECONDARYINSTRUCTION"));

    // The row position the window shares with the grid; never shown.
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBar"));
    m_scrollBar->setGeometry(DesignRect(kScrollBarRect));
    // Nothing is connected to the scroll bar: ShowState writes the chooser's position to it and no
    // code here takes a value from it.
    m_scrollBar->hide();
}

void RetentionFactorsDlg::Form_Load()
{
    DebugMod::Proc trace(4142112);
    GlobalX::ApplyFormStyle(this);
    // Measures the texts with the fonts in force now, so it follows the styling.
    FitTextsToFonts();
    setMinimumSize(ToPixels(kMinimumWidth), ToPixels(kMinimumHeight));
    resize(ToPixels(kDesignWidth), ToPixels(kDesignHeight));
    // Comes after the design size has been set, so a stored placement can replace it.
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, -1, -1, -1, -1, true);
    ShowState();
    // A hidden widget gets its resize event only when it is about to be shown, so the layout is
    // done here once without waiting for it.
    Form_Resize();
}

// The design rectangles were drawn for another desktop's fonts: each text
// gets at least the room its own font needs.
void RetentionFactorsDlg::FitTextsToFonts()
{
    DebugMod::Proc trace(4142113);
    for (QLabel* label : {m_gLabel, m_pLabel}) {
        const QSize need = label->sizeHint();
        // Sizes only grow: a label designed 32 pixels wide whose text needs 45 becomes 45, and one
        // that needs 28 stays at 32.
        label->resize(std::max(label->width(), need.width()), std::max(label->height(), need.height()));
    }
    const QSize next = m_nextCmd->sizeHint();
    m_nextCmd->resize(std::max(m_nextCmd->width(), next.width()), std::max(m_nextCmd->height(), next.height()));
    // These floors are kept for Form_Resize, which measures the wrapped texts anew at each width.
    // One line of the font always fits, even while the title is empty.
    m_titleMinHeight = std::max(ToPixels(kTitleRect[3]), m_titleBox->fontMetrics().lineSpacing());
    m_bottomMinHeight = std::max(ToPixels(kBottomRect[3]), m_bLabel->fontMetrics().lineSpacing());
}

void RetentionFactorsDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Next keeps to the right edge, the lists take the room between the title
// and the text at the bottom. Computed sizes never go below 0.
void RetentionFactorsDlg::Form_Resize()
{
    DebugMod::Proc trace(4142114);
    try {
        const int clientWidth = width();
        const int clientHeight = height();
        // The left edge of the group list serves as the margin throughout. It is set back to the
        // same x below, so it does not drift from one resize to the next.
        const int m = m_rfGroups->x();
        const auto clip = [](int v) { return std::max(v, 0); };

        // Next is placed first because the title takes the width left of it. In a window 400 wide
        // with a margin of 6 and Next 61 wide, Next goes to 333 and the title gets 321, which
        // leaves a gap of 6 between them.
        m_nextCmd->move(clip(clientWidth - m_nextCmd->width() - m), m_nextCmd->y());
        const int titleTop = m_titleBox->y();
        const int titleWidth = clip(m_nextCmd->x() - 2 * m);
        m_titleBox->setGeometry(m, titleTop, titleWidth, WrappedHeight(m_titleBox, titleWidth, m_titleMinHeight));

        // The title keeps the same gap above and below: at top 6 and height 37, the labels start
        // at 49. A title that wraps to more lines pushes everything under it down.
        const int y1 = m_titleBox->height() + 2 * titleTop;
        m_gLabel->move(m, y1);
        // The group list keeps its width and the profile list takes the rest: with groups 175 wide
        // and a margin of 6, the profile list starts at 187 and in a window 400 wide gets 207.
        const int x2 = m_rfGroups->width() + 2 * m;
        m_pLabel->move(x2, y1);

        const int bottomWidth = clip(clientWidth - 2 * m);
        const int bottomHeight = WrappedHeight(m_bLabel, bottomWidth, m_bottomMinHeight);
        const int y2 = y1 + m_pLabel->height();
        // In a window 300 high, with the lists starting at 62, a bottom text 46 high and a gap of
        // 6, the lists get 186. They end at 248, where the bottom text begins. In a window too low
        // for that, clip holds the height at 0.
        const int listHeight = clip(clientHeight - y2 - bottomHeight - titleTop);
        m_bLabel->setGeometry(m, clip(clientHeight - bottomHeight - titleTop), bottomWidth, bottomHeight);

        m_rfGroups->setGeometry(m, y2, m_rfGroups->width(), listHeight);
        m_processLB->setGeometry(x2, y2, clip(clientWidth - x2 - m), listHeight);
    } catch (...) {
        WER::ReportError(RetentionFactorsChooser::kModule, QStringLiteral("Form_Resize"));
    }
}

void RetentionFactorsDlg::ShowState()
{
    DebugMod::Proc trace(4142115);
    const RetentionFactorsChooser& chooser = *m_chooser;
    // The layout is redone only for a new title, whose wrapped height may differ; the other states
    // do not affect it.
    if (m_titleBox->text() != chooser.Title()) {
        m_titleBox->setText(chooser.Title());
        Form_Resize();
    }
    m_rfGroups->SetEnabled(chooser.ListsEnabled());
    m_processLB->SetEnabled(chooser.ListsEnabled());
    m_nextCmd->setEnabled(chooser.NextEnabled());

    // Keeps the scroll bar from announcing values that it is merely being told.
    const QSignalBlocker blocker(m_scrollBar);
    // The range goes in before the value, because a QScrollBar forces its value into the range it
    // has at that moment. The ends are sorted since a maximum of 0 lies below the minimum of 1.
    m_scrollBar->setRange(std::min(chooser.ScrollBarMin(), chooser.ScrollBarMax()),
                          std::max(chooser.ScrollBarMin(), chooser.ScrollBarMax()));
    m_scrollBar->setValue(chooser.ScrollbarValue());
    m_scrollBar->setEnabled(chooser.ScrollBarEnabled());
}

int32_t RetentionFactorsDlg::RetentionFactorID() const { return m_chooser->RetentionFactorID(); }

void RetentionFactorsDlg::SetRetentionFactorID(int32_t id) { m_chooser->SetRetentionFactorID(id); }

QString RetentionFactorsDlg::Title() const { return m_chooser->Title(); }

void RetentionFactorsDlg::SetTitle(const QString& title) { m_chooser->SetTitle(title); }

int16_t RetentionFactorsDlg::ScrollBarMax() const { return m_chooser->ScrollBarMax(); }

void RetentionFactorsDlg::SetScrollBarMax(int16_t value)
{
    m_chooser->SetScrollBarMax(value);
    // The chooser may have moved the position to fit the new range without raising StateChanged,
    // so the controls are refreshed here.
    ShowState();
}

int16_t RetentionFactorsDlg::ScrollbarValue() const { return m_chooser->ScrollbarValue(); }

void RetentionFactorsDlg::SetScrollbarValue(int16_t value) { m_chooser->SetScrollbarValue(value); }

void RetentionFactorsDlg::DisableUI()
{
    DebugMod::Proc trace(4142116);
    // A child of a disabled widget stays unusable, so even when ShowState later enables a list or
    // Next, the user cannot operate it. The loop also disables the controls one by one.
    setEnabled(false);
    for (QObject* control : ControlInfo::Controls(this)) {
        if (control->isWidgetType())
            static_cast<QWidget*>(control)->setEnabled(false);
    }
}

void RetentionFactorsDlg::NextCmd_Click() { m_chooser->NextCmd_Click(); }

void RetentionFactorsDlg::Unload()
{
    DebugMod::Proc trace(4142117);
    if (m_unloaded)
        return;
    // Set before anything else runs, so a handler of Unloaded that closes the window again does
    // not save or announce twice.
    m_unloaded = true;
    try {
        // The placement is saved while the window is still as the user left it, ahead of hide(). A
        // failure is reported but does not stop the closing.
        Win32API::SaveWindowPlacement(this, kPlacementSection);
    } catch (...) {
        WER::ReportError(RetentionFactorsChooser::kModule, QStringLiteral("Form_Unload"));
    }
    hide();
    Q_EMIT Unloaded();
}

void RetentionFactorsDlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, which is masked out so that both keys count.
    // With Shift, Ctrl or Alt the key goes on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (m_nextCmd->isEnabled())
            m_nextCmd->click();
        // A plain Enter is used up here even when Next is disabled, as on the last row.
        return;
    }
    QWidget::keyPressEvent(event);
}

void RetentionFactorsDlg::closeEvent(QCloseEvent* event)
{
    // Closing takes the same path as a call to Unload; if that has already run, this does nothing
    // and the window just closes.
    Unload();
    event->accept();
}
