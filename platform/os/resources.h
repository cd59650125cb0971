// Module resources: named data compiled into the program.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace os {

struct Resource {
  std::string_view type;  // "ICON", "BITMAP", "WAVE", ...
  std::string_view name;
  std::span<const uint8_t> data;
};

// The resource of that type and name, letter case not distinguished; null if none.
const Resource* FindResource(std::string_view name, std::string_view type);

}  // namespace os
