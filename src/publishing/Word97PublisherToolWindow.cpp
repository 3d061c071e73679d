// The tool window itself: its controls and menus, the item buttons, their
// layout, its placement on the screen and its closing.

#include "publishing/Word97PublisherToolWindow.h"

#include "controls/ControlDesign.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

// RestorePlacement and Form_Unload must use the same section, or the saved position is not found
// again.
const QString Word97PublisherToolWindow::kSection = QStringLiteral("WordPublisher");
const QString Word97PublisherToolWindow::kCloseQuestion =
    QStringLiteral("Are you sure you want to close the connection to Microsoft Word?");
const QString Word97PublisherToolWindow::kHelpFile = QStringLiteral("PublishInfo.docx");
// The position in this list becomes the name of the menu entry, Graph0 for EARs up to Graph9 for
// PFCA. Inserting a caption in the middle renames every entry after it.
const QStringList Word97PublisherToolWindow::kGraphCaptions = {
    QStringLiteral("EARs"),    QStringLiteral("AIs"),      QStringLiteral("RDIs"),      QStringLiteral("ULs"),
    QStringLiteral("SDT-Min"), QStringLiteral("SDT-Max"),  QStringLiteral("Goals-Min"), QStringLiteral("Goals-Max"),
    QStringLiteral("PMS"),     QStringLiteral("PFCA")};

namespace {

// The window's inner size and a button's height, in twips.
constexpr int kInnerWidth = 2250;
constexpr int kInnerHeight = 6840;
constexpr int kButtonHeight = 375;
// How close to the screen's edges a saved place may come.
constexpr int kScreenMargin = 1000;

// Fractions are cut off. At 15 twips to the pixel the width of 2250 becomes 150 pixels and a
// button's 375 becomes 25.
int Pixels(double twips) { return static_cast<int>(twips / Win32API::TwipsPerPixel()); }
int Twips(int pixels) { return static_cast<int>(pixels * Win32API::TwipsPerPixel()); }

}  // namespace

Word97PublisherToolWindow::Word97PublisherToolWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Word97PublisherToolWindow"));
    GlobalX::ApplyFormStyle(this);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls must exist before the window gets its size, because resizeEvent leads to
    // LayoutButtons, which uses them without testing for null.
    CreateControls();
    resize(Pixels(kInnerWidth), Pixels(kInnerHeight));
}

// Covers every way the window can end. If Form_Unload has already run, its m_unloaded flag makes
// this call do nothing.
Word97PublisherToolWindow::~Word97PublisherToolWindow()
{
    Form_Unload();
}

// Hands Word97Publisher a function that makes this window, so it can create one without naming
// this class. It has to run before the first window is asked for.
void Word97PublisherToolWindow::Register()
{
    Word97Publisher::SetFactory([] { return std::make_unique<Word97PublisherToolWindow>(); });
}

void Word97PublisherToolWindow::CreateControls()
{
    auto* first = new QPushButton(QStringLiteral("n"), this);
    first->setObjectName(QStringLiteral("C0"));
    first->setGeometry(0, 0, Pixels(kInnerWidth), Pixels(kButtonHeight));
    connect(first, &QPushButton::clicked, this, [this] { C_Click(0); });
    C.append(first);

    m_stdCmds = new QFrame(this);
    m_stdCmds->setObjectName(QStringLiteral("StdCmds"));
    // Makes one button in the lower frame; positions are relative to that frame, not to the
    // window. Help, Close and Synchronise share row 3 and start hidden.
    const auto button = [this](const char* name, const char* caption, int row, bool visible) {
        auto* b = new QPushButton(QString::fromUtf8(caption), m_stdCmds);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(0, Pixels(60 + row * kButtonHeight), Pixels(kInnerWidth), Pixels(kButtonHeight));
        b->setVisible(visible);
        return b;
    };
    m_update = button("UpdateCmd", "&Update", 0, true);
    m_insertCol = button("InsertColCmd", "&Insert Column >", 1, false);
    m_deleteCol = button("DeleteColCmd", "&Delete Column", 2, false);
    m_help = button("HelpCmd", "&Help", 3, false);
    m_close = button("CloseCmd", "&Close", 3, false);
    m_synchronise = button("SaveAsTemplateCmd", "&Synchronise", 3, false);
    // The height holds rows 0 to 2 with 60 twips above and 60 below: 60 + 3 * 375 + 60 = 1245. The
    // place under the first item button is provisional, since BuildItemButtons moves the frame.
    m_stdCmds->setGeometry(0, Pixels(kButtonHeight), Pixels(kInnerWidth), Pixels(120 + 3 * kButtonHeight));

    connect(m_update, &QPushButton::clicked, this, [this] { UpdateCmd_Click(); });
    connect(m_help, &QPushButton::clicked, this, [this] { HelpCmd_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { CloseCmd_Click(); });
    connect(m_insertCol, &QPushButton::clicked, this, [this] { InsertColCmd_Click(); });
    connect(m_deleteCol, &QPushButton::clicked, this, [this] { DeleteColCmd_Click(); });

    QList<QPair<QString, QString>> graphs;
    for (int i = 0; i < kGraphCaptions.size(); ++i)
        graphs.append({QStringLiteral("Graph%1").arg(i), kGraphCaptions[i]});
    m_graphs = AddMenu(QStringLiteral("Graphs"), graphs);
    QList<QPair<QString, QString>> analyses;
    for (const AnalysesCommand& command : AnalysesCommands())
        analyses.append({command.name, command.caption});
    m_analyses = AddMenu(QStringLiteral("Analyses"), analyses);
    QList<QPair<QString, QString>> columns;
    for (const ColumnCommand& command : ColumnCommands())
        columns.append({command.name, command.caption});
    m_insertColMenu = AddMenu(QStringLiteral("InsertColmenu"), columns);
    static const char* const kPersonDetails[] = {"All &Details",
                                                 "&Age",
                                                 "&Weight",
                                                 "&Height",
                                                 "&Sex",
                                                 "Activity &Factor",
                                                 "Activity &Name",
                                                 "&Pregnancy/Lactating",
                                                 "&BMI",
                                                 "&Estimated Energy Expenditure (kJ)",
                                                 "Estimated Energy Expenditure (k&cals)",
                                                 "B&MR (kJ)",
                                                 "BM&R (kcals)"};
    QList<QPair<QString, QString>> person;
    // The count is written out, so a caption added to the array also needs a higher limit here.
    // The index goes into the name, PDetailCmd0 to PDetailCmd12, which ties the order of the
    // captions to the names.
    for (int i = 0; i < 13; ++i)
        person.append({QStringLiteral("PDetailCmd%1").arg(i), QString::fromUtf8(kPersonDetails[i])});
    m_personMenu = AddMenu(QStringLiteral("PersonMenu"), person);
    m_yieldMenu = AddMenu(QStringLiteral("YieldMenu"), {{QStringLiteral("YieldWeightCmd"), QStringLiteral("Yield &Weight")},
                                                        {QStringLiteral("YieldPercentCmd"), QStringLiteral("Yield &Percent")},
                                                        {QStringLiteral("YieldWithCaptionsCmd"), QStringLiteral("With Captions")}});
    m_servesMenu = AddMenu(QStringLiteral("ServesMenu"), {{QStringLiteral("ServesNumberCmd"), QStringLiteral("Number of Serves")},
                                                          {QStringLiteral("ServesWeightCmd"), QStringLiteral("Serve Weight")},
                                                          {QStringLiteral("ServesWithCaptionsCmd"), QStringLiteral("With Captions")}});
    ConnectMenuCommands();
}

const QList<Word97PublisherToolWindow::AnalysesCommand>& Word97PublisherToolWindow::AnalysesCommands()
{
    constexpr int32_t kAmount = Word97PublisherModel::kAmountColumn;
    // The fourth value is a set of bits joined with |. The four reference rows each join the
    // amount column with two more bits, while the goal and ratio rows have a single one and the
    // first two rows have 0.
    static const QList<AnalysesCommand> commands = {
        {QStringLiteral("AAllNutrientsTable"), QStringLiteral("All Nutrients Table"), 1, 0, "AAllNutrientsTable_Click"},
        {QStringLiteral("ASummaryNutrientsTableCmd"), QStringLiteral("Nutrient Profile Table"), 2, 0, "ASummaryNutrientsTableCmd_Click"},
        // A percentage of a reference value beside the amount it stands for and the reference value.
        {QStringLiteral("AEARsTableCmd"), QStringLiteral("EARs"), 64, kAmount | 1024 | 2048, "AEARstableCmd_Click"},
        {QStringLiteral("AAIsTableCmd"), QStringLiteral("AIs"), 128, kAmount | 4096 | 8192, "AAIstableCmd_Click"},
        {QStringLiteral("ARDIsTableCmd"), QStringLiteral("RDIs"), 256, kAmount | 16 | 32, "ARDIstableCmd_Click"},
        {QStringLiteral("AULsTableCmd"), QStringLiteral("ULs"), 512, kAmount | 16384 | 32768, "AULstableCmd_Click"},
        {QStringLiteral("AMinGoalsTableCmd"), QStringLiteral("Minimum Goals"), 8, 128, "AMinGoalsTableCmd_Click"},
        {QStringLiteral("AMaxGoalsTableCmd"), QStringLiteral("Maximum Goals"), 16, 512, "AMaxGoalsTableCmd_Click"},
        {QStringLiteral("EnergyRatiosTableCmd"), QStringLiteral("Energy Ratios"), 32, 2, "EnergyRatiosTableCmd_Click"},
    };
    return commands;
}

// The third text of each row is the middle part of the item codes the model sets: RDIP leads to
// A_RDIP_5 for nutrient 5. A code that RefreshItemValues does not set would give a column without
// values.
const QList<Word97PublisherToolWindow::ColumnCommand>& Word97PublisherToolWindow::ColumnCommands()
{
    static const QList<ColumnCommand> commands = {
        {QStringLiteral("ICFullName"), QStringLiteral("Full &Name"), QStringLiteral("N"), QStringLiteral("Name"), "ICFullName_Click"},
        {QStringLiteral("ICShortName"), QStringLiteral("&Short Name"), QStringLiteral("A"), QStringLiteral("Name"), "ICShortName_Click"},
        {QStringLiteral("ICUnits"), QStringLiteral("&Units"), QStringLiteral("U"), QStringLiteral("Unit"), "ICUnits_Click"},
        {QStringLiteral("ICAvgDay"), QStringLiteral("Average/Day"), QStringLiteral("AVGDAY"), QStringLiteral("Avg/Day"), "ICAvgDay_Click"},
        {QStringLiteral("ICPerServe"), QStringLiteral("Per Serve"), QStringLiteral("PERSERVE"), QStringLiteral("Per Serve"), "ICPerServe_Click"},
        {QStringLiteral("ICPer100g"), QStringLiteral("Per &100g"), QStringLiteral("PER100G"), QStringLiteral("Per 100g"), "ICPer100g_Click"},
        {QStringLiteral("ICRDIs"), QStringLiteral("RDIs"), QStringLiteral("RDI"), QStringLiteral("RDI"), "ICRDIs_Click"},
        {QStringLiteral("ICRDIPCmd"), QStringLiteral("Percent RDIs"), QStringLiteral("RDIP"), QStringLiteral("RDI(%)"), "ICRDIPCmd_Click"},
    };
    return commands;
}

// The key becomes the action's object name, by which MenuItem finds it, so keys must be unique
// across all menus of the window. An & in a caption marks the shortcut letter.
QMenu* Word97PublisherToolWindow::AddMenu(const QString& name, const QList<QPair<QString, QString>>& items)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (const auto& [key, caption] : items)
        menu->addAction(caption)->setObjectName(key);
    return menu;
}

// Searches all menus, since they are children of the window and own their actions. The result is
// null when no action has that name.
QAction* Word97PublisherToolWindow::MenuItem(const QString& name) const
{
    return findChild<QAction*>(name);
}

void Word97PublisherToolWindow::SetFocus()
{
    activateWindow();
    setFocus();
}

// Adds the buttons for the given window, which must not be null. It appends to C and clears
// nothing, so it should run once for each tool window.
void Word97PublisherToolWindow::BuildItemButtons(KalorvaneCC1* window)
{
    DebugMod::Proc trace(24208001);
    for (const Word97PublisherModel::ItemButton& item : Word97PublisherModel::ItemButtonsFor(window->Style(), MainModule::IsMenuvale()))
        AddItemButton(item.caption, item.code);
    m_update->setVisible(!MainModule::IsMenuvale());
    const QPushButton* last = C.last();
    // The frame goes directly under the last item button, so this has to wait until all buttons
    // are added.
    m_stdCmds->move(m_stdCmds->x(), last->y() + last->height());
    FitWidth();
    // Called explicitly because FitWidth changes nothing when the width already fits, and then no
    // resize would bring the buttons into line.
    LayoutButtons();
    // Comes last, since it needs the final place of the frame.
    setFixedHeight(m_stdCmds->y() + m_stdCmds->height());
}

void Word97PublisherToolWindow::FitWidth()
{
    // The window is as narrow as its design allows, and as wide as its
    // longest caption, and its title bar's, need.
    int width = std::max(Pixels(kInnerWidth), GlobalX::CaptionWidth(this));
    for (const QPushButton* button : std::as_const(C))
        width = std::max(width, button->sizeHint().width());
    // The width is worked out afresh on each call, so the window can also become narrower after
    // long captions are replaced by short ones.
    if (width != this->width())
        setFixedWidth(width);
}

void Word97PublisherToolWindow::AddItemButton(const QString& caption, const QString& code)
{
    DebugMod::Proc trace(24104002);
    QPushButton* button = nullptr;
    // True only for the very first item: C0 is alone and has no Tag yet. From then on every item
    // gets a new button.
    if (C.size() == 1 && C.first()->property("Tag").toString().isEmpty()) {
        button = C.first();
    } else {
        // The index is captured by value for the click and equals the button's place in C, so
        // buttons must not be removed from C or reordered.
        const int index = static_cast<int>(C.size());
        button = new QPushButton(this);
        button->setObjectName(QStringLiteral("C%1").arg(index));
        const QPushButton* above = C.last();
        button->setGeometry(C.first()->x(), above->y() + above->height(), above->width(), above->height());
        connect(button, &QPushButton::clicked, this, [this, index] { C_Click(index); });
        C.append(button);
    }
    button->setText(caption);
    button->setVisible(true);
    // RefreshItemButtons reads the item code back from Tag, and on C0 the Tag also shows that the
    // button is taken.
    button->setProperty("Tag", code);
}

// There are three cases: without a bound window all item buttons are disabled; with a Word
// document of another database document, that document's own variables decide; otherwise the bound
// window does. enable can only hold buttons back, it never enables an item that is not available.
void Word97PublisherToolWindow::RefreshItemButtons(bool enable, bool enableUpdate)
{
    DebugMod::Proc trace(24104003);
    if (!m_model.KVDoc) {
        for (QPushButton* button : std::as_const(C))
            button->setEnabled(false);
    } else {
        // A Word document that is gone counts as -1, the same as one that is not bound, and both
        // are handled with the captions of the current window.
        const int32_t bound = m_model.IsWordDocAlive(m_model.WordDoc) ? m_model.GetWordDocId() : -1;
        if (bound != -1 && bound != m_model.KVDoc->docid()) {
            // The Word document belongs to another database document: its
            // own captions, and the items it marks as available there.
            for (QPushButton* button : std::as_const(C)) {
                const QString code = button->property("Tag").toString();
                // Two variables serve each item: "$$" with the code holds the caption and "$" with
                // the code, read by IsItemEnabled, the availability. An item without a caption was
                // not offered there, so its button is disabled and keeps its old text.
                const QString caption = m_model.GetDocVariable(m_model.WordDoc, QStringLiteral("$$") + code);
                if (caption.isEmpty()) {
                    button->setEnabled(false);
                    continue;
                }
                button->setText(caption);
                button->setEnabled(enable && m_model.IsItemEnabled(code));
            }
        } else {
            for (QPushButton* button : std::as_const(C)) {
                // The present text goes in as the fallback, so a code without a caption of its own
                // leaves the button as it is.
                const QString caption = m_model.ItemCaption(button->property("Tag").toString(), button->text());
                if (caption != button->text())
                    button->setText(caption);
            }
            for (QPushButton* button : std::as_const(C))
                button->setEnabled(enable && m_model.IsItemAvailable(button->property("Tag").toString()));
        }
    }
    if (m_update->isEnabled() != (enable && enableUpdate))
        m_update->setEnabled(enable && enableUpdate);
    // Captions may have changed length above, so the width is fitted again.
    FitWidth();
}

// Changes only widths and left edges and keeps each button's top and height, so the stacking made
// by AddItemButton survives a resize.
void Word97PublisherToolWindow::LayoutButtons()
{
    const int width = this->width();
    for (QPushButton* button : std::as_const(C))
        button->setGeometry(0, button->y(), width, button->height());
    m_stdCmds->setGeometry(0, m_stdCmds->y(), width, m_stdCmds->height());
    for (QPushButton* button : {m_update, m_close, m_help, m_insertCol, m_deleteCol})
        button->setGeometry(0, button->y(), width, button->height());
}

void Word97PublisherToolWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void Word97PublisherToolWindow::ShowColumnButtons(bool visible)
{
    for (QPushButton* button : {m_insertCol, m_deleteCol}) {
        // isVisibleTo asks whether the button would show if the frame did. isVisible would answer
        // false for both while the tool window itself is hidden.
        if (button->isVisibleTo(m_stdCmds) != visible)
            button->setVisible(visible);
    }
}

void Word97PublisherToolWindow::PopupMenuBesideItem(QMenu* menu, int index)
{
    DebugMod::Proc trace(24110004);
    // An index outside C gives a null pointer instead of failing, and the menu is then not shown.
    const QPushButton* button = C.value(index);
    if (!menu || !button)
        return;
    menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
}

void Word97PublisherToolWindow::DisableUI()
{
    DebugMod::Proc trace(24205007);
    setEnabled(false);
    ControlDesign::DisableChildren(this);
}

// Saved positions and all limits here are in twips; only the final move turns them into pixels.
// Without saved settings both values are 0, the top left corner, and only the primary screen is
// measured.
void Word97PublisherToolWindow::RestorePlacement()
{
    DebugMod::Proc trace(24101002);
    int left = Win32API::GetLongSetting(kSection, QStringLiteral("ToolWindowLeft"), 0);
    int top = Win32API::GetLongSetting(kSection, QStringLiteral("ToolWindowTop"), 0);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int screenWidth = Twips(screen.width());
    const int screenHeight = Twips(screen.height());
    const int width = Twips(frameGeometry().width());
    if (top > screenHeight - kScreenMargin)
        top = 0;
    // At least 1000 twips of the window must reach into the screen. With a width of 2250, a left
    // of -1500 leaves 750 and is reset to 0, while -1000 leaves 1250 and stays.
    if (left + width < kScreenMargin)
        left = 0;
    if (top < 0)
        top = 0;
    if (left > screenWidth - kScreenMargin)
        left = GlobalX::NonNegative(screenWidth - left);
    move(Pixels(left), Pixels(top));
}

// A close started by the program, or one after unloading, is accepted at once. A close by the user
// needs a yes to the question, and while WER::Terminating() is true it is refused without asking.
void Word97PublisherToolWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closingByProgram && !m_unloaded) {
        if (WER::Terminating() || !GlobalX::AskQuestion(kCloseQuestion)) {
            event->ignore();
            return;
        }
        // The session ends before the window goes, and only after the user has agreed.
        DropSession();
        // The shared window ends once the close is over.
        QTimer::singleShot(0, qApp, [self = QPointer<Word97PublisherToolWindow>(this)] {
            // The call comes later, from the event loop, when this window may already be gone or
            // replaced. The QPointer is then null or differs from the loaded window, and nothing
            // is unloaded.
            if (self && Word97Publisher::Loaded() == static_cast<Word97Publisher::ToolWindow*>(self.data()))
                Word97Publisher::Unload();
        });
    }
    event->accept();
}

void Word97PublisherToolWindow::CloseCmd_Click()
{
    // Lets a close event that follows pass without the question.
    m_closingByProgram = true;
    hide();
    // Unloading waits for the event loop because this runs inside the click of one of the window's
    // own buttons, which must not be destroyed before its handler returns.
    QTimer::singleShot(0, qApp, [self = QPointer<Word97PublisherToolWindow>(this)] {
        if (self && Word97Publisher::Loaded() == static_cast<Word97Publisher::ToolWindow*>(self.data()))
            Word97Publisher::Unload();
    });
}

// Does the closing work once, whether it is called directly or from the destructor.
void Word97PublisherToolWindow::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the work begins, so a call that comes back here while the session is dropped or
    // the window is notified returns at once.
    m_unloaded = true;
    DropSession();
    // The document window may already be gone, in which case nobody is notified. Change code 1
    // reports the end of the tool window, as against 2 in OpenBoundDocument.
    if (KalorvaneCC1* window = m_model.KVDoc.data())
        window->RaiseWord97PublisherChange(1, QVariant());
    // Stored in twips, the unit RestorePlacement expects when it reads the two values.
    Win32API::SaveSetting(kSection, QStringLiteral("ToolWindowLeft"), Twips(x()));
    Win32API::SaveSetting(kSection, QStringLiteral("ToolWindowTop"), Twips(y()));
}
