// The country-of-origin control of the label editor.

#include "labelling/CountryOfOriginComboBox.h"

#include "core/KvError.h"
#include "core/TextDictionary.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the control through its two drop-downs, an editable country and a fixed list of statement
// types, and checks the statement put together from them. The type is the position in its list,
// from 0 to 8, and no selection reads as 0 too. Most tests set values through the setters and read
// them back; the keyboard test goes through the drop-downs themselves and counts Changed signals.
QStringList CountryEntries(const CountryOfOriginComboBox& control)
{
    QStringList entries;
    for (int i = 0; i < control.CountryDD()->count(); ++i)
        entries.append(control.CountryDD()->itemText(i));
    return entries;
}

TEST(CountryOfOriginComboBox, ANewControlShowsAustraliaWithNoStatementType)
{
    CountryOfOriginComboBox control;
    EXPECT_EQ(control.Country(), QStringLiteral("Australia"));
    EXPECT_EQ(CountryEntries(control), (QStringList{"Australia", "New Zealand"}));
    // Nothing is selected at first, yet the type reads 0, just as it does with "-" selected at
    // position 0. Only the index tells the two apart.
    EXPECT_EQ(control.StatementTypeDD()->currentIndex(), -1);
    EXPECT_EQ(control.StatementType(), 0);
    EXPECT_EQ(control.CountryOfOrigin(), 0);
    EXPECT_EQ(control.CountryOfOriginStatement(), QString());
    QStringList types;
    for (int i = 0; i < control.StatementTypeDD()->count(); ++i)
        types.append(control.StatementTypeDD()->itemText(i));
    EXPECT_EQ(types, (QStringList{"-", "Made in", "Made In - Local & Imported", "Made In - Imported & Local",
                                  "Packaged In", "Packaged In - Local & Imported", "Packaged In - Imported & Local",
                                  "Grown In", "Product Of"}));
    EXPECT_TRUE(control.CountryDD()->isEditable());
    EXPECT_FALSE(control.StatementTypeDD()->isEditable());
}

TEST(CountryOfOriginComboBox, WritingTheStatementType)
{
    // The two setters treat numbers outside the list differently. SetStatementType clears the
    // selection for both 9 and -1, whereas SetCountryOfOriginType takes -1 as the "-" entry at
    // position 0 and raises an error for 9.
    const struct {
        const char* name;
        std::function<void(CountryOfOriginComboBox&)> write;
        int selected;
        int32_t read;
    } cases[] = {
        {"StatementType 4", [](CountryOfOriginComboBox& c) { c.SetStatementType(4); }, 4, 4},
        {"StatementType 9", [](CountryOfOriginComboBox& c) { c.SetStatementType(9); }, -1, 0},
        {"StatementType -1", [](CountryOfOriginComboBox& c) { c.SetStatementType(-1); }, -1, 0},
        {"CountryOfOriginType -1", [](CountryOfOriginComboBox& c) { c.SetCountryOfOriginType(-1); }, 0, 0},
        {"CountryOfOriginType 8", [](CountryOfOriginComboBox& c) { c.SetCountryOfOriginType(8); }, 8, 8},
    };
    for (const auto& c : cases) {
        CountryOfOriginComboBox control;
        // Starts from a type that no case expects, so a write that was simply ignored would show
        // up as 2.
        control.SetStatementType(2);
        c.write(control);
        EXPECT_EQ(control.StatementTypeDD()->currentIndex(), c.selected) << c.name;
        EXPECT_EQ(control.StatementType(), c.read) << c.name;
        EXPECT_EQ(control.CountryOfOrigin(), c.read) << c.name;
    }
    CountryOfOriginComboBox control;
    control.SetStatementType(3);
    // The refused write must leave the earlier type standing.
    EXPECT_EQ(TestSupport::ErrorOf([&] { control.SetCountryOfOriginType(9); }), 380);
    EXPECT_EQ(control.StatementType(), 3);
}

TEST(CountryOfOriginComboBox, TheCountriesOfferedAndTheCountryShown)
{
    // The dictionaries are declared outside the table because the cases hold pointers to them.
    TextDictionary none;
    TextDictionary france;
    france.Add(QStringLiteral("FR"), QStringLiteral("France"));
    TextDictionary two;
    two.Add(QStringLiteral("Fiji"), QStringLiteral("Fiji"));
    two.Add(QStringLiteral("Samoa"), QStringLiteral("Samoa"));
    // No dictionary and an empty one both give the two default countries. Otherwise the entries
    // replace the defaults and show the dictionary's values, not its keys: the key FR is listed as
    // "France".
    const struct {
        const char* name;
        const TextDictionary* countries;
        QStringList entries;
    } cases[] = {
        {"none", nullptr, {"Australia", "New Zealand"}},
        {"an empty dictionary", &none, {"Australia", "New Zealand"}},
        {"France alone", &france, {"France"}},
        {"two, in order", &two, {"Fiji", "Samoa"}},
    };
    for (const auto& c : cases) {
        CountryOfOriginComboBox control;
        // The country is set before the list is filled, to show that refilling keeps a shown
        // country that is not among the new entries.
        control.SetCountry(QStringLiteral("Tasmania"));
        control.SetCountries(c.countries);
        EXPECT_EQ(CountryEntries(control), c.entries) << c.name;
        EXPECT_EQ(control.Country(), QStringLiteral("Tasmania")) << c.name;
        control.SetCountry(QStringLiteral("Norfolk Island"));
        EXPECT_EQ(control.Country(), QStringLiteral("Norfolk Island")) << c.name;
    }
}

TEST(CountryOfOriginComboBox, TheStatementForEachType)
{
    // An empty country is written as "-" in the statement, so type 1 gives "Made in -". Type 0
    // gives no statement even with a country set.
    const struct {
        int32_t type;
        const char* country;
        const char* statement;
    } cases[] = {
        {0, "Australia", ""},
        {1, "Australia", "Made in Australia"},
        {1, "", "Made in -"},
        {2, "", "Made in - from Local and Imported Ingredients"},
        {3, "New Zealand", "Made in New Zealand from Imported and Local Ingredients"},
        {4, "Fiji", "Packaged in Fiji"},
        {5, "Fiji", "Packaged in Fiji from Local and Imported Ingredients"},
        {6, "Fiji", "Packaged in Fiji from Imported and Local Ingredients"},
        {7, "Tasmania", "Grown in Tasmania"},
        {8, "France", "Product of France"},
    };
    // The control is shared by all rows, so each row writes both the country and the type before
    // it reads the statement.
    CountryOfOriginComboBox control;
    for (const auto& c : cases) {
        control.SetCountry(QString::fromLatin1(c.country));
        control.SetStatementType(c.type);
        EXPECT_EQ(control.CountryOfOriginStatement(), QString::fromLatin1(c.statement)) << c.type << c.country;
    }
}

TEST(CountryOfOriginComboBox, EachKeystrokeAndEachPickRaisesChanged)
{
    QWidget host;
    auto* control = new CountryOfOriginComboBox(&host);
    control->Move(0, 0, 3000, 700);
    host.show();
    QSignalSpy changed(control, &CountryOfOriginComboBox::Changed);
    // With the old text selected the first key replaces "Australia" instead of adding to it. Each
    // of the four letters then raises Changed once.
    control->CountryDD()->lineEdit()->selectAll();
    QTest::keyClicks(control->CountryDD()->lineEdit(), QStringLiteral("Fiji"));
    EXPECT_EQ(control->Country(), QStringLiteral("Fiji"));
    EXPECT_EQ(changed.count(), 4);
    control->StatementTypeDD()->setFocus();
    // The first Down goes from no selection to "-". Changed is raised although the type reads 0
    // before and after, so a listener cannot take the signal to mean a new type.
    QTest::keyClick(control->StatementTypeDD(), Qt::Key_Down);
    EXPECT_EQ(changed.count(), 5);
    EXPECT_EQ(control->StatementType(), 0);
    QTest::keyClick(control->StatementTypeDD(), Qt::Key_Down);
    EXPECT_EQ(changed.count(), 6);
    EXPECT_EQ(control->CountryOfOriginStatement(), QStringLiteral("Made in Fiji"));
    // A pick of a listed country with the keyboard.
    control->CountryDD()->setFocus();
    // Typing "Fiji" left the list's position on Australia, the first entry, so Down lands on New
    // Zealand and replaces the typed text.
    QTest::keyClick(control->CountryDD(), Qt::Key_Down);
    EXPECT_EQ(control->Country(), QStringLiteral("New Zealand"));
    EXPECT_EQ(changed.count(), 7);
    // The type drop-down has to begin within the control's height, or it would be cut off from
    // view.
    EXPECT_LT(control->StatementTypeDD()->geometry().top(), control->height());
    TestSupport::SaveScreenshot(&host, QStringLiteral("CountryOfOriginComboBox"));
}

TEST(CountryOfOriginComboBox, DisableUIDisablesBothDropDowns)
{
    CountryOfOriginComboBox control;
    control.DisableUI();
    EXPECT_FALSE(control.CountryDD()->isEnabled());
    EXPECT_FALSE(control.StatementTypeDD()->isEnabled());
}

}  // namespace
