#pragma once
// A control without visible parts that a window carries to open shared
// dialogs on request. It follows its container's font and can be disabled
// with the rest of the window.

#include "platform/UserControl.h"

class CommonDialogs : public UserControl {
    Q_OBJECT
public:
    explicit CommonDialogs(QWidget* parent = nullptr);

protected:
    void UserControl_AmbientChanged(const QString& propertyName) override;
};
