/*
 * Shows pages in a text browser whose own link handling is switched off, so that a click or Enter
 * on a link brings its raw address to FollowLink. There it is tried as a command, a web address
 * and an anchor in the page, in that order, and is otherwise resolved against the current base.
 * The result is loaded through Navigate2 if it is a page and handed to the desktop if not.
 * ShowPage records the base on which later relative links depend.
 */
#include "controls/Web.h"

#include "core/Win32API.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

namespace {

const QString kScheme = QStringLiteral("kv://");
const QString kNotFoundMark = QStringLiteral("404 The page cannot be found");

// Links are taken as the page wrote them: a URL would lower the case of the
// command, which the host reads as written.
class LinkBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // Must be set before the browser handles a click or a key, since calling an empty
    // std::function throws.
    std::function<void(const QString&)> onLink;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QString href = anchorAt(event->position().toPoint());
        // A release that ends a text selection is not taken as a click, so text inside a link can
        // be selected with the mouse.
        if (event->button() == Qt::LeftButton && !href.isEmpty() && !textCursor().hasSelection()) {
            event->accept();
            onLink(href);
            return;
        }
        QTextBrowser::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Tabbing to a link selects it in the text cursor, so the format at the cursor carries
            // its address.
            const QString href = textCursor().charFormat().anchorHref();
            if (!href.isEmpty()) {
                onLink(href);
                return;
            }
        }
        QTextBrowser::keyPressEvent(event);
    }
};

bool IsWebAddress(const QString& address)
{
    // The colon is part of the match, so a file named "httpnotes.htm" is not taken for a web
    // address.
    for (const char* scheme : {"http:", "https:", "mailto:", "ftp:"})
        if (address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

bool IsPage(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html") || suffix == QLatin1String("txt");
}

// A local file or resource address as a path QFile opens.
QString LocalPath(const QString& address)
{
    if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(address).toLocalFile();
    // "qrc:/help/a.htm" becomes ":/help/a.htm", the form in which QFile opens resources.
    if (address.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive))
        return QLatin1Char(':') + QUrl(address).path();
    return QString(address).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

Web::Web(QWidget* parent)
    : UserControl(QStringLiteral("Web"), parent)
{
    auto* browser = new LinkBrowser(this);
    browser->setObjectName(QStringLiteral("WebBrowser"));
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    // The page fills the control edge to edge, without a frame of its own.
    browser->setFrameShape(QFrame::NoFrame);
    browser->onLink = [this](const QString& href) {
        Handle("WebBrowser_BeforeNavigate2", [this, href] { FollowLink(href); });
    };
    m_browser = browser;
    // m_browser has to be assigned before this call, because ShowPage writes to it.
    Navigate2(QStringLiteral("about:blank"));
}

void Web::Navigate2(const QString& address)
{
    // Stored before the branches because ShowPage quotes it when a page is not found. A web
    // address is recorded too, although the pane keeps its page.
    m_lastAddress = address;
    if (IsWebAddress(address)) {
        Win32API::OpenLink(address);
        return;
    }
    if (address.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        ShowPage(QString(), QUrl());
        return;
    }
    const QString path = LocalPath(address);
    QFile file(path);
    QString html;
    // A file that does not open gets the marker as its content, so ShowPage treats it like a page
    // that holds the marker.
    if (file.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(file.readAll());
    else
        html = kNotFoundMark;
    // A resource path gets its "qrc" prefix back. A file path is made absolute, so that links in
    // the page do not depend on the working directory.
    ShowPage(html, path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

// The base and the last address stay as they were, so relative links in the new content resolve
// against the page shown before.
void Web::SetInnerHTML(const QString& html) { m_browser->setHtml(html); }

void Web::ShowPage(const QString& html, const QUrl& base)
{
    m_base = base;
    m_browser->document()->setBaseUrl(base);
    if (html.contains(kNotFoundMark, Qt::CaseInsensitive))
        m_browser->setPlainText(QStringLiteral("Page not found: ") + m_lastAddress);
    else
        m_browser->setHtml(html);
}

bool Web::SplitCommandLink(const QString& address, QString& command, QString& args)
{
    if (!address.startsWith(kScheme, Qt::CaseInsensitive))
        return false;
    const QString rest = address.mid(kScheme.size());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    command = slash < 0 ? rest : rest.left(slash);
    args = slash < 0 ? QString() : QUrl::fromPercentEncoding(rest.mid(slash + 1).toUtf8());
    return true;
}

void Web::FollowLink(const QString& address)
{
    QString command;
    QString args;
    if (SplitCommandLink(address, command, args)) {
        // Case is ignored in the test, but the command goes out as the link spells it. An unknown
        // one ends here and is not tried as a file.
        const bool known = m_knownCommands.isEmpty() || m_knownCommands.contains(command, Qt::CaseInsensitive);
        if (known)
            Q_EMIT WebCommand(command, args);
        return;
    }
    if (IsWebAddress(address)) {
        Win32API::OpenLink(address);
        return;
    }
    if (address.startsWith(QLatin1Char('#'))) {
        m_browser->scrollToAnchor(address.mid(1));
        return;
    }
    // From the page /help/index.htm the link "sub/a.htm" becomes /help/sub/a.htm. A resource
    // target stays a "qrc:" address, which LocalPath turns into a path again.
    const QUrl target = m_base.resolved(QUrl(address));
    const QString resolved = target.isLocalFile() ? target.toLocalFile() : target.toString();
    if (!IsPage(resolved)) {
        // The signal takes non-const references, so both arguments need named variables.
        QString download = QStringLiteral("FILEDOWNLOAD");
        QString none;
        Q_EMIT WebCommand(download, none);
        Win32API::OpenLink(resolved);
        return;
    }
    Navigate2(resolved);
}

void Web::UserControl_Resize() { m_browser->setGeometry(rect()); }
