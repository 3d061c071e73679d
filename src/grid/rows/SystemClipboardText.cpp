// The system clipboard's text, put and checked, and read.

#include "grid/rows/SystemClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Null unless the application object is a QGuiApplication, as Qt's clipboard belongs to one; a
// console program, or a call before the application exists, gets null.
QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

bool SystemClipboardText::Put(const QString& text, QString& failure)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) {
        failure = QStringLiteral("There is no clipboard");
        return false;
    }
    clipboard->clear();
    clipboard->setText(text);
    // setText returns nothing to tell a refusal by, so the text is read back and compared.
    if (clipboard->text() != text) {
        failure = QStringLiteral("The clipboard did not take the text");
        return false;
    }
    return true;
}

QString SystemClipboardText::Get()
{
    const QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // mimeData can itself be null, so it is tested before hasText.
    return data && data->hasText() ? clipboard->text() : QString();
}
