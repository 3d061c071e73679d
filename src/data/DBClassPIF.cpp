// The document library tables of schema version 13: which documents are
// linked to entries of a PIF document library on a web site, which library
// entries are new, and the configurations under which a library is
// watched. Nothing here links documents or watches a library: the tables
// keep their shape for files that carry them, and the monitor's operations
// do nothing.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyTableDefs.h"

#include <vector>

namespace {

struct LibraryField {
    const char* name;
    int type;
    int size = 0;
};

struct LibraryTable {
    const char* name;
    std::vector<LibraryField> fields;
    std::vector<const char*> key;
};

// In the order they are made; the primary index "PrimaryKey" over key.
const std::vector<LibraryTable>& LibraryTables()
{
    static const std::vector<LibraryTable> tables = {
        {"DocPIFInfo",
         {{"DocID", DaoType::Long},
          {"IsActiveSPPIFDocument", DaoType::Boolean},
          {"SPDocLibURL", DaoType::Text, 255},
          {"SPDocID", DaoType::Long},
          {"SPDocName", DaoType::Text, 255},
          {"LastModifiedBySoftwareAgent", DaoType::Long},
          {"SPDocVersion", DaoType::Text, 20},
          {"LocalDocVersion", DaoType::Text, 20},
          {"DeletedFromDocLib", DaoType::Boolean},
          {"SynchAction", DaoType::Long},
          {"Ignore", DaoType::Boolean}},
         {"DocID"}},
        {"NewPIFDocuments",
         {{"SPDocLibURL", DaoType::Text, 255},
          {"SPDocId", DaoType::Long},
          {"SPDocName", DaoType::Text, 255},
          {"SPDocVersion", DaoType::Text, 20},
          {"SynchAddNew", DaoType::Boolean},
          {"Ignore", DaoType::Boolean}},
         {"SPDocLibURL", "SPDocID"}},
        // The password column is a schema field only: nothing in this
        // program writes or reads a library password.
        {"PIFConfigurations",
         {{"ConfigID", DaoType::Long},
          {"ConfigName", DaoType::Text, 255},
          {"SPDocLibURL", DaoType::Text, 255},
          {"SPAuthenticationType", DaoType::Long},
          {"SPSiteUserName", DaoType::Text, 50},
          {"SPSitePassword", DaoType::Text, 50},
          {"Active", DaoType::Boolean},
          {"AutoCheckForChanges", DaoType::Boolean},
          {"AutoCheckForChangesInterval", DaoType::Long}},
         {"ConfigId"}},
    };
    return tables;
}

void CreateLibraryTable(MyDatabase& db, const LibraryTable& spec)
{
    MyTableDef table = db.CreateTableDef(QString::fromLatin1(spec.name));
    for (const LibraryField& f : spec.fields) {
        const QString name = QString::fromLatin1(f.name);
        table.Fields().Append(f.size > 0 ? table.CreateField(name, f.type, f.size) : table.CreateField(name, f.type));
    }
    auto index = table.CreateIndex(QStringLiteral("PrimaryKey"));
    for (const char* field : spec.key)
        index->AppendField(index->CreateField(QString::fromLatin1(field)));
    index->SetPrimary(true);
    table.Indexes().Append(index);
    db.TableDefs().Append(table);
}

}  // namespace

bool DBClass::UpgradeToVersion13(bool& success)
{
    DebugMod::Proc trace(5152001);
    Q_UNUSED(success);
    MyDatabase& db = Connection();
    WER::Assert(ReadSchemaVersion() == 12 || DevEnvSwitch(), QStringLiteral("DBC83821837"));
    if (ReadSchemaVersion() == 12) {
        // Tables left by an interrupted earlier attempt are made again empty.
        for (const LibraryTable& table : LibraryTables())
            if (HasTable(QString::fromLatin1(table.name)))
                db.TableDefs().Delete(QString::fromLatin1(table.name));
    } else {
        WER::Assert(DevEnvSwitch(), QStringLiteral("DBC283782371"));
        for (const LibraryTable& table : LibraryTables())
            WER::Assert(HasTable(QString::fromLatin1(table.name)), QStringLiteral("DBC23828378"));
        if (!GlobalX::AskQuestionNoByDefault(QStringLiteral("Replace PIF SP tables?")))
            return false;
        for (const LibraryTable& table : LibraryTables())
            db.TableDefs().Delete(QString::fromLatin1(table.name));
    }
    for (const LibraryTable& table : LibraryTables())
        CreateLibraryTable(db, table);
    if (ReadSchemaVersion() < 13)
        WriteSchemaVersion(db, 13);
    return false;
}

void DBClass::InitPIFMonitor() {}

void DBClass::StartPIFMonitor() {}

void DBClass::StopPIFMonitor() {}

void DBClass::mPIFMonitor_CheckForChangesCompleted(const QVariant& result)
{
    Q_UNUSED(result);
}

void DBClass::mPIFMonitor_Error(const QString& text)
{
    Q_UNUSED(text);
}
