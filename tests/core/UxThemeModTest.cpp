/*
 * Checks the theme queries of UxThemeMod: fonts by theme id, faces, sizes and colours by text
 * kind, and font heights turned into points. Which faces are installed differs between machines,
 * so the tests ask QFontDatabase for a real face to compare with. The fixture resets the shared
 * runtime before and after each test, which matters because one of them provokes a fatal error
 * that leaves a signature behind.
 */
#include "core/GlobalX.h"
#include "core/UxThemeMod.h"
#include "core/WER.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QFontDatabase>
#include <QWidget>
#include <gtest/gtest.h>

using GlobalX::RGB;

class UxThemeModTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
    TestSupport::RecordingLauncher launcher;
};

TEST_F(UxThemeModTest, StylesAreActiveUnderTheApplication) { EXPECT_TRUE(UxThemeMod::IsThemed()); }

TEST_F(UxThemeModTest, ThemeFontsOfKnownIdsAndAFatalUnknownId)
{
    EXPECT_FALSE(UxThemeMod::ThemeSysFontName(nullptr, UxThemeMod::kMessageBoxFont).isEmpty());
    EXPECT_FALSE(UxThemeMod::ThemeSysFontName(nullptr, UxThemeMod::kCaptionFont).isEmpty());
    // An unknown id ends the process instead of giving an empty name; here that end arrives as an
    // exception, after which the signature can still be read. Its "A-" part is the mark of a
    // failed assertion.
    EXPECT_THROW(UxThemeMod::ThemeSysFontName(nullptr, 900), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-UXT8787281")));
}

TEST_F(UxThemeModTest, FontExistsComparesTheFaceExactly)
{
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    EXPECT_TRUE(UxThemeMod::FontExists(installed));
    // The changed spelling has to differ from the installed one: "Arial" is asked for as "ARIAL",
    // while a face already in capitals is lowered instead.
    EXPECT_FALSE(UxThemeMod::FontExists(installed.toUpper() == installed ? installed.toLower() : installed.toUpper()));
    EXPECT_FALSE(UxThemeMod::FontExists(QStringLiteral("No Such Face 4711")));
    EXPECT_FALSE(UxThemeMod::FontExists(QString()));
}

TEST_F(UxThemeModTest, DesignedFacesStandInByInstalledOnes)
{
    for (int kind : {1, 2, 5, 10, 13})
        EXPECT_EQ(UxThemeMod::DesignedUIFontName(kind), QStringLiteral("Segoe UI")) << kind;
    for (int kind : {11, 12})
        EXPECT_EQ(UxThemeMod::DesignedUIFontName(kind), QStringLiteral("Calibri")) << kind;
    // Asked for in lower case, though the designed name is spelled "Calibri", the list must still
    // begin with Carlito.
    EXPECT_EQ(UxThemeMod::FontFallbacks(QStringLiteral("calibri")).value(0), QStringLiteral("Carlito"));

    for (int kind : {1, 5, 10, 11, 12, 13}) {
        const QString face = UxThemeMod::UIFontName(kind);
        EXPECT_EQ(face, UxThemeMod::InstalledFace(UxThemeMod::DesignedUIFontName(kind))) << kind;
        EXPECT_TRUE(UxThemeMod::FontExists(face)) << kind << " " << face.toStdString();
        if (UxThemeMod::FontExists(UxThemeMod::DesignedUIFontName(kind))) {
            EXPECT_EQ(face, UxThemeMod::DesignedUIFontName(kind));
        }
    }
    const QString installed = QFontDatabase::families().value(0);
    EXPECT_EQ(UxThemeMod::InstalledFace(installed), installed);
}

TEST_F(UxThemeModTest, SizesAndColoursOfTextKinds)
{
    struct Case {
        int kind;
        int size;
        int32_t colour;
    };
    const Case cases[] = {
        {1, 12, RGB(0, 51, 153)},  {2, 9, RGB(0, 0, 0)},       {3, 12, RGB(255, 255, 255)},
        {4, 17, RGB(255, 255, 255)}, {5, 9, RGB(0, 0, 0)},     {8, 9, RGB(50, 50, 50)},
        {9, 9, RGB(0, 102, 204)},  {10, 9, RGB(51, 153, 255)}, {12, 17, RGB(0, 0, 0)},
        {0, 9, RGB(0, 0, 0)},      {7, 9, RGB(0, 0, 0)},
    };
    // Kinds 0 and 7 expect the same 9 points and black as kinds 2 and 5.
    for (const Case& c : cases) {
        EXPECT_EQ(UxThemeMod::UIFontSize(c.kind), c.size) << c.kind;
        EXPECT_EQ(UxThemeMod::UITextColour(c.kind), c.colour) << c.kind;
    }
}

TEST_F(UxThemeModTest, BorderColourAndFontHeightsInPoints)
{
    EXPECT_EQ(UxThemeMod::BorderColour(), RGB(123, 158, 189));
    QWidget window;
    // The next result holds only at 96 dpi: 16 * 72 / 96 = 12 points. At 120 dpi the same height
    // gives 9.6.
    ASSERT_EQ(window.logicalDpiY(), 96);
    EXPECT_FLOAT_EQ(UxThemeMod::FontHeightToPoints(&window, -16.0f), 12.0f);
    EXPECT_FLOAT_EQ(UxThemeMod::FontHeightToPoints(-16.0f, 96.0f), 12.0f);
    EXPECT_FLOAT_EQ(UxThemeMod::FontHeightToPoints(-16.0f, 120.0f), 9.6f);
    // The sign is turned round, so a positive height comes out as negative points.
    EXPECT_FLOAT_EQ(UxThemeMod::FontHeightToPoints(16.0f, 96.0f), -12.0f);
    // Multiplies before dividing by the last argument: 3 * 4 / 6 = 2.
    EXPECT_FLOAT_EQ(UxThemeMod::ScaleSingle(3.0f, 4.0f, 6.0f), 2.0f);
}

TEST_F(UxThemeModTest, ThemeFontSizesArePoints)
{
    const float size = UxThemeMod::ThemeSysFontSize(nullptr, UxThemeMod::kMessageBoxFont);
    // pointSizeF gives -1 for a font set in pixels, so equality with it alone would not prove a
    // usable size.
    EXPECT_GT(size, 0.0f);
    EXPECT_FLOAT_EQ(size, static_cast<float>(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF()));
    EXPECT_GT(UxThemeMod::ThemeSysFontSize(nullptr, UxThemeMod::kCaptionFont), 0.0f);
}
