#pragma once
// The key codes the keyboard events carry (KeyArgs::KeyCode): the same
// numbers for every control, whatever key the toolkit reported.

#include <cstdint>

namespace KeyCodes {
constexpr int16_t Backspace = 8;
constexpr int16_t Tab = 9;
constexpr int16_t Enter = 13;
constexpr int16_t Shift = 16;
constexpr int16_t Escape = 27;
constexpr int16_t Space = 32;
constexpr int16_t PageUp = 33;
constexpr int16_t PageDown = 34;
constexpr int16_t Left = 37;
constexpr int16_t Up = 38;
constexpr int16_t Right = 39;
constexpr int16_t Down = 40;
constexpr int16_t Insert = 45;
constexpr int16_t Delete = 46;
constexpr int16_t F2 = 113;
constexpr int16_t F4 = 115;
constexpr int16_t F6 = 117;
constexpr int16_t F7 = 118;
constexpr int16_t F8 = 119;
constexpr int16_t F9 = 120;
constexpr int16_t F10 = 121;
constexpr int16_t F11 = 122;
constexpr int16_t F12 = 123;
}  // namespace KeyCodes
