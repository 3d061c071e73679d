// Binding a label to a document, and the label settings of the database's
// LabelProperties row: defaults, writes, the first row, and the copies each
// bind takes.

#include "LabelSpecFixture.h"

#include "core/KvError.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "support/PeerTools.h"

#include <QSignalSpy>
#include <sqlite3.h>

namespace LabelModelTest {
namespace {

using GetStyle = LabelSpec::LabelCaseStyle (LabelSpec::*)() const;
using SetStyle = void (LabelSpec::*)(int32_t);

// Ties a column to the getter and setter that should use it, so one loop can check them all. The
// setter takes a plain number, not the enumeration, which lets a test pass a value that is no
// style.
struct StyleSettingCase {
    const char* column;
    GetStyle get;
    SetStyle set;
};

// A style added to LabelSpec needs a line here, or the null default and the stored number go
// unchecked for it.
const StyleSettingCase kStyles[] = {
    {"CharacterisingComponentsCase", &LabelSpec::CharacterisingComponentsCase, &LabelSpec::SetCharacterisingComponentsCase},
    {"IngredientStatementCase", &LabelSpec::IngredientStatementCase, &LabelSpec::SetIngredientStatementCase},
    {"NutrientCase", &LabelSpec::NutrientCase, &LabelSpec::SetNutrientCase},
    {"StorageInstructionsCase", &LabelSpec::StorageInstructionsCase, &LabelSpec::SetStorageInstructionsCase},
    {"PreparationInstructionsCase", &LabelSpec::PreparationInstructionsCase, &LabelSpec::SetPreparationInstructionsCase},
    {"LabelFootnotesCase", &LabelSpec::LabelFootnotesCase, &LabelSpec::SetLabelFootnotesCase},
    {"LabelDescriptionCase", &LabelSpec::LabelDescriptionCase, &LabelSpec::SetLabelDescriptionCase},
    {"AllergenCase", &LabelSpec::AllergenCase, &LabelSpec::SetAllergenCase},
    {"AdvisoryCase", &LabelSpec::AdvisoryCase, &LabelSpec::SetAdvisoryCase},
    {"InfoCase", &LabelSpec::InfoCase, &LabelSpec::SetInfoCase},
    {"NameCase", &LabelSpec::NameCase, &LabelSpec::SetNameCase},
    {"NetWeightCase", &LabelSpec::NetWeightCase, &LabelSpec::SetNetWeightCase},
    {"DateMarkingCase", &LabelSpec::DateMarkingCase, &LabelSpec::SetDateMarkingCase},
    {"CountryOfOriginCase", &LabelSpec::CountryOfOriginCase, &LabelSpec::SetCountryOfOriginCase},
};

using GetSwitch = bool (LabelSpec::*)() const;
using SetSwitch = void (LabelSpec::*)(bool);

// The column is given apart from the methods because the names can differ: ShowLabelFootnotes, for
// one, reads IsShowLabelFootnotes.
struct SwitchCase {
    const char* column;
    GetSwitch get;
    SetSwitch set;
};

// Every switch but ShowAdvisories, which always reads False.
const SwitchCase kSwitches[] = {
    {"ShowTitle", &LabelSpec::ShowTitle, &LabelSpec::SetShowTitle},
    {"ShowIngredientStatement", &LabelSpec::ShowIngredientStatement, &LabelSpec::SetShowIngredientStatement},
    {"ShowStorageInstructions", &LabelSpec::ShowStorageInstructions, &LabelSpec::SetShowStorageInstructions},
    {"IsShowPreparationInstructions", &LabelSpec::ShowPreparationInstructions, &LabelSpec::SetShowPreparationInstructions},
    {"IsShowLabelFootnotes", &LabelSpec::ShowLabelFootnotes, &LabelSpec::SetShowLabelFootnotes},
    {"IsShowLabelDescription", &LabelSpec::ShowLabelDescription, &LabelSpec::SetShowLabelDescription},
    {"IsShowCharacterisingComponents", &LabelSpec::IsShowCharacterisingComponents, &LabelSpec::SetIsShowCharacterisingComponents},
    {"ShowNIP", &LabelSpec::ShowNIP, &LabelSpec::SetShowNIP},
    {"ShowUserInfo", &LabelSpec::ShowUserInfo, &LabelSpec::SetShowUserInfo},
    {"ShowAllergens", &LabelSpec::ShowAllergens, &LabelSpec::SetShowAllergens},
    {"IsV338Label", &LabelSpec::IsV338Label, &LabelSpec::SetIsV338Label},
    {"IsShowLessThan", &LabelSpec::IsShowLessThan, &LabelSpec::SetIsShowLessThan},
    {"IsUseFSANZLessThanValues", &LabelSpec::IsUseFSANZLessThanValues, &LabelSpec::SetIsUseFSANZLessThanValues},
    {"IsExcludeAllergenProductStatements", &LabelSpec::IsExcludeAllergenProductStatements, &LabelSpec::SetIsExcludeAllergenProductStatements},
    {"IsRoundVerySmallValuesToZero", &LabelSpec::IsRoundVerySmallValuesToZero, &LabelSpec::SetIsRoundVerySmallValuesToZero},
    {"IsShowCalories", &LabelSpec::IsShowCalories, &LabelSpec::SetIsShowCalories},
    {"IsShowMMOLS", &LabelSpec::IsShowMMOLS, &LabelSpec::SetIsShowMMOLS},
    {"IsUseRoundingRules", &LabelSpec::IsUseRoundingRules, &LabelSpec::SetIsUseRoundingRules},
    {"IsShowNIPGridlines", &LabelSpec::IsShowNIPGridlines, &LabelSpec::SetIsShowNIPGridlines},
    {"FontBold", &LabelSpec::FontBold, &LabelSpec::SetFontBold},
    {"FontItalic", &LabelSpec::FontItalic, &LabelSpec::SetFontItalic},
    {"IsShowNetWeight", &LabelSpec::IsShowNetWeight, &LabelSpec::SetIsShowNetWeight},
    {"IsShowDateMarking", &LabelSpec::IsShowDateMarking, &LabelSpec::SetIsShowDateMarking},
    {"IsShowCountryOfOrigin", &LabelSpec::IsShowCountryOfOrigin, &LabelSpec::SetIsShowCountryOfOrigin},
    {"IsShowMissingAllergens", &LabelSpec::IsShowMissingAllergens, &LabelSpec::SetIsShowMissingAllergens},
    {"IsEmphasizeAllergens", &LabelSpec::IsEmphasizeAllergens, &LabelSpec::SetIsEmphasizeAllergens},
    {"IsShowContainsStatement", &LabelSpec::IsShowContainsStatement, &LabelSpec::SetIsShowContainsStatement},
    {"IsAppendCCToIS", &LabelSpec::IsAppendCCToIS, &LabelSpec::SetIsAppendCCToIS},
    {"IsAppendContainsToIS", &LabelSpec::IsAppendContainsToIS, &LabelSpec::SetIsAppendContainsToIS},
    {"IsAppendContaminantsToIS", &LabelSpec::IsAppendContaminantsToIS, &LabelSpec::SetIsAppendContaminantsToIS},
    {"IsShowContaminantsStatement", &LabelSpec::IsShowContaminantsStatement, &LabelSpec::SetIsShowContaminantsStatement},
    {"IgnoreMissingValuesForVitamins", &LabelSpec::IgnoreMissingValuesForVitamins, &LabelSpec::SetIgnoreMissingValuesForVitamins},
};

// Adds nothing to the fixture, whose suite setup has emptied LabelProperties. A test thus starts
// with no settings row, and either lets the first bind add one or inserts its own before binding.
class LabelSpecSettingsTest : public LabelSpecTest
{
};

TEST_F(LabelSpecSettingsTest, AnEmptyTableGetsOneRowDefault)
{
    // Confirms the empty start, without which the row counted below could have come from the
    // template.
    ASSERT_EQ(RowCount(), 0);
    Bind();
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(Stored(QStringLiteral("Name")), QVariant(QStringLiteral("Default")));
    // A second bind finds the row and adds none.
    Bind();
    EXPECT_EQ(RowCount(), 1);
}

// The templates ship the row: a label bound on a copy reads it and writes
// nothing, so that viewing or printing a label never changes the database.
TEST_F(LabelSpecSettingsTest, TheShippedTemplatesRowIsReadAndNothingIsWritten)
{
    for (const int edition : {3, 4}) {
        SCOPED_TRACE(edition);
        // The label goes before its database is closed and the file under it is replaced.
        label.reset();
        db->CloseDB();
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(TestSupport::FoodDatabaseTemplatePath(edition), path));
        // QFile::copy carries the source's permissions over. If the copy stayed read-only, finding
        // it unchanged would say nothing about whether a bind writes.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db->OpenDB2(path));
        ASSERT_EQ(RowCount(), 1);
        EXPECT_EQ(Stored(QStringLiteral("Name")), QVariant(QStringLiteral("Default")));
        db->CloseDB();
        // The bytes are read while the database is closed, here and after the label has been used,
        // so two finished files are compared. The row count above has already opened and read this
        // file once.
        const QByteArray before = TestSupport::FileBytes(path);
        ASSERT_TRUE(db->OpenDB2(path));
        label = std::make_unique<LabelSpec>();
        Bind();
        EXPECT_TRUE(label->ShowTitle());
        EXPECT_EQ(label->FontNAme(), QStringLiteral("Arial"));
        EXPECT_EQ(label->NutrientCase(), LabelSpec::CaseAllWordsCaps);
        label.reset();
        db->CloseDB();
        EXPECT_EQ(TestSupport::FileBytes(path), before);
        ASSERT_TRUE(db->OpenDB2(path));
        // Leaves an open database and an unbound label, the state that the next edition's round
        // and TearDown both start from.
        label = std::make_unique<LabelSpec>();
    }
}

// A database that may not be written whose table is empty is read with the
// columns' defaults from memory: the label shows, nothing is written, and a
// setting changed is refused with the reason.
TEST_F(LabelSpecSettingsTest, AnEmptyTableOfAReadOnlyFileIsReadWithTheDefaultsInMemory)
{
    label.reset();
    db->CloseDB();
    // Changed while the database is closed, so that the next open finds a file it may not write.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = TestSupport::FileBytes(path);
    ASSERT_TRUE(db->OpenDB2(path));
    // Were the file still writable, the bind would add the default row and the rest of the test
    // would check a different case.
    ASSERT_TRUE(db->IsReadOnly());
    label = std::make_unique<LabelSpec>();
    Bind();
    EXPECT_FALSE(WER::Terminating());
    EXPECT_TRUE(label->ShowTitle()) << "the column's default";
    EXPECT_FALSE(label->IsV338Label()) << "the column's default";
    EXPECT_EQ(label->NutrientCase(), LabelSpec::CaseAllWordsCaps) << "a style with no default";
    EXPECT_EQ(label->FontNAme(), QStringLiteral("Arial"));
    EXPECT_EQ(label->FontSize(), 10.0f);
    // The values just read came from memory; the bind has added no row to the table.
    EXPECT_EQ(RowCount(), 0);
    try {
        label->SetShowTitle(false);
        // Reached when the setter returns normally, which would mean the change was accepted and
        // lost.
        ADD_FAILURE() << "the setting was taken";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), DaoErr::ReadOnly);
        // The end of the text is compared, since words may come before the reason. The path is
        // part of it, so the user learns which file is meant.
        EXPECT_TRUE(e.Description().endsWith(QStringLiteral("The database ") + path +
                                             QStringLiteral(" is read-only: its file allows no changes.")))
            << e.Description().toStdString();
    }
    // A refused change must not linger in the row held in memory either.
    EXPECT_TRUE(label->ShowTitle());
    label.reset();
    db->CloseDB();
    EXPECT_EQ(TestSupport::FileBytes(path), before);
    // Write access comes back before the reopening, so the file is an ordinary one again when the
    // test ends.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(db->OpenDB2(path));
    label = std::make_unique<LabelSpec>();
}

// The row added by the bind leaves the style columns Null. A Null must not be read as the number
// 0, since it stands for capitals on all words.
TEST_F(LabelSpecSettingsTest, NullStyleColumnsReadAllWordsCapitalised)
{
    Bind();
    for (const StyleSettingCase& c : kStyles) {
        EXPECT_TRUE(Stored(QString::fromLatin1(c.column)).isNull()) << c.column;
        EXPECT_EQ((label.get()->*c.get)(), LabelSpec::CaseAllWordsCaps) << c.column;
    }
}

// 7 matches no style, yet the setter stores it and the getter hands it back unchanged. Code that
// switches on a style therefore has to cope with numbers outside the enumeration.
TEST_F(LabelSpecSettingsTest, EachStyleStoresTheNumberGivenEvenOneOutsideTheStyles)
{
    Bind();
    for (const StyleSettingCase& c : kStyles) {
        (label.get()->*c.set)(7);
        EXPECT_EQ(Stored(QString::fromLatin1(c.column)), QVariant(7)) << c.column;
        EXPECT_EQ(static_cast<int32_t>((label.get()->*c.get)()), 7) << c.column;
        (label.get()->*c.set)(LabelSpec::CaseLower);
        EXPECT_EQ((label.get()->*c.get)(), LabelSpec::CaseLower) << c.column;
    }
}

// 7 fits the column but 70000 does not, so this one raises Overflow. The earlier value, CaseUpper
// stored as 1, must still be there: a failed write may not leave the row half changed or Null.
TEST_F(LabelSpecSettingsTest, AStyleBeyondTheColumnIsRefusedAndTheRowKept)
{
    Bind();
    label->SetNameCase(LabelSpec::CaseUpper);
    EXPECT_EQ(TestSupport::ErrorOf([this] { label->SetNameCase(70000); }), ErrNo::Overflow);
    EXPECT_EQ(Stored(QStringLiteral("NameCase")), QVariant(1));
}

// Both values are tried in turn, so a column's default cannot pass for a successful write. Reading
// the column through a separate query shows that the setter has reached the table without a save
// or a new bind. A setter tied to a wrong column fails, because its own column stays as it was for
// one of the two values.
TEST_F(LabelSpecSettingsTest, EachSwitchWritesItsOwnColumnAtOnce)
{
    Bind();
    for (const SwitchCase& c : kSwitches) {
        for (const bool value : {true, false}) {
            (label.get()->*c.set)(value);
            EXPECT_EQ(Stored(QString::fromLatin1(c.column)).toBool(), value) << c.column;
            EXPECT_EQ((label.get()->*c.get)(), value) << c.column;
        }
    }
}

// The one switch whose getter does not follow its column, which is why it is kept out of
// kSwitches: the loop there expects to read back what it wrote.
TEST_F(LabelSpecSettingsTest, ShowAdvisoriesStoresTrueAndStillReadsFalse)
{
    Bind();
    label->SetShowAdvisories(true);
    EXPECT_TRUE(Stored(QStringLiteral("ShowAdvisories")).toBool());
    EXPECT_FALSE(label->ShowAdvisories());
}

TEST_F(LabelSpecSettingsTest, FontNameAndSizeFallBackWhenNull)
{
    Bind();
    EXPECT_EQ(label->FontNAme(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(label->FontSize(), 10.0f);
    // The two blanks at the end are dropped before storing, as the next query shows.
    label->SetFontNAme(QStringLiteral("Liberation Sans  "));
    label->SetFontSize(8.5f);
    EXPECT_EQ(Stored(QStringLiteral("FontName")), QVariant(QStringLiteral("Liberation Sans")));
    EXPECT_FLOAT_EQ(label->FontSize(), 8.5f);
    // An empty name is stored as Null, which brings the fallback font back; it does not leave the
    // label with a nameless font.
    label->SetFontNAme(QString());
    EXPECT_TRUE(Stored(QStringLiteral("FontName")).isNull());
    EXPECT_EQ(label->FontNAme(), QStringLiteral("Arial"));
}

// Blanks in front are part of the phrase and stay, while those at the end go. A phrase of blanks
// alone has nothing left and becomes Null, which reads as an empty string. Comparing with
// QString() does not tell a null string from an empty one.
TEST_F(LabelSpecSettingsTest, APhraseIsStoredWithoutTrailingBlanksAndBlanksStoreNull)
{
    Bind();
    EXPECT_EQ(label->ContaminantsStatementPhrase(), QString());
    label->SetContaminantsStatementPhrase(QStringLiteral("  May be present   "));
    EXPECT_EQ(Stored(QStringLiteral("ContaminantsStatement")), QVariant(QStringLiteral("  May be present")));
    EXPECT_EQ(label->ContaminantsStatementPhrase(), QStringLiteral("  May be present"));
    label->SetContaminantsStatementPhrase(QStringLiteral("   "));
    EXPECT_TRUE(Stored(QStringLiteral("ContaminantsStatement")).isNull());
    EXPECT_EQ(label->ContaminantsStatementPhrase(), QString());
}

// The setters take a phrase without raising, but nothing given to them comes back through the
// getters.
TEST_F(LabelSpecSettingsTest, TheSameLineAndSameFacilityPhrasesAreAlwaysEmpty)
{
    Bind();
    label->SetSameLineStatementPhrase(QStringLiteral("Made on a shared line with"));
    label->SetSameFacilityStatementPhrase(QStringLiteral("Made in a plant with"));
    EXPECT_EQ(label->SameLineStatementPhrase(), QString());
    EXPECT_EQ(label->SameFacilityStatementPhrase(), QString());
}

// The rows differ in style and font, so a read from the wrong one shows at once.
TEST_F(LabelSpecSettingsTest, ATableOfTwoRowsReadsAndWritesTheFirst)
{
    Execute(QStringLiteral("INSERT INTO LabelProperties (Name, NutrientCase, FontName) VALUES ('Default', 1, 'Verdana')"));
    Execute(QStringLiteral("INSERT INTO LabelProperties (Name, NutrientCase, FontName) VALUES ('Other', 2, 'Courier')"));
    Bind();
    EXPECT_EQ(label->NutrientCase(), LabelSpec::CaseUpper);
    EXPECT_EQ(label->FontNAme(), QStringLiteral("Verdana"));
    label->SetFontNAme(QStringLiteral("Tahoma"));
    EXPECT_EQ(RowCount(), 2);
    // Sorting by name puts Default before Other, so the first record should hold the changed font
    // and the second the font it was inserted with.
    const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT Name, FontName FROM LabelProperties ORDER BY Name"),
                                            DAOConst::dbOpenSnapshot, false);
    EXPECT_EQ(rs->FValueStr(QStringLiteral("FontName")), QStringLiteral("Tahoma"));
    rs->MoveNext();
    EXPECT_EQ(rs->FValueStr(QStringLiteral("FontName")), QStringLiteral("Courier"));
    rs->CloseRS();
}

// Both directions are checked, a read and a write. The error can be caught, whereas asking an
// unbound label for a statement ends the program.
TEST_F(LabelSpecSettingsTest, ASettingWithoutABoundDocumentRaisesObjectNotSet)
{
    EXPECT_EQ(TestSupport::ErrorOf([this] { label->ShowTitle(); }), ErrNo::ObjectNotSet);
    EXPECT_EQ(TestSupport::ErrorOf([this] { label->SetFontSize(9.0f); }), ErrNo::ObjectNotSet);
}

TEST_F(LabelSpecSettingsTest, AColumnTheTableLacksRaisesItemNotFound)
{
    // The row is inserted by hand, so the binds in this test find one and need not add it.
    Execute(QStringLiteral("INSERT INTO LabelProperties (Name) VALUES ('Default')"));
    Bind();
    char* error = nullptr;
    // The column is dropped through the SQLite handle itself, beneath the database classes.
    ASSERT_EQ(sqlite3_exec(db->DB()->ThisDAODatabase(), "ALTER TABLE LabelProperties DROP COLUMN NetWeightCase",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
    // A label made and bound after the drop takes its row from the changed table. The missing
    // column raises when it is asked for, not at the bind, so a label can still be shown for the
    // settings that remain.
    auto other = std::make_unique<LabelSpec>();
    other->SetDoc(&doc);
    EXPECT_EQ(TestSupport::ErrorOf([&other] { other->NetWeightCase(); }), DaoErr::ItemNotFound);
    other.reset();
}

TEST_F(LabelSpecSettingsTest, TheDateAndOriginSettingsAreThereUnlessTheTableLacksAllSix)
{
    Execute(QStringLiteral("INSERT INTO LabelProperties (Name) VALUES ('Default')"));
    const QStringList six{QStringLiteral("IsShowNetWeight"), QStringLiteral("IsShowDateMarking"),
                          QStringLiteral("IsShowCountryOfOrigin"), QStringLiteral("NetWeightCase"),
                          QStringLiteral("DateMarkingCase"), QStringLiteral("CountryOfOriginCase")};
    // The cases build on one another, because a dropped column does not come back. They must stay
    // in rising order of the dropped count.
    struct Case {
        const char* what;
        int dropped;  // the first that many of the six
        bool has;
    };
    const Case cases[] = {
        {"the labelling edition's table", 0, true},
        {"a damaged table with one of them left", 5, true},
        {"the standard edition's table", 6, false},
    };
    int droppedSoFar = 0;
    for (const Case& c : cases) {
        // Drops what this case needs beyond the last one: none for the first, five for the second,
        // and one more, CountryOfOriginCase, for the third.
        for (; droppedSoFar < c.dropped; ++droppedSoFar) {
            char* error = nullptr;
            const QByteArray sql = "ALTER TABLE LabelProperties DROP COLUMN " + six[droppedSoFar].toUtf8();
            ASSERT_EQ(sqlite3_exec(db->DB()->ThisDAODatabase(), sql.constData(), nullptr, nullptr, &error), SQLITE_OK)
                << error;
        }
        // A new label for each case, bound after the drops, so that no answer is carried over from
        // the fuller table.
        auto other = std::make_unique<LabelSpec>();
        other->SetDoc(&doc);
        // One column left of the six is enough for true. A damaged table is thus not mistaken for
        // the edition that never had these settings, and reading a column it lacks can still raise
        // ItemNotFound.
        EXPECT_EQ(other->HasDateAndOriginSettings(), c.has) << c.what;
        EXPECT_TRUE(other->ShowTitle()) << c.what << ": the other settings read";
    }
}

// Binding to nothing is allowed: it gives one message, and the label is left without a document or
// rows. Listeners to Refreshed are not called, so they need not expect a null document from this
// path.
TEST_F(LabelSpecSettingsTest, RefreshWithoutADocumentTellsTheUserOnceAndRaisesNoRefreshed)
{
    QSignalSpy refreshed(label.get(), &LabelSpec::Refreshed);
    label->SetDoc(nullptr);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("do mdoc is nothing things...."));
    EXPECT_EQ(refreshed.count(), 0);
    EXPECT_EQ(label->Doc(), nullptr);
    EXPECT_EQ(label->NutrientCount(), 0);
}

// Binding the same document again is not skipped as a repeat. The other tests lean on this, since
// a second bind is how a label takes up changed settings.
TEST_F(LabelSpecSettingsTest, EachBindRaisesRefreshedOnce)
{
    QSignalSpy refreshed(label.get(), &LabelSpec::Refreshed);
    Bind();
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(label->Doc(), &doc);
    Bind();
    EXPECT_EQ(refreshed.count(), 2);
    EXPECT_EQ(messages.Count(), 0);
}

// The getter reads the row and sees the change at once, while the allergen statement works from
// the copy taken at the bind. The two can therefore disagree until the next bind.
TEST_F(LabelSpecSettingsTest, ASetterReachesTheCopiesOfAnotherLabelAndOfItsOwnOnlyAtTheNextBind)
{
    Bind();
    label->SetIsExcludeAllergenProductStatements(true);
    EXPECT_TRUE(label->IsExcludeAllergenProductStatements());

    // Two names of which one is a product of the other: the setting decides whether "Milk
    // products" is listed beside "Milk".
    OnlyAllergens({{204, QStringLiteral("Milk")}, {205, QStringLiteral("Milk products")}});
    analysis->SetNutrient(204, CalcFunctions::Code::Yes);
    analysis->SetNutrient(205, CalcFunctions::Code::Yes);
    // Keeps the names as typed above; the default style would put a capital on every word.
    label->SetAllergenCase(LabelSpec::CaseAsEntered);
    // The copy taken at the bind still says "off".
    EXPECT_EQ(label->ContainsAllergenStatement(true), QStringLiteral("Contains Milk, Milk products"));

    // A second label on the same document shares the row but has its own copies. It is bound after
    // the write, so it leaves the product out while the first label still lists it.
    LabelSpec other;
    other.SetDoc(&doc);
    EXPECT_EQ(other.ContainsAllergenStatement(true), QStringLiteral("Contains Milk"));
    Bind();
    EXPECT_EQ(label->ContainsAllergenStatement(true), QStringLiteral("Contains Milk"));
}

// The switch is static and shared by all labels, and here it is turned off after the bind. The
// placeholder is returned for either argument. TearDown turns the switch on again for the tests
// that follow.
TEST_F(LabelSpecSettingsTest, TheIngredientStatementIsNotCalculatedWhileIngredientDataAreOff)
{
    Bind();
    IList::SetGenISDataOn(false);
    EXPECT_EQ(label->IngredientStatement(true), QStringLiteral("** NOT CALCULATED **"));
    EXPECT_EQ(label->IngredientStatement(false), QStringLiteral("** NOT CALCULATED **"));
}

// No bind comes first. Asking for a statement then counts as a programming error and fails an
// assertion, so callers must check for a document beforehand rather than catch an error.
TEST_F(LabelSpecSettingsTest, AStatementOfAnUnboundLabelIsAFaultOfTheProgram)
{
    EXPECT_THROW(label->LabelName(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::AssertionFailed());
}

}  // namespace
}  // namespace LabelModelTest
