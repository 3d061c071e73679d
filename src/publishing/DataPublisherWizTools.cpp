// The wizard's smaller routines: the change report, the developer commands,
// new publish IDs, the nutrient selection and the cabinet.

#include "publishing/DataPublisherWiz.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/KvError.h"
#include "core/Launcher.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "help/CabSetupWiz.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUuid>

#include <cmath>

// Draws a random ID from min up to 2147483647. The sum is done in doubles and rounded to the
// nearest whole number: min 2048 and a draw of 0.5 give 1073742847.5, which becomes 1073742848. A
// negative min raises Overflow, since the span would no longer fit a 32-bit integer.
int32_t DataPublisherWiz::NewPublishID(int32_t min)
{
    if (min < 0)
        Err::Raise(ErrNo::Overflow, Err::kProgramSource, QStringLiteral("Overflow"));
    const double rnd = QRandomGenerator::global()->generateDouble();
    const double value = std::nearbyint(rnd * (2147483647.0 - double(min)) + double(min));
    return int32_t(std::min(value, 2147483647.0));
}

// Goes by the ID in the box, which may not be stored in the database yet. Text that is no number
// counts as 0 and gives false.
bool DataPublisherWiz::IsQuestionCodeDataSource() const
{
    const int32_t id = PublishID->text().trimmed().toInt();
    return id == 7 || id == 31;
}

// The counterpart of UpdateNutrients: copies each row's selection to the nutrient with the ID kept
// in the row.
void DataPublisherWiz::SaveNutrientSelection()
{
    DebugMod::Proc trace(33111010);
    // Without a database the catalogue is null, and the first nutrient row then fails the assert
    // below; an empty list passes.
    const std::shared_ptr<Nutrients> catalogue = m_db ? m_db->Nutrients() : nullptr;
    for (int i = 0; i < NutrientsList->count(); ++i) {
        const QListWidgetItem* row = NutrientsList->item(i);
        const int32_t id = row->data(Qt::UserRole).toInt();
        // Category headings carry -1 and stand for no nutrient.
        if (id == -1)
            continue;
        WER::Assert(catalogue && catalogue->exists2(id), QStringLiteral("DPW7676786"));
        catalogue->Item2(id)->IsPublished = row->isSelected();
    }
}

void DataPublisherWiz::BuildCabinetFile(const QString& dataSourceName, const QString& cabinetPath)
{
    DebugMod::Proc trace(33111011);
    msg->setText(QStringLiteral("Building cabinet file..."));
    // Paints the new message at once, because the build below keeps the event loop from doing it.
    repaint();
    CabSetupWiz builder(this);
    builder.BuildComponentCabinet(dataSourceName, cabinetPath);
}

// Each child is disabled in its own right, so enabling the wizard again would not bring its
// controls back; they would have to be enabled one by one.
void DataPublisherWiz::DisableUI()
{
    setEnabled(false);
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(false);
}

void DataPublisherWiz::CommandShowChanges_Click()
{
    // ID 31 has its own comparison and is handled first, so it skips the checks below for a
    // published database and an existing data source.
    if (m_db->PublishID() == 31) {
        GlobalX::ShowInfo(QStringLiteral("showing changes for interview system."));
        ShowInterviewChanges();
        return;
    }
    // A fresh UUID in the name keeps each report apart from earlier ones that may still be open.
    const QString report = GlobalX::GetTempFolder() + QLatin1Char('/') +
                           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".htm");
    if (!m_db->IsPublishedDatabase()) {
        GlobalX::ShowInfo(QStringLiteral("This database has not been published."));
        return;
    }
    if (!Server::Instance().DataSources().Exists(m_db->PublishID())) {
        const QString path = m_db->databasepath();
        GlobalX::ShowErrorWithDetail(
            QStringLiteral("The datasource created when this database was last published cannot be found."), QString(),
            QStringLiteral("If it was last published using an earlier version of Kalorvane or on a different "
                           "computer,the file '") +
                GlobalX::GetFileTitle(path) + QStringLiteral(".KVS' will need to be copied  to '") +
                GlobalX::GetFolderPart(path) + QStringLiteral("' before you can use this command."));
        return;
    }
    Progress->show();
    GlobalX::SetHourglass(this, true, false);
    try {
        m_db->CompareToDatasource(report, nullptr, nullptr);
    } catch (...) {
        // The cursor and progress bar are reset on failure as well, and the error then goes on to
        // the caller.
        GlobalX::SetHourglass(this, false, false);
        Progress->hide();
        throw;
    }
    GlobalX::SetHourglass(this, false, false);
    Progress->hide();
    OpenChangeReport(report);
}

void DataPublisherWiz::OpenChangeReport(const QString& path)
{
    // Events are handled before m_cancelled is read, so that a cancel made during the comparison
    // counts and the report isn't opened.
    PumpEvents();
    if (m_cancelled)
        return;
    if (!Launcher::Instance().OpenDocument(path))
        GlobalX::ShowError(QStringLiteral("Unable to open ") + path + QStringLiteral("."));
}

void DataPublisherWiz::ShowInterviewChanges()
{
    const QString report = GlobalX::GetTempFolder() + QLatin1Char('/') +
                           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".TXT");
    // The folder in the settings comes first; without one, the folder under the user's local data
    // location is used.
    QString folder = MainModule::SettingsFile().value(QStringLiteral("ReferenceKVSFolder")).trimmed();
    if (folder.isEmpty()) {
        const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        WER::Assert(!local.isEmpty(), QStringLiteral("DP83743874"));
        folder = local + QStringLiteral("/Tarvo Software/Kalorvane/Database Files");
    }
    auto reference = std::make_shared<kvsdrv>();
    reference->LoadFile(folder + QStringLiteral("/Delvana2009.KVS"));
    // QSaveFile puts the report under its final name only at commit, so an error before that
    // leaves no partial report there.
    QSaveFile file(report);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        Err::Raise(ErrNo::PathFileAccess, Err::kProgramSource, QStringLiteral("Unable to write ") + report);
    Progress->show();
    GlobalX::SetHourglass(this, true, false);
    {
        // The stream's scope ends before the commit, because its destructor flushes the last
        // buffered text into the file.
        QTextStream stream(&file);
        m_db->CompareToInterviewDS(stream, nullptr, reference);
    }
    GlobalX::SetHourglass(this, false, false);
    Progress->hide();
    if (!file.commit())
        Err::Raise(ErrNo::PathFileAccess, Err::kProgramSource, QStringLiteral("Unable to write ") + report);
    OpenChangeReport(report);
}

void DataPublisherWiz::SetPublishIDCmd_Click()
{
    const QString id = QInputDialog::getText(this, GlobalX::GetAppTitle(),
                                             QStringLiteral("publish id (note:dv2011=34,nu2010=20)"));
    // Both boxes take what was typed before it is checked, so a refused ID stays visible. Only the
    // ID is stored below; the revision waits in its box for the next publishing run.
    PublishID->setText(id);
    Revision->setText(QInputDialog::getText(this, GlobalX::GetAppTitle(), QStringLiteral("revision")));
    bool numeric = false;
    const int32_t value = id.trimmed().toInt(&numeric);
    // The database takes only a positive whole number.
    if (!numeric || value <= 0) {
        GlobalX::ShowInfo(QStringLiteral("The publish ID must be a whole number above 0."));
        return;
    }
    m_db->SetPublishID(value);
}

void DataPublisherWiz::UnpublishCmd_Click()
{
    if (!GlobalX::AskQuestion(QStringLiteral("unpublish data. are you sure!!!?")))
        return;
    // Clearing the ID and the flag makes ReadPublishingState treat the database as new, so the
    // LoadData call below shows a fresh ID and revision 1.
    m_db->Execute(QStringLiteral("UPDATE properties SET PublishId=NULL, PublishRevision=NULL,IsPublished=FALSE"));
    m_db->Execute(QStringLiteral("UPDATE Documents SET IsPublished=FALSE"));
    m_db->Execute(QStringLiteral("UPDATE Folders SET IsPublished=FALSE"));
    LoadData();
}

void DataPublisherWiz::Register()
{
    // Hands over a function that makes a new wizard, owned by whoever calls it, so the opener
    // needs no knowledge of this class.
    DatabaseTools::DataPublisherOpener::Set([] { return std::make_unique<DataPublisherWiz>(); });
}
