#pragma once
// The final-moisture dialog: a "Final moisture:" box with OK and Cancel and
// a note on what setting the final moisture does. It has no behaviour of its
// own yet, and nothing in the program opens it.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class AdjustFinalMoistureFrm : public QDialog
{
    Q_OBJECT
public:
    explicit AdjustFinalMoistureFrm(QWidget* owner = nullptr);

    void DisableUI();

private:
    QLabel* m_moistureLabel;
    QLineEdit* m_finalMoisture;
    QLabel* m_note;
    QPushButton* m_okCmd;
    QPushButton* m_cancelCmd;
};
