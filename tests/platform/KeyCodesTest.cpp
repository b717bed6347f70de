/*
 * Checks mapSdlKey, which turns an SDL keycode, scancode and modifier mask into the key code and
 * character code the game expects. Each KeyCase pairs the three inputs with the expected KeyCode,
 * and the loop reports the symbol of any case that fails.
 */
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Holds one input triple and its expected result. mod is a mask of KMOD_ flags.
struct KeyCase {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    uint16_t mod;
    KeyCode expected;
};

TEST(KeyCodes, MapsSdlKeysToTheGamesCodes) {
    // Letters give their upper-case code, with a lower-case character unless shift is held. Keypad
    // digits get their own key codes but the same characters. Enter on either block gives 13.
    // Modifiers, arrows, function keys, Tab and Delete give a key code with no character.
    // Punctuation keeps its own character under a separate key code.
    const KeyCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, {65, 'a'}},
        {SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, {90, 'z'}},
        {SDLK_x, SDL_SCANCODE_X, KMOD_NONE, {88, 'x'}},  // not F9 (120)
        {SDLK_l, SDL_SCANCODE_L, KMOD_LSHIFT, {76, 'L'}},
        {SDLK_0, SDL_SCANCODE_0, KMOD_NONE, {48, '0'}},
        {SDLK_7, SDL_SCANCODE_7, KMOD_NONE, {55, '7'}},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, {37, 0}},
        {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, {38, 0}},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, {39, 0}},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, {40, 0}},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, {96, '0'}},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE, {97, '1'}},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, {105, '9'}},
        {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, {112, 0}},
        {SDLK_F9, SDL_SCANCODE_F9, KMOD_NONE, {120, 0}},
        {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, {123, 0}},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, {13, 13}},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, {13, 13}},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, {32, 32}},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, {27, 27}},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8, 8}},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {16, 0}},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, {17, 0}},
        {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, {18, 0}},
        {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, {9, 0}},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, {46, 0}},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, {219, '['}},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, {221, ']'}},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, {189, '-'}},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_NONE, {187, '='}},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_NONE, {188, ','}},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_NONE, {190, '.'}},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_NONE, {191, '/'}},
        // Unknown keys give 0, which the game ignores.
        {SDLK_F13, SDL_SCANCODE_F13, KMOD_NONE, {0, 0}},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KMOD_NONE, {0, 0}},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, {0, 0}},
        // A layout without Latin letters still reaches letters and digits by position.
        {0x0444, SDL_SCANCODE_A, KMOD_NONE, {65, 'a'}},
        {'&', SDL_SCANCODE_1, KMOD_NONE, {49, '1'}},
    };
    // In the last two cases the symbol is no Latin letter or digit, so the scancode's position
    // decides the result.
    for (const KeyCase& c : cases) {
        KeyCode k = mapSdlKey(c.sym, c.scancode, c.mod);
        EXPECT_EQ(k.keyCode, c.expected.keyCode) << "sym " << c.sym;
        EXPECT_EQ(k.charCode, c.expected.charCode) << "sym " << c.sym;
    }
}

}  // namespace
}  // namespace platform
