#include "report.h"

namespace kit {

void report::error(std::string where, std::string text) {
    messages_.push_back({severity::error, std::move(where), std::move(text)});
}

void report::note(std::string where, std::string text) {
    messages_.push_back({severity::note, std::move(where), std::move(text)});
}

bool report::has_errors() const {
    for (const message& m : messages_)
        if (m.level == severity::error) return true;
    return false;
}

void report::print(FILE* out) const {
    for (const message& m : messages_)
        std::fprintf(out, "%s: %s: %s\n", m.where.c_str(), m.level == severity::error ? "error" : "note",
                     m.text.c_str());
}

std::string text_place(const std::string& file, int line, int column) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace kit
