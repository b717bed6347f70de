#pragma once

#include <string>
#include <string_view>
#include <vector>

// The credit lines with their markup: "!text" bold, "!" alone the end marker, "@" the switch to
// small text, "" a spacer. makerBlockFirst chooses which of the studio's two maker blocks opens
// the list (the credits draw it at random for every run).
std::vector<std::string> creditsText(bool artBlockFirst);

// The studio's web address as the credits show it: the host without its scheme, or nothing for
// a host that has no pages (the build's placeholder).
std::string creditsWebAddress(std::string_view host);
