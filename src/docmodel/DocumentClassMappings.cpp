// Where the analysis of a recipe comes from, for the whole document and for
// each of five groups of nutrients: a method (0 the ingredients, 1 the
// mapped food, 2 zero, 3 unknown) and a mapped food key per group. The
// whole document's pair lives in its Documents row; the groups' pairs are
// the DocOverrideMappings rows, one per group whose method is not 0, which
// the record caches and the calculation of stored documents read as well.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/StoredValues.h"

using namespace GlobalDBFunctions;

namespace {

constexpr int32_t kWholeDocument = 1;

struct Group {
    int32_t code;
    const char16_t* method;
    const char16_t* mappedFood;
};
constexpr Group kGroups[] = {
    {kWholeDocument, u"CalcMethod", u"MapToId"},
    {2, u"GICalcMethod", u"MapGIToId"},
    {4, u"AACalcMethod", u"MapAAToId"},
    {8, u"CarCalcMethod", u"MapCarToId"},
    {16, u"FlavCalcMethod", u"MapFlavToId"},
    {32, u"FACalcMethod", u"MapFAToId"},
};
// The order in which the save writes the groups and the open resets them.
constexpr int32_t kSaveOrder[] = {2, 4, 32, 16, 8};
constexpr int32_t kResetOrder[] = {2, 32, 4, 16, 8};

// The group of a code; null for a code that names none.
const Group* FindGroup(int32_t code)
{
    for (const Group& g : kGroups) {
        if (g.code == code)
            return &g;
    }
    return nullptr;
}

// The group of a code an accessor was given; a code that names none is a
// fault of the program.
const Group& GroupOrFatal(int32_t code)
{
    const Group* group = FindGroup(code);
    if (!group) {
        WER::FatalError(QStringLiteral("DBC943438-") + QString::number(code), true);
        // Reached only where the fatal path returns (tests): the whole
        // document stands in.
        return kGroups[0];
    }
    return *group;
}

// Read forms take only the five groups: the whole document's pair is read
// through CalcMethod and MappedToID.
const Group& ReadGroupOrFatal(int32_t code)
{
    if (code == kWholeDocument)
        WER::FatalError(QStringLiteral("DBC1111381-") + QString::number(code), true);
    return GroupOrFatal(code);
}

using StoredValues::Name;

}  // namespace

// ---- Accessors ---------------------------------------------------------------------------

int32_t DocumentClass::CalcMethod() const
{
    return GlobalX::NullToLong(DataProperty(u"CalcMethod"), 0);
}

QString DocumentClass::MappedToID() const
{
    return TextValue(u"MapToId");
}

int16_t DocumentClass::GICalcMethod() const
{
    return GlobalX::NullToInteger(DataProperty(u"GICalcMethod"), 0);
}

QString DocumentClass::MappedGIToID() const
{
    return TextValue(u"MapGIToId");
}

int32_t DocumentClass::CalcMethod2(int32_t group) const
{
    return GlobalX::NullToLong(DataProperty(ReadGroupOrFatal(group).method), 0);
}

QString DocumentClass::MappedToID2(int32_t group) const
{
    return TextValue(ReadGroupOrFatal(group).mappedFood);
}

void DocumentClass::SetCalcMethod2(int32_t group, int32_t method)
{
    SetDataProperty(Name(GroupOrFatal(group).method), method);
}

void DocumentClass::SetMappedToID2(int32_t group, const QString& foodKey)
{
    SetDataProperty(Name(GroupOrFatal(group).mappedFood), foodKey);
}

// ---- Save ------------------------------------------------------------------------------

void DocumentClass::SaveOverrideMappings(int32_t id)
{
    DebugMod::Proc trace(8109001);
    for (const int32_t code : kSaveOrder) {
        const Group& group = *FindGroup(code);
        const int32_t method = GlobalX::NullToLong(DataProperty(group.method), 0);
        SetDocOverrideMapping(id, static_cast<int16_t>(code), method, TextValue(group.mappedFood));
    }
}

void DocumentClass::SetDocOverrideMapping(int32_t docid, int16_t overridetype, int32_t method,
                                          const QString& maptofoodid)
{
    DebugMod::Proc trace(8109002);
    if (method == 0)
        return;
    const auto rs = mDB->OpenRecordset(QStringLiteral("DocOverrideMappings"), 0);
    rs->SetLockEdits(false);
    rs->AddNew();
    MyFields fields = rs->Fields();
    fields[QStringLiteral("DocID")].SetValue(docid);
    fields[QStringLiteral("Type")].SetValue(QVariant::fromValue(overridetype));
    fields[QStringLiteral("CalculationMethod")].SetValue(method);
    // Only the "other item" method names a food.
    if (!maptofoodid.isEmpty() && method == 1)
        SetStrField(fields[QStringLiteral("MapFoodID")], maptofoodid);
    mDB->UpdateRecord(*rs);
    rs->CloseRS();
}

// ---- Open ------------------------------------------------------------------------------

void DocumentClass::LoadOverrideMappings(int32_t docid)
{
    DebugMod::Proc trace(8109003);
    for (const int32_t code : kResetOrder) {
        const Group& group = *FindGroup(code);
        SetDataProperty(Name(group.method), QVariant::fromValue<int16_t>(0));
        SetDataProperty(Name(group.mappedFood), QString());
    }
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocOverrideMappings WHERE DocID=?;"),
                                       DAOConst::dbOpenSnapshot, {docid});
    while (!rs->IsEOF()) {
        MyFields fields = rs->Fields();
        const int16_t type = ReadIntField(fields[QStringLiteral("Type")], 0);
        const Group* group = FindGroup(type);
        if (group && type != kWholeDocument) {
            SetDataProperty(Name(group->method), fields[QStringLiteral("CalculationMethod")].value());
            SetDataProperty(Name(group->mappedFood), GlobalX::NullToEmpty(fields[QStringLiteral("MapFoodID")].value()));
        } else {
            // Another program wrote a row no group has (the whole
            // document's pair lives in the Documents row): the document
            // opens without it.
            DebugMod::WriteLog(QStringLiteral("Warning: Document ") + QString::number(docid) +
                                   QStringLiteral(" has a calculation mapping of type ") + QString::number(type) +
                                   QStringLiteral(", which names no group of nutrients; the mapping was ignored."),
                               false, true);
        }
        rs->MoveNext();
    }
    rs->CloseRS();
}
