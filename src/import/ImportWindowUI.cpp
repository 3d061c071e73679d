/*
 * Gives the import windows their shared parts: the progress window of a running import, the frame
 * and pages of a wizard, and the long read that may come before a first write. The builders make
 * and arrange widgets but start nothing; connecting the buttons and starting the timer are left to
 * the caller. CheckBeforeWrites asks ChecksBeforeWrites itself and relies on PaintNow to get its
 * bar on screen before the read begins. No state is kept between calls.
 */
#include "import/ImportWindowUI.h"

#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/KvError.h"
#include "db/MyDatabase.h"
#include "platform/UserControl.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

const QString ImportWindowUI::kBackupTask = QStringLiteral("Making a backup of the database");
const QString ImportWindowUI::kCheckTask = QStringLiteral("Checking the database");

namespace {

// The bar's steps while the whole file is read: a step a per cent.
constexpr int32_t kCheckBarSteps = 100;

}  // namespace

void ImportWindowUI::PaintNow(QWidget& window)
{
    // Showing a widget only posts a layout request, which would wait for the event loop.
    // Delivering that one kind of event here gives the widget its place without letting clicks or
    // keys in; repaint then draws at once, where update would wait for the loop too.
    QCoreApplication::sendPostedEvents(&window, QEvent::LayoutRequest);
    window.repaint();
}

// A DBClass with no database open answers false, so CheckBeforeWrites then returns before it
// touches the bar.
bool ImportWindowUI::ChecksBeforeWrites(DBClass& db) { return db.DB() && db.DB()->ChecksBeforeWrites(); }

void ImportWindowUI::CheckBeforeWrites(DBClass& db, ProgressBarEx& bar, const std::function<bool()>& stopped)
{
    if (!ChecksBeforeWrites(db))
        return;
    bar.setVisible(true);
    bar.SetActionName(kCheckTask);
    bar.SetMax(kCheckBarSteps);
    bar.SetValue(0);
    // Shown before the first page is read.
    PaintNow(*bar.window());
    // The fraction read is scaled to the bar's 100 steps and cut to a whole number: 0.256 gives
    // 25.6 and so step 25.
    db.DB()->CheckBeforeWritesBeside(
        [&bar](double done) { bar.SetValue(static_cast<int32_t>(done * kCheckBarSteps)); }, stopped);
    bar.SetActionName(QString());
    bar.setVisible(false);
}

ImportWindowUI::ProgressControls ImportWindowUI::BuildProgressWindow(QDialog* window)
{
    ProgressControls c;
    c.progress = new ProgressPane(window);
    c.progress->setObjectName(QStringLiteral("Progress"));
    // The pane lays out its rows itself, at its design size.
    c.progress->setMinimumSize(c.progress->size());
    c.progressBar = new ProgressBarEx(window);
    c.progressBar->setObjectName(QStringLiteral("ProgressBar"));
    // A hidden widget takes no room in the layout, so the window closes up over the bar until the
    // run shows it.
    c.progressBar->setVisible(false);
    // The bar and its status line beneath it.
    c.progressBar->setMinimumSize(360, 40);
    c.cancelCmd = new QPushButton(QStringLiteral("Cancel"), window);
    c.cancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    // The pointer over Cancel stays an arrow while the window shows the hourglass.
    c.cancelCmd->setCursor(Qt::ArrowCursor);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(c.cancelCmd);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(c.progress);
    layout->addWidget(c.progressBar);
    layout->addLayout(buttons);
    c.timer = new QTimer(window);
    c.timer->setObjectName(QStringLiteral("Timer"));
    // The timer is set up but not started here. One shot means that a run lasting longer than the
    // interval is not started a second time.
    c.timer->setSingleShot(true);
    c.timer->setInterval(10);
    return c;
}

void ImportWindowUI::BuildWizardFrame(QDialog* window, QLabel* mainInstruction, QWidget* pages,
                                      const WizardButtons& buttons)
{
    buttons.previousBtn->setObjectName(QStringLiteral("PreviousBtn"));
    buttons.nextBtn->setObjectName(QStringLiteral("NextBtn"));
    buttons.finishCmd->setObjectName(QStringLiteral("FinishCmd"));
    buttons.cancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    buttons.cancelCmd->setCursor(Qt::ArrowCursor);
    mainInstruction->setObjectName(QStringLiteral("MAININSTRUCTION"));
    QFont font = mainInstruction->font();
    font.setBold(true);
    mainInstruction->setFont(font);
    auto* topPane = new QWidget(window);
    topPane->setObjectName(QStringLiteral("TopPane"));
    (new QVBoxLayout(topPane))->addWidget(mainInstruction);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : {buttons.previousBtn, buttons.nextBtn, buttons.finishCmd, buttons.cancelCmd})
        row->addWidget(button);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(topPane);
    // The stretch of 1 gives the pages the spare height; the header and the buttons keep theirs.
    layout->addWidget(pages, 1);
    layout->addLayout(row);
}

QWidget* ImportWindowUI::ImportPage(ProgressBarEx* progressBar, QLabel* info)
{
    // The page has no parent yet, so the caller must put it into a window or delete it. Its layout
    // takes over the bar and the label as children of the page.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    progressBar->setObjectName(QStringLiteral("ProgressBar"));
    progressBar->setMinimumSize(360, 40);
    info->setObjectName(QStringLiteral("Info"));
    layout->addWidget(progressBar);
    layout->addWidget(info);
    layout->addStretch();
    return page;
}

QLabel* ImportWindowUI::PageText(const QString& text, QWidget* page, const QString& name)
{
    auto* label = new QLabel(text, page);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

void ImportWindowUI::WithOwnControl(DBClass& db, const std::function<void(DBCC&)>& call)
{
    DBCC control;
    // The pointer is built on an empty owner: it points at db but counts no references and deletes
    // nothing. The control is gone when this method returns, so call must not keep it.
    control.SetDBClass(std::shared_ptr<DBClass>(std::shared_ptr<DBClass>(), &db));
    call(control);
}

void ImportWindowUI::DisableUI(QWidget* window)
{
    window->setEnabled(false);
    // The search goes through nested children too. Disabling each one by itself matters: enabling
    // the window again later would bring back children that were disabled only through it.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (auto* control = qobject_cast<UserControl*>(child))
            Err::Trap([control] { control->DisableUI(); });
        child->setEnabled(false);
    }
}

void ImportWindowUI::BarSteps::SetMax(int32_t value)
{
    m_bar.SetMax(value);
}

void ImportWindowUI::BarSteps::Start()
{
    m_bar.Start();
}

void ImportWindowUI::BarSteps::Increment()
{
    m_bar.Increment();
}
