#include "programs/terminal/telnet_line.h"

#include <libtelnet.h>

#include <algorithm>

namespace terminal {

namespace {

// What the door does on the line: BINARY both ways, ECHO and SGA from
// its side as the board left them (a late DO from the caller is agreed,
// never withdrawn), the caller's SGA, NAWS and TTYPE.
constexpr telnet_telopt_t options[] = {
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_NAWS, TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_TTYPE, TELNET_WONT, TELNET_DO},
    {-1, 0, 0},
};

// A terminal type is a short name of printable characters.
constexpr size_t longest_type = 40;

}  // namespace

struct telnet_events {
    static void handle(telnet_t*, telnet_event_t* event, void* self) { static_cast<telnet_line*>(self)->event(event); }
};

telnet_line::telnet_line() { telnet_ = telnet_init(options, &telnet_events::handle, 0, this); }

telnet_line::~telnet_line() {
    if (telnet_) telnet_free(telnet_);
}

void telnet_line::open(std::string& wire) {
    if (!telnet_) return;
    wire_ = &wire;
    telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_BINARY);
    telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_BINARY);
    telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_NAWS);
    telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_TTYPE);
    // A caller that agreed TTYPE with the board ignores the DO: asked now.
    telnet_ttype_send(telnet_);
    wire_ = nullptr;
}

// The library tells no WONT that answers a DO it is still waiting on:
// whether the caller has said WILL or WONT NAWS is read from the bytes.
void telnet_line::watch_naws(std::span<const uint8_t> bytes) {
    enum { plain, iac, will_or_wont, sub, sub_iac };
    for (const uint8_t b : bytes) {
        switch (iac_state_) {
        case plain: iac_state_ = b == TELNET_IAC ? iac : plain; break;
        case iac:
            iac_state_ = b == TELNET_WILL || b == TELNET_WONT ? will_or_wont : b == TELNET_SB ? sub : plain;
            break;
        case will_or_wont:
            if (b == TELNET_TELOPT_NAWS) naws_heard_ = true;
            iac_state_ = plain;
            break;
        case sub: iac_state_ = b == TELNET_IAC ? sub_iac : sub; break;
        default: iac_state_ = b == TELNET_SE ? plain : sub; break;
        }
    }
}

void telnet_line::receive(std::span<const uint8_t> bytes, std::vector<uint8_t>& data, std::string& wire) {
    if (!telnet_) return;
    if (!naws_asked_again_) watch_naws(bytes);
    wire_ = &wire;
    data_ = &data;
    telnet_recv(telnet_, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    wire_ = nullptr;
    data_ = nullptr;
}

void telnet_line::send(std::string_view bytes, std::string& wire) {
    if (!telnet_) return;
    wire_ = &wire;
    telnet_send(telnet_, bytes.data(), bytes.size());
    wire_ = nullptr;
}

bool telnet_line::ask_size_again(std::string& wire) {
    if (naws_heard_ || naws_asked_again_ || columns_) return false;
    naws_asked_again_ = true;
    // Past the library's state, which is waiting for an answer to its DO:
    // the caller's WONT then WILL bring it to agreement.
    const char again[] = {static_cast<char>(TELNET_IAC), static_cast<char>(TELNET_DONT), TELNET_TELOPT_NAWS,
                          static_cast<char>(TELNET_IAC), static_cast<char>(TELNET_DO), TELNET_TELOPT_NAWS};
    wire.append(again, sizeof again);
    return true;
}

bool telnet_line::take_resized() {
    const bool r = resized_;
    resized_ = false;
    return r;
}

// Enter is CR NUL, CR LF or CR alone: the byte after a CR is dropped when
// it is NUL or LF, whichever read it comes in.
void telnet_line::data(const char* bytes, size_t size) {
    if (!data_) return;
    for (size_t i = 0; i < size; ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        const bool after_cr = after_cr_;
        after_cr_ = b == '\r';
        if (after_cr && (b == 0 || b == '\n')) continue;
        data_->push_back(b);
    }
}

void telnet_line::event(void* e) {
    auto& ev = *static_cast<telnet_event_t*>(e);
    switch (ev.type) {
    case TELNET_EV_DATA: data(ev.data.buffer, ev.data.size); break;
    case TELNET_EV_SEND:
        if (wire_) wire_->append(ev.data.buffer, ev.data.size);
        break;
    case TELNET_EV_WILL:
        // Agreed now (a caller the board never asked): its type is asked for.
        if (ev.neg.telopt == TELNET_TELOPT_TTYPE) telnet_ttype_send(telnet_);
        break;
    case TELNET_EV_WONT:
        if (ev.neg.telopt == TELNET_TELOPT_TTYPE) type_refused_ = true;
        break;
    case TELNET_EV_TTYPE:
        // The first answer is the type; later ones (a list cycled) are not asked for.
        if (ev.ttype.cmd == TELNET_TTYPE_IS && !type_told_ && ev.ttype.name) {
            type_told_ = true;
            type_.clear();
            for (const char* c = ev.ttype.name; *c && type_.size() < longest_type; ++c) {
                if (*c < '!' || *c > '~') continue;
                type_ += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
            }
        }
        break;
    case TELNET_EV_SUBNEGOTIATION:
        if (ev.sub.telopt == TELNET_TELOPT_NAWS && ev.sub.size == 4) {
            const auto* b = reinterpret_cast<const uint8_t*>(ev.sub.buffer);
            columns_ = b[0] << 8 | b[1];
            rows_ = b[2] << 8 | b[3];
            resized_ = true;
        }
        break;
    default: break;   // commands (NOP, AYT, ...), warnings: nothing for the keyboard
    }
}

}  // namespace terminal
