// The NIP grid of the product panel: the reference nutrients of the
// session's country beside the product's stored values, keyed as text from
// the keyboard, and the product's NIP rows written again with each save.

#include "PhotoFrmV4Fixture.h"

#include "db/MyDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the product form's NIP grid with simulated clicks and keys and reads back what reached
// the project database. SetUp seeds the reference nutrients and two products without NIP lines. A
// test then adds stored lines if it needs them, opens the form, selects a product, which fills the
// grid, and keys into cells. Selecting another product saves a changed one, so the tests that read
// ProductNIPs back make that second selection first.
class NIPGridTest : public ImagingTest::PhotoFrmV4Fixture {
protected:
    // The three enabled nutrients make up the grid of a product without lines, in SeqNo order 1,
    // 2, 3 although they are inserted as 3, 1, 2. The two disabled ones get a row through a stored
    // line of the product.
    void SetUp() override
    {
        PhotoFrmV4Fixture::SetUp();
        // Out of their order, and two the keyer adds only when the pack has them.
        Reference(3, 4, "Fat, total", "g", true);
        Reference(1, 112, "Energy", "kJ", true);
        Reference(2, 3, "Protein", "g", true);
        Reference(10, 26, "Dietary fibre", "g", false);
        Reference(11, 22, "Calcium", "mg", false);
        // Existing products go first, so the Ids 1 and 2 are free for the two below.
        project.RunInProject(QStringLiteral("DELETE FROM Products"));
        project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country, ProductName, Status) VALUES (1, 'AU', 'Oats', 1)"));
        project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country, ProductName, Status) VALUES (2, 'AU', 'Tea', 1)"));
    }
    // The country is fixed to AU, which the test for New Zealand relies on: that country has no
    // reference rows of its own here. Enabled is written as -1 or 0, the way Access stores Yes/No
    // values.
    void Reference(int seqNo, int nutrient, const char* name, const char* unit, bool enabled)
    {
        project.RunInProject(QStringLiteral("INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, "
                                            "Enabled) VALUES ('AU', ?, ?, ?, ?, ?)"),
                             {seqNo, nutrient, QString::fromLatin1(name), QString::fromLatin1(unit), enabled ? -1 : 0});
    }
    // The nutrient is a QVariant so that a line can be stored with a Null id. The value goes into
    // the per-100 column; NutrientValuePerServe is not named in the statement.
    void StoredLine(int product, int seqNo, const QVariant& nutrient, const char* name, const char* value)
    {
        project.RunInProject(QStringLiteral("INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, "
                                            "NutrientValue) VALUES (?, ?, ?, ?, ?)"),
                             {product, seqNo, nutrient, QString::fromLatin1(name), QString::fromLatin1(value)});
    }
    // Row 0 holds the headers, so the nutrients start at row 1 and a grid with nothing but its
    // header gives an empty list.
    static QStringList Names(const PhotoFrmV4& frm)
    {
        QStringList names;
        for (int32_t row = 1; row < frm.NIPCells().Rows(); ++row)
            names.append(frm.GetNIPName(row));
        return names;
    }
    // The product's NIP rows as "SeqNo nutrient name value perServe", Null as "-".
    QStringList Lines(int product) const
    {
        const auto db = project.Project();
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ProductNIPs WHERE ProductId=? ORDER BY SeqNo"),
                                          DAOConst::dbOpenSnapshot, false, {product});
        QStringList lines;
        // A Null and an empty text stay apart here: Null becomes "-", an empty text leaves a gap
        // between two blanks. An expected "- -" therefore demands two Nulls.
        const auto text = [](const QVariant& value) { return value.isNull() ? QStringLiteral("-") : value.toString(); };
        for (; !rs->IsEOF(); rs->MoveNext())
            lines.append(QStringList{text(rs->FValue(QStringLiteral("SeqNo"))), text(rs->FValue(QStringLiteral("KalorvaneNutrientID"))),
                                     text(rs->FValue(QStringLiteral("NutrientName"))), text(rs->FValue(QStringLiteral("NutrientValue"))),
                                     text(rs->FValue(QStringLiteral("NutrientValuePerServe")))}
                             .join(QLatin1Char(' ')));
        rs->CloseRS();
        db->CloseDB();
        return lines;
    }
    // The NIP grid's header cell of column col, clicked.
    static void ClickHeader(PhotoFrmV4& frm, int32_t col)
    {
        // The click goes to the viewport, because a scroll area takes its mouse events there and
        // CellPoint's position is used in its coordinates.
        QTest::mouseClick(frm.NIPGrid()->viewport(), Qt::LeftButton, {}, CellPoint(frm.NIPGrid(), 0, col));
    }
};

TEST_F(NIPGridTest, AProductWithoutLinesShowsTheEnabledNutrientsAndSavesOneRowEach)
{
    auto frm = Open(false, false);
    frm->SelectProductRowById(1);
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("Energy"), QStringLiteral("Protein"), QStringLiteral("Fat, total")}));
    // The two texts are joined, so the sum is empty only when both value cells of the row are.
    for (int32_t row = 1; row <= 3; ++row)
        EXPECT_EQ(frm->GetNIPPer100(row) + frm->GetNIPPerServe(row), QString()) << row;
    EXPECT_EQ(frm->GetNIPUnit(1), QStringLiteral("kJ"));
    // Column 2 is the per-100 value and column 1 the per-serve value; the saved lines below show
    // them in the opposite order, per 100 first.
    KeyCell(frm->NIPGrid(), 1, 2, QStringLiteral("1500"));
    KeyCell(frm->NIPGrid(), 2, 1, QStringLiteral("<1"));
    EXPECT_TRUE(frm->IsNIPChanged());
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-NIP-grid"));
    // Leaving product 1 is what saves it; there is no separate save call.
    frm->SelectProductRowById(2);
    // SeqNo is the grid row less one. Fat, total was never keyed and still gets its row, with both
    // values Null.
    EXPECT_EQ(Lines(1), (QStringList{QStringLiteral("0 112 Energy 1500 -"), QStringLiteral("1 3 Protein - <1"),
                                     QStringLiteral("2 4 Fat, total - -")}));
}

TEST_F(NIPGridTest, StoredLinesOfDisabledNutrientsFollowAndLinesOutsideTheListGo)
{
    // Protein is matched to its reference row by id 3, and fibre, disabled but known, is appended
    // after the enabled rows. Id 999 is in no reference row and the last line has no id, so
    // neither gets a grid row.
    StoredLine(1, 0, 3, "Protein", "12");
    StoredLine(1, 1, 26, "Dietary fibre", "3.1");
    StoredLine(1, 2, 999, "Mystery", "7");
    StoredLine(1, 3, QVariant(), "Added by hand", "2");
    auto frm = Open(false, false);
    frm->SelectProductRowById(1);
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("Energy"), QStringLiteral("Protein"), QStringLiteral("Fat, total"),
                                        QStringLiteral("Dietary fibre")}));
    EXPECT_EQ(frm->GetNIPPer100(2), QStringLiteral("12"));
    EXPECT_EQ(frm->GetNIPPer100(4), QStringLiteral("3.1"));
    // Without a change the product would not be saved and the old lines would stay in the table.
    KeyCell(frm->NIPGrid(), 1, 2, QStringLiteral("1500"));
    frm->SelectProductRowById(2);
    // The save replaces the product's lines by those of the grid: fibre moves from SeqNo 1 to 3,
    // and the two lines that had no grid row are gone.
    EXPECT_EQ(Lines(1), (QStringList{QStringLiteral("0 112 Energy 1500 -"), QStringLiteral("1 3 Protein 12 -"),
                                     QStringLiteral("2 4 Fat, total - -"), QStringLiteral("3 26 Dietary fibre 3.1 -")}));
}

TEST_F(NIPGridTest, APlusRowSavesWithoutANutrient)
{
    auto frm = Open(false, false);
    frm->SelectProductRowById(1);
    // Rows() counts the header too, so the old count is also the index of the row about to be
    // added: with three nutrients it is 4, and that row is saved as SeqNo 3.
    const int32_t rows = frm->NIPCells().Rows();
    QTest::mouseClick(frm->AddNutrientCmd(), Qt::LeftButton);
    ASSERT_EQ(frm->NIPCells().Rows(), rows + 1);
    EXPECT_FALSE(frm->IsNIPChanged()) << "an empty row changes nothing";
    KeyCell(frm->NIPGrid(), rows, 0, QStringLiteral("Iodine"));
    KeyCell(frm->NIPGrid(), rows, 2, QStringLiteral("32"));
    frm->SelectProductRowById(2);
    EXPECT_EQ(Lines(1).last(), QStringLiteral("3 - Iodine 32 -"));
}

TEST_F(NIPGridTest, TheHeaderOfThePer100ColumnDecidesPer100mL)
{
    project.RunInProject(QStringLiteral("UPDATE Products SET Per100mL=True WHERE Id=1"));
    auto frm = Open(false, false);
    frm->SelectProductRowById(1);
    EXPECT_EQ(frm->NIPCells().Text(0, 2), QStringLiteral("Per 100ml"));
    // The stored flag follows the header text, compared without regard to case. Of these texts
    // just "Per 100g" in either case gives False; even an empty header gives True.
    const struct {
        const char* header;
        bool per100mL;
    } cases[] = {{"Per 100g", false}, {"PER 100G", false}, {"Per 100ml", true}, {"per 100 mL", true}, {"", true}};
    int32_t energy = 1500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        frm->SelectProductRowById(1);
        // SetTextMatrix counts rows and columns from 1, unlike NIPCells: its (1, 3) is the header
        // cell that Text reads as (0, 2).
        frm->NIPGrid()->Grid().SetTextMatrix(1, 3, QString::fromLatin1(c.header));
        // A value changed, so that the product is saved.
        KeyCell(frm->NIPGrid(), 1, 2, QString::number(++energy));
        // The number rises with each pass, 1501, 1502 and so on, so the keyed value differs from
        // the stored one every time and this selection saves the product.
        frm->SelectProductRowById(2);
        EXPECT_EQ(Stored(QStringLiteral("SELECT Per100mL FROM Products WHERE Id=1")).toBool(), c.per100mL);
    }
}

TEST_F(NIPGridTest, TheKeysOfTheHeaderAndOfTheValueCells)
{
    auto frm = Open(false, false);
    frm->SelectProductRowById(1);
    ClickHeader(*frm, 1);
    EXPECT_EQ(frm->NIPGrid()->toolTip(), QStringLiteral("g=per 100g; m=per 100mL"));
    // The key acts on the per-100 header in column 2 although the current cell is the header of
    // column 1.
    QTest::keyClick(frm->NIPGrid(), Qt::Key_M);
    EXPECT_EQ(frm->NIPCells().Text(0, 2), QStringLiteral("Per 100ml"));
    EXPECT_EQ(frm->NIPCells().Text(0, 1), QStringLiteral("Per Serve")) << "the header is not typed into";
    EXPECT_TRUE(frm->IsNIPChanged());
    // Product 1 is still selected, so the status went from 1 to 2 in the database at the key
    // itself and not with the save on leaving.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Status FROM Products WHERE Id=1")), 2) << "the key moved the status";
    QTest::keyClick(frm->NIPGrid(), Qt::Key_G);
    EXPECT_EQ(frm->NIPCells().Text(0, 2), QStringLiteral("Per 100g"));

    // A double click on the per-100 header turns the basis, twice back, and marks nothing.
    frm->SelectProductRowById(2);
    // A clean start is a precondition: otherwise the check after the double clicks could not tell
    // who marked the product.
    ASSERT_FALSE(frm->IsProductDirty());
    ClickHeader(*frm, 2);
    for (const char* header : {"Per 100ml", "Per 100g"}) {
        QTest::mouseDClick(frm->NIPGrid()->viewport(), Qt::LeftButton, {}, CellPoint(frm->NIPGrid(), 0, 2));
        EXPECT_EQ(frm->NIPCells().Text(0, 2), QString::fromLatin1(header));
    }
    EXPECT_FALSE(frm->IsProductDirty());

    // "5" on an empty value cell starts its edit with the 5, a blank starts none.
    QTest::mouseClick(frm->NIPGrid()->viewport(), Qt::LeftButton, {}, CellPoint(frm->NIPGrid(), 1, 2));
    QTest::keyClick(frm->NIPGrid(), Qt::Key_Space);
    EXPECT_FALSE(frm->NIPGrid()->IsEditing());
    EXPECT_FALSE(frm->IsNIPChanged()) << "a blank changes nothing of the panel";
    QTest::keyClick(frm->NIPGrid(), Qt::Key_5);
    ASSERT_TRUE(frm->NIPGrid()->IsEditing());
    QLineEdit* editor = nullptr;
    // The viewport may hold hidden edit boxes as well, so the visible one is taken as the open
    // editor.
    for (QLineEdit* box : frm->NIPGrid()->viewport()->findChildren<QLineEdit*>())
        if (box->isVisible())
            editor = box;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("5"));
    // The cursor stands behind the 5, so the next digit is appended and does not land in front of
    // it.
    EXPECT_EQ(editor->cursorPosition(), 1);
    QTest::keyClick(editor, Qt::Key_Return);
    // Events posted by the Return key are delivered before the cell is read.
    QApplication::sendPostedEvents();
    EXPECT_EQ(frm->GetNIPPer100(1), QStringLiteral("5"));

    // Delete empties a cell; the save leaves the row out and keeps the others' places.
    QTest::mouseClick(frm->NIPGrid()->viewport(), Qt::LeftButton, {}, CellPoint(frm->NIPGrid(), 2, 0));
    QTest::keyClick(frm->NIPGrid(), Qt::Key_Delete);
    EXPECT_EQ(frm->GetNIPName(2), QString());
    frm->SelectProductRowById(1);
    // Row 2 lost its name and is not written, and the numbers are not closed up: SeqNo goes from 0
    // to 2.
    EXPECT_EQ(Lines(2), (QStringList{QStringLiteral("0 112 Energy 5 -"), QStringLiteral("2 4 Fat, total - -")}));
}

TEST_F(NIPGridTest, TheGridKeepsTheHeightOfFortyRows)
{
    StoredLine(2, 0, 26, "Dietary fibre", "3.1");
    StoredLine(2, 1, 22, "Calcium", "120");
    auto frm = Open(false, false);
    frm->resize(1400, 1800);
    frm->SelectProductRowById(1);
    // Product 1 shows three nutrients. Product 2 shows five, which with the header makes the 6
    // rows expected below, at the same height.
    const int fewer = frm->NIPGrid()->height();
    frm->SelectProductRowById(2);
    EXPECT_EQ(frm->NIPCells().Rows(), 6);
    EXPECT_EQ(frm->NIPGrid()->height(), fewer);
    EXPECT_EQ(frm->NIPGrid()->height(), PhotoFrmV4::Pixels(PhotoFrmV4::kNIPGridRows * 255 + 50));
}

TEST_F(NIPGridTest, ACountryWithoutItsOwnListKeysTheAustralianNutrients)
{
    project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country, ProductName, Status) VALUES (3, 'NZ', 'Kiwi', 1)"));
    project.RunInProject(QStringLiteral("INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, "
                                        "NutrientValue) VALUES (3, 0, 26, 'Dietary fibre', '2')"));
    // The enabled nutrients fall back to the AU list, but the lookup of disabled ones does not.
    // Fibre, id 26, is disabled in the AU list and has no NZ row, so the stored line of product 3
    // is not shown.
    auto frm = Open(false, false, QStringLiteral("NZ"));
    frm->SelectProductRowById(3);
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("Energy"), QStringLiteral("Protein"), QStringLiteral("Fat, total")}))
        << "the disabled ones are looked up for New Zealand itself";
    EXPECT_EQ(frm->NIPTypeDD()->currentText(), QStringLiteral("Australia/NZ NIP"));
    frm->SetNIPType(6);
    // An unknown code clears the selection and does not leave the previous type standing.
    EXPECT_EQ(frm->NIPTypeDD()->currentIndex(), -1) << "no type has the code";
}

TEST_F(NIPGridTest, TheStoredLinesAsTheyAreAndACellMovedDown)
{
    StoredLine(1, 5, 999, "Mystery", "7");
    StoredLine(1, 1, 26, "Dietary fibre", "3.1");
    // HasNIPsRow is asked about this table, not ProductNIPs. The one row has 1 as both its ImageId
    // and its ProductId, so 1 is found and 2 is not.
    project.RunInProject(QStringLiteral("INSERT INTO NIPs (ImageId, ProductId, SeqNo, NutrientName) VALUES (1, 1, 0, 'Energy')"));
    auto frm = Open(false, false);
    frm->SelectProductRowById(1);
    EXPECT_TRUE(frm->HasNIPsRow(1));
    EXPECT_FALSE(frm->HasNIPsRow(2));
    // This load takes the lines as stored, ordered by SeqNo: 1 comes before 5 although it was
    // inserted later, Mystery is kept despite its unknown id, and no enabled nutrient is added.
    frm->LoadNIPFromProductRows(1);
    EXPECT_EQ(Names(*frm), (QStringList{QStringLiteral("Dietary fibre"), QStringLiteral("Mystery")}));
    EXPECT_FALSE(frm->IsNIPChanged());
    QTest::mouseClick(frm->NIPGrid()->viewport(), Qt::LeftButton, {}, CellPoint(frm->NIPGrid(), 1, 2));
    EXPECT_TRUE(frm->IsNIPDataRow());
    EXPECT_EQ(frm->GetCurrentNIPCellText(), QStringLiteral("3.1"));
    // Just the current column moves, from the current cell down: row 1 becomes empty, 3.1 goes to
    // row 2 and 7 to row 3. The grid had two nutrient rows, so it grows by one to keep the last
    // value.
    frm->InsertNIPCell();
    EXPECT_EQ(frm->GetNIPPer100(1), QString());
    EXPECT_EQ(frm->GetNIPPer100(2), QStringLiteral("3.1"));
    EXPECT_EQ(frm->GetNIPPer100(3), QStringLiteral("7"));
    EXPECT_TRUE(frm->IsNIPChanged());
}

}  // namespace
