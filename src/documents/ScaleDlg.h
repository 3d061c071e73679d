#pragma once
// The "Scale" window: asks for the number of serves a recipe is to be
// scaled to. OK hides it with the number typed; Cancel empties the box
// first, so that no number comes back.

#include <QDialog>

class QLineEdit;
class QPushButton;

class ScaleDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ScaleDlg(QWidget* parent = nullptr);

    // The box read as a coded value: unknown when it is empty.
    float NumServes() const;
    QLineEdit* ServesBox() const { return mServes; }
    QPushButton* OKButton() const { return mOK; }
    QPushButton* CancelButton() const { return mCancel; }

protected:
    // Escape and the close box are Cancel.
    void reject() override;

private:
    void OK_Click();
    void Cancel_Click();

    QLineEdit* mServes;
    QPushButton* mOK;
    QPushButton* mCancel;
};
