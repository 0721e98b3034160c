// Lookup of the resources embedded into the program (language files, built-in tables, layouts).
#pragma once

#include <optional>
#include <string_view>

namespace tvx {

// The bytes of the resource with this numeric id (the language resources 10102, 10111, ...).
std::optional<std::string_view> FindResource(int id);
// The bytes of the resource with this name ("currencies.csv", "licence.txt", ...).
std::optional<std::string_view> FindResource(std::string_view name);

namespace resources_detail {
struct TResourceEntry {
  int id;
  const char* name;
  const unsigned char* data;
  unsigned long size;
};
extern const TResourceEntry kEntries[];
} // namespace resources_detail

} // namespace tvx
