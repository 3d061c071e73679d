/*
 * Builds the cabinet from the rows selected in the window's lists. The entry points switch to the
 * progress page, run Build, then put the window into its closing state; an error goes on to their
 * caller, and RunBuild turns it into a message. Build copies what it packs into a temporary folder
 * through Stage, then writes the cabinet under the name CabinetFileName gives. Its Source argument
 * decides where data sources are looked up, whether databases are packed, and whether a failed
 * write is raised or shown. The lists and the path box must be filled first.
 */
#include "help/CabSetupWiz.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "platform/Cabinet.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

const QString CabSetupWiz::kNoFiles = QStringLiteral("No files were found: cabinet file cannot be built.");

namespace {

const QString kBuilderSource = QStringLiteral("CabSetupWiz");
const QString kCabinetExtension = QStringLiteral("KVC");
const QString kDataMember = QStringLiteral("Data");
const QString kDatabasesMember = QStringLiteral("Databases");
constexpr int32_t kProgressSteps = 20;

// Copies the file into the work folder's member folder and adds the copy
// to the cabinet under "<folder>\<name>".
void Stage(Cabinet& cabinet, const QString& source, const QDir& work, const QString& folder, const QString& name)
{
    const QString copy = work.filePath(folder + QLatin1Char('/') + name);
    Win32API::CopyFile(source, copy, true);
    // The path on disk has a forward slash and the cabinet name a backslash: the copy
    // Data/Foods.KVS is stored as Data\Foods.KVS.
    cabinet.AddFile(copy, folder + QLatin1Char('\\') + name);
}

// The data-source file of that name in the folder, whatever the case of
// its extension; "" when there is none.
QString DataSourceFile(const QString& folder, const QString& name)
{
    const QDir dir(GlobalX::FileSystemPath(folder));
    // The filter ignores case, so Foods.kvs and Foods.KVS both pass, but the base name has to
    // match exactly. Where both files exist, the first in name order is taken.
    for (const QString& file : dir.entryList({QStringLiteral("*.kvs")}, QDir::Files, QDir::Name)) {
        if (QFileInfo(file).completeBaseName() == name)
            return dir.filePath(file);
    }
    return QString();
}

}  // namespace

void CabSetupWiz::AddDatabase(const QString& path)
{
    DebugMod::Proc trace(3800101);
    auto* row = new QListWidgetItem(path, m_databases);
    // Build skips rows that are not selected, so a row added in code has to be selected here to
    // reach the cabinet.
    row->setSelected(true);
    WER::Assert(m_databases->count() == 1, QStringLiteral("CSW981"));
}

void CabSetupWiz::AddComponent(const QString& name)
{
    DebugMod::Proc trace(3800103);
    auto* row = new QListWidgetItem(name, m_components);
    row->setData(Qt::UserRole, kDataSourceMark);
    row->setSelected(true);
}

QString CabSetupWiz::cabfilepath() const { return m_cabinetfile->text(); }

void CabSetupWiz::Setcabfilepath(const QString& path) { m_cabinetfile->setText(path); }

// Returns every row, selected or not, whereas Build packs just the selected ones.
QStringList CabSetupWiz::Databases() const
{
    QStringList rows;
    for (int n = 0; n < m_databases->count(); ++n)
        rows << m_databases->item(n)->text();
    return rows;
}

QString CabSetupWiz::CabinetFileName(const QString& target)
{
    // "Foods" becomes "Foods.KVC" and "Foods.zip" becomes "Foods.zip.KVC", while "foods.kvc" is
    // returned unchanged.
    return GlobalX::GetFileExtension(target).compare(kCabinetExtension, Qt::CaseInsensitive) == 0
               ? target
               : target + QLatin1Char('.') + kCabinetExtension;
}

void CabSetupWiz::BuildComponentCabinet(const QString& name, const QString& target)
{
    DebugMod::Proc trace(3800104);
    // Both lists are emptied so that rows from an earlier use do not end up in this cabinet. The
    // new row and target stay in the window afterwards.
    m_components->clear();
    AddComponent(name);
    m_databases->clear();
    Setcabfilepath(target);
    BuildCabinet();
}

void CabSetupWiz::BuildCabinet()
{
    DebugMod::Proc trace(3800102);
    GlobalX::SetHourglass(this, true, false);
    SetPage(Progress);
    // SetPage can leave the current page as it was. The build is then given up before any button
    // or file is touched, and the hourglass is taken off again.
    if (m_currentPage != Progress) {
        GlobalX::SetHourglass(this, false, false);
        return;
    }
    Outcome outcome = Outcome::NothingCopied;
    try {
        outcome = Build(Source::SharedDataFolder);
    } catch (...) {
        EndFailedBuild();
        GlobalX::SetHourglass(this, false, false);
        throw;
    }
    // Build has already put its own message and buttons in place, so EndBuild must not run and
    // offer "&Close" here.
    if (outcome == Outcome::NothingCopied) {
        GlobalX::SetHourglass(this, false, false);
        return;
    }
    // A builder window that was never shown stays silent about success. After WriteFailed the user
    // has already had the error message, but the window still ends on "&Close".
    EndBuild(isVisible() && outcome == Outcome::Written);
    GlobalX::SetHourglass(this, false, false);
}

void CabSetupWiz::BuildCabinetFromDataFolder()
{
    DebugMod::Proc trace(3800105);
    SetPage(Progress);
    if (m_currentPage != Progress)
        return;
    Outcome outcome = Outcome::NothingCopied;
    try {
        outcome = Build(Source::DataFolder);
    } catch (...) {
        EndFailedBuild();
        throw;
    }
    if (outcome == Outcome::NothingCopied)
        return;
    // A failed write is raised for this source, so reaching this line means that the cabinet was
    // written.
    EndBuild(true);
}

void CabSetupWiz::EndBuild(bool tellCreated)
{
    if (tellCreated) {
        const QString target = CabinetFileName(cabfilepath());
        GlobalX::ShowInfo(GlobalX::SubstituteProductName(QStringLiteral("Kalorvane cabinet file ")) +
                          GlobalX::GetFileTitle(target) + QStringLiteral(" created in ") +
                          GlobalX::GetParentFolderPath(target) + QLatin1Char('.'));
    }
    m_cancelCmd->setEnabled(false);
    m_nextBtn->setText(QStringLiteral("&Close"));
    m_nextBtn->setEnabled(true);
    repaint();
}

CabSetupWiz::Outcome CabSetupWiz::Build(Source source)
{
    for (QPushButton* button : {m_nextBtn, m_previousBtn, m_finishCmd, m_cancelCmd})
        button->setEnabled(false);
    m_info->setText(QStringLiteral("Preparing data..."));
    const QList<QListWidgetItem*> components = m_components->selectedItems();
    m_progressBar->show();
    // The shared source uses a fixed scale of 20 steps; the data folder source counts the selected
    // rows.
    m_progressBar->SetMax(source == Source::SharedDataFolder
                              ? kProgressSteps
                              : static_cast<int32_t>(components.size() + m_databases->selectedItems().size()));
    m_progressBar->Start();
    // The build does not return to the event loop between its steps, so repaint is called to draw
    // the window at once.
    repaint();

    // A private work folder of this build's own, removed with everything in
    // it however the build ends: in the temporary folder, or beside the
    // cabinet when the temporary folder cannot take one.
    const QString targetFolder = GlobalX::FileSystemPath(GlobalX::GetParentFolderPath(CabinetFileName(cabfilepath())));
    // QTemporaryDir replaces the X's with random characters and deletes the folder when destroyed.
    // The pointer lets the fallback take its place, and it has to live until the cabinet is
    // written, because the staged copies are in that folder.
    auto workFolder = std::make_unique<QTemporaryDir>(Win32API::GetTempPath() + QStringLiteral("KV-XXXXXX"));
    if (!workFolder->isValid())
        workFolder = std::make_unique<QTemporaryDir>(targetFolder + QStringLiteral("/.KV-XXXXXX"));
    if (!workFolder->isValid())
        Err::Raise(ErrNo::PathFileAccess, kBuilderSource,
                   QStringLiteral("Unable to make a work folder in ") + Win32API::GetTempPath() +
                       QStringLiteral(" or ") + targetFolder);
    const QDir work(workFolder->path());
    work.mkpath(kDataMember);
    work.mkpath(kDatabasesMember);
    if (source == Source::SharedDataFolder)
        m_progressBar->Increment();

    Cabinet cabinet;
    bool copied = false;
    for (int n = 0; n < m_components->count(); ++n) {
        const QListWidgetItem* row = m_components->item(n);
        if (!row->isSelected())
            continue;
        // The code below looks for a .KVS file named after the row, so rows with the recipe folder
        // mark do not belong here.
        WER::Assert(row->data(Qt::UserRole).toInt() == kDataSourceMark, QStringLiteral("X93441"));
        const QString name = row->text();
        m_info->setText(QStringLiteral("Copying ") + name + QStringLiteral("..."));
        // The name inside the cabinet ends in ".KVS" in capitals, however the extension is written
        // on disk.
        const QString file = name + QStringLiteral(".KVS");
        // The wizard lists the data sources of the program's data folder;
        // the shared data folder, where published ones go, comes first.
        QString from = source == Source::SharedDataFolder ? DataSourceFile(GlobalX::GetSharedDataFolder(), name)
                                                          : QString();
        if (from.isEmpty())
            from = DataSourceFile(GlobalX::GetDataFolder(), name);
        // One missing data source ends the whole build, even if others have been copied. A
        // selected database that does not exist is just skipped below.
        if (from.isEmpty())
            Err::Raise(ErrNo::FileNotFound, kBuilderSource, QStringLiteral("The data source file ") + file +
                                                                QStringLiteral(" was not found."));
        Stage(cabinet, from, work, kDataMember, file);
        copied = true;
        if (source == Source::DataFolder)
            m_progressBar->Increment();
    }
    if (source == Source::SharedDataFolder) {
        m_progressBar->Increment();
        repaint();
        for (int n = 0; n < m_databases->count(); ++n) {
            const QListWidgetItem* row = m_databases->item(n);
            // Only a row that names a database file is packed.
            if (row->isSelected() && GlobalX::FileExists(row->text())) {
                m_info->setText(QStringLiteral("Copying ") + GlobalX::GetFileTitle(row->text()) + QStringLiteral("..."));
                Stage(cabinet, GlobalX::FileSystemPath(row->text()), work, kDatabasesMember,
                      QFileInfo(GlobalX::FileSystemPath(row->text())).fileName());
                copied = true;
            }
            m_progressBar->Increment();
        }
    }

    // Reached when no data source was selected and no database was packed. An empty cabinet is not
    // written, and the window is left ready for another choice.
    if (!copied) {
        m_info->setText(kNoFiles);
        m_progressBar->hide();
        m_nextBtn->setText(QStringLiteral("&Finish"));
        m_nextBtn->setEnabled(true);
        m_cancelCmd->setEnabled(true);
        repaint();
        return Outcome::NothingCopied;
    }

    m_info->setText(QStringLiteral("Building cabinet file..."));
    repaint();
    const QString target = CabinetFileName(cabfilepath());
    Outcome outcome = Outcome::Written;
    if (!Err::Trap([&] { cabinet.Write(target); })) {
        // The error is copied into a local value first, so the calls below work from this failure.
        const Err::Info failure = Err::Current();
        // For the data folder the error travels on to the caller, whose catch block resets the
        // buttons. For the shared folder it is shown here and returned as an outcome.
        if (source == Source::DataFolder)
            Err::Raise(failure.number, failure.source, failure.description);
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to create cabinet.\r\n") + failure.description, QString(),
                                     QString());
        outcome = Outcome::WriteFailed;
    }
    // The steps counted need not add up to the maximum: one data source and one database from the
    // shared source make 3 increments out of 20. The bar is therefore set to its end directly.
    m_progressBar->SetValue(m_progressBar->Max());
    m_info->clear();
    repaint();
    return outcome;
}

void CabSetupWiz::EndFailedBuild()
{
    m_info->clear();
    m_progressBar->hide();
    m_nextBtn->setText(QStringLiteral("&Finish"));
    m_nextBtn->setEnabled(true);
    m_cancelCmd->setEnabled(true);
}

void CabSetupWiz::RunBuild(const std::function<void()>& build)
{
    // By the time the error arrives here the build has reset its buttons, so telling the user is
    // all that remains.
    if (!Err::Trap(build))
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to build the cabinet file."), QString(),
                                     Err::Current().description);
}
