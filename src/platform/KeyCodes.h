#pragma once

#include <SDL_keycode.h>

#include <cstdint>

namespace platform {

// The game's small key codes, with the character a key types (0 for keys that type none).
struct KeyCode {
    int keyCode = 0;
    int charCode = 0;
    bool operator==(const KeyCode&) const = default;
};

// Maps an SDL key to the game's key code: letters 65-90, digits 48-57, arrows 37-40, the
// number pad 96-105, F1-F12 112-123 and a few more. Keys the game does not know give 0.
// A letter carries its character (lower case, upper case with Shift), so no letter ever reads as
// a function key. Letters and digits on layouts without them fall back to the key's position.
KeyCode mapSdlKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod);

}  // namespace platform
