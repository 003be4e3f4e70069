/*
 * Rewrites a text that carries the built-in names so that it carries another program's and
 * board's, and cuts a board's title down to its running name. The replacement walks the text once,
 * asks for a match at each word start, and either copies one character or writes the new name and
 * jumps past the old one. Only the input is searched, so a new name that contains the old one is
 * not replaced again.
 */
#include "feature/names/program_names.h"

namespace program_names {

namespace {

constexpr std::string_view own = "vorlanmere";

bool word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

enum class form { none, lower_case, upper_case, capital };

// How Vorlanmere's name is written at `at`, if it is written there.
form form_at(std::string_view text, std::size_t at) {
    // Near the end of the text substr returns fewer characters, which the next line turns into no
    // match.
    const std::string_view word = text.substr(at, own.size());
    if (word.size() < own.size()) return form::none;
    if (word == own) return form::lower_case;
    bool upper_case = true, capital = word[0] == 'V';
    for (std::size_t i = 0; i < own.size(); ++i) {
        upper_case = upper_case && word[i] == upper(own[i]);
        capital = capital && (i == 0 || word[i] == own[i]);
    }
    return upper_case ? form::upper_case : capital ? form::capital : form::none;
}

// Whether "-kit" (in a manual page "\-kit") follows at `at`.
bool kit_follows(std::string_view text, std::size_t at) {
    std::string_view rest = text.substr(at);
    if (rest.starts_with("\\")) rest.remove_prefix(1);
    if (!rest.starts_with("-") || rest.size() < 4) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (lower(rest[1 + i]) != "kit"[i]) return false;
    // A longer word such as vorlanmere-kits is not the kit, so its name is still replaced.
    return rest.size() == 4 || !word_char(rest[4]);
}

void put_board(std::string& out, std::string_view board, format f) {
    // A dot or quote that opens a line would be read by roff as a request; the zero-width \& in
    // front keeps it text.
    if (f == format::roff && (out.empty() || out.back() == '\n') && (board.starts_with('.') || board.starts_with('\'')))
        out += "\\&";
    for (char c : board) {
        if (c == '\\' && f == format::roff)
            out += "\\e";
        else if (c == '\\' && f == format::desktop)
            out += "\\\\";
        else
            out += c;
    }
}

}  // namespace

std::string named(std::string_view text, const names& n, format f) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const form found = i == 0 || !word_char(text[i - 1]) ? form_at(text, i) : form::none;
        const std::size_t end = i + own.size();
        // The match is tested first because without one end may lie past the text, where substr in
        // kit_follows would throw.
        if (found == form::none || (end < text.size() && word_char(text[end])) || kit_follows(text, end)) {
            out += text[i++];
            continue;
        }
        if (found == form::capital) {
            put_board(out, n.board, f);
        } else {
            for (char c : n.program) out += found == form::upper_case ? upper(c) : c;
        }
        i = end;
    }
    return out;
}

std::string board_name(std::string_view title) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!title.empty() && blank(title.back())) title.remove_suffix(1);
    while (!title.empty() && blank(title.front())) title.remove_prefix(1);
    // For "Brackenfold BBS", 15 characters, the blank is at index 11 and the first 11 characters
    // remain; a bare "BBS" is too short and stays whole.
    if (title.size() > 4 && blank(title[title.size() - 4])) {
        std::string_view last = title.substr(title.size() - 3);
        if (lower(last[0]) == 'b' && lower(last[1]) == 'b' && lower(last[2]) == 's') {
            std::string_view rest = title.substr(0, title.size() - 4);
            while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
            if (!rest.empty()) return std::string(rest);
        }
    }
    return std::string(title);
}

}  // namespace program_names
