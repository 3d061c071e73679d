#pragma once
// The component setup window, "Installing Kalorvane components.". The
// component installer loads it hidden to borrow its file dialog, asking
// where a database from a cabinet is saved, and unloads it afterwards.

#include "platform/CommonDialogControl.h"

#include <QDialog>

class QLabel;
class QLineEdit;

class InstallerDlg : public QDialog {
    Q_OBJECT
public:
    explicit InstallerDlg(QWidget* parent = nullptr);

    CommonDialogControl& CommonDialog() { return m_commonDialog; }
    QLineEdit* Info() const { return m_info; }
    void DisableUI();

private:
    QLabel* m_icon;
    QLineEdit* m_info;
    CommonDialogControl m_commonDialog;
};
