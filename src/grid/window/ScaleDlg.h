#pragma once
// The "Scale" window: asks for the number of serves a recipe is to be
// scaled to. It only collects the number; the caller reads NumServes and
// does the scaling. OK hides it with the number typed; Cancel, Escape and
// the close box empty the box first, so that no number comes back. Every
// use is a new window, so every use starts with an empty box.
//
// The "&Apply" button and the measure list under the box are placed but
// have no work here: nothing handles the button and the list is given no
// food.

#include <QDialog>

class MeasuresListBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ScaleDlg : public QDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;

    explicit ScaleDlg(QWidget* parent = nullptr);

    // The box read as a coded value: a number of 0 or more as typed;
    // unknown (-32) for an empty box or a negative number.
    float NumServes() const;
    // Disables the window and every control in it.
    void DisableUI();

    QLineEdit* ServesBox() const { return mServes; }
    QPushButton* OKButton() const { return mOK; }
    QPushButton* CancelButton() const { return mCancel; }
    QPushButton* ApplyButton() const { return mApply; }
    MeasuresListBox* Measures() const { return mMeasures; }

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void PlaceControls();
    void OK_Click();
    void Cancel_Click();

    QLabel* mLabel;
    QLineEdit* mServes;
    MeasuresListBox* mMeasures;
    QPushButton* mOK;
    QPushButton* mCancel;
    QPushButton* mApply;
};
