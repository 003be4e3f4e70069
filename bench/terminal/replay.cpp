// The least a program can do to send a terminal what vorlanmere-term sent
// it: the same bytes, in the same pieces, at the same times, read from a
// recording and written to standard output (the terminal) with nothing
// worked out. measure_terminal.py measures the terminal program's CPU
// against this program's replaying that program's own output.
//
//   replay RECORDING
//
// RECORDING is pieces one after another: the nanoseconds from the start
// at which the piece is due (64 bits), its length (32 bits), its bytes;
// little-endian. Ends with status 0 once every piece is written.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr uint32_t largest_piece = 64 << 20;

struct piece {
    uint64_t due_ns;
    std::vector<char> bytes;
};

bool read_pieces(const char* path, std::vector<piece>& pieces) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (;;) {
        uint64_t due = 0;
        uint32_t size = 0;
        if (!in.read(reinterpret_cast<char*>(&due), sizeof due)) return in.eof();
        if (!in.read(reinterpret_cast<char*>(&size), sizeof size) || size > largest_piece) return false;
        piece p{due, std::vector<char>(size)};
        if (!in.read(p.bytes.data(), size)) return false;
        pieces.push_back(std::move(p));
    }
}

bool write_all(const std::vector<char>& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<piece> pieces;
    if (argc != 2 || !read_pieces(argv[1], pieces)) {
        std::fprintf(stderr, "usage: replay RECORDING (pieces: due ns, length, bytes)\n");
        return 2;
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (const piece& p : pieces) {
        const uint64_t at = static_cast<uint64_t>(start.tv_sec) * 1000000000u + static_cast<uint64_t>(start.tv_nsec) + p.due_ns;
        const timespec due{static_cast<time_t>(at / 1000000000u), static_cast<long>(at % 1000000000u)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
        }
        if (!write_all(p.bytes)) {
            std::perror("replay: write");
            return 1;
        }
    }
    return 0;
}
