// The repairs the upgrade runs: the grid columns' captions and numbering,
// and the choice of the database kind by its labelling content.

#include "OldDatabaseTest.h"

#include "core/GlobalX.h"

#include <QDir>

namespace {

// Puts old-format rows into a database, runs one repair on it and compares the stored result.
// OpenOld takes a callback that fills the file, so each case prepares its own content before the
// repair is called on db. AddColumns writes grid column rows and Columns reads them back as short
// texts. Tests that loop over cases close the database at the end of each pass, because the next
// pass opens another one. SCOPED_TRACE names the case in a failure message.
class RepairsTest : public OldDatabaseTest {
protected:
    // Values are bound to the placeholders, so a caption may hold blanks or quotes without
    // changing the statement.
    static void AddColumns(MyDatabase& file, int docId, const QList<QPair<int, QVariant>>& columns)
    {
        for (const auto& [colNo, caption] : columns)
            file.Execute(QStringLiteral("INSERT INTO DocFoodItemsGridCols (Id, ColNo, Caption) VALUES (?, ?, ?)"),
                         {docId, colNo, caption});
    }
    // "colNo=caption" of a document's rows, by column.
    QStringList Columns(int docId) const
    {
        QStringList rows;
        const auto rs = db.DB()->OpenRecordset(
            QStringLiteral("SELECT ColNo, Caption FROM DocFoodItemsGridCols WHERE Id=%1 ORDER BY ColNo").arg(docId),
            DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << rs->Fields().Item(0).value().toString() + QLatin1Char('=') + rs->Fields().Item(1).value().toString();
        rs->CloseRS();
        return rows;
    }
};

TEST_F(RepairsTest, GridColumnCaptionsMoveUpByTwo)
{
    // The database has to be built anew for each mode, since the first repair already changes the
    // rows.
    for (const bool forceAllRows : {true, false}) {
        SCOPED_TRACE(forceAllRows ? "every row" : "documents with a column 1");
        // Document 10 gets columns 1 to 16 with the captions A to P, so a caption's letter tells
        // which column it came from.
        OpenOld(5, [](MyDatabase& file) {
            QList<QPair<int, QVariant>> columns;
            for (int n = 1; n <= 16; ++n)
                columns.append({n, QString(QChar('A' + n - 1))});
            AddColumns(file, 10, columns);
            // A column whose lower neighbour has a blank caption.
            AddColumns(file, 11, {{1, "A"}, {7, "  "}, {9, "I"}});
        });
        db.FixDocFoodItemsGridColsBug(forceAllRows);
        // A kept column takes the caption from two columns below: 8 gets F from 6, and 16 gets N
        // from 14. The rows for 1 to 7, 11, 12 and 15 are gone afterwards.
        EXPECT_EQ(Columns(10), QStringList({"8=F", "9=G", "10=H", "13=K", "14=L", "16=N"}));
        EXPECT_EQ(Columns(11), QStringList({"9=Col9"}));
        db.CloseDB();
    }
}

TEST_F(RepairsTest, GridColumnsWithoutColumnOneStay)
{
    // None of these rows is column 1, which is the mark of the old numbering. A repair applied by
    // mistake would show at once, since columns 2, 5 and 11 would vanish.
    const QList<QPair<int, QVariant>> newNumbering = {{2, "Qty"}, {5, "Food"}, {8, "Energy"}, {11, "Fat"}};
    const QStringList unchanged = {"2=Qty", "5=Food", "8=Energy", "11=Fat"};
    // A document already numbered the new way, beside one of the old numbering.
    OpenOld(5, [&](MyDatabase& file) {
        AddColumns(file, 20, newNumbering);
        AddColumns(file, 10, {{1, "A"}, {6, "F"}, {8, "H"}});
    });
    db.FixDocFoodItemsGridColsBug(false);
    EXPECT_EQ(Columns(20), unchanged);
    // Column 8 takes F from column 6. H does not turn up as column 10, because captions move only
    // into rows the document already has.
    EXPECT_EQ(Columns(10), QStringList({"8=F"}));
    db.CloseDB();
    // A database without any column 1 is left alone in both modes.
    for (const bool forceAllRows : {true, false}) {
        OpenOld(5, [&](MyDatabase& file) { AddColumns(file, 20, newNumbering); });
        db.FixDocFoodItemsGridColsBug(forceAllRows);
        EXPECT_EQ(Columns(20), unchanged);
        db.CloseDB();
    }
}

TEST_F(RepairsTest, LabellingContent)
{
    struct Case {
        const char* why;
        int version;
        const char* change;   // "" for none
        bool expected;
    };
    // The version-4 case has an ingredient list just like the third case, yet expects false, so
    // the version outweighs the content.
    for (const Case c :
         {Case{"a version-4 database is never a labelling one",
               4, "UPDATE Documents SET IngredientList='Flour' WHERE ID=1", false},
          Case{"nothing of labelling", 5, "", false},
          Case{"an ingredient list", 5, "UPDATE Documents SET IngredientList='Flour' WHERE ID=1", true},
          Case{"servings per pack", 5, "UPDATE Documents SET ServesPerPack=4 WHERE ID=1", true},
          Case{"a document named Sub-recipe", 5, "UPDATE Documents SET Name='Sub-recipe' WHERE ID=2", true},
          Case{"the labelling comment", 5,
               "UPDATE Properties SET Comment='ANZFA food labelling database - uses the AUSNUT database and has all "
               "nutrients required available.'",
               true}}) {
        SCOPED_TRACE(c.why);
        OpenOld(c.version, [&c](MyDatabase& file) {
            // Document 30 carries a placeholder as its ingredient list. It is present in every
            // case, so the "nothing of labelling" case also proves that the placeholder does not
            // count as an ingredient list.
            file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, IngredientList) VALUES (30, 'Bun', 'nbvnbvbnvnb')"));
            // An empty text means the case makes no change, so no statement is run.
            if (*c.change)
                file.Execute(QString::fromLatin1(c.change));
        });
        // A version-5 file is upgraded before the question is asked; the version-4 file is tested
        // as it was opened.
        if (c.version == 5)
            db.UpgradeToVersion6();
        EXPECT_EQ(db.HasLabellingContent(), c.expected);
        // The list must be Null in the version-4 case too, where the test itself calls no upgrade.
        EXPECT_EQ(Column("SELECT IngredientList FROM Documents WHERE ID=30"), QVariantList{QVariant()})
            << "the placeholder is cleared";
        db.CloseDB();
    }
}

TEST_F(RepairsTest, ReferenceValuesMoveToTheirSuccessorWhenInstalled)
{
    const QString successor =
        GlobalX::GetDataFolder() + QStringLiteral("/Nutrient Reference Values for Australia and New Zealand.kvx");
    struct Case {
        const char* why;
        const char* stored;
        bool installed;
        const char* after;
    };
    // The stored name matches with or without its extension and in any letter case, while the
    // replacement is written without extension. The last case holds a matching name but must keep
    // it, as there is no successor file to point to.
    for (const Case c :
         {Case{"the old name without extension, in other letter case", "aus&nz draft NUTRIENT reference values 2004",
               true, "Nutrient Reference Values for Australia and New Zealand"},
          Case{"the old name with its extension", "Aus&NZ Draft Nutrient Reference Values 2004.kvx", true,
               "Nutrient Reference Values for Australia and New Zealand"},
          Case{"another name stays", "IOM-DRI", true, "IOM-DRI"},
          Case{"the successor not installed", "Aus&NZ Draft Nutrient Reference Values 2004", false,
               "Aus&NZ Draft Nutrient Reference Values 2004"}}) {
        SCOPED_TRACE(c.why);
        // An empty file is enough, because only its presence matters here. The data folder may not
        // exist yet, so it is made first.
        if (c.installed) {
            QDir().mkpath(GlobalX::GetDataFolder());
            QFile file(successor);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        OpenOld(5, [&c](MyDatabase& file) {
            file.Execute(QStringLiteral("UPDATE Properties SET RefDataSourcePathName=?"),
                         QVariantList{QString::fromLatin1(c.stored)});
        });
        db.UpdateReferenceValuesFileName();
        // Removed before the check and before the next pass, so that the "not installed" case does
        // not find a file left by an earlier one.
        QFile::remove(successor);
        EXPECT_EQ(Column("SELECT RefDataSourcePathName FROM Properties"), QVariantList{QString::fromLatin1(c.after)});
        db.CloseDB();
    }
}

}  // namespace
