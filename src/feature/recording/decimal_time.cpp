/*
 * Converts between decimal seconds and whole picoseconds with integers alone, so parsing loses
 * nothing, while formatting goes through microseconds and rounds finer digits away.
 */
#include "feature/recording/decimal_time.h"

#include <cstdio>

namespace recorder {

std::optional<pc::picoseconds> parse_seconds(std::string_view text) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // One side is enough: "5." and ".5" pass, while "" and "." are refused.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (fraction.size() > 12) return std::nullopt;
    pc::picoseconds seconds = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + static_cast<pc::picoseconds>(c - '0');
        // Tested at each digit, so a long run of digits is refused before it can overflow;
        // longest_time is the real limit, applied at the end.
        if (seconds > 1'000'000) return std::nullopt;
    }
    pc::picoseconds part = 0;
    pc::picoseconds unit = pc::ps_per_s;
    for (char c : fraction) {
        if (c < '0' || c > '9') return std::nullopt;
        unit /= 10;
        part += unit * static_cast<pc::picoseconds>(c - '0');
    }
    const pc::picoseconds t = seconds * pc::ps_per_s + part;
    if (t > longest_time) return std::nullopt;
    return t;
}

std::string format_seconds(pc::picoseconds t) {
    const pc::picoseconds us = (t + pc::ps_per_us / 2) / pc::ps_per_us;
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%06llu", static_cast<unsigned long long>(us / 1'000'000),
                  static_cast<unsigned long long>(us % 1'000'000));
    return text;
}

std::string format_seconds_short(pc::picoseconds t) {
    std::string text = format_seconds(t);
    // The point stops the erasing, so zeros of the whole part survive: "20.000000" becomes "20."
    // and then "20".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace recorder
