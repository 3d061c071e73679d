// The check list tables of a database and the writer of one changed field
// of a comparison.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClassSchema.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyIndexes.h"
#include "db/MyTableDefs.h"

#include <QListWidget>
#include <QTextStream>

namespace {

// Adds the two check list tables to the open database where they are absent, and reports a changed
// value as text lines. Table creation builds a definition in memory, fields first and then the
// primary key, and hands it to a shared append step that deals with errors itself. The change
// writer is independent of this: it compares two values as text and sends the lines to a list and,
// if given, a stream.
const QString kCheckLists = QStringLiteral("CheckLists");
const QString kCheckListNodes = QStringLiteral("CheckListNodes");
using DBClassSchema::kPrimaryKey;
// Longer values get a line each, so the report stays readable.
constexpr qsizetype kShortOldValue = 10;
constexpr qsizetype kShortNewValue = 20;

// The order of columns becomes the order of the fields in the key. The index joins the definition
// only, so this has to run before the table is appended to the database.
void AppendPrimaryKey(MyTableDef& table, const QStringList& columns)
{
    auto index = table.CreateIndex(kPrimaryKey);
    for (const QString& column : columns)
        index->AppendField(index->CreateField(column));
    index->SetPrimary(true);
    table.Indexes().Append(index);
}

// A Null value compares and reads as the empty text.
using VariantConvert::TextOrEmpty;

}  // namespace

// Each table is tested by itself, so a database that has just one of them gains the other. A table
// that exists is left as it is, whatever its fields.
void DBClass::CreateCheckListTables()
{
    DebugMod::Proc trace(6225001);
    MyDatabase& db = Connection();
    if (!HasTable(kCheckLists)) {
        MyTableDef table = db.CreateTableDef(kCheckLists);
        GlobalDBFunctions::AddLngField(table, QStringLiteral("CLID"), false, true, false);
        GlobalDBFunctions::AddTextField(table, QStringLiteral("CLType"), QString(), 1, false, false);
        GlobalDBFunctions::AddTextField(table, QStringLiteral("Name"), QString(), 50, false, false);
        AppendPrimaryKey(table, {QStringLiteral("ClID")});
        AppendTableDef(table);
    }
    if (!HasTable(kCheckListNodes)) {
        MyTableDef table = db.CreateTableDef(kCheckListNodes);
        GlobalDBFunctions::AddLngField(table, QStringLiteral("CLID"), false, true, false);
        GlobalDBFunctions::AddIntField(table, QStringLiteral("Seq"), 0, false, false);
        GlobalDBFunctions::AddIntField(table, QStringLiteral("Level"), 0, false, false);
        GlobalDBFunctions::AddTextField(table, QStringLiteral("FullName"), QString(), 50, false, false);
        GlobalDBFunctions::AddTextField(table, QStringLiteral("Description"), QString(), 255, false, false);
        GlobalDBFunctions::AddTextField(table, QStringLiteral("ShortName"), QString(), 50, false, false);
        GlobalDBFunctions::AddTextField(table, QStringLiteral("PathName"), QString(), 255, false, false);
        GlobalDBFunctions::AddLngField(table, QStringLiteral("FoodID"), false, false, false);
        GlobalDBFunctions::AddBoolField(table, QStringLiteral("IsPass1"), false, false, false);
        // The key is the pair: two lists may both have a node with Seq 1, but one list cannot have
        // it twice.
        AppendPrimaryKey(table, {QStringLiteral("ClID"), QStringLiteral("Seq")});
        AppendTableDef(table);
    }
}

// A failed append is not passed on to the caller, which carries on with its next table.
void DBClass::AppendTableDef(const MyTableDef& tabledef)
{
    DebugMod::Proc trace(6225002);
    if (Err::Trap([&] { Connection().TableDefs().Append(tabledef); }))
        return;
    // The error number ends the assertion's code, so error 3010 gives DBC87487-3010. In the
    // development environment the failure passes silently.
    if (!DevEnvSwitch())
        WER::Assert(false, QStringLiteral("DBC87487-") + QString::number(Err::Current().number));
    Err::Clear();
}

// The flag changed is set to true here but never to false, so a caller can run several fields
// through one flag and must initialise it. Without a list nothing is compared or written, not even
// to the stream.
void DBClass::AddChangeLine(QListWidget* list, QTextStream* stream, int32_t docId, const QVariant& oldValue,
                            const QVariant& newValue, const QString& fieldName, bool& changed)
{
    if (!list)
        return;
    const QString oldText = TextOrEmpty(oldValue);
    const QString newText = TextOrEmpty(newValue);
    // A difference in case alone is no change: "Milk" against "milk" writes nothing.
    if (oldText.compare(newText, Qt::CaseInsensitive) == 0)
        return;
    changed = true;
    QStringList lines;
    // An old value of 10 characters with a new one of 20 still shares one line; an old value of 11
    // gives three.
    if (oldText.size() > kShortOldValue || newText.size() > kShortNewValue)
        lines << QLatin1Char('\t') + fieldName << QStringLiteral("\t\tOld=") + oldText
              << QStringLiteral("\t\tNew=") + newText;
    else
        lines << QLatin1Char('\t') + fieldName + QStringLiteral(": Old=") + oldText + QStringLiteral(" New=") + newText;
    for (const QString& line : lines) {
        if (stream)
            *stream << line << '\n';
        // The list given to the constructor takes the item in and owns it. Every line of a change
        // carries the docId, so any of the three leads to the document.
        auto* item = new QListWidgetItem(line, list);
        item->setData(Qt::UserRole, docId);
    }
}
