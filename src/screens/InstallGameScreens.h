#pragma once

// Gives the application its levels, languages and screens, and the board's input its dialog;
// called once at the program's start, before the application object is built.
void installGameScreens();
