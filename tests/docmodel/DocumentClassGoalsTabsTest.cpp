// Goals and the window's tabs: the rows a save stores, what an open makes
// of them, the ingredient type of a recipe whose food items are hidden,
// and the small members of the same group.

#include "DocumentChildRows.h"
#include "core/WER.h"

using namespace DocModelTest;

namespace {

// Adds builders for the values that goals and tabs have as document properties, so that tests
// compare whole properties and not single elements. Document 700 is based on template 57, from
// which it takes its tabs.
class DocumentGoalsTabsTest : public DocumentChildRowsTest
{
protected:
    // Element 0 is the number 2, followed by the nutrients, the minima and the maxima. Each of
    // these lists begins with a filler at index 0, so goal k has index k in all three: for one
    // goal, 203 lies at index 1 and its limits at index 1 of the other lists.
    static QVariant Goals(const QVariantList& ids, const QVariantList& minima, const QVariantList& maxima)
    {
        return Value(Array(VariantKind::Variant, {QVariant::fromValue<int16_t>(2),
                                                  Value(Array(VariantKind::Long, QVariantList{0} + ids)),
                                                  Value(Array(VariantKind::Single, QVariantList{0.0f} + minima)),
                                                  Value(Array(VariantKind::Single, QVariantList{0.0f} + maxima))}));
    }

    // The sequence number is also written as TabID. Visible is -1 for a shown tab and 0 for a
    // hidden one.
    void AddTabRow(int32_t id, const QVariant& seqNo, const QVariant& caption, const QVariant& visible)
    {
        Execute(QStringLiteral("INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (?, ?, ?, ?, ?)"),
                {id, seqNo, caption, seqNo, visible});
    }

    // The tabs have indexes 0 to 8. Empty captions and nine true flags are what opens when the
    // template has no tab rows.
    static VariantArray NineCaptions() { return Array(VariantKind::Text, QVariantList(9, QString())); }
    static VariantArray NineVisible() { return Array(VariantKind::Boolean, QVariantList(9, true)); }
};

TEST_F(DocumentGoalsTabsTest, GoalsStoreUnsetLimitsAsNull)
{
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocGoals")), 0);
    EXPECT_EQ(Reopened(u"Goals"), Goals({}, {}, {}));

    // -32 means that a limit is not set and is stored as Null, while 0 is a real limit and is
    // kept. -37 is stored as Null too, so it comes back as -32 and not as the value given.
    doc.SetDataProperty(QStringLiteral("Goals"), Goals({203, 204, 205}, {-32.0f, 10.0f, 0.0f}, {50.0f, -32.0f, -37.0f}));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Nutrient, MinGoal, MaxGoal FROM DocGoals WHERE ID=700 ORDER BY Nutrient")),
              QStringLiteral("203|NULL|50\n204|10|NULL\n205|0|NULL"));
    EXPECT_EQ(Reopened(u"Goals"), Goals({203, 204, 205}, {-32.0f, 10.0f, 0.0f}, {50.0f, -32.0f, -32.0f}));
}

TEST_F(DocumentGoalsTabsTest, ADocumentOpensWithAllItsGoalsHoweverMany)
{
    RawSql(*db->DB(), "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 600) "
                      "INSERT INTO DocGoals (ID, Nutrient, MaxGoal) SELECT 700, x, 1 FROM n;");
    const QVariant goals = Reopened(u"Goals");
    // The filler at index 0 makes the last index equal to the number of goals, 600.
    EXPECT_EQ(At(goals, 1).value<VariantArray>().UBound(), 600);
    EXPECT_EQ(At(At(goals, 1), 600), QVariant(600));
}

TEST_F(DocumentGoalsTabsTest, GoalRowsWithoutANutrientAreLeftOutWithAWarning)
{
    // The log is started before the document is opened, since the warning is written while the
    // rows are read.
    StartLog();
    Execute(QStringLiteral("INSERT INTO DocGoals (ID, Nutrient, MinGoal) VALUES (700, NULL, 1)"));
    Execute(QStringLiteral("INSERT INTO DocGoals (ID, Nutrient, MinGoal) VALUES (700, 203, 2)"));
    EXPECT_EQ(Reopened(u"Goals"), Goals({203}, {2.0f}, {-32.0f}));
    EXPECT_TRUE(LogText().contains(QStringLiteral("A row of DocGoals of document 700 names no nutrient (Null)")));
}

TEST_F(DocumentGoalsTabsTest, TabsComeFromTheTemplateAndOnlyATemplateStoresThem)
{
    ASSERT_TRUE(OpenDoc(kTemplate));
    EXPECT_EQ(doc.DataProperty(u"TabNames"), Value(NineCaptions()));
    EXPECT_EQ(doc.DataProperty(u"IsTabVisible"), Value(NineVisible()));

    VariantArray names = NineCaptions();
    // The blanks after "Method" are there to show that captions are trimmed when stored.
    names.Set(2, QStringLiteral("Method  "));
    VariantArray visible = NineVisible();
    visible.Set(6, false);
    doc.SetDataProperty(QStringLiteral("TabNames"), Value(names));
    doc.SetDataProperty(QStringLiteral("IsTabVisible"), Value(visible));
    ASSERT_TRUE(Save());
    // An empty caption is stored as Null. All nine tabs get a row, changed or not, as the count
    // below checks.
    EXPECT_EQ(Cli(QStringLiteral("SELECT SeqNo, Caption, TabID, IsVisible FROM DocTabs WHERE ID=57 AND SeqNo IN (1, 2, 6) "
                                 "ORDER BY SeqNo")),
              QStringLiteral("1|NULL|1|-1\n2|Method|2|-1\n6|NULL|6|0"));
    EXPECT_EQ(Count(QStringLiteral("DocTabs"), QStringLiteral("ID=57")), 9);

    // The document shows the template's captions and flags, but saving it writes no tab rows of
    // its own and leaves the template's nine untouched.
    ASSERT_TRUE(OpenDoc(kDocument));
    names.Set(2, QStringLiteral("Method"));
    EXPECT_EQ(doc.DataProperty(u"TabNames"), Value(names));
    EXPECT_EQ(doc.DataProperty(u"IsTabVisible"), Value(visible));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocTabs"), QStringLiteral("ID=700")), 0);
    EXPECT_EQ(Count(QStringLiteral("DocTabs"), QStringLiteral("ID=57")), 9);
}

TEST_F(DocumentGoalsTabsTest, TabRowsOutsideTheTabsAreIgnoredAndLaterRowsWin)
{
    // -1 and 9 lie just outside the indexes 0 to 8. Of the two rows for tab 3 the later one sets
    // both caption and flag. The row for tab 7 has a Null caption, which opens as empty, and its
    // flag still counts.
    AddTabRow(kTemplate, -1, QStringLiteral("Before"), 0);
    AddTabRow(kTemplate, 9, QStringLiteral("After"), 0);
    AddTabRow(kTemplate, 3, QStringLiteral("Overrides"), -1);
    AddTabRow(kTemplate, 3, QStringLiteral("Changes"), 0);
    AddTabRow(kTemplate, 7, QVariant(), 0);
    VariantArray names = NineCaptions();
    names.Set(3, QStringLiteral("Changes"));
    VariantArray visible = NineVisible();
    visible.Set(3, false);
    visible.Set(7, false);
    EXPECT_EQ(Reopened(u"TabNames"), Value(names));
    EXPECT_EQ(doc.DataProperty(u"IsTabVisible"), Value(visible));
    EXPECT_FALSE(doc.IsTabVisible(3));
    EXPECT_TRUE(doc.IsFoodItemsGridTabVisible());
}

TEST_F(DocumentGoalsTabsTest, ARecipeWhoseTemplateHidesTheFoodItemsIsASimpleIngredient)
{
    Execute(QStringLiteral("UPDATE Documents SET IngredientType=5 WHERE ID=700"));
    EXPECT_EQ(Reopened(u"IngredientType"), QVariant::fromValue<int16_t>(5));
    // Hiding tab 1, the one with the food items, turns the stored type 5 into 4 on opening. Type 6
    // is left as it is under the same hidden tab.
    AddTabRow(kTemplate, 1, QString(), 0);
    EXPECT_EQ(Reopened(u"IngredientType"), QVariant::fromValue<int32_t>(4));
    EXPECT_FALSE(doc.IsFoodItemsGridTabVisible());
    Execute(QStringLiteral("UPDATE Documents SET IngredientType=6 WHERE ID=700"));
    EXPECT_EQ(Reopened(u"IngredientType"), QVariant::fromValue<int16_t>(6));
}

TEST_F(DocumentGoalsTabsTest, TabFlagsMustBeAnArrayExceptForTheOpensOwnTest)
{
    // Without an array of flags both questions raise error 13; they don't fall back to the default
    // visibility.
    doc.SetDataProperty(QStringLiteral("IsTabVisible"), QVariant());
    EXPECT_EQ(TestSupport::ErrorOf([this] { doc.IsFoodItemsGridTabVisible(); }), 13);
    EXPECT_EQ(TestSupport::ErrorOf([this] { doc.IsTabVisible(2); }), 13);
}

TEST_F(DocumentGoalsTabsTest, TheSmallMembersOfTheGroup)
{
    doc.SetStyle(7);
    // The 7 just set does not show: Style answers 1.
    EXPECT_EQ(doc.Style(), 1);
    EXPECT_EQ(doc.Icon(), 4);  // the template's
    doc.SetIcon(9);
    EXPECT_EQ(doc.DataProperty(u"Icon"), QVariant(9));
    // The range goes one past each end on purpose: -1 and 9 are no tabs, yet they count as visible
    // by default like all but tab 6.
    for (int32_t tab = -1; tab <= 9; ++tab)
        EXPECT_EQ(DocumentClass::IsTabVisibleByDefault(tab), tab != 6) << tab;
    EXPECT_EQ(DocumentClass::EmptyObject1(), nullptr);
    EXPECT_EQ(DocumentClass::EmptyObject2(), nullptr);
    EXPECT_EQ(DocumentClass::EmptyObject3(1, QStringLiteral("x"), QVariant()), nullptr);
    EXPECT_EQ(DocumentClass::EmptyText(), QString());
    // Just the pair "\r\n" is removed; a lone "\r" or "\n" stays in the text.
    EXPECT_EQ(DocumentClass::RemoveLineBreaks(QStringLiteral("a\r\nb\rc\n\r\n")), QStringLiteral("ab\rc\n"));
    EXPECT_EQ(DocumentClass::NotesText(), QStringLiteral("notes"));
    EXPECT_EQ(DocumentClass::TabName(3), QStringLiteral("tab n "));
    doc.GoalsGrid_Change();
    EXPECT_FALSE(WER::Terminating());

    struct Case {
        const char* reason;
        std::function<void()> call;
        const char* signature;
    };
    const Case cases[] = {
        {"the first retired text", [] { DocumentClass::RetiredText1(); }, "F-KVCC827387"},
        {"the second retired text", [] { DocumentClass::RetiredText2(); }, "F-KVCC827387"},
        {"the retired template folder", [this] { doc.TemplateFolderID(); }, "A-KVCC7676"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The signature is state of the whole process, so the runtime is reset before each call
        // and the signature checked below belongs to that call.
        TestSupport::ResetRuntime();
        // Under test the end of the process arrives as an exception, which lets the loop go on to
        // the next case.
        EXPECT_THROW(c.call(), TestSupport::ProcessEnded);
        EXPECT_TRUE(WER::Signature().endsWith(QString::fromLatin1(c.signature))) << WER::Signature().toStdString();
    }
}

TEST_F(DocumentGoalsTabsTest, GoalsAreReadThroughTheDocumentsOwnViews)
{
    auto factory = std::make_shared<CountingGoalViews>();
    GoalViews::SetFactory(factory);
    EXPECT_EQ(doc.MinGoal(203), 203.0f);
    EXPECT_EQ(doc.MaxGoal(203), 406.0f);
    EXPECT_EQ(doc.MinGoal(5), 5.0f);
    // Three calls have made two views, so a view is kept and used again instead of being made for
    // each question.
    EXPECT_EQ(factory->made, 2);
    // The factory is shared by all documents, so it is taken out again before the next test.
    GoalViews::SetFactory(nullptr);
}

}  // namespace
