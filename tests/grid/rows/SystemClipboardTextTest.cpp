// The system clipboard's text put, checked and read back.

#include "grid/rows/FoodItemsClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

TEST(SystemClipboardText, TextPutIsReadBackInPlaceOfWhatTheClipboardHeld)
{
    // Text put here first makes the read below fail if Put leaves the clipboard as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QString failure;
    // The tab and the lone "\r" must come back unchanged, with no line feed added.
    ASSERT_TRUE(SystemClipboardText::Put(QStringLiteral("Apple\t1\rPear\t2"), failure)) << failure.toStdString();
    EXPECT_TRUE(failure.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Apple\t1\rPear\t2"));
    EXPECT_EQ(SystemClipboardText::Get(), QStringLiteral("Apple\t1\rPear\t2"));
}

TEST(SystemClipboardText, AClipboardWithNoTextReadsEmpty)
{
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(SystemClipboardText::Get().isEmpty());
    // The clipboard takes ownership in setMimeData, so the test must not delete this object.
    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(picture);
    EXPECT_TRUE(SystemClipboardText::Get().isEmpty()) << "a picture is no text";
    // The clipboard outlives the test, so the picture is not left on it.
    QGuiApplication::clipboard()->clear();
}

}  // namespace
