/*
 * Feeds measure texts such as "cylinder 7 3" to ShapeParser and checks the volume, validity, shape
 * name and failed term it reports. SetMeasure does the parse and the getters then describe that
 * last parse, so each check follows a SetMeasure on the same parser. Two parameterised suites hold
 * tables, one for volumes and one for failures, and the plain tests cover reuse of a parser,
 * IsShape, named heights and very long texts. A volume of -32 stands for unknown throughout.
 */
#include "nutrition/ShapeParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Volumes are shown to two decimals.
double TwoDecimals(float v)
{
    // Widened to double before scaling, so that the rounded value matches the double literals of
    // the tables: 115.4535 becomes 11545.35, then 11545, then 115.45. The marker -32 passes
    // through unchanged.
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// One text and what a parse of it must report. Volume and validity are separate answers: "cube dk"
// is valid with an unknown volume, and "cylinder 7 thin" is valid with a volume of 0.
struct ShapeCase {
    const char* text;
    double volume;        // to two decimals; -32 unknown
    bool valid;
    // The first word as typed, even when it names no shape: "5" for "5 4 1", "bowl" for "bowl 5".
    const char* shapeName;
};

class ShapeParserVolume : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeParserVolume, GivesTheVolumeInMillilitresToTwoDecimals)
{
    const ShapeCase& c = GetParam();
    ShapeParser p;
    p.SetMeasure(QString::fromUtf8(c.text));
    EXPECT_EQ(p.measure(), QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(TwoDecimals(p.Volume()), c.volume);
    EXPECT_EQ(p.IsValid(), c.valid);
    EXPECT_EQ(p.ShapeName(), QString::fromUtf8(c.shapeName));
}

// Worked values: "cylinder 7 3" is 3.14159 x 3.5 x 3.5 x 3 = 115.45, the 7 being a diameter, and a
// trailing "cone" takes a third of it, 38.48. "block 10mm 2 3" turns 10 mm into 1 cm and gives 6.
// "wedge 10 4 2" is half of 10 x 4 x 2, while "slice 10 8 1" is the full product. "square 2 3"
// uses the 2 for both sides: 2 x 2 x 3 = 12.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeParserVolume,
    testing::Values(ShapeCase{"cylinder 7 3", 115.45, true, "cylinder"},
                    ShapeCase{"cylinder 7 3 cone", 38.48, true, "cylinder"},
                    ShapeCase{"5x4x1cm", 20, true, "5"},
                    ShapeCase{"5 4 1", 20, true, "5"},
                    ShapeCase{"grid 5 4 1", 20, true, "grid"},
                    ShapeCase{"block 10mm 2 3", 6, true, "block"},
                    ShapeCase{"block 10 mm 2 3", 6, true, "block"},
                    ShapeCase{"cube 2", 8, true, "cube"},
                    ShapeCase{"cube dk", -32, true, "cube"},
                    ShapeCase{"wedge 10 c 2", 51.14, true, "wedge"},
                    ShapeCase{"wedge 10 4 2", 40, true, "wedge"},
                    ShapeCase{"10 c 2", 51.14, true, "10"},
                    ShapeCase{"slice 10 c 2", 51.14, true, "slice"},
                    ShapeCase{"slice 10 8 1", 80, true, "slice"},
                    // 3.14159 x 3.65 x 3.65 x 2
                    ShapeCase{"r3 2", 83.71, true, "r3"},
                    // 4/3 x 3.14159 x 3.8^3, and half of it
                    ShapeCase{"sphere c", 229.85, true, "sphere"},
                    ShapeCase{"hemisphere c", 114.92, true, "hemisphere"},
                    ShapeCase{"cylinder 7 3; cooked", 115.45, true, "cylinder"},
                    ShapeCase{"square 2 3", 12, true, "square"},
                    ShapeCase{"cone 2 3", 3.14, true, "cone"},
                    // nothing sets the height of "thin" yet
                    ShapeCase{"cylinder 7 thin", 0, true, "cylinder"},
                    ShapeCase{"cube", -32, false, "cube"},
                    ShapeCase{"bowl 5", -32, false, "bowl"},
                    ShapeCase{"cap 5", -32, false, "cap"},
                    ShapeCase{"", -32, false, ""}));

// A text that must fail, with the term the parser stopped at. In each row exactly one of the two
// flags is set: missing when the term has no value, invalid when a word stands there but cannot be
// read.
struct FailureCase {
    const char* text;
    const char* term;
    bool missing;
    bool invalid;
};

class ShapeParserFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ShapeParserFailure, NamesTheTermThatFailed)
{
    const FailureCase& c = GetParam();
    ShapeParser p;
    p.SetMeasure(QString::fromUtf8(c.text));
    EXPECT_FALSE(p.IsValid());
    EXPECT_EQ(p.LasttTermParsed(), QString::fromUtf8(c.term));
    EXPECT_EQ(p.IsLastTermMissing(), c.missing);
    EXPECT_EQ(p.IsLastTermInValid(), c.invalid);
}

// "ring r 2" counts as missing, because the "r" comes without its number, while "ring r8 2" has
// one that is refused. An unknown shape word fails at the term "name", and an empty text fails
// before there is any term to name.
INSTANTIATE_TEST_SUITE_P(Terms, ShapeParserFailure,
                         testing::Values(FailureCase{"cube", "length", true, false},
                                         FailureCase{"cube abc", "length", false, true},
                                         FailureCase{"ring r8 2", "diameter", false, true},
                                         FailureCase{"ring r 2", "diameter", true, false},
                                         FailureCase{"bowl 5", "name", false, true},
                                         FailureCase{"block 1 abc", "width", false, true},
                                         FailureCase{"wedge q 4 2", "length (radius)", false, true},
                                         FailureCase{"", "", true, false}));

// The first parse leaves a missing "length" behind; the second must clear the term and the flag as
// well as set the volume, or a reused parser would report an old failure.
TEST(ShapeParserTest, ANewParseReplacesTheLastOne)
{
    ShapeParser p;
    p.SetMeasure(QStringLiteral("cube"));
    p.SetMeasure(QStringLiteral("cube 2"));
    EXPECT_TRUE(p.IsValid());
    EXPECT_TRUE(p.LasttTermParsed().isEmpty());
    EXPECT_FALSE(p.IsLastTermMissing());
    EXPECT_FLOAT_EQ(p.Volume(), 8.0f);
}

// Case, a plural ending and a comma after the word do not matter, but the position does: "big
// cube" is no shape. Bare sizes such as "5 4 1" are none here either, although SetMeasure reads
// them.
TEST(ShapeParserTest, TheFirstWordDecidesWhetherTextIsAShape)
{
    struct Case {
        const char* text;
        bool plain;
        bool study;  // with IsVollarnAdjust
    };
    const Case cases[] = {
        {"Cylinder,7,3", true, true}, {"cylinders", true, true}, {"slice 2", false, true},
        {"pieces 2", false, true},    {"5 4 1", false, false},   {"r3 2", false, false},
        {"", false, false},           {" , ", false, false},     {"cup", false, false},
        {"big cube", false, false},
    };
    for (const Case& c : cases) {
        ShapeParser p;
        // A known parse to start from, so that the volume check below shows whether IsShape
        // disturbed it.
        p.SetMeasure(QStringLiteral("cube 2"));
        EXPECT_EQ(p.IsShape(QString::fromUtf8(c.text)), c.plain) << c.text;
        // The plain answer has to be asked for before this, since the switch stays on for the rest
        // of the parser's life here. It adds "slice" and "pieces" to the accepted words.
        p.SetIsVollarnAdjust(true);
        EXPECT_EQ(p.IsShape(QString::fromUtf8(c.text)), c.study) << c.text;
        EXPECT_FLOAT_EQ(p.Volume(), 8.0f) << "IsShape leaves the last parse alone";
    }
}

TEST(ShapeParserTest, HeightsOfThinAndThickAndLetters)
{
    ShapeParser p;
    // The second height is that of "thin" and the third that of "thick": 2 x 3 x 2 = 12 for THICK
    // in either case of letters, and 2 x 3 x 0.5 = 3 for thin.
    p.SetHeights(1.0f, 0.5f, 2.0f);
    p.SetMeasure(QStringLiteral("grid 2 3 THICK"));
    EXPECT_FLOAT_EQ(p.Volume(), 12.0f);
    p.SetMeasure(QStringLiteral("grid 2 3 thin"));
    EXPECT_FLOAT_EQ(p.Volume(), 3.0f);
    EXPECT_FLOAT_EQ(ShapeParser::ParseLetterValue(QStringLiteral("A")), 4.4f);
    EXPECT_FLOAT_EQ(ShapeParser::ParseLetterValue(QStringLiteral("h")), 5.0f);
    // A letter without a size gives the unknown marker, not 0.
    EXPECT_FLOAT_EQ(ShapeParser::ParseLetterValue(QStringLiteral("i")), -32.0f);
}

}  // namespace

// Measure texts typed or imported with a long run of "x" or of blanks before
// "mm": each is read like its short form ("block 10mm 2 3" is 1 x 2 x 3 cm).
TEST(ShapeParserTest, LongRunsOfBlanksOrXBeforeMillimetresReadLikeTheShortForm)
{
    struct Case {
        const char* name;
        // A QString and not a char pointer, as the long texts are put together at run time.
        QString text;
        double volume;
        bool valid;
        const char* shapeName;
    };
    const QString blanks(5000, QLatin1Char(' '));
    const QString xs(5000, QLatin1Char('x'));
    // A run made only of "x" or blanks leaves no word at all, so the name is empty; with "mm"
    // behind it, "mm" is left as the first word and is no shape.
    const Case cases[] = {
        {"blanks before mm", QStringLiteral("block 10") + blanks + QStringLiteral("mm 2 3"), 6, true, "block"},
        {"x before mm", QStringLiteral("block 10") + xs + QStringLiteral("mm 2 3"), 6, true, "block"},
        {"X before MM", QStringLiteral("block 10") + xs.toUpper() + QStringLiteral("MM 2 3"), 6, true, "block"},
        // 2 cm on every side
        {"blanks before a last mm", QStringLiteral("cube 20") + blanks + QStringLiteral("mm"), 8, true, "cube"},
        {"x between the sides", QStringLiteral("5") + xs + QStringLiteral("4x1cm"), 20, true, "5"},
        {"only x", QString(20000, QLatin1Char('x')), -32, false, ""},
        {"only blanks", QString(20000, QLatin1Char(' ')), -32, false, ""},
        {"blanks then mm", QString(20000, QLatin1Char(' ')) + QStringLiteral("mm"), -32, false, "mm"},
        {"x then mm", QString(20000, QLatin1Char('x')) + QStringLiteral("mm"), -32, false, "mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeParser p;
        p.SetMeasure(c.text);
        EXPECT_EQ(p.measure(), c.text);
        EXPECT_DOUBLE_EQ(TwoDecimals(p.Volume()), c.volume);
        EXPECT_EQ(p.IsValid(), c.valid);
        EXPECT_EQ(p.ShapeName(), QString::fromUtf8(c.shapeName));
    }
}
