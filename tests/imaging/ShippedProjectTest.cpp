// The imaging workstation on the sample project as it ships: the reference
// panel names the NIP grid's rows, a keyed panel is saved, and the
// administrator's commands have products to work on.

#include "PhotoFrmV4Fixture.h"

#include "core/GlobalX.h"
#include "imaging/ProfileCodes.h"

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

}  // namespace
