// The presentation record: one line per present, naming the emulated frame
// it showed and when, so a run can be checked afterwards for repeats and
// drops. Written to the file named by VORLANMERE_PRESENTATION_RECORD, and
// only then.
//
//   # host_hz 60.000 k 1 frame_ms 16.667     how the frames were paced
//   # probe 12345678                          a present while measuring
//   412 12345678901                           frame 412 shown at that time
//
// Times are the monotonic clock in nanoseconds.
#pragma once

#include <cstdint>
#include <cstdio>

namespace window {

class presentation_record {
public:
    // Opens the file named by the environment, if any.
    presentation_record();
    ~presentation_record();
    presentation_record(const presentation_record&) = delete;
    presentation_record& operator=(const presentation_record&) = delete;

    void probe(double at);
    void pacing(double host_hz, int k, double frame_period);
    void presented(uint64_t frame, double at);
    // Makes the lines so far visible to a reader (once per frame).
    void flush();
    void close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace window
