// The five colour roles of the song page, as HTML colour names.
#pragma once

#include <string>

namespace varelkon {

struct ColorScheme {
  std::string text = "black";
  std::string comments = "maroon";
  std::string accords = "blue";
  std::string tabs = "navy";
  std::string loops = "green";

  bool operator==(const ColorScheme&) const = default;
};

}  // namespace varelkon
