#include "core/ControlInfo.h"

#include "core/GlobalX.h"
#include "core/NonVisualControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace ControlInfo {

namespace {
const char* const kTagProperty = "Tag";
const char* const kIndexProperty = "Index";
}  // namespace

QString TypeName(const QObject* control)
{
    if (!control)
        return QStringLiteral("Nothing");
    const QString name = QString::fromLatin1(control->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

QString Tag(const QObject* control)
{
    return control ? control->property(kTagProperty).toString() : QString();
}

void SetTag(QObject* control, const QString& tag) { control->setProperty(kTagProperty, tag); }

int Index(const QObject* control)
{
    const QVariant index = control ? control->property(kIndexProperty) : QVariant();
    bool ok = false;
    const int value = index.toInt(&ok);
    return ok ? value : -1;
}

void SetIndex(QObject* control, int index) { control->setProperty(kIndexProperty, index); }

QList<QObject*> Controls(const QObject* window)
{
    QList<QObject*> controls;
    if (!window)
        return controls;
    for (QObject* child : window->findChildren<QObject*>()) {
        if (child->isWidgetType() || qobject_cast<QTimer*>(child) || qobject_cast<NonVisualControl*>(child))
            controls.append(child);
    }
    return controls;
}

QList<QWidget*> ControlArray(const QObject* window, const QString& name)
{
    QList<QWidget*> array;
    for (QObject* control : Controls(window)) {
        if (control->isWidgetType() && control->objectName().compare(name, Qt::CaseInsensitive) == 0)
            array.append(static_cast<QWidget*>(control));
    }
    std::stable_sort(array.begin(), array.end(),
                     [](const QWidget* a, const QWidget* b) { return Index(a) < Index(b); });
    return array;
}

bool IsLabel(const QObject* control) { return qobject_cast<const QLabel*>(control) != nullptr; }

bool IsTextBox(const QObject* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control)
        || qobject_cast<const QPlainTextEdit*>(control);
}

bool IsLockedTextBox(const QObject* control)
{
    if (auto* line = qobject_cast<const QLineEdit*>(control))
        return line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(control))
        return text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->isReadOnly();
    return false;
}

bool IsCheckBox(const QObject* control) { return qobject_cast<const QCheckBox*>(control) != nullptr; }

bool IsTimer(const QObject* control) { return qobject_cast<const QTimer*>(control) != nullptr; }

QColor BackColour(const QWidget* control) { return control->palette().color(control->backgroundRole()); }

void SetBackColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(control->backgroundRole(), colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void SetForeColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

void ApplyFontToAll(QWidget* window, const QFont& font)
{
    QFont own = window->font();
    GlobalX::CopyFont(&own, &font);
    window->setFont(own);
    for (QObject* contained : Controls(window)) {
        if (contained->isWidgetType())
            GlobalX::ApplyFont(static_cast<QWidget*>(contained), &own);
    }
}

}  // namespace ControlInfo
