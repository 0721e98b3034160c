// Lookup of the embedded resources in the table the build generates.
#include "core/resources/resource_store.h"

namespace tvx {

namespace {
std::string_view View(const resources_detail::TResourceEntry& e) {
  return {reinterpret_cast<const char*>(e.data), e.size};
}
} // namespace

std::optional<std::string_view> FindResource(int id) {
  for (const auto* e = resources_detail::kEntries; e->data; ++e)
    if (!e->name && e->id == id) return View(*e);
  return std::nullopt;
}

std::optional<std::string_view> FindResource(std::string_view name) {
  for (const auto* e = resources_detail::kEntries; e->data; ++e)
    if (e->name && name == e->name) return View(*e);
  return std::nullopt;
}

} // namespace tvx
