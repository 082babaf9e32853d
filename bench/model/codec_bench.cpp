// decodeImage and encodeImage run at every load, read, save, print and
// programming; each must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include <random>

#include "model/image_codec.h"

namespace {

kt3::EepromImage sampleImage() {
    std::mt19937 rng(7);
    kt3::EepromImage image;
    for (auto& b : image.bytes()) b = static_cast<std::uint8_t>(rng());
    return image;
}

void BM_DecodeImage(benchmark::State& state) {
    const kt3::EepromImage image = sampleImage();
    kt3::Settings settings;
    for (auto _ : state) {
        kt3::decodeImage(image, settings);
        benchmark::DoNotOptimize(settings);
    }
}
BENCHMARK(BM_DecodeImage)->Unit(benchmark::kMicrosecond);

void BM_EncodeImage(benchmark::State& state) {
    kt3::EepromImage image = sampleImage();
    kt3::Settings settings;
    kt3::decodeImage(image, settings);
    for (auto _ : state) {
        kt3::encodeImage(settings, image);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_EncodeImage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
