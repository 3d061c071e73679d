// "Label Options": opening, the sections, the buttons and the dirty state,
// driven through the dialog itself.

#include "LabelOptionsFixture.h"

#include <QLabel>

namespace LabellingTest {

using LabelOptionsFrame = LabelOptionsTest;

// Every show setting, by section.
struct ShowSetting {
    const char* section;
    bool (LabelSpec::*get)() const;
};

const ShowSetting kFrameShowSettings[] = {
    {"Name", &LabelSpec::ShowTitle},
    {"Label Description", &LabelSpec::ShowLabelDescription},
    {"Nutrient Information Panel", &LabelSpec::ShowNIP},
    {"Ingredients & Allergens", &LabelSpec::ShowIngredientStatement},
    {"Characterising Components", &LabelSpec::IsShowCharacterisingComponents},
    {"Preparation Instructions", &LabelSpec::ShowPreparationInstructions},
    {"Storage Instructions", &LabelSpec::ShowStorageInstructions},
    {"Message", &LabelSpec::ShowLabelFootnotes},
    {"Country Of Origin", &LabelSpec::IsShowCountryOfOrigin},
    {"Net Weight", &LabelSpec::IsShowNetWeight},
    {"Date Marking", &LabelSpec::IsShowDateMarking},
    {"User Name & Date", &LabelSpec::ShowUserInfo},
};

TEST_F(LabelOptionsFrame, ItOpensOnNameCleanAndChoosingEverySectionLeavesItClean)
{
    struct Panel {
        const char* section;
        int32_t panel;
        bool showBox;
        const char* caption;
    };
    const Panel panels[] = {
        {"Name", 0, true, "Show Name"},
        {"Label Description", 1, true, "Show Label Description"},
        {"Nutrient Information Panel", 2, true, "Show Nutrient Information Panel"},
        {"Ingredients & Allergens", 3, true, "Show Ingredients && Allergens"},
        {"Characterising Components", 4, true, "Show Characterising Components"},
        {"Preparation Instructions", 5, true, "Show Preparation Instructions"},
        {"Storage Instructions", 6, true, "Show Storage Instructions"},
        {"Message", 7, true, "Show Message"},
        {"Country Of Origin", 12, true, "Show Country Of Origin"},
        {"Net Weight", 10, true, "Show Net Weight"},
        {"Date Marking", 11, true, "Show Date Marking"},
        {"User Name & Date", 8, true, "Show User Name && Date"},
        {"Other Options", 9, false, ""},
    };
    bool ran = false;
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ran = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Label Options"));
        EXPECT_EQ(d.Sections()->ListIndex(), 0);
        EXPECT_EQ(d.SectionHeader()->text(), QStringLiteral("Name"));
        EXPECT_TRUE(d.Frame(0)->isVisible());
        EXPECT_FALSE(d.OKButton()->isEnabled());
        EXPECT_FALSE(d.ApplyCmd()->isEnabled());
        EXPECT_EQ(d.BPane()->geometry().bottom(), d.height() - 1);
        for (const Panel& p : panels) {
            SCOPED_TRACE(p.section);
            ClickSection(d, QString::fromLatin1(p.section));
            EXPECT_EQ(d.SectionHeader()->text(), QString::fromLatin1(p.section));
            for (int32_t panel = 0; panel < EditLabelDBPropertiesDlg::kPanelCount; ++panel)
                EXPECT_EQ(d.Frame(panel)->isVisible(), panel == p.panel) << panel;
            EXPECT_EQ(d.SectionCB()->isVisible(), p.showBox);
            if (p.showBox) {
                EXPECT_EQ(d.SectionCB()->text(), QString::fromLatin1(p.caption));
                EXPECT_TRUE(d.SectionCB()->isChecked());
            }
            EXPECT_FALSE(d.OKButton()->isEnabled());
            EXPECT_FALSE(d.ApplyCmd()->isEnabled());
            TestSupport::SaveScreenshot(&d, QStringLiteral("EditLabelDBPropertiesDlg-panel%1").arg(p.panel));
        }
        Click(d.CancelButton());
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialog->IsCancelled());
}

TEST_F(LabelOptionsFrame, TheUserNameSectionShowsOneAmpersand)
{
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ClickSection(d, QStringLiteral("User Name & Date"));
        // A doubled ampersand is drawn as one and makes no access key.
        EXPECT_EQ(d.SectionCB()->text(), QStringLiteral("Show User Name && Date"));
        EXPECT_TRUE(d.SectionCB()->shortcut().isEmpty());
        Click(d.CancelButton());
    });
}

// The whole settings row, column by column.
QVariantList LabelPropertiesRow(DBClass& database)
{
    const auto rs = database.DB()->OpenRecordset(QStringLiteral("SELECT * FROM LabelProperties"),
                                                 DAOConst::dbOpenSnapshot, false);
    QVariantList values;
    if (!rs->IsEOF()) {
        for (int i = 0; i < rs->FieldCount(); ++i)
            values.append(rs->FieldValue(i));
    }
    rs->CloseRS();
    return values;
}

TEST_F(LabelOptionsFrame, CancelAfterChangesWritesNothing)
{
    QVariantList before;
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        before = LabelPropertiesRow(*db);
        ClickSection(d, QStringLiteral("Net Weight"));
        Click(d.SectionCB());
        ClickSection(d, QStringLiteral("Nutrient Information Panel"));
        Click(d.Option(QStringLiteral("ShowCaloriesCB")));
        EXPECT_TRUE(d.OKButton()->isEnabled());
        Click(d.CancelButton());
    });
    EXPECT_TRUE(dialog->IsCancelled());
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(LabelPropertiesRow(*db), before);
}

TEST_F(LabelOptionsFrame, EscapeAndTheCloseBoxReadAsCancelledAndWriteNothing)
{
    const std::function<void(EditLabelDBPropertiesDlg&)> closes[] = {
        [](EditLabelDBPropertiesDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](EditLabelDBPropertiesDlg& d) { d.close(); },
    };
    for (const auto& close : closes) {
        EditWith([&](EditLabelDBPropertiesDlg& d) {
            ClickSection(d, QStringLiteral("Net Weight"));
            Click(d.SectionCB());
            close(d);
        });
        EXPECT_TRUE(dialog->IsCancelled());
        EXPECT_TRUE(Label()->IsShowNetWeight());
    }
}

TEST_F(LabelOptionsFrame, ApplyThenCancelKeepsTheAppliedSettingsAndCleansTheDialog)
{
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        QComboBox* combo = d.Caps(QStringLiteral("NameCaps"))->Combo();
        combo->setFocus();
        // From "Initial Caps (All Words)" (3) down to "Upper Case" (1).
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(d.Caps(QStringLiteral("NameCaps"))->Caps(), 1);
        EXPECT_TRUE(d.OKButton()->isEnabled());
        EXPECT_TRUE(d.ApplyCmd()->isEnabled());
        Click(d.ApplyCmd());
        EXPECT_EQ(Label()->NameCase(), 1);
        EXPECT_FALSE(d.OKButton()->isEnabled());
        EXPECT_FALSE(d.ApplyCmd()->isEnabled());
        Click(d.CancelButton());
    });
    EXPECT_TRUE(dialog->IsCancelled());
    EXPECT_EQ(Label()->NameCase(), 1);
}

TEST_F(LabelOptionsFrame, UncheckingShowOnNetWeightAndOKStoresOnlyThat)
{
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ClickSection(d, QStringLiteral("Net Weight"));
        Click(d.SectionCB());
        EXPECT_FALSE(d.SectionCB()->isChecked());
        EXPECT_TRUE(d.OKButton()->isEnabled());
        // Coming back to the section shows the flag as the user left it.
        ClickSection(d, QStringLiteral("Name"));
        ClickSection(d, QStringLiteral("Net Weight"));
        EXPECT_FALSE(d.SectionCB()->isChecked());
        Click(d.OKButton());
    });
    EXPECT_FALSE(dialog->IsCancelled());
    EXPECT_FALSE(dialog->isVisible());
    const auto label = Label();
    for (const ShowSetting& s : kFrameShowSettings)
        EXPECT_EQ(((*label).*s.get)(), QString::fromLatin1(s.section) != QStringLiteral("Net Weight")) << s.section;
}

TEST_F(LabelOptionsFrame, OpeningAgainWhileHiddenListsEachSectionOnceAndOpensOnName)
{
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ClickSection(d, QStringLiteral("Date Marking"));
        Click(d.SectionCB());
        Click(d.OKButton());
    });
    ASSERT_FALSE(dialog->IsCancelled());
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        EXPECT_TRUE(d.IsCancelled());
        ASSERT_EQ(d.Sections()->ListCount(), EditLabelDBPropertiesDlg::kSectionCount);
        QStringList texts;
        for (int32_t i = 0; i < d.Sections()->ListCount(); ++i)
            texts.append(d.Sections()->List(i));
        EXPECT_EQ(texts, (QStringList{"Name", "Label Description", "Nutrient Information Panel",
                                      "Ingredients & Allergens", "Characterising Components",
                                      "Preparation Instructions", "Storage Instructions", "Message",
                                      "Country Of Origin", "Net Weight", "Date Marking", "User Name & Date",
                                      "Other Options"}));
        EXPECT_EQ(d.Sections()->ListIndex(), 0);
        EXPECT_TRUE(d.Frame(0)->isVisible());
        EXPECT_FALSE(d.Frame(11)->isVisible());
        EXPECT_FALSE(d.OKButton()->isEnabled());
        ClickSection(d, QStringLiteral("Date Marking"));
        EXPECT_FALSE(d.SectionCB()->isChecked());
        Click(d.CancelButton());
    });
    EXPECT_FALSE(Label()->IsShowDateMarking());
}

TEST_F(LabelOptionsFrame, EditWithoutADocumentWindowIsAFaultOfTheProgram)
{
    EditLabelDBPropertiesDlg d;
    EXPECT_THROW(d.Edit(0, nullptr, nullptr, false), TestSupport::ProcessEnded);
}

TEST_F(LabelOptionsFrame, AWindowWithoutADocumentIsAnErrorForTheCaller)
{
    EditLabelDBPropertiesDlg d;
    KalorvaneCC1 empty;
    EXPECT_EQ(TestSupport::ErrorOf([&] { d.Edit(0, &empty, nullptr, false); }), 91);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(LabelOptionsFrame, ModelessOKOnlyHidesAndOnlyApplyStores)
{
    dialog = std::make_unique<EditLabelDBPropertiesDlg>();
    dialog->Edit(0, window.get(), nullptr, true);
    ASSERT_TRUE(dialog->isVisible());
    ClickSection(*dialog, QStringLiteral("Message"));
    Click(dialog->SectionCB());
    Click(dialog->OKButton());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsCancelled());
    EXPECT_TRUE(Label()->ShowLabelFootnotes());
}

TEST_F(LabelOptionsFrame, DisableUIDisablesTheDialogAndItsControls)
{
    EditLabelDBPropertiesDlg d;
    d.DisableUI();
    EXPECT_FALSE(d.isEnabled());
    EXPECT_FALSE(d.Sections()->isEnabled());
    EXPECT_FALSE(d.Caps(QStringLiteral("NameCaps"))->isEnabled());
}

}  // namespace LabellingTest

#include "labelling/LabelForm.h"

namespace LabellingTest {

using LabelOptionsCommand = LabelOptionsTest;

TEST_F(LabelOptionsCommand, TheLabelWindowsLabelOptionsCommandOpensTheDialogOnTheDocumentsDatabase)
{
    QWidget owner;
    auto* form = new LabelForm(window.get(), &owner);
    form->show();
    EXPECT_EQ(form->LabelOptionsCmd()->text(), QStringLiteral("Label Options"));
    bool shown = false;
    TestSupport::WhenShown<EditLabelDBPropertiesDlg>([&](EditLabelDBPropertiesDlg& d) {
        shown = true;
        EXPECT_EQ(d.Sections()->Text(), QStringLiteral("Name"));
        Click(d.SectionCB());
        Click(d.OKButton());
    });
    Click(form->LabelOptionsCmd());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Label()->ShowTitle());
    form->close();
}

}  // namespace LabellingTest
