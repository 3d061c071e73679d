// Changes of a field's type or size that keep its values: a temporary
// field of the new type is added, the values copied over with one UPDATE,
// the old field deleted and the temporary field given the old name. At
// every moment the values are in the field, the temporary field or both,
// and each conversion first completes what an interrupted run left.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "data/DBClassSchema.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/RecordReads.h"

namespace {

using DBClassSchema::kDocuments;

// One field changed through its temporary field.
struct Conversion {
    QString table;
    QString field;
    QString temporary;
    int type = 0;
    int size = 0;               // Text only
    bool zeroLengthAllowed = true;
    QString copySql;            // fills the temporary field from the field
};

// Recovery of a run stopped after the field was deleted: the temporary
// field takes the name back (an error when neither is there).
void RecoverField(MyTableDef& table, const Conversion& c)
{
    if (!table.Fields().Exists(c.field))
        table.Fields().Item(c.temporary).SetName(c.field);
}

// Ignores the error of a leftover that is not there.
void DeleteIfThere(const std::function<void()>& deletion)
{
    try {
        deletion();
    } catch (const KvError&) {
    }
}

// Adds the temporary field, copies the values, deletes the field and names
// the temporary field after it: the field then stands last in its table.
void Convert(MyDatabase& db, MyTableDef& table, const Conversion& c)
{
    MyField temporary = c.type == DaoType::Text ? table.CreateField(c.temporary, c.type, c.size)
                                                : table.CreateField(c.temporary, c.type);
    if (!c.zeroLengthAllowed)
        temporary.SetAllowZeroLength(false);
    table.Fields().Append(temporary);
    db.Execute(c.copySql);
    table.Fields().Delete(c.field);
    table.Fields().Item(c.temporary).SetName(c.field);
}

}  // namespace

void DBClass::ConvertMapToField(MyDatabase& db)
{
    DebugMod::Proc trace(5122001);
    const Conversion c{kDocuments, QStringLiteral("MapTo"), QStringLiteral("MapTo2"), DaoType::Text, 30, true,
                       QStringLiteral("Update Documents SET MapTo2=MapTo;")};
    MyTableDef table = db.TableDefs().Item(c.table);
    RecoverField(table, c);
    DeleteIfThere([&] { table.Indexes().Delete(QStringLiteral("MapToIdx")); });
    DeleteIfThere([&] { table.Fields().Delete(c.temporary); });
    Convert(db, table, c);
    auto index = table.CreateIndex(QStringLiteral("MapToIdx"));
    index->AppendField(index->CreateField(c.field));
    table.Indexes().Append(index);
}

void DBClass::ConvertIListSubIngredientStatementToMemo(MyDatabase& db)
{
    DebugMod::Proc trace(5122002);
    const Conversion c{kDocuments, QStringLiteral("IlistSubIngredientStatement"),
                       QStringLiteral("IlistSubIngredientStatement2"), DaoType::Memo, 0, true,
                       QStringLiteral("Update Documents SET IlistSubIngredientStatement2=IlistSubIngredientStatement;")};
    MyTableDef table = db.TableDefs().Item(c.table);
    RecoverField(table, c);
    if (table.Fields().Item(c.field).ftype() == DaoType::Memo)
        return;
    if (DevEnvSwitch() && !GlobalX::AskQuestion(QStringLiteral("Fix IngredientStatement field length problem?")))
        return;
    if (table.Fields().Exists(c.temporary))
        DeleteIfThere([&] { table.Fields().Delete(c.temporary); });
    Convert(db, table, c);
}

void DBClass::ConvertDocFoodsValueToSingle(MyDatabase& db)
{
    DebugMod::Proc trace(5122003);
    const Conversion c{QStringLiteral("DocFoods"), QStringLiteral("Value"), QStringLiteral("Value2"), DaoType::Single,
                       0, true, QStringLiteral("UPDATE DocFoods SET Value2=[Value];")};
    MyTableDef table = db.TableDefs().Item(c.table);
    RecoverField(table, c);
    if (table.Fields().Item(c.field).ftype() == DaoType::Single)
        return;
    Convert(db, table, c);
}

void DBClass::ConvertPreparationInstructionsToText(MyDatabase& db)
{
    DebugMod::Proc trace(5122004);
    // Text of up to 255 characters is kept whole; longer text keeps its
    // first 255, and an empty text becomes Null as the Text field stores it.
    const Conversion c{kDocuments, QStringLiteral("PreparationInstructions"), QStringLiteral("PreparationInstructions2"),
                       DaoType::Text, 255, false,
                       QStringLiteral("UPDATE Documents SET PreparationInstructions2=Left(RTrim(PreparationInstructions),"
                                      "255) WHERE Len(RTrim(PreparationInstructions)) > 0;")};
    MyTableDef table = db.TableDefs().Item(c.table);
    RecoverField(table, c);
    if (table.Fields().Item(c.field).ftype() != DaoType::Memo)
        return;
    QStringList cut;
    const auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Name FROM Documents WHERE Len(RTrim(PreparationInstructions)) > 255 ORDER BY Name;"),
        DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        cut << RecordReads::Str(*rs, QStringLiteral("Name"));
    rs->CloseRS();
    DeleteIfThere([&] { table.Fields().Delete(c.temporary); });
    Convert(db, table, c);
    QString text = QStringLiteral("Changed type for PreparationInstructions field from memo to text(255)");
    if (cut.isEmpty())
        text += QStringLiteral("; no text was cut.");
    else
        text += QStringLiteral("; the preparation instructions of these documents were cut to 255 characters: ") +
                cut.join(QStringLiteral(", ")) + QStringLiteral(".");
    GlobalX::ShowWarning(text);
}
