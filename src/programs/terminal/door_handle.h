// The caller's line a board hands its door, checked for what the drop
// file says it is before a byte is written to it.
//
// Comm type 2 (telnet) is a connected stream socket; 1 (serial) a serial
// line, which the system shows as a terminal device; 0 (local) is the
// program's own terminal, standard input and output, and line 2 is not
// looked at. Anything else (a regular file the board's log went to, a
// closed number, a listening socket, a datagram socket, a socket with no
// peer) is refused with what it is, so that the board's sysop can tell
// at once why the door did not play, and nothing goes where the caller
// is not.
#pragma once

#include <string>

namespace terminal {

// What descriptor `fd` is, in a few words ("a regular file", "closed",
// "a listening socket", ...).
std::string handle_kind(int fd);

// Whether `fd` is a connected stream socket; if not, `kind` says what it is.
bool connected_stream_socket(int fd, std::string& kind);

// Whether `fd` may be the line of comm type `comm_type`; if not, `error`
// names it as line 2 of the drop file and says what it is.
bool check_door_handle(int comm_type, int fd, std::string& error);

}  // namespace terminal
