// The maker's pages packaged with the game: well-formed, and whole without a network, so that
// they read the same from the game's folder as from a web host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path SITE = fs::path(WF_SOURCE_DIR) / "assets/web";
const char* const PAGES[] = {"wrenfold/how-to-play/index.html", "wrenfold/puzzle-editor/index.html",
                             "games/wrenfold/hints/index.html"};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> idsOf(const std::string& html) {
    std::set<std::string> ids;
    static const std::regex ID(R"re(\sid="([^"]*)")re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), ID); it != std::sregex_iterator();
         ++it)
        ids.insert((*it)[1]);
    return ids;
}

// What is wrong with the nesting of the elements, or "".
std::string nestingFault(const std::string& html) {
    static const std::set<std::string> VOID = {"meta", "link", "img", "br", "hr", "input"};
    static const std::regex TAG(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>)");
    std::string text = std::regex_replace(html, std::regex("<!--[\\s\\S]*?-->"), "");
    std::vector<std::string> open;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), TAG);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[2];
        if ((*it)[1] == "/") {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
            open.pop_back();
        } else if (!VOID.contains(name)) {
            open.push_back(name);
        }
    }
    return open.empty() ? "" : "<" + open.back() + "> is never closed";
}

// Every address a page or style sheet names: href, src and url(...).
std::vector<std::string> addressesIn(const std::string& text) {
    static const std::regex ADDRESS(R"re((?:href|src)="([^"]*)"|url\("([^"]*)"\))re");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ADDRESS);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    return found;
}

// An address resolves when it names a file inside the packaged set and, with a "#", an element
// of that page; nothing may come from the network.
void expectResolves(const fs::path& from, const std::string& address) {
    const std::string where = from.string() + ": " + address;
    EXPECT_EQ(address.find("//"), std::string::npos) << where;
    EXPECT_EQ(address.find(':'), std::string::npos) << where;
    const std::size_t hash = address.find('#');
    const std::string file = address.substr(0, hash);
    const fs::path target = file.empty() ? from : (from.parent_path() / file).lexically_normal();
    ASSERT_TRUE(fs::is_regular_file(target)) << where;
    const std::string assets = (fs::path(WF_SOURCE_DIR) / "assets").lexically_normal().string();
    EXPECT_EQ(target.string().rfind(assets + "/", 0), 0u) << where;
    if (hash != std::string::npos) {
        EXPECT_TRUE(idsOf(readFile(target)).contains(address.substr(hash + 1))) << where;
    }
}

// The words of a page that promise something of the mouse's right button, which the game never
// reads; "" when there are none.
std::string rightButtonClaim(const std::string& html) {
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), " ");
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    std::smatch found;
    static const std::regex CLAIM(R"(right[ -](mouse )?(button|click))", std::regex::icase);
    return std::regex_search(text, found, CLAIM) ? found.str() : "";
}

TEST(WebPages, EveryPageIsWellFormedAndWorksWithoutANetwork) {
    for (const char* page : PAGES) {
        const fs::path path = SITE / page;
        const std::string html = readFile(path);
        ASSERT_FALSE(html.empty()) << page;
        EXPECT_EQ(
            html.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0),
            0u)
            << page;
        EXPECT_NE(html.find("<title>"), std::string::npos) << page;
        EXPECT_EQ(nestingFault(html), "") << page;
        EXPECT_EQ(html.find("<script"), std::string::npos) << page;
        const std::string withoutComments =
            std::regex_replace(html, std::regex("<!--[\\s\\S]*?-->"), "");
        std::size_t idAttributes = 0;
        for (std::size_t at = withoutComments.find(" id=\""); at != std::string::npos;
             at = withoutComments.find(" id=\"", at + 1))
            ++idAttributes;
        EXPECT_EQ(idsOf(withoutComments).size(), idAttributes) << page << ": an id is used twice";
        // Every page leads to the other two.
        for (const char* other : PAGES) {
            if (other == page) continue;
            const std::string link =
                fs::relative(SITE / other, path.parent_path()).generic_string();
            EXPECT_NE(html.find("href=\"" + link + "\""), std::string::npos)
                << page << " -> " << other;
        }
        EXPECT_EQ(rightButtonClaim(html), "") << page;
        const std::vector<std::string> addresses = addressesIn(html);
        EXPECT_GE(addresses.size(), 4u) << page;
        for (const std::string& address : addresses)
            expectResolves(path, address);
    }
}

TEST(WebPages, TheStyleSheetTakesFontsAndPicturesFromThePackagedSet) {
    const fs::path css = SITE / "style/site.css";
    const std::vector<std::string> addresses = addressesIn(readFile(css));
    EXPECT_GE(addresses.size(), 10u);
    for (const std::string& address : addresses)
        expectResolves(css, address);
}

// A fixture of each fault the checks above look for, so that none of them passes everything.
TEST(WebPages, TheChecksCatchTheirFaults) {
    EXPECT_EQ(nestingFault("<div><p>a</p></div>"), "");
    EXPECT_EQ(nestingFault("<div><p>a</div></p>"), "</div> closes p");
    EXPECT_EQ(nestingFault("<section><img src=\"x\">"), "<section> is never closed");
    EXPECT_EQ(nestingFault("<!-- <div> --><br>"), "");
    EXPECT_EQ(addressesIn("<a href=\"a.html#b\"><img src=\"c.png\"> url(\"d.ttf\")"),
              (std::vector<std::string>{"a.html#b", "c.png", "d.ttf"}));
    EXPECT_EQ(idsOf("<p id=\"x\"><a id=\"y\">"), (std::set<std::string>{"x", "y"}));
    EXPECT_EQ(rightButtonClaim("<p>the right mouse\nbutton erases</p>"), "right mouse button");
    EXPECT_EQ(rightButtonClaim("<p>A <em>Right-click</em> clears it</p>"), "Right-click");
    EXPECT_EQ(rightButtonClaim("<p>right, then click the right square</p>"), "");
}

}  // namespace
