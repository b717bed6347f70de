#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/SharedObject.h"

namespace {

namespace fs = std::filesystem;
using platform::SharedObject;

// A valid store of about the size given, in a folder of its own, made once: what a player's
// store could become if something kept appending to a record.
class LargeStore {
  public:
    explicit LargeStore(std::size_t bytes) {
        std::string pattern = (fs::temp_directory_path() / "wf-bench-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder_ = pattern;
        nlohmann::json store = {{"levelStatus", nlohmann::json::array()},
                                {"notes", nlohmann::json::array()}};
        for (int level = 0; level < 93; ++level)
            store["levelStatus"].push_back(level % 4);
        // Each note adds its own text and a comma to the whole.
        std::size_t size = store.dump().size();
        for (int note = 0; size < bytes; ++note) {
            nlohmann::json record = {{"note", note}, {"text", "a note the game never wrote"}};
            size += record.dump().size() + 1;
            store["notes"].push_back(std::move(record));
        }
        std::ofstream(folder_ / "BenchSettings.json") << store.dump();
        bytes_ = fs::file_size(folder_ / "BenchSettings.json");
        SharedObject::setFolder(folder_.string());
    }
    ~LargeStore() {
        SharedObject::setFolder("");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    bool ready() const { return bytes_ > 0; }
    double megabytes() const { return double(bytes_) / 1e6; }

  private:
    fs::path folder_;
    std::uintmax_t bytes_ = 0;
};

// The largest store the game reads, with room to spare for a save that adds a little.
constexpr std::size_t LARGEST_READ = SharedObject::MAX_BYTES - SharedObject::LARGE_BYTES;
// A store the game refuses unread.
constexpr std::size_t OVER_THE_LIMIT = SharedObject::MAX_BYTES + SharedObject::LARGE_BYTES;

// Opening reads and checks the whole store once, as every start does.
void BM_LargeStoreOpen(benchmark::State& state) {
    LargeStore store(LARGEST_READ);
    if (!store.ready()) state.SkipWithError("no temporary folder");
    for (auto _ : state) {
        std::shared_ptr<SharedObject> opened = SharedObject::getLocal("BenchSettings");
        if (!opened || opened->data.size() != 2) {
            state.SkipWithError("the store did not open");
            break;
        }
        benchmark::DoNotOptimize(opened);
    }
    state.counters["MB"] = store.megabytes();
}
BENCHMARK(BM_LargeStoreOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// One save writes the whole store and waits for the disk, as the start's single write does.
void BM_LargeStoreSave(benchmark::State& state) {
    LargeStore store(LARGEST_READ);
    std::shared_ptr<SharedObject> opened = SharedObject::getLocal("BenchSettings");
    if (!opened) state.SkipWithError("the store did not open");
    for (auto _ : state) {
        if (!opened || !opened->flush()) {
            state.SkipWithError("the store was not saved");
            break;
        }
    }
    state.counters["MB"] = store.megabytes();
}
BENCHMARK(BM_LargeStoreSave)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps standard error quiet while it lives.
class QuietErrors {
  public:
    QuietErrors() : kept_(std::cerr.rdbuf(nullptr)) {}
    ~QuietErrors() { std::cerr.rdbuf(kept_); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

  private:
    std::streambuf* kept_;
};

// The start with a store over the limit: refused by its size, before a byte of it is read. Each
// refusal logs the same expected line, which would bury the results, so the loop runs quiet.
void BM_OversizedStoreRefused(benchmark::State& state) {
    LargeStore store(OVER_THE_LIMIT);
    if (!store.ready()) state.SkipWithError("no temporary folder");
    std::string fault;
    {
        QuietErrors quiet;
        for (auto _ : state) {
            std::string why;
            std::shared_ptr<SharedObject> opened = SharedObject::getLocal("BenchSettings", &why);
            if (opened || why.find("bytes, more than the") == std::string::npos) {
                fault = opened ? "the store opened" : "refused for another reason: " + why;
                break;
            }
            benchmark::DoNotOptimize(why);
        }
    }
    if (!fault.empty()) state.SkipWithError(fault.c_str());
    state.counters["MB"] = store.megabytes();
}
BENCHMARK(BM_OversizedStoreRefused)->Unit(benchmark::kMicrosecond);

}  // namespace
