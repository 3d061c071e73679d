/*
 * Tests the image list, the toolbar picture sets built on it and the themed buttons, mostly by
 * drawing or fetching a picture and reading single pixels. Images are plain squares of distinct
 * shades, so a pixel tells which image ended up where after inserting, removing or swapping.
 * ToolBarImageLists fills its TaImageList objects from the buttons' keys in Init and lets them go
 * in term, which must come before another Init. For the buttons, the theme and the switches have
 * to be set before MakeXPButton, which decides whether a button is themed.
 */
#include "controls/TaImageList.h"
#include "controls/ToolBarImageLists.h"
#include "controls/XPButton.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPainter>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

// ---- Image list ---------------------------------------------------------------------

namespace {

// One flat colour lets any single pixel identify the picture. The default of 16 matches the icon
// size of the lists tested here.
QPixmap Square(QColor colour, int size = 16)
{
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return pixmap;
}

class TaImageListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The depth is set before Create makes the list, and a failed Create ends the test here.
        list.SetColourDepth(32);
        ASSERT_TRUE(list.Create());
    }
    // count images keyed "k1", "k2"... each of its own shade.
    void Fill(int count)
    {
        // Image i has i in all three channels, so its red value is its number. The mask colour
        // 0xFF00FF occurs in none of them and nothing turns transparent.
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(list.AddFromHandle(Square(QColor(i, i, i)), TaImageList::Bitmap, QStringLiteral("k%1").arg(i), 0xFF00FF));
    }
    // The index counts from 0, while keys given as numbers count from 1: after Fill, ShadeAt(0) is
    // 1. Pixel (8, 8) is the middle of a 16-pixel image.
    int ShadeAt(int index) const { return qRed(list.Image(index).toImage().pixel(8, 8)); }

    TaImageList list;
};

}  // namespace

TEST_F(TaImageListTest, NumbersArePositionsFromOneAndTextsAreKeys)
{
    Fill(20);
    // Item 5 is keyed "12" to set the two readings against each other. The text "12" is still
    // taken as a position and gives index 11, not 4. Other texts are looked up as keys regardless
    // of case, so "K3" finds index 2.
    list.SetItemKey(5, QStringLiteral("12"));
    const struct {
        QVariant key;
        int32_t index;  // -1: error 9
    } cases[] = {
        {1, 0}, {QStringLiteral("12"), 11}, {20, 19}, {QStringLiteral("K3"), 2},
        {25, -1}, {0, -1}, {21, -1}, {QStringLiteral("nothing"), -1},
    };
    // Positions run from 1 to 20 here; 0, 21 and an unknown key all raise the subscript error and
    // never return a negative index.
    for (const auto& c : cases) {
        if (c.index >= 0)
            EXPECT_EQ(list.ItemIndex(c.key), c.index) << c.key.toString().toStdString();
        else
            EXPECT_EQ(TestSupport::ErrorOf([&] { list.ItemIndex(c.key); }), ErrNo::SubscriptOutOfRange)
                << c.key.toString().toStdString();
    }
}

TEST_F(TaImageListTest, AKeyHeldInAnotherCaseLeavesTheNewImageWithoutKey)
{
    Fill(2);
    // The taken key does not make the call fail: the image is added, its key stays empty and "k1"
    // goes on naming the first image.
    EXPECT_TRUE(list.AddFromHandle(Square(Qt::red), TaImageList::Bitmap, QStringLiteral("K1"), 0xFF00FF));
    EXPECT_EQ(list.ImageCount(), 3);
    EXPECT_EQ(list.ItemKey(3), QString());
    EXPECT_EQ(list.ItemIndex(QStringLiteral("k1")), 0);
    EXPECT_TRUE(list.KeyExists(QStringLiteral("K2")));
    EXPECT_FALSE(list.KeyExists(QStringLiteral("k9")));
}

TEST_F(TaImageListTest, InsertingBeforeAnImageShiftsItAndTheRestWithTheirKeys)
{
    Fill(5);
    // The last argument names the image to insert before. "k3" stands at index 2, so the new image
    // takes 2 and "k3" moves to 3 with its picture.
    EXPECT_TRUE(list.AddFromHandle(Square(QColor(99, 99, 99)), TaImageList::Bitmap, QStringLiteral("new"), 0xFF00FF,
                                   QStringLiteral("k3")));
    EXPECT_EQ(list.ImageCount(), 6);
    EXPECT_EQ(list.ItemIndex(QStringLiteral("new")), 2);
    EXPECT_EQ(ShadeAt(2), 99);
    // For old = 2 the loop looks at "k3", which must now be found at index 3 and show shade 3.
    for (int old = 2; old <= 4; ++old) {
        EXPECT_EQ(list.ItemIndex(QStringLiteral("k%1").arg(old + 1)), old + 1);
        EXPECT_EQ(ShadeAt(old + 1), old + 1);
    }
}

TEST_F(TaImageListTest, TheTopLeftColourBecomesTransparent)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    image.setPixel(8, 8, qRgb(0, 128, 0));
    // A mask colour of -1 means the colour of the top left pixel, here magenta. It becomes
    // transparent wherever it occurs, as at (15, 3), and the green pixel stays opaque.
    ASSERT_TRUE(list.AddFromHandle(QPixmap::fromImage(image), TaImageList::Bitmap, QString(), -1));
    const QImage added = list.Image(0).toImage();
    EXPECT_EQ(qAlpha(added.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(added.pixel(15, 3)), 0);
    EXPECT_EQ(added.pixel(8, 8), qRgb(0, 128, 0));
}

TEST_F(TaImageListTest, AWideBitmapAddsOneImagePerIconWidth)
{
    QPixmap strip(48, 16);
    strip.fill(Qt::blue);
    // A strip of 48 pixels is cut into 48 / 16 = 3 images, and the key goes to the first of them.
    EXPECT_TRUE(list.AddFromHandle(strip, TaImageList::Bitmap, QStringLiteral("strip"), 0xFF00FF));
    EXPECT_EQ(list.ImageCount(), 3);
    EXPECT_EQ(list.ItemKey(1), QStringLiteral("strip"));
    // An empty pixmap and an unknown image type are reported by a false result, not by an error.
    EXPECT_FALSE(list.AddFromHandle(QPixmap(), TaImageList::Bitmap));
    EXPECT_FALSE(list.AddFromHandle(strip, static_cast<TaImageList::ImageType>(7)));
}

TEST_F(TaImageListTest, ClearEmptiesTheListAndRemoveMovesTheKeysDown)
{
    Fill(3);
    // Item 3 becomes item 2 and has to bring its key along.
    list.RemoveImage(QStringLiteral("k2"));
    EXPECT_EQ(list.ImageCount(), 2);
    EXPECT_EQ(list.ItemKey(2), QStringLiteral("k3"));
    // With 1 as the last argument the two images change places, pictures and keys alike; with 0
    // the second is copied onto the first.
    list.SwapOrCopyImage(1, 2, 1);
    EXPECT_EQ(list.ItemIndex(QStringLiteral("k3")), 0);
    EXPECT_EQ(ShadeAt(0), 3);
    list.Clear();
    EXPECT_EQ(list.ImageCount(), 0);
    EXPECT_FALSE(list.KeyExists(QStringLiteral("k1")));
    EXPECT_EQ(TestSupport::ErrorOf([&] { list.ItemIndex(QStringLiteral("k1")); }), ErrNo::SubscriptOutOfRange);
    // After Destroy the handle is 0 and adding is refused, whereas after Clear the list is merely
    // empty.
    list.Destroy();
    EXPECT_EQ(list.hIml(), 0u);
    EXPECT_FALSE(list.AddFromHandle(Square(Qt::red), TaImageList::Bitmap));
}

TEST_F(TaImageListTest, StripsFilesAndCapturesAddPictures)
{
    Fill(3);
    EXPECT_TRUE(list.ImagePictureStrip(1, 1).isNull());
    // The strip starts at item 2 and, with no end given, runs to the last. It keeps the full width
    // of three cells, so the first one shows the background. The colour holds red in its low byte,
    // so 0x0000FF is red.
    const QPixmap strip = list.ImagePictureStrip(2, QVariant(), 0x0000FF);
    ASSERT_FALSE(strip.isNull());
    EXPECT_EQ(strip.size(), QSize(48, 16));
    EXPECT_EQ(strip.toImage().pixel(4, 4), qRgb(255, 0, 0)) << "cells before the start keep the background";

    EXPECT_TRUE(list.AddFromResourceID(QStringLiteral(":/toolbar/document-open.png"), TaImageList::Icon, QStringLiteral("open")));
    EXPECT_EQ(list.Image(list.ItemIndex(QStringLiteral("open"))).size(), QSize(16, 16));
    // A file that cannot be loaded adds nothing, which the count of 5 below relies on.
    EXPECT_FALSE(list.AddFromFile(QStringLiteral("/no/such/picture.png"), TaImageList::Bitmap));

    QLabel source;
    source.resize(40, 40);
    source.setStyleSheet(QStringLiteral("background: rgb(0, 0, 200)"));
    // The result is the new image's position from 1: three from Fill, then "open", then this one.
    // ItemIndex gives the same place from 0, hence 4.
    EXPECT_EQ(list.AddFromPictureBox(&source, QStringLiteral("grab"), 0, 0, 0xFF00FF), 5);
    EXPECT_EQ(list.ItemIndex(QStringLiteral("grab")), 4);

    QPixmap canvas(32, 16);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    list.DrawImage(QStringLiteral("k1"), painter, 0, 0);
    list.DrawImage(QStringLiteral("k1"), painter, 16, 0, false, false, true);
    painter.end();
    EXPECT_EQ(canvas.toImage().pixel(8, 8), qRgb(1, 1, 1));
    EXPECT_EQ(TaImageList::TranslateColor(0x123456), 0x123456);
    // A value that is no valid colour gives -1, while a plain colour comes back unchanged.
    EXPECT_EQ(TaImageList::TranslateColor(0x01000000), -1);
    EXPECT_TRUE(list.IconToPicture(QIcon()).isNull());
}

// ---- Toolbar image sets -----------------------------------------------------------------

namespace {

class ToolBarImageListsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // An empty key leaves the "Key" property unset, which lets a test see Init supply one from the
    // caption.
    QAction* AddButton(const QString& caption, const QString& key = QString())
    {
        QAction* button = toolbar.addAction(caption);
        if (!key.isEmpty())
            button->setProperty("Key", key);
        return button;
    }

    QToolBar toolbar;
    ToolBarImageLists images;
};

}  // namespace

TEST_F(ToolBarImageListsTest, ButtonsTakeTheirPicturesByKeyAndLoseTheirCaptions)
{
    QAction* open = AddButton(QStringLiteral("Open"));
    toolbar.addSeparator();
    QAction* save = AddButton(QStringLiteral("Save file"), QStringLiteral("SAVE"));
    QAction* other = AddButton(QString(), QStringLiteral("NoSuchPicture"));
    // A widget action stands on the toolbar without being a button; like the separator, it must be
    // passed over.
    auto* placeholder = new QWidgetAction(&toolbar);
    placeholder->setDefaultWidget(new QLabel(QStringLiteral("Find")));
    toolbar.addAction(placeholder);
    // With captions off, Init clears each button's text and keeps the words as its tooltip.
    images.Init(&toolbar, 24, false);

    EXPECT_EQ(open->property("Key").toString(), QStringLiteral("Open"));
    EXPECT_EQ(open->text(), QString());
    EXPECT_EQ(open->toolTip(), QStringLiteral("Open"));
    // Three lists, each with one picture for each real button: Open, Save file and the one with
    // the unknown key.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(images.ImageListHandle(i)->ImageCount(), 3) << i;
    const TaImageList& normal = *images.ImageListHandle(0);
    const ToolBarImageLists::ImageSet& set = ToolBarImageLists::Set(ToolBarImageLists::Holder::Size24);
    // The lookup ignores case and counts from 0. Pictures enter the lists in button order, so
    // Image(0) is files[3] for Open, and the third button, whose key is unknown, falls back to
    // files[0].
    EXPECT_EQ(ToolBarImageLists::FindImageIndex(set, QStringLiteral("open")), 3);
    EXPECT_EQ(normal.Image(0).toImage(), QPixmap(set.files[3]).toImage());
    EXPECT_EQ(normal.Image(2).toImage(), QPixmap(set.files[0]).toImage()) << "an unknown key shows the first picture";
    EXPECT_EQ(normal.ItemKey(2), QStringLiteral("SAVE"));
    EXPECT_FALSE(save->icon().isNull());
    EXPECT_FALSE(other->icon().isNull());
    EXPECT_TRUE(toolbar.actions()[1]->icon().isNull()) << "a separator takes no picture";
    EXPECT_TRUE(placeholder->icon().isNull());
    toolbar.show();
    TestSupport::SaveScreenshot(&toolbar, QStringLiteral("ToolBarImageLists"));

    // term takes the icons off the buttons as well as dropping the lists, so no button goes on
    // showing a picture of a list that is gone.
    images.term();
    EXPECT_TRUE(open->icon().isNull());
    EXPECT_EQ(images.ImageListHandle(0), nullptr);
}

TEST_F(ToolBarImageListsTest, ShownCaptionsFillEmptyCaptionsFromTheKeys)
{
    QAction* keyed = AddButton(QString(), QStringLiteral("HELP"));
    // With captions on, a button without text takes its key as the caption.
    images.Init(&toolbar, 16, true);
    EXPECT_EQ(keyed->text(), QStringLiteral("HELP"));
    EXPECT_EQ(images.ImageListHandle(0)->Image(0).size(), QSize(16, 16));
}

TEST_F(ToolBarImageListsTest, TheSetAndListDepthFollowSizeAndDisplay)
{
    // The 24-pixel set gets a 32-bit list at each depth tried. For 16 pixels the list follows the
    // display, except that 16 bits are raised to 24.
    const struct {
        int16_t size;
        int32_t depth;
        ToolBarImageLists::Holder holder;
        int32_t listDepth;
    } cases[] = {
        {24, 16, ToolBarImageLists::Holder::Size24, 32}, {24, 24, ToolBarImageLists::Holder::Size24, 32},
        {24, 32, ToolBarImageLists::Holder::Size24, 32}, {16, 16, ToolBarImageLists::Holder::Size16, 24},
        {16, 24, ToolBarImageLists::Holder::Size16, 24}, {16, 32, ToolBarImageLists::Holder::Size16, 32},
        {16, 8, ToolBarImageLists::Holder::Size16, 8},
    };
    for (const auto& c : cases) {
        // Starts at -1, which no case expects, so a depth that was not written would show.
        int32_t listDepth = -1;
        EXPECT_EQ(ToolBarImageLists::ChooseHolder(c.size, c.depth, listDepth), c.holder) << c.size << "/" << c.depth;
        EXPECT_EQ(listDepth, c.listDepth) << c.size << "/" << c.depth;
    }
    // A depth of 15 and a size of 32 are each unsupported and end in their own tag. The reset in
    // each round makes sure the signature read belongs to that round.
    for (const auto& [size, depth, tag] : {std::tuple{int16_t(16), 15, "TBIL939834"}, std::tuple{int16_t(32), 32, "TBI982989839"}}) {
        TestSupport::ResetRuntime();
        int32_t listDepth = 0;
        EXPECT_THROW(ToolBarImageLists::ChooseHolder(size, depth, listDepth), TestSupport::ProcessEnded);
        EXPECT_TRUE(WER::Signature().contains(QString::fromLatin1(tag))) << WER::Signature().toStdString();
    }
}

TEST_F(ToolBarImageListsTest, InitTwiceFailsItsAssertion)
{
    AddButton(QStringLiteral("Open"));
    images.Init(&toolbar, 24, false);
    // No term comes between the two calls, and a set that is already initialised must not be
    // filled again.
    EXPECT_THROW(images.Init(&toolbar, 24, false), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-TBIL89398982"))) << WER::Signature().toStdString();
}

// ---- Themed buttons ---------------------------------------------------------------------

namespace {

class XPButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The theme is switched on after the reset and before any button is made, since without it
        // MakeXPButton leaves a button standard.
        GlobalX::SetThemeActive(true);
        picture = Square(Qt::darkGreen, 16);
        down = Square(Qt::darkRed, 16);
        host.resize(200, 80);
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Makes a button with everything theming needs. MakeXPButton comes last, once style and
    // pictures are set; a button left in its default style would not be themed.
    XPButton* MakeButton(XPButton::Kind kind, const QString& caption)
    {
        auto* button = new XPButton(kind, &host);
        button->setText(caption);
        button->SetStyle(1);
        button->SetPicture(picture);
        button->SetDownPicture(down);
        // The new button is already among the host's children, hence the - 1: the first stands at
        // 8, the second at 8 + 64 = 72, so they do not overlap in the screenshot.
        button->setGeometry(8 + 64 * int(host.findChildren<XPButton*>().size() - 1), 8, 60, 56);
        MakeXPButtonMod::MakeXPButton(button);
        return button;
    }

    QWidget host;
    QPixmap picture;
    QPixmap down;
};

}  // namespace

TEST_F(XPButtonTest, ACheckedBoxUnderTheMousePaintsHotWithItsDownPicture)
{
    XPButton* box = MakeButton(XPButton::Kind::CheckBox, QStringLiteral("Next"));
    ASSERT_TRUE(box->Themed());
    box->SetValue(true);
    EXPECT_EQ(box->CurrentLook().state, XPButton::Pressed);
    // Setting the attribute stands in for a real mouse over the box.
    box->setAttribute(Qt::WA_UnderMouse, true);
    const XPButton::Look look = box->CurrentLook();
    // Hot takes the place of Pressed in the state, but the box is still checked, so the down
    // picture has to stay.
    EXPECT_EQ(look.state, XPButton::Hot);
    EXPECT_EQ(look.picture.toImage(), down.toImage());
    box->SetValue(false);
    EXPECT_EQ(box->CurrentLook().picture.toImage(), picture.toImage());
}

TEST_F(XPButtonTest, ADisabledButtonShowsItsPictureFlatAndItsCaptionGrey)
{
    XPButton* button = MakeButton(XPButton::Kind::PushButton, QStringLiteral("Back"));
    MakeButton(XPButton::Kind::OptionButton, QStringLiteral("Option"));
    button->setEnabled(false);
    const XPButton::Look look = button->CurrentLook();
    EXPECT_EQ(look.state, XPButton::Disabled);
    EXPECT_EQ(look.picture.toImage(), picture.toImage());
    // The ordinary picture is handed over with a flag to draw it flat; no separate disabled
    // picture was given.
    EXPECT_TRUE(look.flatPicture);
    EXPECT_EQ(look.captionColour, button->palette().color(QPalette::Disabled, QPalette::ButtonText));
    host.show();
    TestSupport::SaveScreenshot(&host, QStringLiteral("XPButton"));
}

TEST_F(XPButtonTest, ButtonsStayStandardUnderIdeWithoutStylesOrInTheStandardStyle)
{
    // Each case has a single reason to stay standard, so the switch and the theme are put back
    // before the next one. Button C at the end shows that the same steps do theme a button when no
    // reason applies.
    SwitchSet ide;
    ide.ide = true;
    SwitchFlags::Set(ide);
    EXPECT_FALSE(MakeButton(XPButton::Kind::PushButton, QStringLiteral("A"))->Themed());
    SwitchFlags::Set(SwitchSet());
    GlobalX::SetThemeActive(false);
    EXPECT_FALSE(MakeButton(XPButton::Kind::PushButton, QStringLiteral("B"))->Themed());
    GlobalX::SetThemeActive(true);
    auto* standard = new XPButton(XPButton::Kind::PushButton, &host);
    MakeXPButtonMod::MakeXPButton(standard);
    EXPECT_FALSE(standard->Themed());
    XPButton* themed = MakeButton(XPButton::Kind::PushButton, QStringLiteral("C"));
    EXPECT_TRUE(themed->Themed());
    MakeXPButtonMod::UnmakeXPButton(themed);
    EXPECT_FALSE(themed->Themed());
}

TEST(MakeXPButtonModTest, PicturesDrawWithoutTheirMaskColour)
{
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(QColor(255, 0, 255));
    source.setPixel(1, 1, qRgb(0, 0, 255));
    QPixmap canvas(8, 4);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // The same 4-pixel picture is drawn twice side by side, normal at x = 0 and disabled at x = 4,
    // so its blue pixel (1, 1) lands on (1, 1) and (5, 1). Masked pixels leave the white canvas
    // showing.
    MakeXPButtonMod::DrawTransparentPicture(QPixmap::fromImage(source), painter, 0, 0, 4, 4, 0xFF00FF);
    MakeXPButtonMod::DrawDisabledPicture(QPixmap::fromImage(source), painter, 4, 0, 4, 4, 0xFF00FF);
    painter.end();
    const QImage drawn = canvas.toImage();
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(drawn.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(drawn.pixel(4, 0), qRgb(255, 255, 255));
    EXPECT_NE(drawn.pixel(5, 1), qRgb(0, 0, 255)) << "the disabled shape is one flat colour";
    EXPECT_NE(drawn.pixel(5, 1), qRgb(255, 255, 255));
    EXPECT_EQ(MakeXPButtonMod::OleColourToRGB(0x123456), 0x123456);
}

TEST_F(TaImageListTest, PicturesIconsCopiesAndBlendedDrawingComeFromTheImages)
{
    Fill(2);
    EXPECT_EQ(list.ItemPicture(QStringLiteral("k2")).toImage().pixel(8, 8), qRgb(2, 2, 2));
    EXPECT_FALSE(list.ItemCopyOfIcon(1).isNull());
    // Position 3 is one past the two images and raises the same error as ItemIndex.
    EXPECT_EQ(TestSupport::ErrorOf([&] { list.ItemPicture(3); }), ErrNo::SubscriptOutOfRange);
    list.SwapOrCopyImage(1, 2, 0);
    EXPECT_EQ(ShadeAt(0), 2) << "a copy puts image B onto A";
    EXPECT_EQ(list.ItemKey(1), QStringLiteral("k2")) << "the keys are exchanged either way";
    EXPECT_TRUE(TaImageList::BitmapToPicture(QImage()).isNull());
    EXPECT_EQ(TaImageList::BitmapToPicture(Square(Qt::red).toImage()).size(), QSize(16, 16));

    QPixmap canvas(16, 16);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Image 1 has shade 1 and the cut colour is white: half of each gives (1 + 255) / 2 = 128, in
    // the middle of the range accepted below.
    list.DrawImage(1, painter, 0, 0, false, true, false, 0xFFFFFF);
    painter.end();
    const QRgb cut = canvas.toImage().pixel(8, 8);
    EXPECT_GT(qRed(cut), 100) << "a cut image is drawn half blended into the cut colour";
    EXPECT_LT(qRed(cut), 160);
}
