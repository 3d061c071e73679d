#pragma once
// The program's colours, the same in every window: the controls and panes
// read them, none keeps a copy of its own.
//
// Other names the same colours go by in older forms and notes:
//   PaneBackColour   = PanelColour = PromptBackColour = DialogBackColor
//   PromptColour     = HeadingColour = PromptTextColour = PromptForeColor
//   PaneBorderColour = ProgramBorderColour

#include "core/GlobalX.h"

#include <cstdint>

namespace MainModule {

// The background of panes, prompts and dialogs: RGB(250, 250, 250).
constexpr int32_t PaneBackColour = GlobalX::kLightPageColour;
// The text of prompts and headings: RGB(0, 0, 128).
constexpr int32_t PromptColour = 0 + 0 * 256 + 128 * 65536;
// The main window's background: the system's button face.
constexpr int32_t AppBackColor = static_cast<int32_t>(0x8000000Fu);
// The border of panes and of the program's frames: the system's 3-D shadow.
constexpr int32_t PaneBorderColour = static_cast<int32_t>(0x80000010u);
// The style preset every grid of the program takes.
constexpr int16_t ProgramGridStyle = 0;

}  // namespace MainModule
