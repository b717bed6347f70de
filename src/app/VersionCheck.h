#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/URLLoader.h"

// Asks the maker's web host whether a newer version exists: one POST with the running version,
// answered later from the frame loop. An answer "notice|link" (further parts ignored) becomes
// an update notice; anything else, or no answer, means there is none.
class VersionCheck {
  public:
    static constexpr const char* PATH = "/scripts/wf_version_check.php";
    // Characters of the notice shown at most.
    static constexpr size_t MAX_NOTICE_CHARS = 120;
    static constexpr size_t MAX_LINK_CHARS = 2000;

    struct Notice {
        std::string text;
        std::string url;
    };
    using AnswerHandler = std::function<void(const Notice&)>;

    // onAnswer runs once a reply has come, with an empty notice when the reply holds none.
    explicit VersionCheck(AnswerHandler onAnswer);

    // Posts "currentVersion" to url and returns at once.
    void send(const std::string& url, const std::string& version);

    // The notice of a reply: its text without control characters and cut to MAX_NOTICE_CHARS,
    // and its link, which must be an http or https address; both empty when either is missing
    // or the link is not such an address.
    static Notice parseAnswer(const std::string& reply);
    static bool isWebLink(const std::string& url);

  private:
    void answered();

    AnswerHandler onAnswer_;
    platform::URLLoader loader_;
};
