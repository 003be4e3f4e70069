// Writing a file whole or not at all: the bytes go to a new file beside
// the target, which takes the target's name only once it is complete, so
// a failure leaves whatever was there before.
#pragma once

#include <functional>
#include <string>

namespace kit {

bool write_whole_file(const std::string& path, const std::string& bytes);
// `write` fills the temporary file at the path it is given.
bool replace_file(const std::string& path, const std::function<bool(const std::string&)>& write);

}  // namespace kit
