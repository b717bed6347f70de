/*
 * Translates an SDL key event into the game's KeyCode. mapSymbol reads the layout's key symbol
 * first. Only when that yields key code 0 does mapPosition read the physical key, which it maps
 * for letters and digits alone. The helpers build codes from an offset into contiguous ranges.
 */
#include "platform/KeyCodes.h"

namespace platform {

namespace {

using namespace keys;

KeyCode letter(int index, bool shift) {
    // index runs from 0 to 25. Index 2 gives key code 67 with 'c', or 'C' when Shift is held.
    return {KEY_A + index, (shift ? 'A' : 'a') + index};
}

KeyCode digit(int index) {
    return {KEY_0 + index, '0' + index};
}

KeyCode numpad(int index) {
    return {KEY_NUMPAD_0 + index, '0' + index};
}

KeyCode mapSymbol(SDL_Keycode sym, bool shift) {
    if (sym >= SDLK_a && sym <= SDLK_z) return letter(sym - SDLK_a, shift);
    // Digits ignore Shift and always carry the digit character.
    if (sym >= SDLK_0 && sym <= SDLK_9) return digit(sym - SDLK_0);
    // This range starts at KP_1 because SDL places KP_0 after KP_9, so KP_0 is a case of its own
    // below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return numpad(sym - SDLK_KP_1 + 1);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return {KEY_F1 + (sym - SDLK_F1), 0};
    switch (sym) {
        case SDLK_KP_0:
            return numpad(0);
        case SDLK_LEFT:
            return {KEY_LEFT, 0};
        case SDLK_UP:
            return {KEY_UP, 0};
        case SDLK_RIGHT:
            return {KEY_RIGHT, 0};
        case SDLK_DOWN:
            return {KEY_DOWN, 0};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {KEY_ENTER, '\r'};
        case SDLK_SPACE:
            return {KEY_SPACE, ' '};
        case SDLK_ESCAPE:
            return {KEY_ESCAPE, '\x1b'};
        case SDLK_BACKSPACE:
            return {KEY_BACKSPACE, '\b'};
        case SDLK_TAB:
            return {KEY_TAB, 0};
        case SDLK_DELETE:
            return {KEY_DELETE, 0};
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return {KEY_SHIFT, 0};
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return {KEY_CONTROL, 0};
        case SDLK_LALT:
        case SDLK_RALT:
            return {KEY_ALT, 0};
        case SDLK_LEFTBRACKET:
            return {KEY_OPEN_BRACKET, '['};
        case SDLK_RIGHTBRACKET:
            return {KEY_CLOSE_BRACKET, ']'};
        case SDLK_MINUS:
            return {KEY_MINUS, '-'};
        case SDLK_EQUALS:
            return {KEY_EQUALS, '='};
        case SDLK_COMMA:
            return {KEY_COMMA, ','};
        case SDLK_PERIOD:
            return {KEY_PERIOD, '.'};
        case SDLK_SLASH:
            return {KEY_SLASH, '/'};
        default:
            return {};
    }
}

KeyCode mapPosition(SDL_Scancode scancode, bool shift) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return letter(scancode - SDL_SCANCODE_A, shift);
    }
    // SDL's scancodes put 0 after 9, hence the separate check for SDL_SCANCODE_0 below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return digit(scancode - SDL_SCANCODE_1 + 1);
    }
    if (scancode == SDL_SCANCODE_0) return digit(0);
    return {};
}

}  // namespace

KeyCode mapSdlKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
    bool shift = (mod & KMOD_SHIFT) != 0;
    KeyCode k = mapSymbol(sym, shift);
    // A symbol the table does not know, such as a letter from a non-Latin layout, falls back to
    // the key's position.
    return k.keyCode != 0 ? k : mapPosition(scancode, shift);
}

}  // namespace platform
