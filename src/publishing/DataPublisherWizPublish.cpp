// The publishing state of a database (its Properties row, the published
// flags of folders, documents and nutrients), the publishing run and the
// data source built without the wizard's pages.

#include "publishing/DataPublisherWiz.h"

#include "controls/ProgressBarEx.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/PublishedFiles.h"
#include "data/kvsdrv.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/Nutrients.h"
#include "nutrition/RecordReads.h"
#include "nutrition/nutrient.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QStackedWidget>

namespace {

const QString kPropertiesSql = QStringLiteral("SELECT * FROM Properties;");

// The sentence that refuses a publication whose target is a file that no
// data source reads: empty when every target that is there is one.
QString ForeignFileRefusal(const QList<PublishedFiles::Target>& targets, const QString& title)
{
    // A target that isn't on disk yet is skipped, so a first publication passes. The first
    // existing target whose header cannot be read ends the search.
    for (const PublishedFiles::Target& target : targets) {
        if (!QFileInfo::exists(target.path))
            continue;
        try {
            // The header is read only for its failure: a KvError here means the file is no data
            // source, and it is turned into the refusal text instead of reaching the caller.
            // Errors of other types pass through.
            kvsdrv().ReadHeaderFile(target.path);
        } catch (const KvError&) {
            return QStringLiteral("The file ") + QDir::toNativeSeparators(target.path) +
                   QStringLiteral(" is not a data source of ") + GlobalX::GetAppTitle() +
                   QStringLiteral(": it was kept, and ") + title + QStringLiteral(" was not published.");
        }
    }
    return QString();
}

// The publishing columns a database made before publishing existed lacks.
void AddPublishingColumns(MyDatabase& db)
{
    // StorePublishedState writes to each of these columns, four in the Properties row and one in
    // Documents, so this has to run before it.
    MyTableDef properties = db.TableDefs().Item(QStringLiteral("Properties"));
    GlobalDBFunctions::AddDateField(properties, QStringLiteral("FirstPublished"), true);
    GlobalDBFunctions::AddDateField(properties, QStringLiteral("LastPublished"), true);
    GlobalDBFunctions::AddTextField(properties, QStringLiteral("LastPublishFileName"), QString(), 255, true, false);
    GlobalDBFunctions::AddTextField(properties, QStringLiteral("LastPublishSourcePath"), QString(), 255, true, false);
    MyTableDef documents = db.TableDefs().Item(QStringLiteral("Documents"));
    GlobalDBFunctions::AddLngField(documents, QStringLiteral("LastPublishRevisionNo"), true, false, false);
}

QString LongDateTime(const QVariant& value)
{
    // A database that was never published has no date here; the empty text leaves its box blank.
    if (value.isNull() || !value.isValid())
        return QString();
    const QDateTime when = value.toDateTime();
    const QLocale locale;
    return locale.toString(when.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), QLocale::LongFormat);
}

// What a run that found no food to publish says.
QString NothingPublishedText(QString title)
{
    return QStringLiteral("Nothing was published: ") + GlobalX::CapitaliseFirst(title) +
           QStringLiteral(" has no food in the folders chosen for publishing. Its data source and published "
                          "revision are as they were.");
}

// A folder that holds the database's title.ext files: "" when the key is empty.
QString SettingsFolder(const QString& key)
{
    return MainModule::SettingsFile().value(key).trimmed();
}

}  // namespace

// The wizard keeps a plain pointer to the database and doesn't own it, so db has to outlive every
// use of the wizard after this call. LoadData reads through that pointer, which is why it is set
// first.
void DataPublisherWiz::PublishData(DBClass& db, bool IsPublishAsCabinetFile)
{
    DebugMod::Proc trace(33102001);
    Q_UNUSED(IsPublishAsCabinetFile);
    m_db = &db;
    LoadData();
    if (RunPliSwitch()) {
        // A batch run: the stored folder and nutrient choices, no cabinet.
        GoToPage(kProgressPage);
        return;
    }
    exec();
}

// Fills the wizard from m_db: folder ticks, nutrient rows and the publishing boxes.
// UnpublishCmd_Click calls it again after clearing the stored state, so it must work on a wizard
// that is already filled.
void DataPublisherWiz::LoadData()
{
    DebugMod::Proc trace(33102002);
    // The list box wants a shared pointer, but the database belongs to the caller. The empty
    // deleter keeps the last copy of the pointer from destroying it.
    FoldersToPublish->SetDB2(std::shared_ptr<DBClass>(m_db, [](DBClass*) {}));
    for (int16_t i = 0; i < FoldersToPublish->ListCount(); ++i)
        FoldersToPublish->SetSelected(i, m_db->FolderIsPublished(FoldersToPublish->ItemData(i).toInt()));
    StatusPane->setVisible(m_db->IsPublishedDatabase() || DevEnvSwitch());
    SetPageInUse(1, false);
    SetPageInUse(2, false);
    SetPageInUse(kNutrientsPage, true);
    UpdateNutrients(m_db->Nutrients());
    ReadPublishingState(true);
}

// Sets the ID and revision that the next run will use, not those of the last one. With fillDates
// false, as BuildKVS calls it, the cabinet name and the country are left alone.
void DataPublisherWiz::ReadPublishingState(bool fillDates)
{
    const auto rs = m_db->DB()->OpenRecordset(kPropertiesSql, DAOConst::dbOpenSnapshot);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DPW33104"));
    // Both the flag and an ID are needed. After UnpublishCmd_Click neither is there, so the
    // database is treated as new and gets a fresh ID and revision 1.
    const bool published = RecordReads::BoolOr(*rs, QStringLiteral("IsPublished"), false) &&
                           !RecordReads::Value(*rs, QStringLiteral("PublishID")).isNull();
    if (!published) {
        // The new ID is at least 2048, so it passes the check in PublishDatabase that holds back
        // IDs below 1024. It exists only in the box until StorePublishedState saves it; reading
        // the state again before then draws another one.
        PublishID->setText(QString::number(NewPublishID(2048)));
        CountryID->setText(QString::number(Win32API::GetCountryCode()));
        FirstPublished->clear();
        LastPublished->clear();
        Revision->setText(QStringLiteral("1"));
        if (fillDates) {
            // Without a default folder the cabinet name is the bare database name; otherwise the
            // two are joined with a slash.
            const QString folder = Win32API::GetDefaultFolder(this);
            CABFileName->setText(folder.isEmpty() ? m_db->DatabaseName()
                                                  : folder + QLatin1Char('/') + m_db->DatabaseName());
        }
    } else {
        // The box shows the stored revision plus one: a database last published as revision 4
        // shows 5. A missing revision leaves the box blank, which PublishDatabase takes as 1.
        const QVariant revision = RecordReads::Value(*rs, QStringLiteral("PublishRevision"));
        Revision->setText(revision.isNull() ? QString() : QString::number(revision.toInt() + 1));
        PublishID->setText(QString::number(RecordReads::Lng(*rs, QStringLiteral("PublishID"), 0)));
        if (fillDates) {
            CABFileName->setText(RecordReads::Str(*rs, QStringLiteral("LastPublishFileName")));
            LastPublished->setText(LongDateTime(RecordReads::Value(*rs, QStringLiteral("LastPublished"))));
            FirstPublished->setText(LongDateTime(RecordReads::Value(*rs, QStringLiteral("FirstPublished"))));
            CountryID->setText(QString::number(Win32API::GetCountryCode()));
        }
    }
    rs->CloseRS();
}

// Rebuilds the list as category headings followed by their nutrients. Each row carries a number in
// its user data: the nutrient's ID, or -1 for a heading, and SaveNutrientSelection relies on that
// to tell them apart.
void DataPublisherWiz::UpdateNutrients(const std::shared_ptr<Nutrients>& nutrients)
{
    DebugMod::Proc trace(33102003);
    m_nutrients = nutrients;
    NutrientsList->clear();
    if (!nutrients) {
        GlobalX::ShowError(QStringLiteral("Error 9898"));
        return;
    }
    QString heading;
    bool hasHeading = false;
    for (int16_t i = 0; i < nutrients->Count(); ++i) {
        const nutrient& n = *nutrients->items(i);
        // A nutrient must be enabled both for editing and for the database, and IDs 0 and 190 are
        // left out. SaveNutrientSelection goes by the rows, so the published flag of a nutrient
        // skipped here stays as it is.
        if (!n.IsEnabledForEdit || !n.IsEnabledForDB || n.ID == 0 || n.ID == 190)
            continue;
        // A heading is added whenever the category differs from that of the nutrient listed before
        // it, ignoring case. The catalogue's order therefore matters: categories A, A, B, A give
        // three headings, with A shown twice. The hasHeading flag gives the first nutrient a
        // heading even if its category name is empty.
        if (!hasHeading || n.CategoryName.compare(heading, Qt::CaseInsensitive) != 0) {
            heading = n.CategoryName;
            hasHeading = true;
            auto* row = new QListWidgetItem(QStringLiteral("-- ") + heading + QStringLiteral(" --"), NutrientsList);
            row->setData(Qt::UserRole, -1);
        }
        auto* row = new QListWidgetItem(n.FullName, NutrientsList);
        row->setData(Qt::UserRole, n.ID);
        // The row is already in the list when it is selected, as the constructor was given
        // NutrientsList; a list item outside a list cannot be selected.
        row->setSelected(n.IsPublished);
    }
    // NoUpdate moves the current row to the top without changing which rows are selected, so the
    // flags just shown are kept.
    if (NutrientsList->count() > 0)
        NutrientsList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Builds a data source in memory for a caller that needs no pages. An error is reported here and
// not passed on; kvs is then null, so the caller has to test it.
void DataPublisherWiz::BuildKVS(DBClass& db, std::shared_ptr<kvsdrv>& kvs)
{
    DebugMod::Proc trace(33102004);
    kvs.reset();
    // A QPointer turns null if the main window is destroyed during the run, so the later calls
    // that enable it again are skipped.
    QPointer<QWidget> mainWindow;
    try {
        setWindowTitle(QStringLiteral("Preparing Data"));
        MAININSTRUCTION->setText(QStringLiteral("Preparing database ") + db.DatabaseName() + QStringLiteral("..."));
        NextBtn->hide();
        CommandShowChanges->hide();
        PreviousBtn->hide();
        Panes->setCurrentIndex(kProgressPage);
        m_cancelRole = false;
        CancelCmd->setDefault(false);
        GlobalX::SetHourglass(this, true, false);
        // The user starts no other work in the main window meanwhile.
        mainWindow = GlobalX::GetLoadedForm(QStringLiteral("MainWin"));
        // A window that is absent or hidden is dropped from the pointer, so the code below enables
        // only a window that was disabled here.
        if (mainWindow && mainWindow->isVisible())
            mainWindow->setEnabled(false);
        else
            mainWindow = nullptr;
        // ReadPublishingState reads through m_db, so the pointer is set first. The country is
        // filled in afterwards, because that call with false leaves it alone for a published
        // database.
        m_db = &db;
        ReadPublishingState(false);
        // The database's own region (the user's country when it keeps none),
        // published or not: a wizard just loaded holds "0", which no data
        // source or diary-app database may carry.
        CountryID->setText(QString::number(db.DataSourcePublishingRegion()));
        // The window is shown without exec, since the work is done within this call and not from
        // the pages' buttons.
        show();
        raise();
        PublishNow(kvs);
        GlobalX::SetHourglass(this, false, false);
        if (mainWindow)
            mainWindow->setEnabled(true);
        hide();
    } catch (...) {
        // The cursor and the main window are put right before the error is reported, so the user
        // isn't left with a disabled program. The half-built data source is dropped.
        GlobalX::SetHourglass(this, false, false);
        if (mainWindow)
            mainWindow->setEnabled(true);
        hide();
        kvs.reset();
        WER::ReportError(QStringLiteral("DataPublisherWiz"), QStringLiteral("BuildKVS"));
    }
}

// Runs the publication from the wizard's boxes. m_published becomes true only after the files are
// in place and the database is refreshed; each earlier exit leaves it false and hides the window.
// A failure in the cabinet step after that leaves it true, because the publication itself is done.
void DataPublisherWiz::PublishDatabase()
{
    DebugMod::Proc trace(33102005);
    m_published = false;
    try {
        activateWindow();
        GlobalX::SetHourglass(this, true, false);
        SaveNutrientSelection();
        // The ID must be a whole number. One below 1024 also needs the developer switch or the
        // extended features: 34 is turned away without them, while 2048 passes.
        bool numeric = false;
        const int32_t id = PublishID->text().trimmed().toInt(&numeric);
        WER::Assert(numeric, QStringLiteral("DPW33105"));
        if (id < 1024 && !DevEnvSwitch() && !IsExtendedFeatures()) {
            GlobalX::ShowInfo(QStringLiteral("The Publish ID value (") + PublishID->text() +
                              QStringLiteral(") is not valid: please contact Tarvo Software."));
            GlobalX::SetHourglass(this, false, false);
            hide();
            return;
        }
        // A publication beyond the format's limit is refused before the
        // folders' ticks are stored: a refused run writes nothing, and the
        // first write's check of a large file is not made for it.
        QList<int32_t> ticked;
        // The ticks are read from the list itself, because the database still holds the earlier
        // choice at this point.
        for (int16_t i = 0; i < FoldersToPublish->ListCount(); ++i)
            if (FoldersToPublish->Selected(i))
                ticked.append(FoldersToPublish->ItemData(i).toInt());
        if (RefuseItemCount(CountItems(ItemsFrom(false, ticked)))) {
            GlobalX::SetHourglass(this, false, false);
            hide();
            return;
        }
        // A file of a target's name that is no data source is another
        // program's or the user's: it is kept, and nothing is published.
        const int16_t plannedRevision =
            int16_t(Revision->text().trimmed().isEmpty() ? 1 : Revision->text().toShort());
        // The arguments must match those of the later Targets call, or the files checked here
        // would not be the files written. Both take a blank revision as 1 and pass true as the
        // last argument for an ID below 1000, so 500 gives true and 2048 gives false.
        if (const QString foreign = ForeignFileRefusal(
                PublishedFiles::Targets(m_db->databasepath(), id, plannedRevision, id < 1000),
                GlobalX::GetFileTitle(m_db->databasepath()));
            !foreign.isEmpty()) {
            GlobalX::SetHourglass(this, false, false);
            GlobalX::ShowError(foreign);
            hide();
            return;
        }
        // The check that a large file is whole, which its first write makes,
        // is made beside the window.
        m_db->DB()->CheckBeforeWritesBeside();
        // Every folder is written, ticked or not, so that a cleared tick is stored too.
        // StorePublishedState later picks documents by these folder flags.
        for (int16_t i = 0; i < FoldersToPublish->ListCount(); ++i)
            m_db->SetFolderIsPublished(FoldersToPublish->ItemData(i).toInt(), FoldersToPublish->Selected(i));
        auto kvs = std::make_shared<kvsdrv>();
        // Both conditions are needed: ID 34 with the switch on gives true, while ID 300 gives
        // false whatever the switch says.
        bool version7 = id < 256 && IDESwitch();
        kvs->Init1(version7);
        msg->setText(QStringLiteral("Compiling ") + m_db->DatabaseName() + QStringLiteral("..."));
        bool failed = false;
        CompileItems(*kvs, nullptr, false, false, true, failed);
        // This exit comes before any pending file is written and before the revision and dates are
        // stored, so the last publication stays the current one.
        if (m_cancelled || failed) {
            GlobalX::SetHourglass(this, false, false);
            hide();
            return;
        }
        kvs->SetID(id);
        // A box that is blank or holds no number that fits gives country 0.
        bool countryNumeric = false;
        const int16_t country = int16_t(CountryID->text().trimmed().toShort(&countryNumeric));
        kvs->SetCountryId(countryNumeric ? country : 0);
        const int16_t revision = int16_t(Revision->text().trimmed().isEmpty() ? 1 : Revision->text().toShort());
        kvs->SetRevision(revision);
        kvs->SetName(m_db->DatabaseName());
        // One time is taken for the whole run, so the release date in the data source and the
        // dates in Properties agree.
        const QDateTime now = QDateTime::currentDateTime();
        kvs->SetReleaseDate(now);

        if (kvs->Count() == 0) {
            // A data source without a food would replace the last one with nothing.
            GlobalX::SetHourglass(this, false, false);
            GlobalX::ShowInfo(NothingPublishedText(GlobalX::GetFileTitle(m_db->databasepath())));
            hide();
            return;
        }
        const QString kvstFolder = SettingsFolder(QStringLiteral("PublishKVSTFolder"));
        if (!kvstFolder.isEmpty() && !QFileInfo(kvstFolder).isDir())
            GlobalX::ShowError(QStringLiteral("Cannot publish to ") + kvstFolder +
                               QStringLiteral("\nFolder does not exist."));

        // Every file whole under its pending name, then the revision and
        // dates in one transaction, then the files in place (PublishedFiles).
        msg->setText(QStringLiteral("Writing data..."));
        MyDatabase& database = *m_db->DB();
        {
            // The snapshot has a scope of its own, so it is closed and released before columns are
            // added to Properties and the transaction begins.
            const auto rs = database.OpenRecordset(kPropertiesSql, DAOConst::dbOpenSnapshot);
            WER::Assert(!rs->IsEOF(), QStringLiteral("DPW33106"));
            kvs->SetDescription(RecordReads::Str(*rs, QStringLiteral("Description")));
            rs->CloseRS();
        }
        const QString path = m_db->databasepath();
        const QList<PublishedFiles::Target> targets = PublishedFiles::Targets(path, id, revision, id < 1000);
        // Removes the pending files of every target, including those not written yet: removing a
        // file that isn't there merely returns false.
        const auto dropPending = [&targets] {
            for (const PublishedFiles::Target& target : targets)
                QFile::remove(target.pending);
        };
        for (const PublishedFiles::Target& target : targets) {
            // One failed write gives up the whole set. Only pending names have been written so
            // far, so the files of the last publication are untouched.
            if (!kvs->WriteFile(target.pending)) {
                dropPending();
                GlobalX::SetHourglass(this, false, false);
                hide();
                return;
            }
        }
        msg->setText(QStringLiteral("Updating database.."));
        // An upgraded database has them already; the first publication of
        // one that lacks them adds them, and a run that publishes nothing
        // leaves the file as it was.
        AddPublishingColumns(database);
        // The Properties row and the document flags change together or not at all.
        database.BeginTrans();
        try {
            StorePublishedState(database, id, revision, now);
            database.CommitTrans();
        } catch (...) {
            Err::Trap([&database] { database.Rollback(); });
            // Pending files of a revision that the database didn't record must not stay behind.
            // The error then goes on to the outer catch, which reports it and hides the window.
            dropPending();
            throw;
        }
        // This has to follow the commit: put in place earlier, the files could carry a revision
        // that a rollback then takes out of the database.
        PublishedFiles::Settle(path, id, revision);
        kvs.reset();
        msg->setText(QStringLiteral("Refreshing..."));
        // The rows were changed through a recordset and SQL rather than through m_db's own
        // methods, so it is refreshed before it is used again.
        m_db->Refresh(true);
        msg->clear();
        Progress->hide();
        m_published = true;
        QString title = GlobalX::GetFileTitle(m_db->databasepath());
        GlobalX::ShowInfo(GlobalX::CapitaliseFirst(title) + QStringLiteral(" successfully published."));
        // An enabled name box means that a cabinet is wanted, and it must then hold a name. The
        // cabinet comes last, when the data source it is built for is in place.
        if (CABFileName->isEnabled()) {
            WER::Assert(!CABFileName->text().trimmed().isEmpty(), QStringLiteral("DPW33107"));
            msg->setText(QStringLiteral("Creating Kalorvane cabinet file..."));
            BuildCabinetFile(GlobalX::GetFileTitle(m_db->databasepath()), CABFileName->text());
        }
        GlobalX::SetHourglass(this, false, false);
        hide();
    } catch (...) {
        GlobalX::SetHourglass(this, false, false);
        WER::ReportError(QStringLiteral("DataPublisherWiz"), QStringLiteral("PublishNow"));
        hide();
    }
}

// Records the publication in the Properties row and marks the documents that belong to it. The
// caller holds the transaction and has made sure that the columns exist.
void DataPublisherWiz::StorePublishedState(MyDatabase& database, int32_t id, int16_t revision, const QDateTime& now)
{
    {
        const auto rs = database.OpenRecordset(kPropertiesSql, DAOConst::dbOpenDynaset);
        WER::Assert(!rs->IsEOF(), QStringLiteral("DPW33106"));
        rs->Edit();
        // This test has to come before IsPublished is set below, or the first date would never be
        // written. A database that was unpublished counts as new and gets a new first date.
        if (!RecordReads::BoolOr(*rs, QStringLiteral("IsPublished"), false))
            RecordReads::SetValue(*rs, QStringLiteral("FirstPublished"), now);
        RecordReads::SetBool(*rs, QStringLiteral("IsPublished"), true);
        RecordReads::SetValue(*rs, QStringLiteral("LastPublished"), now);
        GlobalDBFunctions::SetStrField(rs->Fields()[QStringLiteral("LastPublishFileName")], CABFileName->text());
        GlobalDBFunctions::SetStrField(rs->Fields()[QStringLiteral("LastPublishSourcePath")], m_db->databasepath());
        // A missing ID reads as -1, which differs from any ID accepted here, so the developer
        // message also appears on a first publication.
        if (IDESwitch() && RecordReads::Lng(*rs, QStringLiteral("PublishID"), -1) != id)
            GlobalX::ShowInfo(QStringLiteral("updating db id to %1").arg(id));
        RecordReads::SetValue(*rs, QStringLiteral("PublishID"), id);
        // The revision just published is stored as it is; ReadPublishingState adds one when it
        // offers the next.
        RecordReads::SetValue(*rs, QStringLiteral("PublishRevision"), revision);
        rs->Update();
        rs->CloseRS();
    }
    // A document is marked if its own flag or its folder's flag is set, so an unmarked document in
    // a ticked folder becomes published here. The join on Documents AS t leaves out documents
    // whose template row doesn't exist. The parameters follow the question marks in order: the
    // revision, then the templates folder and the deleted items folder, whose documents are left
    // alone.
    database.Execute(QStringLiteral("UPDATE Documents AS d, Documents AS t, Folders AS f"
                                    " SET d.IsPublished=TRUE, d.IsIncrementalPublish=FALSE,"
                                    " d.LastPublishRevisionNo=?"
                                    " WHERE d.BasedOnTemplateId=t.Id AND d.FolderId=f.Id"
                                    " AND (d.IsPublished=TRUE OR f.IsPublished=TRUE) AND d.DocType=1"
                                    " AND d.FolderId<>? AND d.FolderId<>?;"),
                     {int32_t(revision), m_db->templatesfolderid(), m_db->DeletedItemsFolderID()});
}
