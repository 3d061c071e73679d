// The finishing touches windows get when they load (product title, theme
// fonts, size, tab pages) and the small form helpers.

#include "core/GlobalX.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/UxThemeMod.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <limits>

namespace GlobalX {

namespace {

constexpr int kControlNotFound = 730;
const QString kBottom = QStringLiteral("bottom");
const QString kTabs = QStringLiteral("Tabs");
const QString kTabFrames = QStringLiteral("TabFrames");
const char* const kMainInstructionsProperty = "MainInstructions";
const char* const kSecondaryInstructionsProperty = "SecondaryInstructions";

bool g_themeActive = false;
// One count for the whole program, not one per form, although the cursor is set on the form that
// is passed.
int16_t g_hourglassCount = 0;

// Gives the first match in the order ControlInfo lists the controls, or null, which callers must
// handle.
QWidget* FindNamed(const QWidget* form, const QString& name)
{
    for (QObject* control : ControlInfo::Controls(form)) {
        if (control->isWidgetType() && SameText(control->objectName(), name))
            return static_cast<QWidget*>(control);
    }
    return nullptr;
}

[[noreturn]] void RaiseControlNotFound(const QString& name)
{
    throw KvError(kControlNotFound, QStringLiteral("GlobalX"), QStringLiteral("Control '%1' not found").arg(name));
}

QTabWidget* RequireTabs(const QWidget* form)
{
    // qobject_cast gives null for null, so a missing control and one of another type end in the
    // same error. Callers can use the result untested.
    auto* tabs = qobject_cast<QTabWidget*>(FindNamed(form, kTabs));
    if (!tabs)
        RaiseControlNotFound(kTabs);
    return tabs;
}

QList<QWidget*> RequireTabFrames(const QWidget* form)
{
    const QList<QWidget*> frames = ControlInfo::ControlArray(form, kTabFrames);
    if (frames.isEmpty())
        RaiseControlNotFound(kTabFrames);
    return frames;
}

// The area of the strip below (or beside) its row of tabs, in the form's
// coordinates.
QRect TabClientArea(const QWidget* form, const QTabWidget* tabs)
{
    // mapTo needs the form to be an ancestor of the strip, at whatever depth.
    QRect area(tabs->mapTo(form, QPoint(0, 0)), tabs->size());
    const QSize bar = tabs->tabBar()->sizeHint();
    switch (tabs->tabPosition()) {
    case QTabWidget::North:
        // setTop moves that edge alone, so the area shrinks instead of shifting. A strip 200 high
        // at y = 10 with tabs 24 high leaves y = 34 and a height of 176.
        area.setTop(area.top() + bar.height());
        break;
    case QTabWidget::South:
        area.setBottom(area.bottom() - bar.height());
        break;
    case QTabWidget::West:
        area.setLeft(area.left() + bar.width());
        break;
    case QTabWidget::East:
        area.setRight(area.right() - bar.width());
        break;
    }
    return area;
}

void RemoveBorder(QWidget* frame)
{
    if (auto* box = qobject_cast<QGroupBox*>(frame))
        box->setFlat(true);
    else if (auto* plain = qobject_cast<QFrame*>(frame))
        plain->setFrameShape(QFrame::NoFrame);
}

// The window's size set so that its client area ends at the right and
// bottom edges of "bottom"; false when it has none.
bool FitToBottom(QWidget* form)
{
    const QWidget* bottom = FindNamed(form, kBottom);
    if (!bottom)
        return false;
    // Width and height name the point just past the last pixel, which is the client size wanted: a
    // control at (8, 300) of 400 by 50 gives 408 by 350.
    const QPoint corner = bottom->mapTo(form, QPoint(bottom->width(), bottom->height()));
    form->resize(corner.x(), form->height());
    // Uses the width the form really took, since its size limits may have changed the one asked
    // for.
    form->resize(form->width(), corner.y());
    return true;
}

// Text is set only where the substitution changed it. Setting it regardless would move the cursor,
// and in a QTextEdit setPlainText would also throw away the formatting.
void SubstituteInControl(QObject* control)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        const QString text = SubstituteProductName(label->text());
        if (text != label->text())
            label->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        const QString text = SubstituteProductName(line->text());
        if (text != line->text())
            line->setText(text);
    } else if (auto* edit = qobject_cast<QTextEdit*>(control)) {
        const QString text = SubstituteProductName(edit->toPlainText());
        if (text != edit->toPlainText())
            edit->setPlainText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        const QString text = SubstituteProductName(plain->toPlainText());
        if (text != plain->toPlainText())
            plain->setPlainText(text);
    } else if (ControlInfo::TypeName(control) == QLatin1String("CommandLinkList")) {
        // This type is known by its name and reached through named properties, so the code needs
        // no header for it.
        for (const char* property : {kMainInstructionsProperty, kSecondaryInstructionsProperty}) {
            const QString text = control->property(property).toString();
            control->setProperty(property, SubstituteProductName(text));
        }
    }
}

// Kind 1 is used for main instructions and 2 for secondary ones; it selects colour, face and size
// together. Bold is switched off so that a weight set earlier does not survive.
void ApplyInstructionStyle(QWidget* control, int textKind)
{
    ControlInfo::SetForeColour(control, ToQColor(UxThemeMod::UITextColour(textKind)));
    QFont font = control->font();
    font.setFamily(UxThemeMod::UIFontName(textKind));
    font.setPointSize(UxThemeMod::UIFontSize(textKind));
    font.setBold(false);
    control->setFont(font);
}

// A combo box that cannot be edited has no line edit; it fails that test and the spin box one, and
// nothing happens. The same goes for null and for other types.
void SelectWholeText(QObject* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setSelection(0, static_cast<int>(line->text().size()));
    else if (auto* edit = qobject_cast<QTextEdit*>(control))
        edit->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
}

}  // namespace

// ---- Window finishing ----------------------------------------------------------

void ApplyFormStyle(QWidget* form)
{
    DebugMod::Proc trace(1150100);
    if (!form)
        return;
    // The title is handled here because the loop below visits the form's controls, not the form
    // itself.
    form->setWindowTitle(SubstituteProductName(form->windowTitle()));
    if (IsThemeActive())
        ApplyThemeFonts(form);
    DebugMod::MarkLine(1150101);
    for (QObject* control : ControlInfo::Controls(form))
        SubstituteInControl(control);
    DebugMod::MarkLine(1150102);
    // The result is ignored on purpose of the design: a form without a "bottom" control simply
    // keeps its size.
    FitToBottom(form);
}

QString TitleBarCaption(const QWidget* window)
{
    const QString program = GetAppTitle();
    const QString title = window->windowTitle();
    // The program's name is not added twice: with "Kalorvane" as the program, "Foods" becomes
    // "Foods — Kalorvane" while "About Kalorvane" stays as it is.
    return title.isEmpty()           ? program
           : title.endsWith(program) ? title
                                     : title + QStringLiteral(" \u2014 ") + program;
}

int CaptionWidth(const QWidget* window)
{
    // A window's title bar holds its icon and three buttons. A palette's
    // holds fewer, but desktops give its title little more room for that:
    // one showed "Kalorvane" as "Ka…ane" on a palette 161 pixels wide.
    constexpr int kTitleBarRoom = 132;
    constexpr int kToolTitleBarRoom = 120;
    QFont font = QApplication::font();
    // Bold letters usually run wider than plain ones, so the measure leans towards too much room,
    // not too little.
    font.setBold(true);
    // Qt::Tool is made of several bits, some of which a plain dialog also has. Testing for a
    // nonzero result would take dialogs for palettes, so the whole value is compared.
    const bool tool = (window->windowType() & Qt::Tool) == Qt::Tool;
    return QFontMetrics(font).horizontalAdvance(TitleBarCaption(window)) + (tool ? kToolTitleBarRoom : kTitleBarRoom);
}

void KeepCaptionWhole(QWidget* window)
{
    const int needed = CaptionWidth(window);
    // The upper limit is raised before the lower one, so the minimum never exceeds the maximum. A
    // window fixed at 161 that needs 220 ends fixed at 220.
    if (window->maximumWidth() < needed)
        window->setMaximumWidth(needed);
    if (window->minimumWidth() < needed)
        window->setMinimumWidth(needed);
    if (window->width() < needed)
        window->resize(needed, window->height());
}

// For forms with tab pages only, as LayoutTabFrames throws when "Tabs" or "TabFrames" is missing.
// Fonts come first because the height of the row of tabs, and with it the page area, depends on
// them.
void ArrangeForm(QWidget* form)
{
    DebugMod::Proc trace(1150200);
    if (IsThemeActive())
        ApplyThemeFonts(form);
    LayoutTabFrames(form);
    DebugMod::MarkLine(1150201);
    FitToBottom(form);
    form->update();
}

void LayoutTabFrames(QWidget* form)
{
    DebugMod::Proc trace(1150300);
    const QTabWidget* tabs = RequireTabs(form);
    const QList<QWidget*> frames = RequireTabFrames(form);
    const QColor formColour = ControlInfo::BackColour(form);
    // Without a theme the pages take the window's own colour and the list below stays empty, so
    // the last loop has nothing to do.
    const QColor pageColour = IsThemeActive() ? ToQColor(kLightPageColour) : formColour;

    // What each control on a page showed before the pages were recoloured:
    // only those that matched the window are brought to the page colour.
    QList<QPair<QWidget*, QColor>> onPages;
    // The colours must be read before the frames change, since a control without a colour of its
    // own may show its parent's.
    if (IsThemeActive()) {
        for (QObject* control : ControlInfo::Controls(form)) {
            if (!control->isWidgetType() || ControlInfo::IsTimer(control))
                continue;
            auto* widget = static_cast<QWidget*>(control);
            const QWidget* container = widget->parentWidget();
            // Only controls placed directly on a page frame are noted; one nested deeper, say in a
            // group box, keeps its colour.
            if (container && SameText(container->objectName(), kTabFrames))
                onPages.append({widget, ControlInfo::BackColour(widget)});
        }
    }

    const QRect area = TabClientArea(form, tabs);
    for (QWidget* frame : frames) {
        const QWidget* parent = frame->parentWidget();
        // setGeometry takes the parent's coordinates while the area is in the form's, so a frame
        // inside another container needs the corner converted.
        const QPoint topLeft = parent ? parent->mapFrom(form, area.topLeft()) : area.topLeft();
        frame->setGeometry(QRect(topLeft, area.size()));
        ControlInfo::SetBackColour(frame, pageColour);
        RemoveBorder(frame);
    }

    DebugMod::MarkLine(1150301);
    for (const auto& [control, colour] : onPages) {
        // A colour that differs from the window's was given to the control specially and is kept.
        if (colour != formColour)
            continue;
        if (ControlInfo::IsLabel(control) || ControlInfo::IsCheckBox(control) || ControlInfo::IsLockedTextBox(control))
            ControlInfo::SetBackColour(control, pageColour);
    }
}

void ShowTabFrame(QWidget* form)
{
    DebugMod::Proc trace(1150400);
    const QTabWidget* tabs = RequireTabs(form);
    const QList<QWidget*> frames = RequireTabFrames(form);
    // Pages are matched by caption, not by index: a frame shows when its tag equals the text of
    // the current tab, so renaming a tab means changing the tag too. If no frame matches, all are
    // hidden.
    const QString caption = tabs->tabText(tabs->currentIndex());
    for (QWidget* frame : frames) {
        frame->setVisible(SameText(ControlInfo::Tag(frame), caption));
        frame->raise();
    }
}

void ApplyThemeFonts(QWidget* form)
{
    DebugMod::Proc trace(1150500);
    if (!IsThemeActive() || !form)
        return;
    // The message box font is the fallback; the face of kind 5 replaces it when it is installed.
    QString dialogFace = UxThemeMod::ThemeSysFontName(form, UxThemeMod::kMessageBoxFont);
    if (UxThemeMod::FontExists(UxThemeMod::UIFontName(5)))
        dialogFace = UxThemeMod::UIFontName(5);
    // Only the family changes, so sizes and weights chosen for the form remain.
    if (!SameText(form->font().family(), dialogFace)) {
        QFont font = form->font();
        font.setFamily(dialogFace);
        form->setFont(font);
    }

    DebugMod::MarkLine(1150501);
    const QColor formColour = ControlInfo::BackColour(form);
    for (QObject* object : ControlInfo::Controls(form)) {
        if (!object->isWidgetType())
            continue;
        auto* control = static_cast<QWidget*>(object);
        const bool text = ControlInfo::IsLabel(control) || ControlInfo::IsTextBox(control);
        const QString name = control->objectName();
        const QString tag = ControlInfo::Tag(control);
        // Marks controls whose font the general step below must leave alone. The lock tag sets it,
        // and so does each instruction style, which would otherwise lose its own face again.
        bool keepsFont = text && SameText(tag, kLockFont);
        if (text && !keepsFont && (SameText(name, kMainInstruction) || SameText(tag, kMainInstruction))) {
            ApplyInstructionStyle(control, 1);
            keepsFont = true;
        }
        if (text && (SameText(name, kSecondaryInstruction) || SameText(tag, kSecondaryInstruction))) {
            ApplyInstructionStyle(control, 2);
            keepsFont = true;
        }
        // Done for each control because one with a family of its own does not take over the
        // form's.
        if (!keepsFont && !SameText(control->font().family(), dialogFace)) {
            QFont font = control->font();
            font.setFamily(dialogFace);
            control->setFont(font);
        }
        // Check boxes go to the window's colour here. In ArrangeForm the pages are laid out
        // afterwards, and LayoutTabFrames then finds them matching the window and brings those on
        // pages to the page colour.
        if (ControlInfo::IsCheckBox(control) && ControlInfo::BackColour(control) != formColour)
            ControlInfo::SetBackColour(control, formColour);
    }
}

// ---- Form helpers -------------------------------------------------------------

void SetHourglass(QWidget* form, bool on, bool reset)
{
    DebugMod::Proc trace(1150600);
    if (!form)
        return;
    // Calls nest: on, on, off leaves a count of 1 and the wait cursor in place, and the next off
    // removes it. The reset flag matters only when switching off.
    if (on) {
        // Tested before anything changes, so the throw leaves both cursor and count as they were.
        if (g_hourglassCount == std::numeric_limits<int16_t>::max())
            throw KvError(ErrNo::Overflow, QStringLiteral("GlobalX"), QStringLiteral("Overflow"));
        form->setCursor(Qt::WaitCursor);
        ++g_hourglassCount;
        return;
    }
    --g_hourglassCount;
    // A reset, or an off without an on, brings the count back to 0. Left at -1, it would make the
    // next on count as 0 and the matching off fall below zero again.
    if (reset || g_hourglassCount < 0) {
        g_hourglassCount = 0;
        form->unsetCursor();
    } else if (g_hourglassCount == 0) {
        form->unsetCursor();
    }
}

int16_t HourglassCount() { return g_hourglassCount; }

void SetBusyState(bool, bool) { DebugMod::Proc trace(1150700); }

bool IsThemeActive() { return g_themeActive; }

// Only stores the flag; windows already styled stay as they are until ApplyFormStyle, ArrangeForm
// or ApplyThemeFonts runs on them again.
void SetThemeActive(bool active) { g_themeActive = active; }

bool IsFormLoaded(const QString& name)
{
    DebugMod::Proc trace(1150800);
    return GetLoadedForm(name) != nullptr;
}

QWidget* GetLoadedForm(const QString& name)
{
    DebugMod::Proc trace(1150900);
    // The list holds hidden windows too, so a form counts as loaded from its creation to its
    // destruction, whether or not it shows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (SameText(window->objectName(), name))
            return window;
    }
    return nullptr;
}

void SelectAllText(QObject* control)
{
    DebugMod::Proc trace(1151000);
    SelectWholeText(control);
}

QWidget* GetParentForm(QObject* controlOrForm)
{
    DebugMod::Proc trace(1191400);
    // The walk starts at the object itself, so a window is its own answer. It climbs QObject
    // parents, which lets it start from something that is no widget; null, or a chain without a
    // window, gives null.
    for (QObject* object = controlOrForm; object; object = object->parent()) {
        if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
            return static_cast<QWidget*>(object);
    }
    return nullptr;
}

bool GetCheckBoxValue(const QCheckBox* checkBox)
{
    DebugMod::Proc trace(1191500);
    // A partly checked box counts as false.
    return checkBox->checkState() == Qt::Checked;
}

// The state is set at most twice. A handler that changes it back both times has the last word, so
// the box may still differ from value afterwards.
void SetCheckBoxValue(QCheckBox* checkBox, bool value)
{
    DebugMod::Proc trace(1191600);
    const Qt::CheckState state = value ? Qt::Checked : Qt::Unchecked;
    checkBox->setCheckState(state);
    // A handler of the change may have set it back.
    if (checkBox->checkState() != state)
        checkBox->setCheckState(state);
}

void HighlightText(QObject* control)
{
    DebugMod::Proc trace(1191700);
    SelectWholeText(control);
}

bool IsNoteColumnHidden()
{
    DebugMod::Proc trace(1191800);
    return false;
}

}  // namespace GlobalX
