// What the kit found in a board's folder: errors, which stop the build,
// and notes, for things that work but may not look as meant. Each message
// names the file and the place in it and says what to change.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kit {

enum class severity { error, note };

struct message {
    severity level;
    std::string where;   // "FOLDER/banner.txt:3:14", "FOLDER/picture.png: pixel (12, 20), colour index 231"
    std::string text;
};

class report {
public:
    void error(std::string where, std::string text);
    void note(std::string where, std::string text);
    bool has_errors() const;
    const std::vector<message>& messages() const { return messages_; }
    // Every message, one a line, as "WHERE: error: TEXT".
    void print(FILE* out) const;

private:
    std::vector<message> messages_;
};

// "FILE:LINE:COLUMN", the place of a character in a text file.
std::string text_place(const std::string& file, int line, int column);

// At most `limit` messages of one kind are worth reading; the rest are
// counted in one closing message.
class message_limit {
public:
    explicit message_limit(int limit) : limit_(limit) {}
    bool take() { return ++seen_ <= limit_; }
    int left_out() const { return seen_ > limit_ ? seen_ - limit_ : 0; }

private:
    int limit_;
    int seen_ = 0;
};

}  // namespace kit
