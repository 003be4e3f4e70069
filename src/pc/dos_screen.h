// The DOS screen the PC shows when a program starts: the prompt on which
// the program's command was typed.
#pragma once

namespace pc {

class machine;

void show_dos_prompt(machine& pc);
// What DOS shows when a program returns: a new line and the prompt.
void return_to_dos(machine& pc);

}  // namespace pc
