// Reading what a client sent without trusting its shape: each accessor
// gives nothing (null, nullopt) where a member is missing or of another
// type, so a malformed message never throws or crashes.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace speller::lsp {

using Json = nlohmann::json;

inline const Json* Member(const Json* j, const char* key) {
  if (!j || !j->is_object()) return nullptr;
  const auto it = j->find(key);
  return it == j->end() ? nullptr : &*it;
}
inline const Json* Member(const Json& j, const char* key) { return Member(&j, key); }

inline std::optional<std::string_view> StringOf(const Json* j) {
  if (!j || !j->is_string()) return std::nullopt;
  return std::string_view(j->get_ref<const std::string&>());
}

// A whole number (an integral double too, as some clients write numbers).
inline std::optional<int64_t> IntegerOf(const Json* j) {
  if (!j) return std::nullopt;
  if (j->is_number_unsigned()) {
    const uint64_t v = j->get<uint64_t>();
    if (v > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return int64_t(v);
  }
  if (j->is_number_integer()) return j->get<int64_t>();
  if (j->is_number_float()) {
    const double d = j->get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return int64_t(d);
  }
  return std::nullopt;
}

inline std::optional<bool> BoolOf(const Json* j) {
  if (!j || !j->is_boolean()) return std::nullopt;
  return j->get<bool>();
}

}  // namespace speller::lsp
