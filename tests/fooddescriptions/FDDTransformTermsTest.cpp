// The transform object's term tests and document copy, and the term table
// with the rewrites it drives: commas in parentheses, deleted and replaced
// terms, foods dropped by a term, and "/" alternatives split into documents.

#include "FDDTransformFixture.h"

#include "core/GlobalX.h"

#include <QFile>

namespace {

using namespace FDDTest;

// ---- Term tests --------------------------------------------------------------------------

struct HasTermCase {
    // Becomes part of the test's name in the suite below, so it must be unique there and hold
    // nothing but letters, digits and underscores.
    const char* name;
    const char* text;
    const char* term;
    bool has;
};

class FDDHasTerm : public ::testing::TestWithParam<HasTermCase> {};

TEST_P(FDDHasTerm, TheTermIsOneOfTheNamesTerms)
{
    const HasTermCase& c = GetParam();
    EXPECT_EQ(FDDTransformFunctionsClass::HasTerm(QString::fromUtf8(c.text), QString::fromUtf8(c.term)), c.has);
}

// A term is a whole piece between commas, compared without regard to letter case. "stir fried"
// therefore does not hold the term "fried", and "f*" is compared as plain text, not as a pattern.
INSTANTIATE_TEST_SUITE_P(Cases, FDDHasTerm,
                         ::testing::Values(HasTermCase{"Last", "chips,fried", "fried", true},
                                           HasTermCase{"First", "fried,rice", "fried", true},
                                           HasTermCase{"Inner", "rice,fried,egg", "fried", true},
                                           HasTermCase{"Alone", "fried", "fried", true},
                                           HasTermCase{"LetterCaseIgnored", "Chips,FRIED", "fried", true},
                                           HasTermCase{"PartOfATerm", "chips,stir fried", "fried", false},
                                           HasTermCase{"APatternCharacterIsText", "chips,fried", "f*", false}),
                         [](const ::testing::TestParamInfo<HasTermCase>& info) { return std::string(info.param.name); });

TEST(FDDTermLists, ATermOfTheNameInTheListAndNoneInTheEmptyList)
{
    FDDTransformFunctionsClass fdd;
    // The lists hold their entries between semicolons, with one at each end as well, so the first
    // and last entries are delimited like the inner ones.
    EXPECT_TRUE(FDDTransformFunctionsClass::HasTermInList(QStringLiteral("bread,canned"), QStringLiteral(";packaged;canned;tinned;")));
    EXPECT_TRUE(FDDTransformFunctionsClass::HasTermInList(QStringLiteral("bread,Canned"), fdd.PreparationExclusionLists()[1]));
    // "cann" is the beginning of the entry "canned", but an entry has to match as a whole.
    EXPECT_FALSE(FDDTransformFunctionsClass::HasTermInList(QStringLiteral("bread,cann"), fdd.PreparationExclusionLists()[1]));
    // "canned" is in the exclusion list of this index but not in the question list. The empty
    // piece between the two commas must not count as a match either.
    EXPECT_FALSE(FDDTransformFunctionsClass::HasTermInList(QStringLiteral("bread,,canned"), fdd.QuestionTermLists()[1]));
    // The two sets of lists mirror each other: at index 0 the question list names the homemade
    // terms and the exclusion list the packaged ones, and at index 2 it is the other way round.
    // They are not exact opposites, as "instant mix" stands in the question list alone.
    EXPECT_EQ(fdd.QuestionTermLists()[0], QStringLiteral(";homemade;home prepared;"));
    EXPECT_EQ(fdd.QuestionTermLists()[2], QStringLiteral(";packaged;commercial;canned;tinned;instant mix;crumpets;"));
    EXPECT_EQ(fdd.PreparationExclusionLists()[0], QStringLiteral(";packaged;commercial;canned;tinned;crumpets;"));
    EXPECT_EQ(fdd.PreparationExclusionLists()[2], QStringLiteral(";homemade;home prepared;"));
}

// ---- The document copy ----------------------------------------------------------------------

class FDDCopyDoc : public FDDTransformTest {};

TEST_F(FDDCopyDoc, ACopyKeepsTheDescriptionWithoutQuestionsAndItsFolderIsMade)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDoc(d, {100, QStringLiteral("bread,white"), kFoods, QVariant(), QStringLiteral("B1")});
    }));
    // An empty last argument keeps the original's description, here "B1"; a text that is not
    // empty, such as "R1" in the next call, replaces it. Both copies must end up in the same
    // NewFoods folder.
    fdd.CopyDoc(QStringLiteral("bread,brown"), 100, QStringLiteral("NewFoods"), QString());
    fdd.CopyDoc(QStringLiteral("bread,rye"), 100, QStringLiteral("NewFoods"), QStringLiteral("R1"));
    EXPECT_EQ(Names(FolderId(QStringLiteral("NewFoods"))), (QStringList{"bread,brown", "bread,rye"}));
    EXPECT_EQ(DescriptionOf(QStringLiteral("bread,brown")), QStringLiteral("B1"));
    EXPECT_EQ(DescriptionOf(QStringLiteral("bread,rye")), QStringLiteral("R1"));
    // The copy must leave the original as it was, in its folder, with its name and its
    // description.
    EXPECT_EQ(Names(kFoods), QStringList{"bread,white"});
    EXPECT_EQ(DescriptionOf(QStringLiteral("bread,white")), QStringLiteral("B1"));
}

TEST_F(FDDCopyDoc, AFailedCheckSavesNothingAndNamesItsTag)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"bread,white"}));
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    // The two ids fail at different checks: -1 at the first, while 9999 gets past that one and
    // fails because there is no such document. The tag in the error text tells them apart, so the
    // tags have to stay distinct.
    const Err::Info missing = ErrorOf([&] { fdd.CopyDoc(QStringLiteral("x"), -1, QStringLiteral("NewFoods"), QString()); });
    EXPECT_TRUE(missing.description.contains(QStringLiteral("KWLG93849328948"))) << missing.description.toStdString();
    const Err::Info unopened = ErrorOf([&] { fdd.CopyDoc(QStringLiteral("x"), 9999, QStringLiteral("NewFoods"), QString()); });
    EXPECT_TRUE(unopened.description.contains(QStringLiteral("KWLG543543"))) << unopened.description.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), before);
}

TEST_F(FDDCopyDoc, ATransformWithNoDatabaseOpenSaysSo)
{
    // No database has been opened in this test, so the call must end in an error that explains
    // itself before any document is touched.
    const Err::Info error = ErrorOf([&] { fdd.RemoveDuplicates(); });
    EXPECT_EQ(error.number, ErrNo::ObjectNotSet);
    EXPECT_TRUE(error.description.contains(QStringLiteral("No food description database is open")));
}

TEST_F(FDDCopyDoc, AFileThatIsNoDatabaseDoesNotOpenAndIsNamed)
{
    const QString bad = TestSupport::TempFolder() + QStringLiteral("/not-a-database.mdb");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database at all");
    // Closing writes the buffered text out to disk, so that the open below meets a file with
    // content and not an empty one.
    file.close();
    messages.Answer(GlobalX::MsgResult::No);
    const Err::Info error = ErrorOf([&] { fdd.OpenWorkingDatabase(bad); });
    EXPECT_NE(error.number, 0);
    EXPECT_TRUE(error.description.contains(bad)) << error.description.toStdString();
    // A failed open must not leave a half-opened database behind as the working one.
    EXPECT_EQ(fdd.WorkingDatabase(), nullptr);
}

// ---- Commas in parentheses --------------------------------------------------------------------

struct CommaCase {
    const char* name;
    const char* text;
    const char* protectedText;
};

class FDDProtectedCommas : public ::testing::TestWithParam<CommaCase> {};

TEST_P(FDDProtectedCommas, CommasInsideParenthesesBecomeTildes)
{
    const CommaCase& c = GetParam();
    EXPECT_EQ(FDDTransformFunctionsClass::ProtectedCommas(QString::fromUtf8(c.text)), QString::fromUtf8(c.protectedText));
}

// The replacement goes by depth. In "a,(b,(c,d),e),f" the commas at depths 1, 2 and 1 become "~",
// and the two at depth 0 stay as separators. The space after a replaced comma is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDProtectedCommas,
    ::testing::Values(CommaCase{"OneGroup", "muffin,(blueberry, banana),toasted", "muffin,(blueberry~ banana),toasted"},
                      CommaCase{"Nested", "a,(b,(c,d),e),f", "a,(b~(c~d)~e),f"},
                      // The depth is not clamped: after a lone ")" a later
                      // "(" brings it back to 0 only.
                      CommaCase{"ANegativeDepth", "a),b,(c,d)", "a),b,(c,d)"},
                      CommaCase{"NoParentheses", "bread,white", "bread,white"}),
    [](const ::testing::TestParamInfo<CommaCase>& info) { return std::string(info.param.name); });

// Names are taken apart at their commas, so a comma inside parentheses would cut one term in two.
// With "~" in its place, "(blueberry~ banana)" stays a single term for the steps that follow.
TEST_F(FDDCopyDoc, ProtectBracketedCommasRewritesTheNamesThatHoldThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"muffin,(blueberry, banana),toasted", "bread,white"}));
    fdd.ProtectBracketedCommas();
    EXPECT_EQ(Names(kFoods), (QStringList{"bread,white", "muffin,(blueberry~ banana),toasted"}));
}

// ---- The term table ---------------------------------------------------------------------------

class FDDTermTable : public FDDTransformTest {
protected:
    // Gives each row as "Term|NewTerm|split", with nothing where a value is missing, so a plain
    // term reads "bread||". The query has no ORDER BY; the expected lists rely on the rows coming
    // back in the order they were added.
    QStringList TermRows()
    {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT Term, NewTerm, IsSplit FROM DocTerms2"),
                                                DAOConst::dbOpenSnapshot);
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << rs->FValueStr(QStringLiteral("Term")) + QLatin1Char('|') + rs->FValueStr(QStringLiteral("NewTerm")) +
                        QLatin1Char('|') + (rs->FValueBool(QStringLiteral("IsSplit"), false) ? "split" : "");
        rs->CloseRS();
        return rows;
    }
};

TEST_F(FDDTermTable, BuildTermTablesListsEveryTermOnceInTheCaseMetFirstAndClosesTheDatabase)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        // The documents already in the database would add terms of their own, so the table is
        // emptied first and the counts below depend on the four names alone.
        d.Execute(QStringLiteral("DELETE FROM Documents"));
        // "Bread" adds no second row, because "bread" was met first. " skim " is trimmed, the
        // empty piece gets no row, "a->b" is listed with the new term "a,b", and "e/f" is marked
        // for splitting.
        AddDocs(d, {"bread,white", "Bread,brown", "milk, skim ,,a->b", "x,(c, d),e/f"});
    }));
    fdd.BuildTermTables();
    EXPECT_EQ(fdd.WorkingDatabase(), nullptr);
    // The transform has closed the database, so the test drops its own handle too and opens the
    // file again to read what was really written.
    db.reset();
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_EQ(TermRows(), (QStringList{"bread||", "white||", "brown||", "milk||", "skim||", "a->b|a,b|", "x||",
                                       "(c~ d)||", "e/f||split"}));
    // DocTerms has a row for each occurrence, unlike DocTerms2: "bread" and "Bread" both count and
    // the empty piece does not, which makes 2 + 2 + 3 + 3 = 10.
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM DocTerms")), QStringLiteral("10"));
    // Empty pieces count in the position: "a->b" is the fourth piece.
    EXPECT_EQ(Text(QStringLiteral("SELECT seq FROM DocTerms WHERE term = 'a->b'")), QStringLiteral("3"));
    // The name is stored with "~" inside its parentheses, so the commas are protected before the
    // name is taken apart.
    EXPECT_EQ(Text(QStringLiteral("SELECT name FROM DocTerms WHERE term = 'e/f'")), QStringLiteral("x,(c~ d),e/f"));
}

TEST_F(FDDTermTable, DeletedAndReplacedTermsRewriteTheNames)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDocs(d, {"bread,white,toasted", "bread,!wholemeal", "rice,both", "rice,white rice", "raw, white"});
        // The fourth value marks a term for deletion. It applies to whole pieces without trimming,
        // so "white rice" and the " white" of "raw, white" are left as they are.
        AddTerm(d, {QStringLiteral("white"), QVariant(), false, true});
        // The match ignores letter case and a leading "!", which is kept in front of the
        // replacement: "bread,!wholemeal" becomes "bread,!whole,meal".
        AddTerm(d, {QStringLiteral("WHOLEMEAL"), QStringLiteral("whole,meal")});
        // When a term has both a replacement and the deletion mark, the deletion wins: "rice,both"
        // becomes "rice," and not "rice,other".
        AddTerm(d, {QStringLiteral("both"), QStringLiteral("other"), false, true});
        // A repeated term is an error just when its rows carry marks or replacements. These two
        // rows ask for nothing, so they must not stop the transform.
        AddTerm(d, {QStringLiteral("toasted")});
        AddTerm(d, {QStringLiteral("toasted")});
    }));
    fdd.ApplySpecialNamesTransform();
    // A term deleted from the middle closes up, as in "bread,toasted", but one deleted from the
    // end leaves its comma behind, as in "rice,".
    EXPECT_EQ(Names(kFoods), (QStringList{"bread,!whole,meal", "bread,toasted", "raw, white", "rice,", "rice,white rice"}));
}

TEST(FDDMapTerms, ThreeCommasInARowBecomeTwo)
{
    TextDictionary map(TextDictionary::Compare::Text);
    // An empty replacement stands for deletion. Deleting both terms turns "x,a,b,y" into "x,,,y",
    // and a single pass that turns ",," into "," leaves "x,,y". A repeated pass would give "x,y"
    // and change the names that users see.
    map.Add(QStringLiteral("a"), QString());
    map.Add(QStringLiteral("b"), QString());
    EXPECT_EQ(FDDTransformFunctionsClass::MapTerms(QStringLiteral("x,a,b,y"), map), QStringLiteral("x,,y"));
    // The "!" is not part of the looked-up term, so it outlives the deletion of the term behind
    // it.
    EXPECT_EQ(FDDTransformFunctionsClass::MapTerms(QStringLiteral("!a,y"), map), QStringLiteral("!,y"));
}

TEST_F(FDDTermTable, ATermMarkedTwiceStopsTheTransformBeforeAnyNameChanges)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDocs(d, {"bread,white,toasted", "bread,rye"});
        // This deletion is valid and comes before the conflict. That "bread,rye" is still
        // unchanged at the end shows that the whole table is checked before the first name is
        // written.
        AddTerm(d, {QStringLiteral("rye"), QVariant(), false, true});
        AddTerm(d, {QStringLiteral("white"), QVariant(), false, true});
        AddTerm(d, {QStringLiteral("White"), QStringLiteral("pale")});
        // This pair matters to the dropping transform. Its error names "RAW" and passes over the
        // "white" pair, so it looks for repeats among the disqualifying rows alone.
        AddTerm(d, {QStringLiteral("raw"), QVariant(), false, false, true});
        AddTerm(d, {QStringLiteral("RAW"), QVariant(), false, false, true});
    }));
    const Err::Info rewrite = ErrorOf([&] { fdd.ApplySpecialNamesTransform(); });
    EXPECT_TRUE(rewrite.description.contains(QStringLiteral("\"White\""))) << rewrite.description.toStdString();
    const Err::Info drop = ErrorOf([&] { fdd.ApplyDeleteFoodsWhereInvalidTerms(); });
    EXPECT_TRUE(drop.description.contains(QStringLiteral("\"RAW\""))) << drop.description.toStdString();
    EXPECT_EQ(Names(kFoods), (QStringList{"bread,rye", "bread,white,toasted"}));
}

TEST_F(FDDTermTable, AFoodWithADisqualifyingTermIsDroppedWhereverTheTermStands)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        // The term may stand first, in the middle or last. "apple, raw" stays because the space
        // belongs to its piece, and "apple,rawish" because the piece is longer than the term.
        AddDocs(d, {"apple,raw", "raw,fish", "apple,raw,sliced", "apple, raw", "apple,rawish"});
        AddTerm(d, {QStringLiteral("Raw"), QVariant(), false, false, true});
    }));
    fdd.ApplyDeleteFoodsWhereInvalidTerms();
    EXPECT_EQ(Names(kDropped), (QStringList{"apple,raw", "apple,raw,sliced", "raw,fish"}));
    EXPECT_EQ(Names(kFoods), (QStringList{"apple, raw", "apple,rawish"}));
}

// ---- "/" alternatives -----------------------------------------------------------------------------

TEST_F(FDDTermTable, AnAlternativeBecomesTheNameAndTheOthersCopiesInNewFoods)
{
    // The slash term has no row in the term table; a term that is not listed there is split. The
    // first alternative renames the document itself, and just the second needs a copy.
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"bread,white/wholemeal,toasted"}));
    fdd.ApplySlashFoodsTransform();
    EXPECT_EQ(Names(kFoods), QStringList{"bread,white,toasted"});
    EXPECT_EQ(Names(FolderId(QStringLiteral("NewFoods"))), QStringList{"bread,wholemeal,toasted"});
}

TEST_F(FDDTermTable, TwoSlashTermsSplitInTwoChangingPassesAndAThirdFindsNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"a,b/c,d/e"}));
    std::vector<bool> changes;
    for (int pass = 0; pass < 3; ++pass) {
        // Reset before each call, so that a true left by the previous pass cannot be taken for a
        // change made by this one.
        bool changed = false;
        fdd.ApplySlashTransform(changed);
        changes.push_back(changed);
    }
    EXPECT_EQ(changes, (std::vector<bool>{true, true, false}));
    // A pass splits one slash term of each name: one name becomes two in the first pass and four
    // in the second. The names are read without a folder because the copies lie in another one
    // than the original.
    EXPECT_EQ(Names(), (QStringList{"a,b,d", "a,b,e", "a,c,d", "a,c,e"}));
}

TEST_F(FDDTermTable, ATermKeptWholeStaysAndALaterSlashTermStillSplits)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDocs(d, {"p,x/y,q / r", "s,and/or"});
        // A row without the split mark keeps its term whole. The search must go on past "x/y" to
        // "q / r", or "p,x/y,q / r" would never be split.
        AddTerm(d, {QStringLiteral("x/y")});
        // Kept whole by the term it is rewritten to.
        AddTerm(d, {QStringLiteral("and-or"), QStringLiteral("and/or")});
        // Listed with the split mark, so it is divided like a term that is not listed. The spaces
        // around the slash are trimmed from the alternatives, which gives "q" and "r".
        AddTerm(d, {QStringLiteral("q / r"), QVariant(), true});
    }));
    fdd.ApplySlashFoodsTransform();
    EXPECT_EQ(Names(), (QStringList{"p,x/y,q", "p,x/y,r", "s,and/or"}));
}

TEST(FDDSplitSlashTerm, EachAlternativeReplacesTheTermWherever)
{
    // Holds the terms to be kept whole. It is empty here, so each slash term may be split.
    const TextDictionary none;
    // The results follow the order of the alternatives, and that order decides which one renames
    // the document. The slash term may stand at the start, at the end or in the middle, and its
    // letter case is kept.
    EXPECT_EQ(FDDTransformFunctionsClass::SplitSlashTerm(QStringLiteral("a/b,c"), none), (QStringList{"a,c", "b,c"}));
    EXPECT_EQ(FDDTransformFunctionsClass::SplitSlashTerm(QStringLiteral("c,a/b"), none), (QStringList{"c,a", "c,b"}));
    EXPECT_EQ(FDDTransformFunctionsClass::SplitSlashTerm(QStringLiteral("c,A/B,d"), none), (QStringList{"c,A,d", "c,B,d"}));
    // A name with nothing to split comes back as a list of one, itself, and not as an empty list.
    EXPECT_EQ(FDDTransformFunctionsClass::SplitSlashTerm(QStringLiteral("bread,white"), none), QStringList{"bread,white"});
}

}  // namespace
