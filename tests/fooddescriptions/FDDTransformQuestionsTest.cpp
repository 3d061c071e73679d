// The preparation alternatives, the category documents and the question
// codes; the fried food fixups; the comparison with an older description
// list.

#include "FDDTransformFixture.h"

#include "core/Win32API.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace FDDTest;

// Covers the transforms that add to documents or create new ones: preparation alternatives on
// names, question codes in descriptions, category and fried food documents, and names brought in
// from an older list. Most tests fill a small database, run one transform through fdd, and read
// the outcome through db, which is the same database. A food's group supplies both the flag for
// the alternatives and the additions for the codes, so the group rows are written along with the
// documents. The test of the drivers works on whole files in a folder named by a setting, and the
// static helpers are checked without a database.
constexpr int32_t kBoughtOrMade = 10;  // a food group flagged IsHomemadeOrCommercial
constexpr int32_t kPlainGroup = 11;
constexpr int32_t kB1Group = 12;       // additions "B1"

// ---- Preparation terms ----------------------------------------------------------------------

struct PreparationCase {
    const char* name;
    const char* before;
    // Zero stands for a document without a group and is stored as null; any other number is stored
    // even when no group row has it.
    int32_t group;
    const char* after;
};

class FDDPreparationTerms : public FDDTransformTest, public ::testing::WithParamInterface<PreparationCase> {};

TEST_P(FDDPreparationTerms, TheAlternativesAreAppendedAsOneSlashTerm)
{
    const PreparationCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenFDD([&c](MyDatabase& d) {
        AddGroup(d, kBoughtOrMade, true);
        AddGroup(d, kPlainGroup, false);
        AddDoc(d, {100, QString::fromUtf8(c.before), kFoods, c.group == 0 ? QVariant() : QVariant(c.group)});
    }));
    fdd.ApplyHomemadeCommercialTransform();
    // The database holds one food, so comparing the whole list also shows that no second document
    // was made.
    EXPECT_EQ(Names(kFoods), QStringList{QString::fromUtf8(c.after)});
}

// A slash separates the alternatives, and "~" joins words within one of them. A term in the name
// rules alternatives out: "commercial" removes homemade, "homemade" removes packaged, and a
// "canned" name gets no slash term at all. A food whose group is unflagged or has no row keeps its
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDPreparationTerms,
    ::testing::Values(
        PreparationCase{"AllThree", "bread,white", kBoughtOrMade, "bread,white,homemade/packaged/takeaway~restaurant~cafe"},
        PreparationCase{"CannedKeepsOnlyPackaged", "bread,canned", kBoughtOrMade, "bread,canned"},
        PreparationCase{"CommercialIsNotHomemade", "bread,commercial", kBoughtOrMade,
                        "bread,commercial,packaged/takeaway~restaurant~cafe"},
        PreparationCase{"HomemadeIsNotPackaged", "bread,homemade", kBoughtOrMade,
                        "bread,homemade,homemade/takeaway~restaurant~cafe"},
        // The name goes into the statement as a value, quotes and all.
        PreparationCase{"AQuotedName", "bread,\"best\" loaf", kBoughtOrMade,
                        "bread,\"best\" loaf,homemade/packaged/takeaway~restaurant~cafe"},
        PreparationCase{"AGroupNotFlagged", "bread,white", kPlainGroup, "bread,white"},
        PreparationCase{"NoGroupRow", "bread,white", 99, "bread,white"}),
    [](const ::testing::TestParamInfo<PreparationCase>& info) { return std::string(info.param.name); });

// ---- Question codes ----------------------------------------------------------------------------

struct QuestionCase {
    const char* name;
    const char* food;
    int32_t group;
    const char* description;
    // Written codes have a blank before and a semicolon and blank after each, as in " B1; ", so
    // the blanks are part of the expected text.
    const char* after;
};

// The fixture serves parameterised and plain tests alike. The plain ones have no parameter and
// must not call GetParam.
class FDDQuestions : public FDDTransformTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(FDDQuestions, TheCodesOfGroupNameAndDescriptionAreWritten)
{
    const QuestionCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenFDD([&c](MyDatabase& d) {
        AddGroup(d, kB1Group, false, QStringLiteral("B1"));
        AddGroup(d, kPlainGroup, false);
        AddGroup(d, 13, false, QStringLiteral("TY"));
        AddDoc(d, {100, QString::fromUtf8(c.food), kFoods, c.group, QString::fromUtf8(c.description)});
    }));
    fdd.ApplyQuestions();
    EXPECT_EQ(DescriptionOf(QString::fromUtf8(c.food)), QString::fromUtf8(c.after));
    // "TY" in group 13 is a known code, so it is not reported here even though it is never
    // written.
    EXPECT_TRUE(fdd.UnknownQuestionCodes().isEmpty());
}

// Codes are gathered from the group, the name and the present description. "bread,homemade" in the
// B1 group finds both R1 and B1, and R1 alone is written. A description "W" gives way to the codes
// found, whereas "B1" that already says the same is left unformatted rather than rewritten as "
// B1; ".
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDQuestions,
    ::testing::Values(QuestionCase{"TheGroupsB1", "bread,white", kB1Group, "", " B1; "},
                      QuestionCase{"HomemadeWinsOverB1", "bread,homemade", kB1Group, "", " R1; "},
                      QuestionCase{"AnotherCodeIsReplaced", "bread,white", kB1Group, "W", " B1; "},
                      QuestionCase{"CodesAlreadyThereStayAsWritten", "bread,white", kB1Group, "B1", "B1"},
                      QuestionCase{"ABoughtTerm", "soup,canned", kPlainGroup, "", " B1; "},
                      QuestionCase{"NothingFound", "bread,white", kPlainGroup, "", ""},
                      // Only B1 and R1 are written: other codes found give an
                      // empty description.
                      QuestionCase{"OtherCodesOnly", "bread,white", 13, "", ""}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

TEST_F(FDDQuestions, AnUnknownCodeIsListedInTheMessageAndTheKnownCodesCount)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        // One known and one unknown code share a text, to show that the unknown one does not stop
        // B1 from being used.
        AddGroup(d, kB1Group, false, QStringLiteral("B1;ZZ9"));
        AddDoc(d, {100, QStringLiteral("bread,white"), kFoods, kB1Group, QString()});
        AddDoc(d, {101, QStringLiteral("bread,rye"), kFoods, kB1Group, QStringLiteral("QQ")});
    }));
    fdd.ApplyQuestions();
    EXPECT_EQ(DescriptionOf(QStringLiteral("bread,white")), QStringLiteral(" B1; "));
    EXPECT_EQ(DescriptionOf(QStringLiteral("bread,rye")), QStringLiteral(" B1; "));
    // An entry holds the food's name and the whole code text, "B1;ZZ9" and not just "ZZ9".
    // "bread,rye" appears twice because its group and its own description are each read and each
    // hold an unknown code.
    EXPECT_EQ(fdd.UnknownQuestionCodes(),
              (QStringList{"bread,white: B1;ZZ9", "bread,rye: B1;ZZ9", "bread,rye: QQ"}));
    // The unknown codes of the whole run are gathered into a single message, not one per food.
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(shown.contains(QStringLiteral("FDDT817871"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("bread,rye: QQ"))) << shown.toStdString();
}

// The name must be a sandwich and must say how it was made: "sandwich,ham" has no such term and
// "toast,homemade" is no sandwich, so both keep an empty description.
TEST_F(FDDQuestions, SandwichesTakeTheCodesOfTheirNames)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"sandwich,homemade", "sandwich,packaged", "sandwich,ham", "toast,homemade"}));
    fdd.SetSandwichQuestions();
    EXPECT_EQ(DescriptionOf(QStringLiteral("sandwich,homemade")), QStringLiteral(" R1; "));
    EXPECT_EQ(DescriptionOf(QStringLiteral("sandwich,packaged")), QStringLiteral(" B1; "));
    EXPECT_EQ(DescriptionOf(QStringLiteral("sandwich,ham")), QString());
    EXPECT_EQ(DescriptionOf(QStringLiteral("toast,homemade")), QString());
}

TEST(FDDQuestionBits, ResolvingAndWriting)
{
    // 514 is 512 + 2, the bits of B1 and R1. Resolving drops 512 when 2 is present, which is how
    // homemade wins over B1. 513 has no bit 2, so it passes through unchanged.
    EXPECT_EQ(FDDTransformFunctionsClass::ResolveQuestionFlags(514), 2);
    EXPECT_EQ(FDDTransformFunctionsClass::ResolveQuestionFlags(512 | 1), 513);
    // Writing does not resolve: given both bits it writes both codes, B1 first. Callers that want
    // one of them must resolve beforehand. Bit 1 has no text, so it gives an empty string.
    EXPECT_EQ(FDDTransformFunctionsClass::QuestionCodesText(514), QStringLiteral(" B1;  R1; "));
    EXPECT_EQ(FDDTransformFunctionsClass::QuestionCodesText(1), QString());
}

// ---- Category documents ----------------------------------------------------------------------

TEST_F(FDDQuestions, EveryCallAddsTheNineCategoryDocuments)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"bread,white"}));
    fdd.AddCategoryDocuments();
    const int32_t categories = FolderId(QStringLiteral("Categories"));
    const QStringList nine{"DRINK,HOMEMADE", "DRINK,PACKAGED", "DRINK,TAKEAWAY~RESTAURANT~CAFE", "RECIPE,HOMEMADE",
                           "RECIPE,PACKAGED", "RECIPE,TAKEAWAY~RESTAURANT~CAFE", "SNACK FOOD", "SUPPLEMENT", "VEGETABLE"};
    EXPECT_EQ(Names(categories), nine);
    EXPECT_EQ(DescriptionOf(QStringLiteral("RECIPE,TAKEAWAY~RESTAURANT~CAFE")), QStringLiteral("W"));
    EXPECT_EQ(DescriptionOf(QStringLiteral("VEGETABLE")), QStringLiteral("TY"));
    // The second call finds the folder and reuses it, but does not look for documents already in
    // it, so the nine names appear twice and the count is 18.
    fdd.AddCategoryDocuments();
    EXPECT_EQ(Names(categories).size(), 18);
}

TEST_F(FDDQuestions, WithoutAFoodDocumentNoCategoryIsAdded)
{
    // Renaming document 1 leaves the transform without the food document it looks for.
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) { d.Execute(QStringLiteral("UPDATE Documents SET Name = 'Foods' WHERE ID = 1")); }));
    const Err::Info error = ErrorOf([&] { fdd.AddCategoryDocuments(); });
    EXPECT_TRUE(error.description.contains(QStringLiteral("KWLG93849328948")));
    // The error comes before the folder is created, so a failed call leaves no empty "Categories"
    // behind.
    EXPECT_EQ(FolderId(QStringLiteral("Categories")), -1);
}

// ---- Fried foods ------------------------------------------------------------------------------------

struct FriedCodesCase {
    const char* name;
    const char* description;
    const char* codes;
};

class FDDFriedCodes : public ::testing::TestWithParam<FriedCodesCase> {};

TEST_P(FDDFriedCodes, TheGenericDocumentAsksTheFryingQuestion)
{
    const FriedCodesCase& c = GetParam();
    EXPECT_EQ(FDDTransformFunctionsClass::FriedCodes(QString::fromUtf8(c.description)), QString::fromUtf8(c.codes));
}

// Without an F one is added at the end, so "B1" gives "B1  F" with two blanks. With an F already
// there the text is padded with a blank on each side and the semicolon becomes a blank: "F;B1"
// gives " F B1 ".
INSTANTIATE_TEST_SUITE_P(Cases, FDDFriedCodes,
                         ::testing::Values(FriedCodesCase{"Empty", "", "F"}, FriedCodesCase{"AnotherCode", "B1", "B1  F"},
                                           FriedCodesCase{"FAlreadyThere", "F;B1", " F B1 "},
                                           FriedCodesCase{"FAlone", "F", " F "}),
                         [](const ::testing::TestParamInfo<FriedCodesCase>& info) { return std::string(info.param.name); });

class FDDFried : public FDDTransformTest {};

// An oil version is cut after its "fried" term, so three names starting with "chips,fried," share
// the one generic name "chips,fried". "chips,deep fried,canola oil" and "rice,fried,other" do not
// qualify and stay among the foods.
TEST_F(FDDFried, OilVersionsGiveOneGenericDocumentAndAreParked)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDoc(d, {100, QStringLiteral("chips,fried,canola oil"), kFoods, QVariant(), QStringLiteral("F;B1")});
        AddDoc(d, {101, QStringLiteral("chips,fried,olive oil"), kFoods, QVariant(), QStringLiteral("B1")});
        AddDocs(d, {"chips,fried,salted,olive oil", "chips,deep fried,canola oil", "chips,fried", "rice,fried,other"}, 102);
    }));
    fdd.FixFriedOilDocuments();
    EXPECT_EQ(Names(FolderId(QStringLiteral("FriedDocuments"))), QStringList{"chips,fried"});
    EXPECT_EQ(Names(FolderId(QStringLiteral("_SupercededOils"))),
              (QStringList{"chips,fried,canola oil", "chips,fried,olive oil", "chips,fried,salted,olive oil"}));
    // The "chips,fried" that was already a food neither moves nor prevents the generic document of
    // the same name in the other folder.
    EXPECT_EQ(Names(kFoods), (QStringList{"chips,deep fried,canola oil", "chips,fried", "rice,fried,other"}));
    // The codes come from document 100, whose "F;B1" gives " F B1 "; document 101 with "B1" would
    // have given "B1  F".
    EXPECT_EQ(Text(QStringLiteral("SELECT Description FROM Documents WHERE FolderID = ") +
                   QString::number(FolderId(QStringLiteral("FriedDocuments")))),
              QStringLiteral(" F B1 "));
}

TEST_F(FDDFried, ParkedFriedDocumentsStayParkedAndStirFriedOnesQualifyAgain)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDDWith({"chips,fried,canola oil", "rice,stir fried,peanut oil"}));
    fdd.FixFriedOilDocuments();
    fdd.FixFriedOilDocuments();
    // The second run passes over the parked "chips,fried,canola oil" but takes the parked stir
    // fried rice again, which yields a second "rice,stir fried".
    EXPECT_EQ(Names(FolderId(QStringLiteral("FriedDocuments"))), (QStringList{"chips,fried", "rice,stir fried", "rice,stir fried"}));
    // The count is taken after both runs, so it shows that the B fixups add no document to this
    // state.
    const int32_t before = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    fdd.ApplyFriedFixupsB();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), before);
}

TEST_F(FDDFried, TheDriversFixACopyAndLeaveTheirFileAsItWas)
{
    TestSupport::TempSettings settings;
    const QString folder =
        QFileInfo(TestSupport::NewFoodDatabasePath(QStringLiteral("fried-drivers"), QStringLiteral("x"))).absolutePath();
    // The drivers take no path: they find their files by fixed names in the folder stored under
    // this setting, so it must be written before they are called.
    Win32API::SaveSetting(FDDTransformFunctionsClass::kSettingsSection, QStringLiteral("WorkingFolder"), folder);
    const auto fill = [](MyDatabase& d) { AddDocs(d, {"chips,fried,canola oil"}); };
    const QString reference = MakeFDD(FDDTransformFunctionsClass::kReferenceFileName, fill, folder);
    const QString working = MakeFDD(FDDTransformFunctionsClass::kWorkingFileName, fill, folder);
    const auto bytes = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The bytes are read before any driver runs, so even a change that leaves the rows alike would
    // show as a difference.
    const QByteArray referenceBytes = bytes(reference);
    const QByteArray workingBytes = bytes(working);
    fdd.ApplyPostFixups();
    fdd.ApplyDKPostFixups();
    // Each driver opens and closes its own working database. None may still be open here, since
    // the copies are opened next through db.
    EXPECT_EQ(fdd.WorkingDatabase(), nullptr);
    EXPECT_EQ(bytes(reference), referenceBytes);
    EXPECT_EQ(bytes(working), workingBytes);
    for (const QString& copy : {FDDTransformFunctionsClass::kReferenceCopyName, FDDTransformFunctionsClass::kTestCopyName}) {
        ASSERT_NO_FATAL_FAILURE(Open(folder + QLatin1Char('/') + copy));
        EXPECT_EQ(Names(FolderId(QStringLiteral("FriedDocuments"))), QStringList{"chips,fried"}) << copy.toStdString();
        // db is shared by the passes of the loop, so one copy is closed and released before the
        // next is opened.
        db->CloseDB();
        db.reset();
    }
    // This driver writes its result to a third copy; the working file must again keep its bytes.
    fdd.ApplySemanticAnalysisForQuestionsPatch();
    EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + FDDTransformFunctionsClass::kFixedCopyName));
    EXPECT_EQ(bytes(working), workingBytes);
}

// ---- The older description list ------------------------------------------------------------------

class FDDOldFoods : public FDDTransformTest {
protected:
    static void AddOld(MyDatabase& d, const QStringList& names)
    {
        for (const QString& name : names)
            d.Execute(QStringLiteral("INSERT INTO DocumentsVollarnFDD (Name) VALUES (?)"), {name});
    }
};

// The first term of an old name is its keyword. "bread" and "white" occur as terms of
// "bread,white", so "bread,rye" and "white,sliced" stay out. The others come in upper case with
// ">>" after the keyword, "kumara,baked" as "KUMARA>>,BAKED". "yam,b" comes in although "yam,a"
// did, so an added name does not make its keyword count as present.
TEST_F(FDDOldFoods, OldNamesWhoseKeywordIsMissingComeInMarked)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDocs(d, {"bread,white", "rice,boiled"});
        AddOld(d, {"bread,rye", "kumara,baked", "white,sliced", "yam,a", "yam,b", "zucchini"});
    }));
    fdd.AddOldFoodsInTransaction();
    EXPECT_EQ(Names(FolderId(QStringLiteral("OldFDDFoods"))), (QStringList{"KUMARA>>,BAKED", "YAM>>,A", "YAM>>,B", "ZUCCHINI>>"}));
}

// Either list may be empty. With no old names not even the folder is made; with old names but no
// current documents there is nothing to compare with, and again no document is added.
TEST_F(FDDOldFoods, AnEmptyListAddsNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) { AddDocs(d, {"bread,white"}); }));
    fdd.AddOldFoodsInTransaction();
    EXPECT_EQ(FolderId(QStringLiteral("OldFDDFoods")), -1);
    db->DB()->Execute(QStringLiteral("DELETE FROM Documents"));
    db->DB()->Execute(QStringLiteral("INSERT INTO DocumentsVollarnFDD (Name) VALUES ('kumara,baked')"));
    fdd.AddOldFoodsInTransaction();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), 0);
}

TEST_F(FDDOldFoods, AFailedCopyTakesBackEveryMarkedDocument)
{
    ASSERT_NO_FATAL_FAILURE(OpenFDD([](MyDatabase& d) {
        AddDocs(d, {"bread,white"});
        AddOld(d, {"kumara,baked", "zucchini,raw"});
        // The database refuses the second marked document.
        d.RunEngineSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Documents WHEN NEW.Name = 'ZUCCHINI>>,RAW' "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }));
    const int32_t before = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    // The document's save is one part of the copy: its message says what
    // the save did, and shows once the copy has been rolled back, when
    // another program reads the file and finds no marked document in it.
    QString documentsWhenTold;
    // The hook runs at the moment the message is shown. It counts through a separate program
    // because this connection would see its own uncommitted rows. With a timeout of 0 that program
    // does not wait for a lock, so a transaction still holding the file would spoil the count.
    messages.onShow = [&](const ScriptedMessages::Shown&) {
        documentsWhenTold = TestSupport::SqliteCli(path, QStringLiteral("SELECT COUNT(*) FROM Documents"),
                                                   {QStringLiteral("-cmd"), QStringLiteral(".timeout 0")});
    };
    const Err::Info error = ErrorOf([&] { fdd.AddOldFoodsInTransaction(); });
    EXPECT_TRUE(error.description.contains(QStringLiteral("ZUCCHINI>>,RAW"))) << error.description.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), before);
    // A depth of 0 shows that the failed copy closed its transaction and did not leave later
    // writes inside it.
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("The document ZUCCHINI>>,RAW could not be saved: nothing of it was written."));
    // Comparing text with text covers both conditions: the file could be read while the message
    // was up, and it held the old number of documents.
    EXPECT_EQ(documentsWhenTold, QString::number(before));
}

TEST(FDDOldFoodKeywords, AKeywordIsPresentAsTheFirstOrAnInnerTerm)
{
    // The names carry a closing comma so that the last term ends like an inner one. "boiled" is
    // then found as "boiled,", while "brea" fails because a "d" follows it instead of a comma.
    const QStringList names{"bread,white,", "rice,boiled,"};
    EXPECT_TRUE(FDDTransformFunctionsClass::IsKeywordInNames(names, QStringLiteral("bread")));
    EXPECT_TRUE(FDDTransformFunctionsClass::IsKeywordInNames(names, QStringLiteral("WHITE")));
    EXPECT_TRUE(FDDTransformFunctionsClass::IsKeywordInNames(names, QStringLiteral("boiled")));
    EXPECT_FALSE(FDDTransformFunctionsClass::IsKeywordInNames(names, QStringLiteral("brea")));
    EXPECT_FALSE(FDDTransformFunctionsClass::IsKeywordInNames(names, QStringLiteral("kumara")));
    EXPECT_FALSE(FDDTransformFunctionsClass::IsKeywordInNames(names, QString()));
}

// The best match is the current name sharing the most terms: "bread,white,toasted,thick" shares
// two with the old name, "bread,rye,toasted" one. Its terms are kept in order and the old term it
// lacks, "sliced", is put at the end. When no term is shared the result is empty.
TEST(FDDOldFoodKeywords, TheMergedNameOfTheBestCurrentMatch)
{
    const QStringList current{"bread,rye,toasted", "bread,white,toasted,thick", "rice,boiled"};
    EXPECT_EQ(FDDTransformFunctionsClass::MergedOldName(QStringLiteral("bread,white,sliced"), current),
              QStringLiteral("bread,white,toasted,thick,sliced"));
    EXPECT_EQ(FDDTransformFunctionsClass::MergedOldName(QStringLiteral("kumara,baked"), current), QString());
}

}  // namespace
