// The Documents row: how columns load into values and save back, with the
// ingredient-type inference, the moisture rule, inverted and cut columns.

#include "DocumentDatabase.h"
#include "core/FatalAssertion.h"
#include "core/KvNumerics.h"
#include "core/VariantArray.h"

using namespace DocModelTest;

namespace {

using Columns = QList<QPair<QString, QVariant>>;

// Each test starts with its own database copy opened and bound by SetUp. OpenRow then puts the
// single row under test into it and loads that row into doc.
class DocumentRowTest : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base step resets the runtime and sets the nutrient definitions path but opens no
        // database, so Open has to follow it here.
        DocumentDatabaseTest::SetUp();
        // As in a database made elsewhere, a panel switch may hold Null.
        Open(3, [](MyDatabase& d) {
            // SQLite keeps each table's CREATE text in sqlite_master, and writable_schema allows
            // it to be edited. Taking NOT NULL out of that text lets a later insert put Null in
            // the column. The edit is handed to Open as its fill step, before the copy is opened
            // for the document, so that connection reads the changed schema.
            RawSql(d, "PRAGMA writable_schema=ON; "
                      "UPDATE sqlite_master SET sql=replace(sql, '\"IsHidePerServeInNIP\" BOOLEAN NOT NULL DEFAULT 0', "
                      "'\"IsHidePerServeInNIP\" BOOLEAN') WHERE name='Documents'; "
                      "PRAGMA writable_schema=OFF;");
        });
    }
    // Document 700 in folder 10, based on template 1, with these columns.
    void OpenRow(const Columns& columns)
    {
        // Removes the row of an earlier call, so a test can call this once per case with the same
        // id. On the first call it deletes nothing.
        Execute(QStringLiteral("DELETE FROM Documents WHERE ID=700"));
        AddDocument(700, QStringLiteral("Pie"), 10, 1, columns);
        ASSERT_TRUE(OpenDoc(700));
    }
};

// The columns a row is stored with, and the type, declaration name and additive class expected
// once it is loaded.
struct InferenceCase {
    const char* name;
    Columns columns;
    int32_t type;
    const char* declarationName;
    const char* additiveClass;
};

// The cases also fix the order of the rules. The first row has both the hidden flag and an
// additive code and still gets type 2, so the flag wins over the code. The last row has the flag
// too, but its stored 4 wins over any inference.
TEST_F(DocumentRowTest, ARowWithoutATypeGetsOneFromItsStatementColumns)
{
    const QString sugar = QStringLiteral("Sugar");
    // The third and fourth cases differ by one character: only a statement that is exactly "-"
    // counts as none and gives 5, while "-x" is real text and gives 7.
    const InferenceCase cases[] = {
        {"not shown in statements: a processing aid",
         {{QStringLiteral("DoNotShowInIngredientStatement"), true}, {QStringLiteral("IListAdditiveCodeNumber"), QStringLiteral("150a")}},
         2, "", ""},
        {"an additive code: an additive, its name moved to the class",
         {{QStringLiteral("IListAdditiveCodeNumber"), QStringLiteral("150a")}, {QStringLiteral("IListName"), sugar}},
         1, "", "Sugar"},
        {"an under-5 % statement of - counts as none: a recipe",
         {{QStringLiteral("IListSubIngredientStatementLT5"), QStringLiteral("-")}, {QStringLiteral("IListName"), sugar}},
         5, "Sugar", ""},
        {"an under-5 % statement -x: a compound ingredient",
         {{QStringLiteral("IListSubIngredientStatementLT5"), QStringLiteral("-x")}}, 7, "", ""},
        {"a stored type is kept",
         {{QStringLiteral("IngredientType"), 4}, {QStringLiteral("DoNotShowInIngredientStatement"), true}}, 4, "", ""},
    };
    for (const InferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same document is reopened for each case, so nothing may remain from the one before:
        // the class "Sugar" of the second case must be empty again in the third.
        OpenRow(c.columns);
        EXPECT_EQ(doc.IngredientType(), c.type);
        // The spelling differs from the column's IListName, which works because value names ignore
        // case. In the additive case this is empty, since "Sugar" has moved to AdditiveClassName.
        EXPECT_EQ(doc.DataProperty(u"IlistName"), QVariant(QString::fromUtf8(c.declarationName)));
        EXPECT_EQ(doc.DataProperty(u"AdditiveClassName"), QVariant(QString::fromUtf8(c.additiveClass)));
    }
}

TEST_F(DocumentRowTest, AMissingShelfLifeLoadsTheSentinelAndSavesNull)
{
    // One column is Null and the other is 0, to show that a missing shelf life and one of zero
    // days stay apart both on loading and on saving.
    OpenRow({{QStringLiteral("ShelfLifeDays"), QVariant()}, {QStringLiteral("SecondaryShelfLifeDays"), 0}});
    EXPECT_EQ(doc.LabelShelfLife(), KvNumerics::MissingLong);
    EXPECT_EQ(doc.LabelSecondaryShelfLife(), 0);
    doc.SetCountryOfOrigin(QString(60, QLatin1Char('c')));
    ASSERT_TRUE(Save());
    // The sentinel stands for Null only in memory. Written as a number, it would turn a missing
    // shelf life into a real one.
    EXPECT_TRUE(Stored(700, QStringLiteral("ShelfLifeDays")).isNull());
    EXPECT_EQ(Stored(700, QStringLiteral("SecondaryShelfLifeDays")), QVariant(0));
    // Of the 60 characters set, the first 50 are stored; the save succeeds and does not reject the
    // longer text.
    EXPECT_EQ(Stored(700, QStringLiteral("CountryOfOrigin")), QVariant(QString(50, QLatin1Char('c'))));
}

TEST_F(DocumentRowTest, MoistureHeldInTheYieldValueMovesToItsOwnColumn)
{
    // The two numbers differ so that the result shows its source: 68 comes from the yield value
    // and replaces the 12 already in the moisture column.
    OpenRow({{QStringLiteral("MoistureType"), QStringLiteral("true")}, {QStringLiteral("YieldValue"), 68.0f},
             {QStringLiteral("MoisturePercent"), 12.0f}});
    // These checks come before Save, so the move is part of loading. The yield value is copied,
    // not emptied.
    EXPECT_EQ(doc.DataProperty(u"YieldValue"), QVariant(68.0f));
    EXPECT_EQ(doc.DataProperty(u"Moisture"), QVariant(68.0f));
    // The flag is text, not a Boolean, and goes from "true" to "FALSE" once the moisture has its
    // own value.
    EXPECT_EQ(doc.DataProperty(u"MoistureType"), QVariant(QStringLiteral("FALSE")));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Stored(700, QStringLiteral("YieldValue")), QVariant(68.0f));
    EXPECT_EQ(Stored(700, QStringLiteral("MoisturePercent")), QVariant(68.0f));
    EXPECT_EQ(Stored(700, QStringLiteral("MoistureType")), QVariant(QStringLiteral("FALSE")));
}

TEST_F(DocumentRowTest, LabelColumnsAreCutInvertedAndStoredBack)
{
    // The columns say "hide" and the properties say "show", so each is inverted on loading: Null
    // counts as not hidden and gives true, and a stored true gives false. The Null can be inserted
    // only because SetUp took NOT NULL off this column.
    OpenRow({{QStringLiteral("IsHidePerServeInNIP"), QVariant()}, {QStringLiteral("IsHidePer100gInNIP"), true}});
    EXPECT_TRUE(doc.IsShowPerServeInNIP());
    EXPECT_FALSE(doc.IsShowPer100gInNIP());
    doc.SetServingSizeDescription(QString(30, QLatin1Char('s')));
    ASSERT_TRUE(Save());
    // Saving inverts back, show true to hide false, so the Null that was loaded becomes a definite
    // false.
    EXPECT_EQ(Stored(700, QStringLiteral("IsHidePerServeInNIP")), QVariant(false));
    EXPECT_EQ(Stored(700, QStringLiteral("IsHidePer100gInNIP")), QVariant(true));
    EXPECT_EQ(Stored(700, QStringLiteral("ServingSizeDescription")), QVariant(QString(20, QLatin1Char('s'))));
}

// Each type stores only the statement fields it declares; the document's
// own values are left as they were.
TEST_F(DocumentRowTest, TheIngredientTypeDecidesWhichStatementColumnsAreStored)
{
    // The row starts with a value in every column checked below, so a Null after the save was
    // written by the save and was not there before.
    OpenRow({{QStringLiteral("IngredientType"), 1},
             {QStringLiteral("IListName"), QStringLiteral("Colour")},
             {QStringLiteral("DeclarationGroup"), QStringLiteral("Colours")},
             {QStringLiteral("IListAdditiveCodeNumber"), QStringLiteral("150a")},
             {QStringLiteral("ReconstitutionRatio"), 3.0f}});
    ASSERT_TRUE(Save());
    EXPECT_TRUE(Stored(700, QStringLiteral("IListName")).isNull());
    EXPECT_TRUE(Stored(700, QStringLiteral("DeclarationGroup")).isNull());
    EXPECT_TRUE(Stored(700, QStringLiteral("ReconstitutionRatio")).isNull());
    EXPECT_EQ(Stored(700, QStringLiteral("IListAdditiveCodeNumber")), QVariant(QStringLiteral("150a")));
    // Only the row lost the name. The document still holds it, which lets the save under type 8
    // below store it again without its being set.
    EXPECT_EQ(doc.DeclarationName(), QStringLiteral("Colour"));

    // Changing the type reverses the choice: the ratio and the name are stored now, and the
    // additive code that type 1 kept becomes Null.
    doc.SetDataProperty(QStringLiteral("IngredientType"), 8);
    doc.SetDataProperty(QStringLiteral("ReconstitutionRatio"), 3.0f);
    ASSERT_TRUE(Save());
    EXPECT_EQ(Stored(700, QStringLiteral("ReconstitutionRatio")), QVariant(3.0f));
    EXPECT_EQ(Stored(700, QStringLiteral("IListName")), QVariant(QStringLiteral("Colour")));
    EXPECT_TRUE(Stored(700, QStringLiteral("IListAdditiveCodeNumber")).isNull());
}

TEST_F(DocumentRowTest, ASaveStampsTheRowAndClearsTheReadOnlyMark)
{
    // IsSuperceded is what makes the loaded document read-only here; the save clears both the
    // stored mark and the one in memory.
    OpenRow({{QStringLiteral("IsSuperceded"), true}, {QStringLiteral("IsPublished"), true}});
    EXPECT_TRUE(doc.IsReadOnly());
    // No creation date was stored, so it loads as day zero of OLE Automation dates. The save must
    // write Null back, not that date.
    EXPECT_EQ(doc.DateCreated(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    ASSERT_TRUE(Save());
    EXPECT_FALSE(doc.IsReadOnly());
    EXPECT_EQ(Stored(700, QStringLiteral("IsSuperceded")), QVariant(false));
    EXPECT_EQ(Stored(700, QStringLiteral("IsIncrementalPublish")), QVariant(true));
    EXPECT_TRUE(Stored(700, QStringLiteral("DateCreated")).isNull());
    EXPECT_TRUE(doc.DateLastModified().isValid());
    // The document and the row must carry the same stamp, so the value in memory has to survive
    // storing and reading without a change.
    EXPECT_EQ(doc.DateLastModified(), Stored(700, QStringLiteral("DateLastModified")).toDateTime());
}

TEST_F(DocumentRowTest, ThePersonTheDocumentDescribesComesBackAsSaved)
{
    // RMRMeasured is Null on purpose: it must still be Null after a load and a save, and not
    // become a number.
    OpenRow({{QStringLiteral("Gender"), QStringLiteral("F")}, {QStringLiteral("Age"), 34.0f},
             {QStringLiteral("RMRMeasured"), QVariant()}});
    EXPECT_EQ(doc.Gender(), QStringLiteral("F"));
    const VariantArray person = doc.DataProperty(u"PersonInfo").value<VariantArray>();
    EXPECT_EQ(person.At(0), QVariant::fromValue<int16_t>(1));
    EXPECT_EQ(person.At(8), QVariant(-32.0f));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Stored(700, QStringLiteral("Age")), QVariant(34.0f));
    EXPECT_TRUE(Stored(700, QStringLiteral("RMRMeasured")).isNull());
}

TEST_F(DocumentRowTest, AStandardDatabaseWithoutLabelDateColumnsOpensAndSaves)
{
    // SetUp has already opened a copy of edition 3, so that one is closed before Open binds the
    // document to a copy of edition 4.
    db->CloseDB();
    Open(4);
    AddDocument(700, QStringLiteral("Pie"), 10, 1);
    ASSERT_TRUE(OpenDoc(700));
    // A column the table does not have loads the same sentinel as a column holding Null, and the
    // save below must succeed without it.
    EXPECT_EQ(doc.LabelShelfLife(), KvNumerics::MissingLong);
    ASSERT_TRUE(Save());
}

// The column writers take only values of the kinds their columns hold;
// anything else is a fault of the program, not of the user's data.
TEST_F(DocumentRowTest, AValueOfAKindItsColumnDoesNotTakeIsAFaultOfTheProgram)
{
    // The value's name in the document, a value of the wrong kind for it, and the tag of the
    // assertion that must fail.
    struct Case {
        const char* name;
        const char* valueName;
        QVariant stored;
        const char* tag;
    };
    // The tags differ, so each case shows which check stopped the save and not merely that one
    // did.
    const Case cases[] = {
        {"a calculation method in text", "CalcMethod", QStringLiteral("x"), "DC36786-St"},
        {"a serve value in text", "ServeValue", QStringLiteral("x"), "DC87827382"},
        {"a liquid flag held as a Single", "IsLiquid", 1.5f, "DC3678-Si"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenRow({});
        // The value store takes any kind without complaint; the fault appears only when Save
        // writes the column. The call therefore stands outside the captured part.
        doc.SetDataProperty(QString::fromUtf8(c.valueName), c.stored);
        EXPECT_EQ(TestSupport::FailedAssertionTag([&] { Save(); }), QString::fromUtf8(c.tag));
        // The interrupted save leaves its transaction open. Without the rollback, the next case
        // would delete and insert row 700 inside it.
        db->Rollback(true);  // the program would have ended inside the save
    }
}

}  // namespace
