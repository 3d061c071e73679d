// The ingredient list: the labelling fields, filing and merging of
// ingredients, flattening of sub-recipes, and the deep copy.

#include "nutrition/IList.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/VBConvert.h"
#include "core/WER.h"

#include <algorithm>

#include <unordered_set>

namespace {

bool g_genISDataOn = false;

// A pending merge waits as long as its list is not read; this many in one
// list are summed at once, so a list never holds an unbounded number of
// vectors.
constexpr size_t kMostPendingMerges = 256;

// The lists that hold pending merges. Everything that calculates runs on the
// user-interface thread.
std::unordered_set<const IList*>& ListsWithPending()
{
    static std::unordered_set<const IList*> lists;
    return lists;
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
    // Settling can drop the last reference to another list (an entry's
    // value block is shared, never a list), so walk a copy.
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
        m_entries[static_cast<size_t>(merge.position)]->Add2(*merge.values);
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

QString IList::key() const
{
    // "-" is how a user says "no short text"; it must not split entries.
    const QString& lt5 = m_compoundLT5 == QLatin1String("-") ? QString() : m_compoundLT5;
    const QString& sep = KeySeparator();
    // Ingredients without labelling fields (the calculation sets none while
    // ingredient data are off) all share the one empty key.
    if (m_declarationName.isEmpty() && m_additiveCode.isEmpty() && m_declarationGroup.isEmpty() &&
        m_additiveClass.isEmpty() && m_compoundGE5.isEmpty() && lt5.isEmpty()) {
        static const QString emptyKey = QString(sep).repeated(5);
        return emptyKey;
    }
    // Built in one allocation: every ingredient a calculation files makes one.
    const QString* parts[] = {&m_declarationName, &m_additiveCode, &m_declarationGroup,
                              &m_additiveClass,   &m_compoundGE5,  &lt5};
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
    const QString k = itemList.key();
    const int32_t at = PositionOf(k);
    if (at >= 0) {
        if (m_pending.empty())
            ListsWithPending().insert(this);
        m_pending.push_back(PendingMerge{at, item->SharedNutrients()});
        if (m_pending.size() >= kMostPendingMerges)
            SettlePending();
        return;
    }

    auto copy = Composition::New();
    copy->Copy(item);  // values and a copy of the item's list, fields included
    ::IList& copyList = *copy->IList();
    if (copyList.IngredientType() == kNotSet) {
        WER::Assert(itemList.Count() == 0, QStringLiteral("IL8273872"));
        copyList.SetIngredientType(kSimpleIngredient);
    }
    const bool keepsSubEntries = t == kCompoundFromIngredients || t == kDeclarationGroupEntry ||
                                 t == kAdditiveClassEntry ||
                                 (t == kCompoundFromOverrides && itemList.CompoundIngredientListGE5().isEmpty());
    if (copyList.Count() > 0 && !keepsSubEntries)
        copyList.ClearIngredients();

    Append(k, copy);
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
    return PositionOf(key) >= 0;
}

void IList::Reset()
{
    ClearIngredients();
    m_ingredientType = kNotSet;
    m_declarationName.clear();
    m_declarationGroup.clear();
    m_additiveCode.clear();
    m_additiveClass.clear();
    m_compoundGE5.clear();
    m_compoundLT5.clear();
    m_reconstitutionRatio = 0.0f;
}

void IList::ClearIngredients()
{
    DropPending();
    m_entries.clear();
    m_keys.clear();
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
    return m_entries[static_cast<size_t>(position)];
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
    SettlePending();
    float sum = 0.0f;
    for (const CompositionRef& e : m_entries)
        sum = CalcFunctions::AddValues(sum, e->nutrient(id));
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
    std::vector<CompositionRef> entries = std::move(m_entries);
    std::vector<QString> keys = std::move(m_keys);
    ClearIngredients();
    for (int32_t p : order)
        Append(keys[static_cast<size_t>(p)], entries[static_cast<size_t>(p)]);
}

void IList::Mult(float factor)
{
    DebugMod::Proc trace(22101009);
    if (!g_genISDataOn)
        return;
    SettlePending();
    const float r = CalcFunctions::DivideValues(1.0f, factor);
    for (const CompositionRef& e : m_entries)
        e->Div(r);
}

void IList::Copy(const IList& other)
{
    DebugMod::Proc trace(22101010);
    // Taken first: other may be this list.
    other.SettlePending();
    const std::vector<CompositionRef> source = other.m_entries;
    ClearIngredients();
    for (const CompositionRef& e : source) {
        auto c = Composition::New();
        c->Copy(e);
        Append(c->IList()->key(), c);
    }
    m_ingredientType = other.m_ingredientType;
    m_declarationName = other.m_declarationName;
    m_declarationGroup = other.m_declarationGroup;
    m_additiveCode = other.m_additiveCode;
    m_additiveClass = other.m_additiveClass;
    m_compoundLT5 = other.m_compoundLT5;
    m_compoundGE5 = other.m_compoundGE5;
    m_reconstitutionRatio = other.m_reconstitutionRatio;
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
        return VBConvert::Trim(name.left(comma));
    const qsizetype dashes = name.indexOf(QLatin1String("--"));
    if (dashes >= 0)
        return VBConvert::Trim(name.left(dashes));
    return VBConvert::Trim(name);
}

// key() == other.key() without building either text.
bool IList::HasKeyOf(const IList& other) const
{
    const auto shortText = [](const IList& l) {
        return l.m_compoundLT5 == QLatin1String("-") ? QString() : l.m_compoundLT5;
    };
    return m_declarationName == other.m_declarationName && m_additiveCode == other.m_additiveCode &&
           m_declarationGroup == other.m_declarationGroup && m_additiveClass == other.m_additiveClass &&
           m_compoundGE5 == other.m_compoundGE5 && shortText(*this) == shortText(other);
}

void IList::Append(const QString& key, const CompositionRef& entry)
{
    m_positions.insert(CaselessKey(key), Count());
    m_entries.push_back(entry);
    m_keys.push_back(key);
}

int32_t IList::PositionOf(const QString& key) const
{
    const auto it = m_positions.constFind(CaselessKey(key));
    return it == m_positions.cend() ? -1 : it.value();
}
