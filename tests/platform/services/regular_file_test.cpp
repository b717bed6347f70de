/*
 * Tests RegularFile, which opens a path only if it leads to a regular file no larger than a limit.
 * read gives the whole text, or a reason, along with an Outcome of OPENED, MISSING or REFUSED.
 * open gives a descriptor for the caller to read.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/RegularFile.h"
#include "support/BoundedChild.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::RegularFile;

namespace {

constexpr std::size_t LIMIT = 1000;

// What reading the path gives, as one line: the outcome, then the text or the reason.
std::string readOf(const fs::path& path) {
    RegularFile::Outcome outcome = RegularFile::Outcome::OPENED;
    std::string why;
    const std::optional<std::string> text = RegularFile::read(path, LIMIT, outcome, why);
    // Indexed by the Outcome's value, so the order must follow the enum's: OPENED, MISSING,
    // REFUSED.
    const char* names[] = {"opened", "missing", "refused"};
    return std::string(names[static_cast<int>(outcome)]) + ": " + (text ? *text : why);
}

TEST(RegularFile, ReadsARegularFileWholeUpToTheLimitAndNothingElse) {
    const TempFolder temp("wf-regular-file");
    // A file of exactly LIMIT bytes is read; one of LIMIT + 1 bytes is refused, with its size in
    // the reason.
    std::ofstream(temp / "exact") << std::string(LIMIT, 'x');
    std::ofstream(temp / "over") << std::string(LIMIT + 1, 'x');
    std::ofstream(temp / "small") << "{}";
    // The link leads to small, so reading it must give small's text.
    fs::create_symlink(temp / "small", temp / "link");
    const struct {
        const char* name;
        std::string read;
    } cases[] = {
        {"small", "opened: {}"},
        {"link", "opened: {}"},
        {"exact", "opened: " + std::string(LIMIT, 'x')},
        {"over", "refused: it holds 1001 bytes, more than the 1000 allowed"},
        {"absent", "missing: No such file or directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readOf(temp / c.name), c.read) << c.name;
}

TEST(RegularFile, RefusesWhatIsNotARegularFileAtOnce) {
    const TempFolder temp("wf-regular-file");
    const fs::path path = temp / "thing";
    // The helper is given LIMIT + 1 as the oversize to try. The lambda turns anything but a
    // refusal into "not refused", so only refusals carry their reasons back.
    expectEachRefusedAtOnce(path, LIMIT + 1, [&path] {
        const std::string read = readOf(path);
        return read.rfind("refused: ", 0) == 0 ? read : std::string("not refused");
    });
}

TEST(RegularFile, HandsOverADescriptorThatReadsInBlockingMode) {
    const TempFolder temp("wf-regular-file");
    std::ofstream(temp / "file") << "abc";
    RegularFile::Outcome outcome = RegularFile::Outcome::MISSING;
    std::string why;
    const int fd = RegularFile::open((temp / "file").string(), LIMIT, outcome, why);
    ASSERT_GE(fd, 0) << why;
    EXPECT_EQ(outcome, RegularFile::Outcome::OPENED);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    char text[4] = {};
    EXPECT_EQ(::read(fd, text, 3), 3);
    EXPECT_STREQ(text, "abc");
    ::close(fd);
}

}  // namespace
