/*
 * Plays DOS's part after a program returns and when it is started again. Waiting key bytes feed
 * the line editor. An entered line is stored in the machine, answered, and becomes the next edit's
 * template.
 */
#include "pc/dos_screen.h"

#include "pc/bios_teletype.h"
#include "pc/machine.h"

namespace pc {

namespace {

bool blank(const char* line) {
    for (; *line; ++line)
        if (*line != ' ' && *line != '\t') return false;
    return true;
}

// The command interpreter after a line was entered: a new line, what it
// made of the command, and the prompt for the next.
void run_command(machine& pc, const char* line) {
    pc.set_last_command(line);
    teletype(pc, "\r\n");
    if (!blank(line)) teletype(pc, "Bad command or file name\r\n\r\n");
    teletype(pc, dos_prompt);
}

}  // namespace

void command_prompt::show(machine& pc) {
    teletype(pc, "\r\n");
    teletype(pc, dos_prompt);
    editor_.start(pc, pc.last_command());
}

void command_prompt::read_waiting_keys(machine& pc) {
    while (pc.keys().key_waiting()) {
        switch (editor_.take(pc, pc.keys().read_key())) {
        case line_editor::outcome::editing:
            // Goes back to the loop test, past the restart below that would lose the half-typed
            // line.
            continue;
        case line_editor::outcome::entered:
            run_command(pc, editor_.line());
            break;
        case line_editor::outcome::cancelled:
            teletype(pc, "\r\n");
            teletype(pc, dos_prompt);
            break;
        }
        // Comes after run_command, so an entered line is already the template; a cancelled one
        // leaves it unchanged.
        editor_.start(pc, pc.last_command());
    }
}

void return_to_dos(machine& pc) {
    command_prompt at_prompt;
    at_prompt.show(pc);
    at_prompt.read_waiting_keys(pc);
}

void run_again(machine& pc, const char* command) {
    teletype(pc, command);
    teletype(pc, "\r\n");
    pc.set_last_command(command);
    // Must come last: the console samples the attribute under the cursor here.
    pc.start_program();
}

}  // namespace pc
