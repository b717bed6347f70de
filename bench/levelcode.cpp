/*
 * Times LevelCode's encoding and decoding of one fixed busy board: busyBoard builds the square
 * string, BM_LevelCodeWrite encodes it on every iteration, and BM_LevelCodeRead encodes it once,
 * times only the decoding, then checks outside the loop that the code reads back.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "world/LevelCode.h"

namespace {

// A busy board: every kind of square, orbs, three characters and a few blocks.
std::string busyBoard() {
    const char* squares[] = {"R", "L", "T", "G", "e", "E", "x", "X", "o", "w", "W", "C", "c", "B"};
    const char* extras[] = {"", "O", "", "d", "", "a", "", "A", ""};
    std::string s;
    // Both steps are coprime with their table sizes (5 with 14, 7 with 9), so over 70 iterations
    // every square and every extra appears; for example, i = 3 gives square 15 % 14 = 1, "L", and
    // extra 21 % 9 = 3, "d".
    for (int i = 0; i < 70; ++i)
        s += std::string(squares[(i * 5) % 14]) + extras[(i * 7) % 9];
    s.replace(1, 0, "p");
    s.replace(20, 0, "P");
    s.replace(40, 0, "t");
    return s;
}

void BM_LevelCodeWrite(benchmark::State& state) {
    const std::string squares = busyBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelCode::write(true, 3, squares));
}
BENCHMARK(BM_LevelCodeWrite);

void BM_LevelCodeRead(benchmark::State& state) {
    const std::string code = LevelCode::write(true, 3, busyBoard());
    for (auto _ : state) {
        LevelCodeResult result = LevelCode::read(code);
        benchmark::DoNotOptimize(result);
    }
    if (!LevelCode::read(code).ok()) state.SkipWithError("the board's code did not read back");
}
BENCHMARK(BM_LevelCodeRead);

}  // namespace
