// The presentation record: one line per emulated frame shown, naming the
// frame and when, so a run can be checked afterwards for repeats and
// drops. Written to the file named by VORLANMERE_PRESENTATION_RECORD, and
// only then.
//
//   # present cpu: the X display is remote       the way chosen, and why
//   # first 12345678                            the DOS screen, first present
//   # probe 12345678                            a present while measuring
//   # host_hz 60.000 k 1 frame_ms 16.667 presents 1   how frames are paced
//   412 12345678901                             frame 412 shown at that time
//   413 12345678901 unchanged                   frame 413 changed nothing and
//                                               nothing was sent (the CPU way)
//   # run 2 from frame 860                      the advert started again
//                                               (--attract)
//
// Times are the monotonic clock in nanoseconds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace window {

class presentation_record {
public:
    // Opens the file named by the environment, if any; says on standard
    // error when it cannot be written, and the run goes on without it.
    presentation_record();
    ~presentation_record();
    presentation_record(const presentation_record&) = delete;
    presentation_record& operator=(const presentation_record&) = delete;

    void choice(const char* way, const std::string& reason);
    void first(double at);
    void probe(double at);
    void pacing(double host_hz, int k, double frame_period, int presents_per_frame);
    void presented(uint64_t frame, double at);
    void unchanged(uint64_t frame, double at);
    void run(int number, uint64_t frame);
    // Makes the lines so far visible to a reader (once per frame).
    void flush();
    void close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace window
