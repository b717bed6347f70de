/*
 * Static helpers for logging, version tags, conversions between board directions, index and key,
 * UTF-8 text length and shortening, and waiting. Text is measured in code points, found by
 * skipping UTF-8 continuation bytes. Waiting follows platform::Clock: a hand-driven clock is
 * advanced, and otherwise the platform timer is polled.
 */
#include "framework/Velm.h"

#include <chrono>
#include <thread>

#include "framework/Log.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/System.h"

namespace velm {

// Stays empty until setAppVersion() is called.
std::string Velm::versionUrlParam;

void Velm::log(const std::string& line) {
    Log::getInstance().write(line);
}

void Velm::setAppVersion(const std::string& version) {
    versionUrlParam = "v=" + version;
}

const std::string& Velm::getVersionUrlParam() {
    return versionUrlParam;
}

int Velm::orthoDirIndex(int dx, int dy) {
    // A zero step, (0, 0), counts as facing down and gives 2.
    if (dx == 0) return dy < 0 ? 0 : 2;
    if (dy == 0) return dx < 0 ? 3 : 1;
    // Diagonals face the picture nearest their step: up-right right, down-right down,
    // down-left left, up-left up.
    if (dx == 1) return dy > 0 ? 2 : 1;
    // Any other dx, for example -1, ends here: down-left gives 3, and up-left, or a flat step with
    // dy 0 already handled, gives 0.
    return dy > 0 ? 3 : 0;
}

StepVector Velm::orthoDirFromIndex(int index) {
    if (index < 0 || index > 3) {
        log("UTIL.orthoDirFromIndex: Illegal direction index " + std::to_string(index));
    }
    // Indexes outside 0..3 still convert by the same rule (5 gives [-3, 0], -1 gives [3, 0]).
    if (index % 2 == 0) return {0, index - 1};
    // Odd indexes: 1 gives [1, 0] and 3 gives [-1, 0].
    return {2 - index, 0};
}

StepVector Velm::orthoDirFromKey(int keyCode) {
    switch (keyCode) {
        case platform::keys::KEY_UP:
        case platform::keys::KEY_NUMPAD_8:
            return {0, -1};
        case platform::keys::KEY_RIGHT:
        case platform::keys::KEY_NUMPAD_6:
            return {1, 0};
        case platform::keys::KEY_DOWN:
        case platform::keys::KEY_NUMPAD_2:
            return {0, 1};
        case platform::keys::KEY_LEFT:
        case platform::keys::KEY_NUMPAD_4:
            return {-1, 0};
        default:
            return {0, 0};
    }
}

namespace {

// Byte offset of the character after the first `count` UTF-8 characters (or the text's end).
size_t byteOffsetOfChar(const std::string& text, size_t count) {
    size_t pos = 0;
    for (size_t seen = 0; pos < text.size() && seen < count; ++seen) {
        // Skips the lead byte, then every continuation byte (10xxxxxx) after it: in "é!" a count
        // of 1 gives offset 2.
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return pos;
}

}  // namespace

int Velm::textLength(const std::string& text) {
    int n = 0;
    // Counts each byte that starts a character, so a two-byte "é" adds 1.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string Velm::abbrev(const std::string& text, int max) {
    if (max < 0) {
        log("UTIL.abbrev: negative length " + std::to_string(max) + ", using 0");
        max = 0;
    }
    std::string line = text;
    for (char& c : line) {
        if (c == '\n') c = ' ';
    }
    const size_t limit = static_cast<size_t>(max);
    // Only a line shorter than max returns without "...". For example, "abc" with max 4 comes back
    // whole.
    if (static_cast<size_t>(textLength(line)) < limit) return line;
    // The last blank at a character position no greater than max.
    const size_t end = byteOffsetOfChar(line, limit + 1);
    size_t blank = std::string::npos;
    for (size_t i = 0; i < end && i < line.size(); ++i) {
        if (line[i] == ' ') blank = i;
    }
    // A blank at position 0 would leave nothing before "...", so it falls through to the hard cut.
    if (blank != std::string::npos && blank > 0) return line.substr(0, blank) + "...";
    // A hard cut after max characters: "abcdefgh" with max 3 gives "abc...".
    return line.substr(0, byteOffsetOfChar(line, limit)) + "...";
}

std::string Velm::capitalize(const std::string& text) {
    if (text.empty()) return text;
    std::string out = text;
    // Only an ASCII first letter is raised; a multi-byte first character is left as it is.
    if (out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// Title and detail are accepted but not shown.
void Velm::messageBox(const std::string& message, const std::string&, const std::string&) {
    platform::traceLine(message);
}

void Velm::writeFailMessage(const std::string& message) {
    messageBox(message);
    log(message);
}

bool Velm::inside(const std::vector<int>& rect, int x, int y) {
    // {0, 0, 10} has a bottom of 0, so no point lies inside it.
    auto edge = [&rect](size_t i) { return i < rect.size() ? rect[i] : 0; };
    return edge(0) <= x && x < edge(2) && edge(1) <= y && y < edge(3);
}

void Velm::sleep(int ms) {
    if (ms <= 0) return;
    if (platform::Clock::manual()) {
        // Nothing moves a hand-driven clock while we wait, so the wait is the clock moving.
        platform::Clock::advance(ms);
        return;
    }
    // Polls the timer in 1 ms sleeps, so the wait can overrun ms but never falls short of it on
    // that clock.
    const int start = platform::getTimer();
    while (platform::getTimer() - start < ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace velm
