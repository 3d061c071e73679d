// Typed values of the current row, texts stored cut to their field, and
// rows copied from one recordset into another.

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvErrObj.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

namespace {

// Removes spaces only; tabs and line breaks at the end stay. A text of nothing but spaces becomes
// empty, which StoredText turns into null.
QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// The first count characters as the engine counts them (a surrogate pair
// is one), never splitting a pair.
QString LeftCharacters(const QString& text, int count)
{
    // units counts QChars and taken counts characters. For "a", an emoji and "b" with count 2,
    // units goes from 1 to 3, so the emoji is kept whole. A count of 0 gives an empty text.
    qsizetype units = 0;
    for (int taken = 0; units < text.size() && taken < count; ++taken)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units);
}

int CharacterCount(const QString& text)
{
    int count = 0;
    for (QChar c : text)
        if (!c.isLowSurrogate())
            ++count;
    return count;
}

}  // namespace

// With ErrorTrapping on, a failed read is reported and comes back as null; with it off, the error
// goes to the caller. The typed readers below go through here, so while trapping is on a missing
// field reaches them as a null.
QVariant MyRecordset::FValue(const QString& fieldName)
{
    try {
        const int index = FieldIndex(fieldName);
        if (index < 0)
            DaoErr::RaiseText(DaoErr::ItemNotFound, DaoErr::SourceRecordset,
                              DaoErr::Description(DaoErr::ItemNotFound) + QStringLiteral(" (") + fieldName +
                                  QLatin1Char(')'));
        return FieldValue(index);
    } catch (...) {
        if (!ErrorTrapping())
            throw;
        WER::ReportError(QStringLiteral("MYRECORDSET"), QStringLiteral("FValue-") + fieldName);
        return QVariant();
    }
}

QString MyRecordset::FValueStr(const QString& fieldName) { return GlobalX::NullToEmpty(FValue(fieldName)); }

int16_t MyRecordset::FValueInt(const QString& fieldName, int16_t defaultValue)
{
    return GlobalX::NullToInteger(FValue(fieldName), defaultValue);
}

int32_t MyRecordset::FValueLng(const QString& fieldName, int32_t defaultValue)
{
    return GlobalX::NullToLong(FValue(fieldName), defaultValue);
}

float MyRecordset::FValueSng(const QString& fieldName, float defaultValue)
{
    return GlobalX::NumericOrSingle(FValue(fieldName), defaultValue);
}

bool MyRecordset::FValueBool(const QString& fieldName, bool defaultValue)
{
    return GlobalX::IfError(FValue(fieldName), defaultValue);
}

float MyRecordset::FValueKvNum(const QString& fieldName) { return GlobalDBFunctions::AmountValue(FValue(fieldName)); }

void MyRecordset::SetFValueStr(const QString& fieldName, const QString& text)
{
    DebugMod::Proc trace(2107001);
    WER::Assert(m_database && m_database->isDAO(), QStringLiteral("MYR828327"));
    // The name is tested before Fields() is asked for it, so an unknown field ends in a fatal
    // error that carries its own code, with the name in the trace.
    if (FieldIndex(fieldName) < 0) {
        if (IDESwitch())
            Publics::DebugStop();
        DebugMod::MarkLineText(2107002, fieldName);
        WER::FatalError(QStringLiteral("MYR7263736"), true);
        return;
    }
    SetStr2DBStr0(Fields()[fieldName], text, false);
}

void MyRecordset::SetStr2DBStr(const QString& fieldName, const QString& text, bool allowTruncation)
{
    DebugMod::Proc trace(2107003);
    WER::Assert(m_database && m_database->isDAO(), QStringLiteral("MYR828327"));
    SetStr2DBStr0(Fields()[fieldName], text, allowTruncation);
}

void MyRecordset::SetStr2DBStr0(MyField field, const QString& text, bool)
{
    DebugMod::Proc trace(2107004);
    const int type = field.ftype();
    // Size is asked for Text fields only. StoredText ignores the 0 passed for other types, so
    // their texts are not cut.
    const QVariant stored = StoredText(type, type == DaoType::Text ? field.Size() : 0, text);
    if (stored.isNull()) {
        field.SetValue(QVariant());
        return;
    }
    try {
        field.SetValue(stored);
    } catch (const KvError& e) {
        // Only a text that is too long is handled here by cutting. Other errors are raised again
        // with the field's name added, so that the report shows which field failed.
        if (e.Number() != DaoErr::FieldTooSmall) {
            const KvErrObj error;
            error.Raise(QStringLiteral("DC61-") + field.name());
        }
        const int size = field.Size();
        if (DevEnvSwitch())
            GlobalX::ShowWarning(QStringLiteral("Warning: String too long to be saved, and will be trimmed.\n\nField=") +
                                     field.name() + QStringLiteral("  String=") + text +
                                     QStringLiteral("\n\n Max.Length=") + QString::number(size),
                                 QString());
        const QString cut = LeftCharacters(text, size);
        // An empty result is stored as null, as in StoredText, so both paths leave the same value
        // for "no text".
        field.SetValue(cut.isEmpty() ? QVariant() : QVariant(cut));
    }
}

// Blanks are removed before the length is measured, so they do not use up the field: "abc  " fits
// a size of 3 unchanged, while "abcd" is cut to "abc". Blank text gives null, never an empty
// string.
QVariant MyRecordset::StoredText(int type, int size, const QString& text)
{
    QString stored = WithoutTrailingBlanks(text);
    if (stored.isEmpty())
        return QVariant();
    if (type == DaoType::Text && size < CharacterCount(stored))
        stored = LeftCharacters(stored, size);
    return stored;
}

// Overwrites values the target already has; CopyRowFrom2 fills only fields that are still null.
// Both pass their flags on to CopyRow.
void MyRecordset::CopyRowFrom(MyRecordset& fromRecordset, bool ignoreIfMissing, bool ignoreIfNull, bool ignoreIfFalse)
{
    DebugMod::Proc trace(2107005);
    CopyRow(fromRecordset, ignoreIfMissing, ignoreIfNull, ignoreIfFalse, false);
}

void MyRecordset::CopyRowFrom2(MyRecordset& fromRecordset, bool ignoreIfMissing, bool ignoreIfNull, bool ignoreIfFalse)
{
    DebugMod::Proc trace(2107006);
    CopyRow(fromRecordset, ignoreIfMissing, ignoreIfNull, ignoreIfFalse, true);
}

// Goes through the target's fields and finds each by name in the source, so the order of fields
// may differ and fields that only the source has are passed over.
void MyRecordset::CopyRow(MyRecordset& fromRecordset, bool ignoreIfMissing, bool ignoreIfNull, bool ignoreIfFalse,
                          bool onlyIntoNull)
{
    MyFields source = fromRecordset.Fields();
    MyFields target = Fields();
    for (int i = 0; i < FieldCount(); ++i) {
        const QString name = FieldAt(i).name;
        if (!source.Exists(name)) {
            if (ignoreIfMissing)
                continue;
            WER::FatalError(QStringLiteral("MYR82738273-") + name, true);
            continue;
        }
        const QVariant value = source[name].value();
        bool keep = !(ignoreIfNull && value.isNull());
        // Only a real Bool that is false is skipped; a numeric 0 is copied. A null is still copied
        // if ignoreIfNull is off, since it is not of type Bool.
        if (ignoreIfFalse) {
            if (!keep)
                continue;
            if (value.typeId() == QMetaType::Bool)
                keep = value.toBool();
        }
        if (!keep)
            continue;
        if (onlyIntoNull && !target[name].value().isNull())
            continue;
        // This check compares the declared sizes, not the value at hand, so in development a
        // target field that is too narrow shows up even while the texts are short.
        if (IDESwitch() && FieldAt(i).type == DaoType::Text) {
            const int sourceIndex = fromRecordset.FieldIndex(name);
            const MyRecordset::FieldInfo& from = fromRecordset.FieldAt(sourceIndex);
            WER::Assert(from.type != DaoType::Text || FieldAt(i).size >= from.size,
                        QStringLiteral("MR87128732- ") + name);
        }
        target[name].SetValue(value);
    }
}

QString MyRecordset::GuidText(const QString& text)
{
    DebugMod::Proc trace(2107007);
    WER::Assert(text.left(7).compare(QLatin1String("{guid {"), Qt::CaseInsensitive) == 0, QStringLiteral("MYR99293821"));
    // Drops the six characters "{guid " in front and the last closing brace: "{guid {X}}" has 10
    // characters, so mid(6, 3) gives "{X}", with the inner braces kept.
    return text.mid(6, text.size() - 7);
}

void MyRecordset::CopyDAOFieldValue(MyRecordset& destination, MyRecordset& source, const QString& fieldName)
{
    DebugMod::Proc trace(2107008);
    Err::Clear();
    if (Err::Trap([&] { destination.Fields()[fieldName].SetValue(source.Fields()[fieldName].value()); }))
        return;
    const int number = Err::Current().number;
    // A field missing in the source makes the destination null. If the destination lacks it, this
    // second access is not trapped, and the error reaches the caller.
    if (number == DaoErr::ItemNotFound) {
        destination.Fields()[fieldName].SetValue(QVariant());
        return;
    }
    WER::FatalError(QStringLiteral("DAOR48732874-") + QString::number(number), true);
}
