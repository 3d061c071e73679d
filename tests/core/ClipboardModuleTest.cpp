/*
 * Checks copying and pasting of text and pictures through the real Qt clipboard. Each call leaves
 * its outcome in the ClipboardError flag and the captured error number, and a failure also shows
 * one message. ScriptedMessages takes the place of the message boxes, so tests can count them
 * without a user. An empty clipboard or an absent custom format is not a failure: it gives empty
 * text and no message.
 */
#include "core/ClipboardModule.h"
#include "core/DebugMod.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <gtest/gtest.h>

// The reset on both sides keeps an error captured by one test from reaching the next.
class ClipboardModuleTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
    ScriptedMessages messages;
};

TEST_F(ClipboardModuleTest, TextRoundTrips)
{
    ClipboardModule::CopyText(QStringLiteral("Apple, raw\twith skin"));
    EXPECT_FALSE(ClipboardModule::ClipboardError());
    EXPECT_EQ(ClipboardModule::PasteText(), QStringLiteral("Apple, raw\twith skin"));
    EXPECT_EQ(ClipboardModule::PasteText(ClipboardModule::Format::UnicodeText),
              QStringLiteral("Apple, raw\twith skin"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ClipboardModuleTest, TextOfAFormatOfItsOwnRoundTrips)
{
    ClipboardModule::CopyText(QStringLiteral("{\\rtf1 Apple}"), ClipboardModule::Format::Rtf);
    EXPECT_EQ(ClipboardModule::PasteText(ClipboardModule::Format::Rtf), QStringLiteral("{\\rtf1 Apple}"));
    ClipboardModule::CopyText(QStringLiteral("grid rows"), 49300);
    EXPECT_EQ(ClipboardModule::PasteText(49300), QStringLiteral("grid rows"));
    // Custom formats are kept apart by number: text stored under 49300 is not found under 49301,
    // and that gives empty text without setting the error flag.
    EXPECT_EQ(ClipboardModule::PasteText(49301), QString());
    EXPECT_FALSE(ClipboardModule::ClipboardError());
}

TEST_F(ClipboardModuleTest, EmptyClipboardPastesEmptyTextWithoutAMessage)
{
    // Something is copied first, so the empty paste shows that ClearClipboard worked and not that
    // the clipboard was empty anyway.
    ClipboardModule::CopyText(QStringLiteral("something"));
    ClipboardModule::ClearClipboard();
    EXPECT_FALSE(ClipboardModule::ClipboardError());
    EXPECT_EQ(ClipboardModule::PasteText(), QString());
    EXPECT_FALSE(ClipboardModule::ClipboardError());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ClipboardModuleTest, PictureRoundTrips)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // image is copied.
    QPainter(&picture).fillRect(0, 0, 4, 4, Qt::red);
    ClipboardModule::CopyPicture(picture);
    const QImage pasted = ClipboardModule::PastePicture(ClipboardModule::Format::Bitmap);
    EXPECT_FALSE(ClipboardModule::ClipboardError());
    ASSERT_EQ(pasted.size(), picture.size());
    // Pixel (1, 1) lies in the red 4 by 4 corner and (10, 6) in the white rest, so a blank or
    // evenly filled picture would fail.
    EXPECT_EQ(pasted.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(pasted.pixelColor(10, 6), QColor(Qt::white));
}

TEST_F(ClipboardModuleTest, AFailureSetsTheFlagShowsOneMessageAndIsClearedBySuccess)
{
    // Text cannot be stored under a picture format, so this call fails on purpose.
    ClipboardModule::CopyText(QStringLiteral("text"), ClipboardModule::Format::Bitmap);
    EXPECT_TRUE(ClipboardModule::ClipboardError());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().mainInstruction.startsWith(QStringLiteral("Clipboard Error: ")));
    EXPECT_NE(DebugMod::ErrNumber(), 0);

    EXPECT_TRUE(ClipboardModule::PastePicture(ClipboardModule::Format::Text).isNull());
    EXPECT_TRUE(ClipboardModule::ClipboardError());
    EXPECT_EQ(ClipboardModule::PasteText(ClipboardModule::Format::Dib), QString());
    // Three calls failed, one copy and two pastes, and each showed its own message. A paste that
    // fails still returns a null image or empty text, so callers must look at the flag to tell
    // failure from emptiness.
    EXPECT_EQ(messages.Count(), 3);

    ClipboardModule::CopyText(QStringLiteral("fine"));
    EXPECT_FALSE(ClipboardModule::ClipboardError());
    EXPECT_EQ(DebugMod::ErrNumber(), 0) << "a successful call resets the captured error";
}

TEST_F(ClipboardModuleTest, APictureGoesWithItsDrawingAsSvg)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"8\"/>");
    ClipboardModule::CopyPicture(picture, svg);
    EXPECT_FALSE(ClipboardModule::ClipboardError());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The drawing travels beside the bitmap in the same clipboard entry, byte for byte. A program
    // that reads only bitmaps still gets the picture, as the paste below shows.
    EXPECT_EQ(data->data(QStringLiteral("image/svg+xml")), svg);
    const QImage pasted = ClipboardModule::PastePicture();
    ASSERT_EQ(pasted.size(), picture.size());
    EXPECT_EQ(pasted.pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(messages.Count(), 0);
}
