// The text measure and the option dialog.

#include "controls/GetOptionDlg.h"
#include "controls/TextWidthCtl.h"
#include "support/ModalWindows.h"
#include "support/TestEnvironment.h"

#include <QFontMetricsF>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each pair is a key and its item, added in the order given. The item may be empty or equal to its
// key, and the option dialog shows both cases differently from an ordinary pair.
TextDictionary Countries(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    TextDictionary options;
    for (const auto& [key, item] : entries)
        options.Add(QString::fromLatin1(key), QString::fromLatin1(item));
    return options;
}

// Reads the captions back from the list widget, top to bottom, so the tests compare what is
// displayed and not what was passed to Init.
QStringList OptionLines(const GetOptionDlg& dlg)
{
    QStringList lines;
    for (int row = 0; row < dlg.OptionsLB()->count(); ++row)
        lines << dlg.OptionsLB()->item(row)->text();
    return lines;
}

}  // namespace

// Results are in twips, so each pixel figure from Qt is multiplied by 15. An empty text has no
// width but still counts as one line, and a line break adds a second full line height.
TEST(TextWidthCtl, AnEmptyTextIsNoWideAndOneLineHigh)
{
    TextWidthCtl measure;
    measure.SetFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    // Built from the font the control reports, not from the one passed in, so both sides of the
    // comparisons measure with the same font.
    const QFontMetricsF metrics(measure.Font());
    EXPECT_FLOAT_EQ(measure.TextWidth(QString()), 0.0f);
    EXPECT_FLOAT_EQ(measure.TextHeight(QString()), static_cast<float>(metrics.height() * 15));
    EXPECT_FLOAT_EQ(measure.TextHeight(QStringLiteral("one\ntwo")), static_cast<float>(2 * metrics.height() * 15));
    EXPECT_FLOAT_EQ(measure.TextWidth(QStringLiteral("Protein")),
                    static_cast<float>(metrics.horizontalAdvance(QStringLiteral("Protein")) * 15));
}

// Weight and slant of the given font are dropped; only its family and size are taken over. Widths
// measured afterwards are those of the regular face.
TEST(TextWidthCtl, SetFontTakesOnlyTheFaceAndTheSize)
{
    TextWidthCtl measure;
    measure.SetFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFont before = measure.Font();
    measure.SetFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    EXPECT_EQ(measure.Font(), before) << "the same face and size change nothing";

    QFont bold(QStringLiteral("DejaVu Sans"), 14);
    bold.setBold(true);
    bold.setItalic(true);
    measure.SetFont(bold);
    EXPECT_DOUBLE_EQ(measure.Font().pointSizeF(), 14);
    EXPECT_FALSE(measure.Font().bold());
    EXPECT_FALSE(measure.Font().italic());
    // TextWidthIn measures with the font exactly as passed, bold included, so it gives a larger
    // width than the control, which kept the 14 points but not the weight.
    EXPECT_LT(measure.TextWidth(QStringLiteral("Energy")), TextWidthCtl::TextWidthIn(bold, QStringLiteral("Energy")));
}

TEST(GetOptionDlg, TheEntriesShowTheirKeysAndItemsWithTheFirstChosen)
{
    GetOptionDlg dlg;
    dlg.Init(Countries({{"AU", ""}, {"NZ", "NZ"}, {"UK", "keyer1"}}));
    // An item that is empty or the same as its key adds nothing, so only the key is shown.
    // Otherwise the line is "key - item", as for UK.
    EXPECT_EQ(OptionLines(dlg), (QStringList{QStringLiteral("AU"), QStringLiteral("NZ"), QStringLiteral("UK - keyer1")}));
    EXPECT_EQ(dlg.OptionsLB()->currentRow(), 0);
    // Init already selects the first row, so value() has an answer before the dialog is shown or
    // touched.
    EXPECT_EQ(dlg.value(), QStringLiteral("AU"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Country"));
}

TEST(GetOptionDlg, OKGivesTheChosenKey)
{
    GetOptionDlg dlg;
    dlg.Init(Countries({{"AU", ""}, {"NZ", "NZ"}, {"UK", "keyer1"}}));
    // Has to be set up before exec, which blocks until the dialog closes. The clicks run from
    // inside its modal loop.
    TestSupport::WhenShown<GetOptionDlg>([](GetOptionDlg& shown) {
        TestSupport::SaveScreenshot(&shown, QStringLiteral("GetOptionDlg"));
        QListWidget* list = shown.OptionsLB();
        // Item views take mouse input on their viewport, and visualItemRect uses the viewport's
        // coordinates. Row 2 is UK.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QTest::mouseClick(shown.OKCmd(), Qt::LeftButton);
    });
    dlg.exec();
    EXPECT_EQ(dlg.value(), QStringLiteral("UK"));
}

// With no row to select, OK still closes the dialog and value() is an empty string, the same
// answer that Cancel gives.
TEST(GetOptionDlg, AnEmptyDictionaryGivesNothingEvenAfterOK)
{
    GetOptionDlg dlg;
    dlg.Init(TextDictionary());
    EXPECT_EQ(dlg.OptionsLB()->count(), 0);
    TestSupport::WhenShown<GetOptionDlg>([](GetOptionDlg& shown) { QTest::mouseClick(shown.OKCmd(), Qt::LeftButton); });
    dlg.exec();
    EXPECT_EQ(dlg.value(), QString());
}

// Both ways out are tried, each on a new dialog. value() follows the selection while the dialog is
// open, so it reads "NZ" after Down, and cancelling then empties it instead of going back to the
// first key "AU".
TEST(GetOptionDlg, CancelAfterChangingTheChoiceGivesNothing)
{
    for (bool escape : {false, true}) {
        GetOptionDlg dlg;
        dlg.Init(Countries({{"AU", ""}, {"NZ", "NZ"}}));
        TestSupport::WhenShown<GetOptionDlg>([escape](GetOptionDlg& shown) {
            QTest::keyClick(shown.OptionsLB(), Qt::Key_Down);
            EXPECT_EQ(shown.value(), QStringLiteral("NZ"));
            if (escape)
                QTest::keyClick(&shown, Qt::Key_Escape);
            else
                QTest::mouseClick(shown.CancelCmd(), Qt::LeftButton);
        });
        dlg.exec();
        EXPECT_EQ(dlg.value(), QString()) << (escape ? "Escape" : "Cancel");
    }
}
