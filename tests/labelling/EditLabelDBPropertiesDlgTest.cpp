// "Label Options": opening, the sections, the buttons and the dirty state,
// driven through the dialog itself, and the sections a database without the
// date and origin settings lists, reached from the label window.

#include "LabelOptionsFixture.h"
#include "support/TabWalk.h"
#include "LabelWindowFixture.h"

#include <QFile>
#include <QLabel>

#include <vector>

namespace LabellingTest {

using LabelOptionsFrame = LabelOptionsTest;

// Every show setting, by section.
struct ShowSetting {
    const char* section;
    // A pointer to the getter, so that a loop can read each setting from one LabelSpec and name
    // the section when a value is wrong.
    bool (LabelSpec::*get)() const;
};

// The section texts must match the dialog's list, because a test picks out its exception by
// comparing them. "Other Options" is absent: it has no show box and so no show setting.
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
    // What choosing a section must show: the index of its frame, whether the show box appears, and
    // the box's caption.
    struct Panel {
        const char* section;
        int32_t panel;
        bool showBox;
        const char* caption;
    };
    // The rows follow the dialog's list, but the frame numbers do not follow the rows: Country Of
    // Origin is ninth in the list and uses frame 12, while User Name & Date uses frame 8. A
    // frame's number therefore cannot be worked out from the list index.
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
    // The checks live in a callback that runs while the dialog is open. If the dialog did not open
    // they would all be skipped, and this flag turns that into a failure.
    bool ran = false;
    EditWith([&](EditLabelDBPropertiesDlg& d) {
        ran = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Label Options"));
        EXPECT_EQ(d.Sections()->ListIndex(), 0);
        EXPECT_EQ(d.SectionHeader()->text(), QStringLiteral("Name"));
        EXPECT_TRUE(d.Frame(0)->isVisible());
        EXPECT_FALSE(d.OKButton()->isEnabled());
        EXPECT_FALSE(d.ApplyCmd()->isEnabled());
        // QRect counts bottom as top plus height minus 1, so a pane flush with the lower edge of a
        // dialog 400 high ends at 399.
        EXPECT_EQ(d.BPane()->geometry().bottom(), d.height() - 1);
        for (const Panel& p : panels) {
            SCOPED_TRACE(p.section);
            ClickSection(d, QString::fromLatin1(p.section));
            EXPECT_EQ(d.SectionHeader()->text(), QString::fromLatin1(p.section));
            // Goes through all the frames and not just the expected one, so a frame left showing
            // from the section before is caught too.
            for (int32_t panel = 0; panel < EditLabelDBPropertiesDlg::kPanelCount; ++panel)
                EXPECT_EQ(d.Frame(panel)->isVisible(), panel == p.panel) << panel;
            EXPECT_EQ(d.SectionCB()->isVisible(), p.showBox);
            // Other Options hides the box, so its caption and state are left unchecked there.
            if (p.showBox) {
                EXPECT_EQ(d.SectionCB()->text(), QString::fromLatin1(p.caption));
                EXPECT_TRUE(d.SectionCB()->isChecked());
            }
            // Choosing a section gives the shared show box a new caption and state. That must not
            // be taken for a change by the user, so OK and Apply stay disabled.
            EXPECT_FALSE(d.OKButton()->isEnabled());
            EXPECT_FALSE(d.ApplyCmd()->isEnabled());
            TestSupport::SaveScreenshot(&d, QStringLiteral("EditLabelDBPropertiesDlg-panel%1").arg(p.panel));
        }
        Click(d.CancelButton());
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialog->IsCancelled());
}

// Label Options walked by the keyboard alone, on its first section: every
// control is reached by Tab from the first to the last and by Shift+Tab
// back again, and none keeps the keys.
TEST_F(LabelOptionsFrame, EveryControlIsLeftByTabAndShiftTab)
{
    window->show();
    TestSupport::TabWalkResult walk;
    EditWith([&walk](EditLabelDBPropertiesDlg& d) {
        d.activateWindow();
        // Qt moves the focus by Tab within the active window, so the walk waits until the dialog
        // is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        walk = TestSupport::WalkByTab(&d);
        TestSupport::SaveScreenshot(&d, QStringLiteral("LabelOptions-keyboard"));
        d.reject();
    });
    // The result is kept outside the callback and judged after the dialog has closed, so a failed
    // walk cannot leave the dialog open.
    TestSupport::ExpectWalkedWhole(walk, "Label Options");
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
    // A snapshot of all columns, so that a comparison of two calls notices a change to a setting
    // that the test does not name. An empty table gives an empty list.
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
        // Read once the dialog is already open, so the comparison covers what the clicks and
        // Cancel do, not what opening may do.
        before = LabelPropertiesRow(*db);
        ClickSection(d, QStringLiteral("Net Weight"));
        Click(d.SectionCB());
        ClickSection(d, QStringLiteral("Nutrient Information Panel"));
        Click(d.Option(QStringLiteral("ShowCaloriesCB")));
        EXPECT_TRUE(d.OKButton()->isEnabled());
        Click(d.CancelButton());
    });
    EXPECT_TRUE(dialog->IsCancelled());
    // Two empty lists would be equal too, so the comparison below means something only if a row
    // was read.
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(LabelPropertiesRow(*db), before);
}

TEST_F(LabelOptionsFrame, EscapeAndTheCloseBoxReadAsCancelledAndWriteNothing)
{
    // The two ways out that use no button. Each gets a dialog of its own with an unsaved change in
    // it, so that there is something that could wrongly be written.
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
        // Read while the dialog is still open, which shows that Apply itself stored the value and
        // not the closing of the dialog.
        EXPECT_EQ(Label()->NameCase(), 1);
        EXPECT_FALSE(d.OKButton()->isEnabled());
        EXPECT_FALSE(d.ApplyCmd()->isEnabled());
        Click(d.CancelButton());
    });
    // Cancel after Apply still reads as cancelled, yet it does not take back what was applied: the
    // case style stays 1.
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
    // The expected value is the comparison itself: true for "Message" or "Name", false for "Net
    // Weight" alone. Another flag changed along with it would be reported by its section.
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
        // The last use ended with OK. The flag has to be set back to cancelled on opening, or
        // closing the dialog by its close box would read as the earlier OK.
        EXPECT_TRUE(d.IsCancelled());
        // The same dialog object is filled a second time. Without clearing the list first it would
        // hold 26 entries in place of 13.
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
        // Frame 11 is Date Marking, the one showing when the dialog was hidden. It must give way
        // to the frame of the first section.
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
    // A null window is treated as a fatal fault, which the tests meet as the ProcessEnded
    // exception. The next test shows the milder case, a window without a document, where the
    // caller gets an ordinary error.
    EXPECT_THROW(d.Edit(0, nullptr, nullptr, false), TestSupport::ProcessEnded);
}

TEST_F(LabelOptionsFrame, AWindowWithoutADocumentIsAnErrorForTheCaller)
{
    EditLabelDBPropertiesDlg d;
    KalorvaneCC1 empty;
    // The error must come before the dialog is shown, since the caller is told of the failure and
    // has no dialog to close.
    EXPECT_EQ(TestSupport::ErrorOf([&] { d.Edit(0, &empty, nullptr, false); }), 91);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(LabelOptionsFrame, ModelessOKOnlyHidesAndOnlyApplyStores)
{
    dialog = std::make_unique<EditLabelDBPropertiesDlg>();
    // The last argument opens the dialog modeless, so Edit returns at once and the steps follow
    // here directly instead of in a callback.
    dialog->Edit(0, window.get(), nullptr, true);
    ASSERT_TRUE(dialog->isVisible());
    ClickSection(*dialog, QStringLiteral("Message"));
    Click(dialog->SectionCB());
    Click(dialog->OKButton());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsCancelled());
    // The box was unchecked before OK, yet the setting still reads true: modeless, OK hides the
    // dialog and reports no cancel but stores nothing.
    EXPECT_TRUE(Label()->ShowLabelFootnotes());
}

TEST_F(LabelOptionsFrame, DisableUIDisablesTheDialogAndItsControls)
{
    EditLabelDBPropertiesDlg d;
    d.DisableUI();
    EXPECT_FALSE(d.isEnabled());
    // Qt reports a control as disabled when its parent is, so these hold whether the controls are
    // disabled one by one or through the dialog.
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
    // Registered before the click, because the dialog is opened and answered within the click. The
    // checks after it rely on the callback having run.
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

// ---- The label window over the sample database -------------------------------------------------

namespace LabellingTest {
namespace {

// The order is that of the dialog's list, and TenSections cuts by position, so a section added or
// moved here changes what it removes.
const QStringList kThirteenSections{
    QStringLiteral("Name"),
    QStringLiteral("Label Description"),
    QStringLiteral("Nutrient Information Panel"),
    QStringLiteral("Ingredients & Allergens"),
    QStringLiteral("Characterising Components"),
    QStringLiteral("Preparation Instructions"),
    QStringLiteral("Storage Instructions"),
    QStringLiteral("Message"),
    QStringLiteral("Country Of Origin"),
    QStringLiteral("Net Weight"),
    QStringLiteral("Date Marking"),
    QStringLiteral("User Name & Date"),
    QStringLiteral("Other Options"),
};

// The list without the three sections of the date and origin settings.
QStringList TenSections()
{
    QStringList ten = kThirteenSections;
    // Counting from 0, entries 8, 9 and 10 are Country Of Origin, Net Weight and Date Marking.
    // User Name & Date and Other Options move up to 8 and 9.
    ten.remove(8, 3);
    return ten;
}

// Changes the label settings table of the database file before it opens.
void AlterLabelProperties(const QString& path, const std::vector<const char*>& changes)
{
    sqlite3* file = nullptr;
    // Works on the file through SQLite directly, since the program must find the altered table
    // when it opens the database. Each change is the tail of one ALTER TABLE statement, and an
    // empty list leaves the file as it was.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &file), SQLITE_OK);
    for (const char* change : changes) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(file, (QByteArray("ALTER TABLE LabelProperties ") + change).constData(), nullptr,
                               nullptr, &error),
                  SQLITE_OK)
            << change << ": " << (error ? error : "");
        // The message was allocated by SQLite and is freed only after the expectation has printed
        // it. Freeing null, as after a success, does nothing.
        sqlite3_free(error);
    }
    sqlite3_close(file);
}

// The sample database is of the standard edition: its label settings lack
// the date and origin settings that the labelling edition adds.
struct LabelOptionsDatabase {
    // One database and what the dialog makes of it. Where sections is empty, section and show are
    // null and message is set. The test leaves such a case after checking the message, before it
    // would use either pointer.
    const char* what;
    std::vector<const char*> changes;
    // Empty: the dialog does not open.
    QStringList sections;
    // The section whose "Show" the user unchecks, and the setting it stores.
    const char* section;
    bool (LabelSpec::*show)() const;
    // What the user hears instead.
    const char* message;
};

// Must stay below kThirteenSections. The initialiser reads that list, directly and through
// TenSections, and objects in one source file are initialised in the order they are defined. The
// six added columns belong together: with all of them thirteen sections appear, with none ten, and
// with only one the dialog is refused.
const LabelOptionsDatabase kLabelOptionsDatabases[] = {
    {"the sample database (standard edition)", {}, TenSections(), "Storage Instructions",
     &LabelSpec::ShowStorageInstructions, nullptr},
    {"with the labelling edition's settings",
     {"ADD COLUMN IsShowCountryOfOrigin BOOLEAN NOT NULL DEFAULT -1",
      "ADD COLUMN IsShowDateMarking BOOLEAN NOT NULL DEFAULT -1",
      "ADD COLUMN IsShowNetWeight BOOLEAN NOT NULL DEFAULT -1", "ADD COLUMN CountryOfOriginCase SHORT",
      "ADD COLUMN DateMarkingCase SHORT", "ADD COLUMN NetWeightCase SHORT"},
     kThirteenSections, "Net Weight", &LabelSpec::IsShowNetWeight, nullptr},
    {"lacking the name's case style (a damaged file)", {"DROP COLUMN NameCase"}, {}, nullptr, nullptr,
     "The label options of this database cannot be edited: its label settings are incomplete"},
    {"with only one of the date and origin settings (a damaged file)",
     {"ADD COLUMN IsShowNetWeight BOOLEAN NOT NULL DEFAULT -1"}, {}, nullptr, nullptr,
     "The label options of this database cannot be edited: its label settings are incomplete"},
};

using LabelOptionsOnTheSample = LabelWindowFixture;

TEST_F(LabelOptionsOnTheSample, TheDialogListsTheSectionsTheDatabaseHasSettingsForAndStoresAChange)
{
    int folderNumber = 0;
    for (const LabelOptionsDatabase& c : kLabelOptionsDatabases) {
        SCOPED_TRACE(c.what);
        // The label window and the document window of the case before are taken down before
        // another database is opened. The messages are cleared as well, so that the count below is
        // this case's own.
        delete label.data();
        CloseApplePie();
        messages.Clear();
        ASSERT_NO_FATAL_FAILURE(
            OpenWithPane(QStringLiteral("labeloptions-%1").arg(++folderNumber),
                         [&c](const QString& path) { AlterLabelProperties(path, c.changes); }));
        ShowLabel();
        bool shown = false;
        bool calories = false;
        // A refused dialog is never shown: a step waiting for it would run in
        // the next dialog that is.
        if (!c.sections.isEmpty()) {
            TestSupport::WhenShown<EditLabelDBPropertiesDlg>([&](EditLabelDBPropertiesDlg& d) {
                shown = true;
                QStringList listed;
                for (int32_t i = 0; i < d.Sections()->ListCount(); ++i)
                    listed << d.Sections()->List(i);
                EXPECT_EQ(listed, c.sections);
                LabelOptionsTest::ClickSection(d, QString::fromLatin1(c.section));
                EXPECT_EQ(d.SectionCB()->text(), QStringLiteral("Show ") + QString::fromLatin1(c.section));
                EXPECT_TRUE(d.SectionCB()->isChecked());
                LabelOptionsTest::Click(d.SectionCB());
                // A case style and an option of sections every database has.
                LabelOptionsTest::ClickSection(d, QStringLiteral("Nutrient Information Panel"));
                // Holds the state the box will have after the click. Taking the opposite of the
                // current state keeps the test independent of the database's default.
                calories = !d.Option(QStringLiteral("ShowCaloriesCB"))->isChecked();
                LabelOptionsTest::Click(d.Option(QStringLiteral("ShowCaloriesCB")));
                QComboBox* nip = d.Caps(QStringLiteral("NIPCaps"))->Combo();
                nip->setFocus();
                QTest::keyClick(nip, Qt::Key_Down);  // "Upper Case"
                TestSupport::SaveScreenshot(&d, QStringLiteral("LabelOptions-%1").arg(folderNumber));
                LabelOptionsTest::Click(d.OKButton());
            });
        }
        QTest::mouseClick(EditorUi().AdvancedCmd, Qt::LeftButton);
        // Checks both directions: a refused database must not show the dialog, and an accepted one
        // must.
        EXPECT_EQ(shown, !c.sections.isEmpty());
        if (c.message) {
            ASSERT_EQ(messages.Messages().size(), 1u);
            // The box wraps its lines with lone carriage returns.
            const QString text = QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' '));
            EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.message))) << text.toStdString();
            // A refused dialog stored nothing, and this case has no getter to call.
            continue;
        }
        // The text after << is evaluated only when the expectation fails, so Last is not asked of
        // an empty list.
        EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
        // A LabelSpec made afresh after the dialog has closed, so the values come from what was
        // stored and not from the dialog's own copy.
        LabelSpec stored;
        stored.SetDoc(&Document());
        EXPECT_FALSE((stored.*c.show)());
        EXPECT_EQ(stored.IsShowCalories(), calories);
        EXPECT_EQ(stored.NutrientCase(), 1);
        EXPECT_TRUE(stored.ShowTitle()) << "the other sections as they were";
        EXPECT_TRUE(stored.ShowNIP());
    }
}

}  // namespace
}  // namespace LabellingTest
