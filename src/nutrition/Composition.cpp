// The composition's vector: reading values, setting, copying, summing and
// scaling whole vectors, the two lists, the plain properties and the
// derivation codes.

#include "nutrition/Composition.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "nutrition/CompositionPool.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/XList.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

using namespace CalcFunctions;

using NutrientIds::kSulphitesAbove10;

const QString& ModuleName()
{
    static const QString name = QStringLiteral("composition20");
    return name;
}

// The zero of a catalogue data type: amounts 0, presence flags No,
// suitability flags Yes.
float ZeroOfDatatype(int32_t datatype)
{
    switch (datatype) {
    case 2:
    case 3:
        return Code::No;
    case 4:
        return Code::Suitable;
    default:
        return 0.0f;
    }
}

// Presence values (allergens, warning and advisory statements) say whether
// a thing is there, not how much of it: a trace of one stays a trace in any
// quantity of the food, where the trace of an amount scales to the amount 0.
bool IsPresenceValue(const NutrientCatalogue& catalogue, int32_t id)
{
    if (!catalogue.exists2(id))
        return false;
    const int32_t type = catalogue.Item2(id)->Datatype;
    return type == 2 || type == 3;
}

// The presence values among the first n that hold a trace, before a scaling.
std::vector<int32_t> PresenceTraces(ConstValues values, size_t n)
{
    std::vector<int32_t> ids;
    n = std::min(n, values.size());
    // Most vectors hold no trace at all: one pass over them says so.
    bool anyTrace = false;
    for (size_t i = 0; i < n; ++i)
        anyTrace |= values[i] == Code::Trace;
    if (!anyTrace)
        return ids;
    const NutrientCatalogue* catalogue = CurrentNutrients().get();
    if (!catalogue)
        return ids;
    for (size_t i = 0; i < n; ++i)
        if (values[i] == Code::Trace && IsPresenceValue(*catalogue, static_cast<int32_t>(i)))
            ids.push_back(static_cast<int32_t>(i));
    return ids;
}

// After a scaling by more than nothing: each trace the scaling made the
// amount 0 is a trace again.
void RestoreTraces(Values values, const std::vector<int32_t>& traces)
{
    for (const int32_t id : traces)
        if (values[static_cast<size_t>(id)] == 0.0f)
            values[static_cast<size_t>(id)] = Code::Trace;
}

// A value read for an amount of the food (per 100 g, per serve, per 1 MJ):
// a presence value's trace stays a trace, where the amount's would be 0.
float TraceKept(ConstValues values, int32_t id, float amount, float result)
{
    if (result != 0.0f || !(amount > 0.0f) || id < 0 || static_cast<size_t>(id) >= values.size() ||
        values[static_cast<size_t>(id)] != Code::Trace)
        return result;
    const NutrientCatalogue* catalogue = CurrentNutrients().get();
    return catalogue && IsPresenceValue(*catalogue, id) ? Code::Trace : result;
}

void RequireWholeVector(ConstValues values, const char* tag)
{
    if (values.size() != static_cast<size_t>(Composition::kUpperBound + 1))
        WER::Assert(false, QString::fromLatin1(tag));
}

// After a sum the ratio nutrients must describe the sum, not either part.
using NutrientIds::kGlycemicIndex;
using NutrientIds::kGlycemicIndexMin;
using NutrientIds::kGlycemicIndexMax;
constexpr int32_t kNitrogenFactor = 151;

// The totals whose ratio nutrients wait, so they can be worked out before
// the catalogue they were summed under changes. Everything that calculates
// runs on the user-interface thread. Never destroyed, as a composition held
// by a static object may go after any function-local static.
std::unordered_set<const Composition*>& PendingRatioSums()
{
    static auto* sums = new std::unordered_set<const Composition*>();
    return *sums;
}

// Values of nutrients the database does not use become unknown. Most
// databases use a run of ids without gaps, so the whole-run test comes first.
void MaskDisabled(float* values, const NutrientCatalogue::EnabledFlags& enabled, size_t n)
{
    static_assert(sizeof(bool) == 1, "the flags are searched as bytes");
    if (std::memchr(enabled.data(), 0, n) == nullptr)
        return;
    for (size_t id = 0; id < n; ++id) {
        if (!enabled[id])
            values[id] = kUnknown;
    }
}

// The vector of a fresh composition: ids 0 to 299 unknown, 300 empty. Never
// written: every holder copies it before writing.
const std::shared_ptr<Composition::ValueArray>& UnknownValues()
{
    static const std::shared_ptr<Composition::ValueArray> values = [] {
        auto v = std::make_shared<Composition::ValueArray>();
        v->fill(kUnknown);
        (*v)[Composition::kUpperBound] = 0.0f;
        return v;
    }();
    return values;
}

}  // namespace

Composition::Composition() : m_values(UnknownValues())
{
    try {
        // Once a fatal report is under way nothing more is calculated; the
        // lists are still made so that the object stays safe to touch.
        if (WER::Terminating()) {
            m_ilist = CompositionPool::MakeShared<::IList>();
            m_xlist = CompositionPool::MakeShared<::XList>();
            m_xlist2 = m_xlist;
            return;
        }
        Init();
    } catch (...) {
        WER::ReportError(ModuleName(), QStringLiteral("Class_Initialize"));
    }
}

Composition::~Composition()
{
    if (m_ratiosPending)
        PendingRatioSums().erase(this);
}

CompositionRef Composition::New()
{
    return CompositionPool::MakeShared<Composition>();
}

Composition::ValueArray& Composition::WritableValues()
{
    SettleRatios();
    return OwnValues();
}

Composition::ValueArray& Composition::OwnValues()
{
    if (m_values.use_count() > 1)
        m_values = std::make_shared<ValueArray>(*m_values);
    return *m_values;
}

void Composition::UpdateRatioNutrients() const
{
    m_ratiosPending = false;
    PendingRatioSums().erase(this);
    ValueArray& values = *m_values;
    const ConstValues all(values.data(), values.size());
    values[static_cast<size_t>(kGlycemicIndex)] = GetNutrientValue(all, 1090);
    values[static_cast<size_t>(kGlycemicIndexMin)] = GetNutrientValue(all, 1098);
    values[static_cast<size_t>(kGlycemicIndexMax)] = GetNutrientValue(all, 1099);
    values[static_cast<size_t>(kNitrogenFactor)] =
        DivideValues(GetNutrientValue(all, 3), GetNutrientValue(all, 53));
}

void Composition::DropPendingRatios()
{
    if (!m_ratiosPending)
        return;
    m_ratiosPending = false;
    PendingRatioSums().erase(this);
}

namespace {
uint64_t g_sumRulesVersion = 0;
}  // namespace

uint64_t Composition::SumRulesVersion()
{
    return g_sumRulesVersion;
}

void Composition::SettleAllPending()
{
    ++g_sumRulesVersion;
    IList::SettleAllPending();
    // Settling a sum takes it out of the set: walk a copy.
    const std::vector<const Composition*> sums(PendingRatioSums().begin(), PendingRatioSums().end());
    for (const Composition* sum : sums)
        sum->SettleRatios();
}

// ---- Reading values ---------------------------------------------------------

float Composition::NutrientVal(int32_t id, float amount, int16_t qtyType) const
{
    float result = kUnknown;
    const ConstValues values = AllValues();
    GetValueForQuantity(values, id, result, amount, qtyType, nullptr, 0);
    return TraceKept(values, id, amount, result);
}

float Composition::ScaledNutrient(int32_t id, float factor) const
{
    return TraceKept(AllValues(), id, factor, MultiplyValues(nutrient(id), factor));
}

void Composition::GetNutrient(int32_t id, float& result, NutrientDeps& deps, const QString& text) const
{
    Q_UNUSED(text);
    // 100 per 100: the value as held, scaled by the factor of 100 g per
    // 100 g as every quantity is. The derivation reads thousands of values
    // per food: that factor, which no value changes, is worked out once.
    static const float kPer100 = DivideValues(100.0f, 100.0f);
    const ConstValues values = AllValues();
    if (IsRatioNutrient(id)) {
        result = GetNutrientValueDeps(values, id, &deps);
        return;
    }
    result = MultiplyValues(GetNutrientValueDeps(values, id, &deps), kPer100);
}

float Composition::nutrient(int32_t id) const
{
    return GetNutrientValue(AllValues(), id);
}

void Composition::NutrientsInto(std::span<float> out) const
{
    // As GetNutrientValue reads a stored id: a disabled one, one past the
    // stored ids or past the vector reads unknown.
    const ConstValues values = AllValues();
    const NutrientCatalogue::EnabledFlags* enabled = CurrentEnabledFlags();
    const size_t stored = std::min({out.size(), values.size(), static_cast<size_t>(kStoredCount)});
    for (size_t id = 0; id < stored; ++id)
        out[id] = !enabled || (*enabled)[id] ? values[id] : kUnknown;
    for (size_t id = stored; id < out.size(); ++id)
        out[id] = kUnknown;
}

void Composition::SetNutrient(int32_t id, float value)
{
    if (id >= 0 && id <= kUpperBound) {
        WritableValues()[static_cast<size_t>(id)] = value;
        return;
    }
    if (!DevEnvSwitch())
        WER::Assert(false, QStringLiteral("CO3232323"));
}

float Composition::NutrientPer100G(int32_t id) const
{
    return NutrientVal(id, 100.0f, kQtyGrams);
}

float Composition::NutrientPer1MJ(int32_t id, int32_t energyId) const
{
    float result = kUnknown;
    const ConstValues values = AllValues();
    GetValueForQuantity(values, id, result, 1000.0f, kQtyRefNutrient, nullptr, energyId);
    return TraceKept(values, id, 1000.0f, result);
}

float Composition::NutrientPer100ML(int32_t id) const
{
    return NutrientVal(id, MultiplyValues(100.0f, m_density), kQtyGrams);
}

float Composition::NutrientPerServe(int32_t id) const
{
    return NutrientVal(id, m_servewt, kQtyGrams);
}

// ---- Whole-vector operations ---------------------------------------------------

void Composition::Init()
{
    DebugMod::Proc trace(4111001);
    m_messages.reset();
    SetNutrients2Unknown(kUnknown);
    m_moistureCorrection = kUnknown;
    m_foodgroup.clear();
    // Others may hold these lists (an ingredient list copied by reference, a
    // tree window): they must see them empty, not stale.
    if (m_ilist)
        m_ilist->Reset();
    if (m_xlist)
        m_xlist->Reset();
    if (m_xlist2)
        m_xlist2->Reset();
    m_ilist = CompositionPool::MakeShared<::IList>();
    m_xlist = CompositionPool::MakeShared<::XList>();
    m_xlist2 = m_xlist;
    m_density = kUnknown;
    m_servewt = kUnknown;
    m_numdays = 1.0f;
}

void Composition::SetNut(const CompositionRef& c, float amount, const QString& measure, const QString& freq)
{
    DebugMod::Proc trace(4111002);
    Q_UNUSED(c);
    const QString unit = VariantConvert::Trim(measure);
    if (IsUnknown(amount) || unit.isEmpty()) {
        SetNutrients2Unknown(kUnknown);
        return;
    }
    int16_t qtyType = 0;  // no such type: every value becomes unknown
    if (unit.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0)
        qtyType = kQtyGrams;
    else if (unit == QLatin1String("%"))
        qtyType = kQtyPer100g;
    ScaleToQuantity(amount, qtyType, VariantConvert::Trim(freq), kDaysPerMonth);
}

void Composition::SetNutrients2Zero()
{
    DebugMod::Proc trace(4111003);
    const NutrientCatalogue* catalogue = CurrentNutrients().get();
    WER::Assert(catalogue != nullptr, QStringLiteral("CO394873874"));
    ValueArray& values = WritableValues();
    for (int32_t id = 0; id < kStoredCount; ++id)
        values[static_cast<size_t>(id)] =
            catalogue->exists2(id) ? ZeroOfDatatype(catalogue->Item2(id)->Datatype) : kUnknown;
    for (int32_t id : {kGlycemicIndex, kGlycemicIndexMin, kGlycemicIndexMax, kNitrogenFactor})
        values[static_cast<size_t>(id)] = kUnknown;
    SetDerivations(Derivation::NotSet);
    DropCalculationRecords();
}

void Composition::SetNutrients2Unknown(float weight)
{
    DebugMod::Proc trace(4111004);
    // The common case, a fresh vector of unknowns, shares one block; a
    // block of its own is filled where it is, as the next write would
    // otherwise copy the shared one straight back.
    const std::shared_ptr<ValueArray>& unknowns = UnknownValues();
    if (weight == kUnknown && (*m_values)[kUpperBound] == (*unknowns)[kUpperBound] && m_values.use_count() > 1) {
        DropPendingRatios();
        m_values = unknowns;
    } else {
        // Every stored value is replaced: a block others share is left to
        // them without being copied first, and pending ratios do not matter.
        DropPendingRatios();
        if (m_values.use_count() > 1) {
            auto fresh = std::make_shared_for_overwrite<ValueArray>();
            (*fresh)[kUpperBound] = (*m_values)[kUpperBound];
            m_values = std::move(fresh);
        }
        SetAllUnknown(Values(m_values->data(), m_values->size()));
        if (weight != kUnknown)
            (*m_values)[0] = weight;
    }
    SetDerivations(Derivation::NotSet);
    DropCalculationRecords();
}

void Composition::Copy(const CompositionRef& c)
{
    DebugMod::Proc trace(4111005);
    // Sharing c's block is the copy of the whole range 0 to 300.
    c->SettleRatios();
    DropPendingRatios();
    m_values = c->m_values;
    m_xlist->Add(c);
    m_ilist->Copy(*c->IList());
}

void Composition::Copy2(ConstValues values)
{
    DebugMod::Proc trace(4111006);
    RequireWholeVector(values, "CF8722179");
    CopyValues(WritableSpan(m_values->size()), values);
}

void Composition::VerifyValues(ConstValues values) const
{
    Q_UNUSED(values);
}

void Composition::SetNutrients(ConstValues values)
{
    DebugMod::Proc trace(4111007);
    CopyValues(WritableSpan(m_values->size()), values);
}

void Composition::Div(float x)
{
    DebugMod::Proc trace(4111008);
    ValueArray& values = WritableValues();
    const std::vector<int32_t> traces = x > 0.0f ? PresenceTraces(values, kStoredCount) : std::vector<int32_t>();
    for (int32_t id = 0; id < kStoredCount; ++id)
        values[static_cast<size_t>(id)] = DivideValues(values[static_cast<size_t>(id)], x);
    RestoreTraces(values, traces);
    if (m_replaced)
        for (auto& [id, v] : *m_replaced)
            v = DivideValues(v, x);
}

void Composition::Mult(float x)
{
    DebugMod::Proc trace(4111009);
    const NutrientCatalogue* catalogue = CurrentNutrients().get();
    ValueArray& values = WritableValues();
    // The replaced values scale with the values that replaced them.
    if (m_replaced)
        for (auto& [id, v] : *m_replaced)
            v = ScaleValue(v, x);
    if (!catalogue) {
        ScaleVector(Values(values.data(), kStoredCount), ConstValues(values.data(), kStoredCount), x);
        return;
    }
    // Values above the highest enabled id are left as they are.
    const int32_t last = std::min(catalogue->MaxEnabledNutrientId(), kStoredCount - 1);
    const size_t n = static_cast<size_t>(last) + 1;
    const NutrientCatalogue::EnabledFlags& enabled = catalogue->EnabledNutrients();
    const std::vector<int32_t> traces = x > 0.0f ? PresenceTraces(values, n) : std::vector<int32_t>();
    ScaleVector(Values(values.data(), n), ConstValues(values.data(), n), x);
    RestoreTraces(values, traces);
    MaskDisabled(values.data(), enabled, n);
}

void Composition::ScaleToQuantity(float amount, int16_t qtyType, const QString& freqText, int16_t daysPerMonth)
{
    DebugMod::Proc trace(4111010);
    if (amount == 0.0f) {
        SetNutrients2Zero();
        return;
    }
    const Values values = WritableSpan(m_values->size());
    const std::vector<int32_t> traces = amount > 0.0f ? PresenceTraces(values, values.size()) : std::vector<int32_t>();
    ScaleValues(values, values, amount, qtyType, freqText, daysPerMonth);
    RestoreTraces(values, traces);
}

// ---- Sums and lists ------------------------------------------------------------

void Composition::Add(const CompositionRef& c)
{
    DebugMod::Proc trace(4111011);
    WER::Assert(c->doctype() >= 0 && c->doctype() <= 4, QStringLiteral("COMP98729838"));
    AddValueArrays(c->AllValues());
    m_xlist->Add(c);
    m_ilist->AddIngredient(c);
}

void Composition::Add2(ConstValues values)
{
    DebugMod::Proc trace(4111012);
    RequireWholeVector(values, "CF8722179");
    AddValueArrays(values);
}

void Composition::AddValueArrays(ConstValues src)
{
    // A total that starts empty takes the first ingredient's sulphite flag:
    // the flag starts as No so that a Yes carries over.
    // src may be this composition's own vector: it stays valid, as a block
    // shared with others is left to them when this one is written. The
    // ratio nutrients of dst are replaced below: those still pending need
    // not be worked out first.
    ValueArray& dst = OwnValues();
    if (dst[0] == 0.0f)
        dst[static_cast<size_t>(kSulphitesAbove10)] = Code::No;
    const bool anyZeroWeight = dst[0] == 0.0f || src[0] == 0.0f;

    const NutrientCatalogue* catalogue = CurrentNutrients().get();
    WER::Assert(catalogue != nullptr, QStringLiteral("CO9849834"));
    const int32_t last = std::min(catalogue->MaxEnabledNutrientId(), kStoredCount - 1);
    const size_t n = static_cast<size_t>(last) + 1;
    const NutrientCatalogue::EnabledFlags& enabled = catalogue->EnabledNutrients();
    AddVectors(Values(dst.data(), n), src.first(n));
    MaskDisabled(dst.data(), enabled, n);
    // None of the four is read by the rules that give them, so working them
    // out from the last total gives what working them out after every
    // addition gives.
    if (!m_ratiosPending) {
        m_ratiosPending = true;
        PendingRatioSums().insert(this);
    }

    // A concentration flag cannot be summed: two foods each above 10 mg/kg
    // say nothing about the mixture.
    if (dst[static_cast<size_t>(kSulphitesAbove10)] == Code::Yes && !anyZeroWeight)
        dst[static_cast<size_t>(kSulphitesAbove10)] = kUnknown;
}

const XListRef& Composition::xlist2(int32_t id) const
{
    Q_UNUSED(id);
    return m_xlist2;
}

void Composition::ResetXList()
{
    DebugMod::Proc trace(4111013);
    m_xlist = CompositionPool::MakeShared<::XList>();
}

void Composition::SetNumdays(float v)
{
    DebugMod::Proc trace(4111014);
    m_numdays = v;
    WER::Assert(v == 1.0f, QStringLiteral("COMP83747"));
    Div(v);
}

bool Composition::IsFoodInCalcList(const QString& foodid) const
{
    DebugMod::Proc trace(4111015);
    if (foodid.compare(m_foodid, Qt::CaseInsensitive) == 0)
        return true;
    if (!m_xlist)
        return false;
    for (int32_t i = 0; i < m_xlist2->Count(); ++i) {
        if (m_xlist2->ItemComposition(i)->IsFoodInCalcList(foodid))
            return true;
    }
    return false;
}

// ---- Derivation codes --------------------------------------------------------------

int32_t Composition::NutrientDerivation(int32_t id) const
{
    if (id >= 1000)
        return Derivation::CalculatedId;
    if (id >= kStoredCount)
        return Derivation::NotSet;
    if (id < 0)
        throw KvError(ErrNo::SubscriptOutOfRange, ModuleName(),
                      QStringLiteral("Subscript out of range: derivation code of nutrient %1.").arg(id));
    return m_derivation ? (*m_derivation)[static_cast<size_t>(id)] : Derivation::NotSet;
}

void Composition::SetNutrientDerivation(int32_t id, int32_t code)
{
    if (id > kUpperBound)
        return;
    if (id < 0)
        throw KvError(ErrNo::SubscriptOutOfRange, ModuleName(),
                      QStringLiteral("Subscript out of range: derivation code of nutrient %1.").arg(id));
    if (code == Derivation::Override)
        KeepReplacedValue(id, HeldValues()[static_cast<size_t>(id)]);
    if (!m_derivation) {
        if (code == Derivation::NotSet)
            return;
        m_derivation = std::make_unique<DerivationArray>();
    }
    (*m_derivation)[static_cast<size_t>(id)] = code;
}

void Composition::KeepReplacedValue(int32_t id, float value)
{
    if (id < 0 || id > kUpperBound)
        return;
    // A document made of its overrides (a food of a data source's values)
    // replaces only missing values: nothing derived from them can follow.
    const int32_t code = NutrientDerivation(id);
    if (code == Derivation::Override || (code == Derivation::Missing && value == kUnknown))
        return;
    if (!m_replaced)
        m_replaced.emplace();
    m_replaced->emplace(id, value);
}

Composition::DerivationArray& Composition::DerivationsToWrite()
{
    if (!m_derivation)
        m_derivation = std::make_unique<DerivationArray>();
    return *m_derivation;
}

void Composition::SetDerivations(int32_t code)
{
    m_replaced.reset();
    if (!m_derivation) {
        if (code == Derivation::NotSet)
            return;
        m_derivation = std::make_unique<DerivationArray>();
    }
    std::fill(m_derivation->begin(), m_derivation->begin() + kStoredCount, code);
}

QString Composition::NutrientDerivationAbbrev(int32_t id, bool isShortened) const
{
    DebugMod::Proc trace(4111016);
    QString text;
    QString abbreviation;
    switch (NutrientDerivation(id)) {
    case Derivation::NotSet:
    case 7:
    case 8:
        break;
    case Derivation::Reference:
        text = QStringLiteral("Ref=") + m_sourceName;
        abbreviation = QStringLiteral("R");
        break;
    case Derivation::Base:
        text = QStringLiteral("Base");
        abbreviation = QStringLiteral("B");
        break;
    case Derivation::Override:
        text = QStringLiteral("Override");
        abbreviation = QStringLiteral("O");
        break;
    case Derivation::Missing:
        text = QStringLiteral("Missing");
        abbreviation = QStringLiteral("?");
        break;
    case Derivation::Sum:
        text = QStringLiteral("Sum");
        abbreviation = QStringLiteral("S");
        break;
    case Derivation::Mapped:
        text = QStringLiteral("Mapped");
        abbreviation = QStringLiteral("M");
        break;
    case 20:
        text = QStringLiteral("NEFROMTRYPT");
        abbreviation = QStringLiteral("C");
        break;
    case 21:
        text = QStringLiteral("NEFROMPROTEIN");
        abbreviation = QStringLiteral("C");
        break;
    case 30:
        text = QStringLiteral("AVAILCHO");
        abbreviation = QStringLiteral("C");
        break;
    case 31:
        text = QStringLiteral("CHOBYDIFF");
        abbreviation = QStringLiteral("C");
        break;
    case 32:
        text = QStringLiteral("SUMSUGSTARCH");
        abbreviation = QStringLiteral("C");
        break;
    default:
        text = QStringLiteral("Calculated");
        abbreviation = QStringLiteral("C");
        break;
    }
    if (isShortened)
        return abbreviation;
    const QString message = NutrientMessage(id);
    if (!message.isEmpty())
        return text + QStringLiteral(": ") + message;
    return text;
}

void Composition::DropCalculationRecords()
{
    m_replaced.reset();
    m_dependencies.reset();
    m_errors.reset();
    m_warnings.reset();
}
