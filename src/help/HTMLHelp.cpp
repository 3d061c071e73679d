/*
 * Finds the right help page for a product, database or task and shows it in a help window that
 * belongs to the asking window. ContentsPageFor and TaskPage only work out paths; DisplayHelpFile
 * checks the file, then reuses or makes the window. The F1 filter joins these: it takes the page
 * named for the focused widget, resolves it with TaskPage and passes it to DisplayHelpFile.
 */
#include "help/HTMLHelp.h"

#include "controls/Web.h"
#include "core/DebugMod.h"
#include "core/FolderFile.h"
#include "core/GlobalX.h"
#include "core/HelpPages.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "help/HelpLayout.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

// Qt::Window makes this a window of its own although it is a child of the owner. It goes when the
// owner goes, and DisplayHelpFile can find it among the owner's children.
HTMLHelpWindow::HTMLHelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), m_web(new Web(this))
{
    DebugMod::Proc trace(3812001);
    setObjectName(QStringLiteral("HTMLHelpWindow"));
    setWindowTitle(GlobalX::GetAppTitle() + QStringLiteral(" Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_web);
    HelpLayout::SetClientSize(this, 9600, 8400);
    // A reader done with a page leaves it as any other window of the
    // program that reads and takes nothing: by Escape.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

namespace HTMLHelp {

namespace {

// A help page with its pictures inlined stays within a few megabytes.
constexpr qint64 kMaxHelpPage = 64 * 1024 * 1024;

}  // namespace

QString ContentsPage(const QString& helpKind) { return kHelpRoot + QLatin1Char('/') + helpKind + QStringLiteral("/index.htm"); }

QString ContentsPageFor(const DBClass* db)
{
    // The product is tested first, so the database plays no part in Menuvale. Elsewhere a null
    // database gets the plain Kalorvane contents.
    if (MainModule::IsMenuvale())
        return ContentsPage(QStringLiteral("menuvale"));
    const bool surveys = db && db->IsPostInterviewProcessingDatabase2();
    return ContentsPage(surveys ? QStringLiteral("kalorvane-surveys") : QStringLiteral("kalorvane"));
}

void DisplayHelpFile(QWidget* owner, const QString& path)
{
    DebugMod::Proc trace(3812002);
    // A pipe would hold the open, a device feed the page without end.
    if (const QString refusal = GlobalX::FolderFileRefusal(path, kMaxHelpPage, QStringLiteral("help page"));
        !refusal.isEmpty()) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Error: ") + refusal, QString(), QString());
        return;
    }
    // Opened only to prove that it can be read; the web pane loads the page itself from the path.
    QFile page(path);
    if (path.isEmpty() || !page.open(QIODevice::ReadOnly)) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Error: Cannot open help file ") + path + QLatin1Char('.'), QString(),
                                     QString());
        return;
    }
    // Only direct children count, so a help window belonging to a nested window is not taken over.
    // Without an owner there is nothing to search, and each call makes a new window.
    HTMLHelpWindow* window = owner ? owner->findChild<HTMLHelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new HTMLHelpWindow(owner);
        // Closing deletes the window, so the search above does not find a closed one and the next
        // call starts afresh.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->Pane()->Navigate2(path);
    window->show();
    window->raise();
    window->activateWindow();
}

QString TaskPage(const QString& contentsPage, const QString& page)
{
    if (page.isEmpty())
        return contentsPage;
    // For ":/help/menuvale/index.htm" and "x.htm" this tries ":/help/menuvale/x.htm", then
    // ":/help/kalorvane/x.htm", and falls back to the contents page.
    const QString beside = QFileInfo(contentsPage).path() + QLatin1Char('/') + page;
    if (QFile::exists(beside))
        return beside;
    const QString own = kHelpRoot + QStringLiteral("/kalorvane/") + page;
    return QFile::exists(own) ? own : contentsPage;
}

namespace {

class ContextHelpKey : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on the application, the filter sees the events of all its objects, so it lets
        // go of the rest quickly. The widget test also makes the cast to QWidget below valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QString page = HelpPages::PageOf(widget);
        // Returning false passes F1 on as usual, so a widget without a page can still handle the
        // key itself.
        if (page.isEmpty())
            return false;
        const QString kind = MainModule::IsMenuvale() ? QStringLiteral("menuvale") : QStringLiteral("kalorvane");
        DisplayHelpFile(widget->window(), TaskPage(ContentsPage(kind), page));
        return true;
    }
};

}  // namespace

void InstallContextHelp()
{
    // The application owns the filter, and QPointer turns null when it is deleted, so a later
    // application can get a new one. While the filter lives, further calls do nothing.
    static QPointer<ContextHelpKey> key;
    if (key || !QCoreApplication::instance())
        return;
    key = new ContextHelpKey;
    key->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(key);
}

}  // namespace HTMLHelp
