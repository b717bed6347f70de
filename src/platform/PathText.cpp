#include "platform/PathText.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

namespace platform {

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool startsPath(std::string_view word) {
    while (!word.empty() && (word.front() == '(' || word.front() == '"' || word.front() == '\''))
        word.remove_prefix(1);
    if (word.size() < 2) return false;
    if (word[0] == '/') return true;
    if (word[0] == '\\') return word[1] == '\\';
    if (word[0] == '~') return word[1] == '/';
    return word.size() > 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
           isSeparator(word[2]);
}

bool hasSeparator(std::string_view word) {
    return word.find_first_of("/\\") != std::string_view::npos;
}

bool endsPhrase(std::string_view word) {
    return !word.empty() && std::string_view(":;,).").find(word.back()) != std::string_view::npos;
}

std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The word that takes a path at `last` on to its next folder, or nothing (`last`).
std::size_t nextFolder(const std::vector<std::string_view>& words, std::size_t last) {
    if (endsPhrase(words[last])) return last;
    const std::size_t limit =
        std::min(words.size(), last + 1 + static_cast<std::size_t>(PathText::MAX_SPACES_IN_A_NAME));
    for (std::size_t k = last + 1; k < limit; ++k) {
        if (startsPath(words[k])) return last;
        if (hasSeparator(words[k])) return k;
        if (endsPhrase(words[k])) return last;
    }
    return last;
}

std::string wholePathsInLine(std::string_view line) {
    const std::vector<std::string_view> words = split(line, ' ');
    // Whether the space after each word belongs to a path.
    std::vector<bool> inPath(words.size(), false);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!startsPath(words[i])) continue;
        for (std::size_t next = nextFolder(words, i); next != i; next = nextFolder(words, i)) {
            for (; i < next; ++i)
                inPath[i] = true;
        }
    }
    std::string shown;
    for (std::size_t i = 0; i < words.size(); ++i) {
        shown += words[i];
        if (i + 1 < words.size()) shown += inPath[i] ? PathText::NO_BREAK_SPACE : " ";
    }
    return shown;
}

}  // namespace

std::string PathText::whole(std::string_view path) {
    std::string shown;
    for (const char c : path) {
        if (c == ' ')
            shown += NO_BREAK_SPACE;
        else
            shown += c;
    }
    return shown;
}

std::string PathText::wholePaths(std::string_view text) {
    std::string shown;
    const std::vector<std::string_view> lines = split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i)
        shown += (i > 0 ? "\n" : "") + wholePathsInLine(lines[i]);
    return shown;
}

}  // namespace platform
