// Contact sheets for review: every picture, labelled, and the character dressed in whole looks.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "Art.h"

namespace art {

// The order in which the game stacks the character's layers, bottom to top (also in README.md).
const std::vector<std::string>& StackOrder();

bool WriteSheets(const Registry& reg, const std::map<std::string, std::array<int, 4>>& boxes,
                 const std::filesystem::path& dir, int jobs);

}  // namespace art
