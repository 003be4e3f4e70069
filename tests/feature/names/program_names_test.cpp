// The programs' names after the board: texts written with Vorlanmere's
// names, as a board's build writes them, and the board's name from its
// title.
#include "feature/names/program_names.h"

#include <gtest/gtest.h>

namespace {

using program_names::format;
using program_names::named;

// The name in small letters, then the board's name as written in text. No form in capitals is
// given, yet VORLANMERE must become BRACKENFOLD.
const program_names::names brackenfold{"brackenfold", "Brackenfold"};

// A name is replaced only as a whole word in one of three spellings: small letters, capitals, or a
// capital first letter. Letters and underscores beside it make it another word, while a hyphen,
// dot or apostrophe ends it. The kit's name is kept only if "kit" ends there too, so
// "vorlanmere-kitchen" does change.
TEST(program_names, words_take_the_boards_names) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Usage: vorlanmere [OPTION]...", "Usage: brackenfold [OPTION]..."},
        {"Plays the Vorlanmere BBS advert; Vorlanmere's notice", "Plays the Brackenfold BBS advert; Brackenfold's notice"},
        {".TH VORLANMERE-RECORD 6 2024 \"vorlanmere 1.0\"", ".TH BRACKENFOLD-RECORD 6 2024 \"brackenfold 1.0\""},
        {".BR vorlanmere (6),\nvorlanmere-record \\-\\-gif a.gif", ".BR brackenfold (6),\nbrackenfold-record \\-\\-gif a.gif"},
        {"Exec=vorlanmere\nIcon=vorlanmere", "Exec=brackenfold\nIcon=brackenfold"},
        {"vorlanmere.png", "brackenfold.png"},
        // The kit is every board's; longer words are other names.
        {"vorlanmere-kit build, vorlanmere\\-kit (1), VORLANMERE-KIT", "vorlanmere-kit build, vorlanmere\\-kit (1), VORLANMERE-KIT"},
        {"VORLANMERE_PRESENTATION_RECORD", "VORLANMERE_PRESENTATION_RECORD"},
        {"vorlanmere_make_icon xvorlanmere vorlanmeres Vorlanmerean VorLanmere", "vorlanmere_make_icon xvorlanmere vorlanmeres Vorlanmerean VorLanmere"},
        {"vorlanmere-kitchen", "brackenfold-kitchen"},
        {"", ""},
        {"vorlanmer", "vorlanmer"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(named(c.text, brackenfold), c.expected) << c.text;
        EXPECT_EQ(named(c.text, {"vorlanmere", "Vorlanmere"}), c.text) << "Vorlanmere's own names change nothing";
    }
}

TEST(program_names, the_boards_name_is_written_for_its_format) {
    const program_names::names odd{"odd", "C:\\new ${unclosed} @X@ \"q\""};
    EXPECT_EQ(named("the Vorlanmere BBS", odd, format::plain), "the C:\\new ${unclosed} @X@ \"q\" BBS");
    EXPECT_EQ(named("the Vorlanmere BBS", odd, format::roff), "the C:\\enew ${unclosed} @X@ \"q\" BBS");
    EXPECT_EQ(named("Name=Vorlanmere", odd, format::desktop), "Name=C:\\\\new ${unclosed} @X@ \"q\"");
    // A request in roff where a line starts with the name.
    const program_names::names dot{"dot", ".dot 'n"};
    // A dot or apostrophe that starts a roff line marks a request, so \& goes before it, both at
    // the start of the text and after a newline. In mid-line, as below, nothing is added.
    EXPECT_EQ(named("Vorlanmere runs\nVorlanmere", dot, format::roff), "\\&.dot 'n runs\n\\&.dot 'n");
    EXPECT_EQ(named("a Vorlanmere", dot, format::roff), "a .dot 'n");
    EXPECT_EQ(named("Vorlanmere", {"q", "'q"}, format::roff), "\\&'q");
}

// Blanks at both ends go first, then a last word BBS in either case with the blanks before it: "
// Brackenfold  bbs\t" leaves "Brackenfold". A title that is only BBS keeps it, as the name would
// otherwise be empty.
TEST(program_names, the_boards_name_is_its_title_without_a_closing_bbs) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Vorlanmere", "Vorlanmere"},   {"Brackenfold BBS", "Brackenfold"}, {" Brackenfold  bbs\t", "Brackenfold"},
        {"BBS", "BBS"},                 {" BBS", "BBS"},                    {"The BBSers", "The BBSers"},
        {"Caf\xc3\xa9 Noir", "Caf\xc3\xa9 Noir"}, {"NoSpaceBBS", "NoSpaceBBS"},
    };
    for (const auto& c : cases) EXPECT_EQ(program_names::board_name(c.title), c.name) << c.title;
}

}  // namespace
