// Loading the stored properties into the database properties dialog,
// validating them, writing them back in one transaction, and the OK, Apply,
// Cancel and Close commands.

#include "dbtools/DBPropertiesDlg.h"

#include "controls/DBCC.h"
#include "controls/DatasourceSelListBox2.h"
#include "controls/kvObjectsComboBox.h"
#include "controls/kvObjectsComboDropDownListBox.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/DaoErrors.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "dbtools/StandardMeasuresLB.h"
#include "nutrition/NutListCtl.h"
#include "nutrition/NutListCtlModel.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kCountrySection = QStringLiteral("DBPropertiesDlg");
const QString kCountryKey = QStringLiteral("Country");
// Looked up by name in the templates folder when no usable default template is stored.
const QString kRecipeTemplate = QStringLiteral("Recipe");
// Energy without and with dietary fibre, and available carbohydrate: the
// analyses need them, so taking another file's properties never drops them.
const char* const kKeptNutrients[] = {"1", "111", "5"};

QString DataSourceChoiceText()
{
    return QStringLiteral("Foods and/or ingredients  in the data sources you select here ") +
           QStringLiteral("will be shown in the food and ingredient selection lists for ") +
           QStringLiteral("all documents except for those based on the templates shown below.");
}

MyField PropertiesField(MyRecordset& rs, const char* name) { return rs.Fields().Item(QString::fromLatin1(name)); }

// The Properties columns the dialog's boxes show, with the caption of
// each as a question names it.
struct ShownColumn {
    // Also the key in the maps of StoredProperties and ShownProperties and the name tested in
    // WriteProperties. A column missing from ShownProperties would compare as unchanged and so
    // never be written.
    const char* column;
    const char* caption;
};
constexpr ShownColumn kShownColumns[] = {
    {"RefDataSourcePathName", "Reference Data"},
    {"IsAllowSelectionFromDatabase", "Also allow selections from the current database"},
    {"StartUpTemplateID", "Start up with"},
    {"Description", "Description"},
    {"IsCreateLocalDocsFromFoods", "Automatically create local copies of foods"},
    {"DefaultLocalDocFolder", "Create in folder"},
    {"DefaultLocalDocTemplate", "Base on Template"},
};

// Text that reads as a whole number.
bool IsWholeNumber(const QString& text)
{
    // toInt needs the whole text to be a number that fits: " 61 " passes after trimming, while
    // "61a", an empty text and a number too large for an int do not.
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

// ---- Loading ----------------------------------------------------------------------

void DBPropertiesDlg::LoadDatabaseProperties(DBClass& db)
{
    // Serves both the open database and, from CopyFromCmd_Click, another file. The data sources
    // come before the country because ticking them first widens the list to all countries, and
    // LoadCountry then sets the country to be shown.
    DebugMod::Proc trace(36108001);
    LoadPropertiesRow(db);
    LoadSelectedDataSources(db);
    LoadCountry();
    CarryEnergyNutrients(db);
    m_dsDescription->setPlainText(DataSourceChoiceText());
}

void DBPropertiesDlg::LoadPropertiesRow(DBClass& db)
{
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Properties;"), 0);
    // A null column reads as the default passed along: empty text, false or -1.
    const QString reference = GlobalDBFunctions::ReadStrField(PropertiesField(*rs, "RefDataSourcePathName"), QString());
    // The entry of that name or of its file title, else none.
    m_rdSource->SetID(-1);
    m_rdSource->Setvalue(reference);
    m_includeDB->setChecked(GlobalDBFunctions::ReadBoolField(PropertiesField(*rs, "IsAllowSelectionFromDatabase"), false));
    m_includeDB->setVisible(true);
    m_startUpTemplate->SetID(GlobalDBFunctions::ReadLngField(PropertiesField(*rs, "StartUpTemplateID"), -1));
    m_description->setPlainText(GlobalDBFunctions::ReadStrField(PropertiesField(*rs, "Description"), QString()));
    m_createLocalDocsCB->setChecked(
        GlobalDBFunctions::ReadBoolField(PropertiesField(*rs, "IsCreateLocalDocsFromFoods"), false));

    const MyField folderField = PropertiesField(*rs, "DefaultLocalDocFolder");
    const MyField templateField = PropertiesField(*rs, "DefaultLocalDocTemplate");
    // Without the fallback a null column leaves its box as it was, so whatever the box showed
    // before the load stays there.
    if (!LocalDocDefaultsFallBack()) {
        // Only stored values are shown, as they are.
        if (!folderField.value().isNull())
            m_localDocFolder->SetID(GlobalDBFunctions::ReadLngField(folderField, -1));
        if (!templateField.value().isNull())
            m_localDocTemplate->SetID(GlobalDBFunctions::ReadLngField(templateField, -1));
        rs->CloseRS();
        return;
    }
    // A stored folder that no longer exists counts as none. With 12 stored and folder 12 gone, the
    // box gets the standard documents folder, or -1 if that is missing too.
    int32_t folderId = GlobalDBFunctions::ReadLngField(folderField, -1);
    if (folderId == -1 || !m_dbcc->FolderExists2(folderId))
        folderId = m_dbcc->FolderExists(DBClass::kDocumentsFolder) ? m_dbcc->FolderIdFromName(DBClass::kDocumentsFolder)
                                                                   : -1;
    m_localDocFolder->SetID(folderId);

    int32_t templateId = GlobalDBFunctions::ReadLngField(templateField, -1);
    if (templateField.value().isNull() || !m_dbcc->DocExists(templateId))
        templateId = m_dbcc->docid(kRecipeTemplate, m_dbcc->templatesfolderid());
    m_localDocTemplate->SetID(templateId);
    rs->CloseRS();
}

void DBPropertiesDlg::LoadSelectedDataSources(DBClass& db)
{
    // The ticks are set with all countries listed, so that a selected source of another country is
    // ticked as well.
    ChooseCountry(-1);
    m_loading = true;
    // Cleared first, because the query returns only the selected sources; without this, ticks from
    // an earlier load would remain.
    for (int32_t i = 0; i < ProfileCount(); ++i)
        SetProfileSelected(i, false);
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT DSID FROM SelectFromDataSources WHERE IsSelected=TRUE;"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = GlobalDBFunctions::ReadLngField(rs->Fields().Item(QStringLiteral("DSID")), 0);
        // A stored source with no entry in the list matches nothing and is passed over.
        for (int32_t i = 0; i < ProfileCount(); ++i) {
            if (ProfileId(i) == id)
                SetProfileSelected(i, true);
        }
    }
    rs->CloseRS();
    m_loading = false;
}

void DBPropertiesDlg::LoadCountry()
{
    // The country of the Windows settings stands in when nothing is stored or the stored text is
    // not a number. The setting is read through the open database, even when the properties of
    // another file are being loaded.
    const int32_t own = Win32API::GetCountryCode();
    const QString stored = m_dbcc->GetUserSetting(kCountrySection, kCountryKey, QString::number(own));
    const int32_t code = IsWholeNumber(stored) ? stored.trimmed().toInt() : own;
    ChooseCountry(code);
    // A country none of the installed sources is of shows them all, not a
    // list with nothing chosen.
    if (ChosenCountry() != code)
        ChooseCountry(-1);
}

void DBPropertiesDlg::CarryEnergyNutrients(DBClass& db)
{
    // Only switches nutrients on, never off. If "111" is enabled in the open database and disabled
    // in the loaded one, it ends up enabled; the reverse stays enabled too. When both share one
    // catalogue there is nothing to carry.
    const std::shared_ptr<Nutrients> open = m_dbcc->Nutrients();
    const std::shared_ptr<Nutrients> loaded = db.Nutrients();
    if (open && loaded && open != loaded) {
        for (const char* id : kKeptNutrients) {
            const QString key = QString::fromLatin1(id);
            if (open->Exists(key) && loaded->Exists(key) && open->Item(key)->IsEnabledForDB)
                loaded->Item(key)->IsEnabledForDB = true;
        }
    }
    // Comes after the loop so that the list shows the carried nutrients, and runs even when none
    // were carried.
    m_nutList->UpdateSettingsFrom(&db);
}

// ---- Validation ---------------------------------------------------------------------

bool DBPropertiesDlg::ValidateProperties()
{
    DebugMod::Proc trace(36108002);
    // Shows the page with the missing entry before the message, and returns false so that each
    // check can refuse in one statement.
    const auto refuse = [this](int32_t page, const char* message) {
        BringPageToFront(page);
        GlobalX::ShowInfo(QString::fromLatin1(message));
        return false;
    };
    if (m_startUpTemplate->Text().isEmpty())
        return refuse(GeneralPage, "Startup template required.");
    if (m_rdSource->Text().isEmpty())
        return refuse(AdvancedPage, "Reference source required.");
    // The folder and template are required only while automatic copies are switched on. The folder
    // is tested by its text, not its id, so a new name that has no folder yet is accepted; blanks
    // alone are not.
    if (m_createLocalDocsCB->isChecked()) {
        if (m_localDocFolder->Text().trimmed().isEmpty())
            return refuse(LocalCopiesPage, "Default local document folder required.");
        if (m_localDocTemplate->Text().trimmed().isEmpty())
            return refuse(LocalCopiesPage, "Default local document template required.");
    }
    return true;
}

// ---- Saving -------------------------------------------------------------------------

bool DBPropertiesDlg::SaveDatabaseProperties()
{
    // Returns true when the dialog may go on as saved, which includes a read-only database where
    // nothing is written. The user's choices are settled first, then everything is written in one
    // transaction, and only after the commit are the stored and shown values taken as the new
    // starting point.
    DebugMod::Proc trace(36108003);
    if (IsReadOnly())
        return true;
    if (!ValidateProperties())
        return false;
    // These flags tell the failure branch how far the save got, so that it undoes only what was
    // begun.
    bool inTransaction = false;
    bool hourglass = false;
    bool failed = false;
    Err::Info failure;
    int32_t folderId = -1;
    // Asked before the file is held: the questions wait with it let go.
    QStringList written;
    if (!ChooseWrittenProperties(written))
        return false;
    // Compared with the ticks at load, so an untouched selection is not rewritten and another
    // copy's change to it stays.
    const bool dataSourcesChosen = TickedDataSources() != m_dataSourcesAtLoad;
    // With version 3 or lower the measures are neither read nor written: their ticks stay empty,
    // which the save below takes as nothing to do.
    const bool measuresStored = Database().AccessVersion() > 3;
    const Ticks nutrients = ChooseWrittenTicks("Nutrients & Components", m_nutrientsShownAtLoad,
                                               m_nutrientsStoredAtLoad, ShownNutrients(), StoredNutrients());
    const Ticks measures = measuresStored ? ChooseWrittenTicks("Measures", m_measuresShownAtLoad, m_measuresStoredAtLoad,
                                                               ShownMeasures(), StoredMeasures())
                                          : Ticks();
    const Ticks templateFlags =
        ChooseWrittenTicks("Only allow selection of foods from the above data sources in the following documents",
                           m_templateFlagsShownAtLoad, m_templateFlagsStoredAtLoad, ShownTemplateFlags(),
                           StoredTemplateFlags());
    try {
        m_dbcc->BeginTrans();
        inTransaction = true;
        // Inside the transaction, so that a folder made from a typed name disappears again if a
        // later step fails or the second validation refuses.
        folderId = FolderForSave();
        if (!ValidateProperties()) {
            m_dbcc->Rollback();
            return false;
        }
        // Set only after the validation, so the early return above has no cursor to restore.
        GlobalX::SetHourglass(this, true, false);
        hourglass = true;
        WriteProperties(folderId, written);
        if (dataSourcesChosen)
            WriteSelectedDataSources();
        // The two lists are written whole: first they take what another
        // copy changed since, so that only this user's changes are new.
        if (!nutrients.isEmpty()) {
            for (auto t = nutrients.cbegin(); t != nutrients.cend(); ++t)
                m_nutList->SetNutrientChecked(t.key(), t.value());
            // A false result is turned into an exception so that it reaches the same rollback as
            // the other failures.
            if (!m_nutList->Save())
                throw KvError(DaoErr::ReservedError, kModule, QStringLiteral("the nutrients could not be saved"));
        }
        if (!measures.isEmpty()) {
            for (int i = 0; i < m_measures->ListCount(); ++i)
                if (const auto t = measures.constFind(m_measures->MeasureId(i)); t != measures.cend())
                    m_measures->SetSelected(i, t.value());
            m_measures->SaveChanges();
        }
        WriteTemplateFlags(templateFlags);
        m_dbcc->CommitTrans();
        // Cleared only once the commit has succeeded; an exception from the commit itself still
        // leads to the rollback.
        inTransaction = false;
    } catch (...) {
        // The error must be read here, while the exception is being handled; after the handler it
        // is gone.
        failure = Err::Current();
        failed = true;
    }
    // Outside the handler: what the rollback and the reload call must not
    // take the exception in flight for their own.
    if (failed) {
        if (inTransaction) {
            Err::Trap([this] { m_dbcc->Rollback(); });
            // The nutrients the save chose went with the rollback.
            Err::Trap([this] {
                if (const std::shared_ptr<Nutrients> catalogue = Database().Nutrients())
                    catalogue->Reload(Database());
            });
        }
        // The cursor is restored before the message, which waits for the user.
        if (hourglass)
            GlobalX::SetHourglass(this, false, false);
        ShowSaveFailure(failure.description);
        return false;
    }
    m_dbcc->Refresh(false);
    // A folder made from a typed name is an entry of the list from now on,
    // so that the next save does not make it again.
    m_localDocFolder->SetID(folderId);
    // What is stored now is what the next Apply or OK compares with.
    KeepLoadedProperties();
    // The country is kept outside the transaction, so a failed save does not reach this line and
    // leaves the setting as it was.
    SaveCountrySetting();
    m_apply->setEnabled(false);
    GlobalX::SetHourglass(this, false, false);
    return true;
}

QMap<QString, QString> DBPropertiesDlg::StoredProperties()
{
    // The texts are meant for comparison with an earlier result of this same method, not with
    // ShownProperties, which formats its values differently. Without a Properties row the map is
    // empty.
    QMap<QString, QString> stored;
    const auto rs = m_dbcc->OpenRecordset(QStringLiteral("SELECT * FROM Properties;"), DAOConst::dbOpenSnapshot);
    if (rs->IsEOF()) {
        rs->CloseRS();
        return stored;
    }
    for (const ShownColumn& c : kShownColumns) {
        const QVariant value = PropertiesField(*rs, c.column).value();
        // Null gets a mark of its own, so that a change from null to an empty text is still
        // noticed.
        stored.insert(QString::fromLatin1(c.column), value.isNull() ? QStringLiteral("<null>") : value.toString());
    }
    rs->CloseRS();
    return stored;
}

QMap<QString, QString> DBPropertiesDlg::ShownProperties() const
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // White space at the end is ignored, so "Notes" followed by a line break does not count as a
    // change from "Notes".
    QString description = m_description->toPlainText();
    while (!description.isEmpty() && description.back().isSpace())
        description.chop(1);
    // The folder is compared by id and text. An existing one may read "12|Documents" and a typed
    // one "-1|Imports"; by id alone, going from no folder to a new name would look like -1 both
    // times.
    return {
        {QStringLiteral("RefDataSourcePathName"), m_rdSource->Text()},
        {QStringLiteral("IsAllowSelectionFromDatabase"), flag(m_includeDB->isChecked())},
        {QStringLiteral("StartUpTemplateID"), QString::number(m_startUpTemplate->ID())},
        {QStringLiteral("Description"), description},
        {QStringLiteral("IsCreateLocalDocsFromFoods"), flag(m_createLocalDocsCB->isChecked())},
        // A typed name is a folder still to be made.
        {QStringLiteral("DefaultLocalDocFolder"),
         QString::number(m_localDocFolder->ID()) + QLatin1Char('|') + m_localDocFolder->Text()},
        {QStringLiteral("DefaultLocalDocTemplate"), QString::number(m_localDocTemplate->ID())},
    };
}

QList<int32_t> DBPropertiesDlg::TickedDataSources() const
{
    QList<int32_t> ticked;
    for (int32_t i = 0; i < ProfileCount(); ++i)
        if (IsProfileSelected(i))
            ticked.append(ProfileId(i));
    // Sorted so that two selections compare equal whatever the order of the list: 7, 3 and 3, 7
    // both give 3, 7.
    std::sort(ticked.begin(), ticked.end());
    return ticked;
}

void DBPropertiesDlg::KeepLoadedProperties()
{
    // Two pictures are kept for each group: the shown values reveal what this user changes, the
    // stored ones what another copy changes. CopyFromCmd_Click does not renew them, so properties
    // taken from another file count as this user's changes and are written by the next save.
    m_storedAtLoad = StoredProperties();
    m_shownAtLoad = ShownProperties();
    m_dataSourcesAtLoad = TickedDataSources();
    m_nutrientsShownAtLoad = ShownNutrients();
    m_nutrientsStoredAtLoad = StoredNutrients();
    // Must use the same version test as the save, which reads these two only when measures are
    // stored.
    if (Database().AccessVersion() > 3) {
        m_measuresShownAtLoad = ShownMeasures();
        m_measuresStoredAtLoad = StoredMeasures();
    }
    m_templateFlagsShownAtLoad = ShownTemplateFlags();
    m_templateFlagsStoredAtLoad = StoredTemplateFlags();
}

DBPropertiesDlg::Ticks DBPropertiesDlg::ShownNutrients() const
{
    Ticks shown;
    // Headings are rows of the list without a tick of their own, so they are left out.
    for (const NutListCtlModel::Row& row : m_nutList->Model().Rows())
        if (!row.IsHeading())
            shown.insert(row.itemData, row.checked);
    return shown;
}

DBPropertiesDlg::Ticks DBPropertiesDlg::StoredNutrients()
{
    Ticks stored;
    const auto rs = m_dbcc->OpenRecordset(QStringLiteral("SELECT id, IsEnabledForView FROM Nutrients;"),
                                          DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        stored.insert(rs->FValueLng(QStringLiteral("id"), -1), rs->FValueBool(QStringLiteral("IsEnabledForView"), false));
    rs->CloseRS();
    return stored;
}

DBPropertiesDlg::Ticks DBPropertiesDlg::ShownMeasures() const
{
    Ticks shown;
    for (int i = 0; i < m_measures->ListCount(); ++i)
        shown.insert(m_measures->MeasureId(i), m_measures->Selected(i));
    return shown;
}

DBPropertiesDlg::Ticks DBPropertiesDlg::StoredMeasures()
{
    Ticks stored;
    const auto rs =
        m_dbcc->OpenRecordset(QStringLiteral("SELECT Measure, Enabled FROM EnabledMeasures;"), DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        stored.insert(rs->FValueLng(QStringLiteral("Measure"), -1), rs->FValueBool(QStringLiteral("Enabled"), false));
    rs->CloseRS();
    return stored;
}

DBPropertiesDlg::Ticks DBPropertiesDlg::ShownTemplateFlags() const
{
    Ticks shown;
    for (int16_t i = 0; i < m_templatesLB->ListCount(); ++i)
        shown.insert(m_templatesLB->ItemData(i).toInt(), m_templatesLB->Selected(i));
    return shown;
}

DBPropertiesDlg::Ticks DBPropertiesDlg::StoredTemplateFlags()
{
    Ticks stored;
    const auto rs = m_dbcc->OpenRecordset(
        QStringLiteral("SELECT ID, DoNotAllowFoodSelectionsFromDataSources FROM Documents WHERE FolderID=") +
            QString::number(Database().templatesfolderid()) + QStringLiteral(";"),
        DAOConst::dbOpenSnapshot);
    // The column says the opposite of the tick, hence the negation: a template with the column
    // true is held as false, and can then be compared with ShownTemplateFlags.
    for (; !rs->IsEOF(); rs->MoveNext())
        stored.insert(rs->FValueLng(QStringLiteral("ID"), -1),
                      !rs->FValueBool(QStringLiteral("DoNotAllowFoodSelectionsFromDataSources"), false));
    rs->CloseRS();
    return stored;
}

DBPropertiesDlg::Ticks DBPropertiesDlg::ChooseWrittenTicks(const char* caption, const Ticks& shownAtLoad,
                                                           const Ticks& storedAtLoad, const Ticks& shown,
                                                           const Ticks& stored)
{
    // Collects this user's changes, asks about clashes and returns the ticks to write, or nothing
    // if no change of this user's remains. An empty result makes the caller leave the list alone.
    Ticks mine;
    bool clash = false;
    for (auto t = shown.cbegin(); t != shown.cend(); ++t) {
        // An entry listed only later (a group revealed on asking) was shown
        // as the file held it then.
        if (shownAtLoad.value(t.key(), storedAtLoad.value(t.key())) == t.value())
            continue;
        mine.insert(t.key(), t.value());
        // Another copy's change to the same tick is a clash only when it
        // stored something else.
        clash = clash || (stored.value(t.key()) != storedAtLoad.value(t.key()) && stored.value(t.key()) != t.value());
    }
    // Without a change by this user, another copy's changes are already in the file and need no
    // writing.
    if (mine.isEmpty())
        return {};
    // One answer covers the whole group. As a tick has two values, a clash needs one that was
    // shown differently from the file at load: stored on but shown off, then ticked on here while
    // another copy stored off.
    const bool keepMine =
        !clash ||
        GlobalX::AskQuestion(QStringLiteral("Another user changed \"") + QString::fromLatin1(caption) +
                                 QStringLiteral("\" in these properties after you opened them. Save your changes "
                                                "in place of theirs?") +
                                 GlobalX::kCrLf + GlobalX::kCrLf + QStringLiteral("Click No to keep theirs."),
                             QStringLiteral("Database Properties"));
    // Another copy's changes go in first and this user's on top. If the other copy switched 5 off
    // and this user switched 9 on, the result is 5 off and 9 on; without the first part, writing
    // the list whole would switch 5 on again.
    Ticks written;
    for (auto t = stored.cbegin(); t != stored.cend(); ++t)
        if (t.value() != storedAtLoad.value(t.key()) && shown.contains(t.key()))
            written.insert(t.key(), t.value());
    bool anyMine = false;
    // After a No, only this user's ticks that nobody else has changed in the file are kept.
    for (auto t = mine.cbegin(); t != mine.cend(); ++t)
        if (keepMine || stored.value(t.key()) == storedAtLoad.value(t.key())) {
            written.insert(t.key(), t.value());
            anyMine = true;
        }
    return anyMine ? written : Ticks();
}

bool DBPropertiesDlg::ChooseWrittenProperties(QStringList& written)
{
    written.clear();
    // Decides column by column, so a No keeps the other user's value of that column only and the
    // remaining changes are still saved.
    const QMap<QString, QString> shown = ShownProperties();
    const QMap<QString, QString> stored = StoredProperties();
    for (const ShownColumn& c : kShownColumns) {
        const QString column = QString::fromLatin1(c.column);
        // What the user left as it was read is not written: another copy's
        // change of it stays, and nothing the dialog only proposed is stored.
        if (shown.value(column) == m_shownAtLoad.value(column))
            continue;
        // The question is reached only if the stored value has changed since the load; otherwise
        // the column is added without asking.
        if (stored.value(column) != m_storedAtLoad.value(column) &&
            !GlobalX::AskQuestion(QStringLiteral("Another user changed \"") + QString::fromLatin1(c.caption) +
                                      QStringLiteral("\" in these properties after you opened them. Save your change "
                                                     "in place of theirs?") +
                                      GlobalX::kCrLf + GlobalX::kCrLf +
                                      QStringLiteral("Click No to keep theirs."),
                                  QStringLiteral("Database Properties")))
            continue;
        written.append(column);
    }
    return true;
}

int32_t DBPropertiesDlg::FolderForSave()
{
    int32_t folderId = m_localDocFolder->ID();
    const QString typed = m_localDocFolder->Text();
    // An id of -1 with text is a name typed by the user; FolderAddNew makes the folder and
    // folderId takes the new id. An empty box makes nothing and returns -1.
    if (folderId == -1 && !typed.isEmpty()) {
        QString stored;
        m_dbcc->FolderAddNew(stored, folderId, typed);
    }
    return folderId;
}

void DBPropertiesDlg::WriteProperties(int32_t folderId, const QStringList& written)
{
    // With nothing chosen the row is not even opened for editing.
    if (written.isEmpty())
        return;
    const auto rs = m_dbcc->OpenRecordset(QStringLiteral("Properties"), 0);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBP897897"));
    // DAO accepts new field values only between the start of an edit and the update; values not
    // followed by the update are lost.
    m_dbcc->EditRecord(*rs);
    const auto chosen = [&written](const char* column) { return written.contains(QString::fromLatin1(column)); };
    if (chosen("RefDataSourcePathName"))
        PropertiesField(*rs, "RefDataSourcePathName").SetValue(m_rdSource->Text());
    if (chosen("IsAllowSelectionFromDatabase"))
        PropertiesField(*rs, "IsAllowSelectionFromDatabase").SetValue(m_includeDB->isChecked());
    if (chosen("StartUpTemplateID"))
        PropertiesField(*rs, "StartUpTemplateID").SetValue(m_startUpTemplate->ID());
    if (chosen("Description"))
        GlobalDBFunctions::SetStrField(PropertiesField(*rs, "Description"), m_description->toPlainText());
    if (chosen("IsCreateLocalDocsFromFoods"))
        PropertiesField(*rs, "IsCreateLocalDocsFromFoods").SetValue(m_createLocalDocsCB->isChecked());
    // Uses the id handed in, not that of the box: for a folder just made from a typed name the box
    // has no id until the save has been committed.
    if (chosen("DefaultLocalDocFolder"))
        PropertiesField(*rs, "DefaultLocalDocFolder").SetValue(folderId);
    if (chosen("DefaultLocalDocTemplate"))
        PropertiesField(*rs, "DefaultLocalDocTemplate").SetValue(m_localDocTemplate->ID());
    m_dbcc->UpdateRecord(*rs);
    rs->CloseRS();
}

void DBPropertiesDlg::WriteSelectedDataSources()
{
    // The table is emptied and filled again with the ticked sources only, so unticked ones have no
    // row. This relies on the caller's transaction: a failure between the two steps would
    // otherwise leave the selection incomplete.
    m_dbcc->Execute(QStringLiteral("DELETE FROM SelectFromDataSources;"));
    const auto rs = m_dbcc->OpenRecordset(QStringLiteral("SelectFromDataSources"), 0);
    for (int32_t i = 0; i < ProfileCount(); ++i) {
        if (!IsProfileSelected(i))
            continue;
        const int32_t id = ProfileId(i);
        rs->AddNew();
        rs->Fields().Item(QStringLiteral("IsSelected")).SetValue(true);
        rs->Fields().Item(QStringLiteral("DSID")).SetValue(id);
        rs->Fields().Item(QStringLiteral("DSName")).SetValue(Server::Instance().dsname(id));
        m_dbcc->UpdateRecord(*rs);
    }
    rs->CloseRS();
}

void DBPropertiesDlg::WriteTemplateFlags(const Ticks& written)
{
    DBClass& db = Database();
    // Only the flags that differ from the file are written; a template
    // another copy deleted since is not written at all.
    const Ticks stored = StoredTemplateFlags();
    // Goes through the list, so a tick whose template is not listed is ignored.
    for (int16_t i = 0; i < m_templatesLB->ListCount(); ++i) {
        const int32_t id = m_templatesLB->ItemData(i).toInt();
        const auto t = written.constFind(id);
        if (t == written.cend())
            continue;
        // The box is updated even if the file already holds the value, so that a change made by
        // another copy becomes visible here without being written again.
        m_templatesLB->SetSelected(i, t.value());
        if (stored.contains(id) && stored.value(id) != t.value())
            db.SetAllowFoodSelectionsFromDataSourcesFor(id, t.value());
    }
}

void DBPropertiesDlg::ShowSaveFailure(const QString& description)
{
    GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to save changes: ") + description, QString(), QString());
}

// ---- The commands ---------------------------------------------------------------------

void DBPropertiesDlg::OKCmd_Click()
{
    // The dialog closes only after a successful save. In a read-only database, or when the
    // validation or the save fails, it stays open.
    DebugMod::Proc trace(36108004);
    if (IsReadOnly())
        return;
    if (!ValidateProperties() || !SaveDatabaseProperties())
        return;
    // Set before accept() closes the dialog, so that the flag is already right for code that runs
    // on closing.
    m_cancelled = false;
    accept();
}

void DBPropertiesDlg::ApplyCmd_Click()
{
    DebugMod::Proc trace(36108005);
    // The result needs no handling: the save has already told the user of a failure, and Apply
    // stays enabled because only a completed save disables it.
    SaveDatabaseProperties();
}

void DBPropertiesDlg::CancelCmd_Click()
{
    DebugMod::Proc trace(36108006);
    // Changes already saved with Apply remain, as each of those saves was committed on its own.
    // While local copies are being made, the reject() below hides the dialog and so ends the loop
    // in CreateLocalCopiesOfFoods.
    m_cancelled = true;
    reject();
}

void DBPropertiesDlg::CloseCmd_Click()
{
    DebugMod::Proc trace(36108007);
    // Closing counts as cancelling: changes not yet applied are dropped without a question.
    m_cancelled = true;
    reject();
}
