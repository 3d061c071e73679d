#pragma once
// What the import windows share of the program's window conventions.

#include "data/DBClass.h"

#include <QString>

#include <functional>

class DBCC;
class ProgressBarEx;
class ProgressPane;
class QDialog;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace ImportWindowUI {

// The tasks an import's window lists before its own steps when it runs
// them: the backup of the target it told the user of, and the read of the
// whole target that its first write makes on a large file.
extern const QString kBackupTask;
extern const QString kCheckTask;

// The window laid out (a bar just shown takes its place) and painted
// now, before work that keeps the event loop waiting.
void PaintNow(QWidget& window);

// Whether the first write to db will read the whole file first (a large
// file, not yet read): the window then lists kCheckTask and runs it with
// CheckBeforeWrites before that write.
bool ChecksBeforeWrites(DBClass& db);
// That read, made now beside the window, which keeps painting: the bar,
// shown, fills with what it has read under kCheckTask, its own words from
// the start, and is hidden at the end. stopped, asked as it goes (Cancel
// is taken meanwhile), ends it unanswered.
void CheckBeforeWrites(DBClass& db, ProgressBarEx& bar, const std::function<bool()>& stopped);

// The controls of a running import's window.
struct ProgressControls {
    ProgressPane* progress = nullptr;
    ProgressBarEx* progressBar = nullptr;
    QPushButton* cancelCmd = nullptr;
    // One shot, 10 ms: starts the run once the window is on screen.
    QTimer* timer = nullptr;
};

// Lays out the task list, the progress bar (hidden until the run shows it)
// and Cancel, in that order down the window, with the start timer.
ProgressControls BuildProgressWindow(QDialog* window);

// Disables the window, then asks each control on it to disable itself and
// disables it, errors of either ignored.
void DisableUI(QWidget* window);

// The buttons at the foot of a wizard, in their order.
struct WizardButtons {
    QPushButton* previousBtn;
    QPushButton* nextBtn;
    QPushButton* finishCmd;
    QPushButton* cancelCmd;
};
// The frame of a wizard, down the window: the header band ("TopPane") with
// its main instruction ("MAININSTRUCTION", in bold), the pages, and the
// buttons in a row at the foot, to the right ("PreviousBtn", "NextBtn",
// "FinishCmd", "CancelCmd"; the pointer over Cancel stays an arrow while
// the window shows the hourglass).
void BuildWizardFrame(QDialog* window, QLabel* mainInstruction, QWidget* pages, const WizardButtons& buttons);
// The page of a running import: its progress bar ("ProgressBar") over its
// status line ("Info").
QWidget* ImportPage(ProgressBarEx* progressBar, QLabel* info);
// A wrapped text of a wizard page, with the object name given.
QLabel* PageText(const QString& text, QWidget* page, const QString& name = QString());
// Runs call on a database control of its own over db, which it does not
// own: how the food database's own entry reaches a wizard that works
// through a database control.
void WithOwnControl(DBClass& db, const std::function<void(DBCC&)>& call);

// A window's progress bar as the food database reports the steps of its
// own long work (the place-holder documents of unlinked food names).
class BarSteps : public DBClass::ProgressSteps
{
public:
    explicit BarSteps(ProgressBarEx& bar) : m_bar(bar) {}
    void SetMax(int32_t value) override;
    void Start() override;
    void Increment() override;

private:
    ProgressBarEx& m_bar;
};

}  // namespace ImportWindowUI
