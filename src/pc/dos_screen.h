// The DOS screen around the program: what it starts from, and what DOS
// shows when it returns.
//
// The program is started from the prompt of a freshly booted PC: the
// screen is mode 03h with the text palette, row 1 reads C:\> and the program's name (C:\>VORLAN) in
// light grey on black (07h), the command the user typed, and the Enter
// that ran it left the cursor at the start of row 2, where DOS leaves it
// while the program loads. Everything else is blank in 07h. VORLAN is
// also the line DOS read last, its line editor's template. That screen is
// the machine's state at power-on (machine.h), as the program finds it;
// what follows here is DOS again, over the machine.
//
// When the program returns, the command interpreter starts a new line
// (carriage return, line feed) and shows its prompt again, C:\>, with the
// cursor after it. Then it reads a command line through DOS's line editor
// (line_editor.h), which takes the keys still waiting in the keyboard
// buffer as typed at the prompt. An empty line gives a new prompt on the
// next line; any other names no program DOS can find here, and gets
// "Bad command or file name", a blank line and a new prompt; either way
// the line becomes the template. Keys that arrive later are the host's.
//
// DOS writes through the BIOS teletype (bios_teletype.h), which keeps the
// attribute of each cell it writes into: the prompt takes the colours the
// screen has there, not the program's.
#pragma once

#include "pc/line_editor.h"

namespace pc {

class machine;

// DOS at its prompt after the program, reading a command line: the line
// being typed is kept from one look at the keyboard to the next, so keys
// that come later are typed where the earlier ones left off.
class command_prompt {
public:
    // A new line and the prompt, as the command interpreter shows it
    // when the program has returned.
    void show(machine& pc);
    // The keys waiting, typed at the prompt.
    void read_waiting_keys(machine& pc);

private:
    line_editor editor_;
};

// The prompt shown and the keys left waiting read at it.
void return_to_dos(machine& pc);

// The program started once more from where DOS's prompt left off, as a
// batch file's loop starts it: `command` typed and entered, and the
// program given the screen with the cursor at the start of the next row,
// as at power-on. `command` becomes the line editor's template.
void run_again(machine& pc, const char* command);

}  // namespace pc
