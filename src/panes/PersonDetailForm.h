#pragma once
// The "Person Details" dialog: one person details pane with OK and Cancel,
// both of which only hide the dialog. The pane is bound to no document and
// given no database control: whoever shows the dialog gives the pane its
// database control (SetDB) and loads and reads its entries.

#include <QDialog>

class PersonInfo;
class QPushButton;

class PersonDetailForm : public QDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;

    explicit PersonDetailForm(QWidget* parent = nullptr);

    PersonInfo* PersonInfo1() const { return mPerson; }
    QPushButton* OKCmd() const { return mOK; }
    QPushButton* CancelCmd() const { return mCancel; }

    // Disables the dialog and every control in it.
    void DisableUI();

protected:
    // Escape and the close box hide the dialog like Cancel.
    void reject() override;

private:
    void OKCmd_Click();
    void CancelCmd_Click();

    PersonInfo* mPerson;
    QPushButton* mOK;
    QPushButton* mCancel;
};
