#pragma once
// Ids of the folders and documents the shell's tests give what they add to
// their copy of a template; the template brings the deleted items (2) and
// the templates folder (3).

#include <cstdint>

namespace ShellTestIds {

constexpr int32_t kDeletedItems = 2;
constexpr int32_t kTemplates = 3;
constexpr int32_t kBreads = 7;
constexpr int32_t kSoups = 8;
constexpr int32_t kApplePie = 20;

}  // namespace ShellTestIds
