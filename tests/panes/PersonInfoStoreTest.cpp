// The person details pane's stored value: what "PersonInfo" holds after a
// store, what a load shows (also of odd values), the interview layout,
// dates and their validity, and the details a transfer file writes.

#include "docmodel/DocumentDatabase.h"

#include "controls/DocumentControl.h"
#include "core/DebugMod.h"
#include "core/Switches.h"
#include "core/VariantArray.h"
#include "panes/PersonInfo.h"
#include "platform/ControlPlacement.h"
#include "support/DefaultLocale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace DocModelTest;

// The stored array holds -32 as a float for a number that was not entered.
const QVariant kUnknownValue = QVariant::fromValue(-32.0f);

// The elements in order are: format mark, sex, age, weight, height, pregnancy, lactating,
// activity, RMR, index of the energy method, and date of birth. Tests index into the stored array
// by these positions, so 8 is the RMR and 10 the date.
QVariant PersonValue(QVariantList elements) { return QVariant::fromValue(VariantArray(VariantKind::Variant, 0, elements)); }

QVariantList Elements(const QVariant& value) { return value.value<VariantArray>().items; }

// The pane is tested against a real open document: Stored and Load pass the value through the host
// control's "PersonInfo" property, the one the pane itself writes and reads. The host and the
// panes are children of the window, which deletes them.
class PersonInfoStoreTest : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        Open();
        host = new DocumentControl(&window);
        host->setObjectName(QStringLiteral("Doc"));
        host->SetDB(&control);
        // Starting from false makes an OpenDoc that never reports back count as a failure.
        bool success = false;
        host->OpenDoc(2, false, success);
        ASSERT_TRUE(success);
        pane = new PersonInfo(&window);
    }
    void TearDown() override
    {
        // One test switches the product. Resetting it here also covers a test that ends early on a
        // failed assertion.
        SetProductString(QString());
        DocumentDatabaseTest::TearDown();
    }

    const PersonInfo::Controls& ui() const { return pane->ui(); }

    static QString LogText()
    {
        QFile log(DebugMod::LogFilePath());
        // A log that cannot be opened reads as empty, so the checks for its messages fail instead
        // of passing by chance.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    QVariantList Stored()
    {
        // The second argument gives the direction: true writes the boxes to the document, false
        // fills them from it.
        pane->Update(host, true, false);
        return Elements(host->DataProperty(u"PersonInfo"));
    }

    void Load(const QVariant& value)
    {
        host->SetDataProperty(QStringLiteral("PersonInfo"), value);
        pane->Update(host, false, false);
    }

    // The boxes and lists as the user sees them.
    QStringList Shown() const
    {
        // This order is not that of the stored array: the date of birth comes third, right after
        // the age, and not last.
        return {ui().Sex->currentText(),      ui().Age->text(),         ui().DOB->text(),
                ui().Weight->text(),          ui().PHeight->text(),     ui().Pregnancy->currentText(),
                ui().IsLactating->isChecked() ? QStringLiteral("lactating") : QString(),
                ui().EENAme->currentText(),   ui().RMRBox->currentText(),
                QString::number(ui().EnergyCalculationMethod->currentIndex())};
    }

    // British English puts the day first, so 1 February 1990 is shown as 01/02/1990. The member
    // exists before SetUp makes the pane.
    TestSupport::DefaultLocale locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    QWidget window;
    DocumentControl* host = nullptr;
    PersonInfo* pane = nullptr;
};

TEST_F(PersonInfoStoreTest, EmptyBoxesStoreUnknownAndLoadBackEmpty)
{
    // Under the calculated method the RMR is stored as unknown in any case; choosing the measured
    // one makes element 8 depend on the empty box.
    ui().EnergyCalculationMethod->setCurrentIndex(1);
    const QVariantList stored = Stored();
    ASSERT_EQ(stored.size(), 11);
    EXPECT_EQ(stored[0], QVariant::fromValue<int16_t>(1));
    // These are the age, the weight, the height and the RMR.
    for (const int k : {2, 3, 4, 8})
        EXPECT_EQ(stored[k], kUnknownValue) << k;
    EXPECT_TRUE(stored[10].isNull());
    EXPECT_FALSE(pane->Dirty());

    // The typed figures give the load something to clear; boxes that were still empty would prove
    // nothing.
    ui().Age->setText(QStringLiteral("40"));
    ui().Weight->setText(QStringLiteral("70"));
    pane->Update(host, false, false);
    EXPECT_EQ(ui().Age->text(), QString());
    EXPECT_EQ(ui().Weight->text(), QString());
    EXPECT_EQ(ui().PHeight->text(), QString());
    EXPECT_EQ(ui().RMRBox->currentText(), QString());
    // Without a date of birth the pane asks for the age, and the label changes with the box.
    EXPECT_FALSE(ui().Age->isHidden());
    EXPECT_TRUE(ui().DOB->isHidden());
    EXPECT_EQ(ui().DOBLabel->text(), QStringLiteral("Age (Years):"));
    EXPECT_FALSE(pane->Dirty());
}

TEST_F(PersonInfoStoreTest, APersonIsStoredAndLoadedWhole)
{
    QTest::keyClick(ui().Sex, 'f');
    ui().Age->setText(QStringLiteral("30"));
    ui().Weight->setText(QStringLiteral("65"));
    ui().PHeight->setText(QStringLiteral("165.5"));
    ui().Pregnancy->setCurrentIndex(2);
    ui().IsLactating->setChecked(true);
    // The text is no entry of the list but a factor typed by hand, and it is stored as text,
    // unlike the numbers around it.
    ui().EENAme->setEditText(QStringLiteral("1.6"));
    ui().EnergyCalculationMethod->setCurrentIndex(1);
    ui().RMRBox->setEditText(QStringLiteral("5500"));
    ui().DOB->setText(QStringLiteral("1.2.1990"));
    const QVariantList stored = Stored();
    // The age stays the 30 that was typed, although a date of birth is given, and "1.2.1990"
    // becomes midnight on 1 February.
    EXPECT_EQ(stored, (QVariantList{QVariant::fromValue<int16_t>(1), QStringLiteral("Female"), QVariant::fromValue(30.0f),
                                    QVariant::fromValue(65.0f), QVariant::fromValue(165.5f),
                                    QStringLiteral("Trimester 2"), true, QStringLiteral("1.6"),
                                    QVariant::fromValue(5500.0f), QVariant::fromValue<int16_t>(1),
                                    QDateTime(QDate(1990, 2, 1), QTime(0, 0))}));

    ui().EnergyCalculationMethod->setCurrentIndex(0);
    // Stored also overwrites the document's value, so the second pane below loads the calculated
    // method and no RMR.
    EXPECT_EQ(Stored()[8], kUnknownValue) << "the RMR is kept only for the measured method";

    // A pane of its own shows that the values come from the document and not from what was typed
    // into the first one.
    auto* other = new PersonInfo(&window);
    other->Update(host, false, false);
    EXPECT_EQ(other->ui().Sex->currentText(), QStringLiteral("Female"));
    EXPECT_EQ(other->ui().PHeight->text(), QStringLiteral("165.5"));
    EXPECT_EQ(other->ui().Pregnancy->currentText(), QStringLiteral("Trimester 2"));
    EXPECT_TRUE(other->ui().IsLactating->isChecked());
    EXPECT_EQ(other->ui().EENAme->currentText(), QStringLiteral("1.6")) << "a typed factor is kept";
    EXPECT_EQ(other->ui().DOB->text(), QStringLiteral("01/02/1990"));
    EXPECT_FALSE(other->ui().DOB->isHidden());
    EXPECT_EQ(other->ui().DOBLabel->text(), QStringLiteral("DOB:"));
}

TEST_F(PersonInfoStoreTest, WhatALoadShows)
{
    // 30 December 1899 is day 0 of OLE Automation dates. The pane treats it as no date, so the age
    // is shown instead.
    const QVariant zeroDate = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    struct Case {
        const char* what;
        QVariant value;
        QStringList shown;
    };
    // An unlisted sex or pregnancy text leaves its list empty, and in that case lactating stays
    // unchecked although its element is true. Method 7 falls back to index 0, yet the RMR of 6000
    // is still shown. An RMR of -32 counts as unknown as an int16 too. With four elements the
    // missing ones take defaults: the pregnancy reads "Not Pregnant", where a stored empty text
    // shows nothing.
    const Case cases[] = {
        {"no array", QVariant(), {"", "", "", "", "", "", "", "", "", "0"}},
        {"texts matched ignoring case",
         PersonValue({1, "female", 25.0f, 60.0f, 170.0f, "trimester 3", false, "", -32.0f, 0, zeroDate}),
         {"Female", "25", "", "60", "170", "Trimester 3", "", "", "", "0"}},
        {"unknown texts", PersonValue({1, "Robot", -32.0f, -32.0f, -32.0f, "Maybe", true, "", -32.0f, 0, QVariant()}),
         {"", "", "", "", "", "", "", "", "", "0"}},
        {"a method beyond the list",
         PersonValue({1, "Male", 40.0f, 80.0f, 180.0f, "", false, "", 6000.0f, 7, QVariant()}),
         {"Male", "40", "", "80", "180", "", "", "", "6000", "0"}},
        {"the legacy form", PersonValue({1, "Male", 40.0f, -32.0f, -32.0f, "", false, "", QVariant::fromValue<int16_t>(-32),
                                    QVariant::fromValue<int16_t>(0), VariantKind::EmptyVariant()}),
         {"Male", "40", "", "", "", "", "", "", "", "0"}},
        {"a short value", PersonValue({1, "Female", 33.0f, 58.0f}), {"Female", "33", "", "58", "", "Not Pregnant", "", "", "", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A leftover age makes a load that skips the box visible, even where the expected box is
        // empty.
        ui().Age->setText(QStringLiteral("99"));
        Load(c.value);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FALSE(pane->Dirty());
    }
}

TEST_F(PersonInfoStoreTest, AnotherFormatMarkLeavesTheControlsAsTheyWere)
{
    Load(PersonValue({1, "Male", 40.0f, 80.0f, 180.0f, "", false, "1.7", -32.0f, 0, QVariant()}));
    const QStringList before = Shown();
    // Mark 2 is refused as a whole: none of its otherwise readable elements reaches a box.
    Load(PersonValue({2, "Female", 25.0f, 50.0f, 150.0f, "Trimester 1", true, "", -32.0f, 0, QVariant()}));
    EXPECT_EQ(Shown(), before);
    Load(PersonValue({}));
    EXPECT_EQ(Shown(), before) << "an array without a format mark";
    // The log messages name the document, so it gets a name the checks can look for.
    host->SetDocName(QStringLiteral("Odd person"));
    Load(PersonValue({3}));
    // A short array with the known mark 1 is reported but still loaded, unlike the one with mark 3
    // before it.
    Load(PersonValue({1, "Female", 33.0f, 58.0f}));
    const QString log = LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("The person details of document Odd person have an unknown format")));
    EXPECT_TRUE(log.contains(QStringLiteral("The person details of document Odd person hold 4 of 11 elements")));
}

TEST_F(PersonInfoStoreTest, TheSecondProductLoadsTheMeasuredMethodAsTheFirst)
{
    // The product must be set before the pane is built, since this pane's method list then holds
    // one entry instead of two.
    SetProductString(QStringLiteral("MV"));
    auto* second = new PersonInfo(&window);
    EXPECT_EQ(second->ui().EnergyCalculationMethod->count(), 1);
    // Load would fill the fixture's own pane, so the value is set and read by hand. Its method
    // index 1 lies beyond the one-entry list and ends up at 0.
    host->SetDataProperty(QStringLiteral("PersonInfo"),
                          PersonValue({1, "Male", 40.0f, 80.0f, 180.0f, "", false, "", 6000.0f, 1, QVariant()}));
    second->Update(host, false, false);
    EXPECT_EQ(second->ui().EnergyCalculationMethod->currentIndex(), 0);
}

TEST_F(PersonInfoStoreTest, InInterviewModeOnlyTheSexAndTheDateBoxRemain)
{
    // isVisible is true only when the parents are shown as well, so the window has to be on screen
    // before the controls are listed.
    window.show();
    // The mode is set before the load because the pane lays itself out while loading; going back
    // below needs another Update as well.
    host->Doc()->SetIsInterviewMode(true);
    Load(PersonValue({1, "Female", 30.0f, 65.0f, 165.0f, "", false, "", -32.0f, 1, QVariant()}));
    QStringList shown;
    for (QWidget* control : pane->findChildren<QWidget*>()) {
        // findChildren also returns nested widgets, such as the parts inside a combo box; the
        // parent check keeps the pane's direct children.
        if (control->isVisible() && control->parentWidget() == pane)
            shown.append(control->objectName());
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"DOB", "DOBLabel", "Label4", "Sex"}));
    EXPECT_EQ(ui().DOBLabel->text(), QStringLiteral("DOB:"));
    // In this mode the pane ends 50 units below the sex box instead of keeping its full height of
    // 3225.
    EXPECT_EQ(pane->Height(),
              ControlPlacement::Top(ui().Sex) + ControlPlacement::Height(ui().Sex) + 50);
    EXPECT_EQ(Stored()[8], kUnknownValue);
    window.resize(pane->size());
    TestSupport::SaveScreenshot(&window, QStringLiteral("PersonInfo-interview"));

    host->Doc()->SetIsInterviewMode(false);
    pane->Update(host, false, false);
    EXPECT_EQ(pane->Height(), 3225);
    EXPECT_TRUE(ui().RMRBox->isVisible()) << "the measured method outside interview mode";
}

TEST_F(PersonInfoStoreTest, DatesTakeDotsAndAreValidBetweenOneAnd119YearsBack)
{
    EXPECT_EQ(PersonInfo::str2date(QStringLiteral("1.2.1990")), PersonInfo::str2date(QStringLiteral("1/2/1990")));
    EXPECT_EQ(PersonInfo::str2date(QStringLiteral("1.2.1990")), QVariant(QDateTime(QDate(1990, 2, 1), QTime(0, 0))));
    // These are an empty text, a day that February lacks, too few parts, parts that are no
    // numbers, and too many parts.
    for (const char* noDate : {"", "31/2/1990", "1990", "a/b/c", "1/2/3/4"})
        EXPECT_TRUE(PersonInfo::str2date(QString::fromLatin1(noDate)).isNull()) << noDate;
    EXPECT_EQ(PersonInfo::Date2Str(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), QString());
    EXPECT_EQ(PersonInfo::Date2Str(QVariant()), QString());

    const int year = QDate::currentDate().year();
    struct Case {
        int yearsBack;
        bool valid;
    };
    // Calendar years are what counts: 1 June of last year is one year back even in January, when
    // fewer than twelve months have passed. This keeps the results the same on whatever day the
    // test runs.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{119, true}, Case{120, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.yearsBack);
        ui().DOB->setText(PersonInfo::Date2Str(QDateTime(QDate(year - c.yearsBack, 6, 1), QTime(0, 0))));
        EXPECT_EQ(pane->IsValidDOB(), c.valid);
        // A date out of range still counts as entered; only its validity is denied.
        EXPECT_TRUE(pane->IsDOB());
    }
    ui().DOB->setText(QStringLiteral("  "));
    EXPECT_FALSE(pane->IsDOB());
    EXPECT_FALSE(pane->IsValidDOB());
}

TEST_F(PersonInfoStoreTest, SetAgeWeightSexFillsTheBoxesAsTyping)
{
    struct Case {
        float age, weight, height;
        const char* gender;
        QStringList boxes;
        const char* sex;
    };
    // A -1 empties its box, so the 42 of the second case is gone in the third. The sex is taken
    // from "m" or "F" in either case, and an empty text leaves the list alone: the third case's
    // "Female" is the second's, so the order of the cases matters.
    for (const Case& c : {Case{-1, -1, -1, "m", {"", "", ""}, "Male"},
                          Case{42, 62.5f, 170, "F", {"42", "62.5", "170"}, "Female"},
                          Case{-1, 70, -1, "", {"", "70", ""}, "Female"}}) {
        SCOPED_TRACE(c.gender);
        pane->SetAgeWeightSex(c.age, c.weight, c.height, QString::fromLatin1(c.gender));
        EXPECT_EQ((QStringList{ui().Age->text(), ui().Weight->text(), ui().PHeight->text()}), c.boxes);
        EXPECT_EQ(ui().Sex->currentText(), QString::fromLatin1(c.sex));
        EXPECT_TRUE(pane->IsGender());
        // Filling the boxes this way counts as an edit, whereas a load leaves the pane not dirty.
        EXPECT_TRUE(pane->Dirty());
    }
}

}  // namespace
