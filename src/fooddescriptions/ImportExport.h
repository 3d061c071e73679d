#pragma once
// The "Data Manager" window: a small modal window that hosts the keyword
// workbook control over a food database and runs one of its operations.
// The database utilities window opens it with action 0, the keyword and
// product import: the import's folder question comes up right after the
// window shows, and the window closes when the import returns. Any other
// action runs nothing and leaves the keyword list open until the user
// closes the window.

#include <QDialog>
#include <QVariant>

#include <cstdint>
#include <memory>

class ClockTimer;
class DBClass;
class ImportExportXLS;

class ImportExport : public QDialog {
    Q_OBJECT
public:
    // The delay from the show to the action.
    static constexpr int kActionDelayMs = 100;

    explicit ImportExport(QWidget* owner = nullptr);
    ~ImportExport() override;

    // Keeps the action, binds the control to the database and shows the
    // window modally over the owner; returns once it is hidden (action 0)
    // or closed by the user. The result is empty.
    QVariant PerformAction(QWidget* owner, std::shared_ptr<DBClass> db, int32_t action);
    // Disables the window and every control on it.
    void DisableUI();

    int32_t Action() const { return m_action; }
    ImportExportXLS* ImportExportXLS1() const { return m_control; }
    ClockTimer* Timer() const { return m_timer; }

private:
    void Timer_Timer();

    int32_t m_action = 0;
    ImportExportXLS* m_control;
    ClockTimer* m_timer;
};
