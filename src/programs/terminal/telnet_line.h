// The telnet protocol on a caller's line, through Debian's libtelnet.
//
// A board that hands its door a telnet socket has negotiated the line
// already (it echoes, and goes ahead without GO AHEAD), and the door
// keeps it so: it answers the caller's requests as the board left them
// and asks only for what it needs itself. It offers BINARY both ways, so
// that code page 437's and UTF-8's bytes from 80h up are data, asks for
// the window's size (NAWS) and the terminal's type (TTYPE): DO for a
// client that was never asked, and the type asked for at once too, for
// one that agreed with the board already.
//
// What arrives is data, commands, negotiations and subnegotiations; only
// the data reaches the keyboard. Every command (NOP, AYT, a break, GA)
// and every negotiation stays here, each request answered by the
// option table (what the door does not do is refused), a subnegotiation
// read to its end whatever it holds. Enter arrives as CR NUL, CR LF or a
// lone CR, each one CR here. What is sent is data with 0xFF doubled
// (IAC IAC), so that a character 255 arrives as one character.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct telnet_t;

namespace terminal {

class telnet_line {
public:
    telnet_line();
    ~telnet_line();
    telnet_line(const telnet_line&) = delete;
    telnet_line& operator=(const telnet_line&) = delete;

    // The door's own negotiation, for the line.
    void open(std::string& wire);
    // Bytes from the caller: their data onto `data`, any answer onto `wire`.
    void receive(std::span<const uint8_t> bytes, std::vector<uint8_t>& data, std::string& wire);
    // `bytes` as telnet data onto `wire`.
    void send(std::string_view bytes, std::string& wire);

    // The caller's terminal type (TTYPE), lower case; empty when not told.
    const std::string& terminal_type() const { return type_; }
    bool type_told() const { return type_told_; }
    // The caller's window in cells (NAWS), 0 until told.
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The window's size came (again) since the last call.
    bool take_resized();
    // The caller will not tell its type.
    bool type_refused() const { return type_refused_; }
    // A caller that agreed NAWS with the board sent its size to the board
    // and ignores the door's DO: the size is asked for again, by taking
    // the option back and offering it anew (DONT, DO), which makes it
    // agree again and send its size. Only while the caller has said
    // nothing of NAWS to the door; false when not asked.
    bool ask_size_again(std::string& wire);

private:
    friend struct telnet_events;
    void event(void* e);   // a telnet_event_t of the library's
    void data(const char* bytes, size_t size);
    void watch_naws(std::span<const uint8_t> bytes);

    telnet_t* telnet_ = nullptr;
    std::string* wire_ = nullptr;          // where the library's bytes go, during a call
    std::vector<uint8_t>* data_ = nullptr;
    bool after_cr_ = false;
    std::string type_;
    bool type_told_ = false, type_refused_ = false;
    bool naws_heard_ = false, naws_asked_again_ = false;
    int iac_state_ = 0;   // watch_naws: where in a command the bytes so far end
    int columns_ = 0, rows_ = 0;
    bool resized_ = false;
};

}  // namespace terminal
