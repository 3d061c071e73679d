#pragma once
// Builds the forms of a test: a control of a type, named, on its parent.

#include <QString>
#include <QWidget>

namespace TestSupport {

template <class T>
T* AddNamed(QWidget* parent, const QString& name)
{
    auto* control = new T(parent);
    control->setObjectName(name);
    return control;
}

}  // namespace TestSupport
