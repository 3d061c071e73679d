// Tools that change a whole database rather than one document: the
// anonymiser, the tags of inline recipes in food records, and the two
// widenings of text columns that the schema upgrade runs.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/VariantConvert.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

namespace {

// What the anonymiser writes over free text.
const QString kPlaceholder = QStringLiteral("xxx xxxx xxxx xxxx xxxx");
// The quick code of a row that is an ingredient of the inline recipe above it.
const QString kIngredientCode = QStringLiteral("- ");
constexpr int kWideText = 255;

using VariantConvert::TextOrEmpty;

// The text as a Text field of that size stores it: trailing blanks
// trimmed, cut to the size.
QString StoredText(const QString& text, int size)
{
    QString stored = text;
    while (stored.endsWith(QLatin1Char(' ')))
        stored.chop(1);
    return stored.left(size);
}

bool IsIngredientRow(MyRecordset& rs)
{
    return TextOrEmpty(rs.FValue(QStringLiteral("Reserved5"))).startsWith(kIngredientCode);
}

// Writes the recipe's name into the row's Description when it holds
// something else; an empty name leaves it Null.
void TagRow(MyRecordset& rs, const QString& name)
{
    MyField description = rs.Fields().Item(QStringLiteral("Description"));
    const QString stored = TextOrEmpty(description.value());
    if (stored.compare(StoredText(name, description.Size()), Qt::CaseInsensitive) == 0)
        return;
    rs.Edit();
    GlobalDBFunctions::SetStrField(rs.Fields().Item(QStringLiteral("Description")), name);
    rs.Update();
}

// Replaces the column by one of the same type 255 characters wide, its
// values kept; the new column comes last in the table.
void WidenColumn(DBClass& database, MyTableDef& table, const QString& column)
{
    const QString wide = column + QLatin1Char('2');
    const int type = table.Fields().Item(column).ftype();
    table.Fields().Append(table.CreateField(wide, type, kWideText));
    database.Execute(QStringLiteral("UPDATE %1 SET %2 = %3;").arg(table.name(), wide, column));
}

void RenameWidened(MyTableDef& table, const QString& column)
{
    table.Fields().Delete(column);
    table.Fields().Item(column + QLatin1Char('2')).SetName(column);
}

}  // namespace

QString DBClass::Obfuscate()
{
    DebugMod::Proc trace(6234001);
    const QString backup = BackupForTool();
    MyDatabase& db = Connection();
    // All or nothing: a failure part way leaves the database as it was.
    const int depth = db.TransactionDepth();
    BeginTrans();
    try {
        const auto documents = db.OpenRecordset(
            QStringLiteral("SELECT ID, Name, BasedOnTemplateID FROM Documents WHERE FolderID<>? ORDER BY ID"),
            DAOConst::dbOpenDynaset, false, {templatesfolderid()});
        int32_t n = 1;
        for (; !documents->IsEOF(); documents->MoveNext()) {
            const QString templateName =
                DocName(VariantConvert::ToLong(documents->FValue(QStringLiteral("BasedOnTemplateID"))));
            documents->Edit();
            GlobalDBFunctions::SetStrField(documents->Fields().Item(QStringLiteral("Name")),
                                           templateName + QLatin1Char(' ') + QString::number(n));
            documents->Update();
            ++n;
        }
        documents->CloseRS();
        for (const char* column : {"Description", "Notes", "SourceID", "SourceID2"})
            db.Execute(QStringLiteral("UPDATE Documents SET %1 = ? WHERE NOT %1 IS NULL;").arg(QString::fromLatin1(column)),
                       {kPlaceholder}, DAOConst::dbFailOnError);
        // A person's name, birth date and the user who made a document say
        // who they are: an anonymised database keeps none of them.
        const MyTableDef table = db.TableDefs().Item(QStringLiteral("Documents"));
        for (const char* column : {"FirstName", "DOB", "UserName"})
            if (GlobalDBFunctions::FieldExists(table, QString::fromLatin1(column)))
                Execute(QStringLiteral("UPDATE Documents SET %1 = NULL;").arg(QString::fromLatin1(column)));
        CommitTrans();
    } catch (...) {
        while (db.TransactionDepth() > depth)
            Rollback(true);
        throw;
    }
    return backup;
}

void DBClass::ReportRecipes()
{
    DebugMod::Proc trace(6234002);
    MyDatabase& db = Connection();
    const auto heads = db.OpenRecordset(
        QStringLiteral("SELECT Id, SeqNo, Day, Meal, Reserved5, FoodName, Description FROM DocFoods WHERE NOT "
                       "FoodName IS NULL AND NOT Reserved5 IS NULL AND NOT Reserved5 LIKE '- *' ORDER BY Id,SeqNo"),
        DAOConst::dbOpenDynaset);
    for (; !heads->IsEOF(); heads->MoveNext()) {
        QString name = heads->FValueStr(QStringLiteral("FoodName"));
        // Only rows of the head's own document, day and meal belong to it.
        const auto rows = db.OpenRecordset(
            QStringLiteral("SELECT * FROM DocFoods WHERE Id=? AND SeqNo>? AND '' & Day=? AND '' & Meal=? ORDER BY "
                           "Id,SeqNo"),
            DAOConst::dbOpenDynaset, false,
            {heads->FValue(QStringLiteral("Id")), heads->FValue(QStringLiteral("SeqNo")),
             TextOrEmpty(heads->FValue(QStringLiteral("Day"))), TextOrEmpty(heads->FValue(QStringLiteral("Meal")))});
        if (!rows->IsEOF() && IsIngredientRow(*rows)) {
            for (; !rows->IsEOF() && IsIngredientRow(*rows); rows->MoveNext())
                TagRow(*rows, name);
        } else {
            name.clear();
        }
        rows->CloseRS();
        TagRow(*heads, name);
    }
    heads->CloseRS();
}

void DBClass::WidenDocFoodsQty()
{
    DebugMod::Proc trace(6234003);
    MyTableDef foods = Connection().TableDefs().Item(QStringLiteral("DocFoods"));
    const QString qty = QStringLiteral("Qty");
    if (foods.Fields().Item(qty).Size() == kWideText)
        return;
    WidenColumn(*this, foods, qty);
    RenameWidened(foods, qty);
}

void DBClass::WidenDocMeasuresMeasure()
{
    DebugMod::Proc trace(6234004);
    MyTableDef measures = Connection().TableDefs().Item(QStringLiteral("DocMeasures"));
    const QString measure = QStringLiteral("Measure");
    if (measures.Fields().Item(measure).Size() == kWideText)
        return;
    WidenColumn(*this, measures, measure);
    // A file that lacks one of the two indexes is widened all the same.
    for (const QString& index : {QStringLiteral("PrimaryKey"), measure})
        if (measures.Indexes().Exists(index))
            measures.Indexes().Delete(index);
    RenameWidened(measures, measure);
    auto key = measures.CreateIndex(QStringLiteral("PrimaryKey"));
    key->AppendField(key->CreateField(QStringLiteral("Id")));
    key->AppendField(key->CreateField(measure));
    key->SetPrimary(true);
    measures.Indexes().Append(key);
    auto byMeasure = measures.CreateIndex(QStringLiteral("Measures"));
    byMeasure->AppendField(byMeasure->CreateField(measure));
    measures.Indexes().Append(byMeasure);
}
