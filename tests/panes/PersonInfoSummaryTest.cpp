// The person details pane's one-line summary of its person.

#include "panes/PersonInfo.h"

#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The defaults describe an untouched pane, so a case names just the entries up to the last one it
// needs. A pregnancy of -1 means nothing is selected in the list.
struct Entries {
    const char* sex = "";
    const char* age = "";
    const char* weight = "";
    const char* height = "";
    int pregnancy = -1;
    bool lactating = false;
    const char* activity = "";
    int method = 0;
    const char* rmr = "";
};

TEST(PersonInfoSummaryTest, TheLineNamesWhatIsEntered)
{
    TestSupport::ResetRuntime();
    struct Case {
        Entries entries;
        const char* line;
    };
    // An RMR of 6000 is left out under method 0, and pregnancy index 0 adds nothing to the line. A
    // typed factor stands before "Activity" as a level's name would. The two spaces before
    // "measured" are part of the expected text.
    const Case cases[] = {
        {{"Female", "30", "65", "165", 2, true, "Light", 1, "5500"},
         "Female, 30years, 65kg, 165cm, Trimester 2, Lactating, Light Activity,  measured RMR is 5500 kJ"},
        {{}, ""},
        {{"", "40"}, "40years"},
        {{"Male", " 40 ", "80", "", -1, false, "", 0, "6000"}, "Male, 40years, 80kg"},
        {{"Female", "", "", "", 0, false, "1.6"}, "Female, 1.6 Activity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new pane for each case keeps the previous person's entries out of the line.
        PersonInfo pane;
        const PersonInfo::Controls& ui = pane.ui();
        const Entries& e = c.entries;
        ui.Sex->setCurrentIndex(ui.Sex->findText(QString::fromLatin1(e.sex)));
        ui.Age->setText(QString::fromLatin1(e.age));
        ui.Weight->setText(QString::fromLatin1(e.weight));
        ui.PHeight->setText(QString::fromLatin1(e.height));
        ui.Pregnancy->setCurrentIndex(e.pregnancy);
        ui.IsLactating->setChecked(e.lactating);
        ui.EENAme->setEditText(QString::fromLatin1(e.activity));
        ui.EnergyCalculationMethod->setCurrentIndex(e.method);
        ui.RMRBox->setEditText(QString::fromLatin1(e.rmr));
        EXPECT_EQ(pane.PersonDetails(), QString::fromLatin1(c.line));
        EXPECT_EQ(pane.PersonDetails2(), QString::fromLatin1(c.line));
        // The summary itself trims the box, " 40 " becoming "40", so this check has to follow the
        // calls above.
        EXPECT_EQ(ui.Age->text(), QString::fromLatin1(e.age).trimmed()) << "the age box is trimmed";
    }
}

}  // namespace
