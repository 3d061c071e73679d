// The label settings of a database: one table, LabelProperties, made here
// or brought up to date; the label model fills and reads its row.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClassSchema.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyTableDefs.h"

namespace {

using DBClassSchema::kLabelProperties;

// The columns of a new table, in order: a Text size of 0 means no Text.
struct PropertyColumn {
    const char* name;
    int type;
    int size;
    // Read for Boolean columns only; AddColumn ignores it for the other types.
    bool defaultTrue;
};

// A row added here reaches new tables only. A table that already exists gets just the columns that
// CreateLabelPropertiesTable names itself. The "Name" row must stay, as the primary key is built
// on it.
const PropertyColumn kColumns[] = {
    {"Name", DaoType::Text, 255, false},
    {"ShowTitle", DaoType::Boolean, 0, true},
    {"ShowIngredientStatement", DaoType::Boolean, 0, true},
    {"ShowStorageInstructions", DaoType::Boolean, 0, true},
    {"ShowNIP", DaoType::Boolean, 0, true},
    {"ShowUserInfo", DaoType::Boolean, 0, true},
    {"IsV338Label", DaoType::Boolean, 0, false},
    {"IsShowLessThan", DaoType::Boolean, 0, true},
    {"IsShowCalories", DaoType::Boolean, 0, true},
    {"IsShowMMOLS", DaoType::Boolean, 0, true},
    {"IsUseRoundingRules", DaoType::Boolean, 0, true},
    {"IsShowNIPGridlines", DaoType::Boolean, 0, true},
    {"FontName", DaoType::Text, 50, false},
    {"FontBold", DaoType::Boolean, 0, false},
    {"FontItalic", DaoType::Boolean, 0, false},
    {"FontSize", DaoType::Single, 0, false},
    {"IngredientStatementCase", DaoType::Integer, 0, false},
    {"NutrientCase", DaoType::Integer, 0, false},
    {"StorageInstructionsCase", DaoType::Integer, 0, false},
};

// Adds one row of kColumns to a table definition that is still being built, so no column is
// expected to be there already. The size counts for Text alone: "FontName" becomes a Text of 50.
void AddColumn(MyTableDef& table, const PropertyColumn& column)
{
    const QString name = QString::fromLatin1(column.name);
    switch (column.type) {
    case DaoType::Text:
        GlobalDBFunctions::AddTextField(table, name, QString(), static_cast<int16_t>(column.size), false, false);
        break;
    case DaoType::Boolean:
        GlobalDBFunctions::AddBoolField(table, name, column.defaultTrue, false, false);
        break;
    case DaoType::Single:
        GlobalDBFunctions::AddSngField(table, name, false, false);
        break;
    // The Integer rows, such as "NutrientCase", come here. So would a type without a case of its
    // own, so a new type in kColumns needs its case first.
    default:
        GlobalDBFunctions::AddIntField(table, name, QVariant(), false, false);
        break;
    }
}

}  // namespace

bool DBClass::HasTable(const QString& name) const
{
    DebugMod::Proc trace(6220002);
    return Connection().TableDefs().Exists(name);
}

bool DBClass::HasColumn(const QString& table, const QString& column) const
{
    return GlobalDBFunctions::ColumnExists(Connection(), table, column);
}

// Completes an existing table or builds a new one from kColumns. Calling it again on a complete
// table changes nothing.
void DBClass::CreateLabelPropertiesTable(MyDatabase& db)
{
    DebugMod::Proc trace(6220001);
    if (HasTable(kLabelProperties)) {
        MyTableDef table = Connection().TableDefs().Item(kLabelProperties);
        // This one column stands for all three. It is added last, so a run that stops before it
        // leaves the test true, and the next call goes through the three again; the two Boolean
        // columns therefore accept being there already.
        if (!GlobalDBFunctions::FieldExists(table, QStringLiteral("StorageInstructionsCase"))) {
            GlobalDBFunctions::AddBoolField(table, QStringLiteral("IsShowNIPGridlines"), true, true, false);
            GlobalDBFunctions::AddBoolField(table, QStringLiteral("ShowStorageInstructions"), false, true, false);
            GlobalDBFunctions::AddIntField(table, QStringLiteral("StorageInstructionsCase"), QVariant(), false, false);
        }
    } else {
        MyTableDef table = db.CreateTableDef(kLabelProperties);
        for (const PropertyColumn& column : kColumns)
            AddColumn(table, column);
        // The key goes into the definition before the append, so the table is created with it.
        // Being primary, it allows one row per "Name".
        auto index = table.CreateIndex(QStringLiteral("PrimaryKey"));
        index->AppendField(index->CreateField(QStringLiteral("Name")));
        index->SetPrimary(true);
        table.Indexes().Append(index);
        if (!DevEnvSwitch()) {
            db.TableDefs().Append(table);
        } else {
            try {
                db.TableDefs().Append(table);
            } catch (const KvError& error) {
                // An append refused because the table is there already is passed over; any other
                // error fails here with its number in the code.
                WER::Assert(error.Number() == DaoErr::TableExists,
                            QStringLiteral("DBC76324-") + QString::number(error.Number()));
            }
        }
    }
    // Checked on both paths, and so also after a passed-over append.
    WER::Assert(HasTable(kLabelProperties), QStringLiteral("DBC9493984"));
}
