// The product panel of the imaging workstation as a keyer uses it: a
// product shown from the list, its rows typed in the information grids, its
// save in one transaction when the keyer moves on, and the review status
// that every edit moves.

#include "PhotoFrmV4Fixture.h"

#include "db/MyDatabase.h"
#include "imaging/ProductStatus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Drives the form with mouse and keys as a keyer would, then reads the project database through
// ProductField. Comparing the two shows which edits are still held in the form and which have been
// written.
class ProductPanelTest : public ImagingTest::PhotoFrmV4Fixture {
protected:
    // Product rows of the test's own: only the fields given are set.
    void AddProduct(int id, const QString& fields, const QString& values)
    {
        // The leading comma is added only when there is something to follow it, so empty arguments
        // give "INSERT INTO Products (Id, Country) VALUES (1, 'AU')". Values go into the SQL as
        // they stand: texts must bring their own quotes, and a "%" followed by a digit would be
        // taken for a placeholder by the next arg.
        project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country%1) VALUES (%2, 'AU'%3)")
                                 .arg(fields.isEmpty() ? QString() : QStringLiteral(", ") + fields)
                                 .arg(id)
                                 .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    }
    // Called before Open, so that the form lists the test's own products and row 0 is known.
    void NoProducts() { project.RunInProject(QStringLiteral("DELETE FROM Products")); }
    // Every status in the list.
    static void ListAll(PhotoFrmV4& frm)
    {
        // Index 0 stands for all statuses, and the reload then fetches the list for that choice.
        frm.StatusCB()->setCurrentIndex(0);
        Reload(frm);
    }
    QVariant ProductField(int id, const QString& field) const
    {
        // A column name cannot be a bound parameter, so it is put into the text, while the id is
        // bound.
        return Stored(QStringLiteral("SELECT %1 FROM Products WHERE Id=?").arg(field), {id});
    }
};

TEST_F(ProductPanelTest, AProductOfNullTextsShowsEmptyRowsAndAnUnchangedSaveWritesNothing)
{
    NoProducts();
    // Only Id and Country are set. Every other field checked below starts as Null, so a single
    // write by the form would show.
    AddProduct(1, QString(), QString());
    AddProduct(2, QStringLiteral("ProductName, Status"), QStringLiteral("'Zeta', 1"));
    auto frm = Open(false, false);
    ListAll(*frm);
    frm->SelectProductRowById(1);
    ASSERT_EQ(frm->CurrentProductId(), 1);
    for (const PhotoFrmV4::InfoRow row :
         {PhotoFrmV4::InfoRow::ProductName, PhotoFrmV4::InfoRow::BrandName, PhotoFrmV4::InfoRow::ServesPerPack,
          PhotoFrmV4::InfoRow::ServeSize, PhotoFrmV4::InfoRow::Ingredients, PhotoFrmV4::InfoRow::Contains,
          PhotoFrmV4::InfoRow::MayContain, PhotoFrmV4::InfoRow::Price, PhotoFrmV4::InfoRow::Notes})
        EXPECT_EQ(frm->InfoText(row), QString()) << static_cast<int>(row);
    EXPECT_EQ(frm->StatusBox()->text(), QStringLiteral("Pending")) << "a Null status shows as Pending";
    // The missing GTIN leaves its place empty, hence the two spaces before "ID".
    EXPECT_EQ(frm->GTINBox()->text(), QStringLiteral("GTIN:  ID: 1"));
    EXPECT_FALSE(frm->IsProductDirty());
    // The form gets two chances to write, a direct save and the move to another product, and must
    // use neither. The Pending shown for a Null status must not reach the table either.
    frm->SaveProduct();
    frm->SelectProductRowById(2);
    EXPECT_EQ(frm->CurrentProductId(), 2);
    for (const char* field : {"DateLastModified", "LastModifiedBy", "SessionID", "Status", "ProductName"})
        EXPECT_TRUE(ProductField(1, QString::fromLatin1(field)).isNull()) << field << " was written";
}

TEST_F(ProductPanelTest, TextsAreStoredTrimmedAndAnEmptiedRowAsNull)
{
    NoProducts();
    AddProduct(1, QStringLiteral("ProductName, BrandName, Status"), QStringLiteral("'Oats', 'Acme', 1"));
    AddProduct(2, QStringLiteral("ProductName, Status"), QStringLiteral("'Zeta', 1"));
    auto frm = Open(false, false);
    ClickRow(*frm, 0);
    ASSERT_EQ(frm->CurrentProductId(), 1);
    // In the first grid row 0 is the product name and row 1 the brand, with the text in column 1.
    // Row 4 of the second grid is stored in the field Note.
    KeyCell(frm->InfoGrid(), 1, 1, QStringLiteral("Crunchy  "));
    KeyCell(frm->InfoGrid(), 0, 1, QString());
    KeyCell(frm->InfoGrid2(), 4, 1, QStringLiteral("  Keep cool  "));
    QTest::mouseClick(frm->SaveAndNextCmd(), Qt::LeftButton);
    EXPECT_EQ(ProductField(1, QStringLiteral("BrandName")), QStringLiteral("Crunchy"));
    EXPECT_TRUE(ProductField(1, QStringLiteral("ProductName")).isNull());
    EXPECT_EQ(ProductField(1, QStringLiteral("Note")), QStringLiteral("Keep cool"));
    EXPECT_EQ(frm->CurrentProductId(), 2) << "Save and Next moved on";
}

TEST_F(ProductPanelTest, TypingAndChoosingAnotherRowSavesTheFirstProductBeforeTheSecondLoads)
{
    auto frm = Open(false, false);
    ClickRow(*frm, 0);
    // Kept now, because CurrentProductId gives the other product once a new row is chosen.
    const int32_t first = frm->CurrentProductId();
    KeyCell(frm->InfoGrid(), 0, 1, QStringLiteral("Breakfast biscuits, wholemeal"));
    EXPECT_EQ(ProductField(first, QStringLiteral("ProductName")), QStringLiteral("Breakfast biscuits")) << "not saved yet";
    // No save command is given: choosing the row saves. The save has to come before the load, or
    // the grid would already hold "Light milk 1L" when the first product is written.
    ClickRow(*frm, 2);
    EXPECT_EQ(ProductField(first, QStringLiteral("ProductName")), QStringLiteral("Breakfast biscuits, wholemeal"));
    EXPECT_NE(frm->CurrentProductId(), first);
    EXPECT_EQ(frm->InfoText(PhotoFrmV4::InfoRow::ProductName), QStringLiteral("Light milk 1L"));
    EXPECT_EQ(frm->FNameLbl()->text(), QStringLiteral("Light milk 1L"));
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-product-panel"));
}

TEST_F(ProductPanelTest, ASaveStampsTheTimeOfItsNIPRowsAndTheAccount)
{
    // Two nutrients, so that a save has two NIP rows to write and their times can be compared.
    project.RunInProject(QStringLiteral("INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, "
                                        "Enabled) VALUES ('AU', 1, 112, 'Energy', 'kJ', True)"));
    project.RunInProject(QStringLiteral("INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, "
                                        "Enabled) VALUES ('AU', 2, 3, 'Protein', 'g', True)"));
    auto frm = Open(false, false);
    ClickRow(*frm, 1);
    const int32_t id = frm->CurrentProductId();
    KeyCell(frm->NIPGrid(), 1, 2, QStringLiteral("1500"));
    // F5 in the product list saves the product, with no other row chosen.
    QTest::keyClick(frm->ProductsLB(), Qt::Key_F5);
    const QVariant stamped = ProductField(id, QStringLiteral("DateLastModified"));
    ASSERT_FALSE(stamped.isNull());
    // The time is read from the product and looked for in its NIP rows, so the test needs no
    // clock. Both rows carry it, although a value was typed for one nutrient only: the save writes
    // a row for each.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM ProductNIPs WHERE ProductId=? AND DateLastModified=?"),
                     {id, stamped}),
              2);
    EXPECT_EQ(ProductField(id, QStringLiteral("LastModifiedBy")), QStringLiteral("keyer1"));
    EXPECT_EQ(ProductField(id, QStringLiteral("SessionID")), frm->SessionId());
}

TEST_F(ProductPanelTest, ASaveThatFailsInItsNIPStepLeavesTheProductAsItWas)
{
    // Two nutrients are needed here: with one, the save would write a single NIP row and the
    // unique index below would have nothing to refuse.
    project.RunInProject(QStringLiteral("INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, "
                                        "Enabled) VALUES ('AU', 1, 112, 'Energy', 'kJ', True)"));
    project.RunInProject(QStringLiteral("INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, "
                                        "Enabled) VALUES ('AU', 2, 3, 'Protein', 'g', True)"));
    // A product may then hold one NIP row only: the second of its save is refused.
    project.RunInProject(QStringLiteral("CREATE UNIQUE INDEX OneLine ON ProductNIPs (ProductId)"));
    auto frm = Open(false, false);
    ClickRow(*frm, 0);
    const int32_t id = frm->CurrentProductId();
    // Only the name is edited, but the save still writes the NIP rows, and the second one fails
    // after the first was accepted.
    KeyCell(frm->InfoGrid(), 0, 1, QStringLiteral("Renamed"));
    QTest::mouseClick(frm->SaveAndNextCmd(), Qt::LeftButton);
    // Stops the test when there is no message, since the next line reads the last one.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("was not saved"))) << messages.Last().text.toStdString();
    EXPECT_EQ(ProductField(id, QStringLiteral("ProductName")), QStringLiteral("Breakfast biscuits"));
    EXPECT_TRUE(ProductField(id, QStringLiteral("DateLastModified")).isNull());
    // The first NIP row was accepted by the index and is gone again, together with the new name:
    // the whole save was rolled back.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM ProductNIPs WHERE ProductId=?"), {id}), 0);
    EXPECT_EQ(frm->CurrentProductId(), id) << "the keyer stays on the product";
    EXPECT_TRUE(frm->IsProductDirty());
    // The typed text is still in the grid and the product still dirty, so the keyer can save again
    // without retyping.
    EXPECT_EQ(frm->InfoText(PhotoFrmV4::InfoRow::ProductName), QStringLiteral("Renamed"));
}

TEST_F(ProductPanelTest, AClaimTickedWithTheMouseIsSavedWithTheProduct)
{
    auto frm = Open(false, false);
    ClickRow(*frm, 0);
    const int32_t id = frm->CurrentProductId();
    GridView* claims = frm->CBGrid();
    const QRect tfl = claims->CellRect(3, 1);
    // The tick box lies near the left edge of the cell, so the click goes 10 pixels in from there
    // and not to the middle. CellRect counts from the grid's own corner, while the click is sent
    // to the viewport, so the viewport's offset is taken off.
    QTest::mouseClick(claims->viewport(), Qt::LeftButton, {},
                      QPoint(tfl.left() + 10, tfl.center().y()) - claims->viewport()->geometry().topLeft());
    EXPECT_TRUE(frm->IsClaimTicked(PhotoFrmV4::Claim::TFL));
    EXPECT_EQ(ProductField(id, QStringLiteral("Status")), ProductStatus::kUnderReview) << "the tick moved the status";
    // Only the status was written at the tick. The claim itself waits for the product's save,
    // which this change of row brings about.
    ClickRow(*frm, 1);
    EXPECT_TRUE(ProductField(id, QStringLiteral("IsTFL")).toBool());
    EXPECT_FALSE(ProductField(id, QStringLiteral("IsGDA")).toBool());
}

// ---- Status --------------------------------------------------------------------------------------

class StatusOnEditTest : public ProductPanelTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Two writes are kept apart: the status goes to the table as soon as a cell is edited, the edited
// text only with the product's save. The parameter holds the stored status and the one expected
// after the edit.
TEST_P(StatusOnEditTest, TheFirstEditMovesTheStatusBeforeAnythingIsSaved)
{
    const auto [stored, moved] = GetParam();
    NoProducts();
    AddProduct(1, QStringLiteral("ProductName, Status"), QStringLiteral("'Oats', %1").arg(stored));
    auto frm = Open(false, false);
    // The stored status differs from case to case, so the list must not be limited to one.
    ListAll(*frm);
    ClickRow(*frm, 0);
    EXPECT_EQ(frm->StatusBox()->text(), ProductStatus::Name(stored));
    KeyCell(frm->InfoGrid(), 1, 1, QStringLiteral("Acme"));
    EXPECT_EQ(ProductField(1, QStringLiteral("Status")), moved);
    EXPECT_EQ(frm->StatusBox()->text(), ProductStatus::Name(moved));
    EXPECT_TRUE(ProductField(1, QStringLiteral("BrandName")).isNull()) << "the edit itself is not saved yet";
    // Holds for the Review NIP case too, where the status does not change: the row starts with no
    // name here, so the status is written again even when it stays the same.
    EXPECT_EQ(ProductField(1, QStringLiteral("LastStatusChangeBy")), QStringLiteral("keyer1"));
}

// Products that were approved or are in a NIP check (Approved, Check NIP, Review NIP, Approved 2)
// go to Review NIP on an edit, and the other five go to Under Review.
INSTANTIATE_TEST_SUITE_P(
    EveryStatus, StatusOnEditTest,
    ::testing::Values(std::pair{ProductStatus::kPending, ProductStatus::kUnderReview},
                      std::pair{ProductStatus::kWithdrawn, ProductStatus::kUnderReview},
                      std::pair{ProductStatus::kRejected, ProductStatus::kUnderReview},
                      std::pair{ProductStatus::kOnHold, ProductStatus::kUnderReview},
                      std::pair{ProductStatus::kProblem, ProductStatus::kUnderReview},
                      std::pair{ProductStatus::kApproved, ProductStatus::kReviewNIP},
                      std::pair{ProductStatus::kCheckNIP, ProductStatus::kReviewNIP},
                      std::pair{ProductStatus::kReviewNIP, ProductStatus::kReviewNIP},
                      std::pair{ProductStatus::kApproved2, ProductStatus::kReviewNIP}));

TEST_F(ProductPanelTest, ACheckNIPListReapprovesUneditedProductsAndAnEditReviewsThem)
{
    NoProducts();
    AddProduct(1, QStringLiteral("ProductName, Status"), QStringLiteral("'Apples', 8"));
    AddProduct(2, QStringLiteral("ProductName, Status"), QStringLiteral("'Bread', 8"));
    auto frm = Open(false, false);
    // The list's index is the status number itself, so kCheckNIP picks the entry for the products
    // stored with 8.
    frm->StatusCB()->setCurrentIndex(ProductStatus::kCheckNIP);
    Reload(*frm);
    ClickRow(*frm, 0);
    // Qt takes a single "&" in a button's text as the mark of a shortcut key; the doubled one
    // shows as a plain "&".
    EXPECT_EQ(frm->SaveAndNextCmd()->text(), QStringLiteral("Re-approve && Next"));
    // Nothing was edited, so the button approves the product again as Approved 2, stamps the
    // change and moves on to the next.
    QTest::mouseClick(frm->SaveAndNextCmd(), Qt::LeftButton);
    EXPECT_EQ(ProductField(1, QStringLiteral("Status")), ProductStatus::kApproved2);
    EXPECT_FALSE(ProductField(1, QStringLiteral("DateLastStatusChange")).isNull());
    EXPECT_EQ(ProductField(1, QStringLiteral("LastStatusChangeBy")), QStringLiteral("keyer1"));

    // The rest of the test edits product 2 and reads its row, so it must not go on from any other
    // product.
    ASSERT_EQ(frm->CurrentProductId(), 2);
    EXPECT_EQ(frm->SaveAndNextCmd()->text(), QStringLiteral("Re-approve && Next"));
    // The first edit changes what the button does, not just its text: an edited product is saved
    // and stays at Review NIP, and is no longer approved by the same click.
    KeyCell(frm->InfoGrid(), 1, 1, QStringLiteral("Acme"));
    EXPECT_EQ(frm->SaveAndNextCmd()->text(), QStringLiteral("Save && Next"));
    EXPECT_EQ(ProductField(2, QStringLiteral("Status")), ProductStatus::kReviewNIP);
    QTest::mouseClick(frm->SaveAndNextCmd(), Qt::LeftButton);
    EXPECT_EQ(ProductField(2, QStringLiteral("Status")), ProductStatus::kReviewNIP) << "Save and Next leaves it under review";
}

TEST_F(ProductPanelTest, F3LeavesACheckNIPProductApproved)
{
    NoProducts();
    AddProduct(1, QStringLiteral("ProductName, Status"), QStringLiteral("'Apples', 8"));
    // F3, Change and Approve are tried on forms opened with a true second argument, while
    // Re-approve is tried on one opened with false.
    auto frm = Open(false, true);
    ListAll(*frm);
    ClickRow(*frm, 0);
    QTest::keyClick(frm->ProductsLB(), Qt::Key_F3);
    // F3 gives Approved, whereas the Re-approve button gives the same kind of product Approved 2.
    EXPECT_EQ(ProductField(1, QStringLiteral("Status")), ProductStatus::kApproved);
}

TEST_F(ProductPanelTest, ChoosingTheCurrentStatusInChangeWritesItAgainWithANewDate)
{
    NoProducts();
    // Status 6 is On Hold, the one chosen again below. The old date and the other account make a
    // second write visible even though the status stays 6.
    AddProduct(1, QStringLiteral("ProductName, Status, DateLastStatusChange, LastStatusChangeBy"),
               QStringLiteral("'Apples', 6, #2020-01-01 08:00:00#, 'someone'"));
    auto frm = Open(false, true);
    ListAll(*frm);
    ClickRow(*frm, 0);
    QTest::mouseClick(frm->ChangeStatusCmd(), Qt::LeftButton);
    QMenu* menu = frm->ChangeStatusMenu();
    // The menu must be on screen before the click, because the place of its entry is read from its
    // layout.
    ASSERT_TRUE(menu->isVisible());
    // Menu entries are found by object name, "ChangeStatus" followed by the status number, so the
    // lookup does not depend on the text shown.
    QAction* hold = menu->findChild<QAction*>(QStringLiteral("ChangeStatus6"));
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->text(), QStringLiteral("Hold"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(hold).center());
    EXPECT_EQ(ProductField(1, QStringLiteral("Status")), ProductStatus::kOnHold);
    EXPECT_GT(ProductField(1, QStringLiteral("DateLastStatusChange")).toDateTime(), QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    EXPECT_EQ(ProductField(1, QStringLiteral("LastStatusChangeBy")), QStringLiteral("keyer1"));
}

TEST_F(ProductPanelTest, ApproveSavesTheEditsFirst)
{
    auto frm = Open(false, true);
    ClickRow(*frm, 0);
    const int32_t id = frm->CurrentProductId();
    KeyCell(frm->InfoGrid(), 1, 1, QStringLiteral("Acme"));
    // The edit alone has already moved the status to a review one. Approve must store the brand
    // and then set Approved, with no save asked for in between.
    QTest::mouseClick(frm->ApproveCmd(), Qt::LeftButton);
    EXPECT_EQ(ProductField(id, QStringLiteral("Status")), ProductStatus::kApproved);
    EXPECT_EQ(ProductField(id, QStringLiteral("BrandName")), QStringLiteral("Acme"));
}

TEST_F(ProductPanelTest, AStatusOutsideTheTenShowsAsUnknown)
{
    NoProducts();
    AddProduct(1, QStringLiteral("ProductName, Status"), QStringLiteral("'Apples', 11"));
    auto frm = Open(false, false);
    ListAll(*frm);
    ClickRow(*frm, 0);
    EXPECT_EQ(frm->StatusBox()->text(), QStringLiteral("Unknown (11)"));
    // The number is kept as stored and not forced into the known range. That range runs from 1 to
    // 10: 0 is unknown as well, and 10 is the last with a name.
    EXPECT_EQ(frm->GetShownStatus(), 11);
    EXPECT_EQ(ProductStatus::Name(0), QStringLiteral("Unknown (0)"));
    EXPECT_EQ(ProductStatus::Name(10), QStringLiteral("Approved 2"));
}

// ---- NIP type ------------------------------------------------------------------------------------

class NIPTypeDefaultTest : public ProductPanelTest,
                           public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(NIPTypeDefaultTest, ANullNIPTypeLoadsTheCountrysPanel)
{
    const QString country = QString::fromLatin1(GetParam().first);
    NoProducts();
    // Written out here because AddProduct puts every product in 'AU'. The NIP type is not among
    // the fields, which leaves it Null.
    project.RunInProject(QStringLiteral("INSERT INTO Products (Id, Country, ProductName, Status) VALUES (1, ?, 'Tea', 1)"),
                         {country});
    auto frm = Open(false, false, country);
    // The panel is expected to follow the country, so a session in another one would make the next
    // check meaningless.
    ASSERT_EQ(frm->SessionCountry(), country);
    ClickRow(*frm, 0);
    EXPECT_EQ(frm->NIPTypeDD()->currentText(), QString::fromLatin1(GetParam().second));
    EXPECT_FALSE(frm->IsProductDirty()) << "loading marks nothing";
}

// Australia and New Zealand share one panel, so three countries lead to two types.
INSTANTIATE_TEST_SUITE_P(ByCountry, NIPTypeDefaultTest,
                         ::testing::Values(std::pair{"UK", "UK NIP"}, std::pair{"AU", "Australia/NZ NIP"},
                                           std::pair{"NZ", "Australia/NZ NIP"}));

}  // namespace
