#pragma once

#include <string>

namespace varko {

// Opens an address with the desktop's opener (xdg-open), without a shell: the address is one
// argument of the program, whatever characters it holds. Returns false when it could not start.
// The caller decides which addresses may be opened.
bool OpenWithDesktop(const std::string& address);

}  // namespace varko
