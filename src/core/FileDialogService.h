#pragma once
// The one place open, save and folder dialogs reach the screen. Callers ask
// through the static helpers below and get a path, or "" when the user
// cancelled; tests put a scripted service in its place, as they do for
// message boxes.

#include <QString>

struct FileDialogRequest {
    enum class Kind { OpenFile, SaveFile, PickFolder };

    Kind kind = Kind::OpenFile;
    QString title;          // the caption; empty gives the application title
    // "Description|pattern|Description|pattern...", as GlobalX::GetFileDialogFilter
    // builds it; patterns of one entry are separated by ";".
    QString filter;
    QString startFolder;    // the folder shown first; empty leaves the dialog's own
    QString fileName;       // the name proposed (save) or selected (open)
    QString defaultExtension;  // given to a saved name typed without one, no dot
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;

    // Shows the dialog modally and returns the chosen path with "/"
    // separators, or "" when the user cancelled.
    virtual QString Show(const FileDialogRequest& request) = 0;

    static FileDialogService& Instance();
    // Replaces the service; nullptr restores the dialog one.
    static void SetInstance(FileDialogService* service);

    // The chosen file to open, or "". A pattern typed as the name shows the
    // dialog again, filtered by it (as for SaveFile).
    static QString OpenFile(const QString& title, const QString& filter, const QString& startFolder,
                            const QString& fileName = QString());
    // What a Save dialog does with the name of a file that is there.
    enum class TakenName {
        // Asks before the file is replaced; No shows the dialog again.
        AskToReplace,
        // The caller refuses a taken name, or asks when it writes (a name may
        // also be typed into its own box).
        CallerDecides,
        // A taken name is refused without a question: the user is told why,
        // the file named, and the dialog shows again on it.
        Refuse,
    };
    // The chosen file to save to, or "". A name typed without an extension
    // gets defaultExtension.
    static QString SaveFile(const QString& title, const QString& filter, const QString& startFolder,
                            const QString& fileName, const QString& defaultExtension,
                            TakenName taken = TakenName::AskToReplace);
    // What the Save dialog asks before it replaces the file at path.
    static QString ReplaceQuestion(const QString& path);
    // Why a command that never writes over a file refuses the one at path.
    static QString TakenNameRefusal(const QString& path);
    // The chosen folder, or "".
    static QString PickFolder(const QString& title, const QString& startFolder);

    // The dialog filter of Qt for a "Description|pattern|..." filter: one
    // entry per description, patterns in both letter cases since the file
    // system tells them apart.
    static QString QtFilter(const QString& filter);
    // True when the path's file name holds a wildcard ("*" or "?"): a
    // filter typed into a dialog's name box, never a file to open or write.
    static bool IsPattern(const QString& path);
    // The path with the default extension added when its file name has none.
    static QString WithDefaultExtension(const QString& path, const QString& defaultExtension);
};
