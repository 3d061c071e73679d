// The XML publishing page's run: the folder flags, the output folder, the
// open database's food names and label tables, and the documentor.

#include "labelling/PublishXMLDocumentsWizard.h"

#include "controls/FoldersLB.h"
#include "controls/ProgressBarEx.h"
#include "controls/Wizard.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "labelling/Documentor.h"

#include <QFileInfo>
#include <QLineEdit>

#include <filesystem>
#include <system_error>

namespace {

void ShowError(const QString& text)
{
    GlobalX::ShowErrorWithDetail(text, QString(), QString());
}

// Makes the one folder at path (its parent must exist); the system's reason
// when it cannot.
QString MakeFolder(const QString& path)
{
    std::error_code failure;
    // An existing folder is not an error to create_directory, and with the error code passed in, a
    // failure is reported there instead of thrown.
    std::filesystem::create_directory(std::filesystem::path(path.toStdString()), failure);
    if (!failure)
        return QString();
    return QString::fromLocal8Bit(failure.message().c_str()) + QStringLiteral(": ") + path;
}

}  // namespace

QString PublishXMLDocumentsWizard::DocumentorFolder()
{
    const QString configured = MainModule::SettingsFile().value(QStringLiteral("XmlPublisherPath"));
    // A value of blanks counts as not set.
    if (!configured.trimmed().isEmpty())
        return configured;
    return GlobalX::GetAppFolder() + QLatin1Char('/') + Documentor::kPublisherFolder;
}

// The descriptions are dropped, so the status line keeps the "Publishing..." that RunSteps wrote.
void PublishXMLDocumentsWizard::documentor_ProgressDescription(const QString&) {}

void PublishXMLDocumentsWizard::documentor_ProgressPercent(int32_t percent)
{
    // Right only while the bar's maximum is 100, which RunSteps sets just before the documentor
    // runs.
    m_progress->SetValue(percent);
}

// Wraps RunSteps so that an error leaving it becomes a message and False. Init must have been
// given a database first.
bool PublishXMLDocumentsWizard::RunXMLPublisher()
{
    DebugMod::Proc trace(25109001);
    try {
        // Each run gets a new documentor, so the connections below are made once per object and
        // progress never arrives twice.
        m_documentor = DBCCToolOpeners::CreateXmlDocumentor();
    } catch (const KvError& e) {
        ShowError(QStringLiteral("Unable to publish data: ") + e.Description());
        SetCurrentState(Wizard::Finished);
        return false;
    }
    connect(m_documentor.get(), &XmlDocumentor::ProgressDescription, this,
            &PublishXMLDocumentsWizard::documentor_ProgressDescription);
    connect(m_documentor.get(), &XmlDocumentor::ProgressPercent, this,
            &PublishXMLDocumentsWizard::documentor_ProgressPercent);
    bool published = false;
    const bool done = Err::Trap([&] { published = RunSteps(); });
    // RunSteps has several early returns after it shows the bar; hiding it here covers them and
    // errors too.
    m_progress->hide();
    if (!done) {
        ShowError(QStringLiteral("Unable to publish XML documents from ") + m_db->databasepath() +
                  QStringLiteral(": ") + Err::Current().description);
        return false;
    }
    return published;
}

// The order matters: the folder flags come first because FillLabelTables picks its documents by
// them, and the documentor comes last because it reads what the earlier steps wrote. A False
// return does not undo finished steps, such as the flags or a new output folder.
bool PublishXMLDocumentsWizard::RunSteps()
{
    // Published as the file holds the documents now.
    m_db->CatchUpWithFile();
    m_anyFolderTicked = false;
    // Unticked folders are written as well, which clears the flag a former run set.
    for (int16_t i = 0; i < m_folders->ListCount(); ++i) {
        m_db->SetFolderIsPublishedForLabels(m_folders->ItemData(i).toInt(), m_folders->Selected(i));
        m_anyFolderTicked = m_anyFolderTicked || m_folders->Selected(i);
    }
    const QString output = m_folderPath->text();
    const QString folder = output.trimmed();
    WER::Assert(!folder.isEmpty(), QStringLiteral("PLI8787874"));
    const QFileInfo outputInfo(folder);
    if (outputInfo.isFile()) {
        ShowError(QStringLiteral("A file with this name already exists: ") + folder);
        return false;
    }
    if (!outputInfo.isDir()) {
        m_msg->setText(QStringLiteral("Creating folder..."));
        const QString failure = MakeFolder(folder);
        if (!failure.isEmpty()) {
            GlobalX::ShowInfo(failure);
            return false;
        }
        m_msg->clear();
    }
    // Asks the disk again through a new object, since outputInfo may still hold the answer cached
    // before the folder was made.
    if (!QFileInfo(folder).isDir()) {
        ShowError(QStringLiteral("Folder does not exist: ") + folder);
        return false;
    }

    m_progress->SetValue(0);
    m_progress->show();
    m_msg->setText(QStringLiteral("Updating current database..."));
    UpdateDocFoodNames(m_progress);
    m_progress->SetValue(0);
    m_msg->setText(QStringLiteral("Updating current database..."));
    // A stop while the tables are refilled ends the run: the documentor
    // would publish the documents done so far as if they were all.
    if (FillLabelTables(m_db->DB().get(), nullptr, m_progress) == LabellingRun::Outcome::Stopped) {
        SetCurrentState(Wizard::CloseNextDisabled);
        return false;
    }

    m_progress->SetValue(0);
    m_msg->setText(QStringLiteral("Publishing..."));
    // Paints the text at once; otherwise it would wait for the event loop while the documentor
    // keeps this thread busy.
    m_msg->repaint();
    // UpdateDocFoodNames set the maximum to its number of rows, while the documentor reports
    // percentages.
    m_progress->SetMax(100);
    for (int16_t i = 0; i < m_folders->ListCount(); ++i)
        if (m_folders->Selected(i))
            m_documentor->AddFolder(m_folders->ItemData(i).toInt());
    m_documentor->SetDatabasePath(m_db->databasepath());
    const QString documentorFolder = DocumentorFolder();
    if (!Win32API::FolderExists(documentorFolder)) {
        ShowError(QStringLiteral("Folder ") + documentorFolder + QStringLiteral(" does not exist."));
        return false;
    }
    m_documentor->SetPublisherFolder(documentorFolder);
    m_documentor->SetOutputFolder(output);
    // Cleared before Run so that a failing documentor does not leave the count of an earlier run.
    m_documentsWritten = 0;
    try {
        m_documentor->Run();
        m_documentsWritten = m_documentor->DocumentsWritten();
    } catch (const KvError& e) {
        // Caught here to name the documentor in the message; RunXMLPublisher then sees an ordinary
        // False and shows no second one.
        ShowError(QStringLiteral("Error running Documentor: ") + e.Description());
        return false;
    }
    m_progress->hide();
    // A stop during Run is noticed only once it returns. The result then counts as not published,
    // even if documents were written, and the settings below stay unchanged.
    if (IsCancel()) {
        SetCurrentState(Wizard::CloseNextDisabled);
        return false;
    }
    m_db->SaveUserSetting(kRunSettingsSection, QStringLiteral("LabelPublishingDestPath"), QString());
    m_db->SaveUserSetting(kRunSettingsSection, QStringLiteral("LabelPublishingFolderPath"), output);
    m_msg->clear();
    return true;
}
