// The usage text's lists, written from the tables the parser reads, and
// the line that refuses a command line.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "feature/command_line/command_line.h"

namespace cli {

namespace {

constexpr size_t help_column = 26;   // where every description starts
constexpr size_t line_width = 79;

// `help` cut into lines of at most `width` at spaces (a longer word
// stands alone) and at each '\n'.
std::vector<std::string_view> wrapped(std::string_view help, size_t width) {
    std::vector<std::string_view> lines;
    while (!help.empty()) {
        size_t cut = std::min(help.find('\n'), help.size());
        if (cut > width) {
            const size_t space = help.rfind(' ', width);
            cut = space != std::string_view::npos && space > 0 ? space : std::min(help.find(' '), cut);
        }
        lines.push_back(help.substr(0, cut));
        help = cut < help.size() ? help.substr(cut + 1) : std::string_view{};
    }
    return lines;
}

// One entry: `left` two spaces in, `help` in its column; a `left` too wide
// for the column has the help start on the next line.
void add_entry(std::string& out, const std::string& left, std::string_view help) {
    std::string line = "  " + left;
    const std::vector<std::string_view> lines = wrapped(help, line_width - help_column);
    if (line.size() + 2 > help_column || lines.empty()) {
        out += line + "\n";
        line.clear();
    }
    for (std::string_view piece : lines) {
        line.resize(help_column, ' ');
        out.append(line).append(piece).append("\n");
        line.clear();
    }
}

std::string spelled(const option& o) {
    std::string left = o.short_name ? std::string("-") + o.short_name + ", " : std::string("    ");
    left.append("--").append(o.name);
    if (!o.value.empty()) left.append(" ").append(o.value);
    return left;
}

}  // namespace

std::string option_lines(std::span<const option> options) {
    std::string out;
    for (const option& o : options) {
        if (!o.heading.empty()) out.append(out.empty() ? "" : "\n").append(o.heading).append("\n");
        add_entry(out, spelled(o), o.help);
    }
    return out;
}

std::string command_lines(std::span<const command> commands) {
    std::string out;
    for (const command& c : commands) {
        std::string left(c.name);
        for (std::string_view operand : c.operands) left.append(" ").append(operand);
        add_entry(out, left, c.help);
    }
    for (const command& c : commands)
        if (!c.options.empty()) out.append("\nOptions of ").append(c.name).append(":\n").append(option_lines(c.options));
    return out;
}

std::string refusal(std::string_view program, std::string_view message) {
    std::string line(program);
    line.append(": ").append(message).append(" (see '").append(program).append(" --help')\n");
    return line;
}

int answer(std::string_view program, std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    const int reason = errno;
    std::fprintf(stderr, "%.*s: standard output: %s\n", static_cast<int>(program.size()), program.data(),
                 std::strerror(reason ? reason : EIO));
    return 1;
}

}  // namespace cli
