/*
 * Exercises the translation of Qt input into numeric key, shift, button and position values, first
 * through the static conversions and then through an InputRelay bound to a widget. In the relay
 * tests QTest sends synthetic events and the callbacks receive their arguments by reference, so a
 * handler can change or zero a key before the widget acts on it.
 */
#include "platform/InputArgs.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

TEST(InputArgsTest, KeysCarryTheDesktopKeyCodes)
{
    const std::pair<int, int16_t> cases[] = {
        {Qt::Key_A, 65},     {Qt::Key_Z, 90},     {Qt::Key_0, 48},      {Qt::Key_9, 57},
        {Qt::Key_F1, 112},   {Qt::Key_F12, 123},  {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Escape, 27}, {Qt::Key_Tab, 9},   {Qt::Key_Delete, 46}, {Qt::Key_Insert, 45},
        {Qt::Key_Left, 37},  {Qt::Key_Down, 40},  {Qt::Key_PageUp, 33}, {Qt::Key_Home, 36},
        {Qt::Key_Space, 32}, {Qt::Key_Backspace, 8}, {Qt::Key_unknown, 0},
    };
    for (const auto& [key, code] : cases)
        EXPECT_EQ(InputArgs::KeyCode(key), code) << key;
}

TEST(InputArgsTest, ShiftAndButtonBits)
{
    EXPECT_EQ(InputArgs::ShiftOf(Qt::ShiftModifier), 1);
    // Ctrl counts 2 and Alt 4, so together they give 6.
    EXPECT_EQ(InputArgs::ShiftOf(Qt::ControlModifier | Qt::AltModifier), 6);
    EXPECT_EQ(InputArgs::ShiftOf(Qt::NoModifier), 0);
    EXPECT_EQ(InputArgs::ButtonsOf(Qt::LeftButton), 1);
    EXPECT_EQ(InputArgs::ButtonsOf(Qt::RightButton | Qt::MiddleButton), 6);
}

TEST(InputArgsTest, HandlersSwallowOrRetypeKeys)
{
    QLineEdit edit;
    InputRelay relay(&edit);
    std::vector<int16_t> downs;
    relay.OnKeyDown = [&](KeyArgs& args) {
        downs.push_back(args.KeyCode);
        if (args.KeyCode == 'X')
            args.KeyCode = 0;
    };
    relay.OnKeyPress = [](int16_t& keyAscii) {
        if (keyAscii == 'q')
            keyAscii = 0;
        else if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii = static_cast<int16_t>(keyAscii - 32);
    };
    // a and b are raised to capitals, q is zeroed at the key press and both x's already at the key
    // down, which leaves AB.
    QTest::keyClicks(&edit, QStringLiteral("axqb"));
    QTest::keyClick(&edit, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("AB"));
    // Shift itself goes down before the shifted X.
    EXPECT_EQ(downs, (std::vector<int16_t>{'A', 'X', 'Q', 'B', 16, 'X'}));
}

TEST(InputArgsTest, MousePositionsInTwipsWithTheButtons)
{
    QWidget host;
    host.resize(200, 100);
    QWidget child(&host);
    child.setGeometry(20, 10, 50, 50);
    InputRelay relay(&child, &host);
    std::vector<MouseArgs> seen;
    relay.OnMouseDown = [&](MouseArgs& args) { seen.push_back(args); };
    relay.OnMouseUp = [&](MouseArgs& args) { seen.push_back(args); };
    QTest::mousePress(&child, Qt::RightButton, Qt::ControlModifier, QPoint(4, 2));
    QTest::mouseRelease(&child, Qt::RightButton, Qt::ControlModifier, QPoint(4, 2));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Button, 2);
    EXPECT_EQ(seen[0].Shift, 2);
    // Positions are measured from host, not from child: 20 + 4 = 24 and 10 + 2 = 12 pixels, at 15
    // twips each 360 and 180.
    EXPECT_FLOAT_EQ(seen[0].X, 24 * 15.0f);
    EXPECT_FLOAT_EQ(seen[0].Y, 12 * 15.0f);
    // Qt's buttons() no longer holds a button once it is released, yet the release must still name
    // it.
    EXPECT_EQ(seen[1].Button, 2);
}
