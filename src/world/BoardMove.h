#pragma once

// One move of a character as the player makes it: a tap of a direction key, with the power key
// held when `power` is set (Vud's jump, Virovave's diagonal step, both with an orb).
struct BoardMove {
    // 0 Vud, 1 Virovave, 2 Vuzeve.
    int character = 0;
    int dx = 0;
    int dy = 0;
    bool power = false;

    bool operator==(const BoardMove&) const = default;
};
