/*
 * Opens a data-source file, or starts an empty driver for a new one, and answers questions about
 * its header. Each way of opening passes through InitCommon, which clears the earlier contents and
 * then reads either the whole file or the header alone. In the second case EnsureLoaded reads the
 * foods when they are first needed and turns a read error into a driver without foods, reported
 * once. The header getters use only the id, the header and the path, so they do not need the
 * foods.
 */
#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/FolderFile.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/KVSDescriptions.h"

#include <QRandomGenerator>

const QString kvsdrv::kErrorSource = QStringLiteral("diVuvoRur.DataSource");

namespace {

// The earlier-version message, one line a row.
QString EarlierVersionMessage(const QString& title)
{
    const QStringList lines{
        QStringLiteral("The data source ") + title + QStringLiteral(" could"),
        QStringLiteral("not be loaded."),
        QString(),
        QStringLiteral("This data source was created using an earlier version"),
        QStringLiteral("of Kalorvane. It will need to be published again using"),
        QStringLiteral("the current version of Kalorvane. Please contact the"),
        QStringLiteral("the author of the data source for more information, or"),
        QStringLiteral("contact Tarvo Software technical support."),
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

struct CountryName {
    int16_t code;
    const char* name;
};
// Has a row for each code that Country() returns except -1; a code added there without a row here
// is shown by Country2 as a bare number.
constexpr CountryName kCountryNames[] = {
    {1, "USA"}, {60, "Malaysia"}, {61, "Australia"}, {64, "New Zealand"}, {679, "Pacific Islands"},
};

struct NameCode {
    const char* name;
    const char* code;
};
// Abbreviation: the known data sets' short codes, first match wins.
constexpr NameCode kAbbreviations[] = {
    {"AusNut (All Foods)", "AU99"}, {"AusNut 2007", "AU07"}, {"Nuttab95", "NU95"}, {"Nuttab 2006", "NU06"},
};
// Abbrev: the data-set codes.
constexpr NameCode kDataSetCodes[] = {
    {"AUSNUT 2007 Foods", "au07"}, {"delvana2009", "dv09"},        {"delvana2011", "dv11"},
    {"nuttab 2006", "nu06"},       {"ausnut (all foods)", "au99"},
};

// Compares the whole name with case ignored, so "AUSNUT 2007" matches the row "AusNut 2007" but a
// longer name that merely begins with it gets the otherwise text.
QString CodeOf(const QString& name, const NameCode* table, size_t size, const QString& otherwise)
{
    for (size_t i = 0; i < size; ++i) {
        if (name.compare(QLatin1String(table[i].name), Qt::CaseInsensitive) == 0)
            return QLatin1String(table[i].code);
    }
    return otherwise;
}

// A folder as the file system names it, without a final separator.
QString FolderKey(const QString& folder)
{
    QString key = GlobalX::FileSystemPath(folder);
    // Takes off several separators if need be, but keeps a lone "/", which would otherwise become
    // an empty key.
    while (key.size() > 1 && key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

}  // namespace

// ---- Opening ------------------------------------------------------------------

void kvsdrv::Init(const QString& filePath, bool preLoad)
{
    DebugMod::Proc trace(7102001);
    InitCommon(filePath, false, preLoad, false);
}

void kvsdrv::Init1(bool& isVersion7)
{
    DebugMod::Proc trace(7102002);
    if (isVersion7 && !IDESwitch()) {
        WER::FatalError(QStringLiteral("KVS872387"), true);
        isVersion7 = false;
    }
    InitCommon(QString(), true, false, isVersion7);
}

void kvsdrv::InitVersion7()
{
    DebugMod::Proc trace(7102090);
    InitCommon(QString(), true, false, true);
}

// The resets come before any reading, so the header and foods of an earlier file are gone even
// when opening the new one fails.
void kvsdrv::InitCommon(const QString& filePath, bool isNew, bool preLoad, bool isVersion7)
{
    DebugMod::Proc trace(7102003);
    mLoaded = false;
    mHeaderValid = false;
    mReported = false;
    mUnreadable = false;
    mTitle = GlobalX::GetFileTitle(filePath);
    mPath = filePath;
    m = KvsContents();
    mPoolValueCount = 0;
    mPoolMeasureCount = 0;
    ClearFoods();
    if (isNew) {
        m.signature.Signature = KvsFormat::kSignature + QStringLiteral("  ");
        m.signature.Version = isVersion7 ? 7 : 6;
        m.header.ID = NewDataSourceID();
        // A new driver has no file to read, so it counts as loaded at once; otherwise EnsureLoaded
        // would try to load from an empty path.
        mLoaded = true;
        WER::Assert(!GlobalX::FileExists(filePath), QStringLiteral("DS6108"));
        return;
    }
    // A pipe, a device or a folder of the name is refused by what it is.
    if (const QString refusal =
            GlobalX::FolderFileRefusal(filePath, GlobalX::kMaxDataSourceFile, QStringLiteral("data source file"));
        !refusal.isEmpty())
        RaiseReadError(refusal);
    WER::Assert(GlobalX::FileExists(filePath), QStringLiteral("KVS551"));
    // A read error here reaches the caller of Init. Only the later loading through EnsureLoaded
    // turns it into a driver without foods.
    if (preLoad)
        LoadFile(mPath);
    else
        ReadHeaderFile(mPath);
    // Tests the version just read, so it must follow the reading. Version 4 is the oldest that
    // passes without the message.
    if (m.Version() < 4)
        GlobalX::ShowError(EarlierVersionMessage(mTitle), QString());
}

void kvsdrv::ClearFoods()
{
    // With no foods, the indexes and food arrays have one blank element, not none.
    m.idIndex = QVector<int32_t>(1, 0);
    m.nameIndex = QVector<int32_t>(1, 0);
    m.foodNames = QStringList(QString());
    m.foodIDs = QVector<int32_t>(1, 0);
    m.foodFlags.assign(1, FoodFlagRecord());
    m.recsV5.assign(1, FoodRecordV5());
    m.recsV6.assign(1, FoodRecordV6());
    m.recsV7.assign(1, FoodRecordV7());
    m.fileBytes.clear();
    m.v6Starts.clear();
    m.v6Decoded.clear();
    m.v6LastPosition = -1;
    m.measNameStarts.clear();
    m.measNamesRead.clear();
    m.poolValuesAt = m.poolIdsAt = m.poolFactorsAt = -1;
    ForgetDerivedValues();
    mNutrientCounts.clear();
    mHiddenCount = 0;
    mNutrientIdList.clear();
    mNutrientIdListParsed = false;
}

// These caches are kept by food position. If they outlived a change of contents, position 5 would
// still give the composition of the food that stood there before.
void kvsdrv::ForgetDerivedValues()
{
    mCompositions.clear();
    mDeclarationNames.clear();
    mValuesUsable.clear();
}

void kvsdrv::EnsureLoaded()
{
    if (mLoaded)
        return;
    try {
        LoadFile(mPath);
    } catch (const KvError& e) {
        // Only the data-source read error is absorbed; errors with another number go on to the
        // caller.
        if (e.Number() != kReadError)
            throw;
        HoldNoFoods(e.Description());
    }
}

bool kvsdrv::FoodsReadable()
{
    // The load has to come first, because mUnreadable is false until an attempt to read the foods
    // has failed.
    EnsureLoaded();
    return !mUnreadable;
}

void kvsdrv::HoldNoFoods(const QString& reason)
{
    DebugMod::Proc trace(7102013);
    mUnreadable = true;
    // The failed load may have filled some of the arrays, so they are emptied before anyone can
    // look in them.
    ClearFoods();
    // The header read earlier may still state the file's own number of foods; both counts go to 0
    // to agree with the emptied arrays.
    m.header.FoodCount = 0;
    m.header.LongFoodCount = 0;
    // Counts as loaded, so later lookups find nothing instead of reading the file and failing
    // again.
    mLoaded = true;
    ReportOnce(QStringLiteral("its foods are not available"), reason);
}

void kvsdrv::ReportOnce(const QString& consequence, const QString& reason)
{
    if (mReported)
        return;
    // Set before the message is shown, so a further failure meanwhile is not reported again.
    // InitCommon clears it, so a reopened file can be reported anew.
    mReported = true;
    DebugMod::WriteLog(QStringLiteral("DATA SOURCE ") + mTitle + QStringLiteral(" NOT READ    ") + reason, false, false);
    GlobalX::ShowError(QStringLiteral("The data source ") + mPath + QStringLiteral(" cannot be read, so ") +
                       consequence + QStringLiteral(".\r\n\r\n") + reason);
}

int32_t kvsdrv::NewDataSourceID()
{
    DebugMod::Proc trace(7102004);
    const double r = QRandomGenerator::global()->generateDouble();
    // The random number is at least 0 and below 1: 0 gives 256, and values close to 1 give at most
    // 2147483647, the largest 32-bit id.
    return Rounding::CLng(r * 2147483391.0 + 256.0);
}

int32_t kvsdrv::NewRandomLong()
{
    DebugMod::Proc trace(7102005);
    // Can be 0 or any other number below 256, so it does not keep the range that NewDataSourceID
    // does.
    return Rounding::CLng(QRandomGenerator::global()->generateDouble() * 2147483647.0);
}

// ---- Header values --------------------------------------------------------------

QDateTime kvsdrv::ReleaseDate() const
{
    // The header stores an OLE date, days counted from 30 December 1899: 2.5 is noon on 1 January
    // 1900.
    return BinaryCodec::OleDateToDateTime(m.header.ReleaseDate);
}

void kvsdrv::SetReleaseDate(const QDateTime& value)
{
    m.header.ReleaseDate = BinaryCodec::DateTimeToOleDate(value);
}

QString kvsdrv::FileName() const
{
    return GlobalX::GetFileTitle(mPath);
}

QString kvsdrv::Location() const
{
    return GlobalX::GetParentFolderPath(mPath);
}

int16_t kvsdrv::Country() const
{
    DebugMod::Proc trace(7102006);
    // An id that is not listed gives -1, which Country2 shows as "Country Code: -1".
    switch (ID()) {
    case 1: case 6: case 7: case 8: case 10: case 11: case 12: case 13: case 14: case 20: case 21: case 22:
    case 30: case 31: case 32: case 33: case 35: case 36:
    case 826511211: case 1527061071: case 1655413205: case 1671994181:
        return 61;
    case 2: case 9:
        return 64;
    case 3:
        return 679;
    case 4:
        return 60;
    case 5: case 15: case 818823667:
        return 1;
    default:
        return -1;
    }
}

QString kvsdrv::Country2() const
{
    DebugMod::Proc trace(7102007);
    const int16_t code = Country();
    for (const CountryName& country : kCountryNames) {
        if (country.code == code)
            return QLatin1String(country.name);
    }
    return QStringLiteral("Country Code: ") + QString::number(code);
}

QString kvsdrv::Description() const
{
    DebugMod::Proc trace(7102008);
    const QString builtIn = KVSDescriptions().Description(ID());
    return builtIn.isEmpty() ? m.header.Description : builtIn;
}

QString kvsdrv::name() const
{
    DebugMod::Proc trace(7102009);
    // For ids below 256, or with an empty stored name, this is the title itself, so the next test
    // returns it unchanged.
    const QString taken = ID() >= 256 && !m.header.Name.isEmpty() ? m.header.Name : mTitle;
    if (taken.compare(mTitle, Qt::CaseInsensitive) == 0)
        return taken;
    const qsizetype hash = mTitle.indexOf(QLatin1Char('#'));
    const QString titlePart = hash < 0 ? mTitle : mTitle.left(hash);
    // The bracket is added only when neither text begins with the other. Stored "Nuttab 2006" with
    // the title "MyFoods#2" gives "Nuttab 2006 [MyFoods]"; with the title "Nuttab#3" it stays
    // "Nuttab 2006".
    if (!GlobalX::StartsWith(taken, titlePart) && !GlobalX::StartsWith(titlePart, taken))
        return GlobalX::FormatAt(QStringLiteral("@ [@]"), taken, titlePart);
    return taken;
}

QString kvsdrv::Abbreviation() const
{
    DebugMod::Proc trace(7102010);
    const QString shown = name();
    // Looks up the shown name, brackets included: "Nuttab 2006" gives "NU06", but "Nuttab 2006
    // [MyFoods]" matches no row and gives its first two characters, "Nu".
    return CodeOf(shown, kAbbreviations, std::size(kAbbreviations), shown.left(2));
}

QString kvsdrv::Abbrev() const
{
    DebugMod::Proc trace(7102011);
    const QString shown = name();
    // A name outside the table comes back whole, not cut to two characters as in Abbreviation.
    return CodeOf(shown, kDataSetCodes, std::size(kDataSetCodes), shown);
}

QString kvsdrv::PathType() const
{
    DebugMod::Proc trace(7102012);
    const QString folder = FolderKey(Location());
    // The program's data folder is tested first, so "D" is the answer if both settings name the
    // same folder.
    if (folder.compare(FolderKey(GlobalX::GetDataFolder()), Qt::CaseInsensitive) == 0)
        return QStringLiteral("D");
    if (folder.compare(FolderKey(GlobalX::GetSharedDataFolder()), Qt::CaseInsensitive) == 0)
        return QStringLiteral("C");
    return QStringLiteral("F");
}
