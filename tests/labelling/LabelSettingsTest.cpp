// The controls of "Label Options": what they show of a database with
// nothing stored, what a save writes, the font choice, the second product's
// hidden options and the nutrient property pages.

#include "LabelOptionsFixture.h"

#include "core/Switches.h"
#include "data/DatabaseDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace LabellingTest {

// A database whose label settings row stores nothing yet.
class LabelSettings : public LabelOptionsTest
{
protected:
    void SetUp() override
    {
        LabelOptionsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeLabelPropertiesNullable());
    }
};

struct OptionDefault {
    const char* box;
    const char* caption;
    bool checked;
};

const OptionDefault kOptionDefaults[] = {
    {"UseRoundingRulesCB", "Use FSANZ rounding rules", true},
    {"ShowCaloriesCB", "Show Calories with kJ", false},
    {"ShowNIPGridlinesCB", "Show gridlines between nutrients", true},
    {"ShowLessThanCB", "Show \"less than\" for small values", true},
    {"IsUseFSANZLessThanValuesCB", "Use FSANZ minimum values", false},
    {"IsRoundVerySmallValuesToZeroCB", "Round very small values to 0 (<0.001)", false},
    {"IgnoreMissingValuesCB", "For vitamins ignore missing values", false},
    {"ShowContainsCB", "Show allergen 'Contains' statement when applicable", true},
    {"AppendContaminantsToISCB", "Append 'May be present'/'May contain' statement to ingredient statement", true},
    {"ShowContaminantsCB", "Show 'May contain' allergen statements when applicable", true},
    {"AppendContainsToISCB", "Append allergen statements to ingredient statement", true},
    {"IsExcludeAllergenProductStatementsCB", "Exclude allergen 'product' statements if redundant", false},
    {"EmphasizeAllergensCB", "Show identified allergens in ingredient statement in bold text", true},
    {"AppendCCToISCB", "Append to Ingredient Statement", true},
    {"IsV338LabelCB", "Use version 3.0.338 layout or earlier", false},
};

const char* const kAllCaps[] = {"NameCaps", "DescriptionCaps", "NIPCaps", "IngredientStatementCaps", "AllergenCaps",
                                "CCCase", "PreparationInstructionsCaps", "StorageInstructionCaps", "FootnoteCaps",
                                "UserInfoCaps", "NetWeightCaps", "DateMarkingCaps", "CountryOfOriginCaps",
                                "AdvisoryCaps"};

TEST_F(LabelSettings, NothingStoredShowsTheDefaults)
{
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        EXPECT_EQ(d.FontInfo()->text(), QStringLiteral("Arial  10pt"));
        EXPECT_EQ(d.FontSample()->text(), QStringLiteral("AaBbCcDdEeFfGgHhIi"));
        for (const char* name : kAllCaps)
            EXPECT_EQ(d.Caps(QString::fromLatin1(name))->Caps(), 3) << name;
        EXPECT_EQ(d.ContaminantsStatement()->toPlainText(), QString());
        for (const OptionDefault& o : kOptionDefaults) {
            QCheckBox* box = d.Option(QString::fromLatin1(o.box));
            ASSERT_NE(box, nullptr) << o.box;
            EXPECT_EQ(box->text(), QString::fromLatin1(o.caption)) << o.box;
            EXPECT_EQ(box->isChecked(), o.checked) << o.box;
        }
        ClickSection(d, QStringLiteral("Other Options"));
        EXPECT_FALSE(d.Option(QStringLiteral("IsV338LabelCB"))->isVisible());
        Click(d.CancelButton());
    });
}

TEST_F(LabelSettings, EverySaveStoresShowMMOLSFalse)
{
    const std::function<void(EditLabelDBPropertiesDlg&)> saves[] = {
        [](EditLabelDBPropertiesDlg& d) {
            Click(d.ApplyCmd());
            Click(d.CancelButton());
        },
        [](EditLabelDBPropertiesDlg& d) { Click(d.OKButton()); },
    };
    for (const auto& save : saves) {
        Label()->SetIsShowMMOLS(true);
        EditWith([&](EditLabelDBPropertiesDlg& d) {
            ClickSection(d, QStringLiteral("Nutrient Information Panel"));
            Click(d.Option(QStringLiteral("ShowCaloriesCB")));
            save(d);
        });
        EXPECT_FALSE(Label()->IsShowMMOLS());
    }
    EXPECT_FALSE(Label()->IsShowCalories()) << "ticked twice";
}

TEST_F(LabelSettings, EachOptionAndStyleIsStoredFromItsControl)
{
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ClickSection(d, QStringLiteral("Nutrient Information Panel"));
        Click(d.Option(QStringLiteral("ShowCaloriesCB")));
        Click(d.Option(QStringLiteral("UseRoundingRulesCB")));
        ClickSection(d, QStringLiteral("Characterising Components"));
        Click(d.Option(QStringLiteral("AppendCCToISCB")));
        ClickSection(d, QStringLiteral("Ingredients & Allergens"));
        Click(d.Option(QStringLiteral("IsExcludeAllergenProductStatementsCB")));
        QComboBox* allergens = d.Caps(QStringLiteral("AllergenCaps"))->Combo();
        allergens->setFocus();
        QTest::keyClick(allergens, Qt::Key_Up);  // "Initial Caps (First Word)"
        Click(d.OKButton());
    });
    const auto label = Label();
    EXPECT_TRUE(label->IsShowCalories());
    EXPECT_FALSE(label->IsUseRoundingRules());
    EXPECT_FALSE(label->IsAppendCCToIS());
    EXPECT_TRUE(label->IsExcludeAllergenProductStatements());
    EXPECT_EQ(label->AllergenCase(), 2);
    EXPECT_EQ(label->NameCase(), 3);
    EXPECT_TRUE(label->IsShowNIPGridlines());
    EXPECT_FALSE(label->IsV338Label());
}

TEST_F(LabelSettings, FontSettingsAreStoredOnlyAfterAConfirmedFontDialog)
{
    {
        const auto label = Label();
        label->SetFontNAme(QStringLiteral("Liberation Sans"));
        label->SetFontSize(12.0f);
        label->SetFontBold(true);
        label->SetFontItalic(false);
    }
    // Cancelled, and no fonts installed: nothing changes.
    QList<EditLabelDBPropertiesDlg::FontOutcome> answers{EditLabelDBPropertiesDlg::FontOutcome::Cancelled,
                                                         EditLabelDBPropertiesDlg::FontOutcome::NoFonts};
    QList<EditLabelDBPropertiesDlg::FontChoice> presets;
    EditLabelDBPropertiesDlg::SetFontDialog([&](EditLabelDBPropertiesDlg::FontChoice& choice, QWidget*) {
        presets.append(choice);
        choice.name = QStringLiteral("Liberation Serif");
        return answers.takeFirst();
    });
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        EXPECT_EQ(d.FontInfo()->text(), QStringLiteral("Liberation Sans  12pt, Bold"));
        ClickSection(d, QStringLiteral("Other Options"));
        Click(d.FontCmd());
        Click(d.FontCmd());
        EXPECT_EQ(d.FontInfo()->text(), QStringLiteral("Liberation Sans  12pt, Bold"));
        EXPECT_FALSE(d.OKButton()->isEnabled());
        ClickSection(d, QStringLiteral("Name"));
        Click(d.SectionCB());
        Click(d.OKButton());
    });
    ASSERT_EQ(presets.size(), 2);
    EXPECT_EQ(presets[0].name, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(presets[0].size, 12.0f);
    EXPECT_TRUE(presets[0].bold);
    {
        const auto label = Label();
        EXPECT_EQ(label->FontNAme(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(label->FontSize(), 12.0f);
        EXPECT_TRUE(label->FontBold());
        EXPECT_FALSE(label->FontItalic());
    }

    // Confirmed, then cancelled: the confirmed font is saved.
    answers = {EditLabelDBPropertiesDlg::FontOutcome::Confirmed, EditLabelDBPropertiesDlg::FontOutcome::Cancelled};
    EditLabelDBPropertiesDlg::SetFontDialog([&](EditLabelDBPropertiesDlg::FontChoice& choice, QWidget*) {
        const auto outcome = answers.takeFirst();
        choice = {QStringLiteral("Liberation Serif"), 11.5f, false, true};
        if (outcome != EditLabelDBPropertiesDlg::FontOutcome::Confirmed)
            choice.name = QStringLiteral("Liberation Mono");
        return outcome;
    });
    dialog.reset();
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ClickSection(d, QStringLiteral("Other Options"));
        Click(d.FontCmd());
        EXPECT_EQ(d.FontInfo()->text(), QStringLiteral("Liberation Serif  11.5pt, Italic"));
        EXPECT_TRUE(d.OKButton()->isEnabled());
        Click(d.FontCmd());
        EXPECT_EQ(d.FontInfo()->text(), QStringLiteral("Liberation Serif  11.5pt, Italic"));
        EXPECT_EQ(d.FontSample()->font().family(), QStringLiteral("Liberation Serif"));
        EXPECT_TRUE(d.FontSample()->font().italic());
        Click(d.OKButton());
    });
    const auto label = Label();
    EXPECT_EQ(label->FontNAme(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(label->FontSize(), 11.5f);
    EXPECT_FALSE(label->FontBold());
    EXPECT_TRUE(label->FontItalic());
}

TEST_F(LabelSettings, TheSecondProductHidesSixOptionsAndKeepsTheirStoredValues)
{
    const char* const hidden[] = {"IsUseFSANZLessThanValuesCB", "IsRoundVerySmallValuesToZeroCB", "UseRoundingRulesCB",
                                  "ShowLessThanCB", "IgnoreMissingValuesCB", "IsExcludeAllergenProductStatementsCB"};
    {
        // Each the opposite of its default.
        const auto label = Label();
        label->SetIsUseFSANZLessThanValues(true);
        label->SetIsRoundVerySmallValuesToZero(true);
        label->SetIsUseRoundingRules(false);
        label->SetIsShowLessThan(false);
        label->SetIgnoreMissingValuesForVitamins(true);
        label->SetIsExcludeAllergenProductStatements(true);
    }
    SetProductString(QStringLiteral("MV"));
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ClickSection(d, QStringLiteral("Nutrient Information Panel"));
        for (const char* name : hidden)
            EXPECT_TRUE(d.Option(QString::fromLatin1(name))->isHidden()) << name;
        EXPECT_TRUE(d.Option(QStringLiteral("ShowCaloriesCB"))->isVisible());
        Click(d.Option(QStringLiteral("ShowCaloriesCB")));
        Click(d.OKButton());
    });
    SetProductString(QString());
    const auto label = Label();
    EXPECT_TRUE(label->IsUseFSANZLessThanValues());
    EXPECT_TRUE(label->IsRoundVerySmallValuesToZero());
    EXPECT_FALSE(label->IsUseRoundingRules());
    EXPECT_FALSE(label->IsShowLessThan());
    EXPECT_TRUE(label->IgnoreMissingValuesForVitamins());
    EXPECT_TRUE(label->IsExcludeAllergenProductStatements());
    EXPECT_TRUE(label->IsShowCalories());
}

TEST_F(LabelSettings, TheMayContainPhraseGoesToTheLabelAsTyped)
{
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ClickSection(d, QStringLiteral("Ingredients & Allergens"));
        QTest::keyClicks(d.ContaminantsStatement(), QStringLiteral("  May be present  "));
        EXPECT_TRUE(d.OKButton()->isEnabled());
        Click(d.OKButton());
    });
    // Leading blanks are kept; the settings row stores no trailing ones.
    EXPECT_EQ(Label()->ContaminantsStatementPhrase(), QStringLiteral("  May be present"));
}

TEST_F(LabelSettings, EmphasisingAllergensIsStoredAtApply)
{
    Label()->SetIsEmphasizeAllergens(false);
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ClickSection(d, QStringLiteral("Ingredients & Allergens"));
        QCheckBox* box = d.Option(QStringLiteral("EmphasizeAllergensCB"));
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isChecked());
        Click(box);
        Click(d.ApplyCmd());
        EXPECT_TRUE(Label()->IsEmphasizeAllergens());
        Click(d.CancelButton());
    });
    EXPECT_TRUE(Label()->IsEmphasizeAllergens());
}

// The database properties dialog as the food database opens it, recording
// how it was asked.
class RecordingPropertiesDialog : public DatabaseDialogs::PropertiesDialog
{
public:
    explicit RecordingPropertiesDialog(QStringList& log) : m_log(log) {}
    void SetDB(DBClass&) override { m_log.append(QStringLiteral("SetDB")); }
    void SetCurrentTab(int32_t page) override { m_log.append(QStringLiteral("tab %1").arg(page)); }
    void SetCurrentNutrientGroup(const QString& group) override { m_log.append(group); }
    void ShowModal(QWidget* owner) override
    {
        m_log.append(owner && owner->objectName() == EditLabelDBPropertiesDlg::kModule ? QStringLiteral("over Label Options")
                                                                                      : QStringLiteral("elsewhere"));
    }
    bool Cancelled() const override { return false; }

private:
    QStringList& m_log;
};

TEST_F(LabelSettings, TheAllergensAndComponentsButtonsOpenTheDatabasePropertiesOnTheirGroup)
{
    QStringList log;
    DatabaseDialogs::SetPropertiesDialogOpener([&] { return std::make_unique<RecordingPropertiesDialog>(log); });
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ClickSection(d, QStringLiteral("Ingredients & Allergens"));
        EXPECT_EQ(d.CommandAllergens()->text(), QStringLiteral("&Allergens..."));
        Click(d.CommandAllergens());
        ClickSection(d, QStringLiteral("Characterising Components"));
        EXPECT_EQ(d.CommandCC()->text(), QStringLiteral("&Characterising Components..."));
        Click(d.CommandCC());
        EXPECT_FALSE(d.OKButton()->isEnabled());
        Click(d.CancelButton());
    });
    DatabaseDialogs::SetPropertiesDialogOpener({});
    EXPECT_EQ(log, (QStringList{"SetDB", "tab 3", "Allergens", "over Label Options", "SetDB", "tab 3",
                                "Characterising Components", "over Label Options"}));
}

}  // namespace LabellingTest
