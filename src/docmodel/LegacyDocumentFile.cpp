/*
 * Parses a first-version document file in one forward pass over its bytes. Read builds a Reader,
 * whose ReadFile checks the magic number and version, steps over the header and then reads the
 * sections in the order that the version lays down. Each section method must consume exactly its
 * own bytes, because the next one starts where it stopped. The values are gathered in m_contents
 * through Set and leave the reader only after the last section, while an unknown version, type or
 * count ends the read through RaiseIncompatible.
 */
#include "docmodel/LegacyDocumentFile.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantArray.h"
#include "data/BinaryCodec.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/FoodRowText.h"
#include "nutrition/CalcFunctions.h"

#include <array>

namespace LegacyDocumentFile {

const QString& ErrorSource()
{
    static const QString source = QStringLiteral("Kalorvane.Document");
    return source;
}

namespace {

// Versions at or beyond this are refused before the header is read.
constexpr int16_t kFirstFutureVersion = 200;
// A details section of version 2 holds all 17 fields, one of version 1 only the first 9.
constexpr int kDetailFields = 17;
// Bytes of the parts that carry nothing the document keeps.
constexpr qsizetype kHeaderBlock = 12;
// The food sub-record is a lead, a length-prefixed text and a tail; the tail is 316 bytes in
// sub-record version 1 and 320 in version 2.
constexpr qsizetype kSubRecordLead = 4;
constexpr qsizetype kSubRecordTail1 = 316;
constexpr qsizetype kSubRecordTail2 = 320;
constexpr qsizetype kFoodsBlock = 42;
// A nutrient id and its single value.
constexpr int64_t kEntryBytes = 8;

const QString& BetaFoodsMessage()
{
    static const QString text = QStringLiteral("Cannot read food items (data is Beta version format)");
    return text;
}

QString Text(const QVariant& value)
{
    return VariantKind::IsNothing(value) ? QString() : GlobalX::NullToEmpty(value);
}

// An absent amount becomes kUnknown, so that it is not mistaken for a real amount of 0.
float Amount(const QVariant& value)
{
    return VariantKind::IsNothing(value) ? CalcFunctions::kUnknown : CalcFunctions::VarToAmount(value);
}

// Keeps the 16-bit type inside the variant; a plain conversion would store a 32-bit int.
QVariant Integer(int16_t value)
{
    return QVariant::fromValue<int16_t>(value);
}

// Holds the read position, the file version and the values gathered so far. An instance serves one
// file, since ReadFile moves the contents out at the end.
class Reader
{
public:
    explicit Reader(const QByteArray& bytes) : m_in(bytes) {}

    Contents ReadFile()
    {
        ReadMagic();
        ReadVersion();
        try {
            ReadHeader();
            if (m_version != 6 && m_version != 7 && m_version != 8)
                RaiseIncompatible(QStringLiteral("file version %1").arg(m_version));
            // Version 7 stores the foods after the details and overrides, versions 6 and 8 before
            // them. Notes and goals close the file in all three.
            if (m_version == 7) {
                ReadDetails();
                ReadOverrides();
                ReadFoods();
            } else {
                ReadFoods();
                ReadDetails();
                ReadOverrides();
            }
            ReadNotes();
            ReadGoals();
        } catch (const BinaryFormatError& e) {
            RaiseIncompatible(QString::fromStdString(e.what()));
        }
        return std::move(m_contents);
    }

private:
    // The detailed reason goes to the log only; the raised error names just the file version.
    [[noreturn]] void RaiseIncompatible(const QString& why) const
    {
        DebugMod::WriteLog(QStringLiteral("A document file of version %1 was refused: %2.").arg(m_version).arg(why),
                           false, true);
        Err::Raise(kIncompatibleVersion, ErrorSource(),
                   QStringLiteral("Incompatible version (") + QString::number(m_version) + QStringLiteral(")."));
    }

    void ReadMagic()
    {
        // The empty file is tested first to get its own error. Requiring 4 bytes covers both the
        // magic number and the version field, so ReadVersion, which runs outside the try block of
        // ReadFile, has its two bytes.
        if (m_in.Left() == 0)
            Err::Raise(kEmptyFile, ErrorSource(), QStringLiteral("File is empty."));
        if (m_in.Left() < 4 || m_in.ReadInteger() != kMagic)
            Err::Raise(kInvalidFormat, ErrorSource(), QStringLiteral("File has an invalid file format."));
    }

    void ReadVersion()
    {
        m_version = m_in.ReadInteger();
        if (m_version >= kFirstFutureVersion)
            RaiseIncompatible(QStringLiteral("file version %1").arg(m_version));
    }

    void ReadHeader()
    {
        // Nothing here is kept; the reads only move the position to the first section.
        m_in.ReadInteger();
        SkipTextField();
        m_in.ReadRaw(kHeaderBlock);
        SkipTextField();
    }

    // A 16-bit count that may not be negative and whose entries, of at
    // least entryBytes each, must fit in the bytes left.
    int16_t Count(int64_t entryBytes, const char* what)
    {
        const int16_t count = m_in.ReadInteger();
        // The product is computed in 64 bits and cannot overflow. With 8-byte entries a count of
        // 100 needs at least 800 bytes left; with entryBytes 0 only a negative count is refused.
        if (count < 0 || entryBytes * count > m_in.Left())
            RaiseIncompatible(QStringLiteral("%1 of %2 at byte %3").arg(QLatin1String(what)).arg(count).arg(m_in.Position()));
        return count;
    }

    // Returns only a version listed in known, so a caller that accepts a single version can ignore
    // the result.
    int16_t SectionVersion(const char* section, std::initializer_list<int16_t> known)
    {
        const int16_t version = m_in.ReadInteger();
        for (const int16_t k : known) {
            if (version == k)
                return version;
        }
        RaiseIncompatible(QStringLiteral("%1 section of version %2").arg(QLatin1String(section)).arg(version));
    }

    QString TextField()
    {
        // The length is a signed 16-bit count of bytes, so it has to be tested for a negative
        // value before it is used as a size.
        const int16_t length = m_in.ReadInteger();
        if (length < 0)
            RaiseIncompatible(QStringLiteral("a text of length %1 at byte %2").arg(length).arg(m_in.Position()));
        return BinaryReader::DecodeText(m_in.ReadRaw(length), length);
    }

    void SkipTextField() { TextField(); }

    QVariant TaggedField()
    {
        // A 16-bit type number comes first and decides how many bytes follow. An unknown type must
        // end the read, because without its size the start of the next field cannot be found.
        const int16_t type = m_in.ReadInteger();
        switch (type) {
        case VarType::Empty:
            return VariantKind::EmptyVariant();
        // Null is an invalid QVariant, kept apart from the Empty variant above.
        case VarType::Null:
            return QVariant();
        case VarType::Integer:
            return Integer(m_in.ReadInteger());
        case VarType::Long:
            return QVariant::fromValue<int32_t>(m_in.ReadLong());
        case VarType::Single:
            return QVariant::fromValue<float>(m_in.ReadSingle());
        case VarType::Double:
            return QVariant::fromValue<double>(m_in.ReadDouble());
        case VarType::Date:
            return BinaryCodec::OleDateToDateTime(m_in.ReadDouble());
        case VarType::Text:
            return TextField();
        case VarType::Boolean:
            return m_in.ReadInteger() != 0;
        default:
            // The position is already past the two bytes of the type number, so 2 is taken off to
            // name where the value begins.
            RaiseIncompatible(QStringLiteral("a value of type %1 at byte %2").arg(type).arg(m_in.Position() - 2));
        }
    }

    // Appends without looking for an earlier value of the same name, so the order of the calls is
    // the order in which the values are handed over.
    void Set(const char* name, const QVariant& value)
    {
        m_contents.values.emplace_back(QString::fromLatin1(name), value);
    }

    void ReadFoods()
    {
        const int16_t version = SectionVersion("foods", {2, 3});
        // The rows of this layout are not converted. Their bytes are still consumed to keep the
        // following sections aligned, the user gets a notice, and Foods is set to Empty.
        if (version == 2) {
            m_in.ReadInteger();
            // The beta layout keeps its rows in one text.
            m_in.ReadRaw(kFoodsBlock);
            SkipTextField();
            m_contents.notices.append(BetaFoodsMessage());
            Set("Foods", VariantKind::EmptyVariant());
            return;
        }
        // A row takes at least the 2 bytes of its length field, so a count of 50 needs 100 bytes
        // left.
        const int16_t count = Count(2, "a foods count");
        const int16_t subVersion = SectionVersion("food sub-record", {1, 2});
        m_in.ReadRaw(kSubRecordLead);
        SkipTextField();
        m_in.ReadRaw(subVersion == 1 ? kSubRecordTail1 : kSubRecordTail2);
        m_in.ReadRaw(kFoodsBlock);
        // Element 0 is the marker "1"; the rows follow from index 1, which makes count + 1
        // elements.
        VariantArray foods(VariantKind::Text, 0, {QStringLiteral("1")});
        foods.items.reserve(count + 1);
        // Splitting at the tabs and joining again passes each cell through CellText: the tabs
        // remain as separators, while a line break inside a cell becomes a blank.
        for (int16_t i = 0; i < count; ++i)
            foods.items.append(FoodRowText::JoinCells(TextField().split(QLatin1Char('\t'))));
        Set("Foods", QVariant::fromValue(foods));
    }

    void ReadDetails()
    {
        const int16_t version = SectionVersion("details", {1, 2});
        std::array<QVariant, kDetailFields> f;
        // With a version 1 section, fields 9 to 16 stay Empty, and the method, description,
        // volumes, yield and serving amounts taken from them below count as absent.
        f.fill(VariantKind::EmptyVariant());
        const int read = version == 1 ? 9 : kDetailFields;
        for (int i = 0; i < read; ++i)
            f[i] = TaggedField();
        Set("Method", Text(f[15]));
        Set("Description", Text(f[16]));
        // The positions matter: element 0 is the constant 1, fields 0 to 6 fill elements 1 to 7 in
        // file order, and elements 8 to 10 are constants that do not come from the file.
        const QVariantList person = {Integer(1),
                                     Text(f[0]),
                                     Amount(f[1]),
                                     Amount(f[2]),
                                     Amount(f[3]),
                                     Text(f[4]),
                                     GlobalX::IfError(f[5], false),
                                     Text(f[6]),
                                     Integer(-32),
                                     Integer(0),
                                     DocumentClass::DateZero()};
        Set("PersonInfo", QVariant::fromValue(VariantArray(VariantKind::Variant, 0, person)));
        Set("VolumeG", Amount(f[12]));
        Set("VolumeML", Amount(f[11]));
        // The yield and serving types are fixed here, not read; only their amounts come from the
        // file.
        Set("YieldType", QStringLiteral("Weight"));
        Set("YieldValue", Amount(f[9]));
        Set("ServeType", QStringLiteral("NumServes"));
        Set("ServeValue", Amount(f[10]));
        Set("ServesPerPack", CalcFunctions::kUnknown);
    }

    void ReadOverrides()
    {
        SectionVersion("overrides", {1});
        const int16_t count = Count(kEntryBytes, "an overrides count");
        // Both arrays start with a zero placeholder, so the first override is at index 1 in each
        // and an id shares its index with its value.
        VariantArray ids(VariantKind::Long, 0, {QVariant::fromValue<int32_t>(0)});
        VariantArray values(VariantKind::Single, 0, {0.0f});
        for (int16_t i = 0; i < count; ++i) {
            ids.items.append(QVariant::fromValue<int32_t>(m_in.ReadLong()));
            values.items.append(m_in.ReadSingle());
        }
        Set("Overrides", QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                                          {Integer(1), QVariant::fromValue(ids), QVariant::fromValue(values)})));
    }

    void ReadNotes()
    {
        SectionVersion("notes", {1});
        Set("Notes", TextField());
    }

    void ReadGoals()
    {
        SectionVersion("goals", {1});
        // Both counts stand ahead of all the entries, so each is checked here only for being
        // negative, and their sum is then checked against the bytes left.
        const int16_t minimums = Count(0, "a minimum goals count");
        const int16_t maximums = Count(0, "a maximum goals count");
        if (kEntryBytes * (minimums + maximums) > m_in.Left())
            RaiseIncompatible(QStringLiteral("%1 goals at byte %2").arg(minimums + maximums).arg(m_in.Position()));
        // Three parallel lists with a placeholder at index 0, which frees k == 0 to mean "not
        // found" below. Minimums for ids 5 and 7 followed by maximums for 7 and 9 give the ids 0,
        // 5, 7, 9: 5 has no known maximum, 7 has both limits and 9 has no known minimum.
        std::vector<int32_t> ids{0};
        std::vector<float> low{0.0f};
        std::vector<float> high{0.0f};
        for (int16_t i = 0; i < minimums; ++i) {
            ids.push_back(m_in.ReadLong());
            low.push_back(m_in.ReadSingle());
            high.push_back(CalcFunctions::kUnknown);
        }
        for (int16_t i = 0; i < maximums; ++i) {
            const int32_t id = m_in.ReadLong();
            const float value = m_in.ReadSingle();
            // The last entry of the id wins; an id without a minimum is added.
            size_t k = 0;
            // Stopping at 1 skips the placeholder and keeps the unsigned index from wrapping below
            // zero.
            for (size_t j = ids.size() - 1; j >= 1 && k == 0; --j) {
                if (ids[j] == id)
                    k = j;
            }
            if (k == 0) {
                // All three lists must grow together, or the indexes stop matching.
                ids.push_back(id);
                low.push_back(CalcFunctions::kUnknown);
                high.push_back(CalcFunctions::kUnknown);
                k = ids.size() - 1;
            }
            // A second maximum for the same id overwrites the first.
            high[k] = value;
        }
        VariantArray idArray(VariantKind::Long, 0, {});
        VariantArray lowArray(VariantKind::Single, 0, {});
        VariantArray highArray(VariantKind::Single, 0, {});
        for (size_t k = 0; k < ids.size(); ++k) {
            idArray.items.append(QVariant::fromValue<int32_t>(ids[k]));
            lowArray.items.append(low[k]);
            highArray.items.append(high[k]);
        }
        Set("Goals", QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                                      {Integer(2), QVariant::fromValue(idArray),
                                                       QVariant::fromValue(lowArray), QVariant::fromValue(highArray)})));
    }

    // The position in m_in is shared by all the section methods.
    BinaryReader m_in;
    int16_t m_version = 0;
    Contents m_contents;
};

}  // namespace

Contents Read(const QByteArray& bytes)
{
    DebugMod::Proc trace(8112001);
    return Reader(bytes).ReadFile();
}

bool IsLegacyDocumentFile(const QByteArray& bytes)
{
    // The size is tested before the two bytes are read. Only the magic number is compared, so Read
    // can still refuse a file that passes here.
    return bytes.size() >= 2 && qFromLittleEndian<int16_t>(bytes.constData()) == kMagic;
}

}  // namespace LegacyDocumentFile
