#pragma once
// A pane that shows the program's HTML pages (help topics, information) and
// turns links of the program's own scheme into commands for its host:
// following "kv://goto/start" raises WebCommand("goto", "start") and
// navigates nowhere.
//
// The pane shows only local and resource pages and runs no scripts. A web
// address, in Navigate2 or in a followed link, goes to the desktop browser
// instead, so no page from outside is ever shown inside the program.

#include "platform/UserControl.h"

#include <QStringList>
#include <QUrl>

class QTextBrowser;

class Web : public UserControl {
    Q_OBJECT
public:
    explicit Web(QWidget* parent = nullptr);

    // Shows a local file or resource page ("about:blank" empties the pane);
    // a page whose body holds "404 The page cannot be found" shows
    // "Page not found: " and the address asked for. Web addresses open in
    // the desktop browser.
    void Navigate2(const QString& address);
    // Replaces what the pane shows.
    void SetInnerHTML(const QString& html);
    QString LastAddress() const { return m_lastAddress; }

    // The commands the host answers; a "kv://" link naming another command
    // raises nothing. Empty (the default): every command is passed on.
    void SetKnownCommands(const QStringList& commands) { m_knownCommands = commands; }

    // What a followed link does, with its address as the page wrote it.
    void FollowLink(const QString& address);

    QTextBrowser* Browser() const { return m_browser; }

    // Splits "kv://command/args": the command up to the first "/", the rest
    // as the arguments, percent escapes decoded. False for another scheme.
    static bool SplitCommandLink(const QString& address, QString& command, QString& args);

Q_SIGNALS:
    // A "kv://" link was followed, or a link to a file that is no page
    // (command "FILEDOWNLOAD", empty arguments).
    void WebCommand(QString& command, QString& args);

protected:
    void UserControl_Resize() override;

private:
    void ShowPage(const QString& html, const QUrl& base);

    QTextBrowser* m_browser;
    QString m_lastAddress;
    QUrl m_base;
    QStringList m_knownCommands;
};
