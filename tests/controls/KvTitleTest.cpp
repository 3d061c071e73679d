// The title bar: its caption, its look, and the documents dragged and
// dropped on it with either mouse button.

#include "controls/KvTitle.h"
#include "controls/OLEDragDropObject.h"
#include "core/UxThemeMod.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Spells the drag data out by hand: the lines, a zero byte, then more text. A reader must stop at
// the zero byte, or "ignored" would be taken for part of the document list. The caller owns the
// returned object.
QMimeData* Payload(const QByteArray& lines)
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("KalorvaneFoodID"), lines + QByteArray(1, '\0') + "ignored");
    return data;
}

// A drag of documents of a database, as the explorer starts one.
std::unique_ptr<QMimeData> TitleDragOf(const QStringList& ids)
{
    // Builds the data through the payload class itself, so these tests also cover its format. The
    // marker line is set first, then the database path, then one entry for each id.
    OLEDragDropObject payload;
    payload.Setvalue(QString::fromLatin1(OLEDragDropObject::kMarker) + QLatin1Char('\n'));
    payload.Setdbpath(QStringLiteral("/data/foods.kvb"));
    for (const QString& id : ids)
        payload.Add(id);
    auto data = std::make_unique<QMimeData>();
    payload.ToMimeData(*data);
    return data;
}

// Sends drag events straight to a title bar in a shown window and collects the ids it asks to
// open. A drop is simulated as DragOver followed by Drop, in that order, because the bar learns
// from the drag which mouse button is held.
class KvTitleBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        window.resize(400, 60);
        // At 15 twips to the pixel this is 400 by 25 pixels, the full width of the window. The
        // events at x 100, y 10 and the pixels read at y 20 all lie inside it.
        bar->Move(0, 0, 6000, 375);
        QObject::connect(bar, &KvTitle::RequestOpenDocument, [this](int32_t& id) { requests.append(id); });
        window.show();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // The drag moving over the bar with the buttons held: the effect shown.
    Qt::DropAction DragOver(const QMimeData& data, Qt::MouseButtons buttons)
    {
        const QPointF at(100, 10);
        // A real drag enters a widget before it moves over it, so both events are sent. The result
        // comes from the move, and its action counts only if the move was accepted, since a
        // refused event can still carry one.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, buttons, {});
        QApplication::sendEvent(bar, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, buttons, {});
        QApplication::sendEvent(bar, &move);
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }
    void Drop(const QMimeData& data, Qt::MouseButtons buttons)
    {
        // The tests pass no button here, as the button is already up when a drop arrives. The bar
        // must therefore remember from the last DragOver whether it was a left or a right drag.
        QDropEvent drop(QPointF(100, 10), Qt::CopyAction | Qt::MoveAction, &data, buttons, {});
        QApplication::sendEvent(bar, &drop);
    }
    // Runs a step on the drop menu once it is open.
    void WhenMenuOpens(std::function<void(QMenu&)> step)
    {
        // Call this before Drop: the drop does not return until its menu is closed, so the step
        // has to run from a timer while the menu is open. The step is captured by value because
        // the parameter is gone by then.
        QTimer::singleShot(20, [this, step] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no menu was shown";
                // Without this, a menu that is open but is not the active popup would keep Drop
                // waiting and the test would hang instead of failing.
                bar->DragDropMenu()->close();
                return;
            }
            step(*menu);
        });
    }

    // The window must be declared before the bar, whose initializer takes it as parent. The window
    // then also deletes the bar.
    QWidget window;
    KvTitle* bar = new KvTitle(&window);
    QList<int32_t> requests;
};

}  // namespace

TEST(KvTitle, TheCaptionIsShownWithoutItsOuterBlanks)
{
    KvTitle bar;
    // The blanks around the backslash stay and just the outer ones go, in the stored caption as
    // well as in the label.
    bar.SetCaption(QStringLiteral("  Recipes \\ Soup  "));
    EXPECT_EQ(bar.Caption(), QStringLiteral("Recipes \\ Soup"));
    EXPECT_EQ(bar.Label()->text(), QStringLiteral("Recipes \\ Soup"));
}

TEST(KvTitle, ADropOfOneDocumentOfTheDatabaseAsksToOpenIt)
{
    struct Case {
        const char* payload;
        int32_t docId;
    };
    // An id comes back for one plain entry under the right marker. Two entries, an entry with a
    // colon such as "3:42", a foreign marker and an empty list each give -1; DropData then returns
    // false and no request is made.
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
    // The same lines as in the first case, but set as text and not under the payload's own format,
    // so they must not be recognised.
    text.setText(QStringLiteral("Kalorvane OLE DragDrop\n/data/foods.kvb\n42\n"));
    EXPECT_EQ(KvTitle::DroppedDocumentId(&text), -1) << "plain text is no payload";
}

TEST_F(KvTitleBar, ALeftDragOfOneDocumentShowsCopyAndItsDropAsksOnce)
{
    const auto data = TitleDragOf({QStringLiteral("42")});
    EXPECT_EQ(DragOver(*data, Qt::LeftButton), Qt::CopyAction);
    Drop(*data, Qt::NoButton);
    // Comparing the whole list checks the count as well: entering and moving must not ask for the
    // document, and the drop must ask once.
    EXPECT_EQ(requests, QList<int32_t>{42});
}

TEST_F(KvTitleBar, SeveralDocumentsOrAFoodOfADataSourceShowNoDrop)
{
    // Two documents, an entry with a colon and an empty list are refused while still being
    // dragged, so the user sees that a drop would do nothing.
    for (const QStringList& ids : {QStringList{QStringLiteral("42"), QStringLiteral("43")},
                                   QStringList{QStringLiteral("12:345")}, QStringList{}}) {
        const auto data = TitleDragOf(ids);
        EXPECT_EQ(DragOver(*data, Qt::LeftButton), Qt::IgnoreAction) << ids.join(QLatin1Char(',')).toStdString();
    }
    QMimeData text;
    text.setText(QStringLiteral("42"));
    EXPECT_EQ(DragOver(text, Qt::LeftButton), Qt::IgnoreAction) << "text";
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(KvTitleBar, ARightDropAsksWithOpenInBold)
{
    const auto data = TitleDragOf({QStringLiteral("42")});
    EXPECT_EQ(DragOver(*data, Qt::RightButton), Qt::CopyAction);
    bool shown = false;
    // The step runs inside Drop, so its references to the test's locals are still valid. The flag
    // shows afterwards that the menu really opened; without it, checks that were never reached
    // would pass unnoticed.
    WhenMenuOpens([&](QMenu& menu) {
        shown = true;
        EXPECT_EQ(&menu, bar->DragDropMenu());
        ASSERT_EQ(menu.actions().size(), 2);
        EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Open"));
        EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(menu.defaultAction(), menu.actions()[0]) << "the default entry is drawn bold";
        TestSupport::SaveScreenshot(&menu, QStringLiteral("KvTitle-DropMenu"));
        // The menu opens with no entry selected: one Down reaches Open and Return chooses it. A
        // second Down would reach Cancel.
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    Drop(*data, Qt::NoButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(requests, QList<int32_t>{42});
}

TEST_F(KvTitleBar, CancelOrADismissedMenuOpensNothing)
{
    const auto data = TitleDragOf({QStringLiteral("42")});
    // A left drop first, so that a dismissed menu cannot act on its flag.
    DragOver(*data, Qt::LeftButton);
    Drop(*data, Qt::NoButton);
    // The left drop has just asked for document 42, so that request is removed before the right
    // drops are checked for making none.
    requests.clear();

    DragOver(*data, Qt::RightButton);
    WhenMenuOpens([](QMenu& menu) {
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    Drop(*data, Qt::NoButton);
    EXPECT_TRUE(requests.isEmpty()) << "Cancel";

    // The right drag is repeated because each drop goes by the drag before it.
    DragOver(*data, Qt::RightButton);
    WhenMenuOpens([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
    Drop(*data, Qt::NoButton);
    EXPECT_TRUE(requests.isEmpty()) << "dismissed";
}

TEST_F(KvTitleBar, TheCaptionStandsFourPixelsInAndCentredLessFiveTwips)
{
    bar->SetCaption(QStringLiteral("  Recipes  "));
    TestSupport::SaveScreenshot(&window, QStringLiteral("KvTitle"));
    EXPECT_EQ(bar->Label()->text(), QStringLiteral("Recipes"));
    EXPECT_EQ(bar->Label()->x(), 4);
    // Four pixels at 15 twips each are 60 twips.
    EXPECT_DOUBLE_EQ(bar->LabelLeft(), 60);
    const double labelHeight = bar->Label()->height() * 15.0;
    ASSERT_LT(labelHeight, 375);
    // The spare height is rounded down before it is halved, then 5 twips are taken off. A label of
    // 16 pixels is 240 twips high: 375 - 240 = 135, half is 67.5, and the top is 62.5.
    EXPECT_DOUBLE_EQ(bar->LabelTop(), std::floor(375 - labelHeight) / 2.0 - 5);

    // With 150 twips the spare height is negative and counts as 0, which leaves just the -5. That
    // is a third of a pixel, so the label stands at pixel row 0.
    bar->SetHeight(150);
    ASSERT_GT(labelHeight, 150);
    EXPECT_DOUBLE_EQ(bar->LabelTop(), -5) << "a bar lower than its label";
    EXPECT_EQ(bar->Label()->y(), 0);
}

TEST_F(KvTitleBar, TheCaptionIsBoldCalibriOverTheGradient)
{
    const QFont font = bar->Label()->font();
    EXPECT_TRUE(font.bold());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 11.25);
    const QString face = UxThemeMod::UIFontName(12);
    // The preferred face may not be installed on the machine running the test; the bar then has to
    // take the system's caption font, and the expected name follows the same choice.
    EXPECT_EQ(font.family(), UxThemeMod::FontExists(face) ? face : UxThemeMod::ThemeSysFontName(bar, UxThemeMod::kCaptionFont));

    // The host's face is taken; bold and size stay.
    QFont hostFont(QStringLiteral("DejaVu Serif"), 20);
    // The font is set on the parent and reaches the bar from there. Its family is taken over, but
    // not its size of 20 or its normal weight.
    window.setFont(hostFont);
    EXPECT_EQ(bar->Label()->font().family(), hostFont.family());
    EXPECT_TRUE(bar->Label()->font().bold());
    EXPECT_DOUBLE_EQ(bar->Label()->font().pointSizeF(), 11.25);

    // The caption is emptied so that no letters cover the pixels read. The first and last columns
    // give the two ends of the gradient, with a tolerance of 1 for rounding.
    bar->SetCaption(QString());
    const QImage picture = bar->grab().toImage();
    const QColor left(picture.pixel(0, 20));
    EXPECT_NEAR(left.red(), 180, 1);
    EXPECT_NEAR(left.green(), 190, 1);
    EXPECT_NEAR(left.blue(), 210, 1);
    const QColor right(picture.pixel(picture.width() - 1, 20));
    EXPECT_NEAR(right.red(), 230, 1);
    EXPECT_NEAR(right.green(), 240, 1);
    EXPECT_NEAR(right.blue(), 255, 1);
}

TEST_F(KvTitleBar, DisableUILeavesItTakingDrops)
{
    // Turning the user interface off must not disable the widget or its drops: a document dropped
    // afterwards is still asked for.
    bar->DisableUI();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_TRUE(bar->acceptDrops());
    const auto data = TitleDragOf({QStringLiteral("7")});
    EXPECT_EQ(DragOver(*data, Qt::LeftButton), Qt::CopyAction);
    Drop(*data, Qt::NoButton);
    EXPECT_EQ(requests, QList<int32_t>{7});
}
