#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/SharedObject.h"

namespace {

namespace fs = std::filesystem;

// A valid store of about 50 MB in a folder of its own, made once: what a player's store could
// become if something kept appending to a record.
class LargeStore {
  public:
    LargeStore() {
        std::string pattern = (fs::temp_directory_path() / "wf-bench-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder_ = pattern;
        nlohmann::json store = {{"levelStatus", nlohmann::json::array()},
                                {"notes", nlohmann::json::array()}};
        for (int level = 0; level < 93; ++level)
            store["levelStatus"].push_back(level % 4);
        for (int note = 0; note < 950000; ++note)
            store["notes"].push_back({{"note", note}, {"text", "a note the game never wrote"}});
        std::ofstream(folder_ / "BenchSettings.json") << store.dump();
        bytes_ = fs::file_size(folder_ / "BenchSettings.json");
        platform::SharedObject::setFolder(folder_.string());
    }
    ~LargeStore() {
        platform::SharedObject::setFolder("");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    bool ready() const { return bytes_ > 0; }
    double megabytes() const { return double(bytes_) / 1e6; }

  private:
    fs::path folder_;
    std::uintmax_t bytes_ = 0;
};

// Opening reads and checks the whole store once, as every start does.
void BM_LargeStoreOpen(benchmark::State& state) {
    LargeStore store;
    if (!store.ready()) state.SkipWithError("no temporary folder");
    for (auto _ : state) {
        std::shared_ptr<platform::SharedObject> opened =
            platform::SharedObject::getLocal("BenchSettings");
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
    LargeStore store;
    std::shared_ptr<platform::SharedObject> opened =
        platform::SharedObject::getLocal("BenchSettings");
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

}  // namespace
