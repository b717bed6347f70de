#pragma once

#include <string>
#include <string_view>

// Text from outside (an argument, a code, a line of a file, a path) as a message shows it: a
// control character would drive the terminal, so it shows as '?', and so does each byte that is
// not part of valid UTF-8, which a terminal may take for a control. Other characters pass, so a
// path with letters of any script still reads as it is.
std::string shown(std::string_view text);

// A word from outside in double quotes for a message, cut short when it is long, so that a
// stray paste cannot flood the terminal.
std::string quote(std::string_view text);
