// Picture codec speed: decoding the PNGs every screen loads, encoding the saved photo.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/Image.h"

namespace {

// Something like game art: smooth shading, some grain, soft-edged transparency. Flat colour
// would compress to nothing and pure noise not at all; both would flatter or wrong the decoder.
engine::Image artLikePicture(int width, int height) {
    engine::Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    engine::Random random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double u = double(x) / width, v = double(y) / height;
            double dx = u - 0.5, dy = v - 0.5;
            double edge = std::clamp((0.48 - std::sqrt(dx * dx + dy * dy)) * 20, 0.0, 1.0);
            int alpha = int(edge * 255);
            int grain = random.range(-6, 6);
            int r = std::clamp(int(200 * u + 40 * std::sin(v * 9)) + grain, 0, 255);
            int g = std::clamp(int(160 * v + 60 * std::cos(u * 7)) + grain, 0, 255);
            int b = std::clamp(int(120 + 100 * std::sin((u + v) * 5)) + grain, 0, 255);
            uint8_t* p = &image.pixels[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(r * alpha / 255);
            p[1] = uint8_t(g * alpha / 255);
            p[2] = uint8_t(b * alpha / 255);
            p[3] = uint8_t(alpha);
        }
    }
    return image;
}

void BM_PngDecode(benchmark::State& state) {
    static const std::vector<uint8_t> png = engine::encodePng(artLikePicture(1024, 1024));
    for (auto _ : state) {
        auto image = engine::decodePng(png);
        benchmark::DoNotOptimize(image);
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);  // pixels
    state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);

// The photo the player saves: a full portrait screen, opaque.
void BM_JpegEncodePhoto(benchmark::State& state) {
    engine::Image photo = artLikePicture(1080, 1920);
    for (size_t i = 3; i < photo.pixels.size(); i += 4) photo.pixels[i] = 255;
    for (auto _ : state) {
        auto jpeg = engine::encodeJpeg(photo, 90);
        benchmark::DoNotOptimize(jpeg);
    }
    state.SetItemsProcessed(state.iterations() * 1080 * 1920);
}
BENCHMARK(BM_JpegEncodePhoto)->Unit(benchmark::kMillisecond);

}  // namespace
