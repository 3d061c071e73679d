#include "help/HTMLHelp.h"

#include "controls/Web.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "help/HelpLayout.h"

#include <QFile>
#include <QVBoxLayout>

HTMLHelpWindow::HTMLHelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), m_web(new Web(this))
{
    DebugMod::Proc trace(3812001);
    setObjectName(QStringLiteral("HTMLHelpWindow"));
    setWindowTitle(GlobalX::GetAppTitle() + QStringLiteral(" Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_web);
    HelpLayout::SetClientSize(this, 9600, 8400);
}

namespace HTMLHelp {

QString ContentsPage(const QString& helpKind) { return kHelpRoot + QLatin1Char('/') + helpKind + QStringLiteral("/index.htm"); }

void DisplayHelpFile(QWidget* owner, const QString& path)
{
    DebugMod::Proc trace(3812002);
    QFile page(path);
    if (path.isEmpty() || !page.open(QIODevice::ReadOnly)) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Error: Cannot open help file ") + path + QLatin1Char('.'), QString(),
                                     QString());
        return;
    }
    HTMLHelpWindow* window = owner ? owner->findChild<HTMLHelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new HTMLHelpWindow(owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->Pane()->Navigate2(path);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace HTMLHelp
