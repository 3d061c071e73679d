#pragma once
// The holder of the mail functions, loaded by the main window's mail
// commands and never shown. There is no mail system here: loading it tells
// the user that sending mail from the program is not available, and the
// other windows never depend on it.

#include <QWidget>

class QLabel;

class MAPIFrm : public QWidget {
    Q_OBJECT
public:
    static const QString kNotAvailable;

    explicit MAPIFrm(QWidget* owner = nullptr);

    // Signs on to the user's mail system for a mail command: says that
    // there is none and returns false.
    bool SignOn();
    void DisableUI();

private:
    QLabel* m_label1;
};
