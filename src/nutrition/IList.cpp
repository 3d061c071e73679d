// The ingredient list: the labelling fields, filing and merging of
// ingredients, flattening of sub-recipes, and the deep copy.

#include "nutrition/IList.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "nutrition/XList.h"

#include <algorithm>
#include <array>
#include <bit>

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
size_t IList::FoldInto(size_t h, QStringView text) noexcept
{
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80) {
            // 'A' to 'Z' gain the bit of lower case (0x20), without a branch.
            u = static_cast<char16_t>(u | (static_cast<unsigned>(u - u'A') < 26u ? 0x20u : 0u));
        } else {
            u = c.toCaseFolded().unicode();
        }
        h = h * 31u + u;
    }
    return h;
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

namespace {

// "-" is how a user says "no short text"; it must not split entries.
const QString& ShortText(const QString& compoundLT5)
{
    static const QString none;
    return compoundLT5 == QLatin1String("-") ? none : compoundLT5;
}

}  // namespace

QString IList::key() const
{
    return KeyOf(m_fields);
}

QString IList::KeyOf(const Fields& f)
{
    const QString& lt5 = ShortText(f.compoundLT5);
    const QString& sep = KeySeparator();
    // Ingredients without labelling fields (the calculation sets none while
    // ingredient data are off) all share the one empty key.
    if (f.declarationName.isEmpty() && f.additiveCode.isEmpty() && f.declarationGroup.isEmpty() &&
        f.additiveClass.isEmpty() && f.compoundGE5.isEmpty() && lt5.isEmpty()) {
        static const QString emptyKey = QString(sep).repeated(5);
        return emptyKey;
    }
    // Built in one allocation.
    const QString* parts[] = {&f.declarationName, &f.additiveCode, &f.declarationGroup,
                              &f.additiveClass,   &f.compoundGE5,  &lt5};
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

// FoldedHash(KeyOf(f)), part by part. Folding the separator into h is h
// times 31 for each of its characters plus the separator's own hash, both
// worked out once.
size_t IList::KeyHash(const Fields& f) noexcept
{
    const QString* parts[] = {&f.declarationName, &f.additiveCode, &f.declarationGroup,
                              &f.additiveClass,   &f.compoundGE5,  &ShortText(f.compoundLT5)};
    if (std::all_of(std::begin(parts), std::end(parts), [](const QString* part) { return part->isEmpty(); })) {
        static const size_t emptyKeyHash = FoldedHash(KeyOf(f));
        return emptyKeyHash;
    }
    static const size_t separatorHash = FoldedHash(KeySeparator());
    static const size_t separatorScale = [] {
        size_t scale = 1;
        for (qsizetype i = 0; i < KeySeparator().size(); ++i)
            scale *= 31u;
        return scale;
    }();
    size_t h = FoldInto(0, *parts[0]);
    for (size_t i = 1; i < std::size(parts); ++i)
        h = FoldInto(h * separatorScale + separatorHash, *parts[i]);
    return h;
}

bool IList::SameKeyFields(const Fields& a, const Fields& b)
{
    return a.declarationName == b.declarationName && a.additiveCode == b.additiveCode &&
           a.declarationGroup == b.declarationGroup && a.additiveClass == b.additiveClass &&
           a.compoundGE5 == b.compoundGE5 && ShortText(a.compoundLT5) == ShortText(b.compoundLT5);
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
    const size_t hash = KeyHash(itemList.m_fields);
    const int32_t at = PositionOf(hash, itemList.m_fields);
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
        Append(Entry{hash, KeyOf(itemList.m_fields), copy, nullptr, {}, nullptr});
        return;
    }
    WER::Assert(t != kNotSet || itemList.Count() == 0, QStringLiteral("IL8273872"));
    Entry entry{hash, QString(), nullptr, item->SharedNutrients(), itemList.m_fields, nullptr};
    if (entry.fields.ingredientType == kNotSet)
        entry.fields.ingredientType = kSimpleIngredient;
    if (XList::Collecting())
        entry.related = item;
    Append(std::move(entry));
}

// The copy of a filed item: its values, its fields without sub-entries, and
// the item in its relationships list.
const CompositionRef& IList::Made(const Entry& e) const
{
    if (!e.composition) {
        // The key stays the one the entry was filed under, whatever is done
        // to the copy's fields later.
        KeyText(e);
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
    return PositionOf(FoldedHash(key), key) >= 0;
}

void IList::Reserve(int32_t entries)
{
    if (entries <= Count())
        return;
    m_entries.reserve(static_cast<size_t>(entries));
    size_t size = std::max<size_t>(m_index.size(), 16);
    while (size < 2 * static_cast<size_t>(entries))
        size *= 2;
    if (size == m_index.size())
        return;
    m_index.assign(size, 0);
    for (int32_t position = 0; position < Count(); ++position)
        Index(position);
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
    std::fill(m_index.begin(), m_index.end(), 0);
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
        QString key = c->IList()->key();
        const size_t hash = FoldedHash(key);
        Append(Entry{hash, std::move(key), c, nullptr, {}, nullptr});
    }
    m_fields = fields;
    WER::Assert(HasKeyOf(other), QStringLiteral("IL83283787"));
}

// A kept value block holds its values other than unknown, in id order, and
// a bit for each id that has one: an ingredient knows a third of its values
// or so, and a recipe keeps dozens of ingredients.
struct IList::Frozen {
    using Known = std::array<uint64_t, (Composition::kUpperBound + 64) / 64>;
    struct Item {
        size_t hash = 0;
        QString key;
        Fields fields;
        bool inedible = false;
        Known known{};
        uint32_t firstValue = 0;  // in values
        std::shared_ptr<const Frozen> entries;  // null when it holds none
    };
    Fields fields;
    bool inedible = false;
    std::vector<Item> items;
    std::vector<float> values;
    std::vector<int32_t> index;
    size_t bytes = 0;

    void Pack(const Composition::ValueArray& block, Item& item)
    {
        item.firstValue = static_cast<uint32_t>(values.size());
        for (size_t id = 0; id < block.size(); ++id) {
            // Compared as bits: a value is kept exactly as it is.
            if (std::bit_cast<uint32_t>(block[id]) == std::bit_cast<uint32_t>(CalcFunctions::kUnknown))
                continue;
            item.known[id / 64] |= uint64_t{1} << (id % 64);
            values.push_back(block[id]);
        }
    }
    std::shared_ptr<const Composition::ValueArray> Unpack(const Item& item) const
    {
        auto block = std::make_shared<Composition::ValueArray>();
        block->fill(CalcFunctions::kUnknown);
        const float* next = values.data() + item.firstValue;
        for (size_t word = 0; word < item.known.size(); ++word) {
            for (uint64_t bits = item.known[word]; bits != 0; bits &= bits - 1)
                (*block)[word * 64 + static_cast<size_t>(std::countr_zero(bits))] = *next++;
        }
        return block;
    }
};

std::shared_ptr<const IList::Frozen> IList::Freeze() const
{
    SettlePending();
    const Fields none;
    if (m_entries.empty() && !m_isInedibleComponents && m_fields.ingredientType == none.ingredientType &&
        m_fields.reconstitutionRatio == none.reconstitutionRatio && SameKeyFields(m_fields, none) &&
        m_fields.compoundLT5.isEmpty())
        return nullptr;
    auto kept = std::make_shared<Frozen>();
    kept->fields = m_fields;
    kept->inedible = m_isInedibleComponents;
    kept->index = m_index;
    kept->items.reserve(m_entries.size());
    size_t below = 0;
    for (const Entry& e : m_entries) {
        Frozen::Item item;
        item.hash = e.hash;
        item.key = e.key;
        if (e.composition) {
            const ::IList& own = *e.composition->IList();
            item.fields = own.m_fields;
            item.inedible = own.m_isInedibleComponents;
            kept->Pack(e.composition->Nutrients(), item);
            if (!own.m_entries.empty()) {
                item.entries = own.Freeze();
                below += item.entries->bytes;
            }
        } else {
            item.fields = e.fields;
            kept->Pack(*e.values, item);
        }
        kept->items.push_back(std::move(item));
    }
    kept->values.shrink_to_fit();
    kept->bytes = sizeof(Frozen) + kept->index.size() * sizeof(int32_t) +
                  kept->items.size() * sizeof(Frozen::Item) + kept->values.size() * sizeof(float) + below;
    return kept;
}

void IList::Thaw(const Frozen& kept)
{
    WER::Assert(m_entries.empty() && m_pending.empty(), QStringLiteral("IL83283789"));
    m_fields = kept.fields;
    m_isInedibleComponents = kept.inedible;
    m_entries.reserve(kept.items.size());
    for (const Frozen::Item& item : kept.items) {
        Entry e{item.hash, item.key, nullptr, nullptr, {}, nullptr};
        std::shared_ptr<const Composition::ValueArray> values = kept.Unpack(item);
        if (item.entries || item.inedible) {
            // Made now, as it was: an entry copy holding entries of its own.
            auto made = Composition::New();
            made->ShareNutrients(std::move(values));
            ::IList& own = *made->IList();
            if (item.entries)
                own.Thaw(*item.entries);
            own.m_fields = item.fields;
            own.m_isInedibleComponents = item.inedible;
            e.composition = std::move(made);
        } else {
            e.values = std::move(values);
            e.fields = item.fields;
        }
        m_entries.push_back(std::move(e));
    }
    m_index = kept.index;
}

size_t IList::FrozenBytes(const Frozen& kept)
{
    return kept.bytes;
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
    return SameKeyFields(m_fields, other.m_fields);
}

const QString& IList::KeyText(const Entry& e)
{
    if (e.key.isEmpty())
        e.key = KeyOf(FieldsOf(e));
    return e.key;
}

void IList::Append(Entry&& entry)
{
    m_entries.push_back(std::move(entry));
    Index(Count() - 1);
}

size_t IList::FirstSlot(size_t hash) const
{
    // The folded hash gathers its entropy in the low bits; a multiplicative
    // mix spreads it before the table's mask.
    return static_cast<size_t>((static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> 32) & (m_index.size() - 1);
}

int32_t IList::PositionOf(size_t hash, const Fields& fields) const
{
    if (m_index.empty())
        return -1;
    QString text;  // the key's text, made when a hash meets
    const size_t mask = m_index.size() - 1;
    for (size_t slot = FirstSlot(hash); m_index[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& e = m_entries[static_cast<size_t>(m_index[slot] - 1)];
        if (e.hash != hash)
            continue;
        if (!e.composition && SameKeyFields(e.fields, fields))
            return m_index[slot] - 1;
        if (text.isEmpty())
            text = KeyOf(fields);
        if (KeyText(e).compare(text, Qt::CaseInsensitive) == 0)
            return m_index[slot] - 1;
    }
    return -1;
}

int32_t IList::PositionOf(size_t hash, const QString& text) const
{
    if (m_index.empty())
        return -1;
    const size_t mask = m_index.size() - 1;
    for (size_t slot = FirstSlot(hash); m_index[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& e = m_entries[static_cast<size_t>(m_index[slot] - 1)];
        if (e.hash == hash && KeyText(e).compare(text, Qt::CaseInsensitive) == 0)
            return m_index[slot] - 1;
    }
    return -1;
}

void IList::Index(int32_t position)
{
    if (m_index.size() < 2 * m_entries.size()) {
        Reindex();
        return;
    }
    const Entry& entry = m_entries[static_cast<size_t>(position)];
    const size_t mask = m_index.size() - 1;
    size_t slot = FirstSlot(entry.hash);
    for (; m_index[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& e = m_entries[static_cast<size_t>(m_index[slot] - 1)];
        if (e.hash == entry.hash && KeyText(e).compare(KeyText(entry), Qt::CaseInsensitive) == 0)
            break;
    }
    m_index[slot] = position + 1;
}

// Every entry filed again in order, into a table of room for twice as many.
void IList::Reindex()
{
    size_t size = 16;
    while (size < 2 * m_entries.size())
        size *= 2;
    m_index.assign(size, 0);
    for (int32_t position = 0; position < Count(); ++position)
        Index(position);
}
