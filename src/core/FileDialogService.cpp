#include "core/FileDialogService.h"

#include "core/GlobalX.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

QString CaptionOf(const FileDialogRequest& request)
{
    return request.title.isEmpty() ? GlobalX::GetAppTitle() : request.title;
}

class QtFileDialogService : public FileDialogService {
public:
    QString Show(const FileDialogRequest& request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), CaptionOf(request), request.startFolder);
        dialog.setWindowModality(Qt::ApplicationModal);
        switch (request.kind) {
        case FileDialogRequest::Kind::OpenFile:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case FileDialogRequest::Kind::SaveFile:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // SaveFile asks itself, once, through the message service.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            dialog.setDefaultSuffix(request.defaultExtension);
            break;
        case FileDialogRequest::Kind::PickFolder:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            break;
        }
        const QString filter = QtFilter(request.filter);
        if (request.kind != FileDialogRequest::Kind::PickFolder && !filter.isEmpty())
            dialog.setNameFilters(filter.split(QStringLiteral(";;")));
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return QDir::fromNativeSeparators(dialog.selectedFiles().constFirst());
    }
};

QtFileDialogService g_dialogs;
FileDialogService* g_currentDialogs = &g_dialogs;

// "Kalorvane Database (*.kvb)" names its patterns itself; Qt reads the
// patterns from the parentheses, so the description keeps only its words.
QString DescriptionWords(const QString& description)
{
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open > 0 && description.trimmed().endsWith(QLatin1Char(')')))
        return description.left(open).trimmed();
    return description.trimmed();
}

// Shows the request until its answer names a file (or folder) or is Cancel.
// Qt's dialog hands back a pattern typed into its name box ("*.MDB") as if
// it named a file, where the user meant to filter the list by it: the
// dialog comes back on the typed folder with that pattern as its first
// filter, and no caller ever creates a file named by a pattern.
QString ShowUntilNamed(FileDialogRequest request)
{
    for (;;) {
        const QString chosen = FileDialogService::Instance().Show(request);
        if (!FileDialogService::IsPattern(chosen))
            return chosen;
        const QFileInfo typed(chosen);
        const QString entry = typed.fileName() + QLatin1Char('|') + typed.fileName();
        request.filter = request.filter.isEmpty() ? entry : entry + QLatin1Char('|') + request.filter;
        request.startFolder = typed.path();
        request.fileName.clear();
    }
}

// The dialogs list named pipes and devices too: one chosen is refused, with
// the reason, before any caller opens it (which would wait on a pipe).
QString RefusingNonFile(const QString& path)
{
    const QString kind = GlobalX::NonFileKind(path);
    if (kind.isEmpty())
        return path;
    GlobalX::ShowError(GlobalX::NotAFileSentence(path, kind, QStringLiteral("plain file")));
    return QString();
}

}  // namespace

bool FileDialogService::IsPattern(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

FileDialogService& FileDialogService::Instance() { return *g_currentDialogs; }

void FileDialogService::SetInstance(FileDialogService* service) { g_currentDialogs = service ? service : &g_dialogs; }

QString FileDialogService::OpenFile(const QString& title, const QString& filter, const QString& startFolder,
                                    const QString& fileName)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::OpenFile;
    request.title = title;
    request.filter = filter;
    request.startFolder = startFolder;
    request.fileName = fileName;
    return RefusingNonFile(ShowUntilNamed(request));
}

QString FileDialogService::ReplaceQuestion(const QString& path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" already exists.") + GlobalX::kCrLf +
           QStringLiteral("Do you want to replace it?");
}

QString FileDialogService::TakenNameRefusal(const QString& path)
{
    return QStringLiteral("A file with this name already exists: ") + QDir::toNativeSeparators(path) +
           QStringLiteral(". Choose another name.");
}

QString FileDialogService::SaveFile(const QString& title, const QString& filter, const QString& startFolder,
                                    const QString& fileName, const QString& defaultExtension, TakenName taken)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::SaveFile;
    request.title = title;
    request.filter = filter;
    // A file the caller names without a folder goes to the user's documents,
    // never to whatever folder the program was started in.
    request.startFolder = startFolder;
    if (startFolder.isEmpty() && (fileName.isEmpty() || QFileInfo(fileName).isRelative()))
        request.startFolder = GlobalX::GetMyDocumentsFolder(nullptr);
    request.fileName = fileName;
    request.defaultExtension = defaultExtension;
    for (;;) {
        const QString chosen = RefusingNonFile(WithDefaultExtension(ShowUntilNamed(request), defaultExtension));
        if (chosen.isEmpty() || taken == TakenName::CallerDecides || !QFileInfo::exists(GlobalX::FileSystemPath(chosen)))
            return chosen;
        if (taken == TakenName::Refuse)
            GlobalX::ShowError(TakenNameRefusal(chosen));
        else if (GlobalX::AskQuestion(ReplaceQuestion(chosen)))
            return chosen;
        // The file stays as it is and the dialog is offered again on it.
        request.startFolder = QFileInfo(chosen).absolutePath();
        request.fileName = QFileInfo(chosen).fileName();
    }
}

QString FileDialogService::PickFolder(const QString& title, const QString& startFolder)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::PickFolder;
    request.title = title;
    request.startFolder = startFolder;
    return Instance().Show(request);
}

QString FileDialogService::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            for (const QString& form : {pattern.toLower(), pattern.toUpper()}) {
                if (!patterns.contains(form))
                    patterns.append(form);
            }
        }
        entries.append(DescriptionWords(parts[i]) + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                       + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

QString FileDialogService::WithDefaultExtension(const QString& path, const QString& defaultExtension)
{
    if (path.isEmpty() || defaultExtension.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + defaultExtension;
}
