// The imaging sample project the program ships: every product's GTIN, and
// every GTIN the sample photos' names carry, has its GS1 check digit, so a
// barcode of the pack finds the product.

#include "imaging/GTINClass.h"

#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(ImagingSampleGtinTest, EveryGtinOfTheSampleCarriesItsCheckDigit)
{
    auto db = DAODBEngine::OpenDatabase(QStringLiteral(KV_BINARY_DIR "/Imaging/ProductImages.MDB"), false, true);
    ASSERT_TRUE(db);
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT GTIN FROM Products"), DAOConst::dbOpenSnapshot);
    int products = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++products) {
        GTINClass gtin;
        gtin.SetGtin(QString::number(rs->FieldValue(0).toDouble(), 'f', 0));
        EXPECT_TRUE(gtin.IsValid()) << gtin.gtin().toStdString();
    }
    rs->CloseRS();
    db->CloseDB();
    EXPECT_EQ(products, 10);

    QFile photos(QStringLiteral(KV_SOURCE_DIR "/resources/imaging/sample-photos.tsv"));
    ASSERT_TRUE(photos.open(QIODevice::ReadOnly));
    static const QRegularExpression code(QStringLiteral("_(\\d{13})_"));
    int named = 0;
    for (const QByteArray& line : photos.readAll().split('\n')) {
        const QRegularExpressionMatch match = code.match(QString::fromUtf8(line));
        if (!match.hasMatch() || line.startsWith('#'))
            continue;
        ++named;
        GTINClass gtin;
        gtin.SetGtin(match.captured(1));
        EXPECT_TRUE(gtin.IsValid()) << line.toStdString();
    }
    EXPECT_GT(named, 0);
}

}  // namespace
