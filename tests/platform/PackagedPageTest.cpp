#include "platform/PackagedPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/System.h"
#include "platform/UrlText.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file) {
    // Parent folders are created first so that deep paths can be written.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<!DOCTYPE html>";
}

// A game installed in a folder whose name a shell would read as commands, with a site beside a
// file that is no part of it.
class PackagedSite : public ::testing::Test {
  protected:
    void SetUp() override {
        write(site / "wrenfold/how-to-play/index.html");
        write(site / "style/site.css");
        write(root / "secret.html");
        fs::create_directories(site / "empty");
        // out.html links to a file outside the site, and up links to the folder above it. A path
        // through either one resolves outside the site.
        fs::create_symlink(root / "secret.html", site / "out.html");
        fs::create_directory_symlink(root, site / "up");
    }

    TempFolder temp{"wf-pages"};
    // The quote, spaces, $(), ; and & in this name must all come out encoded in the address.
    const fs::path root = temp / "it's a $(game); & more";
    const fs::path site = root / "assets/web";
};

TEST_F(PackagedSite, APageBecomesTheEncodedAddressOfItsFile) {
    const std::optional<std::string> address =
        PackagedPage::address(site.string(), "wrenfold/how-to-play/index.html");
    ASSERT_TRUE(address);
    const std::string file = fs::canonical(site / "wrenfold/how-to-play/index.html").string();
    // The address is built from the canonical path, with every byte except unreserved ones and /
    // percent-encoded.
    EXPECT_EQ(*address, "file://" + percentEncode(file, "/"));
    // Nothing a shell or a browser would read as more than a path is left in the address.
    EXPECT_NE(address->find("it%27s%20a%20%24%28game%29%3B%20%26%20more/assets/web/"),
              std::string::npos);
    // None of these characters may appear anywhere in the address.
    EXPECT_EQ(address->find_first_of(" '$();&?#\""), std::string::npos);
    EXPECT_EQ(PackagedPage::filePath(site.string(), "wrenfold/how-to-play/index.html"), file);
}

TEST_F(PackagedSite, APathThatLeavesTheSiteOrNamesNoPageIsRefused) {
    // The cases cover empty and absolute paths, climbing out with .., a leading ./, a folder or
    // trailing slash, a missing file, symlinks out of the site, query and fragment, a percent
    // escape, a newline, shell syntax and a Windows path.
    const char* refused[] = {
        "",
        "/etc/passwd",
        "../secret.html",
        "wrenfold/../../secret.html",
        "./wrenfold/how-to-play/index.html",
        "wrenfold/how-to-play/",
        "empty",
        "missing.html",
        "out.html",
        "up/secret.html",
        "wrenfold/how-to-play/index.html?x=1",
        "wrenfold/how-to-play/index.html#top",
        "wrenfold/how%2Dto-play/index.html",
        "wrenfold/how-to-play/index.html\n",
        "wrenfold/how-to-play/index.html;touch x",
        "wrenfold/how-to-play/index.html $(touch x)",
        "C:\\wrenfold\\index.html",
    };
    for (const char* page : refused) {
        EXPECT_EQ(PackagedPage::address(site.string(), page), std::nullopt) << page;
        EXPECT_EQ(PackagedPage::filePath(site.string(), page), "") << page;
    }
    // A site folder that does not exist refuses even an ordinary page path.
    EXPECT_EQ(PackagedPage::address((root / "no-site").string(), "style/site.css"), std::nullopt);
}

TEST(OpenPackagedPage, OpensOnlyPagesOfTheGamesOwnSite) {
    std::vector<std::string> opened;
    // The handler records each URL and reports success, so the test sees exactly what would have
    // been opened.
    setWebPageHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Paths that climb out of the site are refused before the handler is called.
    EXPECT_FALSE(openPackagedPage("../images/tiles.png"));
    EXPECT_FALSE(openPackagedPage("../../CMakeLists.txt"));
    EXPECT_FALSE(openPackagedPage("/etc/passwd"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(openPackagedPage("wrenfold/how-to-play/index.html"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              PackagedPage::address(PackagedPage::siteFolder(), "wrenfold/how-to-play/index.html"));
    EXPECT_EQ(opened[0].rfind("file:///", 0), 0u);
    // Clearing the handler stops later tests from recording into this test's vector.
    setWebPageHandler(nullptr);
}

TEST(PercentEncode, KeepsOnlyUnreservedBytesAndThoseAskedFor) {
    // Letters, digits and - . _ ~ pass through unchanged.
    EXPECT_EQ(percentEncode("WF2.1.0-3ZRp66Z-ab12cd34_~"), "WF2.1.0-3ZRp66Z-ab12cd34_~");
    // Everything else, including / and bytes above 0x7F, becomes % followed by two upper-case hex
    // digits.
    EXPECT_EQ(percentEncode("a b&c=d#e/f?g%h\n\xff"), "a%20b%26c%3Dd%23e%2Ff%3Fg%25h%0A%FF");
    // The second argument lists characters to keep, while % itself still becomes %25.
    EXPECT_EQ(percentEncode("/home/a b/%/x", "/"), "/home/a%20b/%25/x");
}

}  // namespace
}  // namespace platform
