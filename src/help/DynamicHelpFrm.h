#pragma once
// The dynamic help window beside the main window: the dynamic help pane
// covering it, its placement kept from one run to the next. The main window
// opens it from View > "&Dynamic Help" and its toolbar, and closes it the
// same way.
//
// QuickHelp is its twin around the quick help pane; no window opens it yet.

#include "controls/CompanionWindow.h"

class DynamicHelpUC;

class DynamicHelpFrm : public CompanionWindow
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kCaption;
    static const QString kPlacementSection;  // "DynamicHelp\Window"

    // owner is the main window.
    explicit DynamicHelpFrm(QWidget* owner);

    DynamicHelpUC* Pane() const { return m_pane; }
    void DisableUI();

protected:
    DynamicHelpFrm(const QString& module, const QString& caption, const QString& placementSection,
                   DynamicHelpUC* pane, double designWidth, double designHeight, QWidget* owner);

    // Stores the placement, then tells the owner the window is gone.
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_placementSection;
    DynamicHelpUC* m_pane;
};

class QuickHelp : public DynamicHelpFrm
{
    Q_OBJECT
public:
    explicit QuickHelp(QWidget* owner);
};
