/*
 * Parses story script lines without any state. It splits directive lines into tokens, splits
 * spoken lines into speaker and text, reads each token's card number, and turns "**" shouting into
 * capitals. UTF-8 is decoded character by character, so a letter or capital spanning several bytes
 * is never cut.
 */
#include "levels/StoryLine.h"

#include <cstdint>
#include <string_view>

#include "platform/Utf8.h"

namespace {

constexpr int MAX_FRAME_DIGITS = 9;

// Checks the same six white-space bytes as isspace in the C locale, without depending on the
// locale or on the sign of char.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Encodes in one to three UTF-8 bytes, which covers every code below 0x10000; capitalOf only ever
// returns codes in that range.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The capital of a small letter of the Latin-1 range (and ÿ), or the letter itself.
uint32_t capitalOf(uint32_t code) {
    if (code >= 'a' && code <= 'z') return code - 0x20;
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7) return code - 0x20;
    if (code == 0xFF) return 0x178;
    return code;
}

}  // namespace

bool StoryLine::isDirective(const std::string& line) {
    return line.starts_with(DIRECTIVE);
}

std::vector<std::string> StoryLine::directiveTokens(const std::string& line) {
    std::vector<std::string> tokens;
    // A directive line begins with "char ", so the prefix is dropped before splitting. "char B13
    // M1" gives the tokens "B13" and "M1".
    const std::string_view rest = std::string_view(line).substr(std::string_view(DIRECTIVE).size());
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && isSpace(rest[i]))
            ++i;
        const size_t start = i;
        while (i < rest.size() && !isSpace(rest[i]))
            ++i;
        // Runs of spaces and trailing spaces yield no empty tokens.
        if (i > start) tokens.emplace_back(rest.substr(start, i - start));
    }
    return tokens;
}

std::pair<std::string, std::string> StoryLine::splitDialogue(const std::string& line) {
    const size_t colon = line.find(": ");
    // For example, "M8: Hi" gives {"M8", "Hi"}, while "Hello" gives {"", "Hello"}.
    if (colon == std::string::npos) return {"", line};
    return {line.substr(0, colon), line.substr(colon + 2)};
}

std::string StoryLine::letterOf(const std::string& token) {
    if (token.empty()) return "";
    size_t length = 1;
    // decode reports the first character's byte length in length, so a multi-byte letter is kept
    // whole.
    platform::Utf8::decode(token, 0, length);
    return token.substr(0, length);
}

StoryLine::Frame StoryLine::frameOf(const std::string& token) {
    Frame frame;
    frame.written = token.substr(letterOf(token).size());
    // A bare letter such as "B" gives NONE, so showFrame leaves that card's frame as it is.
    if (frame.written.empty()) return frame;
    frame.kind = Frame::Kind::NOT_A_NUMBER;
    if (frame.written.size() > MAX_FRAME_DIGITS) {
        // Too long to be a card, but still a number when it is all digits.
        for (char c : frame.written)
            if (c < '0' || c > '9') return frame;
        frame.kind = Frame::Kind::NUMBER;
        // An index this large is out of range for every card, so showFrame logs it instead of
        // showing it.
        frame.index = 999999999;
        return frame;
    }
    // Nine digits at most fit in an int: 999999999 does not overflow.
    int number = 0;
    for (char c : frame.written) {
        if (c < '0' || c > '9') return frame;
        number = number * 10 + (c - '0');
    }
    frame.kind = Frame::Kind::NUMBER;
    // "B13" gives index 12. "B0" gives -1, which is still NUMBER, so the range check in showFrame
    // rejects it.
    frame.index = number - 1;
    return frame;
}

std::string StoryLine::upperCase(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const uint32_t code = platform::Utf8::decode(text, i, length);
        // A stray byte reads as a character without a capital, so it is kept as it is.
        if (const uint32_t capital = capitalOf(code); capital != code) {
            appendUtf8(out, capital);
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

std::string StoryLine::shownText(const std::string& text) {
    std::string shown;
    std::string shouted;
    bool shouting = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a pair of stars switches shouting; the pair is skipped by the extra ++i.
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            if (shouting) shown += upperCase(shouted);
            shouted.clear();
            shouting = !shouting;
            ++i;
            continue;
        }
        (shouting ? shouted : shown) += text[i];
    }
    // An unclosed "**" still shouts what follows: "a **no" gives "a NO".
    if (shouting) shown += upperCase(shouted);
    return shown;
}
