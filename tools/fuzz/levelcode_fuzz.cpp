// Feeds arbitrary bytes to the level-code reader. Besides the sanitizers' checks, every code
// that reads back must write out and read again as the same board (within the body's bound).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "world/LevelCode.h"

namespace {

std::string squareText(const LevelCodeResult& result) {
    std::string text;
    for (const LevelCodeSquare& s : result.squares) {
        text += LevelCode::getCharCodeFromColAndType(s.col, s.type);
        if (s.orb) text += 'O';
        text += s.entities;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the swap flag; the rest is the code.
    if (size == 0) return 0;
    const bool swap = (data[0] & 1) != 0;
    const std::string_view code(reinterpret_cast<const char*>(data) + 1, size - 1);

    const LevelCodeResult result = LevelCode::read(code, swap);
    if (result.specialMode < 0 || result.specialMode > LevelCode::MAX_SPECIAL_MODE) std::abort();
    if (result.blockCount > LevelCode::MAX_BLOCKS) std::abort();
    if (!result.ok()) return 0;

    const std::string text = squareText(result);
    // A short body with hundreds of entity letters on its last squares grows past the bound once
    // the missing squares are written out; no board holds that many entities.
    if (text.size() > LevelCode::MAX_SQUARE_TEXT) return 0;
    const LevelCodeResult again =
        LevelCode::read(LevelCode::write(result.tested, result.specialMode, text));
    if (!again.ok() || squareText(again) != text || again.tested != result.tested ||
        again.specialMode != result.specialMode) {
        std::abort();
    }
    return 0;
}
