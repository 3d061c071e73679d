#include "core/PasteGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

QPointer<PasteGuard> g_guard;

// The editable text box an event is for: the box itself for a key, its
// viewport for the mouse. Null for any other widget and a read-only box,
// which pastes nothing.
struct TextBox {
    QWidget* box = nullptr;
    bool richText = false;
};

TextBox EditableBox(QObject* target)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
        return {plain->isReadOnly() ? nullptr : plain, false};
    if (auto* rich = qobject_cast<QTextEdit*>(target))
        return {rich->isReadOnly() ? nullptr : rich, rich->acceptRichText()};
    return {};
}

TextBox EditableBoxOfViewport(QObject* target)
{
    auto* viewport = qobject_cast<QWidget*>(target);
    if (!viewport)
        return {};
    const TextBox owner = EditableBox(viewport->parent());
    if (auto* area = qobject_cast<QAbstractScrollArea*>(owner.box); area && area->viewport() == viewport)
        return owner;
    return {};
}

// The clipboard a paste key reads, as the text boxes choose it: the X
// selection for Ctrl+Shift+Insert where there is one.
bool PasteKey(const QKeyEvent& key, QClipboard::Mode& mode)
{
    if (!key.matches(QKeySequence::Paste))
        return false;
    mode = QClipboard::Clipboard;
    if (QGuiApplication::clipboard()->supportsSelection() &&
        key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_Insert)
        mode = QClipboard::Selection;
    return true;
}

// True when the box would be handed data it cannot take. No data at all is
// no danger: the box then pastes nothing of itself.
bool Refused(const TextBox& box, QClipboard::Mode mode)
{
    if (!box.box)
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data && !PasteGuard::HoldsInsertable(data, box.richText);
}

}  // namespace

void PasteGuard::Install()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || g_guard)
        return;
    g_guard = new PasteGuard;
    g_guard->setParent(app);
    app->installEventFilter(g_guard);
}

bool PasteGuard::Installed()
{
    return !g_guard.isNull();
}

bool PasteGuard::HoldsInsertable(const QMimeData* data, bool richText)
{
    if (!data)
        return false;
    if (data->hasText() && !data->text().isEmpty())
        return true;
    return richText && (data->hasHtml() || data->hasFormat(QStringLiteral("application/x-qrichtext")) ||
                        data->hasFormat(QStringLiteral("application/x-qt-richtext")));
}

bool PasteGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        QClipboard::Mode mode = QClipboard::Clipboard;
        return PasteKey(*static_cast<QKeyEvent*>(event), mode) && Refused(EditableBox(watched), mode);
    }
    case QEvent::MouseButtonRelease:
        // The middle button pastes the X selection where there is one.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection() &&
               Refused(EditableBoxOfViewport(watched), QClipboard::Selection);
    default:
        return false;
    }
}
