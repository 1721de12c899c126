/*
 * Converts column values to a number or to text, whichever of the two the database returned.
 */
#include "server/database.h"

std::int64_t AsNumber(const DbValue& value, std::int64_t fallback) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) {
    try {
      // stoll reads the leading number, so "12abc" gives 12; text without one, or out of range,
      // throws.
      return std::stoll(*text);
    } catch (const std::exception&) {
      return fallback;
    }
  }
  return fallback;
}

std::string AsText(const DbValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return {};
}
