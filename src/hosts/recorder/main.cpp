// vorlanmere-record: the advert recorded as pictures, an animation, a
// video stream and a timeline.
#include <csignal>
#include <cstdio>

#include "hosts/recorder/options.h"
#include "hosts/recorder/recording.h"

int main(int argc, char** argv) {
    const recorder::parsed_options parsed = recorder::parse_options(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vorlanmere-record: %s\nTry 'vorlanmere-record --help' for more information.\n",
                     parsed.error.c_str());
        return 2;
    }
    const recorder::options& o = parsed.values;
    if (o.help) {
        std::fputs(recorder::usage_text(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("vorlanmere-record %s\n", VORLANMERE_VERSION);
        return 0;
    }
    // A reader that goes away (ffmpeg stopping early) shows as a failed
    // write, reported like any other, rather than killing the recorder
    // before it has cleaned up.
    std::signal(SIGPIPE, SIG_IGN);
    const recorder::recording_result result = recorder::record(o);
    if (!result.ok) {
        std::fprintf(stderr, "vorlanmere-record: %s\n", result.error.c_str());
        return 1;
    }
    if (!result.advert_ended && !o.to)
        std::fprintf(stderr, "vorlanmere-record: the advert had not ended after 600 s; the recording stops there\n");
    return 0;
}
