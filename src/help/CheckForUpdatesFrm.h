#pragma once
// A small dialog with the automatic-check choice and "Check Now", which runs
// the check in the update window. Nothing in the program shows it yet.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class CheckForUpdatesFrm : public QDialog {
    Q_OBJECT
public:
    explicit CheckForUpdatesFrm(QWidget* owner = nullptr);

    QCheckBox* AutoCheckToggle() const { return m_autoCheckToggle; }
    QPushButton* CheckNowCmd() const { return m_checkNowCmd; }
    QPushButton* CloseCmd() const { return m_closeCmd; }

private:
    void AutoCheckToggle_Click();
    void CheckNowCmd_Click();

    QLabel* m_mainInstruction;
    QLabel* m_secondaryInstruction;
    QCheckBox* m_autoCheckToggle;
    QPushButton* m_checkNowCmd;
    QPushButton* m_closeCmd;
};
