#pragma once
// The shared progress window of long tasks: a status text, a progress bar
// with its own status line, and a Cancel button for tasks the user may stop.
// It is shown modeless over its owner while the task runs inside one event.
//
// ProgressMod of the runtime keeps the one instance through the sink that
// Install puts in place at start-up; routines that hold the window directly
// use its parts (Label, ProgressBar) and read Cancelled.

#include "core/ProgressReporter.h"

#include <QDialog>

class ProgressBarEx;
class QLineEdit;
class QPushButton;

class ProgressDlg : public QDialog, public ProgressReporter {
    Q_OBJECT
public:
    // The designed client area, in twips.
    static constexpr double kClientWidth = 3675;
    static constexpr double kClientHeight = 1065;

    explicit ProgressDlg(QWidget* owner = nullptr);

    // Makes this window the one ProgressMod shows.
    static void Install();
    // The shared window while one is loaded (shown or hidden), else nullptr.
    static ProgressDlg* Shared();

    QLineEdit* Label() const { return m_label; }
    ProgressBarEx* ProgressBar() const { return m_bar; }
    QPushButton* CancelCmd() const { return m_cancel; }

    // True once Cancel was pressed since the window was loaded or reset.
    bool Cancelled() const { return m_cancelled; }
    void Reset() { m_cancelled = false; }
    // With the button the window widens to take it in, and the button shows.
    void SetShowCancelButton(bool show);

    // The window stands in for a progress bar.
    int32_t Max() const override;
    void SetMax(int32_t maximum) override;
    int32_t value() const override;
    void SetValue(int32_t value) override;
    // Steps the bar and repaints the window at once.
    void Increment() override;
    void Start() override;
    void BeginPart(int32_t end) override;
    QString ActionName() const override;
    void SetActionName(const QString& name) override;
    bool AutoIncrement() const override;
    void SetAutoIncrement(bool on) override;
    bool ShowStatusMessage() const override;
    void SetShowStatusMessage(bool show) override;

    void DisableUI();

private:
    QLineEdit* m_label;
    ProgressBarEx* m_bar;
    QPushButton* m_cancel;
    bool m_cancelled = false;
};
