// The title bar: its caption and the documents dropped on it.

#include "controls/KvTitle.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace {

QMimeData* Payload(const QByteArray& lines)
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("KalorvaneFoodID"), lines + QByteArray(1, '\0') + "ignored");
    return data;
}

TEST(KvTitle, TheCaptionIsShownWithoutItsOuterBlanks)
{
    KvTitle bar;
    bar.SetCaption(QStringLiteral("  Recipes \\ Soup  "));
    EXPECT_EQ(bar.Caption(), QStringLiteral("Recipes \\ Soup"));
}

TEST(KvTitle, ADropOfOneDocumentOfTheDatabaseAsksToOpenIt)
{
    struct Case {
        const char* payload;
        int32_t docId;
    };
    for (Case c : {Case{"Kalorvane OLE DragDrop\n/data/foods.kvb\n42\n", 42},
                   {"Kalorvane OLE DragDrop\n/data/foods.kvb\n42\n43\n", -1},
                   {"Kalorvane OLE DragDrop\n/data/foods.kvb\n3:42\n", -1},
                   {"Other payload\n/data/foods.kvb\n42\n", -1},
                   {"Kalorvane OLE DragDrop\n/data/foods.kvb\n", -1}}) {
        KvTitle bar;
        QList<int32_t> requests;
        QObject::connect(&bar, &KvTitle::RequestOpenDocument, [&requests](int32_t& id) { requests.append(id); });
        std::unique_ptr<QMimeData> data(Payload(c.payload));
        EXPECT_EQ(KvTitle::DroppedDocumentId(data.get()), c.docId) << c.payload;
        EXPECT_EQ(bar.DropData(data.get()), c.docId >= 0) << c.payload;
        EXPECT_EQ(requests, c.docId >= 0 ? QList<int32_t>{c.docId} : QList<int32_t>{}) << c.payload;
    }
    QMimeData text;
    text.setText(QStringLiteral("Kalorvane OLE DragDrop\n/data/foods.kvb\n42\n"));
    EXPECT_EQ(KvTitle::DroppedDocumentId(&text), -1) << "plain text is no payload";
}

}  // namespace
