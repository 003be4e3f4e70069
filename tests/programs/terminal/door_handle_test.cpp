// The caller's line a board hands its door: taken only when it is what
// the drop file says.
#include "programs/terminal/door_handle.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A listening socket on 127.0.0.1, and a connection to it from each side.
struct tcp_pair {
    int listening = -1, caller = -1, board = -1;
    // Both ends are made in one thread: the kernel completes the connection into the listen queue,
    // so connect returns before accept is called.
    tcp_pair() {
        listening = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        // The port in the address is still 0, so the kernel picks a free one. getsockname then
        // writes it back into the same address, which connect needs.
        bind(listening, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(listening, 1);
        getsockname(listening, reinterpret_cast<sockaddr*>(&a), &size);
        caller = socket(AF_INET, SOCK_STREAM, 0);
        connect(caller, reinterpret_cast<sockaddr*>(&a), sizeof a);
        board = accept(listening, nullptr, nullptr);
    }
    ~tcp_pair() {
        for (const int fd : {listening, caller, board}) close(fd);
    }
};

// The same descriptors are tried under more than one comm type: the connected socket is taken for
// type 2 and refused for type 1, the terminal the other way round.
TEST(door_handle, is_taken_only_for_what_line_1_says) {
    tcp_pair tcp;
    const int udp = socket(AF_INET, SOCK_DGRAM, 0);
    const int unconnected = socket(AF_INET, SOCK_STREAM, 0);
    char name[] = "/tmp/vorlanmere-door-handle-XXXXXX";
    const int file = mkstemp(name);
    // With its name removed the file lives on through the descriptor alone, and nothing is left in
    // /tmp when that is closed.
    unlink(name);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // A number far above the descriptors opened here, used as one that is not open. Comm type 0
    // takes even this, as it has no handle to check.
    const int closed = 900;
    const struct {
        const char* name;
        int comm_type, fd;
        const char* error;   // empty: taken
    } cases[] = {
        {"a connected socket", 2, tcp.board, ""},
        {"a regular file", 2, file, "is a regular file, not the caller's connected socket (comm type 2, telnet)"},
        {"closed", 2, closed, "is closed, not the caller's connected socket"},
        {"a listening socket", 2, tcp.listening, "is a listening socket, not the caller's connected socket"},
        {"a UDP socket", 2, udp, "is a datagram (UDP) socket, not the caller's connected socket"},
        {"a socket never connected", 2, unconnected, "is a socket with no caller on it"},
        {"a terminal for telnet", 2, slave, "is a terminal, not the caller's connected socket"},
        {"a serial line", 1, slave, ""},
        {"a socket for serial", 1, tcp.board, "is a connected socket, not a serial line (comm type 1)"},
        {"a file for serial", 1, file, "is a regular file, not a serial line (comm type 1)"},
        {"local: line 2 not looked at", 0, closed, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        const bool taken = terminal::check_door_handle(c.comm_type, c.fd, error);
        // An empty expected text means the handle is to be taken, so the result must agree with
        // whether the text is empty.
        EXPECT_EQ(taken, *c.error == 0) << c.name << ": " << error;
        if (*c.error) {
            // rfind from position 0 tests only the start of the message. The space after the
            // number keeps 90 from matching 900.
            EXPECT_EQ(error.rfind("line 2 (comm handle) " + std::to_string(c.fd) + " ", 0), 0u) << c.name << ": " << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        }
    }
    // The three TCP sockets are left out here because tcp closes them itself.
    for (const int fd : {udp, unconnected, file, master, slave}) close(fd);
}

}  // namespace
