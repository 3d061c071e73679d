/*
 * Pins down the colour arithmetic and the font routines of GlobalX. Colours are 32-bit integers
 * that are split, adjusted, clamped and converted to and from QColor, with system colours passed
 * through or reported apart. The font tests depend on the process-wide theme switch: with it off
 * ApplyFont leaves a control alone, so tests that expect a change turn it on first. Null arguments
 * must end in a failed assertion, which the fixture catches and turns into the signature that the
 * test compares.
 */
#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using GlobalX::RGB;
using TestSupport::ProcessEnded;

// The theme switch and the runtime state outlive a test, so both are put back before and after it;
// otherwise a test that turns styles on would change the result of the next.
class GlobalXColoursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        GlobalX::SetThemeActive(false);
    }
    void TearDown() override
    {
        TestSupport::ResetRuntime();
        GlobalX::SetThemeActive(false);
    }
    // Runs the call expecting a failed assertion; returns its signature.
    template <class F>
    QString FailedAssertion(F call)
    {
        // A failed assertion surfaces here as a ProcessEnded exception. If the call returns
        // normally the result is an empty string, so the callers' endsWith check fails and shows
        // that the assertion did not happen.
        try {
            call();
        } catch (const ProcessEnded&) {
            return WER::Signature();
        }
        return QString();
    }
    TestSupport::RecordingLauncher launcher;
};

struct SplitCase {
    const char* name;
    int32_t colour;
    int32_t red, green, blue;
    bool system;
};

TEST_F(GlobalXColoursTest, SplitRGB)
{
    // Red is the lowest byte: 0x336699 gives red 0x99, green 0x66 and blue 0x33. A system colour
    // has no parts and reports -1 for them. For -1 the division truncates, -1 / 256 = 0, so green
    // and blue are 0, where a sign-keeping shift would give 255; nor does it count as a system
    // colour, although its top bit is set.
    const SplitCase cases[] = {
        {"plain colour", 0x336699, 0x99, 0x66, 0x33, false},
        {"system colour", static_cast<int32_t>(0x8000000F), -1, -1, -1, true},
        {"minus one truncates toward zero", -1, 255, 0, 0, false},
        {"white", 0xFFFFFF, 255, 255, 255, false},
    };
    for (const SplitCase& c : cases) {
        // The starting values differ from the -1 and true expected of a system colour, so that
        // case proves the outputs are written.
        int32_t red = 0, green = 0, blue = 0;
        bool system = false;
        GlobalX::SplitRGB(c.colour, red, green, blue, system);
        EXPECT_EQ(red, c.red) << c.name;
        EXPECT_EQ(green, c.green) << c.name;
        EXPECT_EQ(blue, c.blue) << c.name;
        EXPECT_EQ(system, c.system) << c.name;
        // The single-part getters must agree with SplitRGB, down to the -1 for a system colour.
        EXPECT_EQ(GlobalX::GetRed(c.colour), c.red) << c.name;
        EXPECT_EQ(GlobalX::GetGreen(c.colour), c.green) << c.name;
        EXPECT_EQ(GlobalX::GetBlue(c.colour), c.blue) << c.name;
    }
}

TEST_F(GlobalXColoursTest, AdjustColorAndClampedRGB)
{
    struct Case {
        const char* name;
        int32_t colour, delta, expected;
    };
    const int32_t system = static_cast<int32_t>(0x8000000F);
    // The parts move separately and stop at the ends: 250 + 10 = 260 becomes 255 while 128 + 10
    // gives 138, and 10 - 20 = -10 becomes 0 while 250 - 20 gives 230.
    const Case cases[] = {
        {"lighter, red clamps at 255", RGB(250, 10, 128), 10, RGB(255, 20, 138)},
        {"darker, green clamps at 0", RGB(250, 10, 128), -20, RGB(230, 0, 108)},
        {"system colour unchanged", system, 10, system},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalX::AdjustColor(c.colour, c.delta), c.expected) << c.name;
    EXPECT_EQ(GlobalX::ClampedRGB(300, -5, 255), RGB(255, 0, 255));
    // One past the top must clamp to 255; keeping only the low byte would turn 256 into 0.
    EXPECT_EQ(GlobalX::ClampedRGB(256, 0, 0), RGB(255, 0, 0));
}

TEST_F(GlobalXColoursTest, QColorConversion)
{
    EXPECT_EQ(GlobalX::ToQColor(RGB(0, 51, 153)), QColor(0, 51, 153));
    // A system colour has no fixed parts to convert, so the caller gets an invalid QColor and has
    // to test for it.
    EXPECT_FALSE(GlobalX::ToQColor(static_cast<int32_t>(0x8000000F)).isValid());
    EXPECT_EQ(GlobalX::FromQColor(QColor(250, 250, 250)), GlobalX::kLightPageColour);
}

TEST_F(GlobalXColoursTest, BandedRowsAlternateBetweenBaseAndAlternateColours)
{
    // The two colours are read from the grid's own palette, even rows taking Base and odd rows
    // AlternateBase, so the test sets both to values it can tell apart.
    QTableView grid;
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::AlternateBase, QColor(230, 240, 250));
    grid.setPalette(palette);
    EXPECT_EQ(GlobalX::GetBandedRowColor(&grid, 0), RGB(255, 255, 255));
    EXPECT_EQ(GlobalX::GetBandedRowColor(&grid, 1), RGB(230, 240, 250));
    EXPECT_EQ(GlobalX::GetBandedRowColor(&grid, 2), RGB(255, 255, 255));
    EXPECT_TRUE(FailedAssertion([] { GlobalX::GetBandedRowColor(nullptr, 0); }).endsWith(QStringLiteral("A-GX9898349")));
}

TEST_F(GlobalXColoursTest, CopyFontCopiesFaceAndSizeOnly)
{
    QFont source(QStringLiteral("Source Face"), 14);
    QFont target(QStringLiteral("Target Face"), 9);
    // Bold is set on the target alone, so its survival shows that the weight is not copied along
    // with face and size.
    target.setBold(true);
    GlobalX::CopyFont(&target, &source);
    EXPECT_EQ(target.family(), QStringLiteral("Source Face"));
    EXPECT_EQ(target.pointSize(), 14);
    EXPECT_TRUE(target.bold());

    EXPECT_TRUE(FailedAssertion([&] { GlobalX::CopyFont(&target, nullptr); }).endsWith(QStringLiteral("A-GX878787423")));
    // Two failures are expected in one test, so the runtime is reset between them and the second
    // signature does not rest on the first.
    TestSupport::ResetRuntime();
    EXPECT_TRUE(FailedAssertion([&] { GlobalX::CopyFont(nullptr, &source); }).endsWith(QStringLiteral("A-GX87875473242")));
}

TEST_F(GlobalXColoursTest, ApplyFontChangesNothingWithoutStyles)
{
    QLabel label;
    label.setFont(QFont(QStringLiteral("Label Face"), 11));
    const QFont font(QStringLiteral("Theme Face"), 9);
    // SetUp left the theme off, and that alone makes this call do nothing.
    GlobalX::ApplyFont(&label, &font);
    EXPECT_EQ(label.font().family(), QStringLiteral("Label Face"));
}

TEST_F(GlobalXColoursTest, ApplyFontGivesTheFaceAndKeepsTheSize)
{
    GlobalX::SetThemeActive(true);
    const QFont font(QStringLiteral("Theme Face"), 9);
    QWidget form;
    auto* label = new QLabel(QStringLiteral("A caption"), &form);
    label->setFont(QFont(QStringLiteral("Label Face"), 11));
    auto* locked = new QLabel(&form);
    locked->setFont(QFont(QStringLiteral("Label Face"), 11));
    // This tag exempts a control from the theme face. The next control is exempt through its
    // object name instead.
    ControlInfo::SetTag(locked, QStringLiteral("LockFont"));
    auto* main = new QLineEdit(&form);
    main->setObjectName(QStringLiteral("MAININSTRUCTION"));
    main->setFont(QFont(QStringLiteral("Label Face"), 11));

    for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(locked), static_cast<QWidget*>(main)})
        GlobalX::ApplyFont(control, &font);

    EXPECT_EQ(label->font().family(), QStringLiteral("Theme Face"));
    EXPECT_EQ(label->font().pointSize(), 11) << "the size of its own stays";
    // The new face changes the width of the text, so a label that kept its old size could cut its
    // caption off.
    EXPECT_EQ(label->size(), label->sizeHint()) << "a changed label sizes itself to its text";
    EXPECT_EQ(locked->font().family(), QStringLiteral("Label Face"));
    EXPECT_EQ(main->font().family(), QStringLiteral("Label Face"));
}

TEST_F(GlobalXColoursTest, ApplyFontGivesAGridFaceAndSizeForItselfAndEveryCell)
{
    GlobalX::SetThemeActive(true);
    const QFont font(QStringLiteral("Theme Face"), 13);

    QTableView empty;
    // A model without rows or columns leaves no cell to visit, yet the grid itself must still get
    // the font.
    QStandardItemModel none(0, 0);
    empty.setModel(&none);
    GlobalX::ApplyFont(&empty, &font);
    EXPECT_EQ(empty.font().family(), QStringLiteral("Theme Face"));
    EXPECT_EQ(empty.font().pointSize(), 13);

    QTableView grid;
    QStandardItemModel cells(2, 3);
    grid.setModel(&cells);
    // One cell, the last, starts with a font of its own and the other five with none. Afterwards
    // the six must hold the theme font in the model, so the routine both overwrites and adds.
    cells.setData(cells.index(1, 2), QFont(QStringLiteral("Cell Face"), 8), Qt::FontRole);
    GlobalX::ApplyFont(&grid, &font);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QFont cell = cells.data(cells.index(row, col), Qt::FontRole).value<QFont>();
            EXPECT_EQ(cell.family(), QStringLiteral("Theme Face"));
            EXPECT_EQ(cell.pointSize(), 13);
        }
    }
    EXPECT_EQ(grid.font().family(), QStringLiteral("Theme Face"));
}

TEST_F(GlobalXColoursTest, ApplyFontAssertsItsArguments)
{
    // With styles off ApplyFont changes nothing, so they are on for the argument checks.
    GlobalX::SetThemeActive(true);
    QLabel label;
    const QFont font(QStringLiteral("Theme Face"), 9);
    EXPECT_TRUE(FailedAssertion([&] { GlobalX::ApplyFont(&label, nullptr); }).endsWith(QStringLiteral("A-GX878787")));
    TestSupport::ResetRuntime();
    EXPECT_TRUE(FailedAssertion([&] { GlobalX::ApplyFont(nullptr, &font); }).endsWith(QStringLiteral("A-GX8787547")));
}
