// The analysis pane: its remembered view, the rows of its views, stepping
// through the views, the row change, the information text, the profile
// commands and the ingredient rows.

#include "panes/Summaries2.h"

#include "Summaries2Fakes.h"
#include "controls/KVTabStrip.h"
#include "core/AppEvents.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientCatalogue.h"
#include "platform/GridModel.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Summaries2Test;

namespace {

// The section of the user settings under which the pane stores its last view, in one entry for
// style 1 and another for style 0.
const QString kSection = QStringLiteral("AnalysisPane");
// Repeated here word for word, so a change to the pane's wording has to be made in both places.
const QString kNoNRVs =
    QStringLiteral("To show these analyses, click the General tab, then set the age, gender and other values.");
const QString kNoGoals =
    QStringLiteral("To show these analyses, click the Goals tab, then set the minimum and maximum goals.");

// Each test gets its own catalogue, database and sources. Panes are made through Pane after the
// entries have been set up, because a view's rows are built from the catalogue as it stands at
// that moment.
class Summaries2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        previousCatalogue = CurrentNutrients();
        UseCatalogue(std::make_shared<Nutrients>());
    }
    void TearDown() override { SetCurrentNutrients(previousCatalogue); }

    // Replaces catalogue, database and current catalogue together, so they cannot drift apart. A
    // test may call it again before making a pane; previousCatalogue is untouched, so TearDown
    // still restores the right one. Everything in the new catalogue is disabled, so Enable has to
    // come afterwards.
    void UseCatalogue(std::shared_ptr<Nutrients> fresh)
    {
        catalogue = LoadCatalogue(std::move(fresh));
        db = std::make_shared<FakeDatabase>(catalogue);
        SetCurrentNutrients(catalogue);
    }

    void Enable(std::initializer_list<int32_t> ids)
    {
        for (int32_t id : ids) {
            catalogue->Item2(id)->IsEnabledForView = true;
            catalogue->Item2(id)->IsEnabledForDB = true;
        }
    }
    // The entry itself, not a copy: changes made through it are seen by the panes. Fetch it again
    // after UseCatalogue, which brings in other entries.
    const NutrientRef& Entry(int32_t id) { return catalogue->Item2(id); }

    // A pane bound to the test's database, its views menu prepared.
    std::unique_ptr<Summaries2> Pane(AnalysesSource* source, ReferenceValuesSource* refs = nullptr,
                                     GoalsSource* goals = nullptr)
    {
        auto pane = std::make_unique<Summaries2>();
        pane->Init(db, source, refs, goals);
        // This follows Init because the views on offer depend on the source's style and on what
        // the catalogue has enabled.
        pane->PrepareViewMenus();
        return pane;
    }

    // Column 0 holds the row code, 1 the nutrient's id and 8 the caption. Headings have an empty
    // code and an empty id, which is why the expected lists contain blank strings.
    static QStringList Column(const Summaries2& pane, int32_t col)
    {
        QStringList texts;
        for (int32_t row = 0; row < pane.Rows(); ++row)
            texts << pane.CellText(row, col);
        return texts;
    }
    static QStringList Captions(const Summaries2& pane) { return Column(pane, 8); }

    TestSupport::TempSettings settings;
    std::shared_ptr<NutrientCatalogue> previousCatalogue;
    std::shared_ptr<Nutrients> catalogue;
    std::shared_ptr<FakeDatabase> db;
    // Style 0 and style 1. The style decides which views are offered, which tabs appear and under
    // which setting the view is remembered.
    FakeFoodItems recipe{0};
    FakeFoodItems diet{1};
    FakeReferences refs;
    FakeGoals goals;
};

// ---- The view setting -------------------------------------------------------------------

TEST_F(Summaries2Test, DocumentsOfStyleOneAndOtherStylesRememberTheirOwnViews)
{
    Enable({1, 3});
    // The pane is a temporary and gone at the end of the statement, so SetView itself must have
    // written the setting.
    Pane(&diet)->SetView(4);
    Pane(&recipe)->SetView(7);
    EXPECT_EQ(db->GetUserSetting(kSection, QStringLiteral("AnalysisA"), QString()), QStringLiteral("4"));
    EXPECT_EQ(db->GetUserSetting(kSection, QStringLiteral("AnalysisB"), QString()), QStringLiteral("7"));
    // A new pane on the same database takes up the stored view without being told.
    EXPECT_EQ(Pane(&diet)->View(), 4);
    EXPECT_EQ(Pane(&recipe)->View(), 7);
    auto pane = Pane(&diet);
    pane->SetDefaultView();
    EXPECT_EQ(pane->View(), 4) << "the user's last choice wins over the default";
}

TEST_F(Summaries2Test, AHiddenViewMovesOnToTheNextOfferedAndThatIsStored)
{
    auto pane = Pane(&diet);
    // View 7 is the label view, which a diet record does not offer. The pane settles on 8, and the
    // setting has to hold 8 too, not the number asked for.
    pane->SetView(7);
    EXPECT_EQ(pane->View(), 8);
    EXPECT_EQ(pane->ViewButtonCaption(), QStringLiteral("Food List"));
    EXPECT_EQ(db->GetUserSetting(kSection, QStringLiteral("AnalysisA"), QString()), QStringLiteral("8"));
}

TEST_F(Summaries2Test, TheDefaultViewIsGeneralOnlyWithAnEnergyEntryEnabledForTheDatabase)
{
    struct Case {
        bool energyNoDF, energyDF;
        int32_t view;
    };
    // Entry 1 or entry 111 is enough by itself for the general view; with neither, the default is
    // view 2.
    for (const Case& c : {Case{false, false, 2}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.energyNoDF << c.energyDF);
        // Both flags are written on every pass, so a case does not inherit an enabled entry from
        // the one before.
        Entry(1)->IsEnabledForDB = c.energyNoDF;
        Entry(111)->IsEnabledForDB = c.energyDF;
        auto pane = Pane(&recipe);
        pane->SetDefaultView();
        EXPECT_EQ(pane->View(), c.view);
        // The menu has to agree with the default: the general view is offered exactly when it can
        // be the default.
        EXPECT_EQ(pane->Profiles(0)->isVisible(), c.view == 0);
    }
}

TEST_F(Summaries2Test, APaneLoadedWithoutADatabaseShowsAllComponents)
{
    Summaries2 pane;
    // The saved property asks for view 5, but with no database it is not taken up.
    pane.UserControl_ReadProperties({{QStringLiteral("View"), 5}});
    EXPECT_EQ(pane.View(), 2);
    EXPECT_EQ(pane.ViewButtonCaption(), QStringLiteral("All Components"));
}

TEST_F(Summaries2Test, AStoredViewThatIsNoViewNumberGivesTheDefaultView)
{
    // With energy enabled the default is view 0, which can be told apart from the view 2 set
    // below.
    Enable({1});
    // Text, a number past the last view, a negative one and a fraction: each has to count as no
    // view at all rather than be cut or rounded to one.
    for (const QString& stored : {QStringLiteral("abc"), QStringLiteral("42"), QStringLiteral("-1"), QStringLiteral("2.5")}) {
        SCOPED_TRACE(stored.toStdString());
        db->SaveUserSetting(kSection, QStringLiteral("AnalysisB"), stored);
        auto pane = Pane(&recipe);
        pane->SetView(2);
        // SetView has just stored a good number over the bad text, so the bad text is written
        // again before the default is asked for.
        db->SaveUserSetting(kSection, QStringLiteral("AnalysisB"), stored);
        pane->SetDefaultView();
        EXPECT_EQ(pane->View(), 0);
        // A second Init with a bad setting still in the database must not throw away the view
        // already showing.
        pane->Init(db, &recipe, nullptr, nullptr);
        EXPECT_EQ(pane->View(), 0) << "Init keeps the view it has";
    }
}

// ---- Component views ------------------------------------------------------------------------

TEST_F(Summaries2Test, OneCategoryInTwoLetterCasesHasOneHeading)
{
    // The entries are taken by position so that they follow each other in the catalogue; their ids
    // are read from them and not assumed.
    const NutrientRef& first = catalogue->items(5);
    const NutrientRef& second = catalogue->items(6);
    Enable({first->ID, second->ID});
    first->CategoryName = QStringLiteral("Minerals");
    second->CategoryName = QStringLiteral("MINERALS");
    // The blanks around the name are there to show that the caption is trimmed. The other entry
    // has a plain abbreviation for comparison.
    first->Abbreviation = QStringLiteral("  ") + first->name + QLatin1Char(' ');
    second->Abbreviation = second->name;
    auto pane = Pane(&recipe);
    pane->SetView(2);
    EXPECT_EQ(Captions(*pane), (QStringList{"Minerals", first->name, second->name})) << "captions are stored trimmed";
    // One blank code, for the single heading: the second entry's category differs in letter case
    // alone and opens no new section.
    EXPECT_EQ(Column(*pane, 0), (QStringList{"", "N", "N"}));
    EXPECT_EQ(pane->CellText(1, 1), QString::number(first->ID));
}

TEST_F(Summaries2Test, WithoutACatalogueTheComponentViewsShowTheHeadingError)
{
    Summaries2 pane;
    pane.Init(nullptr, &recipe, nullptr, nullptr);
    for (int32_t view : {1, 2}) {
        pane.SetView(view);
        EXPECT_EQ(pane.View(), view);
        // Both component views need the catalogue for their headings. Without one they still show
        // a single row, so the pane is not left blank, and that row has no code.
        EXPECT_EQ(Captions(pane), QStringList{"Error"});
        EXPECT_EQ(pane.RowCode(0), QString());
    }
}

TEST_F(Summaries2Test, TheCategoryViewListsItsCategoryWithoutHeadings)
{
    Enable({3, 4, 5});
    // The categories of 3 and 5 match the menu caption apart from letter case. Entry 4 is enabled
    // too but keeps another category, so it has to be missing from the result.
    Entry(3)->CategoryName = QStringLiteral("all components");
    Entry(5)->CategoryName = QStringLiteral("All Components");
    auto pane = Pane(&recipe);
    pane->SetView(2);  // the category is the caption of the view's menu item
    pane->BuildCategoryView();
    EXPECT_EQ(Column(*pane, 1), (QStringList{"3", "5"}));
    EXPECT_EQ(Column(*pane, 0), (QStringList{"N", "N"}));
}

TEST_F(Summaries2Test, TheProfileViewListsOnlyTheProfile)
{
    Enable({3, 4, 5});
    // All three entries are enabled, so this flag alone decides that the profile has one row under
    // its heading.
    Entry(4)->ShowInSummaryView = true;
    auto pane = Pane(&recipe);
    pane->SetView(1);
    EXPECT_EQ(Column(*pane, 1), (QStringList{"", "4"}));
}

// ---- Person-reference views -----------------------------------------------------------------

TEST_F(Summaries2Test, WithoutReferenceValuesThePersonViewsShowOnlyTheMessage)
{
    Enable({1, 3});
    // No source at all and a source that holds nothing are treated alike. The fake's person is not
    // described by default, so the message asks for her details.
    for (ReferenceValuesSource* source : {static_cast<ReferenceValuesSource*>(nullptr),
                                          static_cast<ReferenceValuesSource*>(&refs)}) {
        auto pane = Pane(&diet, source);
        for (int32_t view : {3, 4, 5}) {
            pane->SetView(view);
            EXPECT_EQ(pane->View(), view);
            EXPECT_EQ(pane->Rows(), 0);
            EXPECT_EQ(pane->NoNRVsMessageText(), kNoNRVs);
            EXPECT_TRUE(pane->IsNoNRVsMessageShown());
        }
    }
}

// A person described, who still has no value of a view's kinds: the
// view says the reference values hold none for her, never to enter details
// she has; a kind the values hold for nobody is no view at all.
TEST_F(Summaries2Test, ADescribedPersonWithoutValuesIsToldTheValuesHoldNone)
{
    Enable({1, 3});
    refs.described = true;
    // These are the kinds held for anybody, while the person herself has no value of any. Views 3
    // and 5 have a kind in the list and stay on offer; view 4 has none and is hidden.
    refs.typesHeld = QList<int32_t>{1, 2, 3, 4};
    auto pane = Pane(&diet, &refs);
    struct Case {
        int32_t view;
        const char* kinds;
    };
    for (const Case& c : {Case{3, "EAR, AI or UL"}, Case{5, "RDI"}}) {
        pane->SetView(c.view);
        EXPECT_TRUE(pane->IsNoNRVsMessageShown());
        EXPECT_EQ(pane->NoNRVsMessageText(),
                  QStringLiteral("The reference values in use have no %1 for this person's age, sex and life stage.")
                      .arg(QString::fromLatin1(c.kinds)));
    }
    pane->PrepareViewMenus();
    EXPECT_TRUE(pane->Profiles(5)->isVisible());
    EXPECT_FALSE(pane->Profiles(4)->isVisible()) << "no suggested dietary targets for anybody";
}

TEST_F(Summaries2Test, SDTMaximaAloneShowTheirSectionAndHideTheMessage)
{
    Enable({1, 3});
    catalogue->SetDefaultEnergyAndCHOForDB();
    // The abbreviation differs from the entry's name so that the expected caption shows which of
    // the two a reference view uses: the name.
    Entry(3)->Abbreviation = QStringLiteral("Prot");
    // A maximum without any minimum: the section for minima is left out with its heading, and this
    // one value is enough to keep the message away.
    refs.sdtMax[3] = 20;
    auto pane = Pane(&diet, &refs);
    pane->SetView(4);
    EXPECT_EQ(Captions(*pane), (QStringList{"EER - Estimated Energy Requirement", "EER",
                                            "SDT(Max) - Suggested Dietary Target", "Protein"}));
    EXPECT_EQ(Column(*pane, 0), (QStringList{"", "EER", "", "SDTMAX"}));
    EXPECT_FALSE(pane->IsNoNRVsMessageShown());
}

TEST_F(Summaries2Test, AnEnergyRatioHasNoSDTRowButItsRDIRow)
{
    Enable({1012});
    // The entry has both a dietary target and an RDI, so the flag is the only reason why view 4
    // leaves it out and view 5 lists it.
    Entry(1012)->IsEnergyRatio = true;
    refs.sdtMin[1012] = 20;
    refs.rdis[1012] = 30;
    auto pane = Pane(&diet, &refs);
    pane->SetView(4);
    EXPECT_FALSE(Column(*pane, 1).contains(QStringLiteral("1012")));
    pane->SetView(5);
    EXPECT_TRUE(Column(*pane, 1).contains(QStringLiteral("1012")));
    EXPECT_TRUE(Captions(*pane).contains(QStringLiteral("RDI - Recommended Dietary Intake")));
}

TEST_F(Summaries2Test, WithoutADefaultEnergyEntryThereIsNoEERSection)
{
    // This catalogue returns an empty reference for its energy entry, so the view must check for
    // it before building the energy section that would otherwise come first.
    UseCatalogue(std::make_shared<CatalogueWithoutEnergy>());
    Enable({3});
    refs.ear[3] = 40;
    refs.ai[3] = 50;
    Entry(3)->Abbreviation = QStringLiteral("Prot");
    auto pane = Pane(&diet, &refs);
    pane->SetView(3);
    // The same nutrient appears once in each section for which it has a value, so a nutrient id
    // alone does not identify a row in this view.
    EXPECT_EQ(Captions(*pane),
              (QStringList{"EAR - Estimated Average Requirement", "Protein", "AI - Adequate Intake", "Protein"}));
}

// ---- General and goals views ----------------------------------------------------------------

TEST_F(Summaries2Test, TheGeneralViewCutsRatioCaptions)
{
    Enable({1, 1012, 1106, 1013, 1016, 3});
    Entry(1)->Abbreviation = QStringLiteral("Energy");
    Entry(1012)->Abbreviation = QStringLiteral("Fat%");
    // Without a parent the ratio stands at the outer level. Entry 1106 names 1012 as its parent
    // and so appears below it with "- " in front.
    Entry(1012)->ParentNutID = -1;
    Entry(1106)->Abbreviation = QStringLiteral("Sat Fat");
    Entry(1106)->ParentNutID = 1012;
    Entry(1013)->Abbreviation = QStringLiteral("(CHO)");
    Entry(1013)->ParentNutID = -1;
    // In the ratio sections a trailing "%" or "(%)" is cut from the caption, so this reads "Mono".
    // In the component section nothing is cut and "Protein (g)" stays whole.
    Entry(1016)->Abbreviation = QStringLiteral("Mono(%)");
    Entry(3)->Abbreviation = QStringLiteral("Protein (g)");
    auto pane = Pane(&recipe);
    pane->SetView(0);
    // "(CHO)", with nothing before its bracket, is the catalogue's shorthand: the entry shows by its name.
    EXPECT_EQ(Captions(*pane), (QStringList{"Energy Ratios", "Fat", "- Sat Fat", Entry(1013)->name, "Fat Ratios", "Mono",
                                            "Nutrient/Component", "Energy", "Protein (g)"}));
    // Ratio rows have the code BN, whose fill divides by 100; plain components have N.
    EXPECT_EQ(Column(*pane, 0), (QStringList{"", "BN", "BN", "BN", "", "BN", "", "N", "N"}));
}

TEST_F(Summaries2Test, ASectionOfDisabledEntriesHasNoHeading)
{
    Enable({1, 3});
    Entry(1017)->IsEnabledForView = true;  // enabled for view, not for the database
    auto pane = Pane(&recipe);
    pane->SetView(0);
    // One heading and the two enabled components. The ratio section has no row to show, so its
    // heading is not added either.
    ASSERT_EQ(pane->Rows(), 3);
    EXPECT_EQ(pane->CellText(0, 8), QStringLiteral("Nutrient/Component"));
}

TEST_F(Summaries2Test, TheGoalsViewListsEveryGoalButTheFirstEntrysAndMinimaAlone)
{
    // The first entry gets a goal like the others but must not be listed, so its id is looked up
    // to search for it below.
    const int32_t first = catalogue->items(0)->ID;
    goals.min[first] = 5;
    // A missing goal is reported as unknown, not as 0, so 0 has to be listed. Nothing is enabled
    // in this test: the goals view lists an entry for its goal even when the entry is disabled.
    goals.min[3] = 0;
    goals.min[4] = 70;
    Entry(3)->Abbreviation = QStringLiteral("Prot");
    Entry(4)->Abbreviation = QStringLiteral("Fat");
    auto pane = Pane(&diet, nullptr, &goals);
    pane->SetView(6);
    QStringList captions = Captions(*pane);
    EXPECT_EQ(captions.first(), QStringLiteral("Minimum Goals"));
    EXPECT_TRUE(captions.contains(QStringLiteral("Protein"))) << "a goal of 0 is a goal, named as the catalogue names it";
    EXPECT_TRUE(captions.contains(QStringLiteral("Fat")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Maximum Goals")));
    EXPECT_FALSE(Column(*pane, 1).contains(QString::number(first)));
    // The heading and entries 3 and 4. With no maximum set, the second section is left out
    // entirely.
    EXPECT_EQ(pane->Rows(), 3);
    EXPECT_FALSE(pane->IsNoNRVsMessageShown());
}

TEST_F(Summaries2Test, WithoutGoalsTheGoalsViewSaysWhereToSetThem)
{
    auto pane = Pane(&diet, nullptr, &goals);
    pane->SetView(6);
    EXPECT_EQ(pane->Rows(), 0);
    EXPECT_EQ(pane->NoNRVsMessageText(), kNoGoals);
    EXPECT_TRUE(pane->IsNoNRVsMessageShown());

    // A document whose goals tab is named otherwise is pointed there; one
    // with no such tab is told it has no goals, never to click a tab it lacks.
    pane->SetGoalsTab(QStringLiteral("Targets"));
    // The message is composed when the goals view is built, so the test leaves the view and comes
    // back to pick up the new tab name.
    pane->SetView(0);
    pane->SetView(6);
    EXPECT_EQ(pane->NoNRVsMessageText(),
              QStringLiteral("To show these analyses, click the Targets tab, then set the minimum and maximum goals."));
    pane->SetGoalsTab(QString());
    pane->SetView(0);
    pane->SetView(6);
    EXPECT_EQ(pane->NoNRVsMessageText(), QStringLiteral("This document has no goals to show these analyses against."));
    EXPECT_TRUE(pane->IsNoNRVsMessageShown());
}

// ---- Label views ------------------------------------------------------------------------------

TEST_F(Summaries2Test, TheLabelViewStartsWithItsHeadingAndTheWeightEvenWhenDisabled)
{
    Entry(0)->ShortName = QStringLiteral("Weight");
    // Mandatory and fit for the panel, but disabled for the database.
    Entry(4)->IsMandatoryNutrient = true;
    // Being mandatory, fit for the panel, viewable and among the document's label nutrients does
    // not help entry 4: it is not enabled for the database and has to be left out.
    Entry(4)->CanShowInNIP = true;
    Entry(4)->IsEnabledForView = true;
    Enable({3});
    Entry(3)->CanShowInNIP = true;
    recipe.labels->Add(3);
    recipe.labels->Add(4);
    auto pane = Pane(&recipe);
    pane->SetView(7);
    EXPECT_EQ(pane->View(), 7);
    EXPECT_EQ(Captions(*pane).mid(0, 2), (QStringList{"NIP Nutrients", "Weight"}));
    // The weight is entry 0 and was not enabled above. The label view puts it in regardless,
    // directly under the heading.
    EXPECT_EQ(pane->CellText(1, 1), QStringLiteral("0"));
    // The first two rows are the heading and the weight; of the label nutrients only the enabled
    // one follows.
    EXPECT_EQ(Column(*pane, 1).mid(2), QStringList{"3"});
    EXPECT_TRUE(pane->IsLabelView());
}

TEST_F(Summaries2Test, WithoutLabelDailyIntakesTheirHeadingStandsBeforeTheRDISection)
{
    Enable({3, 4});
    for (int32_t id : {3, 4})
        Entry(id)->CanShowInNIP = true;
    Entry(3)->ShortName = QStringLiteral("Protein");
    // Only the RDI is set. The daily intake of both entries stays unknown, so that section has a
    // heading and no rows, and the next heading follows it directly.
    Entry(3)->AnzfaRDI = 50;
    recipe.labels->Add(4);
    // A copy taken before any view is built. Entry 3 is shown without being in the document's
    // list, so the comparison at the end would notice if building a view had added it there.
    const std::vector<int32_t> before = recipe.labels->Ids();
    // The daily-intake view is never offered: build it as the pane does.
    auto pane = Pane(&recipe);
    pane->BuildDailyIntakeView();
    const QStringList captions = Captions(*pane);
    const qsizetype rdi = captions.indexOf(QStringLiteral("RDI(%) - Recommended Dietary Intake"));
    // An assertion and not a mere expectation, since the captions just before and after this index
    // are read next.
    ASSERT_GT(rdi, 0);
    EXPECT_EQ(captions.at(rdi - 1), QStringLiteral("Daily Intake(%)"));
    EXPECT_EQ(captions.at(rdi + 1), QStringLiteral("Protein"));
    EXPECT_EQ(pane->RowCode(static_cast<int32_t>(rdi + 1)), QStringLiteral("REFRDI"));
    pane->SetView(7);
    EXPECT_EQ(recipe.labels->Ids(), before) << "the document's label nutrients stay as they were";
}

// ---- Navigation -----------------------------------------------------------------------------

TEST_F(Summaries2Test, SteppingWrapsOverTheViewsTheMenuOffers)
{
    struct Case {
        FakeFoodItems* source;
        std::vector<int32_t> order;
    };
    // The general view is offered only with energy enabled; without it both round trips would
    // start at a hidden view.
    Enable({1});
    // The diet record skips 7, the recipe skips 3 to 6. The 0 at the end of each list is the step
    // that wraps round.
    for (const Case& c : {Case{&diet, {0, 1, 2, 3, 4, 5, 6, 8, 0}}, Case{&recipe, {0, 1, 2, 7, 8, 0}}}) {
        auto pane = Pane(c.source);
        pane->SetView(0);
        std::vector<int32_t> next{pane->View()};
        for (size_t i = 1; i < c.order.size(); ++i) {
            pane->NextViewButton_Click();
            next.push_back(pane->View());
        }
        EXPECT_EQ(next, c.order);
        // The loop has ended on view 0, so one step back has to wrap the other way, to the last
        // view on offer.
        pane->PreviousViewButton_Click();
        EXPECT_EQ(pane->View(), 8) << "back from the first to the last shown";
    }
}

TEST_F(Summaries2Test, TheMenuOffersTheViewsOfTheDocumentsKind)
{
    const auto offered = [](Summaries2& pane) {
        QStringList captions;
        for (int32_t i = 0; i < Summaries2::kViewCount; ++i) {
            // This is the menu item's own visible flag, so the test works without the menu ever
            // being opened.
            if (pane.Profiles(i)->isVisible())
                captions << pane.Profiles(i)->text();
        }
        return captions;
    };
    auto styleOne = Pane(&diet);
    EXPECT_EQ(offered(*styleOne),
              (QStringList{"Profile", "All Components", "EER,EAR,AI,UL", "SDT", "RDI", "Goals", "Food List"}));
    auto other = Pane(&recipe);
    EXPECT_EQ(offered(*other), (QStringList{"Profile", "All Components", "Label", "Ingredient List"}));
}

TEST_F(Summaries2Test, TheRowChangeNamesTheNutrientOrAsksForOne)
{
    Enable({3});
    Entry(3)->name = QStringLiteral("Protein");
    auto pane = Pane(&recipe);
    pane->SetView(2);
    // The view itself has two rows, the heading at 0 and Protein at 1. A second heading and a
    // nutrient row without a catalogue entry are added behind them as the other two kinds to try.
    pane->AddHeadingRow(2, QStringLiteral("Others"));
    pane->AddNutrientRow(3, QStringLiteral("N"), nullptr, QStringLiteral("Unknown"), QString());
    // The spy is created after the view was built, so signals from building it are not counted.
    QSignalSpy changes(pane.get(), &Summaries2::Change);
    Entry(3)->ShortName = QStringLiteral("Protein-help");
    QSignalSpy topics(&AppEvents::Instance(), &AppEvents::DynamicHelpTopic);
    struct Case {
        int32_t row;
        QString msg;
        int changes;
    };
    // A heading only asks for a nutrient and signals no change. A nutrient row without an entry
    // does signal one, with "?" in place of a name.
    for (const Case& c : {Case{1, "Protein", 1}, Case{2, "Click a nutrient for more information.", 0},
                          Case{3, "?", 1}}) {
        // Only this spy is emptied for each case. The one for help topics counts over the whole
        // loop, which is why a single topic is expected at the end.
        changes.clear();
        pane->SetCurrentRow(c.row);
        EXPECT_EQ(pane->MsgText(), c.msg);
        EXPECT_EQ(changes.count(), c.changes);
    }
    ASSERT_EQ(topics.count(), 1) << "only a catalogue entry names a help topic";
    EXPECT_EQ(topics.at(0).at(0).toString(), QStringLiteral("Protein-help"));
}

TEST_F(Summaries2Test, ChoosingAGroupOpensItAndClosesTheOthersExceptSecondToLast)
{
    auto pane = Pane(&recipe);
    pane->SetView(8);
    // Even rows become groups and odd rows their members: group 0 holds row 1, group 2 holds row 3
    // and group 4 holds row 5.
    for (int32_t row = 0; row < 6; ++row) {
        pane->AddNutrientRow(row, QStringLiteral("ILIST"), nullptr, QStringLiteral("item"), QString());
        pane->SetRowOutlineLevel(row, row % 2 == 0 ? 1 : 2);
        // The grid counts its rows one higher than the pane does, hence row + 1 when the grid is
        // addressed directly.
        pane->Grid().SetIsSubtotal(row + 1, row % 2 == 0);
    }
    pane->SetCurrentRow(2);
    EXPECT_FALSE(pane->IsCollapsed(2));
    EXPECT_TRUE(pane->IsCollapsed(4));
    pane->SetCurrentRow(3);  // a member changes nothing
    EXPECT_FALSE(pane->IsCollapsed(2));
    // With six rows, 0 to 5, row 4 is the second to last. Choosing it closes group 2, which was
    // open until now.
    pane->SetCurrentRow(4);  // second to last: not opened, the others close
    EXPECT_TRUE(pane->IsCollapsed(4));
    EXPECT_TRUE(pane->IsCollapsed(2));
}

// ---- Information text -------------------------------------------------------------------------

class Summaries2InfoTest : public Summaries2Test
{
protected:
    void SetUp() override
    {
        // The base has to run first, because it creates the catalogue from which the entry is
        // taken.
        Summaries2Test::SetUp();
        Enable({42});
        const NutrientRef& iron = Entry(42);
        iron->name = QStringLiteral("Iron");
        iron->units = QStringLiteral("mg");
        iron->DecimalPlaces = 0;
        // Without a description the text ends after the reference and goal lines, so the tests can
        // compare the whole of it.
        iron->Description = QString();
        diet.values[42] = 5;
    }
    std::unique_ptr<Summaries2> InfoPane()
    {
        auto pane = Pane(&diet, &refs, &goals);
        pane->SetView(2);
        // The values and references a test sets have to be in place before it calls InfoPane,
        // since the pane is filled here.
        pane->FillGrid();
        pane->SetInfoWidth(2880);
        return pane;
    }
};

TEST_F(Summaries2InfoTest, ReferenceLinesAfterTheFirstBeginWithABlank)
{
    refs.ear[42] = 10;
    refs.rdis[42] = 20;
    refs.ai[42] = 5;
    auto pane = InfoPane();
    // Row 0 is the category heading, so the one enabled nutrient, Iron, is row 1 in all of these
    // tests.
    pane->SetNutrientInfo(1);
    // The percentages are the value over each reference: 5 / 10 is 50%, 5 / 20 is 25% and 5 / 5 is
    // 100%. The blank before the later lines is part of the expected text.
    EXPECT_EQ(pane->InfoText(), QStringLiteral("Iron\r\nAvgDay: 5mg\r\nEAR: 10mg (50%)\r\n RDI: 20mg (25%)\r\n"
                                               " AI: 5mg (100%)\r\n"));
}

TEST_F(Summaries2InfoTest, GoalLinesAndAnUnknownValue)
{
    struct Case {
        float min, max, value;
        QString text;
    };
    // Here -32 means that a figure is not known. Without a minimum the line reads "< 90mg",
    // without a maximum "> 8mg", and with both it gives the range. An unknown value drops the line
    // with the basis but keeps the goal. Only the line with a minimum alone lacks the leading
    // blank.
    for (const Case& c : {Case{-32, 90, 5, "Iron\r\nAvgDay: 5mg\r\n Goal: < 90mg\r\n"},
                          Case{8, -32, 5, "Iron\r\nAvgDay: 5mg\r\nGoal: > 8mg\r\n"},
                          Case{8, 90, -32, "Iron\r\n Goal: 8 - 90mg\r\n"}}) {
        goals.min[42] = c.min;
        goals.max[42] = c.max;
        diet.values[42] = c.value;
        auto pane = InfoPane();
        pane->SetNutrientInfo(1);
        EXPECT_EQ(pane->InfoText(), c.text);
    }
}

TEST_F(Summaries2InfoTest, TheDescriptionIsWrappedToTheLabel)
{
    Entry(42)->Description = QStringLiteral("Essential mineral");
    auto pane = InfoPane();
    pane->SetNutrientInfo(1);
    EXPECT_EQ(pane->InfoText(), QStringLiteral("Iron\r\nAvgDay: 5mg\r\n\r\nEssential mineral\r\n"));
    // At this width no word fits, so each one gets a line of its own, and the first is preceded by
    // one more line break than at the normal width.
    pane->SetInfoWidth(15);  // narrower than any word
    pane->SetNutrientInfo(1);
    EXPECT_EQ(pane->InfoText(), QStringLiteral("Iron\r\nAvgDay: 5mg\r\n\r\n\r\nEssential\r\nmineral\r\n"));
}

TEST_F(Summaries2InfoTest, RowsWithoutANutrientClearTheTextAndUnknownIdsKeepIt)
{
    auto pane = InfoPane();
    pane->SetNutrientInfo(1);
    const QString iron = pane->InfoText();
    ASSERT_TRUE(iron.startsWith(QStringLiteral("Iron")));
    pane->AddNutrientRow(2, QStringLiteral("N"), nullptr, QStringLiteral("Gone"), QString());
    // The row was added without an entry, so an id is written into its id column by hand; it has
    // the form of a nutrient's id but is not in the catalogue.
    pane->SetCellText(2, 1, QStringLiteral("4999"));
    pane->SetNutrientInfo(2);
    EXPECT_EQ(pane->InfoText(), iron) << "an id the catalogue lacks keeps the text";
    pane->AddNutrientRow(3, QStringLiteral("ILIST"), nullptr, QStringLiteral("Flour"), QString());
    pane->SetNutrientInfo(3);
    EXPECT_EQ(pane->InfoText(), QString());
    // Iron's text is put back first, so that the empty text afterwards can only come from the
    // heading row.
    pane->SetNutrientInfo(1);
    pane->SetNutrientInfo(0);  // a heading: no id
    EXPECT_EQ(pane->InfoText(), QString());
    pane->SetNutrientInfo(1);
    // The grid still has its rows after this, so the row and its id exist but there is no
    // catalogue to look the id up in.
    pane->Init(nullptr, &diet, &refs, &goals);
    pane->SetNutrientInfo(1);
    EXPECT_EQ(pane->InfoText(), QString()) << "no database";
}

// ---- Properties and the profile -------------------------------------------------------------

TEST_F(Summaries2Test, NutrientIdByRowKind)
{
    Enable({3});
    auto pane = Pane(&recipe);
    pane->SetView(2);
    pane->AddNutrientRow(2, QStringLiteral("ILIST"), nullptr, QStringLiteral("Flour"), QString());
    pane->AddNutrientRow(3, QStringLiteral("N"), nullptr, QStringLiteral("None"), QString());
    struct Case {
        int32_t row;
        QString id;
        QString iname;
    };
    // No current row gives an empty id and a nutrient row gives its own. An ingredient row gives
    // -2, and only there is the name filled in. A nutrient row without an entry gives -1.
    for (const Case& c : {Case{-1, "", ""}, Case{1, "3", ""}, Case{2, "-2", "Flour"}, Case{3, "-1", ""}}) {
        pane->SetCurrentRow(c.row);
        EXPECT_EQ(pane->NutrientId(), c.id);
        EXPECT_EQ(pane->iname(), c.iname);
    }
}

TEST_F(Summaries2Test, TheProfileCommandsTakeTheSelectionInEitherDirection)
{
    Enable({3, 4, 5, 6});
    // One shared category gives one heading at row 0 and the four nutrients at rows 1 to 4.
    for (int32_t id : {3, 4, 5, 6})
        Entry(id)->CategoryName = QStringLiteral("Macro");
    auto pane = Pane(&recipe);
    pane->SetView(2);
    const auto profile = [this] {
        QList<bool> flags;
        for (int32_t id : {3, 4, 5, 6})
            flags << Entry(id)->ShowInSummaryView;
        return flags;
    };
    const int32_t last = pane->Rows() - 1;
    // With last = 4 this selects rows 3 up to 0: the heading, which is passed over, and three
    // nutrients. Which three depends on the catalogue's order, so the flags are counted and not
    // named.
    pane->Select(last - 1, 0);  // upwards, over the heading
    pane->ViewAddToSummaryCmd_Click();
    const QList<bool> upwards = profile();
    EXPECT_EQ(upwards.count(true), 3);
    // The profile is emptied so that the downward selection has to set the same three flags
    // itself.
    for (int32_t id : {3, 4, 5, 6})
        Entry(id)->ShowInSummaryView = false;
    pane->Select(0, last - 1);
    pane->ViewAddToSummaryCmd_Click();
    EXPECT_EQ(profile(), upwards);

    pane->Select(0, last);
    // Adding accepts a selection that includes row 0, but removing does nothing with one, even
    // though nutrients are selected as well.
    pane->ViewRemoveFromSummary_Click();
    EXPECT_EQ(profile(), upwards) << "a selection from the first row removes nothing";
    // The same nutrients without the heading, and upwards again, so removal is shown to work in
    // that direction too.
    pane->Select(last, 1);
    pane->ViewRemoveFromSummary_Click();
    EXPECT_EQ(profile().count(true), 0);
}

// ---- Ingredient rows ------------------------------------------------------------------------

TEST_F(Summaries2Test, ACompoundIngredientUnderFivePercentShowsItsShortText)
{
    struct Case {
        QString shortText;
        QString shown;
    };
    // The short text decides what goes into the brackets: "spices" is shown as it is, while "-"
    // suppresses the brackets altogether.
    for (const Case& c : {Case{"-", "Spice mix"}, Case{"", "Spice mix [pepper, salt]"},
                          Case{"spices", "Spice mix [spices]"}}) {
        IList list;
        list.AddIngredient(Ingredient(QStringLiteral("Flour"), 97));
        // 3 out of 97 + 3 is 3%, below the limit of 5, so the short text is the one consulted. The
        // longer text is set as well, to show when it is used.
        CompositionRef spice = Ingredient(QStringLiteral("Spice mix"), 3, IList::kCompoundFromOverrides);
        spice->IList()->SetCompoundIngredientListGE5(QStringLiteral("pepper, salt"));
        spice->IList()->SetCompoundIngredientListLT5(c.shortText);
        list.AddIngredient(spice);
        auto pane = Pane(&recipe);
        pane->SetView(8);
        // Any rows the view has put in are removed first, so that the expected captions are
        // exactly the rows added below.
        pane->SetRows(0);
        int32_t index = 0;
        pane->AddIngredientListRows(index, &list, 0, 1.0f, false);
        EXPECT_EQ(Captions(*pane), (QStringList{"Flour", c.shown}));
        EXPECT_FLOAT_EQ(pane->RowData(1).toFloat(), 3.0f);
        EXPECT_EQ(pane->RowCode(1), QStringLiteral("ILIST"));
    }
}

TEST_F(Summaries2Test, AListWithoutEntriesButWithItsTextGivesOneWholeRow)
{
    IList list;
    // No ingredient is added to the list, only its ready-made text, so there are no weights from
    // which a share could be worked out.
    list.SetCompoundIngredientListGE5(QStringLiteral("water, sugar"));
    auto pane = Pane(&recipe);
    pane->SetView(8);
    pane->SetRows(0);
    int32_t index = 0;
    pane->AddIngredientListRows(index, &list, 0, 1.0f, true);
    EXPECT_EQ(Captions(*pane), QStringList{"water, sugar"});
    // The one row stands for the whole list and so gets 100.
    EXPECT_EQ(pane->RowData(0).toFloat(), 100.0f);
}

// ---- Refresh, bases and the routines nothing calls ---------------------------------------------

TEST_F(Summaries2Test, RequestsMergeIntoOneFillThatRebuildsTheViewAndTheTabs)
{
    // At least one enabled nutrient is needed, or the fill would read no value and the basis
    // checked at the end would stay blank.
    Enable({1, 3});
    auto pane = Pane(&diet);
    pane->Refresh2(true);
    pane->Refresh2(false);
    EXPECT_TRUE(pane->IsFullRefreshPending()) << "a later plain request keeps the refresh full";
    // The fill runs from the event loop, so the test has to wait for it; both requests are settled
    // by the time none is pending.
    EXPECT_TRUE(QTest::qWaitFor([&pane] { return !pane->IsRefreshPending(); }, 5000));
    EXPECT_FALSE(pane->IsFullRefreshPending());
    EXPECT_EQ(pane->BasisTabs()->TabCount(), 2);
    EXPECT_EQ(pane->CurrentBasis(), QStringLiteral("PerDay"));
    // The fake notes the basis passed with the last value read, which shows that the tab was
    // chosen before the values were asked for.
    EXPECT_EQ(diet.basis, QStringLiteral("PerDay")) << "the values were read on the tab's basis";
}

TEST_F(Summaries2Test, BasisTabsAreFoundByKeyInAnyLetterCase)
{
    // No Init and no fill: the tabs are labelled by hand, so the search is tested on its own.
    Summaries2 pane;
    KVTabStrip& tabs = *pane.BasisTabs();
    tabs.SetTabCaption(0, QStringLiteral("Serve"));
    // One key is written in small letters and the other with a capital G, so neither has the
    // spelling that the pane's own tabs use.
    tabs.SetTabKey(0, QStringLiteral("serve"));
    tabs.SetTabCaption(1, QStringLiteral("100g"));
    tabs.SetTabKey(1, QStringLiteral("100G"));
    EXPECT_TRUE(pane.HasBasisTab(QStringLiteral("100g")));
    EXPECT_FALSE(pane.HasBasisTab(QStringLiteral("Total")));
    pane.SelectBasisTab(QStringLiteral("100g"));
    EXPECT_EQ(pane.CurrentBasis(), QStringLiteral("Per100g"));
    pane.SelectBasisTab(QStringLiteral("Total"));
    EXPECT_EQ(tabs.SelectedTab(), 0) << "a key no tab has selects the first";
    EXPECT_EQ(pane.CurrentBasis(), QStringLiteral("PerServe"));
    // With neither an entry nor a source the value is unknown, and the call must not fail on the
    // null entry.
    EXPECT_EQ(pane.SourceNutrientValue(nullptr, 3), -32.0f);
}

TEST_F(Summaries2Test, TheCombinedReferenceViewListsEachValueUnderItsNutrient)
{
    Enable({1, 3});
    catalogue->SetDefaultEnergyAndCHOForDB();
    Entry(3)->ShortName = QStringLiteral("Protein");
    // Two kinds of value for one nutrient. They appear as two rows beneath a single row for the
    // nutrient, unlike in view 3, where each kind has a section of its own.
    refs.ear[3] = 40;
    refs.uls[3] = 90;
    auto pane = Pane(&diet, &refs);
    pane->BuildNRVView();
    EXPECT_EQ(Captions(*pane), (QStringList{"EER - Estimated Energy Requirement", "EER",
                                            "NRVs - Nutrient Reference Values", "Protein", "- EAR", "- UL"}));
    EXPECT_EQ(Column(*pane, 0), (QStringList{"", "EER", "", "N", "EAR", "UL"}));
}

TEST_F(Summaries2Test, TheRoutinesNoViewUses)
{
    Enable({3, 4});
    Entry(3)->Abbreviation = QStringLiteral("Prot");
    // A maximum alone: no section for minima is expected, and the row gets the code whose fill
    // divides by the maximum.
    goals.max[3] = 1;
    auto pane = Pane(&recipe, nullptr, &goals);
    pane->BuildGoalsView2();
    EXPECT_EQ(Captions(*pane), (QStringList{"Max Goals", "Protein"}));
    EXPECT_EQ(pane->RowCode(1), QStringLiteral("BGMAX"));

    pane->BuildEmptyView();
    EXPECT_EQ(pane->Rows(), 0);
    pane->AddIngredientsHeading(0);
    EXPECT_EQ(pane->RowCode(0), QStringLiteral("ILISTSTART"));
    EXPECT_EQ(pane->CellText(0, 8), QStringLiteral("Ingredients"));

    // The query is returned as text and leaves the pane without rows. The ids of the two folders
    // left out come from the database, so the expected text is put together from the same calls.
    EXPECT_EQ(pane->BuildFolderListView(), QStringLiteral("SELECT *  FROM Folders WHERE Id<>") +
                                               QString::number(db->DeletedItemsFolderID()) +
                                               QStringLiteral(" AND Id<>") + QString::number(db->templatesfolderid()) +
                                               QStringLiteral(" ORDER By Name;"));
    EXPECT_EQ(pane->Rows(), 0);

    // Naming each category after its entry's id gives two sections, with headings at rows 0 and 2.
    for (int32_t id : {3, 4})
        Entry(id)->CategoryName = QString::number(id);
    pane->SetView(2);  // "3", Prot, "4", its entry
    // Hiding works from the heading down to the next heading: the heading itself stays visible,
    // row 1 goes and the second section is untouched.
    pane->SetSectionHidden(0, true);
    EXPECT_FALSE(pane->RowHidden(0));
    EXPECT_TRUE(pane->RowHidden(1));
    EXPECT_FALSE(pane->RowHidden(3));
    pane->SetSectionHidden(3, true);  // no heading: nothing changes
    EXPECT_FALSE(pane->RowHidden(3));
    pane->SetSectionHidden(0, false);
    EXPECT_FALSE(pane->RowHidden(1));

    EXPECT_THROW(pane->Update(), TestSupport::ProcessEnded) << "the pane keeps nothing in the document";
}

TEST_F(Summaries2Test, CyclingOneTabSelectsNothingAndClicksNoView)
{
    Enable({1});
    auto pane = Pane(&recipe);
    pane->SetView(2);
    // Only one tab has a caption, so there is no other tab to go to. The view is checked
    // afterwards because cycling must not step it on.
    pane->BasisTabs()->SetTabCaption(0, QStringLiteral("100g"));
    pane->TestCycleTabs();
    EXPECT_EQ(pane->View(), 2);
}

TEST_F(Summaries2Test, EachViewRemembersItsTopRow)
{
    Summaries2 pane;
    // -1 means that nothing has been remembered for the view yet. Setting one view must leave the
    // others at -1.
    EXPECT_EQ(pane.GetViewTopRow(3), -1);
    pane.SetViewTopRow(3, 12);
    EXPECT_EQ(pane.GetViewTopRow(3), 12);
    EXPECT_EQ(pane.GetViewTopRow(4), -1);
}

// ---- Pictures -----------------------------------------------------------------------------------

TEST_F(Summaries2Test, PicturesOfTheGeneralProfileAndReferenceViews)
{
    Enable({1, 3, 4, 8, 5, 26, 18, 1011, 1012, 1013, 1016, 1017, 1018});
    catalogue->SetDefaultEnergyAndCHOForDB();
    for (int32_t id : {3, 4, 18})
        Entry(id)->ShowInSummaryView = true;
    refs.ear[3] = 50;
    refs.rdis[18] = 920;
    refs.uls[18] = 2300;
    // The value grows with the id, so each row shows a different figure and a value in the wrong
    // row can be seen in the picture.
    for (int32_t id : {1, 3, 4, 8, 5, 26, 18, 1011, 1012, 1013, 1016, 1017, 1018})
        diet.values[id] = id * 1.5;
    auto pane = Pane(&diet, &refs, &goals);
    pane->Move(0, 0, 3600, 5400);
    // The pane is shown at a fixed size before the first picture, so that all three are taken from
    // a visible window of the same dimensions.
    pane->show();
    const std::pair<int32_t, const char*> shots[] = {
        {0, "analysis-pane-general"}, {1, "analysis-pane-profile"}, {3, "analysis-pane-reference-values"}};
    for (const auto& [view, name] : shots) {
        pane->SetView(view);
        // Filled directly instead of waiting for the event loop, so the picture is taken with the
        // values in place.
        pane->FillGrid();
        TestSupport::SaveScreenshot(pane.get(), QString::fromLatin1(name));
        // More than a lone heading. The pictures themselves are saved for looking at and are not
        // compared here.
        EXPECT_GT(pane->Rows(), 1);
    }
}

}  // namespace
