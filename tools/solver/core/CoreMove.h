#pragma once

#include <cstdint>

// One move for the rule core: the character (0 Vud, 1 Virovave, 2 Vuzeve), a unit direction and
// whether the power key is held (Vud's jump, Virovave's diagonal step). It packs into one byte
// for the search's records.
struct CoreMove {
    int8_t character = 0;
    int8_t dx = 0;
    int8_t dy = 0;
    bool power = false;

    // Direction index 0 up, 1 right, 2 down, 3 left.
    static CoreMove make(int character, int direction, bool power);
    int direction() const;
    uint8_t pack() const;
    static CoreMove unpack(uint8_t code);
    bool operator==(const CoreMove&) const = default;
};
