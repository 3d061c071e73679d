// Copies of the open database sent to a drive ("Send &Database To"), and the
// save placeholders that only the development autosave mode shows.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/FileDialogService.h"
#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "documents/KalorvaneCC1.h"
#include "db/AccessFormat.h"
#include "platform/Cabinet.h"
#include "platform/DriveList.h"
#include "platform/HandlerGuard.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

const QString kCabinetExtension = QStringLiteral("KVC");
const QString kCopyFilter = QStringLiteral("Kalorvane Database Cabinet (*.KVC)|*.KVC");
const QString kPublishedWarning =
    QStringLiteral("WARNING: This database has been published as a datasource. To avoid versioning issues you "
                   "should ensure that only one copy of this database is used for publishing in the future. Are "
                   "you sure you want to continue?");

}  // namespace

void MainWin::FillDriveMenu()
{
    DebugMod::Proc trace(13060001);
    QMenu* menu = Menu(QStringLiteral("SendDBMenu"));
    for (QAction* item : std::as_const(m_driveItems))
        item->setVisible(false);
    QAction* separator = Command(QStringLiteral("SendDBSep"));
    separator->setVisible(false);
    Command(QStringLiteral("RemovableMediaMenu"))->setVisible(false);
    StatusMsg(QString());
    const QVector<DriveList::Drive> drives = DriveList::Drives();
    for (int n = 0; n < drives.size(); ++n) {
        if (n == m_driveItems.size()) {
            const int index = n + 1;
            auto* item = new QAction(menu);
            item->setObjectName(QStringLiteral("RemovableDevice") + QString::number(index));
            menu->addAction(item);
            connect(item, &QAction::triggered, this, [this, index] {
                HandlerGuard::Run(kCommandsModule, QStringLiteral("RemovableDevice_Click"),
                                  [this, index] { RemovableDevice_Click(index); });
            });
            m_driveItems.append(item);
        }
        QAction* item = m_driveItems.at(n);
        item->setText(QString(drives.at(n).caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The item's Tag: the drive it copies to.
        item->setData(drives.at(n).mountPoint);
        item->setProperty("DriveName", drives.at(n).name);
        item->setVisible(true);
        separator->setVisible(true);
    }
}

QString MainWin::ProposedCopyPath(const QString& mountPoint, const QString& databasePath, const QDate& date)
{
    const QString dated = AccessFormat::Format(QDateTime(date, QTime(0, 0)), QStringLiteral("Medium Date"));
    return QDir(mountPoint).filePath(GlobalX::GetFileTitle(databasePath) + QStringLiteral(" (") + dated +
                                     QLatin1Char(')'));
}

QString MainWin::CabinetCopyPath(const QString& chosen)
{
    // The dialog offers cabinets only: what is written from it is one, and
    // its name says so (the proposed name, dated, has no extension).
    if (chosen.isEmpty() || GlobalX::GetFileExtension(chosen).compare(kCabinetExtension, Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + QLatin1Char('.') + kCabinetExtension;
}

void MainWin::RemovableDevice_Click(int index)
{
    DebugMod::Proc trace(13060002);
    const auto db = m_dbcc->DBClass();
    WER::Assert(!db || !db->IsSQLServerDatabase(), QStringLiteral("MW827238734"));
    if (index < 1 || index > m_driveItems.size() || !db || m_dbcc->iserror())
        return;
    if (m_dbcc->IsPublishedDatabase() && !GlobalX::AskQuestion(kPublishedWarning))
        return;
    if (!SaveFirst())
        return;
    const QAction* item = m_driveItems.at(index - 1);
    const QString mountPoint = item->data().toString();
    const QString driveName = item->property("DriveName").toString();
    while (!DriveList::IsReady(mountPoint)) {
        if (!GlobalX::AskQuestion(QStringLiteral("Device ") + driveName + QStringLiteral(": is not ready. Retry?")))
            return;
    }
    // A file that is there is asked about below.
    const QString path = CabinetCopyPath(FileDialogService::SaveFile(
        QStringLiteral("Save  As"), kCopyFilter, mountPoint,
        ProposedCopyPath(mountPoint, m_dbcc->databasepath(), Clock::Today()), kCabinetExtension,
        FileDialogService::TakenName::CallerDecides));
    if (path.isEmpty() || db->RefusesCopyOnto(path))
        return;
    // The file already there is replaced only once the copy is whole
    // (SaveDatabaseCopy), never deleted first.
    if (GlobalX::FileExists(path) &&
        !GlobalX::AskQuestion(QStringLiteral("A file with this name already exists. Delete?"), QStringLiteral("Delete"))) {
        GlobalX::SetHourglass(this, false, false);
        StatusMsg(QString());
        return;
    }
    GlobalX::SetHourglass(this, true, false);
    StatusMsg(QStringLiteral("Preparing database..."));
    bool copied = false;
    try {
        copied = SaveDatabaseCopy(path);
    } catch (...) {
        GlobalX::SetHourglass(this, false, false);
        StatusMsg(QString());
        throw;
    }
    GlobalX::SetHourglass(this, false, false);
    StatusMsg(QString());
    // The copy goes to a removable device: the user is told where it is before taking the device away.
    if (copied)
        GlobalX::ShowInfo(QStringLiteral("The database was copied to ") + QDir::toNativeSeparators(path));
}

bool MainWin::SaveDatabaseCopy(const QString& path)
{
    DebugMod::Proc trace(13060003);
    if (const auto db = m_dbcc->DBClass(); db && db->RefusesCopyOnto(path))
        return false;
    setEnabled(false);
    GlobalX::SetHourglass(this, true, false);
    // The cabinet builder names what it writes with the cabinet's
    // extension, so the temporary cabinet carries it too.
    const bool isCabinet = GlobalX::GetFileExtension(path).compare(kCabinetExtension, Qt::CaseInsensitive) == 0;
    const QString partial =
        FileReplace::TemporaryPathBeside(path) + (isCabinet ? QLatin1Char('.') + kCabinetExtension : QString());
    bool copied = false;
    const auto end = [&] {
        if (QFile::exists(partial))
            QFile::remove(partial);
        setEnabled(true);
        GlobalX::SetHourglass(this, false, false);
    };
    try {
        // Both writers report their own failures to the user; what counts
        // here is whether the whole copy reached the temporary file. The
        // cabinet's builder says nothing of its success, so the cabinet is
        // read back: a half-written one does not list the database.
        if (isCabinet) {
            m_dbcc->DBClass()->CreateCABFile(partial);
            QStringList members;
            copied = QFile::exists(partial) && Cabinet::List(partial, members).Ok() && !members.isEmpty();
        } else {
            m_dbcc->CopyDatabase(partial, copied);
            copied = copied && QFile::exists(partial);
        }
        if (copied)
            FileReplace::MoveOver(partial, path);
    } catch (...) {
        end();
        throw;
    }
    end();
    return copied;
}

void MainWin::OfferCopyForChanges(bool& cancel)
{
    DebugMod::Proc trace(13060006);
    const auto db = m_dbcc->DBClass();
    if (!db)
        return;
    const QString original = m_dbcc->databasepath();
    const int answer = GlobalX::AskYesNoCancel(
        QStringLiteral("The changes to ") + m_docWindow->DocName() +
        QStringLiteral(" cannot be saved in this database.") + GlobalX::kCrLf + GlobalX::kCrLf +
        db->WriteRefusal() + QStringLiteral(" Save a copy of the database with the changes in it?"));
    if (answer == GlobalX::MsgResult::No)
        return;
    cancel = true;
    if (answer != GlobalX::MsgResult::Yes)
        return;
    const QString extension = GlobalX::GetFileExtension(original);
    const bool menuvaleKind = extension.startsWith(QLatin1String("mv"), Qt::CaseInsensitive);
    const QString filter = GlobalX::GetFileDialogFilter(
        menuvaleKind ? GlobalX::FileKind::MenuvaleDatabase : GlobalX::FileKind::KalorvaneDatabase, 0, 0, 0, 0, 0);
    const QString folder = GlobalX::GetFolderPart(original);
    const QString path = FileDialogService::SaveFile(
        QStringLiteral("Save Database As"), filter,
        QFileInfo(folder).isWritable() ? folder : GlobalX::GetMyDocumentsFolder(nullptr),
        GlobalX::GetFileTitle(original) + QStringLiteral(" copy.") + extension, extension,
        FileDialogService::TakenName::Refuse);
    if (path.isEmpty())
        return;
    if (!SaveDatabaseCopy(path))
        return;
    const auto copy = std::make_shared<DBClass>();
    if (!copy->OpenDB2(path))
        return;
    bool saved = false;
    m_docWindow->SaveInto(this, copy, saved);
    copy->CloseDB();
    if (!saved)
        return;
    m_docWindow->SetDirty(false);
    cancel = false;
    GlobalX::ShowInfo(QStringLiteral("The changes to ") + m_docWindow->DocName() +
                      QStringLiteral(" are saved in the new database ") + path + QStringLiteral("; ") + original +
                      QStringLiteral(" is as it was."));
}

void MainWin::SaveAllCmd_Click()
{
    DebugMod::Proc trace(13060005);
    // The window shows one document at a time: its changes are all there are.
    if (m_docWindow->DocC() && m_docWindow->Dirty())
        SaveCmd_Click();
}
