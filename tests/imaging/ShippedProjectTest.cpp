// The imaging workstation on the sample project as it ships: the reference
// panel names the NIP grid's rows, a keyed panel is saved, and the
// administrator's commands have products to work on.

#include "PhotoFrmV4Fixture.h"

#include "core/GlobalX.h"
#include "imaging/ImagingProject.h"
#include "imaging/ProductStatus.h"
#include "imaging/ProfileCodes.h"
#include "support/SqliteCli.h"

#include <QPushButton>
#include <QTest>

namespace {

using namespace ProfileCodes;

class ShippedProjectTest : public ImagingTest::PhotoFrmV4Fixture
{
protected:
    ShippedProjectTest() : PhotoFrmV4Fixture(TestSupport::ImagingProjectFolder::Panels::Shipped) {}
    static QStringList NipNames(const PhotoFrmV4& frm)
    {
        QStringList names;
        for (int32_t row = 1; row < frm.NIPCells().Rows(); ++row)
            names.append(frm.GetNIPName(row));
        return names;
    }
};

TEST_F(ShippedProjectTest, TheFirstProductIsKeyedOnTheReferencePanelSavedAndScored)
{
    auto frm = Open(true, false);
    frm->show();
    ClickRow(*frm, 0);
    const int32_t id = frm->CurrentProductId();
    ASSERT_GT(id, 0);
    const QStringList panel{QStringLiteral("Energy"),       QStringLiteral("Protein"),  QStringLiteral("Fat, total"),
                            QStringLiteral("- saturated"),  QStringLiteral("Carbohydrate"), QStringLiteral("- sugars"),
                            QStringLiteral("Sodium")};
    ASSERT_EQ(NipNames(*frm).mid(0, panel.size()), panel);
    const char* const keyed[] = {"1500", "5", "3", "1", "60", "10", "380"};
    for (int32_t row = 0; row < panel.size(); ++row)
        ASSERT_NO_FATAL_FAILURE(KeyCell(frm->NIPGrid(), row + 1, 2, QString::fromLatin1(keyed[row])));
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-shipped-keyed"));
    QTest::keyClick(frm->ProductsLB(), Qt::Key_F5);
    EXPECT_EQ(Stored(QStringLiteral("SELECT NutrientValue FROM ProductNIPs WHERE ProductId=? AND KalorvaneNutrientID=?"),
                     {id, kSodium}),
              QStringLiteral("380"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM ProductNIPs WHERE ProductId=?"), {id}).toInt(), 7);

    messages.Clear();
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(frm->UpdateProductsCmd(), Qt::LeftButton);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Sodium FROM Products WHERE Id=?"), {id}).toFloat(), 380.0f);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Salt FROM Products WHERE Id=?"), {id}).toFloat(), 1.0f);
    EXPECT_FALSE(Stored(QStringLiteral("SELECT Overall FROM Products WHERE Id=?"), {id}).isNull());
    EXPECT_FALSE(Stored(QStringLiteral("SELECT SodiumTL FROM Products WHERE Id=?"), {id}).isNull());
    // The shipped keyed panels are scored with it.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM Products WHERE NOT NutrientProfileScore IS NULL")).toInt(), 4);
    EXPECT_EQ(Stored(QStringLiteral("SELECT Salt FROM Products WHERE ProductName='Cottage cheese 250g'")).toFloat(), 0.8f);
    QStringList shown;
    for (const auto& message : messages.Messages())
        shown << TestSupport::Unwrapped(message.text);
    EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
}

// The shipped panel's per-100 values typed as a keyer copies them, each
// ended by Enter, with no click between: each lands in its own nutrient's
// row, read back from the saved project with sqlite3. Before that, keys
// that change no value (a blank, F2 and Enter over a value as it is, Delete
// on an empty cell, the basis letter of the basis shown) leave the panel
// unchanged and the product's status where it was; the first value typed
// moves it.
TEST_F(ShippedProjectTest, SevenValuesTypedWithEnterLandInSevenRowsAndOnlyAChangeMovesTheStatus)
{
    auto frm = Open(true, false);
    frm->show();
    ClickRow(*frm, 0);
    const int32_t id = frm->CurrentProductId();
    ASSERT_GT(id, 0);
    const QString database = project.Path(ImagingProject::kProjectDatabaseName);
    const auto cli = [&database](const QString& sql) { return TestSupport::SqliteCli(database, sql).trimmed(); };
    const int32_t status = frm->GetShownStatus();
    ASSERT_EQ(cli(QStringLiteral("SELECT Status FROM Products WHERE Id=%1;").arg(id)).toInt(), status);
    ASSERT_NE(ProductStatus::AfterEdit(status), status) << "an edit would move this status";
    GridView* grid = frm->NIPGrid();
    const auto click = [&](int32_t row, int32_t col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, row, col));
    };
    const auto editor = [grid]() -> QLineEdit* {
        for (QLineEdit* box : grid->viewport()->findChildren<QLineEdit*>())
            if (box->isVisible())
                return box;
        return nullptr;
    };
    const struct {
        const char* what;
        std::function<void()> keys;
    } unchanged[] = {
        {"a blank on a value cell", [&] { click(1, 2); QTest::keyClick(grid, Qt::Key_Space); }},
        {"F2 and Enter over the nutrient's name as it is",
         [&] {
             click(1, 0);
             QTest::keyClick(grid, Qt::Key_F2);
             ASSERT_NE(editor(), nullptr);
             QTest::keyClick(editor(), Qt::Key_Return);
             QApplication::sendPostedEvents();
         }},
        {"Delete on an empty value cell", [&] { click(2, 2); QTest::keyClick(grid, Qt::Key_Delete); }},
        {"the basis letter of the basis shown", [&] { click(0, 1); QTest::keyClick(grid, Qt::Key_G); }},
    };
    for (const auto& c : unchanged) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(c.keys());
        EXPECT_FALSE(frm->IsNIPChanged());
        EXPECT_FALSE(frm->IsProductDirty());
        EXPECT_EQ(frm->GetShownStatus(), status);
    }

    const QStringList panel{QStringLiteral("Energy"),      QStringLiteral("Protein"),      QStringLiteral("Fat, total"),
                            QStringLiteral("- saturated"), QStringLiteral("Carbohydrate"), QStringLiteral("- sugars"),
                            QStringLiteral("Sodium")};
    ASSERT_EQ(NipNames(*frm).mid(0, panel.size()), panel);
    const QStringList typed{QStringLiteral("270kJ"), QStringLiteral("3.4g"),  QStringLiteral("0.9g"), QStringLiteral("0.5g"),
                            QStringLiteral("11.2g"), QStringLiteral("10.1g"), QStringLiteral("40mg")};
    click(1, 2);
    grid->setFocus();
    for (const QString& value : typed) {
        // The first key opens the cell's edit with it; Enter takes the value and goes down.
        QTest::keyClicks(grid, value.left(1));
        ASSERT_NE(editor(), nullptr) << value.toStdString();
        QTest::keyClicks(editor(), value.mid(1));
        QTest::keyClick(editor(), Qt::Key_Return);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-shipped-typed-down"));
    EXPECT_EQ(frm->NIPCells().Row(), std::min<int32_t>(static_cast<int32_t>(panel.size()) + 1, frm->NIPCells().Rows() - 1))
        << "the cursor went down with each Enter, to the last row";
    EXPECT_EQ(frm->GetShownStatus(), ProductStatus::AfterEdit(status));
    QTest::keyClick(frm->ProductsLB(), Qt::Key_F5);
    QStringList rows;
    for (qsizetype i = 0; i < panel.size(); ++i)
        rows << panel[i] + QLatin1Char('|') + typed[i];
    EXPECT_EQ(cli(QStringLiteral("SELECT NutrientName || '|' || NutrientValue FROM ProductNIPs WHERE ProductId=%1 "
                                 "AND NutrientValue IS NOT NULL ORDER BY SeqNo;")
                      .arg(id)),
              rows.join(QLatin1Char('\n')));
    EXPECT_EQ(cli(QStringLiteral("SELECT Status FROM Products WHERE Id=%1;").arg(id)).toInt(),
              ProductStatus::AfterEdit(status));
}

}  // namespace
