#pragma once

#include <SDL_keycode.h>

#include <cstdint>

namespace platform {

// The game's key codes by name, for the keys the game reads: the one place these numbers are
// written.
namespace keys {
inline constexpr int KEY_BACKSPACE = 8;
inline constexpr int KEY_TAB = 9;
inline constexpr int KEY_ENTER = 13;
inline constexpr int KEY_SHIFT = 16;
inline constexpr int KEY_CONTROL = 17;
inline constexpr int KEY_ALT = 18;
inline constexpr int KEY_ESCAPE = 27;
inline constexpr int KEY_SPACE = 32;
inline constexpr int KEY_LEFT = 37;
inline constexpr int KEY_UP = 38;
inline constexpr int KEY_RIGHT = 39;
inline constexpr int KEY_DOWN = 40;
inline constexpr int KEY_DELETE = 46;
inline constexpr int KEY_0 = 48;
inline constexpr int KEY_1 = 49;
inline constexpr int KEY_4 = 52;
inline constexpr int KEY_7 = 55;
inline constexpr int KEY_8 = 56;
inline constexpr int KEY_9 = 57;
inline constexpr int KEY_A = 65;
inline constexpr int KEY_B = 66;
inline constexpr int KEY_C = 67;
inline constexpr int KEY_D = 68;
inline constexpr int KEY_F = 70;
inline constexpr int KEY_H = 72;
inline constexpr int KEY_L = 76;
inline constexpr int KEY_P = 80;
inline constexpr int KEY_R = 82;
inline constexpr int KEY_S = 83;
inline constexpr int KEY_U = 85;
inline constexpr int KEY_W = 87;
inline constexpr int KEY_X = 88;
inline constexpr int KEY_Z = 90;
inline constexpr int KEY_NUMPAD_0 = 96;
inline constexpr int KEY_NUMPAD_2 = 98;
inline constexpr int KEY_NUMPAD_4 = 100;
inline constexpr int KEY_NUMPAD_6 = 102;
inline constexpr int KEY_NUMPAD_8 = 104;
inline constexpr int KEY_NUMPAD_9 = 105;
inline constexpr int KEY_F1 = 112;
inline constexpr int KEY_F4 = 115;
inline constexpr int KEY_F9 = 120;
inline constexpr int KEY_EQUALS = 187;
inline constexpr int KEY_COMMA = 188;
inline constexpr int KEY_MINUS = 189;
inline constexpr int KEY_PERIOD = 190;
inline constexpr int KEY_SLASH = 191;
inline constexpr int KEY_OPEN_BRACKET = 219;
inline constexpr int KEY_CLOSE_BRACKET = 221;
}  // namespace keys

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
