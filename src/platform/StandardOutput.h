#pragma once

#include <string>

namespace platform {

// For a command-line program, called first in main: when standard output is closed, its
// descriptor is taken by one that refuses every write. Otherwise the first file, pipe or socket the
// program (or a library) opens gets that number and takes in, without a word, all it prints.
void guardStandardOutput();

// For the game, called in main before anything opens a file or a connection: standard input,
// output and error that are closed are opened on the null device, so that nothing the game
// writes lands in a file or connection that took the number; and a write to a pipe whose reader
// went away fails instead of ending the game.
void guardStandardStreams();

// Whether everything the program wrote to standard output so far, through std::cout or stdio,
// has reached it: what is still buffered is pushed out first. When a write failed (a full disk, a
// closed descriptor, a pipe whose reader went away) it says "<program>: cannot write standard
// output: <reason>" on standard error, once however often it is asked, and is false from then on,
// so that a program neither reports success for output it lost nor goes on making more.
bool standardOutputWritten(const std::string& program);

}  // namespace platform
