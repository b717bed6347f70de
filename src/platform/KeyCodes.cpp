#include "platform/KeyCodes.h"

namespace platform {

namespace {

KeyCode letter(int index, bool shift) {
    return {'A' + index, (shift ? 'A' : 'a') + index};
}

KeyCode digit(int index) {
    return {'0' + index, '0' + index};
}

KeyCode numpad(int index) {
    return {96 + index, '0' + index};
}

KeyCode mapSymbol(SDL_Keycode sym, bool shift) {
    if (sym >= SDLK_a && sym <= SDLK_z) return letter(sym - SDLK_a, shift);
    if (sym >= SDLK_0 && sym <= SDLK_9) return digit(sym - SDLK_0);
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return numpad(sym - SDLK_KP_1 + 1);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return {112 + (sym - SDLK_F1), 0};
    switch (sym) {
        case SDLK_KP_0:
            return numpad(0);
        case SDLK_LEFT:
            return {37, 0};
        case SDLK_UP:
            return {38, 0};
        case SDLK_RIGHT:
            return {39, 0};
        case SDLK_DOWN:
            return {40, 0};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {13, 13};
        case SDLK_SPACE:
            return {32, 32};
        case SDLK_ESCAPE:
            return {27, 27};
        case SDLK_BACKSPACE:
            return {8, 8};
        case SDLK_TAB:
            return {9, 0};
        case SDLK_DELETE:
            return {46, 0};
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return {16, 0};
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return {17, 0};
        case SDLK_LALT:
        case SDLK_RALT:
            return {18, 0};
        case SDLK_LEFTBRACKET:
            return {219, '['};
        case SDLK_RIGHTBRACKET:
            return {221, ']'};
        case SDLK_MINUS:
            return {189, '-'};
        case SDLK_EQUALS:
            return {187, '='};
        case SDLK_COMMA:
            return {188, ','};
        case SDLK_PERIOD:
            return {190, '.'};
        case SDLK_SLASH:
            return {191, '/'};
        default:
            return {};
    }
}

KeyCode mapPosition(SDL_Scancode scancode, bool shift) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return letter(scancode - SDL_SCANCODE_A, shift);
    }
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
    return k.keyCode != 0 ? k : mapPosition(scancode, shift);
}

}  // namespace platform
