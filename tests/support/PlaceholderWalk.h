#pragma once
// Every text a window shows, walked widget by widget, searched for a
// placeholder left in it: words in angle brackets ("<list foods and
// amounts>") that the program should have filled from what it knows. A
// rich-text tag ("<b>") has no blank in it, so it is no placeholder.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace TestSupport {

// "widget name: text" for each shown text that holds a placeholder.
inline QStringList PlaceholdersShown(QWidget* top)
{
    static const QRegularExpression placeholder(QStringLiteral("<[A-Za-z][^<>]* [^<>]*>"));
    QStringList found;
    const auto check = [&found](const QWidget* w, const QString& text) {
        if (placeholder.match(text).hasMatch())
            found.append((w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) +
                         QStringLiteral(": ") + text);
    };
    check(top, top->windowTitle());
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (const auto* label = qobject_cast<QLabel*>(w))
            check(w, label->text());
        else if (const auto* button = qobject_cast<QAbstractButton*>(w))
            check(w, button->text());
        else if (const auto* box = qobject_cast<QLineEdit*>(w))
            check(w, box->text());
        else if (const auto* plain = qobject_cast<QPlainTextEdit*>(w))
            check(w, plain->toPlainText());
        else if (const auto* rich = qobject_cast<QTextEdit*>(w))
            check(w, rich->toPlainText());
        else if (const auto* combo = qobject_cast<QComboBox*>(w))
            check(w, combo->currentText());
        else if (const auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                check(w, tabs->tabText(i));
    }
    return found;
}

}  // namespace TestSupport
