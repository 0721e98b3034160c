// The parts of a fuzz input that a target's fake peer sends one after another (a device's answers,
// a server's replies), cut at the two bytes FF FE, which no seed holds otherwise.
#pragma once

#include <string_view>
#include <vector>

namespace tvx::fuzz {

inline constexpr std::string_view kPartSeparator = "\xFF\xFE";

inline std::vector<std::string_view> Parts(std::string_view input) {
  std::vector<std::string_view> parts;
  for (std::size_t at; (at = input.find(kPartSeparator)) != std::string_view::npos;) {
    parts.push_back(input.substr(0, at));
    input.remove_prefix(at + kPartSeparator.size());
  }
  parts.push_back(input);
  return parts;
}

} // namespace tvx::fuzz
