// What the kit found in a board's folder: errors, which stop the build,
// and notes, for things that work but may not look as meant. Each message
// names the file and the place in it and says what to change.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace board {

// Warnings tell of what the advert shows otherwise than written (cut
// short, say) and do not stop the build; notes, of what may not look as
// meant.
enum class severity { error, warning, note };

struct message {
    severity level;
    std::string where;   // "FOLDER/banner.txt:3:14", "FOLDER/picture.png: pixel (12, 20), colour index 231"
    std::string text;
};

class report {
public:
    void error(std::string where, std::string text);
    void warning(std::string where, std::string text);
    void note(std::string where, std::string text);
    bool has_errors() const;
    const std::vector<message>& messages() const { return messages_; }
    // Every message, one a line, as "WHERE: error: TEXT", with at most a
    // screenful for each file named by keep_to_a_screenful.
    void print(FILE* out) const;
    // The same lines as one text.
    std::string lines() const;

    // Messages whose place is in `file` (FILE or FILE:...) past the first
    // 20 are counted instead of kept: a file of the wrong kind breaks a
    // rule on every character, and one message in a screenful says as
    // much as half a million.
    void keep_to_a_screenful(const std::string& file);

private:
    struct kept_file {
        std::string name;
        int kept = 0;
        long left_out = 0;
        severity worst = severity::note;
        std::size_t last = 0;  // index of its last kept message
    };
    void add(severity level, std::string where, std::string text);

    std::vector<message> messages_;
    std::vector<kept_file> kept_;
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

}  // namespace board
