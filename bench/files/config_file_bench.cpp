// What a technician waits for in "Fichier": a save (written, flushed to the
// disk, renamed), a load (read and decoded), and the listing of a folder by
// the file picker.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/config_file.h"
#include "ui/directory_list.h"

namespace kt3 {
namespace {

namespace fs = std::filesystem;

class Folder {
  public:
    Folder()
        : path_(fs::temp_directory_path() /
                ("kt3-bench-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    std::string at(const std::string& name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string() + "/"; }

  private:
    fs::path path_;
};

EepromImage randomImage() {
    std::mt19937 random(7);
    EepromImage image;
    for (std::uint8_t& b : image.bytes()) b = static_cast<std::uint8_t>(random());
    return image;
}

void BM_SaveConfigFile(benchmark::State& state) {
    Folder folder;
    const EepromImage image = randomImage();
    for (auto _ : state) benchmark::DoNotOptimize(saveConfigFile(folder.at("TEST.KT3"), image));
}
BENCHMARK(BM_SaveConfigFile)->Unit(benchmark::kMillisecond);

void BM_LoadConfigFile(benchmark::State& state) {
    Folder folder;
    saveConfigFile(folder.at("TEST.KT3"), randomImage());
    EepromImage image;
    Settings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadConfigFile(folder.at("TEST.KT3"), image, settings));
}
BENCHMARK(BM_LoadConfigFile)->Unit(benchmark::kMicrosecond);

// A folder of n configurations, as the picker lists it.
void BM_ListFolder(benchmark::State& state) {
    Folder folder;
    for (int i = 0; i < state.range(0); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "POSTE%04d.KT3", (i * 7919) % 10000);
        std::ofstream(folder.at(name)) << "0\r\n";
    }
    for (auto _ : state) {
        DirectoryList list("*.kt3", folder.path(), false);
        benchmark::DoNotOptimize(list.entryCount());
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ListFolder)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt3

BENCHMARK_MAIN();
