#pragma once
// The database properties dialog: where the user views the properties of the
// open food database. The food database opens it (DBClass::ShowPropertiesDlg)
// through the opener that start-up registers, binds it to itself, chooses the
// page and nutrient group, shows it modally and reads whether the user
// cancelled. For now it shows which database it is about, the database's
// title and file, and says that its pages are not available yet; OK and
// Cancel close it.

#include "data/DatabaseDialogs.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;

class DBPropertiesDlg : public QDialog, public DatabaseDialogs::PropertiesDialog {
    Q_OBJECT
public:
    explicit DBPropertiesDlg(QWidget* parent = nullptr);

    // Installs the dialog as the food database's properties dialog;
    // start-up calls it once.
    static void Register();

    // Binds the dialog to the database: the caption becomes its name
    // followed by " Properties".
    void SetDB(DBClass& database) override;
    // The page and nutrient group the dialog opens at.
    void SetCurrentTab(int32_t page) override { m_currentTab = page; }
    int32_t CurrentTab() const { return m_currentTab; }
    void SetCurrentNutrientGroup(const QString& group) override { m_currentNutrientGroup = group; }
    QString CurrentNutrientGroup() const { return m_currentNutrientGroup; }
    // Shown modally over owner; returns once the user closed it.
    void ShowModal(QWidget* owner) override;
    // True unless the user left with OK.
    bool Cancelled() const override { return m_cancelled; }

    QLabel* DatabaseTitle() const { return m_title; }
    QLabel* DatabasePath() const { return m_path; }
    QPushButton* OKCmd() const { return m_ok; }
    QPushButton* CancelCmd() const { return m_cancel; }

private:
    QLabel* m_title;
    QLabel* m_path;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int32_t m_currentTab = 1;
    QString m_currentNutrientGroup;
    bool m_cancelled = true;
};
