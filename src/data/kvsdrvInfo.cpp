// Labelling, identifier, question and recipe information of a food, and the
// food arrays by position.

#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/RecipeInfoClass.h"

#include <QLocale>

namespace {

// Extra values hold texts 0 to 10; the readers use 0 to 5, so an array too
// short for them is not one this program wrote.
constexpr int32_t kExtraLeastTexts = 6;
// These are positions within the stored extra values of a version 6 food, so changing a number
// changes which stored text is read.
constexpr int32_t kExtraSourceId = 0;
constexpr int32_t kExtraUserId1 = 1;
constexpr int32_t kExtraUserId2 = 2;
constexpr int32_t kExtraQuestions = 3;
constexpr int32_t kExtraRecipe = 4;
constexpr int32_t kExtraFoodGroup = 5;

QString ExtraText(const TaggedValue& extra, int32_t i)
{
    bool ok = false;
    return extra.TextAt(i, ok);
}

// Element 3 of the extra values as a whole number; ok False when it is none.
int32_t QuestionsOf(const TaggedValue& extra, bool& ok)
{
    const QString text = ExtraText(extra, kExtraQuestions).trimmed();
    const double value = QLocale::c().toDouble(text, &ok);
    // The range is checked before the cast because converting a double outside int32_t is
    // undefined. The cast cuts off fractions, so "2.9" gives 2.
    ok = ok && value >= -2147483648.0 && value <= 2147483647.0;
    return ok ? static_cast<int32_t>(value) : 0;
}

}  // namespace

// Returns a pointer into the driver's own record, not to be kept across a reload. Null covers the
// versions without extra values as well as arrays of the wrong kind or length, so callers need a
// single test. The position must already be a valid one.
const TaggedValue* kvsdrv::ExtraAt(int32_t position) const
{
    if (IsFileBeforeVersion6() || IsFileVersion7())
        return nullptr;
    const TaggedValue& extra = m.RecordV6(position).Extra;
    const bool texts = extra.Texts() != nullptr || extra.ItemArray() != nullptr;
    if (!texts || extra.Count() < kExtraLeastTexts)
        return nullptr;
    return &extra;
}

void kvsdrv::GetIListInfo(const QString& foodId, QString& declarationName, bool& isAdditive, QString& additiveCode,
                          QString& ingredientStatementOverride)
{
    DebugMod::Proc trace(7102301);
    // The outputs are cleared first, so an unknown food, or a file of a version other than 6,
    // gives blanks instead of the caller's old values.
    declarationName.clear();
    isAdditive = false;
    additiveCode.clear();
    ingredientStatementOverride.clear();
    const int32_t position = PositionOfId(foodId);
    if (position < 0 || IsFileBeforeVersion6() || IsFileVersion7())
        return;
    const FoodRecordV6& rec = m.RecordV6(position);
    declarationName = rec.DeclarationName.Text();
    isAdditive = rec.IsAdditive.IsTrue();
    // One stored text serves two purposes and the additive flag decides which, so at most one of
    // the two outputs is filled.
    if (isAdditive)
        additiveCode = rec.IListStr.Text();
    else
        ingredientStatementOverride = rec.IListStr.Text();
}

void kvsdrv::GetAdvancedInfo(const QString& foodId, QString& sourceid, QString& userid1, QString& userid2,
                             QString& mapto, QString& foodgroup)
{
    DebugMod::Proc trace(7102302);
    sourceid.clear();
    userid1.clear();
    userid2.clear();
    mapto.clear();
    foodgroup.clear();
    const int32_t position = PositionOfId(foodId);
    if (position < 0 || IsFileBeforeVersion6())
        return;
    // A version 7 record supplies just the mapped id here; the other four outputs stay empty.
    if (IsFileVersion7()) {
        mapto = m.recsV7[static_cast<size_t>(position)].maptoid;
        return;
    }
    // Without usable extra values all five outputs stay empty, mapto included, although it is a
    // field of the record itself.
    const TaggedValue* extra = ExtraAt(position);
    if (!extra)
        return;
    sourceid = ExtraText(*extra, kExtraSourceId);
    userid1 = ExtraText(*extra, kExtraUserId1);
    userid2 = ExtraText(*extra, kExtraUserId2);
    mapto = m.RecordV6(position).maptoid;
    foodgroup = ExtraText(*extra, kExtraFoodGroup);
}

// 0 stands for an unknown food, missing extra values and a text that is no number, so callers
// cannot tell these from a stored 0.
int32_t kvsdrv::GetQuestions(const QString& foodId)
{
    DebugMod::Proc trace(7102303);
    const int32_t position = PositionOfId(foodId);
    if (position < 0)
        return 0;
    const TaggedValue* extra = ExtraAt(position);
    bool ok = false;
    const int32_t questions = extra ? QuestionsOf(*extra, ok) : 0;
    return ok ? questions : 0;
}

std::shared_ptr<RecipeInfoClass> kvsdrv::GetRecipeInfo(const QString& foodId)
{
    DebugMod::Proc trace(7102304);
    const int32_t position = PositionOfId(foodId);
    if (position < 0)
        return nullptr;
    const TaggedValue* extra = ExtraAt(position);
    if (!extra)
        return nullptr;
    bool numeric = false;
    // Only whether the questions element is a number matters here; its value is dropped. A food
    // that fails this gets no recipe, even if a recipe text is stored.
    QuestionsOf(*extra, numeric);
    if (!numeric)
        return nullptr;
    const QString text = ExtraText(*extra, kExtraRecipe);
    if (text.isEmpty())
        return nullptr;
    auto recipe = std::make_shared<RecipeInfoClass>();
    // The label is set before Init reads the text. It shows the id as the caller wrote it, such as
    // "Soup" (id 12-3), not the number parsed from it.
    recipe->SetFood(QStringLiteral("\"") + FoodNames(position) + QStringLiteral("\" (id ") + foodId +
                    QStringLiteral(")"));
    recipe->Init(text);
    return recipe;
}

// ---- Food arrays by position --------------------------------------------------------

void kvsdrv::CheckPosition(int32_t idx)
{
    // Loading comes first because the caller indexes the food arrays right after this check. Those
    // arrays can hold one spare element past the last food, so the limit is Count() and not the
    // array size.
    EnsureLoaded();
    WER::Assert(idx < Count(), QStringLiteral("KVS87387834"));
    if (idx < 0)
        Err::Raise(ErrNo::SubscriptOutOfRange, kErrorSource, QStringLiteral("Subscript out of range"));
}

QString kvsdrv::FoodNames(int32_t idx)
{
    // Like the two methods below, loads the file on first use through CheckPosition, so no
    // separate load call is needed.
    DebugMod::Proc trace(7102305);
    CheckPosition(idx);
    return m.foodNames[idx];
}

int32_t kvsdrv::FoodIDs(int32_t idx)
{
    DebugMod::Proc trace(7102306);
    CheckPosition(idx);
    return m.foodIDs[idx];
}

bool kvsdrv::IsHidden1(int32_t idx)
{
    DebugMod::Proc trace(7102307);
    CheckPosition(idx);
    return m.foodFlags[static_cast<size_t>(idx)].IsHidden();
}
