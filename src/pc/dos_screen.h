// The DOS screen around the program: what the PC shows when the program
// starts, and what DOS shows when it returns.
//
// The program is started from the prompt of a freshly booted PC: the
// screen is mode 03h with the text palette, row 1 reads C:\> and the program's name (C:\>VORLAN) in
// light grey on black (07h), the command the user typed, and the Enter
// that ran it left the cursor at the start of row 2, where DOS leaves it
// while the program loads. Everything else is blank in 07h.
//
// When the program returns, the command interpreter starts a new line
// (carriage return, line feed) and shows its prompt again, C:\>, with the
// cursor after it. It writes through the console, so the prompt reaches
// wherever the console's output goes, in the attribute the program left.
#pragma once

namespace pc {

class machine;

void show_dos_prompt(machine& pc);
void return_to_dos(machine& pc);

}  // namespace pc
