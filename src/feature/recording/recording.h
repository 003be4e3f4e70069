// One recording: the advert run on the emulated PC, on the headless host,
// every drawn frame handed to the outputs the options ask for.
//
// The run ends when the advert has returned and the hold on its final
// screen is over, or at --to, or at the 600-second limit. Frames are
// recorded from --from on; a frame counts as showing from its first line
// to the first line of the next, so n recorded frames last n * 359200 /
// 25175000 s. A PNG asked for at time t is of the first frame completed
// at or after t. Nothing appears on the disk unless the whole run
// succeeds; a failed or interrupted run leaves it as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "feature/recording/options.h"
#include "feature/recording/progress.h"
#include "pc/clock.h"

namespace recorder {

struct recording_result {
    bool ok = false;
    std::string error;
    int signal = 0;                 // the signal that stopped the run, or 0
    bool advert_ended = false;      // false: cut short by --to or the limit
    bool hold_cut = false;          // the 600-second limit came before the hold's end
    pc::picoseconds advert_end = 0; // when the advert returned, if it did
    uint64_t frames = 0;            // frames recorded
    pc::picoseconds length = 0;     // their length
    uint64_t gif_frames = 0;
    int64_t older_frames = 0;       // frames of an earlier run beyond this one's, removed
    std::vector<std::string> leftovers;   // what became of killed runs' hidden folders
    pc::picoseconds run_time = 0;   // virtual time at the end of the run
    double real_seconds = 0;        // how long the run took
};

recording_result record(const options& o, progress_style style = progress_style::none);

}  // namespace recorder
