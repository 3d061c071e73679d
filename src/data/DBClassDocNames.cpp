// Document name capitalisation: a capital at the start of every word of a
// name, applied to one text or to every document of the open database.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/VariantConvert.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

namespace {

// The characters after which a new word begins.
const QString kWordSeparators = QStringLiteral("-;&/:[( ,");

// A Null name cannot be capitalised; the pass stops there with the
// conversion error, the rows before it already rewritten.
QString NameText(const QVariant& value)
{
    if (value.isNull())
        VariantConvert::RaiseRuntimeError(94);
    return value.toString();
}

}  // namespace

QString DBClass::SetICapW(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString result = text;
    result[0] = result[0].toUpper();
    for (qsizetype i = 1; i < result.size(); ++i)
        if (kWordSeparators.contains(result[i - 1]))
            result[i] = result[i].toUpper();
    return result;
}

void DBClass::UpdateCapsForDocNames()
{
    DebugMod::Proc trace(6233002);
    BackupForTool();
    const auto documents = OpenRecordset(QStringLiteral("Documents"), DAOConst::dbOpenTable);
    for (; !documents->IsEOF(); documents->MoveNext()) {
        const QString name = SetICapW(NameText(documents->FValue(QStringLiteral("Name"))));
        documents->Edit();
        documents->Fields().Item(QStringLiteral("Name")).SetValue(name);
        documents->Update();
    }
    documents->CloseRS();
}

void DBClass::ListDocumentNames(QStringList& names)
{
    DebugMod::Proc trace(6233003);
    const auto documents =
        Connection().OpenRecordset(QStringLiteral("SELECT Name  FROM Documents;"), DAOConst::dbOpenDynaset);
    names = QStringList{QString()};
    for (; !documents->IsEOF(); documents->MoveNext())
        names.append(documents->FValueStr(QStringLiteral("Name")));
    documents->CloseRS();
}
