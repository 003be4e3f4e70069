/*
 * Writes a text record of when pictures were presented, if an environment variable names a file
 * for it. Each writing method tests file_ first, so callers need not know whether a record is
 * kept. Lines starting with # carry notes on the run; the others give a frame number and a time in
 * nanoseconds.
 */
#include "programs/window/presentation_record.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "feature/names/program_names.h"

namespace window {

namespace {
// Cuts off any fraction of a nanosecond; 1.5 seconds gives 1500000000.
long long nanoseconds(double seconds) { return static_cast<long long>(seconds * 1e9); }
}  // namespace

presentation_record::presentation_record() {
    const char* path = std::getenv("VORLANMERE_PRESENTATION_RECORD");
    // An empty variable counts as unset.
    if (!path || !*path) return;
    // Mode "w" empties a record already at that path. A failure costs only a warning, and the
    // program goes on without a record.
    file_ = std::fopen(path, "w");
    if (!file_)
        std::fprintf(stderr, "%s: warning: cannot write the presentation record '%s': %s\n",
                     program_names::named("vorlanmere").c_str(), path,
                     std::strerror(errno));
}

presentation_record::~presentation_record() { close(); }

void presentation_record::choice(const char* way, const std::string& reason) {
    if (file_) std::fprintf(file_, "# present %s: %s\n", way, reason.c_str());
}

void presentation_record::first(double at) {
    if (!file_) return;
    std::fprintf(file_, "# first %lld\n", nanoseconds(at));
    // Flushed at once, so this line is in the file even if the program later ends without closing
    // it.
    std::fflush(file_);
}

void presentation_record::probe(double at) {
    if (file_) std::fprintf(file_, "# probe %lld\n", nanoseconds(at));
}

void presentation_record::pacing(double host_hz, int k, double frame_period, int presents_per_frame) {
    if (!file_) return;
    // frame_period is in seconds and written in milliseconds: 0.02 becomes 20.000.
    std::fprintf(file_, "# host_hz %.3f k %d frame_ms %.3f presents %d\n", host_hz, k, frame_period * 1e3,
                 presents_per_frame);
    std::fflush(file_);
}

void presentation_record::presented(uint64_t frame, double at) {
    if (file_) std::fprintf(file_, "%" PRIu64 " %lld\n", frame, nanoseconds(at));
}

void presentation_record::run(int number, uint64_t frame) {
    if (file_) std::fprintf(file_, "# run %d from frame %" PRIu64 "\n", number, frame);
}

void presentation_record::unchanged(uint64_t frame, double at) {
    if (file_) std::fprintf(file_, "%" PRIu64 " %lld unchanged\n", frame, nanoseconds(at));
}

void presentation_record::flush() {
    if (file_) std::fflush(file_);
}

void presentation_record::close() {
    if (file_) std::fclose(file_);
    // Cleared so that the destructor's call after an earlier close does not close the file twice.
    file_ = nullptr;
}

}  // namespace window
