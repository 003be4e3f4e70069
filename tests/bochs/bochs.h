// Bochs, run from a boot floppy under a private X server.
//
// Bochs is an emulator that, unlike DOSBox, enforces the segment limits
// of real mode as a 386 does. Debian's build has a debugger, which it
// starts in: the commands file's first command, "c", sets it going. Its
// only display here is an X window, so it runs under Xvfb, which picks a
// free display of its own (-displayfd). What the guest writes to port
// E9h comes out on Bochs's standard output.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace bochs_check {

struct bochs_setup {
    std::string bochs;          // the bochs program
    std::string xvfb;           // the Xvfb program
    std::string bios;           // system BIOS image
    std::string vga_bios;       // VGA BIOS image
    // Fast enough that the advert keeps to its timeline, as on the
    // emulated PC; the machine's time is counted in these instructions.
    long instructions_per_second = 20'000'000;
    std::chrono::seconds limit{240};
};

struct bochs_result {
    bool started = false;       // Xvfb and Bochs ran
    bool finished = false;      // Bochs left by itself within the limit
    std::string output;         // Bochs's standard output
    std::string problem;        // why it did not start or finish
};

// Boots `floppy` in Bochs; configuration, log and output go to `work`.
bochs_result run_bochs(const bochs_setup& setup, const std::filesystem::path& floppy,
                       const std::filesystem::path& work);

}  // namespace bochs_check
