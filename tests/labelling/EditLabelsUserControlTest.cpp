// The label editor in the label window over the apple pie, driven as the
// user drives it: the store 300 ms after the last change writing every
// field, the window refreshed after a panel nutrient changed, the last edit
// kept for its own document, the compliance warning, the fields' values
// and limits, and the commands.

#include "LabelWindowFixture.h"

#include "controls/DocumentControl.h"
#include "controls/HLine.h"
#include "core/GlobalX.h"
#include "core/KvNumerics.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "labelling/CountryOfOriginComboBox.h"
#include "labelling/EditLabelDBPropertiesDlg.h"
#include "labelling/LabelIngredientsCtl.h"
#include "labelling/LabelNutrientsLB.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/Summaries2.h"
#include "platform/ControlPlacement.h"
#include "reports/KVReportsCtl.h"
#include "support/ModalWindows.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace LabellingTest {
namespace {

// The steps shared by the tests of the editor. A test shows the label window, changes a field as a
// user would, lets the store's delay pass with Wait and StoreIfDue, and then reads the document.
class EditLabelsUserControlTest : public LabelWindowFixture
{
protected:
    // Reads the value held by the open document, where a store puts it. Nothing has to be saved to
    // the database first.
    QVariant Stored(const QString& name) { return window->GetDocumentControl()->DataProperty(name); }
    // Lets the store's wait run out and the store run.
    void Store()
    {
        // Waits exactly the delay, so a change must be pending when this is called; with none it
        // fails. The ASSERT leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        Wait(EditLabelsUserControl::kStoreDelay);
        ASSERT_TRUE(StoreIfDue()) << "a store was scheduled";
    }
    // The analysis pane's pending full refresh done, so that the next one
    // asked for is the store's. The fill gives way to input it has not seen.
    void SettleSummary()
    {
        // The answer is not used. The call is made so that the keys and clicks the test has sent
        // count as seen, and FillGrid then runs to its end instead of giving way to them.
        Win32API::IsUserInputPending();
        window->ui().Summaries->FillGrid();
    }
    // The rows of the panel nutrient list that are checked, by nutrient id.
    QList<int> CheckedNutrients()
    {
        // The ids come in the order of the rows. A list compared with this one has to be gathered
        // row by row as well.
        QList<int> ids;
        const QListWidget* list = EditorUi().LabelNutrientsList->Nutrients();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->checkState() == Qt::Checked)
                ids << list->item(row)->data(Qt::UserRole).toInt();
        return ids;
    }
    // The row of the first panel nutrient that is not mandatory.
    int FirstOptionalNutrientRow()
    {
        // Whether a nutrient is mandatory is known to the catalogue, not to the list, so each
        // row's id is looked up there. The result is -1 when all rows are mandatory; callers check
        // for that before using it as a row.
        const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
        const QListWidget* list = EditorUi().LabelNutrientsList->Nutrients();
        for (int row = 0; row < list->count(); ++row)
            if (!catalogue->Item2(list->item(row)->data(Qt::UserRole).toInt())->IsMandatoryNutrient)
                return row;
        return -1;
    }
};

// The same window on a database whose documents keep a country of origin,
// date marking and net weight.
class EditLabelsOnLabellingTemplateTest : public EditLabelsUserControlTest
{
protected:
    // Opens a database made from the labelling template in place of the sample, so the tests of
    // the parent class's helpers run over documents that have the extra fields.
    void SetUp() override { OpenInLabellingTemplate(QStringLiteral("labelwindow-labelling")); }
};

// ---- The store -------------------------------------------------------------------------------

TEST_F(EditLabelsUserControlTest, TypingStoresNothingUntil300msAfterTheLastKeyThenOneStoreWritesEveryField)
{
    ShowLabel();
    // Changed behind the editor's back: the store writes the editor's own
    // value of every field, not only of the one typed into.
    Document().SetLabelDescription(QStringLiteral("written elsewhere"));
    // Set to true so that the store has something to turn off.
    window->SetIsAutoUseDocNameForCI(true);
    // The letters come at 0, 200, 400 and 600 ms. A delay counted from the first key would run out
    // at 300, during the second wait, so the absence of a store there shows that each key starts
    // the delay again.
    for (const QChar letter : QStringLiteral("Tart")) {
        Type(EditorUi().LabelNameBox, letter);
        Wait(200);
        EXPECT_FALSE(StoreIfDue()) << "typing goes on";
        EXPECT_EQ(Document().LabelName(), QString());
    }
    // The loop has already waited 200 ms after the last letter: 99 more make 299, and the 1 after
    // that reaches 300.
    Wait(99);
    EXPECT_FALSE(StoreIfDue()) << "299 ms after the last key";
    Wait(1);
    EXPECT_TRUE(StoreIfDue());
    EXPECT_EQ(Document().LabelName(), QStringLiteral("Tart"));
    EXPECT_EQ(Document().LabelDescription(), QString()) << "every field is written";
    EXPECT_FALSE(window->IsAutoUseDocNameForCI()) << "always stored as False";
    // The timer has to stop after the store, or the same values would be written again and again.
    EXPECT_FALSE(Editor().Timer()->IsActive()) << "one store";
    SaveLabelPicture(QStringLiteral("LabelForm-General"));
}

TEST_F(EditLabelsUserControlTest, OnlyAPanelNutrientCheckedMakesTheStoreRefreshTheWindowAndItsSummary)
{
    ShowLabel();
    ClickTab(QStringLiteral("NIP"));
    const int row = FirstOptionalNutrientRow();
    ASSERT_GE(row, 0);
    // One change of each kind, and whether the store after it must ask the analysis pane for a
    // full refresh. Only the choice of panel nutrients does.
    const struct {
        const char* change;
        std::function<void()> make;
        bool refreshed;
    } cases[] = {
        {"a label text typed", [this] { Type(EditorUi().ServingSizeDescriptionBox, QStringLiteral("1 slice")); },
         false},
        {"a panel nutrient checked", [&] { ClickCheck(EditorUi().LabelNutrientsList->Nutrients(), row); }, true},
        {"a column switched", [this] { QTest::mouseClick(EditorUi().ShowDICheckbox, Qt::LeftButton); }, false},
    };
    for (const auto& c : cases) {
        // A refresh left pending by the row before would make this row look as if it had asked for
        // one, so the pane is settled and checked before each change.
        SettleSummary();
        ASSERT_FALSE(window->ui().Summaries->IsFullRefreshPending()) << c.change;
        c.make();
        ASSERT_NO_FATAL_FAILURE(Store()) << c.change;
        EXPECT_EQ(window->ui().Summaries->IsFullRefreshPending(), c.refreshed) << c.change;
    }
    SaveLabelPicture(QStringLiteral("LabelForm-NIP"));
}

TEST_F(EditLabelsUserControlTest, AChangeStillWaitingGoesIntoItsOwnDocumentWhenAnotherOpensOrTheWindowCloses)
{
    ShowLabel();
    QString storedBeforeTheOpen;
    // Told after the editor: what the first document holds as it goes.
    QObject::connect(window, &KalorvaneCC1::BeforeOpenDocument, form.get(),
            [&] { storedBeforeTheOpen = window->DocC()->LabelName(); });
    Type(EditorUi().LabelNameBox, QStringLiteral("Tart"));
    // Well short of the 300 ms, so the change is still waiting when the other document is opened.
    // It must be stored by the switch, not by the timer.
    Wait(100);
    window->OpenDoc(db->docid(QStringLiteral("Fruit salad")));
    EXPECT_EQ(storedBeforeTheOpen, QStringLiteral("Tart"));
    ASSERT_EQ(window->DocName(), QStringLiteral("Fruit salad"));
    EXPECT_FALSE(Editor().Timer()->IsActive()) << "nothing left to store into the next document";
    EXPECT_EQ(EditorUi().LabelNameBox->text(), QString()) << "the editor shows the fruit salad's label";
    // The pending text must not follow the editor into the document that has just opened.
    EXPECT_EQ(Document().LabelName(), QString());

    Type(EditorUi().LabelNameBox, QStringLiteral("Salad"));
    Wait(100);
    label->close();
    EXPECT_EQ(Document().LabelName(), QStringLiteral("Salad")) << "closing the window stores it";
}

// ---- The compliance warning ------------------------------------------------------------------

TEST_F(EditLabelsUserControlTest, TheWarningNamesWhatThePanelLacksInRedAndGoesWhenNothingIs)
{
    ShowLabel();
    ClickTab(QStringLiteral("Advanced"));
    // The rows are applied in turn to the same three boxes: all missing, then one present, then
    // none missing. The message lists just the missing ones, in a fixed order.
    const struct {
        bool perServe, serveSize, servesPerPack;
        const char* message;
    } cases[] = {
        {false, false, false,
         "Warning: Label may not be fully compliant with code (no Per Serving column, Serving Size, Servings Per "
         "Package)."},
        {false, true, false,
         "Warning: Label may not be fully compliant with code (no Per Serving column, Servings Per Package)."},
        {true, true, true, ""},
    };
    // A click toggles the box, so it is clicked only where its state differs from the one wanted.
    const auto set = [](QCheckBox* box, bool checked) {
        if (box->isChecked() != checked)
            QTest::mouseClick(box, Qt::LeftButton);
    };
    QLabel* warning = EditorUi().ComplianceMsg;
    for (const auto& c : cases) {
        set(EditorUi().ShowPerServeCheckBox, c.perServe);
        set(EditorUi().ShowServeSizeCB, c.serveSize);
        set(EditorUi().ShowServesPerPackCB, c.servesPerPack);
        EXPECT_EQ(warning->text(), QLatin1String(c.message));
        // An empty expected message means that nothing is missing, and then the label must be
        // hidden and not merely blank.
        EXPECT_EQ(warning->isHidden(), *c.message == '\0') << c.message;
        EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        if (*c.message)
            SaveLabelPicture(QStringLiteral("LabelForm-Advanced"));
    }
}

// ---- Field values ----------------------------------------------------------------------------

// The sample is a standard-edition database: its documents keep none of
// the date and origin fields, so the editor offers none of them.
TEST_F(EditLabelsUserControlTest, TheSampleOffersNoCountryDateMarkingShelfLifeOrNetWeight)
{
    ShowLabel();
    // A control on a tab that is not selected is invisible in any case. The Advanced tab is chosen
    // first so that the checks tell fields left out from fields on another tab; the two check
    // boxes expected to be visible confirm that the tab is showing.
    ClickTab(QStringLiteral("Advanced"));
    TestSupport::SaveScreenshot(label, QStringLiteral("EditLabelsUserControl-standard-advanced"));
    const EditLabelsUserControl::Ui& ui = EditorUi();
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui.Label9, ui.CountryOfOrigin, ui.Label15, ui.ShelfLifeDays, ui.Label13, ui.DateMarkingTypeCB,
             ui.Label20, ui.SecondaryShelfLifeDays, ui.Label7, ui.Label3, ui.NettWeightBox})
        EXPECT_FALSE(field->isVisible()) << field->objectName().toStdString();
    EXPECT_TRUE(ui.ShowPerServeCheckBox->isVisible());
    EXPECT_TRUE(ui.ShowServeSizeCB->isVisible());
    // The rows that are hidden close up: the rule and the check boxes stand
    // at the panel's top.
    EXPECT_EQ(ui.SeparatorLine->geometry().top(), 0);
    // Less than two of its own heights from the top: a box 20 high must begin above 40, which it
    // could not do if the hidden rows still took up space.
    EXPECT_LT(ui.ShowPerServeCheckBox->geometry().top(), ui.ShowPerServeCheckBox->height() * 2);
    EXPECT_LT(ui.ShowPerServeCheckBox->geometry().bottom(), ui.ShowServeSizeCB->geometry().top());
}

TEST_F(EditLabelsOnLabellingTemplateTest, TheCountryShelfLifeAndNetWeightAreSavedAndReopened)
{
    ShowLabel();
    ClickTab(QStringLiteral("Advanced"));
    TestSupport::SaveScreenshot(label, QStringLiteral("EditLabelsUserControl-labelling-advanced"));
    const EditLabelsUserControl::Ui& ui = EditorUi();
    ASSERT_TRUE(ui.CountryOfOrigin->isVisible());
    ASSERT_TRUE(ui.NettWeightBox->isVisible());
    // Every row shown, each under the one before, the rule under the last.
    const QWidget* rows[] = {ui.CountryOfOrigin, ui.ShelfLifeDays, ui.DateMarkingTypeCB, ui.SecondaryShelfLifeDays,
                             ui.NettWeightBox};
    // Compares each row with the one before it, so both overlapping rows and rows in the wrong
    // order fail.
    for (size_t i = 1; i < std::size(rows); ++i)
        EXPECT_GE(rows[i]->geometry().top(), rows[i - 1]->geometry().bottom()) << rows[i]->objectName().toStdString();
    EXPECT_GE(ui.SeparatorLine->geometry().top(), ui.NettWeightBox->geometry().bottom());
    ASSERT_NO_FATAL_FAILURE(Choose(ui.CountryOfOrigin->CountryDD(), QStringLiteral("Australia")));
    ASSERT_NO_FATAL_FAILURE(Choose(ui.CountryOfOrigin->StatementTypeDD(), QStringLiteral("Made in")));
    Type(ui.ShelfLifeDays, QStringLiteral("30"));
    Type(ui.NettWeightBox, QStringLiteral("500"));
    // Two steps: the store moves the fields into the document, and Save writes the document to the
    // database. The query below reads the table itself, so it sees only what the second step
    // wrote.
    ASSERT_NO_FATAL_FAILURE(Store());
    ASSERT_TRUE(window->Save());
    const int32_t pie = db->docid(QStringLiteral("Apple pie"));
    const auto rs = db->DB()->OpenRecordset(
        QStringLiteral("SELECT CountryOfOrigin, CountryOfOriginStatementType, ShelfLifeDays, NetWeight FROM Documents "
                       "WHERE ID=?"),
        DAOConst::dbOpenSnapshot, false, {pie});
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->FieldValue(0).toString(), QStringLiteral("Australia"));
    EXPECT_EQ(rs->FieldValue(1).toInt(), 1);
    EXPECT_EQ(rs->FieldValue(2).toInt(), 30);
    EXPECT_EQ(rs->FieldValue(3).toDouble(), 500.0);
    rs->CloseRS();

    // Another document is opened in between so that the fields are emptied. The values found on
    // returning to the pie then come from the database and were not simply left in the boxes.
    window->OpenDoc(db->docid(QStringLiteral("Fruit salad")));
    EXPECT_EQ(ui.ShelfLifeDays->text(), QString());
    window->OpenDoc(pie);
    EXPECT_EQ(ui.CountryOfOrigin->Country(), QStringLiteral("Australia"));
    EXPECT_EQ(ui.CountryOfOrigin->StatementTypeDD()->currentText(), QStringLiteral("Made in"));
    EXPECT_EQ(ui.ShelfLifeDays->text(), QStringLiteral("30"));
    EXPECT_EQ(ui.NettWeightBox->text(), QStringLiteral("500"));
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
}

TEST_F(EditLabelsOnLabellingTemplateTest, UnknownAndMissingNumbersShowEmptyAndAreStoredAsTheirCodes)
{
    ShowLabel();
    ClickTab(QStringLiteral("Advanced"));
    EXPECT_EQ(EditorUi().NettWeightBox->text(), QString()) << "an unknown net weight";
    EXPECT_EQ(EditorUi().ShelfLifeDays->text(), QString()) << "a missing shelf life";
    EXPECT_EQ(EditorUi().SecondaryShelfLifeDays->text(), QString());
    // The numeric boxes are left alone. A change to the name is enough, since a store writes all
    // the fields, and it shows what an empty box is turned into.
    Type(EditorUi().LabelNameBox, QStringLiteral("x"));
    ASSERT_NO_FATAL_FAILURE(Store());
    EXPECT_EQ(Stored(QStringLiteral("NetWeight")).toFloat(), -32.0f);
    EXPECT_EQ(Stored(QStringLiteral("ShelfLifeDays")).toInt(), KvNumerics::MissingLong);
    EXPECT_EQ(Stored(QStringLiteral("SecondaryShelfLifeDays")).toInt(), KvNumerics::MissingLong);

    // Text typed into a box and the number the document must then hold. Both kinds of field are
    // compared as float, so the code for a missing whole number is converted the same way on both
    // sides.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* value;
        float stored;
    } cases[] = {
        {EditorUi().NettWeightBox, "250", "NetWeight", 250.0f},
        {EditorUi().NettWeightBox, "Yes", "NetWeight", -1.0f},
        {EditorUi().NettWeightBox, "", "NetWeight", -32.0f},
        {EditorUi().ShelfLifeDays, "21", "ShelfLifeDays", 21.0f},
        {EditorUi().ShelfLifeDays, "three weeks", "ShelfLifeDays", static_cast<float>(KvNumerics::MissingLong)},
        // More than a whole number holds: missing, not a failure.
        {EditorUi().SecondaryShelfLifeDays, "99999999999", "SecondaryShelfLifeDays",
         static_cast<float>(KvNumerics::MissingLong)},
    };
    for (const auto& c : cases) {
        // Empties the box with the keyboard, as a user would. For the row that types nothing, this
        // Delete is the change that schedules the store: it removes the "Yes" of the row before.
        c.box->selectAll();
        QTest::keyClick(c.box, Qt::Key_Delete);
        Type(c.box, QLatin1String(c.typed));
        ASSERT_NO_FATAL_FAILURE(Store()) << c.typed;
        EXPECT_EQ(Stored(QLatin1String(c.value)).toFloat(), c.stored) << c.typed;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(EditLabelsOnLabellingTemplateTest, ADateMarkingNoRowCarriesShowsNoneAndIsStoredAs0AsIsTheDash)
{
    ShowLabel();
    ClickTab(QStringLiteral("Advanced"));
    QComboBox* marking = EditorUi().DateMarkingTypeCB;
    ASSERT_EQ(marking->count(), 3);
    EXPECT_EQ(marking->itemText(0), QStringLiteral("-"));
    EXPECT_EQ(marking->itemText(1), QStringLiteral("Use By"));
    EXPECT_EQ(marking->itemText(2), QStringLiteral("Best Before"));
    Document().SetLabelShelfLifeType(7);
    // The value was set directly in the document, so the handler that follows an opening is called
    // by hand to make the editor read it again.
    Editor().mDoc_AfterOpenDocument();
    EXPECT_EQ(marking->currentIndex(), -1) << "no row carries 7";
    // A change to a different field makes the store run. It writes the date marking as well, and
    // with no row chosen the 7 becomes 0.
    Type(EditorUi().ShelfLifeDays, QStringLiteral("5"));
    ASSERT_NO_FATAL_FAILURE(Store());
    EXPECT_EQ(Document().LabelShelfLifeType(), 0);
    // Each row differs from the one chosen before it, so that each choice is a change and
    // schedules a store. The stored number is the row's position in the list.
    const struct {
        const char* row;
        int stored;
    } cases[] = {{"Best Before", 2}, {"Use By", 1}, {"-", 0}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Choose(marking, QLatin1String(c.row)));
        ASSERT_NO_FATAL_FAILURE(Store()) << c.row;
        EXPECT_EQ(Document().LabelShelfLifeType(), c.stored) << c.row;
    }
}

TEST_F(EditLabelsUserControlTest, StorageInstructionsTakeFiftyCharactersAndBeepAtMore)
{
    ShowLabel();
    QComboBox* storage = EditorUi().StorageInstructionsLB;
    // One short of the limit, so the next letter is the fiftieth and is taken without a beep, and
    // the one after it is the first to be refused.
    const QString fortyNine(49, QLatin1Char('a'));
    Type(storage, fortyNine);
    EXPECT_EQ(storage->currentText(), fortyNine);
    Type(storage, QStringLiteral("b"));
    EXPECT_EQ(storage->currentText(), fortyNine + QLatin1Char('b')) << "49 take one more";
    EXPECT_EQ(beeper.beeps, 0);
    Type(storage, QStringLiteral("c"));
    EXPECT_EQ(storage->currentText(), fortyNine + QLatin1Char('b')) << "50 take no letter";
    EXPECT_EQ(beeper.beeps, 1);
    // The limit concerns only added text. A full box that refused Backspace too could not be
    // corrected.
    QTest::keyClick(storage, Qt::Key_Backspace);
    EXPECT_EQ(storage->currentText(), fortyNine) << "Backspace still deletes";
    EXPECT_EQ(beeper.beeps, 1);

    storage->lineEdit()->clear();
    const QString sixty = QStringLiteral("Keep refrigerated below 5 degrees and use within three days.");
    ASSERT_EQ(sixty.size(), 60);
    // Pasting takes another path than typing: the text is not refused but cut to its first 50
    // characters, with one beep for the whole paste, which brings the count to 2.
    Paste(storage, sixty);
    EXPECT_EQ(storage->currentText(), sixty.left(50));
    EXPECT_EQ(storage->lineEdit()->cursorPosition(), 50) << "the caret at the end";
    EXPECT_FALSE(storage->lineEdit()->hasSelectedText());
    EXPECT_EQ(beeper.beeps, 2);
    ASSERT_NO_FATAL_FAILURE(Store());
    EXPECT_EQ(Document().StorageInstructions(), sixty.left(50));
}

TEST_F(EditLabelsUserControlTest, AStorageInstructionChosenFromTheListIsAChange)
{
    // Another document's instructions are offered.
    db->DB()->Execute(QStringLiteral("UPDATE Documents SET StorageInstructions = ? WHERE Name = ?"),
                      {QStringLiteral("Store in a cool dry place"), QStringLiteral("Fruit salad")});
    // Shown only after the update, so that the other document's text is there when the list is
    // filled.
    ShowLabel();
    QComboBox* storage = EditorUi().StorageInstructionsLB;
    ASSERT_EQ(storage->findText(QStringLiteral("Store in a cool dry place")), 0);
    storage->setFocus();
    QTest::keyClick(storage, Qt::Key_Down);
    EXPECT_EQ(storage->currentText(), QStringLiteral("Store in a cool dry place"));
    // Choosing from the list types no text, so this store shows that a selection alone counts as a
    // change.
    ASSERT_NO_FATAL_FAILURE(Store());
    EXPECT_EQ(Document().StorageInstructions(), QStringLiteral("Store in a cool dry place"));
}

// ---- The lists and the commands -------------------------------------------------------------

TEST_F(EditLabelsUserControlTest, AClickOnACharacterisingComponentRowSchedulesAStore)
{
    // Two characterising components offered by the database.
    QList<int32_t> offered;
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    // Takes the first two characterising components of the catalogue and marks them enabled for
    // both the view and the database. This is done before the window is shown, because the list is
    // expected to hold exactly these two.
    for (int16_t i = 0; i < catalogue->Count() && offered.size() < 2; ++i) {
        nutrient& n = *catalogue->items(i);
        if (!n.IsCharacterisingComponent)
            continue;
        n.IsEnabledForView = true;
        n.IsEnabledForDB = true;
        offered << n.ID;
    }
    ASSERT_EQ(offered.size(), 2);
    ShowLabel();
    ClickTab(QStringLiteral("Ingredients"));
    QListWidget* components = EditorUi().CharacterisingComponentsLB;
    ASSERT_EQ(components->count(), 2);
    EXPECT_EQ(components->currentRow(), -1);
    // Clicks the row and not its check box. The box stays unchecked, but the click is enough to
    // schedule a store.
    ClickRow(components, 1);
    EXPECT_EQ(components->item(1)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(Editor().Timer()->IsActive()) << "no box changed, yet a store is due";
    ASSERT_NO_FATAL_FAILURE(Store());
    EXPECT_EQ(Document().CharacterisingComponentsDefs()->Count(), 0);
    ClickCheck(components, 1);
    ASSERT_NO_FATAL_FAILURE(Store());
    // Row 1 carries the second id gathered above, so the list keeps the order of the catalogue.
    EXPECT_EQ(Document().CharacterisingComponentsDefs()->Ids(), std::vector<int32_t>{offered[1]});
    SaveLabelPicture(QStringLiteral("LabelForm-Ingredients"));
}

TEST_F(EditLabelsUserControlTest, ResetLeavesExactlyTheMandatoryNutrientsAndShowAllStoresNothing)
{
    ShowLabel();
    ClickTab(QStringLiteral("NIP"));
    const int row = FirstOptionalNutrientRow();
    ASSERT_GE(row, 0);
    QListWidget* list = EditorUi().LabelNutrientsList->Nutrients();
    // Makes sure that an optional nutrient is checked, and stores it. Otherwise Reset might find
    // nothing to uncheck, and there would be no refresh to look for.
    if (list->item(row)->checkState() != Qt::Checked) {
        ClickCheck(list, row);
        ASSERT_NO_FATAL_FAILURE(Store());
    }
    // Gathered from the list row by row, as CheckedNutrients does, so that the two can be compared
    // directly.
    QList<int> mandatory;
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    for (int r = 0; r < list->count(); ++r)
        if (catalogue->Item2(list->item(r)->data(Qt::UserRole).toInt())->IsMandatoryNutrient)
            mandatory << list->item(r)->data(Qt::UserRole).toInt();
    ASSERT_FALSE(mandatory.isEmpty());

    SettleSummary();
    QTest::mouseClick(EditorUi().ResetCmd, Qt::LeftButton);
    EXPECT_EQ(CheckedNutrients(), mandatory);
    ASSERT_NO_FATAL_FAILURE(Store());
    EXPECT_TRUE(window->ui().Summaries->IsFullRefreshPending()) << "a nutrient was unchecked";

    // Storing has marked the document as changed. The mark is cleared here so that the last check
    // speaks only of the click on Show All.
    window->GetDocumentControl()->SetDirty(false);
    QTest::mouseClick(EditorUi().ShowAllNutrientsCB, Qt::LeftButton);
    EXPECT_TRUE(EditorUi().ShowAllNutrientsCB->isChecked());
    EXPECT_FALSE(Editor().Timer()->IsActive()) << "no store";
    EXPECT_EQ(CheckedNutrients(), mandatory);
    EXPECT_FALSE(window->Dirty());
}

TEST_F(EditLabelsUserControlTest, CancellingLabelOptionsStillSchedulesAStore)
{
    // The sample database's label settings lack the country of origin, date
    // marking and net weight settings: a database with them all.
    delete label.data();
    CloseApplePie();
    // The columns are added to the file before the program opens it. All six are needed: the
    // dialog refuses a database that has only some of them, and then there would be nothing to
    // cancel.
    ASSERT_NO_FATAL_FAILURE(OpenWithPane(QStringLiteral("labelwindow-options"), [](const QString& path) {
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &file), SQLITE_OK);
        for (const char* column :
             {"IsShowCountryOfOrigin BOOLEAN NOT NULL DEFAULT -1", "IsShowDateMarking BOOLEAN NOT NULL DEFAULT -1",
              "IsShowNetWeight BOOLEAN NOT NULL DEFAULT -1", "CountryOfOriginCase SHORT", "DateMarkingCase SHORT",
              "NetWeightCase SHORT"})
            EXPECT_EQ(sqlite3_exec(file, (QByteArray("ALTER TABLE LabelProperties ADD COLUMN ") + column).constData(),
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << column;
        sqlite3_close(file);
    }));
    ShowLabel();
    // A count and not a flag, so that a dialog opened twice by one click would be noticed.
    int shown = 0;
    TestSupport::WhenShown<EditLabelDBPropertiesDlg>([&shown](EditLabelDBPropertiesDlg& dialog) {
        ++shown;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(EditorUi().AdvancedCmd, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
    // The editor schedules the store once the dialog has closed, without regard to how it was
    // closed.
    EXPECT_TRUE(Editor().Timer()->IsActive());
    Type(EditorUi().LabelNameBox, QStringLiteral("Tart"));
    ASSERT_NO_FATAL_FAILURE(Store());
    EXPECT_EQ(Document().LabelName(), QStringLiteral("Tart"));
}

// ---- Tabs and layout -------------------------------------------------------------------------

TEST_F(EditLabelsUserControlTest, OnlyTheSelectedTabsPanelShowsAndNarrowPanesGetNoNegativeSizes)
{
    ShowLabel();
    const QStringList captions{QStringLiteral("General"), QStringLiteral("NIP"), QStringLiteral("Ingredients"),
                               QStringLiteral("Advanced")};
    ASSERT_EQ(EditorUi().Tabs->TabCount(), 4);
    for (int tab = 0; tab < 4; ++tab) {
        ClickTab(captions[tab]);
        // Uses isHidden, which tells whether the panel itself was hidden, and goes through all
        // four so that two panels showing at once would fail.
        for (int panel = 0; panel < 4; ++panel)
            EXPECT_EQ(EditorUi().TabFrames[static_cast<size_t>(panel)]->isHidden(), panel != tab)
                << captions[tab].toStdString() << " " << panel;
    }
    EXPECT_LE(EditorUi().CountryOfOrigin->Width(), 3000);
    Editor().Move(0, 0, 10000, 8000);
    // The country field grows with the pane only up to 3000, so a pane 10000 wide leaves it at
    // that.
    EXPECT_EQ(EditorUi().CountryOfOrigin->Width(), 3000) << "never wider";
    // A pane smaller than the margins around its contents. Subtracting them would give negative
    // widths and heights, so the layout has to stop at 0.
    Editor().Move(0, 0, 60, 60);
    for (QWidget* panel : EditorUi().TabFrames) {
        EXPECT_EQ(ControlPlacement::Width(panel), 0);
        EXPECT_EQ(ControlPlacement::Height(panel), 0);
    }
    EXPECT_EQ(ControlPlacement::Width(EditorUi().LabelNameBox), 0);
    EXPECT_EQ(EditorUi().CountryOfOrigin->Width(), 0);
    EXPECT_GE(ControlPlacement::Top(EditorUi().CharacterisingComponentsLB), 0);
}

// The Ingredients panel says where the statement's names come from and
// where to change them, in the words the ingredient's own window uses, and
// shows it whole below the lists.
TEST_F(EditLabelsUserControlTest, TheIngredientsPanelSaysWhereTheStatementsNamesAreChanged)
{
    ShowLabel();
    ClickTab(QStringLiteral("Ingredients"));
    QLabel* note = EditorUi().StatementNamesNote;
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), EditLabelsUserControl::kStatementNamesNote);
    EXPECT_TRUE(note->text().contains(QStringLiteral("General tab")));
    EXPECT_GE(ControlPlacement::Top(note), ControlPlacement::Top(EditorUi().CharacterisingComponentsLB) +
                                                ControlPlacement::Height(EditorUi().CharacterisingComponentsLB))
        << "below the lists";
    const QWidget* panel = EditorUi().TabFrames[2];
    // The 1 allows for rounding when sizes are converted. The note must end within its panel or
    // its last line would be cut off.
    EXPECT_LE(ControlPlacement::Top(note) + ControlPlacement::Height(note), ControlPlacement::Height(panel) + 1);
    // The note wraps, so the height it needs depends on the width it was given. Comparing with
    // heightForWidth notices a note that was made narrower without being made taller.
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "every line of the note shows";
    // A caption narrower than its size hint would be drawn cut off.
    for (const QLabel* caption : {EditorUi().LabelCharacterisingIngredients, EditorUi().CharacterisingComponentsLabel})
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString() << " whole";
    SaveLabelPicture(QStringLiteral("LabelForm-IngredientsNote"));
}

// What the note names is there for every ingredient: the Label Declaration
// list on the ingredient's General tab offers one of the two declarations
// it names, and choosing it shows the Declaration Name box. The sample's
// foods have a food-items tab, as its recipes do.
TEST_F(EditLabelsUserControlTest, TheBoxesTheIngredientsNoteNamesShowForEachIngredient)
{
    const QString note = EditLabelsUserControl::kStatementNamesNote;
    // Shows the document window itself and not the label window, since the declaration list and
    // the name box are on the ingredient's own tab.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Two foods and a recipe, because the note is meant for both kinds and they may offer
    // different declarations.
    for (const char* name : {"Butter,salted", "Bread,white,commercially prepared (includes soft bread crumbs)", "Apple pie"}) {
        SCOPED_TRACE(name);
        const int32_t id = db->docid(QString::fromLatin1(name));
        ASSERT_GT(id, 0);
        window->OpenDoc(id);
        window->SetView(0);
        LabelIngredientsCtl& pane = Pane();
        const auto* typeCaption = pane.findChild<QLabel*>(QStringLiteral("TypeLabel"));
        ASSERT_NE(typeCaption, nullptr);
        EXPECT_TRUE(typeCaption->isVisible());
        // The caption is compared without its last character, so the note need not repeat how the
        // caption ends. The name caption below is treated in the same way.
        EXPECT_TRUE(note.contains(typeCaption->text().chopped(1))) << typeCaption->text().toStdString();
        QComboBox* types = pane.IngredientTypeLB();
        ASSERT_TRUE(types->isVisible());
        QString offered;
        // Stops at the first of the two declarations that the list offers. One is enough, because
        // each food has to offer only one of those the note names.
        for (const char* declaration : {"Simple Ingredient", "Compound Ingredient (from ingredients)"}) {
            if (types->findText(QString::fromLatin1(declaration)) >= 0) {
                offered = QString::fromLatin1(declaration);
                break;
            }
        }
        ASSERT_FALSE(offered.isEmpty()) << "neither declaration the note names is offered";
        // Looked for with its quotation marks, so the note must name the declaration exactly as
        // the list shows it.
        EXPECT_TRUE(note.contains(QLatin1Char('"') + offered + QLatin1Char('"')));
        ASSERT_NO_FATAL_FAILURE(Choose(types, offered));
        EXPECT_EQ(types->currentText(), offered);
        const auto* nameCaption = pane.findChild<QLabel*>(QStringLiteral("IlistNameLabel"));
        ASSERT_NE(nameCaption, nullptr);
        EXPECT_TRUE(nameCaption->isVisible()) << "the box the note names is shown";
        EXPECT_TRUE(pane.IlistNameBox()->isVisible());
        EXPECT_TRUE(note.contains(nameCaption->text().chopped(1) + QStringLiteral(" box")));
        if (id == db->docid(QStringLiteral("Butter,salted")))
            TestSupport::SaveScreenshot(&pane, QStringLiteral("LabelIngredientsCtl-ButterDeclarationName"));
    }
}

TEST_F(EditLabelsUserControlTest, TheSecondProductEditsTheGeneralTabAloneWithoutThePanelFields)
{
    // Set before the label window is shown, because the editor is built for the product it finds
    // then. It is cleared again at the end of the test.
    SetProductString(QStringLiteral("MV"));
    ShowLabel();
    EXPECT_EQ(EditorUi().Tabs->TabCount(), 1);
    EXPECT_EQ(EditorUi().Tabs->TabCaption(0), QStringLiteral("General"));
    // Most of these would be invisible anyway on a tab that is not offered. isHidden looks at the
    // control itself, so it shows that each was hidden in its own right.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{EditorUi().ShowDICheckbox, EditorUi().ShowPer100mlCheckbox,
                                         EditorUi().StorageInstructionsLB, EditorUi().PreparationInstructionsTB,
                                         EditorUi().LabelFootnotesBox, EditorUi().StorageInstructionsLabel})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(EditorUi().LabelPropFrame->isHidden());
    EXPECT_FALSE(EditorUi().TabFrames[0]->isHidden());
    SaveLabelPicture(QStringLiteral("LabelForm-SecondProduct"));
    SetProductString(QString());
}

}  // namespace
}  // namespace LabellingTest
