// The hidden folders of runs that never finished, and how a run tells
// its own from them.
//
// A run holds back its files in hidden folders named
// .vorlanmere-record-XXXXXX (held_files.h). A run that is killed (SIGKILL,
// a crash, the power) cannot remove them. So that a later run can tell
// such a leftover from the folder of a recorder still running, a run
// locks each hidden folder (flock) as it makes it, and only then puts the
// mark `.locked` into it; the lock holds until the folder is gone, and
// the system drops it however the process ends. A folder with the mark
// whose lock can be taken is therefore a dead run's, whatever its age.
// One without the mark (made by a recorder before this one, or being
// made at this moment) counts as dead only when nothing in it has changed
// for a day, longer than any run takes.
//
// After a successful commit a run sweeps the folders it wrote into: each
// leftover of its own kind, a real folder owned by the user and holding
// only plain files, is removed, and said. One that a commit was under way
// in when it was stopped (files set aside, .older-N and .retired-N, whose
// removal would lose the user's older files) is named and left.
#pragma once

#include <string>
#include <vector>

namespace recorder {

// The mark a locked hidden folder holds.
constexpr const char* locked_mark = ".locked";

// Locks the hidden folder `path` just made and marks it; the lock's file
// descriptor (kept open while the folder is in use), or -1 with a message.
int lock_hidden_folder(const std::string& path, std::string& error);

// Removes the leftovers of dead runs in `folder`; what it removed or left
// is added to `said` as lines to show.
void sweep_leftovers(const std::string& folder, std::vector<std::string>& said);

}  // namespace recorder
