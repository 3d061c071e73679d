// The document window's label texts and panel switches over its open
// document, and the refresh that follows a label write.

#include "OpenDocumentWindow.h"

#include "core/KvError.h"
#include "core/VariantArray.h"
#include "docmodel/DocumentClass.h"
#include "data/DBClass.h"
#include "panes/WarningsCtl.h"
#include "nutrition/Composition.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"

#include <gtest/gtest.h>

namespace {

using namespace DocModelTest;

class KalorvaneCC1Labels : public OpenDocumentWindow<>
{
protected:
    void SetUp() override
    {
        OpenDocumentWindow::SetUp();
        OpenInWindow(1);
        QObject::connect(window.get(), &KalorvaneCC1::AnalysisChanged, [this] { ++windowChanges; });
        QObject::connect(Host().Doc(), &DocumentClass::AnalysisChanged, [this] { ++documentChanges; });
    }
    int windowChanges = 0;
    int documentChanges = 0;
};

TEST_F(KalorvaneCC1Labels, SwitchesNeverStoredReadTheirDefaults)
{
    EXPECT_TRUE(window->IsShowPer100gInNIP());
    EXPECT_FALSE(window->IsShowPer100mlInNIP());
    EXPECT_TRUE(window->IsShowServesPerPackInNIP());
    EXPECT_TRUE(window->IsShowPerServeInNIP());
    EXPECT_TRUE(window->IsShowServeSizeInNIP());
    EXPECT_FALSE(window->IsShowDIInNIP());
    EXPECT_FALSE(window->IsAutoUseDocNameForCI());
    EXPECT_FALSE(window->IsLiquid());
}

TEST(KalorvaneCC1LabelsWithoutDocument, EverySwitchReadsFalse)
{
    KalorvaneCC1 w;
    for (bool value : {w.IsShowServesPerPackInNIP(), w.IsShowPerServeInNIP(), w.IsShowServeSizeInNIP(),
                       w.IsShowDIInNIP(), w.IsShowPer100gInNIP(), w.IsShowPer100mlInNIP(), w.IsAutoUseDocNameForCI(),
                       w.IsLiquid()})
        EXPECT_FALSE(value);
    EXPECT_THROW(w.LabelName(), KvError) << "a text property needs a document";
}

TEST_F(KalorvaneCC1Labels, ALabelNameWriteRaisesEachAnalysisChangedOnce)
{
    window->SetLabelName(QStringLiteral("Muesli bar"));
    EXPECT_EQ(windowChanges, 1);
    EXPECT_EQ(documentChanges, 1);
    EXPECT_EQ(Host().Doc()->LabelName(), QStringLiteral("Muesli bar"));
    EXPECT_EQ(window->LabelName(), QStringLiteral("Muesli bar"));
}

TEST_F(KalorvaneCC1Labels, TheIngredientStatementRaisesNoAnalysisChanged)
{
    window->SetIngredientStatementOverride(QStringLiteral("Oats, honey"));
    EXPECT_EQ(windowChanges, 0);
    EXPECT_EQ(documentChanges, 0);
    EXPECT_EQ(window->IngredientStatementOverride(), QStringLiteral("Oats, honey"));
}

TEST_F(KalorvaneCC1Labels, TextsNeverStoredReadEmpty)
{
    EXPECT_EQ(window->StorageInstructions(), QString());
    EXPECT_EQ(window->ServingSizeDescription(), QString());
}

TEST_F(KalorvaneCC1Labels, ASwitchWriteMarksThePaneAndRefreshes)
{
    window->SetIsShowPer100mlInNIP(true);
    EXPECT_TRUE(window->IsShowPer100mlInNIP());
    EXPECT_TRUE(Host().Dirty());
    EXPECT_EQ(windowChanges, 1);
    EXPECT_EQ(documentChanges, 1);
}

TEST_F(KalorvaneCC1Labels, TheLabelNutrientsAreKeptAsTheListItselfAndMarkThePane)
{
    auto list = std::make_shared<NutList>();
    window->SetNutLabelDefs(list);
    EXPECT_EQ(window->NutLabelDefs(), list);
    EXPECT_TRUE(Host().Dirty());
    Host().SetDirty(false);
    window->SetNutLabelDefs(list);
    EXPECT_TRUE(Host().Dirty()) << "the same list again marks it again";
    window->SetCharacterisingComponentsDefs(list);
    EXPECT_EQ(window->CharacterisingComponentsDefs(), list);
    EXPECT_EQ(windowChanges, 0);
}

TEST_F(KalorvaneCC1Labels, TheLabelWindowGoesWithAFoodsIngredientsTab)
{
    const auto lists = [&](bool ingredientsShown) {
        VariantArray names(VariantKind::Text, 0, {});
        for (int32_t pane = 0; pane < KalorvaneCC1::kPaneCount; ++pane)
            names.items.append(QStringLiteral("Pane ") + QString::number(pane));
        VariantArray visible(VariantKind::Boolean, 0, QVariantList(KalorvaneCC1::kPaneCount, true));
        visible.Set(1, ingredientsShown);
        window->SetTabLists(QVariant::fromValue(names), QVariant::fromValue(visible));
    };
    for (int32_t style : {2, 3}) {
        lists(true);
        window->SetStyle(style);
        EXPECT_FALSE(window->IsShowLabelWindow()) << style;
    }
    lists(true);
    window->SetStyle(1);
    EXPECT_TRUE(window->IsShowLabelWindow());
    lists(false);
    window->SetStyle(1);
    EXPECT_FALSE(window->IsShowLabelWindow()) << "the tab hidden";
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(KalorvaneCC1Labels, ARefreshListsTheTotalsWarnings)
{
    window->SetLabelName(QStringLiteral("Bar"));
    ASSERT_TRUE(window->GetTotalsComposition());
    // A labelling database warns of its label's mandatory nutrients too.
    const bool labelling = db->DatabaseApplicationEdition() == DBClass::LabellingEdition;
    const CompositionWarningLines expected =
        window->GetTotalsComposition()->GetWarnings(db->Nutrients().get(), labelling);
    // The pane lists every message of every item, an item's messages
    // joined by "|" (its unknown allergens among them).
    int32_t lines = 0;
    for (const QString& item : expected.Items())
        for (const QString& message : item.split(QLatin1Char('|')))
            if (!message.trimmed().isEmpty())
                ++lines;
    EXPECT_GE(lines, expected.Count());
    EXPECT_EQ(window->ui().Warnings->Count(), lines);
}

TEST_F(KalorvaneCC1Labels, TheBackgroundCalculationCannotBeForced)
{
    window->SetIsForceBackgroundCalc(true);
    EXPECT_FALSE(window->IsForceBackgroundCalc());
}

TEST_F(KalorvaneCC1Labels, ThePublishersCodeAndValueReachTheHost)
{
    int16_t code = 0;
    QVariant value;
    QObject::connect(window.get(), &KalorvaneCC1::Word97PublisherChange, [&](int16_t& c, QVariant& v) {
        code = c;
        value = v;
    });
    window->RaiseWord97PublisherChange(3, QStringLiteral("doc"));
    EXPECT_EQ(code, 3);
    EXPECT_EQ(value, QVariant(QStringLiteral("doc")));
}

}  // namespace
