// Option values read in one wording for every program.
#include <charconv>

#include "feature/command_line/command_line.h"

namespace cli {

// The whole text must be one decimal number: "12x" stops early, "+5" and " 5" do not start as
// numbers, and a value too large for int sets `ec`. `out` changes only on success.
bool whole_number(std::string_view option, std::string_view text, int low, int high, int& out, std::string& error) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || v < low || v > high) {
        error = std::string(option) + ": '" + std::string(text) + "' is not a whole number from " +
                std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    out = v;
    return true;
}

// Matches exactly, case included, and leaves `out` alone when nothing fits. Three choices are
// listed as "a, b or c".
bool one_of(std::string_view option, std::string_view text, std::span<const std::string_view> choices, size_t& out,
            std::string& error) {
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] != text) continue;
        out = i;
        return true;
    }
    error = std::string(option) + ": '" + std::string(text) + "' is not one of ";
    for (size_t i = 0; i < choices.size(); ++i)
        error.append(i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ").append(choices[i]);
    return false;
}

option path_option(std::string_view name, std::string_view value, std::string_view help, std::string& out,
                   std::string_view needs) {
    // `apply` holds a reference to `out` and views of `name` and `needs`, so all three must
    // outlive the option. An empty path leaves `out` unchanged.
    return {.name = name, .value = value, .help = help,
            .apply = [name, needs, &out](std::string_view v, std::string& error) {
                if (v.empty()) {
                    error = "--" + std::string(name) + ": needs " + std::string(needs);
                    return false;
                }
                out = std::string(v);
                return true;
            }};
}

}  // namespace cli
