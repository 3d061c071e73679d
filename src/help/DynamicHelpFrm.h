#pragma once
// The dynamic help window. For now it tells the user that dynamic help is
// not available yet; the main window already opens and closes it as it
// will the finished window.

#include "controls/CompanionWindow.h"

class DynamicHelpFrm : public CompanionWindow
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kCaption;

    // owner is the main window.
    explicit DynamicHelpFrm(QWidget* owner);
};
