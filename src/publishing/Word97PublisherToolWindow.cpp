#include "publishing/Word97PublisherToolWindow.h"

#include "controls/ControlDesign.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"

#include <QMenu>
#include <QPushButton>

const QString Word97PublisherToolWindow::kNotAvailable =
    QStringLiteral("Publishing with Microsoft Word is not available in this version.");

Word97PublisherToolWindow::Word97PublisherToolWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Word97PublisherToolWindow"));
    setWindowTitle(QStringLiteral("Publish with Microsoft Word"));
}

void Word97PublisherToolWindow::Register()
{
    Word97Publisher::SetFactory([] { return std::make_unique<Word97PublisherToolWindow>(); });
}

void Word97PublisherToolWindow::SetKVDoc(KalorvaneCC1*, bool, bool& ok)
{
    DebugMod::Proc trace(24010001);
    ok = false;
    GlobalX::ShowInfo(kNotAvailable);
}

void Word97PublisherToolWindow::SetFocus()
{
    activateWindow();
    setFocus();
}

void Word97PublisherToolWindow::PopupMenuBesideItem(QMenu* menu, int index)
{
    DebugMod::Proc trace(24110004);
    const QPushButton* button = C.value(index);
    if (!menu || !button)
        return;
    menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
}

void Word97PublisherToolWindow::DisableUI()
{
    DebugMod::Proc trace(24205007);
    setEnabled(false);
    ControlDesign::DisableChildren(this);
}
