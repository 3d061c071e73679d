/*
 * Walks a window's tree of shown widgets and collects a fault wherever geometry or text does not
 * fit. LayoutFaults starts a Checker, whose Walk tests the children of one container (bounds, own
 * text, then overlaps between siblings) before going down into them, and the faults gather in the
 * Checker's list. IsDecoration exempts a widget from the bounds and overlap tests, while
 * IsComposite stops the descent below it. Geometry is read as it stands and nothing here shows,
 * moves or lays out a widget, so the window needs its final layout before the call.
 */
#include "support/LayoutCheck.h"

#include "core/GlobalX.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace TestSupport {

namespace {

// What a person does not notice: a pixel either way.
constexpr int kSlack = 1;

// Qt's own composite widgets: what lies inside them is Qt's to lay out.
constexpr const char* kComposites[] = {
    "QComboBox",      "QAbstractSpinBox", "QLineEdit",      "QScrollBar",        "QTabBar",
    "QMenuBar",       "QStatusBar",       "QToolBar",       "QCalendarWidget",   "QAbstractButton",
    "QProgressBar",   "QAbstractSlider",  "QAbstractItemView", "QTextEdit",      "QPlainTextEdit",
    "QGraphicsView",  "QDialogButtonBox", "QKeySequenceEdit", "QSplitterHandle", "QSizeGrip",
    "QFileDialog",    "QMessageBox",      "QPrintDialog",   "QPageSetupDialog",  "QPrintPreviewWidget",
    "QDockWidget",
};

// Drawn over or under other controls by design, covering nothing: a rule,
// a focus outline, a frame round a group of controls that are its
// siblings, a control the mouse passes through, and what shows nothing.
constexpr const char* kDecorations[] = {"HLine", "FocusBox", "QRubberBand", "QSizeGrip", "QFocusFrame",
                                        "QSplitterHandle"};

// Matches by class name through QObject::inherits, so a subclass of a listed class matches too and
// the listed classes need no include here. A class without Q_OBJECT is seen as its nearest base
// that has it.
bool Inherits(const QObject* object, const char* const* names, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (object->inherits(names[i]))
            return true;
    return false;
}

bool IsComposite(const QWidget* widget) { return Inherits(widget, kComposites, std::size(kComposites)); }

// isHidden() is the child's own state, not whether it is on screen, so children of a window not
// yet shown can still count. A child that is a window of its own does not.
bool HasShownChildren(const QWidget* widget)
{
    for (const QObject* child : widget->children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isHidden() &&
            !static_cast<const QWidget*>(child)->isWindow())
            return true;
    return false;
}

// Exempts a widget from the bounds and overlap tests, but not from CheckText: a label the mouse
// passes through still has its text measured.
bool IsDecoration(const QWidget* widget)
{
    if (Inherits(widget, kDecorations, std::size(kDecorations)))
        return true;
    if (widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return true;
    const QMetaObject* type = widget->metaObject();
    // Compares the exact type, because QLabel and the scroll areas are QFrames too and must not be
    // exempted here. A plain frame that is no rule and has shown children stays subject to the
    // tests.
    if (type == &QFrame::staticMetaObject) {
        const auto* frame = static_cast<const QFrame*>(widget);
        if (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine || !HasShownChildren(widget))
            return true;
    }
    // A bare QWidget with no shown children paints nothing of its own unless it fills its
    // background; with autoFillBackground it could hide a sibling and so is tested.
    if (type == &QWidget::staticMetaObject && !HasShownChildren(widget) && !widget->autoFillBackground())
        return true;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().isEmpty() && label->pixmap().isNull() && !label->movie();
    return false;
}

// Unnamed siblings of one class get the same name; the sizes in the fault text help to tell them
// apart.
QString NameOf(const QWidget* widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

QString Size(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QList<const QWidget*> ShownChildren(const QWidget* container)
{
    QList<const QWidget*> shown;
    for (const QObject* child : container->children()) {
        if (!child->isWidgetType())
            continue;
        const auto* widget = static_cast<const QWidget*>(child);
        if (!widget->isWindow() && !widget->isHidden())
            shown << widget;
    }
    return shown;
}

class Checker {
public:
    QList<LayoutFault> faults;

    // Faults of one level come before those of the levels below it, since the descent has a loop
    // of its own at the end. The scrolled flag lifts the bounds test for this container's direct
    // children alone; the level below starts again with false.
    void Walk(const QWidget* container, const QString& path, bool scrolled)
    {
        const QList<const QWidget*> children = ShownChildren(container);
        // A tab widget's page stack and bar, and a scroll area's viewport and
        // bars, are Qt's; what is inside the page or the viewport is ours.
        const bool qtLaidOut = qobject_cast<const QTabWidget*>(container) ||
                               qobject_cast<const QAbstractScrollArea*>(container);
        for (const QWidget* child : children) {
            const QString name = path + QLatin1Char('/') + NameOf(child);
            if (!scrolled && !IsDecoration(child))
                CheckInside(child, container, name);
            CheckText(child, name);
        }
        if (!qtLaidOut)
            CheckSiblings(children, path);
        for (const QWidget* child : children) {
            const QString name = path + QLatin1Char('/') + NameOf(child);
            // This must come before the scroll area test: item views and text edits are scroll
            // areas as well and would otherwise be entered. The list is asked rather than
            // IsDecoration, so a container that is exempt for letting the mouse through still has
            // its children checked.
            if (IsComposite(child) || Inherits(child, kDecorations, std::size(kDecorations)))
                continue;
            if (const auto* area = qobject_cast<const QAbstractScrollArea*>(child)) {
                // What the area scrolls may lie beyond its viewport.
                Walk(area->viewport(), name, true);
                continue;
            }
            Walk(child, name, false);
        }
    }

private:
    void Add(const QString& control, const QString& fault) { faults.append({control, fault}); }

    void CheckInside(const QWidget* child, const QWidget* container, const QString& name)
    {
        // Both rectangles are in the container's coordinates. With the slack, a child reaching one
        // pixel past an edge passes and one reaching two pixels past is reported.
        const QRect area = container->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack);
        const QRect at = child->geometry();
        if (at.isEmpty() || area.contains(at))
            return;
        Add(name, QStringLiteral("lies outside its container %1 %2").arg(Size(at), Size(container->rect())));
    }

    void CheckSiblings(const QList<const QWidget*>& children, const QString& path)
    {
        // Takes each pair once and reports it under the earlier child, so an overlap gives one
        // fault and not two.
        for (int i = 0; i < children.size(); ++i) {
            const QWidget* a = children[i];
            if (IsDecoration(a))
                continue;
            for (int j = i + 1; j < children.size(); ++j) {
                const QWidget* b = children[j];
                if (IsDecoration(b))
                    continue;
                // Asked both ways round because either of the two may be the background.
                if (OnItsBackground(a, b) || OnItsBackground(b, a))
                    continue;
                // The overlap must exceed the slack in both directions: controls sharing a strip 1
                // pixel wide and 30 high pass, while a common area of 2x2 is a fault.
                const QRect common = a->geometry().intersected(b->geometry());
                if (common.width() > kSlack && common.height() > kSlack)
                    Add(path + QLatin1Char('/') + NameOf(a),
                        QStringLiteral("overlaps %1 %2 %3").arg(NameOf(b), Size(a->geometry()), Size(b->geometry())));
            }
        }
    }

    // A tab strip is the background of the panels standing inside it.
    static bool OnItsBackground(const QWidget* panel, const QWidget* background)
    {
        // The panel must lie wholly within the strip; one that sticks out is compared like any
        // other sibling.
        return background->inherits("TabStripBase") && background->geometry().contains(panel->geometry());
    }

    void CheckText(const QWidget* control, const QString& name)
    {
        if (const auto* label = qobject_cast<const QLabel*>(control))
            CheckLabel(label, name);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            CheckButton(button, name);
        else if (const auto* group = qobject_cast<const QGroupBox*>(control))
            CheckGroup(group, name);
        else if (const auto* tabs = qobject_cast<const QTabBar*>(control))
            CheckTabs(tabs, name);
    }

    // A tab whose caption is cut while the bar has room for every caption
    // whole (a bar that scrolls its tabs is Qt's to arrange).
    void CheckTabs(const QTabBar* bar, const QString& name)
    {
        const QFontMetrics metrics(bar->font());
        // Sums the bare text widths, without padding or icons. A hidden tab adds 0 but keeps its
        // place, so that needs[i] stays in step with tab i.
        int wanted = 0;
        QList<int> needs;
        for (int i = 0; i < bar->count(); ++i) {
            const int need = bar->isTabVisible(i) ? metrics.horizontalAdvance(ShownCaption(bar->tabText(i))) : 0;
            needs.append(need);
            wanted += need;
        }
        const bool across = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth ||
                            bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
        // With captions of 40, 60 and 50 pixels, wanted is 150: a bar 140 wide is left alone,
        // while on one 200 wide a 50 pixel tab holding the 60 pixel caption is reported.
        if (!across || wanted > bar->width())
            return;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i) || needs[i] == 0)
                continue;
            const int has = bar->tabRect(i).width();
            if (has + kSlack < needs[i])
                Add(name, QStringLiteral("tab \"%1\" needs %2 of width, has %3")
                              .arg(ShownCaption(bar->tabText(i)))
                              .arg(needs[i])
                              .arg(has));
        }
    }

    void CheckLabel(const QLabel* label, const QString& name)
    {
        if (label->text().isEmpty() || !label->pixmap().isNull() || label->movie())
            return;
        // Shortened for the message alone; the measuring below uses the label's whole text.
        const QString text = label->text().left(60);
        // A wrapped label can trade width for height, so its present width is taken as given and
        // the height that follows from it is what counts.
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (label->height() + kSlack < needed)
                Add(name, QStringLiteral("\"%1\" needs %2 of height, has %3").arg(text).arg(needed).arg(label->height()));
            return;
        }
        const QSize needed = label->sizeHint();
        if (label->width() + kSlack < needed.width() || label->height() + kSlack < needed.height())
            Add(name, QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                          .arg(text)
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(label->width())
                          .arg(label->height()));
    }

    void CheckButton(const QAbstractButton* button, const QString& name)
    {
        const QString shown = ShownCaption(button->text());
        if (shown.isEmpty())
            return;
        // An icon-only tool button does not draw its text, so there is nothing to measure; without
        // an icon it is measured even in that style.
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return;
        const QFontMetrics metrics(button->font());
        // The widest line sets the width and the number of lines the height: "Save\nas" needs the
        // wider of its two words and two line heights.
        int needed = 0;
        for (const QString& line : shown.split(QLatin1Char('\n')))
            needed = std::max(needed, metrics.horizontalAdvance(line));
        const int lines = static_cast<int>(shown.count(QLatin1Char('\n'))) + 1;
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        // The style works out the contents from this option, so it must carry the button's own
        // state, text and icon before subElementRect is called.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // Buttons of other kinds, tool buttons among them, keep the full rectangle; for the three
        // below the style leaves out what it reserves for the border or the check mark.
        QRect contents = button->rect();
        if (qobject_cast<const QPushButton*>(button))
            contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        else if (qobject_cast<const QCheckBox*>(button))
            contents = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        else if (qobject_cast<const QRadioButton*>(button))
            contents = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        const int height = lines * metrics.height();
        if (contents.width() + kSlack < needed || contents.height() + kSlack < height)
            Add(name, QStringLiteral("\"%1\" needs %2x%3 inside, has %4x%5")
                          .arg(shown.left(60))
                          .arg(needed)
                          .arg(height)
                          .arg(contents.width())
                          .arg(contents.height()));
    }

    // Tests the title's width alone, against the full width of the box. The controls inside are
    // checked when Walk goes down into the group.
    void CheckGroup(const QGroupBox* group, const QString& name)
    {
        const QString shown = ShownCaption(group->title());
        if (shown.isEmpty())
            return;
        const int needed = QFontMetrics(group->font()).horizontalAdvance(shown);
        if (group->width() + kSlack < needed)
            Add(name, QStringLiteral("\"%1\" needs %2 of width, has %3").arg(shown).arg(needed).arg(group->width()));
    }
};

}  // namespace

// Callers measure this instead of the raw text, so access key marks add no width: "&Open" gives
// "Open" and "A && B" gives "A & B".
QString ShownCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                shown += QLatin1Char('&');
            // Steps on to the character after the mark, which is added unless it is the second "&"
            // of a pair. The bounds test is for a caption that ends in a lone "&", where i now
            // equals the size.
            ++i;
            if (i < caption.size() && caption[i] != QLatin1Char('&'))
                shown += caption[i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

// The window's name starts each path, but the window itself is not tested, and neither are child
// dialogs that are windows of their own: those need a call each.
QList<LayoutFault> LayoutFaults(const QWidget* window)
{
    Checker checker;
    checker.Walk(window, NameOf(window), false);
    return checker.faults;
}

// An empty list gives an empty string; otherwise every line, the last included, ends in a newline.
QString DescribeFaults(const QWidget* window, const QList<LayoutFault>& faults)
{
    QString text;
    for (const LayoutFault& fault : faults)
        text += window->windowTitle() + QStringLiteral(" | ") + fault.control + QStringLiteral(": ") + fault.fault +
                QLatin1Char('\n');
    return text;
}

// Starts from the application's font, not the window's own. A caption 200 pixels wide in bold
// gives 200 + 120 = 320.
int CaptionNeeds(const QWidget* window)
{
    // The caption as the program names it; the room for it measured here.
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(GlobalX::TitleBarCaption(window)) + kTitleBarFurniture;
}

}  // namespace TestSupport
