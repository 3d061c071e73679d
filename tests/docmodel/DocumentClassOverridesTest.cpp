// Measures, nutrient overrides and the calculation mappings of the nutrient
// groups: the rows a save stores and what an open makes of rows, those
// written by other programs included.

#include "DocumentChildRows.h"
#include "core/VariantConvert.h"
#include "core/WER.h"

#include <functional>

using namespace DocModelTest;

namespace {

// Checks the measures, nutrient overrides and calculation mappings of one document by comparing
// its rows with its list values. Most tests set a value on doc, save it, read the rows back as
// text and reopen the document; others insert rows by SQL to try what a save doesn't write. The
// list values are parallel arrays counted from 1, so List builds them with a filler at index 0. An
// unknown amount is -32 in these lists and NULL in the rows.
class DocumentOverridesTest : public DocumentChildRowsTest
{
protected:
    // A list value of version 1 whose entries 1 to n are the items given.
    static QVariant List(int firstKind, const QVariantList& first, int secondKind, const QVariantList& second,
                         const QStringList* third)
    {
        // Each inner array starts with a filler so that entry n stands at index n: ids {203, 204}
        // become {0, 203, 204}. The filler has the type of its array, an empty text for names or 0
        // for numbers, because whole lists are compared with what an open returns.
        QVariantList outer = {QVariant::fromValue<int16_t>(1),
                              Value(Array(firstKind, QVariantList{firstKind == VariantKind::Text ? QVariant(QString())
                                                                                                 : QVariant(0)} +
                                                         first)),
                              Value(Array(secondKind, QVariantList{0.0f} + second))};
        // Without notes the outer array ends after its third element. This lets a test save the
        // shorter form and see what an open makes of it.
        if (third) {
            QVariantList notes = {QString()};
            for (const QString& note : *third)
                notes.append(note);
            outer.append(Value(Array(VariantKind::Text, notes)));
        }
        return Value(Array(VariantKind::Variant, outer));
    }

    static QVariantList Singles(const QList<float>& values)
    {
        QVariantList list;
        for (float v : values)
            list.append(v);
        return list;
    }
};

// Amounts from 0 up go to Value as they are. A word code is negated into Status, so -4 is stored
// as 4 and opens as -4 again. The cases -37 and -32 leave both columns NULL, so the round trip
// loses the difference: -37 comes back as -32.
TEST_F(DocumentOverridesTest, OverridesStoreAmountsInValueAndWordCodesInStatus)
{
    struct Case {
        const char* reason;
        int32_t nutrient;
        float value;
        QString note;
        QString stored;  // Value|Status|Note
        float opened;
    };
    const Case cases[] = {
        {"Yes", 1, -1.0f, QStringLiteral("checked "), QStringLiteral("NULL|1|checked"), -1.0f},
        {"Trace", 2, -4.0f, QString(), QStringLiteral("NULL|4|NULL"), -4.0f},
        {"a lower bound", 3, -37.0f, QString(), QStringLiteral("NULL|NULL|NULL"), -32.0f},
        {"unknown", 4, -32.0f, QString(), QStringLiteral("NULL|NULL|NULL"), -32.0f},
        {"zero is an amount", 5, 0.0f, QString(), QStringLiteral("0|NULL|NULL"), 0.0f},
        {"an amount", 6, 12.5f, QString(), QStringLiteral("12.5|NULL|NULL"), 12.5f},
    };
    // The cases are turned into the three parallel lists that one save takes, so all six go
    // through the same save and open.
    QVariantList ids, values;
    QStringList notes;
    for (const Case& c : cases) {
        ids.append(c.nutrient);
        values.append(c.value);
        notes.append(c.note);
    }
    doc.SetDataProperty(QStringLiteral("Overrides"), List(VariantKind::Long, ids, VariantKind::Single, values, &notes));
    ASSERT_TRUE(Save());
    // The nutrients are numbered 1 to 6 in case order, so sorting by Nutrient puts the row of case
    // i on line i of the output.
    const QStringList stored =
        Cli(QStringLiteral("SELECT Value, Status, Note FROM DocNutrients WHERE Id=700 ORDER BY Nutrient")).split(QLatin1Char('\n'));
    const QVariant opened = Reopened(u"Overrides");
    // The loop indexes stored by case, so a missing row has to end the test here rather than read
    // past the end.
    ASSERT_EQ(stored.size(), static_cast<qsizetype>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].reason);
        const int32_t k = static_cast<int32_t>(i) + 1;
        EXPECT_EQ(stored[k - 1], cases[i].stored);
        EXPECT_EQ(At(At(opened, 1), k), QVariant(cases[i].nutrient));
        EXPECT_EQ(At(At(opened, 2), k), QVariant(cases[i].opened));
        // A note loses its trailing blank on the way, and a NULL note opens as an empty text, so
        // both sides compare as trimmed text.
        EXPECT_EQ(At(At(opened, 3), k), QVariant(VariantConvert::Trim(cases[i].note)));
    }
    EXPECT_EQ(At(opened, 0), QVariant::fromValue<int16_t>(1));
}

// A list saved with three elements opens with four: the notes array comes back with its filler and
// one empty text for each of the two overrides. Code that reads notes can then index them like the
// other arrays.
TEST_F(DocumentOverridesTest, OverridesWithoutNotesStoreNone)
{
    doc.SetDataProperty(QStringLiteral("Overrides"),
                        List(VariantKind::Long, {203, 204}, VariantKind::Single, Singles({1.5f, 2.0f}), nullptr));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Nutrient, Note FROM DocNutrients WHERE Id=700 ORDER BY Nutrient")),
              QStringLiteral("203|NULL\n204|NULL"));
    const QVariant opened = Reopened(u"Overrides");
    EXPECT_EQ(At(opened, 3), Value(Array(VariantKind::Text, {QString(), QString(), QString()})));
}

// Value decides first and Status counts only when Value is NULL. Value 12 with Status 1 opens as
// 12, while Status 2.4 alone is rounded to 2 and negated to -2. A negative Value isn't taken for a
// word code: -5 opens as -32.
TEST_F(DocumentOverridesTest, RowsOfOtherProgramsOpenByTheirAmountFirst)
{
    struct Case {
        const char* reason;
        QVariant value;
        QVariant status;
        float opened;
    };
    const Case cases[] = {
        {"an amount wins over a status", 12, 1, 12.0f},
        {"a negative value without a status is unknown", -5, QVariant(), -32.0f},
        {"a status rounds to a whole word code", QVariant(), 2.4, -2.0f},
        {"nothing at all", QVariant(), QVariant(), -32.0f},
    };
    int32_t nutrient = 1;
    // The rows go in by SQL because a save never pairs an amount with a status in the cases above.
    // Nutrients 1 to 4 follow the case order, which the index i + 1 below relies on.
    for (const Case& c : cases)
        Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value, Status) VALUES (700, ?, ?, ?)"),
                {nutrient++, c.value, c.status});
    const QVariant opened = Reopened(u"Overrides");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].reason);
        EXPECT_EQ(At(At(opened, 2), static_cast<int32_t>(i) + 1), QVariant(cases[i].opened));
    }
}

TEST_F(DocumentOverridesTest, OverrideRowsWithoutANutrientAreLeftOutWithAWarning)
{
    StartLog();
    Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (700, NULL, 1)"));
    Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (700, 203, 2)"));
    const QVariant opened = Reopened(u"Overrides");
    // The row without a nutrient must be missing from every parallel array. Nutrient 203 is entry
    // 1, and its amount 2 has to be entry 1 as well; a gap in one array alone would pair amounts
    // with the wrong nutrients.
    EXPECT_EQ(At(opened, 1), Value(Array(VariantKind::Long, {0, 203})));
    EXPECT_EQ(At(At(opened, 2), 1), QVariant(2.0f));
    EXPECT_TRUE(LogText().contains(QStringLiteral("A row of DocNutrients of document 700 names no nutrient (Null)")));
}

// A weight of -32 is stored as NULL and opens as -32. Names and descriptions lose their trailing
// blanks, so "cup " is stored and reopened as "cup". The lists are compared whole, filler entries
// and version included.
TEST_F(DocumentOverridesTest, MeasuresStoreTheirWeightsAsAmounts)
{
    const QStringList descriptions = {QStringLiteral("heaped "), QString()};
    doc.SetDataProperty(QStringLiteral("Measures"),
                        List(VariantKind::Text, {QStringLiteral("cup "), QStringLiteral("slice")}, VariantKind::Single,
                             Singles({250.0f, -32.0f}), &descriptions));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Measure, EPWeight, Description FROM DocMeasures WHERE Id=700 ORDER BY Measure")),
              QStringLiteral("cup|250|heaped\nslice|NULL|NULL"));
    const QStringList trimmed = {QStringLiteral("heaped"), QString()};
    EXPECT_EQ(Reopened(u"Measures"), List(VariantKind::Text, {QStringLiteral("cup"), QStringLiteral("slice")},
                                          VariantKind::Single, Singles({250.0f, -32.0f}), &trimmed));
}

// A measure is known by its name, compared without regard to case or trailing blanks. A refused
// save shows one message and leaves DocMeasures empty, not filled up to the faulty entry.
TEST_F(DocumentOverridesTest, MeasuresWithoutANameOrOfOneNameAreRefusedByName)
{
    const QStringList descriptions = {QString(), QString()};
    // A first save without measures has to succeed, so that the refusals below come from the
    // measures and not from the rest of the document.
    ASSERT_TRUE(Save());
    struct Case {
        const char* reason;
        QVariantList names;
        const char* told;
    };
    // The first message counts measures from 1, as the lists do. In the second case "Cup " and
    // "cup" clash, and the message quotes the later spelling.
    const Case cases[] = {
        {"a name of blanks", {QStringLiteral("cup"), QStringLiteral("  ")}, "Measure 2 of the document has no name."},
        {"one name in two cases", {QStringLiteral("Cup "), QStringLiteral("cup")},
         "The document has two measures named \"cup\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        doc.SetDataProperty(QStringLiteral("Measures"),
                            List(VariantKind::Text, c.names, VariantKind::Single, Singles({1.0f, 2.0f}), &descriptions));
        // Cleared for each case, so that the count of 1 below covers this save alone.
        messages.Clear();
        EXPECT_FALSE(Save());
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_TRUE(messages.Last().text.contains(QString::fromLatin1(c.told))) << messages.Last().text.toStdString();
        EXPECT_EQ(Count(QStringLiteral("DocMeasures")), 0);
    }
    doc.SetDataProperty(QStringLiteral("Measures"), List(VariantKind::Text, {QStringLiteral(" cup"), QStringLiteral("cup")},
                                                         VariantKind::Single, Singles({1.0f, 2.0f}), &descriptions));
    EXPECT_TRUE(Save());  // a leading blank makes another name
}

// No rows doesn't mean no value. Both lists open with their version and three arrays that hold
// just the filler, so a reader can go from 1 to n with n = 0 and needs no check for a missing
// list.
TEST_F(DocumentOverridesTest, ADocumentWithoutMeasuresOrOverridesOpensWithEmptyLists)
{
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocMeasures"), QStringLiteral("Id=700")), 0);
    EXPECT_EQ(Count(QStringLiteral("DocNutrients"), QStringLiteral("Id=700")), 0);
    const QStringList none;
    EXPECT_EQ(Reopened(u"Measures"), List(VariantKind::Text, {}, VariantKind::Single, {}, &none));
    // Overrides is read without another open because Reopened has already loaded doc.
    EXPECT_EQ(doc.DataProperty(u"Overrides"), List(VariantKind::Long, {}, VariantKind::Single, {}, &none));
}

// ---- Calculation mappings -----------------------------------------------------------------

TEST_F(DocumentOverridesTest, OnlyGroupsWithAMethodHaveRowsAndOnlyMethodOneKeepsAFood)
{
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocOverrideMappings")), 0);
    ASSERT_TRUE(OpenDoc(kDocument));
    // The group codes are single bits from 2 to 32. Groups without a row read as method 0 and an
    // empty food.
    for (int32_t group : {2, 4, 8, 16, 32}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(doc.CalcMethod2(group), 0);
        EXPECT_EQ(doc.MappedToID2(group), QString());
    }

    // Each group tries another pair of method and food. Group 8 has a food that its method 2
    // doesn't keep, and group 16 has a food but method 0, so it gets no row at all.
    doc.SetCalcMethod2(2, 1);  // no food
    doc.SetCalcMethod2(4, 1);
    doc.SetMappedToID2(4, QStringLiteral("12:345  "));
    doc.SetCalcMethod2(8, 2);
    doc.SetMappedToID2(8, QStringLiteral("678"));
    doc.SetMappedToID2(16, QStringLiteral("679"));  // method 0
    doc.SetCalcMethod2(32, 3);
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Type, CalculationMethod, MapFoodID FROM DocOverrideMappings "
                                 "WHERE DocID=700 ORDER BY Type")),
              QStringLiteral("2|1|NULL\n4|1|12:345\n8|2|NULL\n32|3|NULL"));

    // Only an open shows that the foods of groups 8 and 16 are really gone, since they were set on
    // doc before the save.
    ASSERT_TRUE(OpenDoc(kDocument));
    EXPECT_EQ(doc.CalcMethod2(4), 1);
    EXPECT_EQ(doc.MappedToID2(4), QStringLiteral("12:345"));
    EXPECT_EQ(doc.MappedToID2(8), QString());
    EXPECT_EQ(doc.CalcMethod2(16), 0);
    EXPECT_EQ(doc.MappedToID2(16), QString());
    EXPECT_EQ(doc.GICalcMethod(), 1);
    // The GI properties are another way to the pair of group 2, which was saved with method 1 and
    // no food.
    EXPECT_EQ(doc.CalcMethod2(2), doc.GICalcMethod());
    EXPECT_EQ(doc.MappedGIToID(), QString());
}

// Setting group 1 changes CalcMethod and MappedToID, which are saved with the document itself and
// not in DocOverrideMappings. The getters by group refuse code 1, so callers must read that pair
// through its own properties.
TEST_F(DocumentOverridesTest, GroupOneIsTheWholeDocumentsPairAndWrittenOnly)
{
    doc.SetCalcMethod2(1, 1);
    doc.SetMappedToID2(1, QStringLiteral("678"));
    EXPECT_EQ(doc.CalcMethod(), 1);
    EXPECT_EQ(doc.MappedToID(), QStringLiteral("678"));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocOverrideMappings")), 0);
    EXPECT_EQ(Stored(kDocument, QStringLiteral("MapTo")), QVariant(QStringLiteral("678")));

    struct Case {
        const char* reason;
        std::function<void()> call;
        const char* signature;
    };
    // Each signature ends with the code that was passed, such as 3 or 64. Group 1 has a tag of its
    // own, apart from the codes that are no group.
    const Case cases[] = {
        {"reading the method of group 1", [this] { doc.CalcMethod2(1); }, "F-DBC1111381-1"},
        {"reading the food of group 1", [this] { doc.MappedToID2(1); }, "F-DBC1111381-1"},
        {"reading a code that is no group", [this] { doc.CalcMethod2(3); }, "F-DBC943438-3"},
        {"reading a code beyond the groups", [this] { doc.MappedToID2(64); }, "F-DBC943438-64"},
        {"writing a code that is no group", [this] { doc.SetCalcMethod2(64, 1); }, "F-DBC943438-64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TestSupport::ResetRuntime();
        // The end of the process arrives here as an exception, which lets the loop go on to the
        // next case.
        EXPECT_THROW(c.call(), TestSupport::ProcessEnded);
        EXPECT_TRUE(WER::Signature().endsWith(QString::fromLatin1(c.signature))) << WER::Signature().toStdString();
    }
}

// Of types 64, 1 and 8 only the last is taken over. The row of type 1 must not reach the whole
// document's pair, so CalcMethod stays 0 although that row says 1.
TEST_F(DocumentOverridesTest, RowsOfNoGroupAreLeftOutWithAWarning)
{
    StartLog();
    for (const auto& [type, method] : {std::pair{64, 2}, std::pair{1, 1}, std::pair{8, 3}})
        Execute(QStringLiteral("INSERT INTO DocOverrideMappings (DocID, Type, CalculationMethod) VALUES (700, ?, ?)"),
                {type, method});
    ASSERT_TRUE(OpenDoc(kDocument));
    EXPECT_EQ(doc.CalcMethod2(8), 3);
    EXPECT_EQ(doc.CalcMethod(), 0);
    const QString log = LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("Document 700 has a calculation mapping of type 64")));
    // The comma closes the number, so a warning about a type such as 16 wouldn't pass for this
    // one.
    EXPECT_TRUE(log.contains(QStringLiteral("Document 700 has a calculation mapping of type 1,")));
    // Saving replaces the document's mappings with those it holds, so the rows that were left out
    // on opening are gone from the table afterwards.
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Type FROM DocOverrideMappings WHERE DocID=700")), QStringLiteral("8"));
}

}  // namespace
