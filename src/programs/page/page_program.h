// What runs on the page's PC: the program started from the DOS prompt,
// the advert, and then DOS again, whose prompt stays on the screen with
// its cursor blinking for as long as the page is open (a page cannot
// close itself, and the notice is what the visitor came to copy).
#pragma once

namespace web {

// The program as headless::run_program runs it; it never returns, the
// machine idles at the prompt after the advert.
void advert_then_prompt();

// Whether the advert has ended and DOS shows its prompt again.
bool advert_over();

}  // namespace web
