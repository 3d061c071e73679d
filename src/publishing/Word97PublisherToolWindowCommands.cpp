// The tool window's menu commands: the analyses tables, the columns of an
// analyses table, the serves, yield and person items, and the graphs.

#include "publishing/Word97PublisherToolWindow.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

// Wires the window's menu items to their handlers and carries out the commands behind them. A
// triggered action reaches a _Click method, which runs its body inside Handle or HandleAttached
// and leaves the document work to m_model. The serves, yield and person commands also pass through
// RunWordCommand, which brackets the insertion as one update, while tables, columns and graphs
// call the model directly. The menus must exist before the wiring runs, because each action is
// looked up by name.
void Word97PublisherToolWindow::ConnectMenuCommands()
{
    // MenuItem gives null for an unknown name, and connect then only logs a warning, so a name
    // that differs from its menu item leaves that item without effect.
    const auto on = [this](const QString& name, std::function<void()> handler) {
        connect(MenuItem(name), &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    };
    // The lambda holds its own copy of the command, so the handler doesn't depend on the list
    // entry it came from.
    for (const AnalysesCommand& command : AnalysesCommands())
        on(command.name, [this, command] { AnalysesTable_Click(command); });
    for (const ColumnCommand& command : ColumnCommands())
        on(command.name, [this, command] { InsertColumn_Click(command); });
    on(QStringLiteral("ServesNumberCmd"), [this] { ServesNumberCmd_Click(); });
    on(QStringLiteral("ServesWeightCmd"), [this] { ServesWeightCmd_Click(); });
    on(QStringLiteral("ServesWithCaptionsCmd"), [this] { ServesWithCaptionsCmd_Click(); });
    on(QStringLiteral("YieldWeightCmd"), [this] { YieldWeightCmd_Click(); });
    on(QStringLiteral("YieldPercentCmd"), [this] { YieldPercentCmd_Click(); });
    on(QStringLiteral("YieldWithCaptionsCmd"), [this] { YieldWithCaptionsCmd_Click(); });
    for (int i = 0; i < 13; ++i)
        on(QStringLiteral("PDetailCmd%1").arg(i), [this, i] { PDetailCmd_Click(i); });
    // The index is both the name's suffix and the position in kGraphCaptions: Graph3 inserts the
    // caption at position 3, so the two orders must agree.
    for (int i = 0; i < kGraphCaptions.size(); ++i)
        on(QStringLiteral("Graph%1").arg(i), [this, i] { Graph_Click(i); });
}

// EndWordUpdate is reached only when body returns. An exception goes on to the surrounding Handle
// or HandleAttached, so a caller must wrap this method in one of them.
void Word97PublisherToolWindow::RunWordCommand(const std::function<void()>& body)
{
    if (!m_model.HasActiveWordDoc())
        return;
    m_model.BeginWordUpdate();
    body();
    m_model.EndWordUpdate();
}

void Word97PublisherToolWindow::AnalysesTable_Click(const AnalysesCommand& command)
{
    DebugMod::Proc trace(24107006);
    Handle(command.routine, [&] { m_model.InsertAnalysesTable(command.rowFilter, command.columnSet); });
}

void Word97PublisherToolWindow::InsertColCmd_Click()
{
    DebugMod::Proc trace(24108004);
    Handle("InsertColCmd_Click", [this] {
        GlobalX::SetHourglass(this, true, false);
        const QPoint at(m_insertCol->x() + m_insertCol->width(), m_stdCmds->y() + m_insertCol->y());
        // popup returns at once, so the hourglass is already off again while the user chooses a
        // column.
        m_insertColMenu->popup(mapToGlobal(at));
        GlobalX::SetHourglass(this, false, false);
    });
    // Stands outside Handle so that it also runs after an error, which Handle has caught by then.
    GlobalX::SetHourglass(this, false, true);
}

void Word97PublisherToolWindow::InsertColumn_Click(const ColumnCommand& command)
{
    DebugMod::Proc trace(24108005);
    Handle(command.routine, [&] { m_model.InsertColumn(QStringLiteral("A"), command.code, command.header); });
}

void Word97PublisherToolWindow::DeleteColCmd_Click()
{
    DebugMod::Proc trace(24108006);
    Handle("DeleteColCmd_Click", [this] {
        GlobalX::SetHourglass(this, true, false);
        m_model.DeleteColumn();
        GlobalX::SetHourglass(this, false, false);
    });
    GlobalX::SetHourglass(this, false, true);
}

void Word97PublisherToolWindow::ServesNumberCmd_Click()
{
    Handle("ServesNumberCmd_Click",
           [this] { RunWordCommand([this] { m_model.InsertItem(QStringLiteral("SERVENUM"), DocxRange(), true, true); }); });
}

void Word97PublisherToolWindow::ServesWeightCmd_Click()
{
    Handle("ServesWeightCmd_Click",
           [this] { RunWordCommand([this] { m_model.InsertItemWithUnit(QStringLiteral("SERVEWT"), QStringLiteral("g"), true); }); });
}

void Word97PublisherToolWindow::ServesWithCaptionsCmd_Click()
{
    Handle("ServesWithCaptionsCmd_Click", [this] { RunWordCommand([this] { m_model.InsertServesWithCaptions(); }); });
}

// The yield commands use HandleAttached: an error closes the update bracket and is reported, and
// the window stays with its session, where the serves commands' Handle would detach it.
void Word97PublisherToolWindow::YieldWeightCmd_Click()
{
    HandleAttached("YieldWeightCmd_Click",
                   [this] { RunWordCommand([this] { m_model.InsertItemWithUnit(QStringLiteral("YIELDW"), QStringLiteral("g"), false); }); });
}

void Word97PublisherToolWindow::YieldPercentCmd_Click()
{
    HandleAttached("YieldPercentCmd_Click",
                   [this] { RunWordCommand([this] { m_model.InsertItemWithUnit(QStringLiteral("YIELDP"), QStringLiteral("%"), false); }); });
}

void Word97PublisherToolWindow::YieldWithCaptionsCmd_Click()
{
    HandleAttached("YieldWithCaptionsCmd_Click", [this] { RunWordCommand([this] { m_model.InsertYieldWithCaptions(); }); });
}

void Word97PublisherToolWindow::PDetailCmd_Click(int index)
{
    // Only the whole of the person's details is an item; the menu's other
    // details insert nothing.
    Handle("PDetailCmd_Click", [this, index] {
        RunWordCommand([this, index] {
            if (index == 0)
                m_model.InsertItem(QStringLiteral("PDETAIL"), DocxRange(), true, true);
        });
    });
}

void Word97PublisherToolWindow::Graph_Click(int index)
{
    DebugMod::Proc trace(24206006);
    Handle("Graph_Click", [this, index] { m_model.InsertGraph(kGraphCaptions.value(index)); });
}
