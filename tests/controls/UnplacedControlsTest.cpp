// The small controls no window places: the HTML text box, the etched rule,
// the message pane, the picture viewer and the "TRANS" window.

#include "controls/HLine.h"
#include "controls/HTMLTextBox.h"
#include "controls/ImagesUC.h"
#include "controls/MessagePane.h"
#include "controls/TransFrm.h"
#include "controls/Web.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// A folder of pictures named for their colours, each 40 pixels high and as
// wide as given.
QString PictureFolder(const QString& name, const std::vector<std::pair<QColor, int>>& pictures)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/") + name;
    // Pictures left by an earlier run would add to the counts the tests expect, so the folder is
    // emptied first.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const auto& [colour, width] : pictures) {
        QImage picture(width, 40, QImage::Format_RGB32);
        picture.fill(colour);
        // QColor::name gives "#ff0000" for red; dropping the "#" makes the file name "ff0000.png".
        // Two pictures of one colour would overwrite each other, so the colours in a list must
        // differ.
        picture.save(folder + QStringLiteral("/") + colour.name().mid(1) + QStringLiteral(".png"));
    }
    return folder;
}

}  // namespace

// The control is write-only: Text() stays empty whatever was set. The tests therefore look into
// the inner browser to see the content, and SetInnerHTML replaces what was there instead of adding
// to it.
TEST(HTMLTextBox, ShowsWhatIsWrittenAndReadsNothingBack)
{
    QWidget window;
    window.resize(330, 250);
    auto* box = new HTMLTextBox(&window);
    window.show();
    EXPECT_EQ(box->WebBrowser()->LastAddress(), QStringLiteral("about:blank"));
    box->SetText(QStringLiteral("<p>Energy <b>1200 kJ</b></p>"));
    EXPECT_EQ(box->Text(), QString());
    EXPECT_TRUE(box->WebBrowser()->Browser()->toPlainText().contains(QStringLiteral("Energy 1200 kJ")));
    box->SetInnerHTML(QStringLiteral("<p>Protein</p>"));
    EXPECT_EQ(box->WebBrowser()->Browser()->toPlainText().trimmed(), QStringLiteral("Protein"));
    TestSupport::SaveScreenshot(&window, QStringLiteral("HTMLTextBox"));
    // Its border lies two pixels outside the control on every side.
    EXPECT_EQ(box->WebBrowser()->geometry(), QRect(-2, -2, box->width() + 4, box->height() + 4));
}

// The etched frame is larger than the control and is clipped by it, which leaves only its top edge
// in view. A control one pixel high must still show that edge.
TEST(HLine, ShowsOneLineAlongItsTopWhateverItsHeight)
{
    QWidget window;
    window.resize(200, 40);
    window.setAutoFillBackground(true);
    auto* line = new HLine(&window);
    window.show();
    for (int pixels : {23, 1}) {
        line->Move(150, 150, 2400, pixels * 15.0);
        // 2400 twips is 160 pixels, and the frame is 7 wider and 7 higher: 167 by 30 for a height
        // of 23, and 167 by 8 for a height of 1. Starting at x = -3 puts both ends outside the
        // control.
        EXPECT_EQ(line->Frame()->geometry(), QRect(-3, 0, 167, pixels + 7)) << pixels;
        const QImage picture = line->grab().toImage();
        ASSERT_EQ(picture.height(), pixels);
        // Halfway along the 160 pixels and in the top row, well away from the ends of the frame.
        const QColor top(picture.pixel(80, 0));
        EXPECT_NE(top, window.palette().color(QPalette::Window)) << "the top edge shows at " << pixels << " pixels";
    }
    line->Move(150, 150, 2400, 345);
    TestSupport::SaveScreenshot(&window, QStringLiteral("HLine"));
    // The number holds red in its lowest byte and blue in its third, the reverse of the usual
    // RRGGBB order, so this becomes QColor(0, 0, 255).
    line->SetBackColor(static_cast<int32_t>(0x00FF0000));  // blue
    EXPECT_EQ(line->Frame()->palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST(MessagePane, ShowsItsPlaceholderInTheInformationColour)
{
    QWidget window;
    window.resize(330, 250);
    auto* pane = new MessagePane(&window);
    window.show();
    EXPECT_EQ(pane->Label1()->text(), QStringLiteral("INFO GOES HERE"));
    EXPECT_EQ(pane->Label1()->geometry(), QRect(6, 6, 193, 28));
    // The top bit is set, so the value is negative as an int32_t. The cast from an unsigned
    // literal keeps the comparison between equal types.
    EXPECT_EQ(pane->BackColor(), static_cast<int32_t>(0x80000018u));
    // The pane has its own starting size and does not stretch to fill its window of 330 by 250.
    EXPECT_EQ(pane->size(), QSize(320, 240));
    TestSupport::SaveScreenshot(&window, QStringLiteral("MessagePane"));
}

// The index moves by one for each click and is not held within the list. The picture changes only
// when the index names one, so a user who steps too far must make as many steps back before
// anything changes again.
TEST(ImagesUC, StepsThroughThePicturesWithoutBounds)
{
    QWidget window;
    window.resize(600, 460);
    auto* viewer = new ImagesUC(&window);
    viewer->SetPictureFolder(PictureFolder(QStringLiteral("imagesuc"), {{Qt::red, 80}, {Qt::green, 40}}));
    window.show();

    QTest::mouseClick(viewer->Command2(), Qt::LeftButton);  // "<" at the first picture
    ASSERT_NE(viewer->Pictures(), nullptr);
    EXPECT_EQ(viewer->Pictures()->Count(), 2);
    // The names come from the viewer's own list, so the test does not rely on the order in which
    // the folder was read.
    const QString first = viewer->Pictures()->Keys().at(0);
    const QString last = viewer->Pictures()->Keys().at(1);
    EXPECT_EQ(viewer->CurrentIndex(), -1);
    EXPECT_EQ(viewer->ShownPicture(), last) << "loading shows each picture, and the last one stays";

    QTest::mouseClick(viewer->Command1(), Qt::LeftButton);  // back to 0
    EXPECT_EQ(viewer->CurrentIndex(), 0);
    EXPECT_EQ(viewer->ShownPicture(), first);
    QTest::mouseClick(viewer->Command2(), Qt::LeftButton);
    QTest::mouseClick(viewer->Command2(), Qt::LeftButton);
    // From 0, two steps back give -2. The next step forward reaches -1, which still names no
    // picture, so the first one remains; two more give 0 and then 1, where the last picture
    // appears.
    EXPECT_EQ(viewer->CurrentIndex(), -2);
    EXPECT_EQ(viewer->ShownPicture(), first) << "the picture stays";
    QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
    EXPECT_EQ(viewer->ShownPicture(), first);
    QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
    QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
    EXPECT_EQ(viewer->CurrentIndex(), 1);
    EXPECT_EQ(viewer->ShownPicture(), last) << "as many steps forward to come back";
    TestSupport::SaveScreenshot(&window, QStringLiteral("ImagesUC"));
}

// Thirteen files, twelve of them real pictures, must give eleven entries. The file that cannot be
// decoded is left out without stopping the rest from loading.
TEST(ImagesUC, ReadsAtMostElevenPicturesAndPassesOverDamagedOnes)
{
    std::vector<std::pair<QColor, int>> pictures;
    for (int i = 0; i < 12; ++i)
        pictures.emplace_back(QColor(i * 20, 0, 0), 30);
    const QString folder = PictureFolder(QStringLiteral("imagesuc-many"), pictures);
    QFile damaged(folder + QStringLiteral("/0000-damaged.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a picture");
    // Closing writes the buffered bytes to disk before the viewer reads the folder.
    damaged.close();
    ImagesUC viewer;
    viewer.SetPictureFolder(folder);
    QTest::mouseClick(viewer.Command1(), Qt::LeftButton);
    EXPECT_EQ(viewer.Pictures()->Count(), 11);
    EXPECT_FALSE(viewer.Pictures()->Exists(QStringLiteral("0000-damaged.png")));
}

// The control strip takes the bottom edge, the thumbnails sit directly on it and the picture gets
// what remains. The two strips keep their heights, so in a low viewer the picture is what gives
// way.
TEST(ImagesUC, TheStripsStackUpFromTheBottomAndALowViewerHasNoPicture)
{
    QWidget window;
    auto* viewer = new ImagesUC(&window);
    // 6000 twips is 400 pixels each way, the figure all three rectangles below are worked out
    // from.
    viewer->Move(0, 0, 6000, 6000);
    const int frame = viewer->ControlFrame()->height();
    const int strip = viewer->Thumbnails()->height();
    EXPECT_EQ(viewer->ControlFrame()->geometry(), QRect(0, 400 - frame, 400, frame));
    EXPECT_EQ(viewer->Thumbnails()->geometry(), QRect(0, 400 - frame - strip, 400, strip));
    EXPECT_EQ(viewer->CurrentPicture()->geometry(), QRect(0, 0, 400, 400 - frame - strip));

    viewer->SetHeight(300);
    // 300 twips is 20 pixels. The next checks mean something only if the strip is higher than
    // that: 20 minus its height is then negative, and the positions must stop at 0.
    ASSERT_LT(20, frame);
    EXPECT_EQ(viewer->ControlFrame()->y(), 0);
    EXPECT_EQ(viewer->Thumbnails()->y(), 0);
    EXPECT_EQ(viewer->CurrentPicture()->height(), 0);
}

TEST(TransFrm, ShowsTRANSInLargeBoldType)
{
    TransFrm window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TRANS"));
    EXPECT_EQ(window.Label1()->text(), QStringLiteral("TRANS"));
    EXPECT_TRUE(window.Label1()->font().bold());
    EXPECT_EQ(window.Label1()->font().pointSize(), 24);
    EXPECT_EQ(window.size(), QSize(132, 47));
    TestSupport::SaveScreenshot(&window, QStringLiteral("TransFrm"));
    window.DisableUI();
    // DisableUI reaches the label inside the window, not just the window's own state.
    EXPECT_FALSE(window.Label1()->isEnabled());
}
