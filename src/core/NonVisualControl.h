#pragma once
// A control that a window holds but that draws nothing: the database
// control, and the document control after it. Deriving from this class puts
// the object among the window's controls (ControlInfo::Controls), so it is
// found by name like any widget; the other plain objects a window owns
// (layouts, models, actions) are not controls.

#include <QObject>

class NonVisualControl : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};
