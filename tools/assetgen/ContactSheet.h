#pragma once

#include <set>
#include <string>

namespace assetgen {

// Writes one PNG showing every picture found in `dir` (or only the named ones) with its cell grid
// and label, for review, each enlarged by `zoom`. Returns the process exit code.
int writeContactSheet(const std::string& dir, const std::string& out,
                      const std::set<std::string>& only, double zoom);

}  // namespace assetgen
