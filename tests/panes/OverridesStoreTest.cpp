// The overrides pane's held values: reads scaled to a weight, writes, the
// document value "Overrides" stored and loaded, and the analyses shown
// beside the overrides.

#include "CatalogueIds.h"
#include "VariantLists.h"
#include "core/VariantArray.h"
#include "core/WER.h"
#include "nutrition/CalcFunctions.h"
#include "panes/OverridesFixture.h"

#include <QFile>

namespace {

using CalcFunctions::kUnknown;
using CatalogueIds::kFat;
using CatalogueIds::kIron;
using VariantLists::Array;
using VariantLists::Element;

// Checks the values the pane holds, how they are packed into the host's nested array "Overrides"
// and read back, and how an analysis appears beside them. Update writes to the host when its
// second argument is true and reads from the host when it is false, so a round trip needs both in
// that order. The amount under id 0 is the basis weight the other amounts refer to. A read at a
// given weight scales from it, while a read at -1 returns the number as held.
constexpr int32_t kWeight = 0;
constexpr int32_t kNitrogenFactor = 151;

// A stored "Overrides" value; no notes array when notes is empty.
QVariant Stored(QVariantList ids, QVariantList values, QVariantList notes = {})
{
    // The outer array holds the number 1, the ids, the values and perhaps the notes. Slot 0 of
    // each inner array is a filler and real entries start at slot 1, so callers pass a 0 or an
    // empty text first. That leading 0 is not read as the id of the weight.
    QVariantList outer{QVariant::fromValue<int16_t>(1), QVariant::fromValue(Array(VariantKind::Long, ids)),
                       QVariant::fromValue(Array(VariantKind::Single, values))};
    // Without notes the outer array ends after three elements, which is a different case for the
    // loader than a notes array that is too short.
    if (!notes.isEmpty())
        outer.append(QVariant::fromValue(Array(VariantKind::Text, notes)));
    return QVariant::fromValue(Array(VariantKind::Variant, outer));
}

class OverridesStoreTest : public TestSupport::OverridesFixture
{
protected:
    void StoreAndLoad()
    {
        pane->Update(host, true, false);
        pane->Update(host, false, false);
    }
};

// ---- Reading ---------------------------------------------------------------------------

TEST_F(OverridesStoreTest, ReadsAreScaledFromTheBasisWeight)
{
    // With no weight held, a read at 500 gives 100: the basis falls back to 100 and is not scaled
    // up.
    EXPECT_EQ(pane->NutrientValue(kWeight, 500.0f), 100.0f);
    pane->SetNutrientValue(kWeight, -1.0f, 200.0f);
    pane->SetNutrientValue(kIron, -1.0f, 10.0f);
    pane->SetNutrientValue(kNitrogenFactor, -1.0f, 6.25f);
    struct Case {
        int32_t id;
        float weight, value;
    };
    // The basis is 200, so iron at 500 is 10 * 500 / 200 = 25 and the weight itself becomes 500.
    // The nitrogen factor is a ratio and stays 6.25 at any weight tried here, and protein, which
    // holds nothing, stays unknown instead of being scaled.
    for (const Case c : {Case{kWeight, 500.0f, 500.0f}, Case{kIron, 500.0f, 25.0f}, Case{kIron, -1.0f, 10.0f},
                         Case{kNitrogenFactor, 500.0f, 6.25f}, Case{CatalogueIds::kProtein, 500.0f, kUnknown}})
        EXPECT_EQ(pane->NutrientValue(c.id, c.weight), c.value) << c.id << " at " << c.weight;
}

TEST_F(OverridesStoreTest, ABasisWeightOfZeroMakesEveryScaledReadUnknown)
{
    pane->SetNutrientValue(kWeight, -1.0f, 0.0f);
    pane->SetNutrientValue(kIron, -1.0f, 10.0f);
    // A basis of 0 gives no ratio to scale by, so the read is unknown. The read at -1 needs no
    // ratio and still returns 10.
    EXPECT_EQ(pane->NutrientValue(kIron, 500.0f), kUnknown);
    EXPECT_EQ(pane->NutrientValue(kIron, -1.0f), 10.0f);
}

TEST_F(OverridesStoreTest, WritingMinusThirtyTwoRemovesTheOverride)
{
    pane->SetNutrientValue(kIron, -1.0f, 10.0f);
    pane->SetNutrientValue(kFat, -1.0f, 0.0f);
    pane->SetNutrientNote(kIron, QStringLiteral("label"));
    pane->SetDirty(false);
    // Fat at 0 counts as an override: zero is a stated amount, and only the unknown value means
    // that there is none.
    ASSERT_EQ(pane->Count(), 2);
    // The unknown value is recognised before any scaling. Converted from 500 to the basis of 100
    // it would become -6.4 and be kept as a number.
    pane->SetNutrientValue(kIron, 500.0f, kUnknown);
    EXPECT_EQ(pane->Count(), 1);
    EXPECT_EQ(pane->NutrientValue(kIron, -1.0f), kUnknown);
    EXPECT_TRUE(pane->Dirty2());
    // Emptying the note must also work once the nutrient's override is gone.
    pane->SetNutrientNote(kIron, QString());
    EXPECT_EQ(pane->NutrientNote(kIron), QString());
}

TEST_F(OverridesStoreTest, ALowerBoundWrittenIsAnInternalError)
{
    // The internal error arrives here as an exception, so the test can go on and see that the
    // refused value was not kept.
    EXPECT_THROW(pane->SetNutrientValue(kIron, -1.0f, -40.0f), TestSupport::ProcessEnded);
    // The signature tells which check ended the call, so an error raised elsewhere would not pass
    // for this one.
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("OV34324736743"))) << WER::Signature().toStdString();
    EXPECT_EQ(pane->NutrientValue(kIron, -1.0f), kUnknown);
}

TEST_F(OverridesStoreTest, TheRetiredWeightIsAnInternalError)
{
    // The basis weight is read as the nutrient with id 0; a call of Weight raises an internal
    // error with its own signature.
    EXPECT_THROW(pane->Weight(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("OV442"))) << WER::Signature().toStdString();
}

// ---- Storing and loading -------------------------------------------------------------------

TEST_F(OverridesStoreTest, ARoundTripKeepsValuesAndNotesInDisplayOrder)
{
    // The values include an amount, a zero and the Trace code, so the round trip covers more than
    // plain numbers. They are not written in id order either, since the weight comes after iron.
    pane->SetNutrientValue(kIron, -1.0f, 12.5f);
    pane->SetNutrientNote(kIron, QStringLiteral("supplier sheet"));
    pane->SetNutrientValue(kWeight, -1.0f, 250.0f);
    pane->SetNutrientValue(CatalogueIds::kProtein, -1.0f, 0.0f);
    pane->SetNutrientValue(kFat, -1.0f, CalcFunctions::Code::Trace);
    pane->Update(host, true, false);
    EXPECT_FALSE(pane->Dirty2());
    const QVariant stored = host->DataProperty(u"Overrides");
    EXPECT_EQ(stored.value<VariantArray>().At(0).toInt(), 1);
    QList<int32_t> expected;
    // The expected order is taken from the catalogue itself, so the test holds whatever order the
    // database gives.
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const int32_t id = catalogue->items(i)->ID;
        if (id == kWeight || id == CatalogueIds::kProtein || id == kFat || id == kIron)
            expected.append(id);
    }
    const VariantArray ids = Element(stored, 1);
    // An upper bound of 4 means four entries, as slot 0 is the filler; its value is 0 and its note
    // empty, as checked below.
    ASSERT_EQ(ids.UBound(), 4);
    for (int32_t k = 1; k <= 4; ++k)
        EXPECT_EQ(ids.At(k).toInt(), expected.at(k - 1)) << k;
    EXPECT_EQ(Element(stored, 2).At(0).toFloat(), 0.0f);
    EXPECT_EQ(Element(stored, 3).At(0).toString(), QString());

    // A second pane reads the same host, so its values can come only from what was stored and not
    // from the memory of the first. The window owns it as its Qt parent.
    Overrides* again = new Overrides(&window);
    again->SetDataSource(QStringLiteral("doc"));
    again->Update(host, false, false);
    EXPECT_EQ(again->Count(), 4);
    for (const int32_t id : {kWeight, CatalogueIds::kProtein, kFat, kIron})
        EXPECT_EQ(again->NutrientValue(id, -1.0f), pane->NutrientValue(id, -1.0f)) << id;
    EXPECT_EQ(again->NutrientNote(kIron), QStringLiteral("supplier sheet"));
    EXPECT_EQ(again->NutrientNote(CatalogueIds::kProtein), QString());
}

TEST_F(OverridesStoreTest, AValueOfThreeElementsLoadsWithoutNotesAndNullEmptiesThePane)
{
    host->SetDataProperty(QStringLiteral("Overrides"), Stored({0, kIron, CatalogueIds::kProtein}, {0.0f, 4.0f, 20.0f}));
    pane->Update(host, false, false);
    // Three slots give two overrides, because the filler in slot 0 is skipped.
    EXPECT_EQ(pane->Count(), 2);
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 20.0f);
    EXPECT_EQ(pane->NutrientNote(kIron), QString());
    // A null value has to clear what the load before left in the pane; keeping it would show one
    // document's overrides on another.
    host->SetDataProperty(QStringLiteral("Overrides"), QVariant());
    pane->Update(host, false, false);
    EXPECT_EQ(pane->Count(), 0);
}

TEST_F(OverridesStoreTest, WithoutACatalogueTheOverridesAreStoredInIdOrder)
{
    QWidget other;
    auto* bare = new DocumentControl(&other);
    bare->setObjectName(QStringLiteral("doc"));
    // Without a database there is no catalogue to order by, so the ids themselves decide the
    // order.
    bare->SetDB(nullptr);
    auto* alone = new Overrides(&other);
    alone->SetDataSource(QStringLiteral("doc"));
    alone->Update(bare, false, false);
    // Iron is written before protein but expected after it, which tells id order apart from the
    // order of writing.
    alone->SetNutrientValue(kIron, -1.0f, 7.0f);
    alone->SetNutrientValue(CatalogueIds::kProtein, -1.0f, 3.0f);
    alone->SetNutrientNote(CatalogueIds::kProtein, QStringLiteral("kept"));
    alone->Update(bare, true, false);
    const QVariant stored = bare->DataProperty(u"Overrides");
    const VariantArray ids = Element(stored, 1);
    ASSERT_EQ(ids.UBound(), 2);
    EXPECT_EQ(ids.At(1).toInt(), CatalogueIds::kProtein);
    EXPECT_EQ(ids.At(2).toInt(), kIron);
    alone->Update(bare, false, false);
    EXPECT_EQ(alone->NutrientValue(kIron, -1.0f), 7.0f);
    EXPECT_EQ(alone->NutrientNote(CatalogueIds::kProtein), QStringLiteral("kept"));
}

TEST_F(OverridesStoreTest, AnIdListedTwiceLoadsTheLaterValue)
{
    // Protein stands in slots 1 and 3 with 5 and 8. Slot 3 replaces both the value and the note of
    // slot 1, so 8 and "second" remain, and the count is 2 rather than 3.
    host->SetDataProperty(QStringLiteral("Overrides"),
                          Stored({0, CatalogueIds::kProtein, kIron, CatalogueIds::kProtein}, {0.0f, 5.0f, 1.0f, 8.0f},
                                 {QString(), QStringLiteral("first"), QString(), QStringLiteral("second")}));
    pane->Update(host, false, false);
    EXPECT_FALSE(WER::AssertionFailed());
    EXPECT_EQ(pane->Count(), 2);
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 8.0f);
    EXPECT_EQ(pane->NutrientNote(CatalogueIds::kProtein), QStringLiteral("second"));
    EXPECT_EQ(Grid().TextMatrix(RowOf(CatalogueIds::kProtein), Overrides::kOverrideCol), QStringLiteral("8"));
}

TEST_F(OverridesStoreTest, ArraysOfUnequalLengthLoadAsFarAsTheyAgree)
{
    host->SetDocName(QStringLiteral("Pumpkin soup"));
    // The ids reach slot 3, the values slot 2 and the notes slot 1. Only slot 1 is present in all
    // of them, so protein loads with 5 and "a", while iron is left out although it has a value.
    host->SetDataProperty(QStringLiteral("Overrides"),
                          Stored({0, CatalogueIds::kProtein, kIron, kFat}, {0.0f, 5.0f, 1.0f}, {QString(), QStringLiteral("a")}));
    pane->Update(host, false, false);
    EXPECT_EQ(pane->Count(), 1);
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 5.0f);
    EXPECT_EQ(pane->NutrientNote(CatalogueIds::kProtein), QStringLiteral("a"));
    EXPECT_EQ(pane->NutrientValue(kIron, -1.0f), kUnknown);
}

// ---- The analyses beside the overrides -------------------------------------------------------

TEST_F(OverridesStoreTest, TheResultColumnShowsTheAnalysisAtTheBasisWeight)
{
    // The analysis below is given for 100 and the basis is 50, so its 10 of protein is shown as
    // 5.000.
    pane->SetNutrientValue(kWeight, -1.0f, 50.0f);
    pane->SetNutrientValue(kIron, -1.0f, 4.0f);
    pane->FillOverridesGrid();
    const CompositionRef analysis = Composition::New();
    // Setting everything to unknown first makes fat, which gets no amount, show "?" instead of a
    // zero that was never measured.
    analysis->SetNutrients2Unknown(100.0f);
    analysis->SetWeight(100.0f);
    analysis->SetNutrient(CatalogueIds::kProtein, 10.0f);
    analysis->SetNutrient(kIron, 8.0f);
    // The derivation on iron is what brings out the two colours checked below; iron also holds an
    // override, so both of its cells are affected.
    analysis->SetNutrientDerivation(kIron, 25);
    host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue<int16_t>(0));
    pane->SetDefaultAnalysesA(analysis);
    pane->SetDefaultAnalyses(analysis);
    EXPECT_EQ(Grid().TextMatrix(RowOf(CatalogueIds::kProtein), Overrides::kResultCol), QStringLiteral("5.000"));
    EXPECT_EQ(Grid().TextMatrix(RowOf(CatalogueIds::kProtein), Overrides::kDefaultCol), QStringLiteral("5.000"));
    EXPECT_EQ(Grid().TextMatrix(RowOf(kFat), Overrides::kResultCol), QStringLiteral("?"));
    // An override the derivation replaced shows red, a derived result blue.
    EXPECT_EQ(Grid().Cell(GridModel::CellProperty::ForeColor, RowOf(kIron), Overrides::kOverrideCol).toInt(), 0x0000FF);
    // These colour numbers keep red in the lowest byte and blue in the highest, the reverse of the
    // usual web notation, so 0xFF0000 is blue.
    EXPECT_EQ(Grid().Cell(GridModel::CellProperty::ForeColor, RowOf(kIron), Overrides::kResultCol).toInt(), 0xFF0000);
    EXPECT_FALSE(Grid().ColHidden(Overrides::kDefaultCol));
    EXPECT_EQ(Grid().TextMatrix(0, Overrides::kOverrideCol), QStringLiteral("Override"));
    // Changing the method on the host is followed by handing over the analysis again, and the
    // columns are checked only after that. With method 3 there is no default to compare with, so
    // its column goes and the override column is headed "Value".
    host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue<int32_t>(3));
    pane->SetDefaultAnalysesA(analysis);
    EXPECT_TRUE(Grid().ColHidden(Overrides::kDefaultCol));
    EXPECT_EQ(Grid().TextMatrix(0, Overrides::kOverrideCol), QStringLiteral("Value"));
}

}  // namespace
