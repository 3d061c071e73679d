// The page's publishing run: the folder flags, the destination, the
// publication, the open database's own record of it, and the settings.

#include "labelling/PublishLabellingInfoWizard.h"

#include "controls/ProgressBarEx.h"
#include "controls/Wizard.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/DebugMod.h"
#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressBeside.h"
#include "core/WER.h"
#include "core/WorkBeside.h"
#include "data/DBClass.h"
#include "data/DatabaseFileState.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/WorkingCopies.h"
#include "labelling/LabellingDialogs.h"
#include "labelling/LabellingRun.h"
#include "labelling/PublishedLabelRows.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The destination database and the tab files a completed run wrote.
QStringList PlacesWritten(const QString& destination, const QString& folder)
{
    QStringList places;
    if (!destination.isEmpty())
        places << QDir::toNativeSeparators(destination);
    if (!folder.isEmpty())
        for (const QString& name : PublishedLabelRows::TabFiles::FileNames())
            places << QDir::toNativeSeparators(QDir(folder).filePath(name));
    return places;
}

// A destination the run makes: a label database written under a name of
// its own and given the user's name only once its rows are committed, and
// a folder for the tab files. A run that does not complete leaves no such
// file or folder behind.
struct NewDestinations {
    QString database;        // the label database's working name, "" when it existed
    QString databasePath;    // the name it takes
    QString folder;          // the folder made for the tab files, "" when it existed

    // The label database under the user's name; raises when that name was
    // taken meanwhile (the working file stays for the run's end to remove).
    void PutDatabaseInPlace()
    {
        if (database.isEmpty())
            return;
        if (!FileReplace::GiveFreeName(database, databasePath))
            Err::Raise(ErrNo::PathFileAccess, PublishLabellingInfoWizard::kModule,
                       QStringLiteral("The label database could not be put in place as ") +
                           QDir::toNativeSeparators(databasePath) + QStringLiteral("."));
        database.clear();
    }
    // What the run made and did not put in place goes.
    void Remove()
    {
        if (!database.isEmpty())
            WorkingCopies::Remove(database);
        if (!folder.isEmpty())
            QDir().rmdir(folder);
    }
};

// How far a run beside the window has come, for the message line.
enum class RunStage {
    Checking,
    Preparing,
    Publishing,
    UpdatingRecord,
};

QString StageMessage(RunStage stage)
{
    switch (stage) {
    case RunStage::Checking:
        return QStringLiteral("Checking the database...");
    case RunStage::Preparing:
        return QStringLiteral("Preparing tables...");
    case RunStage::Publishing:
        return QStringLiteral("Publishing...");
    case RunStage::UpdatingRecord:
        return QStringLiteral("Updating current database...");
    }
    return QString();
}

}  // namespace

bool PublishLabellingInfoWizard::CheckPoint()
{
    return !IsCancel() && !m_failed;
}

std::shared_ptr<MyDatabase> PublishLabellingInfoWizard::OpenExistingDestination(const QString& path)
{
    const QString head = QStringLiteral("Unable to open database: ");
    for (;;) {
        // A file that is no database and a damaged one are told as the
        // window's open tells them, and no second try mends them; a file
        // another program holds may be let go, so the user is asked.
        const DatabaseFileState::State state = DatabaseFileState::OfDatabase(path, DatabaseFileState::Use::Write);
        if (state.kind == DatabaseFileState::Kind::Foreign || state.kind == DatabaseFileState::Kind::Damaged) {
            GlobalX::ShowError(head + state.sentence);
            return nullptr;
        }
        QString reason = state.sentence;
        if (state.IsFine()) {
            auto db = DAODBEngine::OpenDatabase(path, true, false, false, true, false);
            if (db)
                return db;
            reason = DaoErr::IsFileBusy(DAODBEngine::LastErrorNumber()) ? DatabaseFileState::HeldSentence(path)
                                                                          : DAODBEngine::LastErrorDescription();
        }
        if (!GlobalX::AskQuestion(head + reason + QStringLiteral("\r\n\r\nTry again?")))
            return nullptr;
    }
}

bool PublishLabellingInfoWizard::WorksBeside() const
{
    return QFileInfo(GlobalX::FileSystemPath(m_db->databasepath())).size() >= WorkBeside::kLongFileBytes;
}

void PublishLabellingInfoWizard::AtLength(const std::function<void()>& work) const
{
    if (WorksBeside())
        WorkBeside::Run(work, WorkBeside::Input::Taken);
    else
        work();
}

void PublishLabellingInfoWizard::RunLabelling(LabellingRun::Targets& targets, ProgressBarEx& bar,
                                              const std::function<void()>& run, const std::function<void()>& tick)
{
    if (!WorksBeside()) {
        targets.progress = &bar;
        targets.isCancel = [this] { return IsCancel(); };
        run();
        return;
    }
    // The run reports to what the window's thread shows on the bar now and
    // then, and reads Stop from what that thread saw pressed.
    ProgressBeside progress(bar);
    std::atomic<bool> stop{false};
    targets.progress = &progress;
    targets.isCancel = [&stop] { return stop.load(); };
    const auto show = [&] {
        if (tick)
            tick();
        progress.ShowOn(bar);
    };
    WorkBeside::Run(run, WorkBeside::Input::Taken, [&] {
        if (Wizard* frame = Wizard::Of(this); frame && frame->StopPressed())
            stop = true;
        show();
    });
    show();
}

void PublishLabellingInfoWizard::SaveSettings()
{
    const QString section = QStringLiteral("PLI");
    const QString destination = m_destFileName->text();
    const QString folder = m_folderPath->text();
    const bool tabFiles = m_optionTabFiles->isChecked();
    const bool access = m_optionAccess->isChecked();
    const bool access2000 = m_access2000->isChecked();
    const bool access97 = m_access97->isChecked();
    // Each setting is a write of the open database.
    AtLength([&] {
        m_db->SaveUserSetting(section, QStringLiteral("LabelPublishingDestPath"), destination);
        m_db->SaveUserSetting(section, QStringLiteral("LabelPublishingFolderPath"), folder);
        m_db->SaveUserSettingBoolean(section, QStringLiteral("LabelPublishingTabFiles"), tabFiles);
        m_db->SaveUserSettingBoolean(section, QStringLiteral("LabelPublishingMSAccess"), access);
        m_db->SaveUserSettingBoolean(section, QStringLiteral("Access2000"), access2000);
        m_db->SaveUserSettingBoolean(section, QStringLiteral("Access97"), access97);
    });
}

void PublishLabellingInfoWizard::PublishLabellingInfo()
{
    DebugMod::Proc trace(25105001);
    m_failed = false;
    m_published = false;
    m_documentsPublished = 0;
    m_anyFolderTicked = false;
    m_partlyPublished.clear();
    if (!CheckPoint())
        return;
    // With no folder ticked there is nothing to publish: said at once,
    // nothing read or written.
    for (int16_t i = 0; i < m_folders->ListCount(); ++i)
        m_anyFolderTicked = m_anyFolderTicked || m_folders->Selected(i);
    if (!m_anyFolderTicked) {
        m_published = true;
        return;
    }
    // The run marks the folders and records what it published in the database.
    if (m_db->RefuseWriting(DBClass::kPublishingLabellingInformation)) {
        m_failed = true;
        return;
    }
    m_showChanges->setEnabled(false);
    // The read of the whole file before its first write shows on the bar
    // from the click, and Stop ends it: nothing is written then.
    if (m_db->DB()->ChecksBeforeWrites()) {
        constexpr int32_t kCheckSteps = 1000;
        m_progress->SetMax(kCheckSteps);
        m_progress->Start();
        m_progress->show();
        SetMsg(StageMessage(RunStage::Checking));
        WorkBeside::PaintRequested();
        m_db->DB()->CheckBeforeWritesBeside(
            [this](double done) { m_progress->SetValue(static_cast<int32_t>(done * kCheckSteps)); },
            [this] {
                const Wizard* frame = Wizard::Of(this);
                return frame && frame->StopPressed();
            });
        m_progress->SetValue(0);
        if (Wizard* frame = Wizard::Of(this); frame && frame->StopPressed())
            frame->IsCancel();
        if (!CheckPoint()) {
            m_progress->hide();
            SetMsg(QString());
            if (IsCancel())
                GlobalX::ShowInfo(QStringLiteral("Publishing was stopped.\r\n\r\n") +
                                  LabellingDialogs::EarlierPublicationStands());
            return;
        }
    }
    // The folders' flags as they were: a run that publishes nothing puts
    // them back, so that what the message says of the record holds.
    std::vector<std::pair<int32_t, bool>> flagsBefore;
    for (int16_t i = 0; i < m_folders->ListCount(); ++i) {
        const int32_t id = m_folders->ItemData(i).toInt();
        flagsBefore.emplace_back(id, m_db->FolderIsPublishedForLabels(id));
    }
    const auto restoreFlags = [&] {
        for (const auto& [id, flag] : flagsBefore)
            Err::Trap([&, id = id, flag = flag] { m_db->SetFolderIsPublishedForLabels(id, flag); });
    };
    for (int16_t i = 0; i < m_folders->ListCount(); ++i)
        m_db->SetFolderIsPublishedForLabels(m_folders->ItemData(i).toInt(), m_folders->Selected(i));
    if (!CheckPoint()) {
        restoreFlags();
        return;
    }
    // The count of the documents, a destination's tables, the run and the
    // settings are made beside the window on a large file.
    const bool beside = WorksBeside();
    // A run that would publish nothing leaves the last publication, its
    // files and the record the change report compares with as they are.
    int32_t count = 0;
    if (m_anyFolderTicked && !Err::Trap([&] {
            AtLength([&] { count = LabellingRun::Count(*m_db, LabellingRun::Selection::LabelFolders); });
        })) {
        m_failed = true;
        restoreFlags();
        GlobalX::ShowInfo(QStringLiteral("Unable to publish labelling information from ") + m_db->databasepath() +
                          QStringLiteral(": ") + Err::Current().description + QStringLiteral("\r\n\r\n") +
                          LabellingDialogs::EarlierPublicationStands());
        return;
    }
    if (count == 0) {
        m_published = true;
        SaveSettings();
        SetMsg(QString());
        return;
    }

    std::shared_ptr<MyDatabase> destination;
    NewDestinations made;
    QString folder;
    // What is being written, for a message should it fail, and what a
    // completed publication put in place before a later step.
    QString target;
    QStringList written;
    const bool done = Err::Trap([&] {
        if (m_optionAccess->isChecked()) {
            const QString path = m_destFileName->text().trimmed();
            WER::Assert(!path.isEmpty(), QStringLiteral("PLI7678927423"));
            target = path;
            // What a killed run left beside the label database goes first:
            // its new file under a working name, and the journal whose header
            // the run's held connection had zeroed (nothing to roll back).
            WorkingCopies::RemoveLeftovers(path);
            if (QFileInfo(path).exists()) {
                DAODBEngine::RemoveStaleJournal(path);
                destination = OpenExistingDestination(path);
                if (!destination) {
                    m_failed = true;
                    return;
                }
            } else {
                made.database = WorkingCopies::NewPath(path, QStringLiteral("publish"));
                made.databasePath = path;
            }
            SetMsg(StageMessage(RunStage::Preparing));
            AtLength([&] {
                if (!destination) {
                    DAODBEngine::CreateDatabase(made.database);
                    destination = DAODBEngine::OpenDatabase(made.database, false, false, false, true, false);
                    if (!destination)
                        Err::Raise(DAODBEngine::LastErrorNumber(), QStringLiteral("DAO.Database"),
                                   DAODBEngine::LastErrorDescription());
                }
                m_db->CreateLabelInfoTables(*destination, false);
            });
            SetMsg(QString());
        }
        if (!CheckPoint())
            return;
        if (m_optionTabFiles->isChecked()) {
            folder = m_folderPath->text().trimmed();
            WER::Assert(!folder.isEmpty(), QStringLiteral("PLI8787874"));
            target = folder;
            if (!QFileInfo(folder).isDir()) {
                SetMsg(QStringLiteral("Creating folder..."));
                if (!QDir().mkpath(folder))
                    Err::Raise(ErrNo::PathNotFound, kModule, QStringLiteral("The folder cannot be created."));
                made.folder = folder;
                SetMsg(QString());
            }
        }
        // The record the next change report compares with gets the same
        // rows in the same run, rewritten whole or not at all.
        m_progress->Start();
        m_progress->show();
        SetMsg(StageMessage(RunStage::Preparing));
        // Beside the window the bar and the message line show how far the
        // run has come.
        std::atomic<RunStage> stage{RunStage::Preparing};
        RunStage shown = RunStage::Preparing;
        const auto showStage = [&] {
            if (stage != shown) {
                shown = stage;
                SetMsg(StageMessage(shown));
            }
        };
        const auto reach = [&](RunStage reached) {
            stage = reached;
            if (!beside)
                showStage();
        };
        LabellingRun::Targets targets;
        targets.destination = destination.get();
        targets.folder = folder;
        targets.record = m_db->DB().get();
        targets.progressNamesDocument = true;
        targets.labelOnly = true;
        // A stop leaves the destination, the files and the record as they were.
        targets.allOrNothing = true;
        targets.onDocument = [this](DocumentClass&) {
            ++m_documentsPublished;
            if (m_labelObserver)
                m_labelObserver();
        };
        const QString destinationPath = destination ? m_destFileName->text().trimmed() : QString();
        targets.onPublished = [&] {
            made.PutDatabaseInPlace();
            made.folder.clear();
            written = PlacesWritten(destinationPath, folder);
            target = m_db->databasepath();
            reach(RunStage::UpdatingRecord);
        };
        LabellingRun::Outcome outcome = LabellingRun::Outcome::Stopped;
        const auto run = [&] {
            m_db->CreateLabelInfoTables(*m_db->DB(), false);
            reach(RunStage::Publishing);
            outcome = LabellingRun::Run(*m_db, targets);
        };
        RunLabelling(targets, *m_progress, run, showStage);
        m_failed = outcome == LabellingRun::Outcome::FileNotCreated;
        m_published = outcome == LabellingRun::Outcome::Completed;
        m_progress->SetValue(0);
    });
    m_progress->hide();
    if (destination)
        Err::Trap([&] { destination->CloseDB(); });
    made.Remove();
    if (!done) {
        m_failed = true;
        // What was put in place stays published; the message says so.
        m_published = !written.isEmpty();

        const QString error = Err::Current().description;
        if (m_published) {
            // Only the record the next change report compares with is left.
            m_partlyPublished = QStringLiteral("Labelling information was published to:\n") +
                                written.join(QLatin1Char('\n')) +
                                QStringLiteral("\n\nUpdating the current database ") + target +
                                QStringLiteral(" failed: ") + error;
            GlobalX::ShowInfo(m_partlyPublished);
        } else {
            GlobalX::ShowInfo(QStringLiteral("Unable to publish labelling information to ") + target +
                              QStringLiteral(": ") + error + QStringLiteral("\r\n\r\n") +
                              LabellingDialogs::EarlierPublicationStands());
        }
    } else if (!m_published && IsCancel()) {
        GlobalX::ShowInfo(QStringLiteral("Publishing was stopped.\r\n\r\n") + LabellingDialogs::EarlierPublicationStands());
    }
    // A run that put nothing in place leaves the folders' flags as they were.
    if (!m_published)
        restoreFlags();
    if (!CheckPoint()) {
        SetMsg(QString());
        return;
    }
    SaveSettings();
    SetMsg(QString());
}
