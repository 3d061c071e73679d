// The option panes of statement nutrients, "Set all unknown to No" and the
// final-moisture box of the overrides pane.

#include "panes/OverridesPaneFixture.h"

#include "platform/GridView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace OverridesTest {
namespace {

// Works the option panes, the button that sets unknown allergens to No and the moisture box, and
// checks that held code, cell text and host value agree. An option click carries only an index, so
// SelectOverride must first put the grid cursor on the nutrient it is meant for. The moisture box
// needs no cursor: a change of its text goes to the host and to the open document, and
// BuildOverridesValue later writes the document's text to the host again.
class OverridesOptionsTest : public OverridesPaneTest
{
protected:
    static void SetUpTestSuite() { OpenDatabase(QStringLiteral("overridesoptions")); }

    const Overrides::OptionControls& Options() { return pane->optionUi(); }
    QLineEdit* Moisture() { return Options().MoistureTB; }
    // The text the box keeps after the key is typed at its end.
    QString Typed(const QString& start, char key)
    {
        Moisture()->setText(start);
        Moisture()->setFocus();
        Moisture()->end(false);
        // A real key event passes through the pane's key check, which setText would bypass.
        QTest::keyClick(Moisture(), key);
        return Moisture()->text();
    }
};

TEST_F(OverridesOptionsTest, AnOptionStoresItsCodeAndTheCellReadsItsWord)
{
    Load();
    // This nutrient has a grid row only while it holds an override, so it gets one and the grid is
    // refilled; otherwise SelectOverride would find no row. The -11 differs from the -12 expected
    // later, so the click has to change it.
    pane->SetNutrientValue(kKosher, -1.0f, -11.0f);
    pane->FillOverridesGrid();
    struct Case {
        const char* why;
        int32_t id;
        const char* pane;
        int index;
        float code;
        const char* shown;
    };
    // An index has a meaning only together with its pane: index 1 on the alternative pane stores
    // -12, whereas No for an allergen is -2.
    const Case cases[] = {
        {"Maybe on an allergen row", kWheat, "allergen", 2, -8.0f, "Maybe"},
        {"No on the alternative pane", kKosher, "alternative", 1, -12.0f, "No"},
        {"Yes on the yes/no pane", kRoyalJelly, "yes/no", 0, -1.0f, "Yes"},
    };
    for (const Case& c : cases) {
        SelectOverride(c.id);
        // Comparing the table's char pointers with == would compare addresses, so the text is
        // copied into a string first.
        const std::string pane_ = c.pane;
        if (pane_ == "allergen")
            pane->AllergenOptions_Click(c.index);
        else if (pane_ == "alternative")
            pane->YesNoAltOptions_Click(c.index);
        else
            pane->YesNoOptions_Click(c.index);
        // A weight of -1 reads the value as held, so the code comes back as it was stored.
        EXPECT_EQ(pane->NutrientValue(c.id, -1.0f), c.code) << c.why;
        EXPECT_EQ(OverrideText(c.id), QString::fromLatin1(c.shown)) << c.why;
    }
    EXPECT_TRUE(pane->Dirty2());
}

TEST_F(OverridesOptionsTest, SetAllUnknownToNoFillsOnlyEmptyAllergenRows)
{
    Load();
    // Egg gets a Yes (-1) beforehand, so that one allergen row is already answered when the button
    // is pressed and must not turn into -2.
    SelectOverride(kEgg);
    pane->AllergenOptions_Click(0);
    ASSERT_EQ(pane->NutrientValue(kEgg, -1.0f), -1.0f);
    EXPECT_TRUE(pane->AnyAllergenUnknown());

    pane->SetAllergensToNoCmd_Click();

    EXPECT_EQ(pane->NutrientValue(kWheat, -1.0f), -2.0f);
    EXPECT_EQ(OverrideText(kWheat), QStringLiteral("No"));
    EXPECT_EQ(pane->NutrientValue(kRoyalJelly, -1.0f), -2.0f) << "an allergen of the yes/no kind";
    EXPECT_EQ(pane->NutrientValue(kEgg, -1.0f), -1.0f) << "a row with an override keeps it";
    // Protein is an amount and no allergen, so it still reads -32, the value of a nutrient without
    // an override.
    EXPECT_EQ(pane->NutrientValue(kProtein, -1.0f), -32.0f);
    EXPECT_FALSE(pane->AnyAllergenUnknown());
    EXPECT_FALSE(Options().SetAllergensToNoCmd->isEnabled());
}

TEST_F(OverridesOptionsTest, TheMoistureBoxTakesNumbersOnly)
{
    Load();
    struct Case {
        const char* why;
        const char* start;
        char key;
        const char* kept;
    };
    const Case cases[] = {
        {"a digit", "2", '5', "25"},
        {"a first point", "2", '.', "2."},
        {"a second point", "2.5", '.', "2.5"},
        {"a letter", "2", 'a', "2"},
        {"a letter of Yes", "", 'Y', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Typed(QString::fromLatin1(c.start), c.key), QString::fromLatin1(c.kept)) << c.why;
    int16_t backspace = 8;
    // The variable is read back after the call: a key code left as it was means that the key was
    // let through.
    pane->MoistureTB_KeyPress(backspace);
    EXPECT_EQ(backspace, 8) << "backspace passes";
}

TEST_F(OverridesOptionsTest, TheMoistureIsStoredAsTypedAndClearingStoresUnknown)
{
    Load();
    QSignalSpy changed(pane, &Overrides::Changed);
    // 250 is more than a percentage could be, yet it is stored as typed, with no upper limit
    // applied.
    Moisture()->setText(QStringLiteral("250"));
    EXPECT_EQ(host->DataProperty(u"Moisture").toFloat(), 250.0f);
    Moisture()->setText(QString());
    EXPECT_EQ(host->DataProperty(u"Moisture").toFloat(), -32.0f);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(pane->Dirty2());
    // The open document keeps what was typed, and the overrides' save writes it.
    Moisture()->setText(QStringLiteral("61"));
    EXPECT_EQ(host->Doc()->Open().Moisture(), QStringLiteral("61"));
    // The host's value is overwritten with 0, so the 61 read after the build can come only from
    // the text kept in the open document.
    host->SetDataProperty(QStringLiteral("Moisture"), 0.0f);
    pane->BuildOverridesValue();
    EXPECT_EQ(host->DataProperty(u"Moisture").toFloat(), 61.0f);

    host->SetDataProperty(QStringLiteral("Moisture"), 62.5f);
    Load();
    EXPECT_EQ(Moisture()->text(), QStringLiteral("62.5"));
    // A stored text that is no number leaves the box empty; it is neither shown nor read as 0.
    host->SetDataProperty(QStringLiteral("Moisture"), QStringLiteral("wet"));
    Load();
    EXPECT_EQ(Moisture()->text(), QString());
}

TEST_F(OverridesOptionsTest, TheAllergenPaneOpensUnderAStatementRow)
{
    Load();
    form.show();
    form.activateWindow();
    // Qt gives keyboard focus only within the active window, and the tip checked below depends on
    // the grid having the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    pane->Move(0, 0, 10000, 7000);
    SelectOverride(kWheat);
    pane->ui().Grid->setFocus();
    ASSERT_TRUE(pane->GridHasFocus());
    EXPECT_FALSE(Options().YesNoLFTip->isHidden());
    EXPECT_TRUE(Options().YesNoTip->isHidden());
    EXPECT_TRUE(Options().SetAllergensToNoCmd->isEnabled());
    TestSupport::SaveScreenshot(pane, QStringLiteral("Overrides-AllergenOptions"));
    // A mouse move over the pane itself, outside its options, must take the hover colour off each
    // of them.
    pane->UserControl_MouseMove();
    for (const QLabel* option : Options().AllergenOptions)
        EXPECT_NE(option->palette().color(QPalette::Window), QColor(200, 200, 200)) << "no hover left";
}

}  // namespace
}  // namespace OverridesTest
