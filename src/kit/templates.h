// The files `vorlanmere-kit build` makes a board's programs from, built
// with the project: the web page's template (board-page.html) and the
// MS-DOS program's. The kit looks for them beside itself: in a build tree
// in templates/ next to the kit, in the installed layout in
// share/vorlanmere/ beside bin/.
#pragma once

#include <string>

namespace kit {

// The path of the template `name`; empty, with a message in `error` that
// says where it looked, when it is in neither place.
std::string find_template(const std::string& name, std::string& error);

}  // namespace kit
