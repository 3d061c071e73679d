// What a product's label declares beyond the mandatory nutrients: the
// chosen label nutrients (`NutLabelDefs`) and characterising components
// (`CharacterisingComponentsDefs`), both NutLists kept as the objects
// themselves, and the characterising ingredients (`BaseCI`, a text array,
// absent when there are none). Both lists share the DocNutLabelDefs rows:
// the open sorts each id into its list by the catalogue's flag, so a
// nutrient the catalogue no longer holds drops out.

#include "docmodel/DocumentClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"

using namespace GlobalDBFunctions;

namespace {

// Loads and saves the label choices a document keeps in its data properties, and works out which
// nutrients its panel shows. Loading fills the two list properties and the ingredient property
// from their tables. Saving only adds rows, so the rows of an earlier save must be gone first;
// SaveDocumentRows deletes them before it calls the save methods. NutLabelDefs2 combines the
// chosen list with the catalogue into one ordered list and keeps it in mLabelNutsCache, which
// BeginOpen and SetNutLabelDefs clear.
constexpr int32_t kTopLevel = -1;

// An unset property gives a null pointer, because QVariant::value returns a default-constructed
// value when the variant holds no such type. Callers test for it.
std::shared_ptr<NutList> StoredList(const QVariant& value)
{
    return value.value<std::shared_ptr<NutList>>();
}

// A null list is stored as an invalid variant, so the property holds nothing rather than a null
// pointer.
QVariant ListValue(const std::shared_ptr<NutList>& list)
{
    return list ? QVariant::fromValue(list) : QVariant();
}

// The kind is tested first, so the element type is read only from a value that is an array.
bool IsTextArray(const QVariant& value)
{
    return VariantKind::IsArray(value) && value.value<VariantArray>().elementType == VariantKind::Text;
}

// A label nutrient shows on the panel when it is mandatory or chosen and
// enabled for view and for the database.
bool IsShown(const nutrient& n, const NutList& chosen)
{
    // The parentheses matter: && binds tighter than ||, so without them a mandatory nutrient would
    // show even with both enabled flags off.
    return (n.IsMandatoryNutrient || chosen.Exists(n.ID)) && n.IsEnabledForView && n.IsEnabledForDB;
}

// Leaves the recordset open, so one recordset can take several lists in turn. A null list adds no
// rows.
void AddRows(MyRecordset& rs, DBClass& db, int32_t id, const std::shared_ptr<NutList>& list)
{
    if (!list)
        return;
    for (const int32_t nutId : list->Ids()) {
        rs.AddNew();
        MyFields fields = rs.Fields();
        fields[QStringLiteral("DocID")].SetValue(id);
        fields[QStringLiteral("NutID")].SetValue(nutId);
        db.UpdateRecord(rs);
    }
}

}  // namespace

// ---- Lists and dictionaries -------------------------------------------------------------

std::shared_ptr<NutList> DocumentClass::NutLabelDefs() const
{
    // A stored list is returned as the shared object, so changes made to it reach the document.
    // The empty list returned when there is none is not stored, and anything added to it stays
    // with the caller.
    const auto list = StoredList(DataProperty(u"NutLabelDefs"));
    return list ? list : std::make_shared<NutList>();
}

void DocumentClass::SetNutLabelDefs(std::shared_ptr<NutList> list)
{
    SetDataProperty(QStringLiteral("NutLabelDefs"), ListValue(list));
    // The cached panel list was built from the old choice; the next call of NutLabelDefs2 builds
    // it again.
    mLabelNutsCache.reset();
}

std::shared_ptr<NutList> DocumentClass::CharacterisingComponentsDefs() const
{
    const auto list = StoredList(DataProperty(u"CharacterisingComponentsDefs"));
    return list ? list : std::make_shared<NutList>();
}

// No cache to drop here: NutLabelDefs2 depends on the chosen label nutrients, not on the
// components.
void DocumentClass::SetCharacterisingComponentsDefs(std::shared_ptr<NutList> list)
{
    SetDataProperty(QStringLiteral("CharacterisingComponentsDefs"), ListValue(list));
}

// Puts each shown top-level nutrient in label order and its shown descendants straight after it.
// With 3 and 4 at the top, 7 and 9 under 3, and 8 under 7, the result is 3, 7, 8, 9, 4. A child is
// reached only through a listed parent, so hiding 7 hides 8 too. The caller receives the cached
// object itself, not a copy.
std::shared_ptr<NutList> DocumentClass::NutLabelDefs2()
{
    DebugMod::Proc trace(8111001);
    if (mLabelNutsCache)
        return mLabelNutsCache;
    const std::shared_ptr<NutList> chosen = NutLabelDefs();
    const std::shared_ptr<Nutrients> catalogue = mDB->Nutrients();
    mLabelNutsCache = std::make_shared<NutList>();
    if (!catalogue)
        return mLabelNutsCache;
    for (const int32_t id : catalogue->LabelNuts()->Ids()) {
        // Item2 is dereferenced below, so an id the catalogue cannot resolve has to be skipped
        // first.
        if (!catalogue->exists2(id))
            continue;
        const nutrient& n = *catalogue->Item2(id);
        if (n.LabelParentNutID == kTopLevel && IsShown(n, *chosen) && !mLabelNutsCache->Exists(n.ID)) {
            mLabelNutsCache->Add(n.ID);
            AddLabelChildren(n.ID, *mLabelNutsCache, *chosen);
        }
    }
    return mLabelNutsCache;
}

// Depth first, in label order. A nutrient already listed is not listed
// again, so a catalogue whose parents loop cannot recurse without end.
void DocumentClass::AddLabelChildren(int32_t parent, NutList& list, const NutList& defs)
{
    // Not tested for null: NutLabelDefs2 returns before it descends when there is no catalogue.
    const std::shared_ptr<Nutrients> catalogue = mDB->Nutrients();
    for (const int32_t id : catalogue->LabelNuts()->Ids()) {
        if (!catalogue->exists2(id))
            continue;
        const nutrient& n = *catalogue->Item2(id);
        if (n.LabelParentNutID == parent && IsShown(n, defs) && !list.Exists(n.ID)) {
            // Added before the descent, so that children follow their parent and deeper calls
            // already find this id listed.
            list.Add(n.ID);
            AddLabelChildren(n.ID, list, defs);
        }
    }
}

// Builds a new dictionary at each call, so changing it leaves the document as it was. Names equal
// under text comparison are kept once, in the spelling stored first. IsAllForms is only read,
// although it is passed by reference.
TextDictionary DocumentClass::BaseCharacterisingIngredients(bool& IsAllForms) const
{
    TextDictionary names(TextDictionary::Compare::Text);
    const QVariant stored = DataProperty(u"BaseCI");
    if (!VariantKind::IsNothing(stored)) {
        WER::Assert(IsTextArray(stored), QStringLiteral("DOC9983"));
        for (const QVariant& item : stored.value<VariantArray>().items) {
            const QString name = GlobalX::NullToEmpty(item);
            if (!names.Exists(name))
                names.Add(name, name);
        }
    }
    if (IsAllForms)
        AddNameVariants(&names);
    return names;
}

TextDictionary DocumentClass::CharacterisingIngredientsWithAutoNames(bool& IsAllForms) const
{
    // The base names are fetched without variants so that AddNameVariants runs at most once. A
    // second run would wrap the bracketed names again, turning <EGG> into <<EGG>>. The variable is
    // needed because the parameter is a non-const reference.
    bool base = false;
    TextDictionary names = BaseCharacterisingIngredients(base);
    if (IsAllForms)
        AddNameVariants(&names);
    return names;
}

void DocumentClass::SetBaseCharacterisingIngredients(const TextDictionary& ingredients)
{
    // An empty dictionary clears the property instead of storing an empty array, which lets the
    // save return before it opens its table.
    if (ingredients.Count() == 0) {
        SetDataProperty(QStringLiteral("BaseCI"), QVariant());
        return;
    }
    SetDataProperty(QStringLiteral("BaseCI"),
                    QVariant::fromValue(VariantArray(VariantKind::Text, 0, QVariantList(ingredients.Keys().cbegin(),
                                                                                         ingredients.Keys().cend()))));
}

// ---- Save ------------------------------------------------------------------------------

void DocumentClass::SaveLabelNutrients(int32_t id)
{
    DebugMod::Proc trace(8111002);
    const auto rs = mDB->OpenRecordset(QStringLiteral("DocNutLabelDefs"), 0);
    rs->SetLockEdits(false);
    // Reads the properties through StoredList, not the getters, so an unset list arrives as null
    // and is skipped.
    AddRows(*rs, *mDB, id, StoredList(DataProperty(u"NutLabelDefs")));
    AddRows(*rs, *mDB, id, StoredList(DataProperty(u"CharacterisingComponentsDefs")));
    rs->CloseRS();
}

void DocumentClass::SaveCharacterisingIngredients(int32_t id)
{
    DebugMod::Proc trace(8111003);
    const QVariant stored = DataProperty(u"BaseCI");
    if (VariantKind::IsNothing(stored))
        return;
    // Without this check a value of another kind would turn into a default array, and the names
    // would be lost from the save unnoticed.
    WER::Assert(IsTextArray(stored), QStringLiteral("DOC98982"));
    const auto rs = mDB->OpenRecordset(QStringLiteral("DocCharacterisingIngredients"), 0);
    rs->SetLockEdits(false);
    for (const QVariant& item : stored.value<VariantArray>().items) {
        rs->AddNew();
        MyFields fields = rs->Fields();
        fields[QStringLiteral("DocID")].SetValue(id);
        SetStrField(fields[QStringLiteral("CharacterisingIngredient")], GlobalX::NullToEmpty(item));
        mDB->UpdateRecord(*rs);
    }
    rs->CloseRS();
}

// ---- Open ------------------------------------------------------------------------------

void DocumentClass::LoadLabelNutrients(int32_t docid)
{
    DebugMod::Proc trace(8111004);
    auto label = std::make_shared<NutList>();
    auto components = std::make_shared<NutList>();
    const std::shared_ptr<Nutrients> catalogue = mDB->Nutrients();
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocNutLabelDefs WHERE DocID=?;"),
                                       DAOConst::dbOpenSnapshot, {docid});
    while (!rs->IsEOF()) {
        // A nutrient the catalogue does not hold (or no nutrient at all) is
        // left out.
        const int32_t id = GlobalX::NullToLong(rs->Fields()[QStringLiteral("NutID")].value(), -1);
        if (catalogue && catalogue->exists2(id)) {
            NutList& list = catalogue->Item2(id)->IsCharacterisingComponent ? *components : *label;
            // Repeated rows for one nutrient, such as an id that was in both lists when saved,
            // leave a single entry.
            if (!list.Exists(id))
                list.Add(id);
        }
        rs->MoveNext();
    }
    rs->CloseRS();
    // Both properties are set even when no row was found, so after an open they hold empty lists,
    // not nothing. Setting them directly does not drop the panel cache; BeginOpen has done that
    // before the rows are read.
    SetDataProperty(QStringLiteral("NutLabelDefs"), QVariant::fromValue(label));
    SetDataProperty(QStringLiteral("CharacterisingComponentsDefs"), QVariant::fromValue(components));
}

void DocumentClass::LoadCharacterisingIngredients(int32_t docid)
{
    DebugMod::Proc trace(8111005);
    const auto rs = mDB->OpenRecordset(
        QStringLiteral("SELECT CharacterisingIngredient FROM DocCharacterisingIngredients WHERE DocId=?"),
        DAOConst::dbOpenSnapshot, {docid});
    QVariantList names;
    while (!rs->IsEOF()) {
        names.append(GlobalX::NullToEmpty(rs->Fields()[0].value()));
        rs->MoveNext();
    }
    rs->CloseRS();
    // Without rows the property is left untouched. Otherwise the array must have text elements,
    // since the later read and save assert that with IsTextArray.
    if (!names.isEmpty())
        SetDataProperty(QStringLiteral("BaseCI"), QVariant::fromValue(VariantArray(VariantKind::Text, 0, names)));
}
