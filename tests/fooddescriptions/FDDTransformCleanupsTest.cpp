// The clean-ups of the term paths: don't-know and "other" terms, ampersands,
// empty and lone "&" terms, duplicates, less detailed names, the "cm cubed"
// measure, and the three routines no operation calls.

#include "FDDTransformFixture.h"

namespace {

using namespace FDDTest;

// Each test builds a small database, runs one or two clean-ups of the transforms object on it, and
// reads names, folders or rows back. A name is a list of terms separated by commas, so most rules
// hang on where a comma stands. The fixture opens the file through fdd and hands out the same
// database as db, so the reads see what the clean-up has just written; a test must therefore open
// first, then call, then check. NameCase feeds two parameterised suites, one of which calls a
// static function and needs no database.
struct NameCase {
    const char* name;
    const char* before;
    const char* after;
};

std::string NameCaseName(const ::testing::TestParamInfo<NameCase>& info)
{
    return std::string(info.param.name);
}

class FDDFormattedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(FDDFormattedName, TermsAreTrimmedAmpersandsSpacedAndEmptyTermsDropped)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(FDDTransformFunctionsClass::FormattedName(QString::fromUtf8(c.before)), QString::fromUtf8(c.after));
}

// The exact results matter here. Three commas end as two because an empty term is not hunted down
// repeatedly, and "x,&co" becomes "x, & co", keeping the blank that the spacing of the ampersand
// puts after the comma.
INSTANTIATE_TEST_SUITE_P(Cases, FDDFormattedName,
                         ::testing::Values(NameCase{"NoBlanks", "fish&chips", "fish & chips"},
                                           NameCase{"BlankBefore", "fish &chips", "fish & chips"},
                                           NameCase{"BlankAfter", "fish& chips", "fish & chips"},
                                           NameCase{"WellSpaced", "fish & chips", "fish & chips"},
                                           NameCase{"ALoneAmpersandStays", "a,&,b", "a,&,b"},
                                           NameCase{"ALeadingAmpersand", "x,&co", "x, & co"},
                                           NameCase{"EmptyTermsAndATrailingComma", "a,,b,", "a,b"},
                                           NameCase{"ThreeCommasBecomeTwo", "a,,,b", "a,,b"},
                                           NameCase{"BlankTerms", " bread , white ", "bread,white"}),
                         NameCaseName);

class FDDCleanups : public FDDTransformTest {};

TEST_F(FDDCleanups, DontKnowAndOtherTermsTakeOneForm)
{
    // After a comma both "dk type" and "dk brand" turn into DK. At the start of a name "dk type"
    // does so too, while a leading "dk brand" or "other kind" stays as it is.
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"bread,dk type,toasted", "dk brand,toasted", "dk type,dk brand",
                                         "milk,other brand", "other kind,x"}));
    fdd.ApplyDKPatch();
    fdd.ApplyOtherPatch();
    EXPECT_EQ(Names(kFoods), (QStringList{"bread,DK,toasted", "dk brand,toasted", "DK,DK", "milk,other", "other kind,x"}));
}

TEST_F(FDDCleanups, TheFormattingPatchWritesTheFormattedNames)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"fish&chips", "a,,b,", "bread,white"}));
    fdd.ApplyFormattingPatch();
    // Names come back in name order, not in the order they were added, so "a,b" leads although it
    // was the second document.
    EXPECT_EQ(Names(kFoods), (QStringList{"a,b", "bread,white", "fish & chips"}));
}

class FDDAmpersandTerms : public FDDTransformTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FDDAmpersandTerms, LoneAmpersandTermsGo)
{
    const NameCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({QString::fromUtf8(c.before)}));
    fdd.RemoveAmpersandTerms();
    EXPECT_EQ(Names(kFoods), QStringList{QString::fromUtf8(c.after)});
}

// In "a,&,b,&" taking out the inner term gives "a,b,&" and taking off the last one gives "a,&,b";
// the second result is the one that stays.
INSTANTIATE_TEST_SUITE_P(Cases, FDDAmpersandTerms,
                         ::testing::Values(NameCase{"Inner", "a,&,b", "a,b"}, NameCase{"Last", "a,b,&", "a,b"},
                                           // Both tests read the name as it was; the second write stays.
                                           NameCase{"InnerAndLast", "a,&,b,&", "a,&,b"},
                                           NameCase{"PartOfATerm", "fish & chips,x", "fish & chips,x"}),
                         NameCaseName);

TEST_F(FDDCleanups, TheFirstOfADuplicateNameKeepsItsFolderTheOthersAreDropped)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (6, 'Drinks')"));
        AddDoc(d, {100, QStringLiteral("Bread,White"), kFoods});
        AddDoc(d, {101, QStringLiteral("bread,white"), 6});
        AddDoc(d, {102, QStringLiteral("bread,white"), kDropped});
        AddDoc(d, {103, QStringLiteral("bread,rye"), 6});
    }));
    // The names differ in case at most and compare as equal, so ordering by name does not settle
    // which row leads. The test asks the database for the leading row instead of assuming an id.
    const int32_t first = Text(QStringLiteral("SELECT Id FROM Documents WHERE Name = 'bread,white' ORDER BY Name")).toInt();
    fdd.RemoveDuplicates();
    EXPECT_EQ(FolderOf(first), first == 100 ? kFoods : 6);
    for (int32_t id : {100, 101, 102})
        if (id != first)
            EXPECT_EQ(FolderOf(id), kDropped) << id;
    // A name that occurs once keeps its folder, even though it shares its first term with the
    // duplicates.
    EXPECT_EQ(FolderOf(103), 6);
}

// A name counts as less detailed when another one continues it after a comma. So "bread,white"
// goes because of "bread,white,toasted", but "fish,cod" stays beside "fish,codling", which merely
// starts with the same letters.
TEST_F(FDDCleanups, ANameThatAnotherBeginsWithMovesToProblem1)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDocs(d, {"bread,white", "bread,white,toasted", "fish,cod", "fish,codling", "o'hara,x", "o'hara,x,y"});
        // Pattern characters in a name stand for themselves.
        AddDocs(d, {"c*,d", "cake,d,x", "[a", "[a,b", "b?", "bx,y"}, 200);
        // Dropped documents take part as well: "rice" lies in the dropped folder and still moves
        // to Problem1 because "rice,boiled" continues it.
        AddDoc(d, {300, QStringLiteral("rice"), kDropped});
        AddDoc(d, {301, QStringLiteral("rice,boiled")});
        // A template stays in its folder.
        AddDoc(d, {302, QStringLiteral("Recipe,packaged")});
    }));
    fdd.RemoveFoodsWhereLessDetail();
    EXPECT_EQ(Names(FolderId(QStringLiteral("Problem1"))), (QStringList{"[a", "bread,white", "o'hara,x", "rice"}));
    EXPECT_EQ(FolderOf(TestSupport::kRecipeTemplate), 3);
}

TEST_F(FDDCleanups, NoCubicCentimetreMeasureIsLeftAndItsWeightIsTheVolumeFactor)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDocs(d, {"milk,full cream", "oil,olive"});
        d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (100, 'cm cubed', 1.03)"));
        d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (100, 'cup', 258)"));
        d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (101, 'Cm Cubed', 0.92)"));
    }));
    fdd.ConvertCubicCentimetreMeasures();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocMeasures WHERE Measure = 'cm cubed'")), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT Measure FROM DocMeasures")), QStringLiteral("cup"));
    EXPECT_NEAR(Text(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID = 100")).toDouble(), 1.03, 1e-5);
    EXPECT_EQ(Text(QStringLiteral("SELECT VolumeML FROM Documents WHERE ID = 100")).toDouble(), 1.0);
    EXPECT_NEAR(Text(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID = 101")).toDouble(), 0.92, 1e-5);
}

TEST_F(FDDCleanups, LessDetailedNamesMoveToAFixFolderMadeWhenMissing)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"bread", "bread,white", "bread,white,toasted", "bread,whitebait", "rice,boiled"}));
    // "bread" and "bread,white" both have a longer name below them and move; "bread,whitebait"
    // does not count as detail of "bread,white" because no comma follows the shared part.
    fdd.MoveLessDetailedToFix();
    const int32_t fix = FolderId(QStringLiteral("FIX"));
    ASSERT_NE(fix, -1);
    EXPECT_EQ(Names(fix), (QStringList{"bread", "bread,white"}));
    fdd.MoveLessDetailedToFix();
    EXPECT_EQ(FolderId(QStringLiteral("FIX")), fix);
    // The star is a wildcard in this SQL dialect, so a second folder under a varied name such as
    // "FIX1" would be counted too.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders WHERE Name LIKE 'FIX*'")), 1);
}

// Pairs of blanks are replaced in one pass, so three blanks leave two, as in "white  toast".
// Blanks at the ends of a term are trimmed away.
TEST_F(FDDCleanups, DoubleBlanksWithinTermsBecomeSingle)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"bread,  white  loaf ", "bread,white   toast"}));
    fdd.CollapseDoubleBlanks();
    EXPECT_EQ(Names(kFoods), (QStringList{"bread,white  toast", "bread,white loaf"}));
}

// "slice ; thin" becomes the measure "slice" with the description "thin", both trimmed. "cup;
// heaped" would shorten to "cup", which the same document already has, so that row keeps its full
// text and gets no description.
TEST_F(FDDCleanups, AMeasureSplitsAtItsSemicolonUnlessTheShortNameIsTaken)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDocs(d, {"bread,white"});
        d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (100, 'slice ; thin', 20)"));
        d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (100, 'cup', 100)"));
        d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (100, 'cup; heaped', 120)"));
    }));
    fdd.SplitMeasureDescriptions();
    const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT Measure, Description FROM DocMeasures ORDER BY Measure"),
                                            DAOConst::dbOpenSnapshot);
    QStringList rows;
    for (; !rs->IsEOF(); rs->MoveNext())
        rows << rs->FValueStr(QStringLiteral("Measure")) + QLatin1Char('|') + rs->FValueStr(QStringLiteral("Description"));
    rs->CloseRS();
    EXPECT_EQ(rows, (QStringList{"cup|", "cup; heaped|", "slice|thin"}));
}

}  // namespace
