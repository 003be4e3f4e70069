/*
 * Tells what a descriptor is by asking the system, without reading from it or writing to it.
 * check_door_handle picks the test by comm type, and the descriptions from handle_kind and
 * socket_kind become part of its error text. The descriptor stays open and remains the caller's.
 */
#include "programs/terminal/door_handle.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace terminal {

namespace {

// `connected_stream` turns true only once each test has passed.
std::string socket_kind(int fd, bool& connected_stream) {
    connected_stream = false;
    int type = 0, listening = 0;
    socklen_t size = sizeof type;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0) return "a socket that cannot be asked its type";
    if (type == SOCK_DGRAM) return "a datagram (UDP) socket";
    if (type != SOCK_STREAM) return "a socket that is not a stream";
    // getsockopt overwrites `size` with the length it returned, so it is set again for the next
    // call.
    size = sizeof listening;
    // Asked before getpeername, which fails on a listening socket too and would give the vaguer
    // answer.
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening) return "a listening socket";
    sockaddr_storage peer{};
    socklen_t peer_size = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0) return "a socket with no caller on it";
    connected_stream = true;
    return "a connected socket";
}

}  // namespace

std::string handle_kind(int fd) {
    struct stat s {};
    if (fd < 0 || fstat(fd, &s) != 0) return "closed";
    if (S_ISSOCK(s.st_mode)) {
        bool connected = false;
        return socket_kind(fd, connected);
    }
    // Must come before the S_ISCHR test, because a terminal is a character device as well.
    if (isatty(fd)) return "a terminal";
    if (S_ISREG(s.st_mode)) return "a regular file";
    if (S_ISDIR(s.st_mode)) return "a directory";
    if (S_ISFIFO(s.st_mode)) return "a pipe";
    if (S_ISCHR(s.st_mode)) return "a device that is no terminal";
    return "neither a socket nor a terminal";
}

// `kind` is filled on success too, with "a connected socket".
bool connected_stream_socket(int fd, std::string& kind) {
    struct stat s {};
    if (fd < 0 || fstat(fd, &s) != 0 || !S_ISSOCK(s.st_mode)) {
        kind = handle_kind(fd);
        return false;
    }
    bool connected = false;
    kind = socket_kind(fd, connected);
    return connected;
}

bool check_door_handle(int comm_type, int fd, std::string& error) {
    if (comm_type == 0) return true;
    std::string kind;
    const std::string line = "line 2 (comm handle) " + std::to_string(fd);
    if (comm_type == 2) {
        if (connected_stream_socket(fd, kind)) return true;
        error = line + " is " + kind + ", not the caller's connected socket (comm type 2, telnet)";
        return false;
    }
    // Any type other than 0 and 2 is held to the serial rule.
    if (isatty(fd) == 1) return true;
    error = line + " is " + handle_kind(fd) + ", not a serial line (comm type 1)";
    return false;
}

}  // namespace terminal
