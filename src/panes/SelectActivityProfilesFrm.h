#pragma once
// The modal window in which the user picks a person's activity level among
// the levels of the open database's reference values. For the level under
// the cursor it shows an example day for the person's gender: the
// activities that make up the level, the time spent on each and what it is.
//
// Callers make the dialog, call ShowFrm with the database, the gender and the
// current level, read the chosen level back from the last argument (empty
// when the user cancelled) and let the dialog go, so each opening starts
// afresh.

#include <QDialog>
#include <QString>

#include <memory>

class DBClass;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

class SelectActivityProfilesFrm : public QDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;

    explicit SelectActivityProfilesFrm(QWidget* parent = nullptr);
    ~SelectActivityProfilesFrm() override;

    // True from the moment the window shows until OK is pressed.
    bool IsCancelled() const { return mCancelled; }
    // Lists the levels, selects the one named by level (ignoring case; the
    // first when none matches) and shows the window modally over owner (none:
    // no owner). Afterwards level holds the chosen name, or "" when the user
    // cancelled. Without reference values or levels it says so, sets level
    // to "" and shows nothing. A missing database is an internal error.
    void ShowFrm(const std::shared_ptr<DBClass>& db, const QString& gender, QString& level, QWidget* owner);

public Q_SLOTS:
    void DisableUI();
    // Escape and the close box end the choice as Cancel does.
    void reject() override;

private:
    void List_Click();
    void OKCmd_Click();
    void CancelCmd_Click();
    // The example day of the selected level for the gender; a level without
    // activities for it leaves the grid empty and the heading as it was.
    void ShowProfile();
    void FitGrid();

    QLabel* m_label;
    QListWidget* m_list;
    QLabel* m_profileLabel;
    QTableWidget* m_grid;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::shared_ptr<DBClass> mDBClass;
    QString mGender;
    bool mCancelled = true;
};
