// Which emulated PC the platform services talk to. A host binds its
// machine before it runs the program; one program runs at a time.
#pragma once

namespace pc {

class machine;

void bind_platform(machine* pc);
machine* bound_machine();

}  // namespace pc
