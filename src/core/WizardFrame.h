#pragma once
// The shared wizard frame as the runtime sees it: a dialog named "Wizard"
// that hosts one page control at a time. The frame itself, with every page
// control of the program, belongs to the controls; it registers a factory
// with GlobalX::SetWizardFactory.

#include <QDialog>

class WizardFrame : public QDialog {
    Q_OBJECT
public:
    explicit WizardFrame(QWidget* parent = nullptr);

    // Makes the page control of that type name (ignoring case) the hosted
    // page, sizes the frame around it and returns it.
    virtual QWidget* Init(const QString& pageTypeName) = 0;
};
