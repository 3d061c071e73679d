// The values of the database's one Properties row, the database kind
// (Properties.StatusId) and the file generation.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClassSchema.h"
#include "data/DatabaseDialogs.h"
#include "data/DatabaseTools.h"
#include "data/Server.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <algorithm>

namespace {

using DBClassSchema::kProperties;
using DBClassSchema::kStatusField;

}  // namespace

// Takes only ids above zero and marks the database as published in the same statement, so the id
// and the flag change together. The UPDATE has no WHERE clause because Properties holds a single
// row.
void DBClass::SetPublishID(int32_t id)
{
    DebugMod::Proc trace(6101002);
    WER::Assert(id > 0, QStringLiteral("DBC21738273"));
    Execute(QStringLiteral("UPDATE Properties SET PublishID=%1,        IsPublished=TRUE;").arg(id));
    // Kept only once the row says so: a failed write leaves the old id.
    m_publishID = id;
}

// Hands the stored value back as a QVariant with no default put in its place, so the caller has to
// deal with a field that holds no number.
QVariant DBClass::PublishRevision()
{
    DebugMod::Proc trace(6101003);
    const auto rs = OpenRecordset(kProperties, 0);
    const QVariant revision = rs->FValue(QStringLiteral("PublishRevision"));
    rs->CloseRS();
    return revision;
}

void DBClass::SetxSenderEmailAddress(const QString& text)
{
    DebugMod::Proc trace(6101004);
    const auto rs = Connection().OpenRecordset(kProperties, DAOConst::dbOpenDynaset);
    // Edit needs a current row, so the Properties row has to exist before the change begins.
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBP897897"));
    rs->Edit();
    GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("SenderEmailAddress")), text);
    rs->Update();
    rs->CloseRS();
}

// With no database open the answer is true, so a caller may ask before anything is opened.
bool DBClass::IsReadOnly() const
{
    return !m_db || !m_db->Updatable();
}

// These texts open the sentence that RefusalMessage builds, so each must read as its subject:
// "Publishing labelling information changes the database, so it was not started."
const QString DBClass::kPublishingAsDataSource = QStringLiteral("Publishing the database as a Kalorvane data source");
const QString DBClass::kPublishingLabellingInformation = QStringLiteral("Publishing labelling information");

QString DBClass::RefusalMessage(const QString& what, const QString& refusal)
{
    return what + QStringLiteral(" changes the database, so it was not started.") + GlobalX::kCrLf + GlobalX::kCrLf +
           refusal;
}

// An empty result means that writing is allowed; any other text is the reason shown to the user.
QString DBClass::WriteRefusal(bool glance) const
{
    if (!m_db)
        return QStringLiteral("No database is open.");
    return m_db->WriteRefusal(glance);
}

// Returns true when the caller must stop. The user has been told why by then, so the caller need
// not show a message of its own.
bool DBClass::RefuseWriting(const QString& what) const
{
    const QString refusal = WriteRefusal();
    if (refusal.isEmpty())
        return false;
    MainModule::HideWelcome();
    GlobalX::ShowError(RefusalMessage(what, refusal));
    return true;
}

bool DBClass::IsCreateLocalDocsFromFoods()
{
    DebugMod::Proc trace(6101005);
    const auto rs = OpenRecordset(kProperties, 0);
    const bool value = GlobalDBFunctions::ReadBoolField(rs->Fields().Item(QStringLiteral("IsCreateLocalDocsFromFoods")), false);
    rs->CloseRS();
    return value;
}

// Falls back to -1 rather than 0 when the field gives no number; DefaultLocalDocsTemplate does the
// same.
int32_t DBClass::DefaultLocalDocsFolder()
{
    DebugMod::Proc trace(6101006);
    const auto rs = OpenRecordset(kProperties, 0);
    const int32_t value = GlobalDBFunctions::ReadLngField(rs->Fields().Item(QStringLiteral("DefaultLocalDocFolder")), -1);
    rs->CloseRS();
    return value;
}

int32_t DBClass::DefaultLocalDocsTemplate()
{
    DebugMod::Proc trace(6101007);
    const auto rs = OpenRecordset(kProperties, 0);
    const int32_t value =
        GlobalDBFunctions::ReadLngField(rs->Fields().Item(QStringLiteral("DefaultLocalDocTemplate")), -1);
    rs->CloseRS();
    return value;
}

// Reads the description from another file, through a connection of its own, and may be called only
// while this object has no database open. Expected failures come back as text beginning "Unable to
// read description: ", in place of the description, and are not raised.
QString DBClass::Description(const QString& path)
{
    DebugMod::Proc trace(6101008);
    WER::Assert(!m_db, QStringLiteral("DBC87483"));
    // Any entry may sit among the templates under a template's name: a
    // folder, a pipe or a device is named as such and never opened.
    if (const QString kind = GlobalX::NonFileKind(path); !kind.isEmpty())
        return QStringLiteral("Unable to read description: ") +
               GlobalX::NotAFileSentence(path, kind, QStringLiteral("database template"));
    const auto db = DAODBEngine::OpenDatabase(path, true, true, false, true, false);
    if (!db)
        return QStringLiteral("Unable to read description: ") + DAODBEngine::LastErrorDescription();
    QString text;
    try {
        // Any file may sit among the templates: one without the properties
        // row is told as unreadable, not retried as a disk error or taken
        // for a fault of the program.
        if (!GlobalDBFunctions::TableExists(*db, QStringLiteral("Properties"))) {
            // The early returns inside the try block pass by the close at the end, so each closes
            // the database itself.
            db->CloseDB();
            return QStringLiteral("Unable to read description: the file has no Properties table.");
        }
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM PROPERTIES;"), DAOConst::dbOpenDynaset);
        if (rs->IsEOF()) {
            rs->CloseRS();
            db->CloseDB();
            return QStringLiteral("Unable to read description: the file's Properties table is empty.");
        }
        // A file of a version without the column has no description.
        Err::Trap([&rs, &text] {
            text = GlobalDBFunctions::ReadStrField(rs->Fields().Item(QStringLiteral("Description")), QString());
        });
        // Reached even when the column is missing, because the trap keeps that error from leaving;
        // text is then still empty.
        rs->CloseRS();
    } catch (...) {
        // An error that is not expected goes on to the caller, but only after the file is closed.
        db->CloseDB();
        throw;
    }
    db->CloseDB();
    return text;
}

void DBClass::CheckDocumentDataSourceRevisions(bool& ok)
{
    DebugMod::Proc trace(6101009);
    // Tells only whether a database is open; the outcome of the lookups does not alter it.
    ok = m_db != nullptr;
    if (!ok)
        return;
    // Grouping gives one row for each source, however many foods use it, and foods without a
    // source are left out.
    const auto rs = OpenRecordset(QStringLiteral("SELECT FoodDSId,max(FoodDSRevision) AS Rev FROM DocFoods"
                                                 " WHERE NOT IsNull(FoodDSId) GROUP BY FoodDSId;"),
                                  0);
    // Each source's name is looked up; nothing is reported or changed.
    for (; !rs->IsEOF(); rs->MoveNext())
        Server::Instance().dsname(GlobalX::NullToLong(rs->FValue(QStringLiteral("FoodDSId")), 0));
    rs->CloseRS();
}

// ---- Database kind ---------------------------------------------------------------

int32_t DBClass::DatabaseApplicationEdition()
{
    DebugMod::Proc trace(6223001);
    if (m_applicationEdition != 0 || !m_db)
        return m_applicationEdition;
    const auto rs = OpenRecordset(kProperties, 0);
    if (!rs->IsEOF() && GlobalDBFunctions::RecordsetFieldExists(*rs, kStatusField))
        m_applicationEdition = std::max<int32_t>(0, GlobalDBFunctions::ReadIntField(rs->Fields().Item(kStatusField), 0));
    rs->CloseRS();
    return m_applicationEdition;
}

void DBClass::SetDatabaseApplicationEdition(int32_t value)
{
    DebugMod::Proc trace(6223002);
    // Zero is refused because the cache uses it for "not known".
    WER::Assert(value != 0, QStringLiteral("DBC87848432"));
    const auto rs = Connection().OpenRecordset(kProperties, DAOConst::dbOpenDynaset);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBP897897"));
    WER::Assert(GlobalDBFunctions::RecordsetFieldExists(*rs, kStatusField), QStringLiteral("DBC287387"));
    rs->Edit();
    rs->Fields().Item(kStatusField).SetValue(value);
    rs->Update();
    rs->CloseRS();
    // Set after the row is written, so that later calls to DatabaseApplicationEdition return the
    // new value without reading the table.
    m_applicationEdition = value;
}

int DBClass::AccessVersion() const
{
    DebugMod::Proc trace(6223003);
    // Compared as text: "3..." is 3, "4..." is 4, anything else 5.
    const QString version = Connection().version();
    // "3.51" sorts from "3" up to but not including "4", so it gives 3. The order is by character,
    // not by number: "12.0" sorts before "3", fails both tests and gives 5.
    if (version.compare(QLatin1String("3"), Qt::CaseInsensitive) >= 0 &&
        version.compare(QLatin1String("4"), Qt::CaseInsensitive) < 0)
        return 3;
    if (version.compare(QLatin1String("4"), Qt::CaseInsensitive) >= 0 &&
        version.compare(QLatin1String("5"), Qt::CaseInsensitive) < 0)
        return 4;
    return 5;
}

// ---- The properties dialog ---------------------------------------------------------

void DBClass::ShowPropertiesDlg(QWidget* ownerfrm, bool& IsCancelled, int32_t page, const QString& NCGroup)
{
    DebugMod::Proc trace(6103001);
    std::unique_ptr<DatabaseDialogs::PropertiesDialog> dialog = DatabaseDialogs::OpenPropertiesDialog();
    if (!dialog) {
        DatabaseTools::ShowNotAvailable(QStringLiteral("The database properties dialog"));
        // A dialog that cannot be opened counts as cancelled, so the caller does not go on as if
        // the properties had been accepted.
        IsCancelled = true;
        return;
    }
    // The database, page and nutrient group are handed over before the dialog is shown, and its
    // outcome is read only after ShowModal returns.
    dialog->SetDB(*this);
    dialog->SetCurrentTab(page);
    dialog->SetCurrentNutrientGroup(NCGroup);
    dialog->ShowModal(ownerfrm);
    IsCancelled = dialog->Cancelled();
}
