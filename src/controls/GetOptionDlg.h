#pragma once
// The modal "Country" window in which the user picks one entry of a
// dictionary (the imaging window offers the countries a user may work for).
// The caller makes it, gives the entries to Init, shows it with exec() and
// reads value: the chosen key after OK, "" after Cancel or when nothing was
// chosen.
//
// Each entry is a line of the list: the key alone when its item is empty or
// equal to the key, otherwise "key - item". The first line is chosen at first.

#include "core/TextDictionary.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class GetOptionDlg : public QDialog
{
    Q_OBJECT
public:
    explicit GetOptionDlg(QWidget* parent = nullptr);

    void Init(const TextDictionary& options);
    // The key of the chosen line; "" when no line is chosen.
    QString value() const;

    QListWidget* OptionsLB() const { return m_options; }
    QPushButton* OKCmd() const { return m_ok; }
    QPushButton* CancelCmd() const { return m_cancel; }

protected:
    // Escape and the close box end the choice as Cancel does.
    void reject() override;

private:
    void OKCmd_Click();
    void CancelCmd_Click();

    QLabel* m_label;
    QListWidget* m_options;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    TextDictionary m_dictionary;
};
