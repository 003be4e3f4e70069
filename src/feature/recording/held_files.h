// Files of a run held back until the whole run has succeeded.
//
// Every file a run writes (the GIF, the video and the timeline as they
// stream, the PNGs of --png-at and --frames) goes first into a hidden
// folder beside its real place, one per folder; only when every output
// is complete are they moved to their names, all together: a name that
// held a file keeps it aside (a second link to it) until every move has
// succeeded, so a move that fails puts each older file back. A run that
// fails or is interrupted removes the hidden folders with what they
// hold, and a folder it made itself, so the disk is as the run found it:
// older files of the same names whole, and nothing of the run's own.
// Older files a run replaces without writing them (frames of an earlier
// run beyond this one's) are retired: set aside at the commit, removed
// once it has worked, put back when it has not.
// A device or a pipe is written in place, there being nothing to hold.
// Each hidden folder is locked while in use, so that later runs can tell
// the leftovers of a run that was killed (leftovers.h).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace recorder {

class held_files {
public:
    held_files() = default;
    held_files(const held_files&) = delete;
    held_files& operator=(const held_files&) = delete;
    ~held_files() { discard(); }

    // Makes the folder `path` for the run; false, with a message, when it
    // cannot. Removed again when the run is discarded.
    bool make_directory(const std::string& path, std::string& error);
    // Makes sure the file `path` can be held: its folder takes files.
    bool prepare(const std::string& path, std::string& error);
    // The name to write the file `path` under for now (the path itself for
    // a device or a pipe); empty, with a message, when its folder takes
    // no files.
    std::string place_for(const std::string& path, std::string& error);
    // Marks the older file `path` (one the run does not write) to go when
    // the run commits; until every move has worked it stays, kept aside
    // in the hidden folder, so a failed commit puts it back. False, with a
    // message, when its folder takes no files.
    bool retire(const std::string& path, std::string& error);
    // Moves every held file to its name and takes the retired ones away;
    // false, with a message, when a move failed (the older files are back
    // then).
    bool commit(std::string& error);
    // Removes every held file, the hidden folders and the folders made.
    void discard();
    // After a commit: removes what runs that died left in the folders
    // written into (leftovers.h); what was removed or left, to be said.
    std::vector<std::string> sweep_leftovers() const;

private:
    struct held {
        std::string now, final, hidden, old;   // old: the older file set aside
    };
    struct retired {
        std::string path, aside;   // aside: where it is kept until the commit is done
    };
    struct hidden_folder {
        std::string path;
        int lock;   // held while the folder is in use (leftovers.h)
    };
    std::string hidden_folder_for(const std::string& path, std::string& error);
    void remove_hidden_folders();
    bool move_into_place(held& h, size_t n, std::string& error);
    void move_back(held& h);
    bool set_aside(retired& r, std::string& error);
    void undo_commit(size_t moved, size_t set_aside);

    std::map<std::string, hidden_folder> hidden_folders_;   // folder -> its hidden folder
    std::vector<std::string> written_into_;                 // by the last commit
    std::vector<held> files_;
    std::vector<retired> retired_;
    std::vector<std::string> made_;
};

// An error about a held file, told of the file it stands for.
std::string as_told_of(std::string error, const std::string& held_name, const std::string& path);

}  // namespace recorder
