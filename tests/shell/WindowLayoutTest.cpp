// Every window as a person meets it at the screen's size: the main window,
// maximised, on a copy of the sample (and the second product's on its own
// sample), with each document of the sample and each template on each of
// its tabs, and every window and dialog that a menu command, a toolbar
// button or a button of the document window opens. Each is looked at as it
// shows: no two controls side by side cover each other, none lies outside
// what its container shows unless scrolled, every caption fits its control,
// the window lies on the screen, a menu shows no "-" item, and the second
// product names no other. CTest runs the suite once for each screen size of
// KV_TEST_SCREENS (the offscreen platform given a screen of that size).

#include "shell/MainWinSampleFixture.h"

#include "controls/KVTabStrip.h"
#include "core/FileDialogService.h"
#include "core/InetTransfer.h"
#include "core/SettingsStore.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "documents/DocInfo.h"
#include "documents/DocStatus.h"
#include "documents/Word97Publisher.h"
#include "panes/RDIS.h"
#include "panes/Summaries2.h"
#include "reports/GraphFormXX.h"
#include "reports/KVGraph.h"
#include "reports/KVGraphChart.h"
#include "controls/ListBoxEx.h"
#include "controls/KvTextBox.h"
#include "platform/ControlPlacement.h"
#include "platform/DocxSession.h"
#include "platform/DocxView.h"
#include "platform/GridView.h"
#include "platform/Printers.h"
#include "publishing/NewPublishedDocumentDlg.h"
#include "publishing/Word97PublisherToolWindow.h"
#include "support/ModalWindows.h"
#include "support/LayoutCheck.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingLauncher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>

namespace {

// Commands the walk does not run, by the start of their key, each with the
// reason: they change what the walk stands on or write outside its folder.
const std::map<QString, const char*> kNotWalked = {
    {QStringLiteral("RemovableDevice"), "copies the database to a drive of the machine"},
    {QStringLiteral("RecentDatabases"), "opens another database in the window"},
    {QStringLiteral("FileList"), "opens a document of the history, and every document is walked on its own"},
    {QStringLiteral("QuitCmd"), "closes the program"},
};

// Windows the walk cannot reach, with the reason.
const char* const kNotReached[] = {
    "File > Open > Database: after its file dialog it opens the database in the main window itself",
    "File > Import > USDA Standard Reference: after its file it asks before moving the sample's foods, and the walk "
    "answers No; the import's progress window is its own tests'",
    "File > Import > 24 Hour Recall Interviews, Data Source File, Install Component: behind a file or folder dialog, "
    "which the walk cancels",
    "the interview windows: reached by starting an interview, not by a command of the menus",
    "the Debug menu: shown only under the development switch -devenv",
    "Tools > Synchronise, Map Ingredients To Foods, Sync: shown only on a database linked to another program or "
    "kept on a server",
    "Tools > XML Publisher, Match FDD Foods, Edit Keywords, File > Import > NUTTAB: shown only where kv.ini or a "
    "development switch turns them on",
    "the windows that buttons inside these windows open: each is walked by its own window's tests",
};

// What the walk answers where a command asks first, so that it reaches the
// window behind the question: a file for the file dialog, the answers to
// the messages.
struct Answers {
    const char* command;
    const char* file;
    std::initializer_list<int> messages;
};
const Answers kAnswers[] = {
    {"ImportUSDACmd", KV_SOURCE_DIR "/resources/sr28-sample/FOOD_DES.txt", {}},
    {"ImportKalorvaneDatabaseCmd", KV_BINARY_DIR "/Databases/Sample.kvb", {}},
    {"ToolsCompactDatabase", nullptr, {GlobalX::MsgResult::Yes}},
};

// Buttons of the document window that open a window or a menu: the
// document, the tab, the button, and the button that enables it (the yield
// calculator works on a yield in per cent).
struct DocumentButton {
    const char* document;
    const char* tab;
    const char* button;
    const char* first;
};
const DocumentButton kDocumentButtons[] = {
    {"Apple pie", "Ingredients", "YieldWizard", "YieldButton"},
    {"Apple pie", "General", "ChangeTemplateCmd", nullptr},
    {"Apple pie", "General", "ChangeStatusCmd", nullptr},
    {"Apple pie", "Measures", "CopyFromCmd", nullptr},
};

// The windows the walk must reach, by class, each product on its sample.
const char* const kReachedWindows[] = {
    "ContactUs",          "DBPropertiesDlg", "DBUtilsFrm",   "DataPublisherWiz",       "DynamicHelpFrm",
    "ExportKVDataAsMDBWiz", "GetDBDlg",      "GraphForm",    "GraphFormXX",            "HTMLHelpWindow",
    "ImportFromKalorvaneDatabaseFrm",        "ImportOrvalinDataWiz", "LabelForm",     "OpenSaveAsDialog",
    "Options",            "PrintDlg",        "PageSetupDialog",  "UpdateServiceFrm",  "XListFrm",
    "YieldWizardFrm",     "Word97PublisherToolWindow",           "DocxView",
};
const char* const kReachedWindowsOfTheSecondProduct[] = {
    "ContactUs",      "DBPropertiesDlg",  "DBUtilsFrm", "DataPublisherWiz", "GraphForm",        "GraphFormXX",
    "HTMLHelpWindow", "ImportFromKalorvaneDatabaseFrm", "LabelForm", "OpenSaveAsDialog", "Options",
    "PrintDlg",       "UpdateServiceFrm", "XListFrm",   "YieldWizardFrm",
};

// Faults the walk finds in windows whose mending lies elsewhere: the
// window's class, the end of the control's path and the reason. A fault
// listed here and no longer found fails the test, so the list shrinks as
// the windows are mended.
struct KnownFault {
    const char* window;
    const char* control;
    const char* reason;
};
const std::vector<KnownFault> kKnownFaults = {};

// File dialogs are the platform's: each is recorded and cancelled, unless
// the walk gives the answer of the next one.
class AnsweringFileDialogs : public FileDialogService {
public:
    AnsweringFileDialogs() : m_previous(&FileDialogService::Instance()) { FileDialogService::SetInstance(this); }
    ~AnsweringFileDialogs() override { FileDialogService::SetInstance(m_previous); }
    QString Show(const FileDialogRequest& request) override
    {
        titles << request.title;
        return std::exchange(next, QString());
    }
    QStringList titles;
    QString next;

private:
    FileDialogService* m_previous;
};

// Watches for the windows a command opens, in whatever event loop runs (a
// modal window's own): each is looked at once its layout has settled, a
// tick after it showed, and then closed; one that will not close is hidden.
class WindowWatcher : public QObject {
public:
    using Look = std::function<void(QWidget*)>;
    WindowWatcher(QWidget* main, Look look) : m_main(main), m_look(std::move(look))
    {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->isVisible())
                m_before.insert(shown);
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
        m_timer.start();
    }
    // Looks at and closes what the command left open.
    void Finish()
    {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            Tick();
        }
        m_timer.stop();
    }

private:
    void Tick()
    {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (!shown->isVisible() || shown == m_main || m_before.contains(shown))
                continue;
            if (!m_seen.contains(shown)) {
                m_seen.insert(shown);
                continue;
            }
            if (m_looked.contains(shown)) {
                shown->hide();
                continue;
            }
            m_looked.insert(shown);
            m_look(shown);
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->reject();
            else
                shown->close();
        }
    }

    QWidget* m_main;
    Look m_look;
    QTimer m_timer;
    QSet<QWidget*> m_before;
    QSet<QWidget*> m_seen;
    QSet<QWidget*> m_looked;
};

class WindowLayoutTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (screen.width() < 1280 || screen.height() < 800)
            GTEST_SKIP() << "the walk needs a screen of 1280 x 800 or more: CTest gives it one";
        // The platform's look, pinned: the style and the desktop's font.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        sizeName = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        messages.SetDefaultAnswer(GlobalX::MsgResult::Cancel);
        Printers::SetSource(Printers::FromQueues({}, {}, {}, QString()));
        // The update check asks a server of the test's own.
        InetTransfer::SetPlainLoopbackAllowed(true);
        server.SetResponse(200, "OK", "CurrentBuild=0");
        const QString machine = SettingsStore::FilePath(SettingsStore::Scope::Machine);
        QDir().mkpath(QFileInfo(machine).absolutePath());
        QSettings(machine, QSettings::IniFormat)
            .setValue(QStringLiteral("Kalorvane/%1/UpdateServiceURL").arg(GlobalX::GetVersionMajor()),
                      server.Address(QStringLiteral("/upd")));
        InstallProgramFolder();
    }
    void TearDown() override
    {
        InetTransfer::SetPlainLoopbackAllowed(false);
        Printers::SetSource(std::nullopt);
        window.reset();
        SetProductString(QString());
        MainWinSampleFixture::TearDown();
    }

    // The program's folder as the install leaves it: the templates, the
    // reference data, the export template and the publishers' files.
    static void InstallProgramFolder()
    {
        const QDir build(QStringLiteral(KV_BINARY_DIR));
        const QDir program(GlobalX::GetAppFolder());
        const auto copy = [&](const QString& name) {
            QFile::remove(program.filePath(name));
            QFile::copy(build.filePath(name), program.filePath(name));
        };
        for (const char* folder : {"Templates", "Data", "XMLPublisher"}) {
            const QString name = QString::fromLatin1(folder);
            QDir().mkpath(program.filePath(name));
            for (const QString& file : QDir(build.filePath(name)).entryList(QDir::Files))
                copy(name + QLatin1Char('/') + file);
        }
        for (const char* file : {"ExpTempl2K.mdb", "kv3report.htm", "PublishInfo.docx"})
            copy(QString::fromLatin1(file));
    }

    // The main window made as the program makes it, on the database, and
    // maximised; the second product's on its own sample.
    void OpenMaximised()
    {
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        ShowMaximised();
    }
    void OpenSecondProduct()
    {
        window.reset();
        SetProductString(QStringLiteral("MV"));
        secondProduct = true;
        sample = QFileInfo(sample).absolutePath() + QStringLiteral("/Sample.mvb");
        QFile::remove(sample);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.mvb"), sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        OpenMaximised();
    }
    void ShowMaximised()
    {
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }

    // ---- Looking at a window ------------------------------------------------------------------

    static QString ClassOf(const QWidget* shown) { return QString::fromLatin1(shown->metaObject()->className()); }
    void Add(const QWidget* shown, const QString& control, const QString& what, const QString& how)
    {
        found.insert(Fault{ClassOf(shown), control, what + QStringLiteral(" [") + how + QLatin1Char(']')});
    }

    // Looks at a window as it shows now; how says how it was reached.
    void Look(QWidget* shown, const QString& how)
    {
        if (shown != window.get())
            walked.insert(ClassOf(shown) + QStringLiteral(" \"") + shown->windowTitle() + QStringLiteral("\" from ") +
                          how);
        reached.insert(ClassOf(shown));
        for (const TestSupport::LayoutFault& fault : TestSupport::LayoutFaults(shown))
            Add(shown, fault.control, fault.fault, how);
        const QRect frame = shown->frameGeometry();
        if (!qobject_cast<QMenu*>(shown) && !screen.contains(frame))
            Add(shown, ClassOf(shown),
                QStringLiteral("lies off the screen (%1,%2 %3x%4)")
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height()),
                how);
        if (auto* menu = qobject_cast<QMenu*>(shown))
            LookAtMenu(menu, how);
        else
            LookAtCaption(shown, how);
        if (secondProduct)
            LookForTheOtherProduct(shown, how);
        TestSupport::SaveScreenshot(shown, QStringLiteral("Layout-%1-%2%3")
                                               .arg(sizeName, secondProduct ? QStringLiteral("MV-") : QString(),
                                                    ClassOf(shown)));
    }
    // The caption as the desktop's title bar shows it (the program's name
    // after the window's own title, or alone) fits the window beside the
    // title bar's icon and buttons: a window as narrow as its caption's
    // room is cut to "Ka…ane".
    void LookAtCaption(const QWidget* shown, const QString& how)
    {
        const int needed = TestSupport::CaptionNeeds(shown);
        if (needed > shown->frameGeometry().width())
            Add(shown, ClassOf(shown),
                QStringLiteral("cuts its caption \"%1\" (%2 px of %3)")
                    .arg(shown->windowTitle())
                    .arg(needed)
                    .arg(shown->frameGeometry().width()),
                how);
    }
    void LookAtMenu(const QMenu* menu, const QString& how)
    {
        for (const QAction* item : menu->actions())
            if (item->isVisible() && item->text().trimmed() == QLatin1String("-"))
                Add(menu, item->objectName(), QStringLiteral("shows \"-\" as an item"), how);
    }
    // The second product's windows name it, never the first.
    void LookForTheOtherProduct(const QWidget* shown, const QString& how)
    {
        const QString other = QStringLiteral("Kalorvane");
        if (shown->windowTitle().contains(other))
            Add(shown, ClassOf(shown), QStringLiteral("is titled \"%1\"").arg(shown->windowTitle()), how);
        for (const QWidget* control : shown->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(shown))
                continue;
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(control))
                text = label->text();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
                text = button->text();
            if (text.contains(other))
                Add(shown, control->objectName(), QStringLiteral("reads \"%1\"").arg(text.left(80)), how);
        }
    }
    void LookAtMenuItems(const QMenu* menu, const QString& path)
    {
        if (!secondProduct)
            return;
        for (const QAction* item : menu->actions())
            if (item->isVisible() && item->text().contains(QStringLiteral("Kalorvane")))
                found.insert(Fault{QStringLiteral("MainWin"), path, QStringLiteral("names the other product: ") +
                                                                         item->text()});
    }

    // ---- Walking -------------------------------------------------------------------------------

    // Runs the command with a watcher that looks at and closes what it opens.
    void Run(const std::function<void()>& command, const QString& how)
    {
        WindowWatcher watcher(window.get(), [this, how](QWidget* shown) { Look(shown, how); });
        command();
        watcher.Finish();
        QApplication::processEvents();
        if (!window->isVisible())
            ShowMaximised();
        Look(window.get(), how);
    }
    // Runs the menu command or toolbar button with its answers, if any.
    void RunCommand(QAction* item, const QString& name)
    {
        for (const Answers& answers : kAnswers) {
            if (item->objectName() != QLatin1String(answers.command))
                continue;
            if (answers.file)
                fileDialogs.next = QString::fromLatin1(answers.file);
            for (const int answer : answers.messages)
                messages.Answer(answer);
        }
        QPointer<QAction> command(item);
        Run(
            [command] {
                if (command)
                    command->trigger();
            },
            name);
        EXPECT_EQ(messages.PendingAnswers(), 0) << name.toStdString() << " asked fewer questions than the walk answers";
        EXPECT_TRUE(fileDialogs.next.isEmpty()) << name.toStdString() << " showed no file dialog";
        messages.Clear();
        fileDialogs.next.clear();
    }

    // Every visible command of the menu and its submenus, in menu order.
    void WalkMenu(QMenu* menu, const QString& path)
    {
        Q_EMIT menu->aboutToShow();
        const QList<QAction*> items = menu->actions();
        LookAtMenuItems(menu, path);
        Q_EMIT menu->aboutToHide();
        for (QAction* item : items) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QString name = path + QStringLiteral(" > ") + TestSupport::ShownCaption(item->text());
            if (item->menu()) {
                WalkMenu(item->menu(), name);
                continue;
            }
            if (!item->isEnabled())
                continue;
            if (const char* reason = NotWalkedReason(item->objectName())) {
                notWalked.insert(name + QStringLiteral(": ") + QString::fromLatin1(reason));
                continue;
            }
            RunCommand(item, name);
        }
    }
    static const char* NotWalkedReason(const QString& key)
    {
        for (const auto& [prefix, reason] : kNotWalked)
            if (key.startsWith(prefix))
                return reason;
        return nullptr;
    }
    void WalkMenus()
    {
        for (QAction* top : window->menuBar()->actions())
            if (top->menu() && top->isVisible())
                WalkMenu(top->menu(), TestSupport::ShownCaption(top->text()));
    }
    // The toolbar's buttons but those with a menu of their own, which are
    // the menu bar's menus.
    void WalkToolbar()
    {
        for (QToolBar* bar : window->findChildren<QToolBar*>()) {
            if (!bar->isVisible())
                continue;
            for (QAction* button : bar->actions()) {
                if (button->isSeparator() || !button->isVisible() || !button->isEnabled() || button->menu())
                    continue;
                const QString caption = button->text().isEmpty() ? button->toolTip() : button->text();
                RunCommand(button, QStringLiteral("toolbar ") + TestSupport::ShownCaption(caption));
            }
        }
    }

    void ClickTab(const QString& caption)
    {
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_EQ(tabs->tabText(tabs->currentIndex()), caption);
    }
    // The open document on each of its tabs.
    void WalkTabs(const QString& how)
    {
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
            QApplication::processEvents();
            Look(window.get(), how + QStringLiteral(", tab ") + tabs->tabText(i));
        }
    }
    // The documents of the sample but its foods, and a new document of each
    // template.
    QList<QPair<int32_t, QString>> Documents()
    {
        const auto rows = window->DB()->DBClass()->DB()->OpenRecordset(
            QStringLiteral("SELECT d.ID, d.Name FROM Documents AS d INNER JOIN Folders AS f ON d.FolderID = f.ID "
                           "WHERE f.Name <> 'Foods' AND f.Name <> 'Deleted Items' ORDER BY d.ID"),
            DAOConst::dbOpenSnapshot);
        QList<QPair<int32_t, QString>> documents;
        for (; !rows->IsEOF(); rows->MoveNext())
            documents.append({rows->FValueLng(QStringLiteral("ID"), 0), rows->FValue(QStringLiteral("Name")).toString()});
        rows->CloseRS();
        return documents;
    }
    void WalkDocuments()
    {
        for (const auto& [id, name] : Documents()) {
            ASSERT_NO_FATAL_FAILURE(Open(id)) << name.toStdString();
            WalkTabs(QStringLiteral("document \"") + name + QLatin1Char('"'));
        }
        for (const QString& templ : NewDocumentItems()) {
            NewDocumentItem(templ)->trigger();
            QApplication::processEvents();
            WalkTabs(QStringLiteral("File > New > ") + templ);
        }
    }
    void WalkDocumentButtons()
    {
        const QList<QPair<int32_t, QString>> documents = Documents();
        for (const DocumentButton& entry : kDocumentButtons) {
            const QString document = QString::fromLatin1(entry.document);
            int32_t id = -1;
            for (const auto& [candidate, name] : documents)
                if (name == document)
                    id = candidate;
            if (id < 0)
                continue;
            ASSERT_NO_FATAL_FAILURE(Open(id));
            ASSERT_NO_FATAL_FAILURE(ClickTab(QString::fromLatin1(entry.tab)));
            auto* button = Doc().findChild<QAbstractButton*>(QString::fromLatin1(entry.button));
            ASSERT_NE(button, nullptr) << entry.button;
            if (entry.first && !button->isEnabled()) {
                auto* first = Doc().findChild<QAbstractButton*>(QString::fromLatin1(entry.first));
                ASSERT_NE(first, nullptr) << entry.first;
                QTest::mouseClick(first, Qt::LeftButton);
            }
            if (!button->isVisible()) {
                notWalked.insert(document + QStringLiteral(", button ") + QString::fromLatin1(entry.button) +
                                 QStringLiteral(": this product has no such button"));
                continue;
            }
            ASSERT_TRUE(button->isEnabled()) << entry.button;
            QPointer<QAbstractButton> pressed(button);
            Run(
                [pressed] {
                    if (pressed)
                        QTest::mouseClick(pressed, Qt::LeftButton);
                },
                document + QStringLiteral(", tab ") + QString::fromLatin1(entry.tab) + QStringLiteral(", button ") +
                    QString::fromLatin1(entry.button));
            Doc().SetDirty(false);
        }
    }
    // The Word publisher as a user meets it: a recipe published into a new
    // document of the walk's folder, its palette and the document's window
    // looked at and kept apart, and the document's Close giving the main
    // window back. The menu walk cancels the publisher's first question, so
    // it never reached these windows.
    void WalkWordPublisher()
    {
        int32_t recipe = -1;
        for (const auto& [id, name] : Documents())
            if (name == QLatin1String("Apple pie"))
                recipe = id;
        if (recipe < 0)
            return;
        ASSERT_NO_FATAL_FAILURE(Open(recipe));
        const QString how = QStringLiteral("Tools > Publish with Microsoft Word");
        const QString path = TestSupport::TempFolder() + QStringLiteral("/Layout walk %1.docx").arg(sizeName);
        QFile::remove(path);
        Word97PublisherToolWindow::Register();
        TestSupport::WhenShown<NewPublishedDocumentDlg>([path](NewPublishedDocumentDlg& dialog) {
            dialog.FileBox()->setText(path);
            dialog.OKButton()->click();
        });
        window->ToolBar_ButtonClick(QStringLiteral("Publish"));
        auto* tool = dynamic_cast<Word97PublisherToolWindow*>(Word97Publisher::Loaded());
        DocxSession* session = DocxSession::Running();
        ASSERT_TRUE(tool && session && session->View()) << "the publisher did not open";
        DocxView* view = session->View();
        QApplication::processEvents();
        Look(tool, how);
        Look(view, how);
        if (tool->frameGeometry().intersects(view->frameGeometry()))
            Add(view, ClassOf(tool), QStringLiteral("lies under the publisher's palette"), how);
        // The document's window names the file chosen and the recipe it publishes.
        const QString named = QFileInfo(path).fileName() + QStringLiteral("  [Apple pie]");
        if (!view->windowTitle().startsWith(named))
            Add(view, ClassOf(view), QStringLiteral("is titled \"%1\", not by its file").arg(view->windowTitle()), how);
        QTest::mouseClick(view->CloseButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return Word97Publisher::Loaded() == nullptr; }));
        if (window->windowState() & Qt::WindowMinimized)
            Add(window.get(), ClassOf(window.get()), QStringLiteral("stays minimised after the publisher closed"), how);
        session->Quit();
        Word97Publisher::SetFactory({});
        ShowMaximised();
    }
    void WalkEverything()
    {
        ASSERT_NO_FATAL_FAILURE(WalkDocuments());
        ASSERT_NO_FATAL_FAILURE(WalkDocumentButtons());
        if (!secondProduct)
            ASSERT_NO_FATAL_FAILURE(WalkWordPublisher());
        const QList<QPair<int32_t, QString>> documents = Documents();
        ASSERT_FALSE(documents.isEmpty());
        ASSERT_NO_FATAL_FAILURE(Open(documents.first().first));
        WalkMenus();
        ASSERT_NO_FATAL_FAILURE(Open(documents.first().first));
        WalkToolbar();
    }

    // ---- What the walk found --------------------------------------------------------------------

    template <size_t N>
    void ExpectReached(const char* const (&windows)[N])
    {
        for (const char* name : windows)
            EXPECT_TRUE(reached.count(QString::fromLatin1(name))) << name << " was not reached";
    }
    void ExpectOnlyKnownFaults()
    {
        QStringList unexpected;
        std::set<const KnownFault*> seen;
        for (const Fault& fault : found) {
            const KnownFault* listed = nullptr;
            for (const KnownFault& known : kKnownFaults)
                if (fault.window == QLatin1String(known.window) && fault.control.endsWith(QLatin1String(known.control)))
                    listed = &known;
            if (listed)
                seen.insert(listed);
            else
                unexpected << fault.window + QStringLiteral(" | ") + fault.control + QStringLiteral(": ") + fault.what;
        }
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.size() << " faults at " << sizeName.toStdString() << ":\n"
                                          << unexpected.join(QLatin1Char('\n')).toStdString();
        for (const KnownFault& known : kKnownFaults)
            EXPECT_TRUE(seen.count(&known)) << known.window << " | " << known.control
                                            << " is mended: take it off the list of known faults";
    }
    void PrintWalk() const
    {
        for (const QString& line : walked)
            std::printf("walked: %s\n", qPrintable(line));
        for (const QString& line : notWalked)
            std::printf("not walked: %s\n", qPrintable(line));
        for (const char* line : kNotReached)
            std::printf("not reached: %s\n", line);
    }

    struct Fault {
        QString window;
        QString control;
        QString what;
        bool operator<(const Fault& other) const
        {
            return std::tie(window, control) < std::tie(other.window, other.control);
        }
    };

    QRect screen;
    QString sizeName;
    bool secondProduct = false;
    AnsweringFileDialogs fileDialogs;
    TestSupport::RecordingLauncher launcher;
    TestSupport::LoopbackHttpServer server;
    std::set<Fault> found;
    std::set<QString> walked;
    std::set<QString> reached;
    std::set<QString> notWalked;
};

TEST_F(WindowLayoutTest, EveryWindowOfTheSampleIsWholeAndApart)
{
    ASSERT_NO_FATAL_FAILURE(OpenMaximised());
    WalkEverything();
    PrintWalk();
    ExpectReached(kReachedWindows);
    ExpectOnlyKnownFaults();
}

TEST_F(WindowLayoutTest, EveryWindowOfTheSecondProductIsWholeAndApart)
{
    ASSERT_NO_FATAL_FAILURE(OpenSecondProduct());
    WalkEverything();
    PrintWalk();
    ExpectReached(kReachedWindowsOfTheSecondProduct);
    ExpectOnlyKnownFaults();
}

// Graphs by Kind as the food record's user opens it, with no placement kept
// from before: the EAR graph shows at once, its bars in a plot a person can
// read, inside what the window shows; where the window is lower than the
// graph, the column scrolls.
TEST_F(WindowLayoutTest, GraphsByKindOpensTheDayOfEatingOnItsEARGraph)
{
    ASSERT_NO_FATAL_FAILURE(OpenMaximised());
    ASSERT_NO_FATAL_FAILURE(Open(window->DB()->docid(QStringLiteral("Day of eating"))));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Doc().RDIS()->IsEAR(3); }, 3000)) << "the record has its EARs";
    const QString how = QStringLiteral("View > Graphs by Kind on \"Day of eating\"");
    window->Command(QStringLiteral("ViewGraphsByKind"))->trigger();
    GraphFormXX* kinds = window->GraphKindWin();
    ASSERT_NE(kinds, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kinds));
    QApplication::processEvents();
    EXPECT_EQ(kinds->GraphTypeListBox()->Text(), QStringLiteral("EAR"));
    KVGraph* ear = kinds->Graphs().front();
    ASSERT_TRUE(ear->isVisible()) << "the chosen graph shows";
    ASSERT_TRUE(ear->IsShowGraph()) << "the record has EAR values to plot";
    const QRectF plot = ear->ui().GraphCtrl->PlotArea();
    EXPECT_GE(plot.height(), 120.0) << "the EAR graph's plot";
    const QWidget* viewport = kinds->GraphsArea()->viewport();
    const QPoint plotTop = viewport->mapFromGlobal(ear->ui().GraphCtrl->mapToGlobal(plot.topLeft().toPoint()));
    const QRect shown = QRect(plotTop, plot.size().toSize()).intersected(viewport->rect());
    EXPECT_GE(shown.height(), 120) << "the plot as the window shows it, before any scrolling";
    Look(kinds, how);
    kinds->close();
    ExpectOnlyKnownFaults();
}

// The first screen the sample opens on: the person pane, the description
// and under them the information and the status rows, one below the other.
TEST_F(WindowLayoutTest, TheSamples24HourRecallShowsItsStatusRowBelowTheDescription)
{
    ASSERT_NO_FATAL_FAILURE(OpenMaximised());
    const int32_t recall = window->DB()->docid(QStringLiteral("24 hour recall"));
    ASSERT_GT(recall, 0);
    ASSERT_NO_FATAL_FAILURE(Open(recall));
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("General")));
    const KalorvaneCC1::Ui& ui = Doc().ui();
    ASSERT_TRUE(ui.Status->isVisible());
    ASSERT_TRUE(ui.DescriptionBox->isVisible());
    EXPECT_GE(ui.Status->geometry().top(), ui.DescriptionBox->geometry().bottom());
    EXPECT_GE(ui.Status->geometry().top(), ui.Information->geometry().bottom());
    EXPECT_LE(ui.Status->geometry().bottom(), ui.General->height()) << "inside the pane";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("Layout-%1-24HourRecall").arg(sizeName));
}

// The walk's eye: the status row where it stood before, at a fixed 7200
// twips, is drawn over the description and the walk says so.
TEST_F(WindowLayoutTest, AStatusRowOverTheDescriptionIsAFault)
{
    ASSERT_NO_FATAL_FAILURE(OpenMaximised());
    ASSERT_NO_FATAL_FAILURE(Open(window->DB()->docid(QStringLiteral("24 hour recall"))));
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("General")));
    EXPECT_TRUE(TestSupport::LayoutFaults(window.get()).isEmpty());
    ControlPlacement::SetTop(Doc().ui().Status, 7200);
    ASSERT_TRUE(Doc().ui().Status->geometry().intersects(Doc().ui().DescriptionBox->geometry()));
    const QList<TestSupport::LayoutFault> faults = TestSupport::LayoutFaults(window.get());
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults.first().control.endsWith(QLatin1String("General/DescriptionBox"))) << faults.first().control.toStdString();
    EXPECT_TRUE(faults.first().fault.startsWith(QLatin1String("overlaps DocStatus"))) << faults.first().fault.toStdString();
}


// The lines of a text wrapped at that width, at its spaces and within a word
// wider than the line: each line's width and height.
QList<QSizeF> WrappedLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<QSizeF> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << QSizeF(line.naturalTextWidth(), line.height());
    }
    layout.endLayout();
    return lines;
}

// All Components chosen from the analysis pane's view menu, as a user does,
// on the sample's recipe and its day's record: every nutrient's name shows
// whole in the cell it is drawn in, on as many lines as it needs, and every
// value whole beside it. The pane keeps its width for the document's grid,
// where fibre read "Total dietary…".
TEST_F(WindowLayoutTest, AllComponentsShowsEveryNutrientsNameAndValueWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenMaximised());
    for (const char* name : {"Apple pie", "Day of eating"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Open(window->DB()->docid(QString::fromLatin1(name))));
        QApplication::processEvents();
        Summaries2& pane = *Doc().ui().Summaries;
        ASSERT_TRUE(pane.isVisible());
        bool chosen = false;
        QTimer::singleShot(20, [&chosen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                if (action->isVisible() && action->text() == QLatin1String("All Components")) {
                    chosen = true;
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close();
        });
        QTest::mouseClick(pane.DropDownBtn(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(chosen) << "the view menu offers All Components";
        ASSERT_EQ(pane.ViewButtonCaption(), QStringLiteral("All Components"));
        const auto energyShown = [&pane] {
            for (int32_t row = 0; row < pane.Rows(); ++row)
                if (pane.CellText(row, Summaries2::kCaptionCol) == QLatin1String("Energy"))
                    return !pane.IsRefreshPending() && pane.DescribeCell(row).rightText.contains(QLatin1String("kJ"));
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor(energyShown, 5000)) << "the analysis shows its figures";
        QApplication::processEvents();

        GridView& grid = *pane.AnalysesGrid();
        ASSERT_TRUE(grid.wordWrap());
        const QFontMetrics metrics(grid.font());
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
        // The widget's rows and columns start after the grid's hidden header
        // row and column.
        const int captionCol = Summaries2::kCaptionCol - 1;
        QStringList cut;
        int names = 0;
        int wrapped = 0;
        for (int32_t row = 0; row < pane.Rows(); ++row) {
            if (pane.RowCode(row) != QLatin1String("N"))
                continue;
            ++names;
            const QString caption = pane.CellText(row, Summaries2::kCaptionCol);
            const QRect cell = grid.visualRect(grid.model()->index(row + Summaries2::kTop - 1, captionCol));
            const QList<QSizeF> lines = WrappedLines(caption, grid.font(), cell.width() - margins);
            double height = 0;
            bool whole = cell.right() < grid.viewport()->width();
            for (const QSizeF& line : lines) {
                whole = whole && line.width() <= cell.width() - margins;
                height += line.height();
            }
            if (!whole || height > cell.height())
                cut << QStringLiteral("%1 (%2 lines in %3x%4)").arg(caption).arg(lines.size()).arg(cell.width()).arg(cell.height());
            if (lines.size() > 1)
                ++wrapped;
            const QString value = pane.DescribeCell(row).rightText;
            EXPECT_GE(grid.viewport()->width() - cell.right(), metrics.horizontalAdvance(value) + 5) << value.toStdString();
            // At 1280x800 the pane is narrower than that name.
            if (caption == QLatin1String("Total dietary fibre - Prosky,1984") && sizeName == QLatin1String("1280x800"))
                EXPECT_GT(lines.size(), 1) << "the name wider than the column wraps";
        }
        EXPECT_GE(names, 30) << "the catalogue's nutrients are listed";
        if (sizeName == QLatin1String("1280x800"))
            EXPECT_GE(wrapped, 1) << "a long name wraps in its row";
        EXPECT_EQ(cut.join(QStringLiteral(", ")), QString()) << "names cut";
        TestSupport::SaveScreenshot(window.get(),
                                    QStringLiteral("Layout-%1-AllComponents-%2").arg(sizeName, QString::fromLatin1(name)));
    }
}

}  // namespace
