#pragma once

#include <optional>
#include <string>

namespace platform {

// Writing a file that is only ever seen whole: the text goes to a new file of its own beside it,
// to the disk, and is renamed over it only then, so a crash or a full disk leaves the old file as
// it was. A file that is a link is written where the link leads, so it stays a link.
class WholeFile {
  public:
    WholeFile() = delete;

    // The kind of name a replacement has while it is written: "<file>.tmp-PID-N".
    static constexpr const char* TEMPORARY = ".tmp-";

    // Replaces the file at path (where its links lead) with text; false, with the reason in why,
    // when it could not, the file then as it was.
    static bool replace(const std::string& path, const std::string& text, std::string& why);

    // Creates a new file beside base, named after it, the kind, this process and a counter: no
    // other process, and no other write of this one, ever opens the same file. Its descriptor,
    // and its path in made; -1, with errno set, when it cannot be made.
    static int createOwn(const std::string& base, const char* kind, std::string& made);
    // The file a write of path replaces: path itself, or where its link (or chain of links)
    // leads. Nothing, with the reason in why, when a link cannot be followed.
    static std::optional<std::string> linkTarget(const std::string& path, std::string& why);
    // Writes text whole to the new file fd, to the disk, and closes it; false, with the reason
    // in why, when any step fails.
    static bool writeAndClose(int fd, const std::string& text, std::string& why);
};

}  // namespace platform
