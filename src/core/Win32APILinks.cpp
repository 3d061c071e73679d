/*
 * Finds the database path and the default folder, and turns a link from the program into an
 * address and opens it. The two path functions ask the user's settings first and the machine's
 * next; after that the database path may stay empty, while the folder falls back to the documents
 * folder. For a link, OpenLink lets ResolveLink expand names and placeholders, checks the scheme
 * of the result and hands it to ShellExecuteFile. A refusal at either of the last two steps is
 * shown to the user and returned as false.
 */
#include "core/Win32API.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProductAddresses.h"
#include "core/Switches.h"
#include "core/WER.h"

#include <QRegularExpression>

namespace Win32API {

namespace {

// The addresses a link may lead to: web pages, mail, and files.
bool IsOpenableLink(const QString& link)
{
    // A scheme starts with a letter and holds no slash, so "C:\a.kvb" matches with the name "C",
    // while "/home/a:b" does not match and passes as a file path.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch match = scheme.match(link.trimmed());
    if (!match.hasMatch())
        return true;  // a file path
    const QString name = match.captured(1).toLower();
    if (name.size() == 1)
        return true;  // a drive letter: a Windows-form file path
    return name == QLatin1String("http") || name == QLatin1String("https") || name == QLatin1String("mailto")
        || name == QLatin1String("file");
}

}  // namespace

QString GetPresetDatabasePath()
{
    DebugMod::Proc trace(1162500);
    QString path = GetSetting(QString(), QStringLiteral("DatabasePath"), QString(), VarType::String);
    if (path.isEmpty())
        path = GetMachineSetting(QString(), QStringLiteral("DatabasePath"), QString());
    // An extension is added where the path has none: "/data/Sales" becomes "/data/Sales.KVB" or
    // "/data/Sales.MVB", by the product. A path without a file title is taken as a folder and gets
    // the file name Menuvale; its last slash goes first, so that it is not doubled.
    if (!path.isEmpty() && GlobalX::GetFileExtension(path).isEmpty()) {
        if (!GlobalX::GetFileTitle(path).isEmpty())
            path += QLatin1Char('.') + GetDatabaseExtension();
        else
            path = GlobalX::FileSystemPath(StripTrailingBackslash(path)) + QStringLiteral("/Menuvale.")
                + GetDatabaseExtension();
    }
    return path;
}

QString GetDefaultFolder(QWidget* owner)
{
    DebugMod::Proc trace(1162600);
    const QString key = QStringLiteral("SOFTWARE\\Tarvo Software\\") + GlobalX::GetAppTitle();
    QString folder;
    Err::Trap([&] { folder = RegReadValue(RegRoot::CurrentUser, key, QStringLiteral("DefaultFolder"), QString()).toString(); });
    // A blank value leads on to the next source just as a missing one does.
    if (folder.trimmed().isEmpty())
        Err::Trap([&] { folder = RegReadValue(RegRoot::LocalMachine, key, QStringLiteral("DefaultFolder"), QString()).toString(); });
    if (folder.trimmed().isEmpty())
        folder = GlobalX::GetMyDocumentsFolder(owner);
    return StripTrailingBackslash(folder);
}

QString ResolveLink(const QString& link, bool forOpening)
{
    DebugMod::Proc trace(1162700);
    QString s = link;
    // The whole link must equal one of these names, in any letter case. Two of them expand to text
    // that still holds <producturl>, so this must come before the replacements below.
    if (s.compare(QLatin1String("=PRIVACYNOTICE"), Qt::CaseInsensitive) == 0)
        s = QStringLiteral("<producturl>/privacy.html");
    else if (s.compare(QLatin1String("=DOWNLOAD"), Qt::CaseInsensitive) == 0)
        s = QStringLiteral("<producturl>/download.html");
    else if (s.compare(QLatin1String("=HOME"), Qt::CaseInsensitive) == 0)
        s = GlobalX::GetHomeUrl();
    else if (s.compare(QLatin1String("=MAILTO"), Qt::CaseInsensitive) == 0)
        s = QStringLiteral("mailto:") + ProductAddresses::InformationEmail();
    // Shown to the user without the scheme; a scheme inside the text stays.
    if (!forOpening && s.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        s = s.mid(7);
    s = GlobalX::ReplaceText(s, QStringLiteral("<basedownloadurl>"), ProductAddresses::DownloadBase());
    s = GlobalX::ReplaceText(s, QStringLiteral("<producturl>"), GlobalX::GetProductUrl());
    s = GlobalX::ReplaceText(s, QStringLiteral("<homeurl>"), GlobalX::GetHomeUrl());
    WER::Assert(!s.contains(QLatin1Char('<')), QStringLiteral("HL8374837"));
    return s;
}

bool OpenLink(const QString& link)
{
    DebugMod::Proc trace(1162800);
    const QString s = ResolveLink(link, true);
    // The test needs the resolved text: "=HOME" itself has no scheme and would pass as a file
    // path.
    if (!IsOpenableLink(s)) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to open ") + s + QStringLiteral("."), QString(),
                                     QStringLiteral("Only web pages, e-mail addresses and files can be opened."));
        return false;
    }
    if (ShellExecuteFile(nullptr, QStringLiteral("open"), s, QString(), QString(), 1))
        return true;
    // This choice affects just the advice in the message; the attempt to open has already failed.
    const bool address = MainModule::IsURL(s) || s.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to open ") + s + QStringLiteral("."), QString(),
                                 address ? QStringLiteral("No program on this computer opens such addresses: open it "
                                                          "in a web browser or a mail program yourself.")
                                         : QStringLiteral("No program on this computer opens such files."));
    return false;
}

}  // namespace Win32API
