/*
 * Does the program's window, input, file and shell work with Qt and POSIX calls. Window placements
 * are stored in twips through SaveSetting and read back through GetSetting, with TwipsPerPixel
 * converting in both directions. The two input queries share one InputWatcher, which the first of
 * them to run installs on the application and which sees events from then on. CopyFile and
 * CreateFolder report failure by raising numbered errors, while ShellExecuteFile returns false.
 */
#include "core/Win32API.h"

#include "core/DebugMod.h"
#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Launcher.h"
#include "core/Rounding.h"
#include "core/Switches.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QScreen>
#include <QUuid>
#include <QWidget>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace Win32API {

namespace {

constexpr int kFileAlreadyExists = 58;
constexpr int kPermissionDenied = 70;

// Notes every key press and mouse click the program receives, so that a long
// loop can ask whether the user has done something it has not yet seen to.
// Input counts as waiting from its arrival until the event loop has handled
// it: a marker posted on its arrival is delivered after the input's own
// handling (and whatever that posted), and takes the mark off. A key that
// scheduled deferred work is then no longer waiting when that work runs, so
// the work is not put off a second time by the key that asked for it.
class InputWatcher : public QObject {
public:
    // Installed on the application, this sees events before their receivers do, and may meet one
    // key press several times as it passes from window to widget. m_markerPosted holds the queue
    // to one marker meanwhile. The base class returns false, so the input still reaches its
    // receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Set for keys alone; the fall-through then marks the key as waiting, as for a mouse
            // click.
            m_handlingKey = true;
            [[fallthrough]];
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_pending = true;
            if (!m_markerPosted) {
                m_markerPosted = true;
                QCoreApplication::postEvent(this, new QEvent(HandledEvent()));
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
    bool event(QEvent* event) override
    {
        if (event->type() != HandledEvent())
            return QObject::event(event);
        // Must be cleared here, or the next input would post no marker and its marks would stay
        // set.
        m_markerPosted = false;
        m_pending = false;
        m_handlingKey = false;
        return true;
    }
    // Reading takes the mark off, so asking again gives false until another input event arrives.
    // The marker stays in the queue, and m_handlingKey stays set until it is delivered.
    bool TakePending()
    {
        const bool pending = m_pending;
        m_pending = false;
        return pending;
    }
    bool HandlingKey() const { return m_handlingKey; }

private:
    static QEvent::Type HandledEvent()
    {
        // Registered once and kept, because each registration hands out a new number and event()
        // must recognise the number that eventFilter posted.
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    bool m_pending = false;
    bool m_markerPosted = false;
    bool m_handlingKey = false;
};

// Gives null until the application object exists, and both callers then answer false. The
// application is the watcher's parent and deletes it.
InputWatcher* Watcher()
{
    static InputWatcher* watcher = nullptr;
    if (!watcher && QCoreApplication::instance()) {
        watcher = new InputWatcher;
        watcher->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    return watcher;
}

QSize PrimaryScreenPixels()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize(1024, 768);
}

double Round(double value) { return Rounding::RoundHalfEven(value); }

// The default is rounded because the setting is read as a whole number. Negative values become 0,
// so a window saved at -200 comes back at the screen's edge.
int32_t LongSetting(const QString& section, const QString& name, double defaultValue)
{
    const QString text = GetSetting(section, name, QVariant(static_cast<int32_t>(Round(defaultValue))), VarType::Long);
    return std::max(0, text.toInt());
}

}  // namespace

// Asking uses up the answer, through TakePending. The first call may also be the one that installs
// the watcher, and input from before that is not reported.
bool IsUserInputPending()
{
    InputWatcher* watcher = Watcher();
    return watcher && watcher->TakePending();
}

bool IsHandlingKey()
{
    const InputWatcher* watcher = Watcher();
    return watcher && watcher->HandlingKey();
}

QString GetWindowsFolder()
{
    DebugMod::Proc trace(1080100);
    return QDir::rootPath();
}

QString GetTempPath()
{
    DebugMod::Proc trace(1080200);
    return QDir::tempPath() + QLatin1Char('/');
}

// An inch has 1440 twips, so 96 dots per inch give 15 twips a pixel and 144 give 10. The value for
// 96 also serves when there is no screen or no usable resolution.
double TwipsPerPixel()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchX();
        if (dpi > 0)
            return 1440.0 / dpi;
    }
    return 15.0;
}

// A default of -1 stands for the window's present width or height, or for a centred position.
// Defaults count only where no usable setting is stored. All sums are in twips, and px converts to
// pixels at the very end.
void RestoreWindowPlacement(QWidget* window, const QString& section, bool restorePosition, int32_t defaultLeft,
                            int32_t defaultTop, int32_t defaultWidth, int32_t defaultHeight, bool restoreSize)
{
    DebugMod::Proc trace(1080500);
    if (!window)
        return;
    const double tpp = TwipsPerPixel();
    const QSize screenPixels = PrimaryScreenPixels();
    const double screenWidth = screenPixels.width() * tpp;
    const double screenHeight = screenPixels.height() * tpp;
    const double currentWidth = window->width() * tpp;
    const double currentHeight = window->height() * tpp;

    const int32_t width =
        LongSetting(section, QStringLiteral("Width"), defaultWidth == -1 ? currentWidth : defaultWidth);
    const int32_t height =
        LongSetting(section, QStringLiteral("Height"), defaultHeight == -1 ? currentHeight : defaultHeight);
    const double centredTop = std::max(0.0, Round((screenHeight - currentHeight) / 2));
    int32_t top = LongSetting(section, QStringLiteral("Top"), defaultTop == -1 ? centredTop : defaultTop);
    const double centredLeft = std::max(0.0, Round((screenWidth - currentWidth) / 2));
    int32_t left = LongSetting(section, QStringLiteral("Left"), defaultLeft == -1 ? centredLeft : defaultLeft);

    // Keep a window saved on a larger screen within reach of the mouse.
    if (left > screenWidth - 20 * tpp)
        left = static_cast<int32_t>(std::max(0.0, Round(screenWidth - 20 * tpp)));
    // The top is pulled up further than the limit it is tested against. On a screen 1080 pixels
    // high at 15 twips a pixel, a top beyond 15600 becomes 15375, which is pixel 1025.
    if (top > screenHeight - 40 * tpp)
        top = static_cast<int32_t>(std::max(0.0, Round(screenHeight - 55 * tpp)));

    const auto px = [tpp](int32_t twips) { return static_cast<int>(Round(twips / tpp)); };
    if (restorePosition) {
        if (restoreSize) {
            window->move(px(left), px(top));
            window->resize(px(width), px(height));
        } else {
            window->move(window->x(), px(top));
            window->move(px(left), window->y());
        }
    } else if (restoreSize) {
        window->resize(px(width), window->height());
        window->resize(window->width(), px(height));
    }
}

void KeepOnScreen(QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // right() is the last pixel inside, hence the + 1. On an area from 0 to 1919 a frame 400 wide
    // at 1800 moves to 1520. A frame 2000 wide would get -80, and the outer max makes that 0: when
    // the frame does not fit, its left and top edges stay visible.
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    const QPoint target(left, top);
    if (target == frame.topLeft())
        return;
    // The frame lands where asked, or, where the platform places the
    // inside there, as far off as its frame is thick: that is taken back.
    window->move(target);
    // If 0 was asked for and the frame landed at -8, the second move asks for 8.
    const QPoint landed = window->frameGeometry().topLeft();
    if (landed != target)
        window->move(target - (landed - target));
}

// Size is taken without the frame and position with it, which is how resize and move in
// RestoreWindowPlacement take them.
void SaveWindowPlacement(QWidget* window, const QString& section)
{
    DebugMod::Proc trace(1080600);
    if (!window)
        return;
    const double tpp = TwipsPerPixel();
    SaveSetting(section, QStringLiteral("Width"), static_cast<float>(window->width() * tpp));
    SaveSetting(section, QStringLiteral("Height"), static_cast<float>(window->height() * tpp));
    SaveSetting(section, QStringLiteral("Left"), static_cast<float>(window->x() * tpp));
    SaveSetting(section, QStringLiteral("Top"), static_cast<float>(window->y() * tpp));
}

void MakeTopmost(QWidget* window, QWidget*)
{
    DebugMod::Proc trace(1080700);
    if (!window)
        return;
    // The order counts: the attribute acts when the window is shown, and changing a window flag
    // hides a visible window, so show() has to come last.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
}

void ShowTopmost(QWidget* window, QWidget* owner)
{
    DebugMod::Proc trace(1080800);
    MakeTopmost(window, owner);
}

// Searches this program's own top-level windows, hidden ones included, and returns the first
// match. The class name may be the C++ class or the object name, and an empty one fits all
// windows. The title must match in full apart from letter case, so an empty title finds an
// untitled window.
QWidget* FindWindow(const QString& className, const QString& title)
{
    DebugMod::Proc trace(1080900);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        const bool classMatches = className.isEmpty()
            || className.compare(QLatin1String(w->metaObject()->className()), Qt::CaseInsensitive) == 0
            || className.compare(w->objectName(), Qt::CaseInsensitive) == 0;
        if (classMatches && title.compare(w->windowTitle(), Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

void HideWindow(const QString& className, const QString& title)
{
    DebugMod::Proc trace(1081000);
    if (QWidget* w = FindWindow(className, title))
        w->hide();
}

QString GetUserName()
{
    DebugMod::Proc trace(1081100);
    // The account of the effective user id comes first; the environment variable serves when there
    // is no entry for it.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString GetLoginName() { return GetUserName(); }

bool ShellExecuteFile(QWidget*, const QString& verb, const QString& file, const QString& parameters,
                      const QString&, int)
{
    DebugMod::Proc trace(1081200);
    if (file.trimmed().isEmpty())
        return false;
    const bool isAddress = MainModule::IsURL(file) || file.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    // An address goes on exactly as written; converting it as a file path could change it.
    const QString target = isAddress ? file : GlobalX::FileSystemPath(file);
    // Parameters make the file a program to start, and quoted parts of them stay together as one
    // argument. For an address they are ignored.
    if (!parameters.trimmed().isEmpty() && !isAddress)
        return Launcher::Instance().StartProgram(target, QProcess::splitCommand(parameters));
    Q_UNUSED(verb);
    return Launcher::Instance().OpenDocument(target);
}

QString NewGuid()
{
    DebugMod::Proc trace(1081300);
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

void CopyFile(const QString& source, const QString& destination, bool overwrite, const CopyProgress& progress)
{
    DebugMod::Proc trace(1081400);
    const QString from = GlobalX::FileSystemPath(source);
    if (!QFileInfo(from).isFile())
        Err::Raise(ErrNo::FileNotFound, Err::kProgramSource, QStringLiteral("File not found: ") + source);
    QString to = GlobalX::FileSystemPath(destination);
    // A folder as destination takes the source's file name: "/a/x.txt" copied to "/b/" becomes
    // "/b/x.txt".
    if (to.endsWith(QLatin1Char('/')) || QFileInfo(to).isDir())
        to = QDir(to).filePath(QFileInfo(from).fileName());
    if (QFileInfo::exists(to)) {
        if (!overwrite)
            Err::Raise(kFileAlreadyExists, Err::kProgramSource, QStringLiteral("File already exists: ") + destination);
        // QSaveFile does not open over a file that cannot be written, so a read-only destination
        // first gets the owner's write permission.
        QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
    }
    // The steps below carry on after each call to this as if all were well, so they depend on
    // Err::Raise not returning.
    const auto refuse = [&destination](const QString& reason) {
        Err::Raise(kPermissionDenied, Err::kProgramSource,
                   QStringLiteral("Permission denied: ") + destination + QStringLiteral(" (") + reason
                       + QLatin1Char(')'));
    };
    // The copy goes to a file beside the destination that replaces it only
    // once it is complete: a copy that fails leaves the old file whole.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        refuse(in.errorString());
    QSaveFile out(to);
    // Unbuffered, so that every write that falls short shows at once.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        refuse(out.errorString());
    // The copy is never open to more than the file it copies, even before
    // it is whole.
    out.setPermissions(in.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray block;
    const qint64 size = in.size();
    qint64 copied = 0;
    // Blocks hold 65536 bytes, so a file of 150000 bytes reports progress at 65536, 131072 and
    // 150000. An empty file skips the loop, reports nothing and still ends as an empty copy.
    while (!(block = in.read(1 << 16)).isEmpty()) {
        // A full disk may take part of a block without reporting an error.
        if (out.write(block) != block.size())
            refuse(out.error() == QFileDevice::NoError ? QStringLiteral("the disk is full or the file too large")
                                                       : out.errorString());
        copied += block.size();
        if (progress)
            progress(copied, size);
    }
    // An empty block means either the end of the file or a failed read. Without this test a partly
    // read file would replace the destination.
    if (in.error() != QFileDevice::NoError)
        refuse(in.errorString());
    if (!out.commit())
        refuse(out.errorString());
    FileReplace::KeepAccess(from, to);
}

bool FolderExists(const QString& path)
{
    DebugMod::Proc trace(1081500);
    if (path.trimmed().isEmpty())
        return false;
    return QFileInfo(GlobalX::FileSystemPath(path)).isDir();
}

void CreateFolder(const QString& path, bool ignoreErrors)
{
    DebugMod::Proc trace(1081600);
    // cleanPath drops a trailing slash; with it, absolutePath would name the folder itself instead
    // of its parent, and the parent test would fail.
    const QString folder = QDir::cleanPath(GlobalX::FileSystemPath(path));
    const QFileInfo info(folder);
    int number = 0;
    QString description;
    // One level is made at a time, so the parent must exist. The cases run from the most exact
    // reason to the general one, and ignoreErrors silences all three, a folder that already exists
    // included.
    if (info.exists()) {
        number = kFileAlreadyExists;
        description = QStringLiteral("File already exists: ") + path;
    } else if (!QFileInfo(info.absolutePath()).isDir()) {
        number = ErrNo::PathNotFound;
        description = QStringLiteral("Path not found: ") + path;
    } else if (!QDir().mkdir(folder)) {
        number = kPermissionDenied;
        description = QStringLiteral("Permission denied: ") + path;
    }
    if (number != 0 && !ignoreErrors)
        Err::Raise(number, Err::kProgramSource, description);
}

}  // namespace Win32API
