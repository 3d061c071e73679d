// The ingredient list: the labelling fields, filing and merging of
// ingredients, flattening of sub-recipes, and the deep copy.

#include "nutrition/IList.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "nutrition/XList.h"

#include <algorithm>

#include <unordered_set>

namespace {

bool g_genISDataOn = false;

// A pending merge waits as long as its list is not read; this many in one
// list are summed at once, so a list never holds an unbounded number of
// vectors.
constexpr size_t kMostPendingMerges = 256;

// The lists that hold pending merges. Everything that calculates runs on the
// user-interface thread. Never destroyed: a list held by a static object may
// go after any function-local static.
std::unordered_set<const IList*>& ListsWithPending()
{
    static auto* lists = new std::unordered_set<const IList*>();
    return *lists;
}

const QString& KeySeparator()
{
    static const QString separator = QStringLiteral("::");
    return separator;
}

}  // namespace

// Folds as the case-insensitive compare does; ASCII, nearly every name,
// without a library call per character.
size_t IList::FoldedHash(const QString& text) noexcept
{
    size_t h = 0;
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= u'A' && u <= u'Z')
                u = static_cast<char16_t>(u + (u'a' - u'A'));
        } else {
            u = c.toCaseFolded().unicode();
        }
        h = h * 31u + u;
    }
    return h;
}

size_t qHash(const IList::CaselessKey& k, size_t seed) noexcept
{
    return qHash(k.folded, seed);
}

IList::~IList()
{
    if (!m_pending.empty())
        ListsWithPending().erase(this);
}

void IList::SettleAllPending()
{
    // Settling a list takes it out of the set: walk a copy.
    const std::vector<const IList*> lists(ListsWithPending().begin(), ListsWithPending().end());
    for (const IList* list : lists)
        list->SettlePending();
}

void IList::SettlePending() const
{
    if (m_pending.empty())
        return;
    DebugMod::Proc trace(22101012);
    std::vector<PendingMerge> pending;
    pending.swap(m_pending);
    ListsWithPending().erase(this);
    for (const PendingMerge& merge : pending)
        Made(m_entries[static_cast<size_t>(merge.position)])->Add2(*merge.values);
}

void IList::DropPending()
{
    if (m_pending.empty())
        return;
    m_pending.clear();
    ListsWithPending().erase(this);
}

bool IList::GenISDataOn()
{
    return g_genISDataOn;
}

void IList::SetGenISDataOn(bool on)
{
    g_genISDataOn = on;
}

namespace {

// Types 1 to 10 answer from the set; -1 (not set) and anything else are
// faults of the caller.
bool TypeIsOneOf(int32_t type, std::initializer_list<int32_t> showing)
{
    if (type == IList::kNotSet)
        WER::FatalError(QStringLiteral("IL874873489"), true);
    else if (type < IList::kAdditive || type > IList::kAdditiveClassEntry)
        WER::FatalError(QStringLiteral("IL874873487"), true);
    return std::find(showing.begin(), showing.end(), type) != showing.end();
}

}  // namespace

bool IList::ShowDN(int32_t type)
{
    return TypeIsOneOf(type, {kSimpleIngredient, kSubRecipe, kCompoundFromIngredients, kCompoundFromOverrides,
                              kReconstituted, kDeclarationGroupEntry, kAdditiveClassEntry});
}

bool IList::ShowDG(int32_t type)
{
    return TypeIsOneOf(type, {kSimpleIngredient, kCompoundFromIngredients, kCompoundFromOverrides, kReconstituted});
}

bool IList::ShowCI(int32_t type)
{
    return TypeIsOneOf(type, {kCompoundFromOverrides, kReconstituted});
}

bool IList::ShowRR(int32_t type)
{
    return TypeIsOneOf(type, {kReconstituted});
}

bool IList::ShowAdd(int32_t type)
{
    return TypeIsOneOf(type, {kAdditive});
}

QString IList::key() const
{
    // "-" is how a user says "no short text"; it must not split entries.
    const QString& lt5 = m_fields.compoundLT5 == QLatin1String("-") ? QString() : m_fields.compoundLT5;
    const QString& sep = KeySeparator();
    // Ingredients without labelling fields (the calculation sets none while
    // ingredient data are off) all share the one empty key.
    if (m_fields.declarationName.isEmpty() && m_fields.additiveCode.isEmpty() && m_fields.declarationGroup.isEmpty() &&
        m_fields.additiveClass.isEmpty() && m_fields.compoundGE5.isEmpty() && lt5.isEmpty()) {
        static const QString emptyKey = QString(sep).repeated(5);
        return emptyKey;
    }
    // Built in one allocation: every ingredient a calculation files makes one.
    const QString* parts[] = {&m_fields.declarationName, &m_fields.additiveCode, &m_fields.declarationGroup,
                              &m_fields.additiveClass,   &m_fields.compoundGE5,  &lt5};
    qsizetype size = 5 * sep.size();
    for (const QString* part : parts)
        size += part->size();
    QString k(size, Qt::Uninitialized);
    QChar* out = k.data();
    for (size_t i = 0; i < std::size(parts); ++i) {
        if (i > 0)
            out = std::copy(sep.cbegin(), sep.cend(), out);
        out = std::copy(parts[i]->cbegin(), parts[i]->cend(), out);
    }
    return k;
}

void IList::Add(const QString& declarationName, const QString& declarationGroup, CalcFunctions::ConstValues values,
                float weight)
{
    DebugMod::Proc trace(22101001);
    Q_UNUSED(weight);
    if (!g_genISDataOn)
        return;
    auto c = Composition::New();
    c->SetLabel(declarationName + QStringLiteral("++"));
    c->Copy2(values);
    c->IList()->SetDeclarationGroup(declarationGroup);
    c->IList()->SetDeclarationName(declarationName);
    c->IList()->SetIngredientType(kSimpleIngredient);
    AddIngredient(c);
}

// What an item becomes depends on its type:
//   2, 3           nothing is filed; this list is flagged inedible
//   -1, 5          with entries of its own: those entries, scaled to the
//                  item's weight, are filed instead (flattening)
//   6, 9, 10       a copy with its sub-entries
//   7              a copy; its sub-entries only while it has no text for 5 %
//                  and more (the text stands for them)
//   1, 4, 8, and -1 or 5 without entries: a copy without sub-entries
// An item whose key is already filed is added into that entry instead.
void IList::AddIngredient(const CompositionRef& item)
{
    DebugMod::Proc trace(22101002);
    const ::IList& itemList = *item->IList();
    const int32_t t = itemList.IngredientType();
    WER::Assert(t != 0, QStringLiteral("IL2739128398"));
    if (item->Weight() == 0.0f)
        return;
    if (t == kProcessingAid || t == kInedibleComponent ||
        (itemList.Count() == 0 && itemList.IsInedibleComponents())) {
        m_isInedibleComponents = true;
        return;
    }
    if (itemList.Count() > 0 && (t == kNotSet || t == kSubRecipe)) {
        AddIngredientsOf(*item);
        return;
    }

    // The copy would carry the item's fields, so its key is the item's key:
    // an item that merges into an entry needs no copy at all.
    CaselessKey k(itemList.key());
    const int32_t at = PositionOf(k);
    if (at >= 0) {
        if (m_pending.empty())
            ListsWithPending().insert(this);
        m_pending.push_back(PendingMerge{at, item->SharedNutrients()});
        if (m_pending.size() >= kMostPendingMerges)
            SettlePending();
        return;
    }

    const bool keepsSubEntries = t == kCompoundFromIngredients || t == kDeclarationGroupEntry ||
                                 t == kAdditiveClassEntry ||
                                 (t == kCompoundFromOverrides && itemList.CompoundIngredientListGE5().isEmpty());
    if (itemList.Count() > 0 && keepsSubEntries) {
        // The sub-entries must be copied now, as they are.
        auto copy = Composition::New();
        copy->Copy(item);  // values and a copy of the item's list, fields included
        Append(Entry{k.text, copy, nullptr, {}, nullptr}, std::move(k));
        return;
    }
    WER::Assert(t != kNotSet || itemList.Count() == 0, QStringLiteral("IL8273872"));
    Entry entry{k.text, nullptr, item->SharedNutrients(), itemList.m_fields, nullptr};
    if (entry.fields.ingredientType == kNotSet)
        entry.fields.ingredientType = kSimpleIngredient;
    if (XList::Collecting())
        entry.related = item;
    Append(std::move(entry), std::move(k));
}

// The copy of a filed item: its values, its fields without sub-entries, and
// the item in its relationships list.
const CompositionRef& IList::Made(const Entry& e) const
{
    if (!e.composition) {
        auto copy = Composition::New();
        copy->ShareNutrients(std::move(e.values));
        if (e.related)
            copy->XList()->Append(std::move(e.related));
        copy->IList()->m_fields = std::move(e.fields);
        e.composition = std::move(copy);
        e.values.reset();
        e.related.reset();
    }
    return e.composition;
}

void IList::MakeAll() const
{
    SettlePending();
    for (const Entry& e : m_entries)
        Made(e);
}

void IList::AddIngredientsOf(const Composition& item)
{
    DebugMod::Proc trace(22101003);
    AddScaledIngredients(*item.IList(), item.Weight());
}

// The sub-recipe's entries are scaled in place to the sub-recipe's weight, so
// flattening the same item again scales by 1.
void IList::AddScaledIngredients(const IList& subList, float w)
{
    DebugMod::Proc trace(22101004);
    if (!g_genISDataOn || w == 0.0f || subList.Count() == 0)
        return;
    const float f = CalcFunctions::DivideValues(w, subList.total(0));
    for (int32_t i = 0; i < subList.Count(); ++i) {
        const CompositionRef& e = subList.ItemComposition(i);
        e->Mult(f);
        AddIngredient(e);
    }
}

bool IList::Exists(const QString& iname) const
{
    DebugMod::Proc trace(22101005);
    return exists2(basename(iname));
}

bool IList::exists2(const QString& key) const
{
    return PositionOf(CaselessKey(key)) >= 0;
}

void IList::Reset()
{
    ClearIngredients();
    m_fields = Fields();
}

void IList::ClearIngredients()
{
    DropPending();
    m_entries.clear();
    m_positions.clear();
}

const CompositionRef& IList::ItemComposition(int32_t position) const
{
    SettlePending();
    if (position < 0 || position >= Count())
        throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("IList"),
                      QStringLiteral("Subscript out of range: ingredient %1 of a list of %2.")
                          .arg(position)
                          .arg(Count()));
    return Made(m_entries[static_cast<size_t>(position)]);
}

QString IList::iname(int32_t position) const
{
    return ItemComposition(position)->IList()->DeclarationName();
}

QString IList::IGroup(int32_t position) const
{
    DebugMod::Proc trace(22101006);
    const ::IList& entry = *ItemComposition(position)->IList();
    switch (entry.IngredientType()) {
    case kSimpleIngredient:
    case kCompoundFromIngredients:
    case kCompoundFromOverrides:
    case kReconstituted:
        return entry.DeclarationGroup();
    default:
        return QString();
    }
}

float IList::iNutVal(int32_t position, int32_t id) const
{
    return ItemComposition(position)->nutrient(id);
}

float IList::total(int32_t id) const
{
    DebugMod::Proc trace(22101007);
    MakeAll();
    float sum = 0.0f;
    for (const Entry& e : m_entries)
        sum = CalcFunctions::AddValues(sum, e.composition->nutrient(id));
    return sum;
}

void IList::SortOn(int32_t id)
{
    DebugMod::Proc trace(22101008);
    const int32_t n = Count();
    if (n < 2)
        return;
    std::vector<float> v(static_cast<size_t>(n));
    std::vector<int32_t> order(static_cast<size_t>(n));
    for (int32_t p = 0; p < n; ++p) {
        v[static_cast<size_t>(p)] = CalcFunctions::ComparableValue(iNutVal(p, id));
        order[static_cast<size_t>(p)] = p;
    }
    // Descending; a stable sort moves only strictly smaller values down, as
    // the exchange passes do.
    std::stable_sort(order.begin(), order.end(), [&v](int32_t a, int32_t b) {
        return v[static_cast<size_t>(a)] > v[static_cast<size_t>(b)];
    });
    std::vector<Entry> entries = std::move(m_entries);
    ClearIngredients();
    for (int32_t p : order)
        Append(std::move(entries[static_cast<size_t>(p)]));
}

void IList::Mult(float factor)
{
    DebugMod::Proc trace(22101009);
    if (!g_genISDataOn)
        return;
    MakeAll();
    const float r = CalcFunctions::DivideValues(1.0f, factor);
    for (const Entry& e : m_entries)
        e.composition->Div(r);
}

void IList::Copy(const IList& other)
{
    DebugMod::Proc trace(22101010);
    // Taken first: other may be this list.
    other.MakeAll();
    std::vector<CompositionRef> source;
    source.reserve(other.m_entries.size());
    for (const Entry& e : other.m_entries)
        source.push_back(e.composition);
    const Fields fields = other.m_fields;
    ClearIngredients();
    for (const CompositionRef& e : source) {
        auto c = Composition::New();
        c->Copy(e);
        Append(Entry{c->IList()->key(), c, nullptr, {}, nullptr});
    }
    m_fields = fields;
    WER::Assert(HasKeyOf(other), QStringLiteral("IL83283787"));
}

QString IList::basename(const QString& name)
{
    DebugMod::Proc trace(22101011);
    const qsizetype open = name.indexOf(QLatin1Char('['));
    if (open >= 0) {
        QString inner = name.mid(open + 1);
        const qsizetype close = inner.indexOf(QLatin1Char(']'));
        if (close >= 0)
            inner.truncate(close);
        return inner;
    }
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return VariantConvert::Trim(name.left(comma));
    const qsizetype dashes = name.indexOf(QLatin1String("--"));
    if (dashes >= 0)
        return VariantConvert::Trim(name.left(dashes));
    return VariantConvert::Trim(name);
}

TextDictionary IList::GroupNamesToDictionary(const QString& text)
{
    TextDictionary groups(TextDictionary::Compare::Text);
    for (const QString& piece : text.split(QLatin1Char(';'))) {
        const QString name = VariantConvert::Trim(piece);
        // A name given twice is kept once.
        if (!name.isEmpty() && !groups.Exists(name))
            groups.Add(name, name);
    }
    return groups;
}

QString IList::StoredTypeWarning(int32_t type, const QString& foodName)
{
    return QStringLiteral("The ingredient type %1 stored for \"%2\" is not a type; it is taken as not set.")
        .arg(type)
        .arg(foodName);
}

const IList::Fields& IList::FieldsOf(const Entry& e)
{
    return e.composition ? e.composition->IList()->m_fields : e.fields;
}

bool IList::HasEntries(const Entry& e)
{
    return e.composition && e.composition->IList()->Count() > 0;
}

// key() == other.key() without building either text.
bool IList::HasKeyOf(const IList& other) const
{
    const auto shortText = [](const Fields& f) {
        return f.compoundLT5 == QLatin1String("-") ? QString() : f.compoundLT5;
    };
    const Fields& a = m_fields;
    const Fields& b = other.m_fields;
    return a.declarationName == b.declarationName && a.additiveCode == b.additiveCode &&
           a.declarationGroup == b.declarationGroup && a.additiveClass == b.additiveClass &&
           a.compoundGE5 == b.compoundGE5 && shortText(a) == shortText(b);
}

void IList::Append(Entry&& entry)
{
    CaselessKey key(entry.key);
    Append(std::move(entry), std::move(key));
}

void IList::Append(Entry&& entry, CaselessKey&& key)
{
    m_positions.insert(std::move(key), Count());
    m_entries.push_back(std::move(entry));
}

int32_t IList::PositionOf(const CaselessKey& key) const
{
    const auto it = m_positions.constFind(key);
    return it == m_positions.cend() ? -1 : it.value();
}
