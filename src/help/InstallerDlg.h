#pragma once
// The component setup window. For now it only lends its file dialog: the
// component installer loads it hidden to ask where a database from a
// cabinet is saved, and unloads it afterwards.

#include "platform/CommonDialogControl.h"

#include <QDialog>

class InstallerDlg : public QDialog {
    Q_OBJECT
public:
    explicit InstallerDlg(QWidget* parent = nullptr);

    CommonDialogControl& CommonDialog() { return m_commonDialog; }

private:
    CommonDialogControl m_commonDialog;
};
