// The document files of the program's first version, read into a new
// document, and the recovery copy of a document's named values.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/BinaryCodec.h"
#include "data/DBClass.h"
#include "docmodel/LegacyDocumentFile.h"
#include "nutrition/NutList.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

namespace {

// The first field of a recovery copy (hex 776BD3).
constexpr int32_t kRecoveryMagic = 7826387;

// The template a file of the extension becomes a document of; "" for an
// extension of no document file.
QString TemplateForExtension(const QString& extension)
{
    // Extensions are compared without regard to case, so "kvd" and "KVD" both give Food Record.
    // KVR and KVF share the Recipe template.
    if (extension.compare(QLatin1String("KVD"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Food Record");
    if (extension.compare(QLatin1String("KVR"), Qt::CaseInsensitive) == 0 ||
        extension.compare(QLatin1String("KVF"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Recipe");
    // The empty name is the signal OpenFile tests for: it tells the user the extension cannot be
    // opened and returns without touching the document.
    return QString();
}

// Reads the file in one piece as raw bytes. A missing file and one that exists but cannot be
// opened raise different error numbers; both messages quote the path as the caller gave it, not
// the converted form used for the disk.
QByteArray ReadWholeFile(const QString& path)
{
    QFile file(GlobalX::FileSystemPath(path));
    if (!file.exists())
        Err::Raise(ErrNo::FileNotFound, LegacyDocumentFile::ErrorSource(),
                   QStringLiteral("The file ") + path + QStringLiteral(" does not exist."));
    if (!file.open(QIODevice::ReadOnly))
        Err::Raise(ErrNo::PathFileAccess, LegacyDocumentFile::ErrorSource(),
                   QStringLiteral("The file ") + path + QStringLiteral(" cannot be read: ") + file.errorString());
    return file.readAll();
}

// ---- Values in their stored form ------------------------------------------------------

[[noreturn]] void RaiseNoStoredForm(const QString& name, const QVariant& value)
{
    // This call must not come back: the switches in TaggedArray and Tagged end in it without a
    // return value.
    Err::Raise(ErrNo::TypeMismatch, LegacyDocumentFile::ErrorSource(),
               QStringLiteral("The value ") + name + QStringLiteral(" (") + VariantKind::TypeNameOf(value) +
                   QStringLiteral(") has no form the recovery copy can hold."));
}

double OleDate(const QVariant& value)
{
    // A value holding only a date is taken at the start of that day; any other value goes through
    // its date-and-time form.
    const QDateTime when = value.metaType().id() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
    return BinaryCodec::DateTimeToOleDate(when);
}

// Builds a stored array whose elements share one numeric type. Vector must be one of the vector
// types TaggedValue's data can hold, and convert must yield its element type. A Long array with
// lower bound 1 and items 5 and 7 becomes type Array | Long, lower bound 1, data {5, 7}; an empty
// array keeps its type and bound.
template <typename Vector, typename Convert>
TaggedValue NumberArray(uint16_t elementType, const VariantArray& array, Convert convert)
{
    Vector numbers;
    numbers.reserve(static_cast<size_t>(array.items.size()));
    for (const QVariant& item : array.items)
        numbers.push_back(convert(item));
    TaggedValue tagged;
    tagged.type = VarType::Array | elementType;
    tagged.lowerBound = array.lowerBound;
    tagged.data = std::move(numbers);
    return tagged;
}

// Declared ahead because the two functions call each other: an array of variants may hold further
// arrays.
TaggedValue Tagged(const QString& name, const QVariant& value);

TaggedValue TaggedArray(const QString& name, const QVariant& value)
{
    const VariantArray array = value.value<VariantArray>();
    switch (array.elementType) {
    case VariantKind::Integer:
        return NumberArray<TaggedValue::Ints>(VarType::Integer, array, VariantConvert::ToInteger);
    // Booleans travel as 16-bit integers, -1 for true and 0 for false, and only the Boolean type
    // tag tells them from an Integer array. {true, false} is stored as {-1, 0}.
    case VariantKind::Boolean:
        return NumberArray<TaggedValue::Ints>(VarType::Boolean, array, [](const QVariant& item) {
            return static_cast<int16_t>(VariantConvert::ToBoolean(item) ? -1 : 0);
        });
    case VariantKind::Long:
        return NumberArray<TaggedValue::Longs>(VarType::Long, array, VariantConvert::ToLong);
    case VariantKind::Single:
        return NumberArray<TaggedValue::Singles>(VarType::Single, array, VariantConvert::ToSingle);
    case VariantKind::Double:
        return NumberArray<TaggedValue::Doubles>(VarType::Double, array, VariantConvert::ToDouble);
    // Dates are held as doubles, so here too the tag alone separates them from a Double array.
    case VariantKind::Date:
        return NumberArray<TaggedValue::Doubles>(VarType::Date, array, OleDate);
    case VariantKind::Text: {
        QStringList texts;
        texts.reserve(array.items.size());
        for (const QVariant& item : array.items)
            texts.append(GlobalX::NullToEmpty(item));
        return TaggedValue::FromTexts(texts, array.lowerBound);
    }
    // Elements may differ in kind, so each is tagged with its own type. They are passed the name
    // of the whole array, which is the name an error about one element will show.
    case VariantKind::Variant: {
        TaggedValue::Items items;
        items.reserve(static_cast<size_t>(array.items.size()));
        for (const QVariant& item : array.items)
            items.push_back(Tagged(name, item));
        return TaggedValue::FromItems(items, array.lowerBound);
    }
    default:
        RaiseNoStoredForm(name, value);
    }
}

// Pairs a type tag with its data without checking that they agree; the caller must pass data of
// the C++ type that belongs to the tag.
TaggedValue Scalar(uint16_t type, TaggedValue::Data data)
{
    TaggedValue tagged;
    tagged.type = type;
    tagged.data = std::move(data);
    return tagged;
}

TaggedValue Tagged(const QString& name, const QVariant& value)
{
    const int kind = VariantKind::VarTypeOf(value);
    // The array flag is a bit combined with the element kind, so it has to be tested before the
    // switch, whose cases match plain kinds only.
    if (kind & VariantKind::Array)
        return TaggedArray(name, value);
    switch (kind) {
    case VariantKind::Empty:
        return TaggedValue();
    // Null keeps a tag of its own with no data, so it stays distinct from Empty, which is a
    // default TaggedValue.
    case VariantKind::Null:
        return Scalar(VarType::Null, std::monostate());
    case VariantKind::Integer:
        return Scalar(VarType::Integer, VariantConvert::ToInteger(value));
    case VariantKind::Long:
        return Scalar(VarType::Long, VariantConvert::ToLong(value));
    case VariantKind::Single:
        return Scalar(VarType::Single, VariantConvert::ToSingle(value));
    case VariantKind::Double:
        return Scalar(VarType::Double, VariantConvert::ToDouble(value));
    case VariantKind::Date:
        return Scalar(VarType::Date, OleDate(value));
    case VariantKind::Text:
        return TaggedValue::FromText(value.toString());
    case VariantKind::Boolean:
        return TaggedValue::FromBoolean(value.toBool());
    case VariantKind::Object:
        // The label nutrients and characterising components: their ids.
        if (value.metaType() == QMetaType::fromType<std::shared_ptr<NutList>>()) {
            const auto list = value.value<std::shared_ptr<NutList>>();
            TaggedValue ids;
            ids.type = VarType::Array | VarType::Long;
            // A null list pointer is stored as an array without ids, exactly as a list that holds
            // none, so the copy does not tell the two apart.
            ids.data = list ? TaggedValue::Longs(list->Ids().begin(), list->Ids().end()) : TaggedValue::Longs();
            return ids;
        }
        RaiseNoStoredForm(name, value);
    default:
        RaiseNoStoredForm(name, value);
    }
}

}  // namespace

// ---- Document files of the first version --------------------------------------------------

void DocumentClass::OpenFile(const QString& path, bool isnew, bool& success)
{
    DebugMod::Proc trace(8112002);
    // Cleared first, so that every early return, and any error raised on the way, leaves the
    // caller with false.
    success = false;
    WER::Assert(mDB != nullptr, QStringLiteral("DOC76476347"));
    const QString extension = GlobalX::GetFileExtension(path);
    const QString templateName = TemplateForExtension(extension);
    if (templateName.isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("Cannot open document with this extension (") + extension + QStringLiteral(")."));
        return;
    }
    const int32_t templateId = mDB->docid(templateName, mDB->templatesfolderid());
    if (templateId < 0) {
        GlobalX::ShowInfo(QStringLiteral("The template ") + templateName + QStringLiteral(" does not exist ") +
                          QStringLiteral("\r\n") + QStringLiteral("but is required to open this document."));
        return;
    }
    // The whole file is read before the document changes: a file that
    // cannot be read leaves the document as it was.
    const LegacyDocumentFile::Contents contents = ReadLegacyDocumentFile(path);
    bool opened = false;
    OpenDoc(templateId, true, true, opened);
    // The file's values go in after the template has been opened, so they replace the template's
    // values of the same name.
    for (const auto& [name, value] : contents.values)
        SetDataProperty(name, value);
    // Set after the loop, so that a value of this name in the file cannot override the id of the
    // template found in this database.
    SetDataProperty(QStringLiteral("BasedOnTemplateID"), QVariant::fromValue<int32_t>(templateId));
    mDocName = GlobalX::GetFileTitle(path);
    mDocID = -1;
    mFilePath = path;
    mIsNew = isnew;
    mIsFile = true;
    // Cleared after the properties are set, so that filling the document from the file does not
    // count as a user's change.
    mModified = false;
    success = true;
    // Notices do not stop the opening: they are shown once the document's state is complete and
    // success is set.
    for (const QString& notice : contents.notices)
        GlobalX::ShowErrorWithDetail(notice, QString(), QString());
}

LegacyDocumentFile::Contents DocumentClass::ReadLegacyDocumentFile(const QString& path)
{
    DebugMod::Proc trace(8112003);
    return LegacyDocumentFile::Read(ReadWholeFile(path));
}

// ---- The recovery copy ---------------------------------------------------------------------

void DocumentClass::xxAutoSaveWriteToFile(const QString& path) const
{
    // Layout: the magic number, the document id, an array of names, then one tagged value per name
    // in the same order. Properties A and B give magic, id, {A, B}, value of A, value of B. The
    // values carry no names, so position alone ties them together.
    DebugMod::Proc trace(8113001);
    BinaryWriter out;
    out.WriteLong(kRecoveryMagic);
    out.WriteLong(mDocID);
    // Taken once and used by both loops, which keeps names and values in step.
    const QStringList names = mProps.Names();
    TaggedValue::Items nameItems;
    nameItems.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names)
        nameItems.push_back(TaggedValue::FromText(name));
    out.WriteTagged(TaggedValue::FromItems(nameItems, 0));
    // A value without a stored form raises here, before the file is opened, so the copy already on
    // disk is not touched.
    for (const QString& name : names)
        out.WriteTagged(Tagged(name, *mProps.Find(name)));

    // The earlier copy stays until the new one is whole.
    QSaveFile file(GlobalX::FileSystemPath(path));
    // The order of the tests matters: commit, which puts the new file in place of the old, runs
    // only if the number of bytes written equals the number prepared. Without a commit, QSaveFile
    // discards what it wrote.
    if (!file.open(QIODevice::WriteOnly) || file.write(out.Bytes()) != out.Bytes().size() || !file.commit())
        Err::Raise(ErrNo::PathFileAccess, LegacyDocumentFile::ErrorSource(),
                   QStringLiteral("The recovery copy ") + path + QStringLiteral(" could not be written: ") +
                       file.errorString());
}
