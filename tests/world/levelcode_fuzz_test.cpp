#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "world/LevelCode.h"

namespace {

using Status = LevelCodeStatus;

// Mutates level codes at random, with a fixed seed so that a failure repeats.
class Mutator {
  public:
    explicit Mutator(unsigned seed) : engine_(seed) {}

    std::string mutate(std::string code) {
        const int edits = pick(1, 4);
        for (int i = 0; i < edits; ++i)
            edit(code);
        // Most codes are signed again afterwards so that the body reaches the square reader.
        if (pick(0, 3) > 0) code = resign(code);
        return code;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

  private:
    char anyByte() {
        static const std::string interesting = "0123456789-.ZRLTGeExXowWCcBOpPtaAdDqHu?";
        if (pick(0, 2) == 0) return static_cast<char>(pick(0, 255));
        return interesting[static_cast<std::size_t>(pick(0, int(interesting.size()) - 1))];
    }

    std::size_t at(const std::string& s) {
        return static_cast<std::size_t>(pick(0, static_cast<int>(s.size())));
    }

    void edit(std::string& s) {
        switch (pick(0, 5)) {
            case 0:  // overwrite a byte
                if (!s.empty()) s[at(s) % s.size()] = anyByte();
                break;
            case 1:  // insert bytes
                s.insert(at(s), static_cast<std::size_t>(pick(1, 3)), anyByte());
                break;
            case 2:  // delete a stretch
                if (!s.empty()) {
                    const std::size_t from = at(s) % s.size();
                    s.erase(from, static_cast<std::size_t>(pick(1, 8)));
                }
                break;
            case 3:  // a large count
                s.insert(at(s), std::to_string(pick(0, 1 << 30)));
                break;
            case 4:  // repeat a stretch
                if (!s.empty()) {
                    const std::size_t from = at(s) % s.size();
                    const std::string piece = s.substr(from, static_cast<std::size_t>(pick(1, 40)));
                    for (int n = pick(1, 20); n > 0; --n)
                        s.insert(from, piece);
                }
                break;
            default:  // a mode field
                s.insert(s.find('-') == std::string::npos ? s.size() : s.find('-'),
                         "." + std::to_string(pick(-2, 12)));
                break;
        }
    }

    // The code with the check that its first two parts call for.
    static std::string resign(const std::string& code) {
        const std::size_t first = code.find('-');
        if (first == std::string::npos) return code;
        const std::size_t second = code.find('-', first + 1);
        const std::string head = code.substr(0, first);
        const std::string body = code.substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        return head + "-" + body + "-" + LevelCode::check(head, body);
    }

    std::mt19937 engine_;
};

// What every read must hold, whatever the code.
void expectSound(const LevelCodeResult& r, const std::string& code) {
    ASSERT_GE(r.specialMode, 0) << code;
    ASSERT_LE(r.specialMode, LevelCode::MAX_SPECIAL_MODE) << code;
    if (r.status == Status::NOT_WF2 || r.status == Status::WRONG_VERSION) {
        ASSERT_FALSE(r.tested) << code;
        ASSERT_EQ(r.specialMode, 0) << code;
    }
    int blocks = 0;
    for (const LevelCodeSquare& s : r.squares) {
        if (!r.ok()) {
            ASSERT_EQ(s.type, SquareType::NOTHING) << code;
            ASSERT_TRUE(s.entities.empty()) << code;
            ASSERT_FALSE(s.orb) << code;
        }
        ASSERT_GE(s.col, -1) << code;
        ASSERT_LE(s.col, 3) << code;
        for (char letter : s.entities) {
            ASSERT_TRUE(LevelCode::isEntityLetter(letter)) << code;
            if (!LevelCode::entityFromLetter(letter).player) ++blocks;
        }
    }
    ASSERT_EQ(blocks, r.blockCount) << code;
    ASSERT_LE(r.blockCount, LevelCode::MAX_BLOCKS) << code;
}

// The squares of a read board in the writer's letters.
std::string squareText(const LevelCodeResult& r) {
    std::string text;
    for (const LevelCodeSquare& s : r.squares) {
        text += LevelCode::getCharCodeFromColAndType(s.col, s.type);
        if (s.orb) text += 'O';
        text += s.entities;
    }
    return text;
}

TEST(LevelCodeFuzz, MutatedCodesAreReadSoundlyAndAcceptedOnesRewriteStably) {
    const std::vector<std::string> seeds = {
        LevelCode::write(true, 0, std::string(70, 'Z')),
        LevelCode::write(false, 7, "ROpt2oAEPZ" + std::string(6, 'Z') + "GdcCwWBxXeT"),
        LevelCode::write(true, 3, std::string(35, 'R') + "LPdAD" + std::string(34, 'T')),
        "WF2.1.0.2-RO2R67Z-" + std::string(LevelCode::ACCEPTED_CHECK),
        "WF2.1-3R-00000000",
    };
    Mutator mutator(20240611);
    int accepted = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const std::string& seed = seeds[static_cast<std::size_t>(trial) % seeds.size()];
        const std::string code = mutator.mutate(seed);
        const LevelCodeResult result = LevelCode::read(code, mutator.pick(0, 1) == 1);
        expectSound(result, code);
        if (HasFatalFailure()) return;
        if (!result.ok()) continue;
        ++accepted;
        // What was accepted writes out and reads back as the same board, unless writing out the
        // squares a short body left out takes it past the bound (no board has that many entities).
        const std::string text = squareText(result);
        if (text.size() > LevelCode::MAX_SQUARE_TEXT) continue;
        const std::string again = LevelCode::write(result.tested, result.specialMode, text);
        const LevelCodeResult reread = LevelCode::read(again);
        ASSERT_TRUE(reread.ok()) << code << " -> " << again;
        ASSERT_EQ(squareText(reread), text) << code;
        ASSERT_EQ(reread.tested, result.tested);
        ASSERT_EQ(reread.specialMode, result.specialMode);
    }
    // The mutations must reach the square reader, not only the header and check.
    EXPECT_GT(accepted, 2000);
}

}  // namespace
