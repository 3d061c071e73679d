// The ingredient labelling pane in the document window over the sample
// database: the types offered by document, the values loaded and written at
// once by type, the frames shown and the height they give, and the pane
// before any document is bound.

#include "labelling/LabelIngredientsCtl.h"

#include "LabelWindowFixture.h"

#include "controls/DocumentControl.h"
#include "controls/HLine.h"
#include "data/DBClass.h"
#include "nutrition/IList.h"
#include "platform/ControlPlacement.h"
#include "platform/Twips.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace LabellingTest {
namespace {

// Drives the labelling pane through its real widgets and checks what reaches the document and how
// high the pane becomes. The first two tests build the pane without the fixture; the rest open the
// sample's apple pie or its butter in a document window. There a test puts labelling columns into
// the database, opens the document so that the pane loads them, then chooses or types and reads
// the values back through the window's document control. The order matters: a column changed in
// the database shows in the pane only once the document is opened again.
TEST(LabelIngredientsCtl, RegisteredItIsTheDocumentWindowsStatementPaneBoundToItsDocumentHost)
{
    // Registering comes before the window is built, because the form takes its statement pane from
    // the factory while it creates its controls.
    LabelIngredientsCtl::Register();
    KalorvaneCC1 window;
    auto* pane = qobject_cast<LabelIngredientsCtl*>(window.ui().IListPane);
    // The factory is shared by the whole process. It is emptied before the first assertion, so a
    // failing cast cannot leave it set for the tests that follow.
    LabelIngredientsPane::SetFactory({});
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->objectName(), QStringLiteral("IListPane"));
    EXPECT_EQ(pane->parentWidget(), window.ui().General);
    EXPECT_EQ(pane->DataSource(), QStringLiteral("Doc"));
}

TEST(LabelIngredientsCtl, BeforeAHostIsBoundTypingWritesNothingAndThePaneIsOnlyItsTypeListHigh)
{
    LabelIngredientsCtl pane;
    pane.Move(0, 0, 7000, 3000);
    pane.show();
    QSignalSpy changed(&pane, &LabelIngredientsCtl::Changed);
    // The list is filled from a document, so an unbound pane offers no types at all.
    EXPECT_EQ(pane.IngredientTypeLB()->count(), 0);
    pane.IlistNameBox()->setFocus();
    QTest::keyClicks(pane.IlistNameBox(), QStringLiteral("Milk"));
    // The keystrokes do reach the name box. With no host to write to, they must neither mark the
    // pane dirty nor raise Changed.
    EXPECT_FALSE(pane.Dirty());
    EXPECT_EQ(changed.count(), 0);
    for (QWidget* frame : {pane.DNFrame(), pane.ACFrame(), pane.ISFrame(), pane.RCFrame()})
        EXPECT_TRUE(frame->isHidden()) << frame->objectName().toStdString();
    // With no frame shown, the content ends where the first frame would begin. The height is that
    // top, plus a fixed 200, one pixel in twips for the border, and the type list's own top
    // repeated as the margin below.
    const double border = Twips::PixelTwips();
    EXPECT_EQ(pane.Height(), ControlPlacement::Top(pane.DNFrame()) + 200 + border +
                                 ControlPlacement::Top(pane.IngredientTypeLB()));
}

// Adds to the label window a way to open butter with chosen labelling values and to read back what
// the pane wrote. Tests start on the document the base fixture opened, the apple pie, until they
// open another.
class LabelIngredientsCtlTest : public LabelWindowFixture
{
protected:
    static constexpr int32_t kButter = 1001;
    static constexpr int32_t kFoodTemplate = 1;

    void SetUp() override
    {
        LabelWindowFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it is checked
        // here before the database is used.
        if (HasFatalFailure())
            return;
        // Foods show no food items: a food is entered whole.
        db->DB()->Execute(QStringLiteral("INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, isvisible) "
                                         "VALUES (?, 1, 'Ingredients', 1, 0)"),
                          QVariantList{kFoodTemplate});
    }

    // Butter's stored labelling values, then the butter opened in the window.
    void OpenButter(const QString& assignments, const QVariantList& values)
    {
        // The assignments become part of the SQL and their values are bound in order. The butter's
        // ID goes last to match the closing placeholder: one statement value "Dairy" gives the
        // bindings "Dairy", 1001. The list is copied, so the caller's stays as it was.
        db->DB()->Execute(QStringLiteral("UPDATE Documents SET ") + assignments + QStringLiteral(" WHERE ID = ?"),
                          QVariantList(values) << kButter);
        window->OpenDoc(kButter);
        // A fatal assertion ends only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(window->docid(), kButter);
    }
    // Reads the value held by the open document, not the database row, so an edit can be seen
    // before anything is saved.
    QVariant Stored(const char* name) { return window->GetDocumentControl()->DataProperty(QString::fromLatin1(name)); }
    QStringList Types()
    {
        QStringList types;
        for (int i = 0; i < Pane().IngredientTypeLB()->count(); ++i)
            types << Pane().IngredientTypeLB()->itemText(i);
        return types;
    }
    // Loads the pane again from the window's document, as the host does.
    void Reload() { Pane().Update(window->GetDocumentControl(), false, false); }
    void SavePicture(const QString& name)
    {
        window->SetView(0);
        TestSupport::SaveScreenshot(&Pane(), QStringLiteral("LabelIngredientsCtl-") + name);
    }
};

TEST_F(LabelIngredientsCtlTest, ARecipeAndAFoodAreOfferedTheirOwnTypesInTheirOrder)
{
    const QStringList recipe{QStringLiteral("Sub Recipe or Recipe"),
                             QStringLiteral("Compound Ingredient (based on overrides)"),
                             QStringLiteral("Compound Ingredient (from ingredients)"),
                             QStringLiteral("Additive"),
                             QStringLiteral("Processing Aid"),
                             QStringLiteral("Inedible Component"),
                             QStringLiteral("Reconstituted Ingredient")};
    EXPECT_EQ(Types(), recipe) << "the apple pie, a recipe of the recipe template";
    EXPECT_EQ(Pane().SelectedIngredientType(), IList::kSubRecipe);
    // A recipe stored as a simple ingredient keeps that type on offer.
    db->DB()->Execute(QStringLiteral("UPDATE Documents SET IngredientType = 4 WHERE Name = 'Apple pie'"));
    // The UPDATE went past the window, so the pie is opened again to make the pane load its new
    // type.
    window->OpenDoc(db->docid(QStringLiteral("Apple pie")));
    // The stored type is appended after the seven usual ones instead of taking a place among them,
    // so it is the eighth entry.
    EXPECT_EQ(Types(), QStringList(recipe) << QStringLiteral("Simple Ingredient"));
    EXPECT_EQ(Pane().IngredientTypeLB()->currentText(), QStringLiteral("Simple Ingredient"));

    ASSERT_NO_FATAL_FAILURE(OpenButter(QStringLiteral("IngredientType = 4"), {}));
    // A food gets one compound type where a recipe gets two, has no sub-recipe type, and is
    // offered the simple ingredient whatever it stores.
    EXPECT_EQ(Types(), (QStringList{QStringLiteral("Compound Ingredient"), QStringLiteral("Additive"),
                                    QStringLiteral("Processing Aid"), QStringLiteral("Inedible Component"),
                                    QStringLiteral("Simple Ingredient"), QStringLiteral("Reconstituted Ingredient")}));
    EXPECT_EQ(Pane().AdditiveClassName()->count(), 25);
    // Indexes start at zero, so this is the twentieth of the 25 classes.
    EXPECT_EQ(Pane().AdditiveClassName()->itemText(19), QStringLiteral("Antifoaming Agent")) << "after Thickener";
    EXPECT_EQ(Pane().LT5Type()->count(), 3);
}

TEST_F(LabelIngredientsCtlTest, LoadingMendsATypeTheDocumentCannotHaveAndReadsTheStatements)
{
    // The type shown and the type stored are separate expectations because they can differ. Type 5
    // is mended in the document itself, which then holds 4. A simple ingredient left out of
    // statements is only shown as a processing aid and still holds 4.
    const struct {
        const char* name;
        const char* assignments;
        QVariantList values;
        const char* type;
        int storedType;
        const char* lt5Choice;
    } cases[] = {
        {"a sub-recipe without food items is a simple ingredient", "IngredientType = 5", {}, "Simple Ingredient", 4,
         "Same As Above"},
        {"left out of statements, a simple ingredient loads as a processing aid",
         "IngredientType = 4, DoNotShowInIngredientStatement = -1", {}, "Processing Aid", 4, "Same As Above"},
        {"left out of statements, an inedible component stays one",
         "IngredientType = 3, DoNotShowInIngredientStatement = -1", {}, "Inedible Component", 3, "Same As Above"},
        {"a below-5 % statement of a dash and words is no declaration",
         "IngredientType = 7, IlistSubIngredientStatement = ?, IListSubIngredientStatementLT5 = ?",
         {QStringLiteral("Cream, Salt"), QStringLiteral("- not declared")}, "Compound Ingredient", 7, "No Declaration"},
        {"an alternative below-5 % statement", "IngredientType = 7, IListSubIngredientStatementLT5 = ?",
         {QStringLiteral("Dairy")}, "Compound Ingredient", 7, "Alternative Declaration"},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(OpenButter(QLatin1String(c.assignments), c.values)) << c.name;
        EXPECT_EQ(Pane().IngredientTypeLB()->currentText(), QLatin1String(c.type)) << c.name;
        EXPECT_EQ(Stored("IngredientType").toInt(), c.storedType) << c.name;
        EXPECT_EQ(Pane().LT5Type()->currentText(), QLatin1String(c.lt5Choice)) << c.name;
        // Mending a type while loading does not count as a user's edit.
        EXPECT_FALSE(Pane().Dirty()) << c.name;
        // OpenButter sets only the columns a case names, so the ones changed here are put back by
        // hand. Otherwise the -1 that leaves butter out of statements would carry over into the
        // compound cases.
        db->DB()->Execute(QStringLiteral("UPDATE Documents SET IngredientType = 4, DoNotShowInIngredientStatement = 0, "
                                         "IlistSubIngredientStatement = NULL, IListSubIngredientStatementLT5 = NULL "
                                         "WHERE ID = ?"),
                          QVariantList{kButter});
        // A mended type may have changed the open document, so its flag is cleared before the next
        // case opens butter again.
        window->GetDocumentControl()->SetDirty(false);
    }
}

TEST_F(LabelIngredientsCtlTest, NoDeclarationLoadsAnEmptyBoxAndTheNextEditStoresTheDashAlone)
{
    ASSERT_NO_FATAL_FAILURE(OpenButter(
        QStringLiteral("IngredientType = 7, IlistSubIngredientStatement = ?, IListSubIngredientStatementLT5 = ?"),
        {QStringLiteral("Cream, Salt"), QStringLiteral("- not declared")}));
    // The words after the dash are not shown, and the next edit drops them: "- not declared"
    // becomes "-".
    EXPECT_EQ(Pane().IngredientStatementLT5Box()->toPlainText(), QString());
    EXPECT_TRUE(Pane().IngredientStatementLT5Box()->isHidden());
    QSignalSpy changed(&Pane(), &LabelIngredientsCtl::Changed);
    // The edit goes into the main statement box, yet the below-5 % statement is rewritten too,
    // since an edit writes the values of the type together.
    Append(Pane().IngredientStatementBox(), QStringLiteral(" (82%)"));
    EXPECT_GT(changed.count(), 0) << "each edit is written at once";
    EXPECT_EQ(Stored("IListSubIngredientStatementLT5").toString(), QStringLiteral("-"));
    EXPECT_EQ(Stored("IListSubIngredientStatement").toString(), QStringLiteral("Cream, Salt (82%)"));
    EXPECT_TRUE(Pane().Dirty());
    SavePicture(QStringLiteral("Type7"));

    // "Same As Above" after an alternative was typed stores no statement.
    ASSERT_NO_FATAL_FAILURE(Choose(Pane().LT5Type(), QStringLiteral("Alternative Declaration")));
    EXPECT_FALSE(Pane().IngredientStatementLT5Box()->isHidden());
    LabelWindowFixture::Type(Pane().IngredientStatementLT5Box(), QStringLiteral("Dairy"));
    EXPECT_EQ(Stored("IListSubIngredientStatementLT5").toString(), QStringLiteral("Dairy"));
    ASSERT_NO_FATAL_FAILURE(Choose(Pane().LT5Type(), QStringLiteral("Same As Above")));
    // Null and empty text both equal QString() here, so either form of "no statement" passes.
    EXPECT_EQ(Stored("IListSubIngredientStatementLT5").toString(), QString());
    // Saving writes nothing more: the document holds every edit.
    Pane().Update(window->GetDocumentControl(), true, false);
    EXPECT_FALSE(Pane().Dirty());
}

TEST_F(LabelIngredientsCtlTest, AProcessingAidKeepsOnlyItsGroupAndIsLeftOutOfStatements)
{
    // Fills each value the type change should clear, plus the group it should keep, so that an
    // empty result later proves clearing and not a missing start value.
    ASSERT_NO_FATAL_FAILURE(OpenButter(
        QStringLiteral("IngredientType = 7, IListName = ?, DeclarationGroup = ?, IlistSubIngredientStatement = ?, "
                       "IListSubIngredientStatementLT5 = ?, ReconstitutionRatio = 4, IListAdditiveCodeNumber = ?, "
                       "AdditiveClassName = ?"),
        {QStringLiteral("Butter"), QStringLiteral("Dairy"), QStringLiteral("Cream, Salt"), QStringLiteral("Dairy"),
         QStringLiteral("160a"), QStringLiteral("Colour")}));
    ASSERT_EQ(Pane().IngredientTypeLB()->currentText(), QStringLiteral("Compound Ingredient"));
    EXPECT_EQ(Pane().ReconstitutionRatio()->text(), QStringLiteral("4"));
    EXPECT_EQ(Pane().IlistNameBox()->text(), QStringLiteral("Butter"));
    ASSERT_NO_FATAL_FAILURE(Choose(Pane().IngredientTypeLB(), QStringLiteral("Processing Aid")));
    const struct {
        const char* value;
        QVariant stored;
    } cases[] = {
        {"IngredientType", 2},
        {"IlistName", QString()},
        {"IListAdditiveCodeNumber", QString()},
        {"AdditiveClassName", QString()},
        {"IListSubIngredientStatement", QString()},
        {"IListSubIngredientStatementLT5", QString()},
        {"ReconstitutionRatio", 0.0f},
        {"IsShowInIngredientStatement", false},
        {"DeclarationGroup", QStringLiteral("Dairy")},
    };
    // Comparing as text lets one table hold numbers, flags and strings: 0.0f reads "0", false
    // reads "false", and Null reads as empty.
    for (const auto& c : cases)
        EXPECT_EQ(Stored(c.value).toString(), c.stored.toString()) << c.value;
    for (QWidget* frame : {Pane().DNFrame(), Pane().ACFrame(), Pane().ISFrame(), Pane().RCFrame()})
        EXPECT_TRUE(frame->isHidden()) << frame->objectName().toStdString();

    // An additive writes its name from the name box, hidden as it is.
    ASSERT_NO_FATAL_FAILURE(Choose(Pane().IngredientTypeLB(), QStringLiteral("Additive")));
    EXPECT_FALSE(Pane().ACFrame()->isHidden());
    EXPECT_TRUE(Pane().DNFrame()->isHidden());
    Pane().AdditiveCodeNumberBox()->setFocus();
    // Selecting first makes the typing replace whatever the box still shows. The blanks around 322
    // are typed on purpose: the stored code has none.
    Pane().AdditiveCodeNumberBox()->selectAll();
    QTest::keyClicks(Pane().AdditiveCodeNumberBox(), QStringLiteral(" 322 "));
    Pane().AdditiveClassName()->setFocus();
    Pane().AdditiveClassName()->lineEdit()->selectAll();
    QTest::keyClicks(Pane().AdditiveClassName(), QStringLiteral("Emulsifier"));
    EXPECT_EQ(Stored("IListAdditiveCodeNumber").toString(), QStringLiteral("322"));
    EXPECT_EQ(Stored("AdditiveClassName").toString(), QStringLiteral("Emulsifier"));
    EXPECT_EQ(Stored("IsShowInIngredientStatement").toBool(), true);
    SavePicture(QStringLiteral("Type1"));
}

TEST_F(LabelIngredientsCtlTest, AReconstitutedIngredientsRatioIsStoredAsACodedValueAndLoadsBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenButter(QStringLiteral("IngredientType = 4"), {}));
    SavePicture(QStringLiteral("Type4"));
    ASSERT_NO_FATAL_FAILURE(Choose(Pane().IngredientTypeLB(), QStringLiteral("Reconstituted Ingredient")));
    // The ratio column also carries answers that are not ratios: an empty box is stored as -32 and
    // "Y" as -1, while 3.5 is stored as itself. These floats are exact in binary, so comparing for
    // equality is sound.
    const struct {
        const char* typed;
        float stored;
        const char* loaded;
    } cases[] = {
        {"", -32.0f, ""},
        {"Y", -1.0f, "Yes"},
        {"3.5", 3.5f, "3.5"},
    };
    for (const auto& c : cases) {
        Pane().ReconstitutionRatio()->clear();
        LabelWindowFixture::Type(Pane().ReconstitutionRatio(), QLatin1String(c.typed));
        EXPECT_EQ(Stored("ReconstitutionRatio").toFloat(), c.stored) << c.typed;
        // Loading again makes the text come from the stored number, which is why a typed "Y" comes
        // back as "Yes".
        Reload();
        EXPECT_EQ(Pane().ReconstitutionRatio()->text(), QLatin1String(c.loaded)) << c.typed;
    }
    EXPECT_FALSE(Pane().RCFrame()->isHidden());
    SavePicture(QStringLiteral("Type8"));
}

TEST_F(LabelIngredientsCtlTest, ChoosingATypeRaisesResizedWithTheHeightOfItsFramesAndNothingElseDoes)
{
    // The spy is attached before butter is opened, so a signal raised by loading would be counted.
    QSignalSpy resized(&Pane(), &LabelIngredientsPane::Resized);
    ASSERT_NO_FATAL_FAILURE(OpenButter(QStringLiteral("IngredientType = 7"), {}));
    EXPECT_EQ(resized.count(), 0) << "loading";
    ASSERT_NO_FATAL_FAILURE(Choose(Pane().LT5Type(), QStringLiteral("Alternative Declaration")));
    EXPECT_EQ(resized.count(), 0) << "the below-5 % choice";
    EXPECT_FALSE(Pane().IngredientStatementLT5Box()->isHidden());

    const double border = Twips::PixelTwips();
    const double typeListTop = ControlPlacement::Top(Pane().IngredientTypeLB());
    // The bottoms are functions because choosing a type moves and hides frames; each is worked out
    // after its choice, from the layout then in force.
    const struct {
        const char* type;
        std::function<double()> bottom;
    } cases[] = {
        {"Reconstituted Ingredient", [this] { return ControlPlacement::Bottom(Pane().RCFrame()); }},
        {"Processing Aid", [this] { return ControlPlacement::Top(Pane().DNFrame()); }},
        {"Simple Ingredient", [this] { return ControlPlacement::Bottom(Pane().DNFrame()); }},
        {"Compound Ingredient", [this] { return ControlPlacement::Bottom(Pane().ISFrame()); }},
    };
    int raised = 0;
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Choose(Pane().IngredientTypeLB(), QLatin1String(c.type)));
        // Butter starts as a compound ingredient and each row picks a different type from the one
        // before, so the count must go up by exactly one per choice, from 1 to 4.
        EXPECT_EQ(resized.count(), ++raised) << c.type;
        // The same sum as for the unbound pane, with the last shown frame's bottom in place of the
        // first frame's top. A processing aid shows no frame, so it falls back to that top.
        EXPECT_EQ(Pane().Height(), c.bottom() + 200 + border + typeListTop) << c.type;
        EXPECT_EQ(ControlPlacement::Height(window->ui().IListPane), Pane().Height()) << "the window keeps it";
        if (QLatin1String(c.type) == QLatin1String("Reconstituted Ingredient"))
            EXPECT_EQ(ControlPlacement::Top(Pane().RCFrame()), ControlPlacement::Bottom(Pane().ISFrame()))
                << "the ratio under the statements";
    }
}

}  // namespace
}  // namespace LabellingTest
