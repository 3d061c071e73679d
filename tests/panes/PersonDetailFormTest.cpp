// The person details pane over a database with reference values: the
// derived boxes after the deferred refresh, the activity button, pictures
// of the pane; the Person Details dialog that holds one pane; and the
// legacy person record.

#include "panes/PersonDetailForm.h"

#include "data/BinaryCodec.h"
#include "support/ModalWindows.h"
#include "panes/PersonInfo.h"
#include <QLabel>
#include "panes/PersonReferenceFile.h"
#include "panes/SelectActivityProfilesFrm.h"
#include "grid/window/SuiteDatabase.h"
#include "nutrition/CalcFunctions.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TestSupport::kNutrientDefinitionsPath;
using TestSupport::kReferenceProtein;

// One database, opened for the whole suite, feeds panes that stand alone, in a window or inside
// the dialog. Edits to a pane start a deferred refresh, so most computed values are read only
// after DataChange has arrived, which EnterWoman waits for. A pane needs its database control
// before EnterWoman runs, because the activity is picked from the list the control brings. The
// legacy record tests skip the refresh: they build bytes with LegacyRecord, read them into a pane
// and check the fields directly.
class PersonDetailFormTest : public ::testing::Test
{
protected:
    // The suite's own reference-values file.
    static inline const QString kReferenceName = QStringLiteral("PersonDetailFormTest");

    static void SetUpTestSuite()
    {
        // The file is written before the database opens, because the callback below stores its
        // name in Properties and the reference source is expected to be there as soon as the open
        // returns.
        TestSupport::WritePersonReferenceFile(kReferenceName);
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(database, dbcc, kNutrientDefinitionsPath, QStringLiteral("persondialog"),
                                                   [](MyDatabase& db) {
                                                       db.Execute(QStringLiteral(
                                                           "UPDATE Properties SET RefDataSourcePathName=?"),
                                                                  QVariantList{kReferenceName});
                                                   }));
        // Stops here if the reference values did not load; without them the derived boxes stay
        // empty and the later failures would not show the cause.
        ASSERT_NE(dbcc->ReferenceSource(), nullptr);
    }
    static void TearDownTestSuite() { TestSupport::CloseSuiteDatabase(database, dbcc); }
    void SetUp() override { TestSupport::ResetRuntime(); }

    // A woman of 25 with a light day, 60 kg and 165 cm, refreshed.
    static void EnterWoman(PersonInfo& pane)
    {
        const PersonInfo::Controls& u = pane.ui();
        // The spy is connected before the first edit. The edits run without the event loop, so the
        // refresh timer can fire only inside the wait below, after all five entries are in.
        QSignalSpy refreshed(&pane, &PersonInfo::DataChange);
        // findText gives -1 for a text not in the list, and setCurrentIndex(-1) then selects
        // nothing, so a changed list text shows up as a missing entry and not as an error here.
        u.Sex->setCurrentIndex(u.Sex->findText(QStringLiteral("Female")));
        u.Age->setText(QStringLiteral("25"));
        u.Weight->setText(QStringLiteral("60"));
        u.PHeight->setText(QStringLiteral("165"));
        u.EENAme->setCurrentIndex(u.EENAme->findText(QStringLiteral("Light")));
        // A failed ASSERT leaves only this helper, not the calling test, so callers that depend on
        // the values check that they are above zero.
        ASSERT_TRUE(refreshed.wait(TestSupport::TimeLimitMs(5000)));
    }

    static QString Energy(float kJ)
    {
        // The expected text goes through the same formatter with a whole-number pattern, so the
        // comparison depends on the value and not on a second way of rounding.
        return CalcFunctions::FormatValue(kJ, QString(), QStringLiteral("0"), -1) + QStringLiteral(" kJ");
    }

    // Static because SetUpTestSuite and TearDownTestSuite are static; every test in the suite uses
    // this one database.
    inline static std::shared_ptr<DBClass> database;
    inline static DBCC* dbcc = nullptr;
    // A new fixture object is made for each test, so the message count starts afresh each time.
    ScriptedMessages messages;
};

TEST_F(PersonDetailFormTest, TheRefreshShowsBMREnergyAndPALAndRaisesDataChange)
{
    PersonInfo pane;
    pane.SetDB(dbcc);
    EnterWoman(pane);
    // Guards the text comparisons below, which could also match if both values were zero.
    ASSERT_GT(pane.BMR(), 0.0f);
    ASSERT_GT(pane.EERM(), 0.0f);
    EXPECT_EQ(pane.ui().BMRBox->text(), Energy(pane.BMR()));
    EXPECT_EQ(pane.ui().EEBox->text(), Energy(pane.EERM()));
    EXPECT_EQ(pane.ui().EEFactorBox->text(), QStringLiteral("1.56"));
    // 60 / (1.65 x 1.65) = 22.04, shown as a whole number.
    EXPECT_EQ(pane.ui().BMIBox->text(), QStringLiteral("22"));
}

TEST_F(PersonDetailFormTest, AfterAWeightEditTheValuesStayUntilTheTick)
{
    PersonInfo pane;
    pane.SetDB(dbcc);
    EnterWoman(pane);
    const float before = pane.EERM();
    QSignalSpy refreshed(&pane, &PersonInfo::DataChange);
    pane.ui().Weight->setText(QStringLiteral("70"));
    // No event loop has run since the edit, so the timer cannot have fired and the old requirement
    // must still stand. The BMI does not wait for it: 70 / 2.7225 = 25.7, shown as 26.
    EXPECT_EQ(pane.EERM(), before);
    EXPECT_EQ(pane.ui().BMIBox->text(), QStringLiteral("26")) << "the BMI follows at once";
    ASSERT_TRUE(refreshed.wait(TestSupport::TimeLimitMs(5000)));
    EXPECT_GT(pane.EERM(), before);
    // A BMI of 26 compares energy with the requirement at a BMI of 22: the
    // box shows that one and its label says so.
    EXPECT_FALSE(pane.IsEERM());
    EXPECT_EQ(pane.ui().EEBox->text(), Energy(pane.DEER()));
    EXPECT_TRUE(pane.ui().LabelB->text().contains(QStringLiteral("DEER")));
}

TEST_F(PersonDetailFormTest, TheActivityButtonSelectsTheChosenLevelAndCancelKeepsTheActivity)
{
    QWidget window;
    // The window owns the pane and deletes it, so it is created with new and never deleted here.
    auto* pane = new PersonInfo(&window);
    pane->SetDB(dbcc);
    EnterWoman(*pane);
    window.resize(pane->size());
    window.show();

    // The handler is set up before the click, because the click returns only once the dialog has
    // been closed.
    TestSupport::WhenShown<SelectActivityProfilesFrm>([](SelectActivityProfilesFrm& dlg) {
        dlg.findChild<QListWidget*>(QStringLiteral("List"))->setCurrentRow(1);
        dlg.findChild<QPushButton*>(QStringLiteral("OKCmd"))->click();
    });
    QSignalSpy refreshed(pane, &PersonInfo::DataChange);
    pane->ui().ActivityCmd->click();
    // The chosen name is in the box as soon as the click returns; the factor beside it changes
    // only with the refresh, hence the wait before it is checked.
    EXPECT_EQ(pane->ui().EENAme->currentText(), QStringLiteral("Moderate"));
    EXPECT_TRUE(refreshed.wait(TestSupport::TimeLimitMs(5000)));
    EXPECT_EQ(pane->ui().EEFactorBox->text(), QStringLiteral("1.64"));

    TestSupport::WhenShown<SelectActivityProfilesFrm>([](SelectActivityProfilesFrm& dlg) {
        // A different row from the accepted one, so a Cancel that took the selection would change
        // the text from Moderate.
        dlg.findChild<QListWidget*>(QStringLiteral("List"))->setCurrentRow(0);
        dlg.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
    });
    pane->ui().ActivityCmd->click();
    EXPECT_EQ(pane->ui().EENAme->currentText(), QStringLiteral("Moderate"));
    TestSupport::SaveScreenshot(&window, QStringLiteral("PersonInfo-woman-with-activity"));
}

TEST_F(PersonDetailFormTest, WithoutADatabaseTheActivityButtonSaysNoActivitiesAreAvailable)
{
    PersonInfo pane;
    // A sex is chosen first because that enables the activity button, and click() does nothing on
    // a disabled button.
    pane.ui().Sex->setCurrentIndex(0);
    pane.ui().EENAme->setEditText(QStringLiteral("1.7"));
    pane.ui().ActivityCmd->click();
    ASSERT_EQ(messages.Count(), 1);
    // The message breaks its lines with carriage returns, so a copy has them turned into spaces
    // before the comparison.
    EXPECT_EQ(QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              QStringLiteral("No activities are available: Kalorvane may not be configured properly."));
    EXPECT_EQ(pane.ui().EENAme->currentText(), QStringLiteral("1.7"));
}

TEST_F(PersonDetailFormTest, OKAndCancelHideTheDialogAndStoreNothing)
{
    for (const char* button : {"OKCmd", "CancelCmd"}) {
        SCOPED_TRACE(button);
        // A new form for each button, so the second pass does not start with the age entered in
        // the first.
        PersonDetailForm form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Person Details"));
        PersonInfo* pane = form.PersonInfo1();
        EXPECT_EQ(pane->objectName(), QStringLiteral("PersonInfo1"));
        // With no data source and no database control, the pane has nothing bound to it that the
        // entries could be stored in.
        EXPECT_EQ(pane->DataSource(), QString());
        EXPECT_EQ(pane->DatabaseControl(), nullptr);
        TestSupport::WhenShown<PersonDetailForm>([button](PersonDetailForm& shown) {
            shown.PersonInfo1()->ui().Age->setText(QStringLiteral("44"));
            shown.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        form.exec();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(pane->ui().Age->text(), QStringLiteral("44")) << "the entries stay in the pane";
    }
}

TEST_F(PersonDetailFormTest, ItsPaneGivenADatabaseControlComputesLikeTheWindows)
{
    PersonDetailForm form;
    PersonInfo* inDialog = form.PersonInfo1();
    inDialog->SetDB(dbcc);
    PersonInfo inWindow;
    inWindow.SetDB(dbcc);
    EnterWoman(*inDialog);
    EnterWoman(inWindow);
    // Without this check the comparisons below would also pass for two panes that had computed
    // nothing.
    ASSERT_GT(inWindow.EERM(), 0.0f);
    EXPECT_EQ(inDialog->EERM(), inWindow.EERM());
    EXPECT_EQ(inDialog->DEER(), inWindow.DEER());
    EXPECT_EQ(inDialog->BMR(), inWindow.BMR());
    EXPECT_EQ(inDialog->PAL(), inWindow.PAL());
    EXPECT_EQ(inDialog->rdi(kReferenceProtein), inWindow.rdi(kReferenceProtein));
    EXPECT_EQ(inDialog->ui().EEBox->text(), inWindow.ui().EEBox->text());
    form.show();
    TestSupport::SaveScreenshot(&form, QStringLiteral("PersonDetailForm"));
    // Comes after the picture, so that the picture shows the pane enabled.
    form.DisableUI();
    EXPECT_FALSE(inDialog->ui().Age->isEnabled());
}

// ---- The legacy person record ------------------------------------------------------------

QByteArray LegacyRecord(int16_t version, const std::vector<TaggedValue>& fields)
{
    BinaryWriter out;
    // The version takes the first two bytes and the fields follow without a count, so the reader
    // has to know from the version how many to expect: nine for version 1, seventeen for version
    // 2.
    out.WriteInteger(version);
    for (const TaggedValue& field : fields)
        out.WriteTagged(field);
    return out.Bytes();
}

TaggedValue Single(float value)
{
    // The type tag and the data are set separately and must agree.
    TaggedValue tagged;
    tagged.type = VarType::Single;
    tagged.data = value;
    return tagged;
}

TEST_F(PersonDetailFormTest, TheLegacyRecordReadsItsVersionsAndRefusesOthers)
{
    PersonInfo pane;
    // Sex, age, weight, height and pregnancy come first and the activity is at index 7. The padded
    // weight and the unknown pregnancy text are there for the normalising step.
    const std::vector<TaggedValue> nine = {TaggedValue::FromText(QStringLiteral("Female")), Single(30),
                                           TaggedValue::FromText(QStringLiteral(" 65 ")), Single(165),
                                           TaggedValue::FromText(QStringLiteral("Pregnant?")), TaggedValue(),
                                           TaggedValue(), TaggedValue::FromText(QStringLiteral("Light")),
                                           TaggedValue()};
    const QByteArray bytes = LegacyRecord(1, nine);
    BinaryReader in(bytes);
    pane.ReadLegacyRecord(in);
    // A version 1 record is widened to seventeen entries too, so code that indexes the record need
    // not ask which version it came from.
    ASSERT_EQ(pane.LegacyPersonRecord().size(), 17);
    EXPECT_EQ(pane.LegacyPersonRecord().at(0), QVariant(QStringLiteral("Female")));
    EXPECT_EQ(pane.LegacyPersonRecord().at(7), QVariant(QStringLiteral("Light")));

    // Reading keeps the texts as stored; only this step trims " 65 " to "65" and replaces a
    // pregnancy text that is not recognised.
    pane.NormaliseLegacyRecord();
    EXPECT_EQ(pane.LegacyPersonRecord().at(2), QVariant(QStringLiteral("65")));
    EXPECT_EQ(pane.LegacyPersonRecord().at(4), QVariant(QStringLiteral("Not Pregnant")));

    std::vector<TaggedValue> seventeen = nine;
    // Fills indexes 9 to 16 with "x", so finding it at 16 shows that the last field was read.
    seventeen.resize(17, TaggedValue::FromText(QStringLiteral("x")));
    seventeen[0] = TaggedValue::FromText(QStringLiteral("Male"));
    const QByteArray second = LegacyRecord(2, seventeen);
    BinaryReader in2(second);
    pane.ReadLegacyRecord(in2);
    EXPECT_EQ(pane.LegacyPersonRecord().at(0), QVariant(QStringLiteral("Male")));
    EXPECT_EQ(pane.LegacyPersonRecord().at(16), QVariant(QStringLiteral("x")));

    const QVariantList kept = pane.LegacyPersonRecord();
    // The fields behind version 3 are well formed, so the version alone causes the refusal, and
    // the record read before must survive it.
    const QByteArray unknown = LegacyRecord(3, nine);
    BinaryReader in3(unknown);
    pane.ReadLegacyRecord(in3);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("invalid version"));
    EXPECT_EQ(pane.LegacyPersonRecord(), kept);
    EXPECT_EQ(in3.Position(), 2) << "nothing is read past the version";
}

TEST_F(PersonDetailFormTest, LegacyFieldsAndTheirEnergyTexts)
{
    struct Case {
        QVariant target, value;
        bool numbersOnly;
        QVariant result;
        bool changed;
    };
    // Spaces around an equal number are no change. Text where a number is required empties the
    // target, as a null does. A difference in case alone takes the new spelling, yet does not
    // count as a change.
    for (const Case& c : {Case{QStringLiteral("70"), QStringLiteral(" 70 "), true, QStringLiteral("70"), false},
                          Case{QStringLiteral("70"), QStringLiteral("abc"), true, QString(), true},
                          Case{QStringLiteral("abc"), QStringLiteral("ABC"), false, QStringLiteral("ABC"), false},
                          Case{QStringLiteral("x"), QVariant(), false, QString(), true}}) {
        QVariant target = c.target;
        bool changed = false;
        PersonInfo::SetLegacyField(target, c.value, c.numbersOnly, changed);
        EXPECT_EQ(target, c.result);
        EXPECT_EQ(changed, c.changed);
    }

    PersonInfo pane;
    QVariantHash record;
    // With no database and no record, energies are written as "?" while the activity is left
    // empty.
    pane.WriteLegacyRecordFields(record);
    EXPECT_EQ(record.value(QStringLiteral("BMR")), QVariant(QStringLiteral("?")));
    EXPECT_EQ(record.value(QStringLiteral("ee")), QVariant(QStringLiteral("?")));
    EXPECT_EQ(record.value(QStringLiteral("EEFactor")), QVariant(QString()));

    pane.SetDB(dbcc);
    const QByteArray bytes =
        LegacyRecord(1, {TaggedValue::FromText(QStringLiteral("Male")), Single(25), Single(70), Single(175),
                         TaggedValue::FromText(QStringLiteral("Not Pregnant")), TaggedValue::FromBoolean(false),
                         TaggedValue(), TaggedValue::FromText(QStringLiteral("Light")), TaggedValue()});
    BinaryReader in(bytes);
    pane.ReadLegacyRecord(in);
    // Nothing is waited for: the fields are worked out from the record during the call and replace
    // the "?" entries in the same hash.
    pane.WriteLegacyRecordFields(record);
    // 0.063 x 70 + 2.896 MJ, and 1.55 times that.
    EXPECT_EQ(record.value(QStringLiteral("BMR")), QVariant(QStringLiteral("7306 kJ")));
    // 4.41 + 2.896 = 7.306 MJ, and 7306 x 1.55 = 11324.3, written as 11324.
    EXPECT_EQ(record.value(QStringLiteral("ee")), QVariant(QStringLiteral("11324 kJ")));
    EXPECT_EQ(record.value(QStringLiteral("EEFactor")), QVariant(QStringLiteral("Light")));
    // 70 / (1.75 x 1.75) = 22.86; the record keeps one decimal where the pane's box shows a whole
    // number.
    EXPECT_EQ(record.value(QStringLiteral("BMI")), QVariant(QStringLiteral("22.9")));
}

TEST_F(PersonDetailFormTest, AutoCompleteTakesTheFirstItemThatBeginsWithTheText)
{
    PersonInfo pane;
    pane.SetDB(dbcc);
    QComboBox* activity = pane.ui().EENAme;
    activity->setEditText(QStringLiteral("mo"));
    pane.AutoCompleteCombo(activity);
    EXPECT_EQ(activity->currentText(), QStringLiteral("Moderate"));
    // The completed part is left selected, so the next key typed replaces "derate" and the user
    // can go on with another word.
    EXPECT_EQ(activity->lineEdit()->selectedText(), QStringLiteral("derate"));
}

}  // namespace
