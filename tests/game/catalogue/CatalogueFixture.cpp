/*
 * Sets up a complete headless engine for each test and gives tests short ways to drive it. The
 * constructor makes a scratch folder, a context, an audio recorder and a surface, then runs a
 * scene holding a layer and a page. Tests write their assets under the context's asset root before
 * making the items that load them, and read results back through the event records or the pixel
 * helpers.
 */
#include "CatalogueFixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/files/Plist.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/services/MultiRes.h"
#include "tests/support/ColorNear.h"

namespace catalogue_test {

namespace fs = std::filesystem;
using engine::Color4B;
using engine::Value;

CatalogueFixture::CatalogueFixture(engine::Size surface, fs::path assetRoot) {
    // mkdtemp overwrites the six X's in place, so the template has to be a writable string that
    // ends in them.
    std::string pattern = (fs::temp_directory_path() / "glam-catalogue-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    engine::Context::Config config;
    config.assetRoot = assetRoot.empty() ? root_ : assetRoot;
    config.writableDir = root_ / "writable";
    fs::create_directories(config.writableDir);
    context_ = std::make_unique<engine::Context>(config);
    context_->log().setStderrLevel(engine::LogLevel::Error);
    context_->events().setKeepInMemory(true);
    context_->setAudio(std::make_unique<engine::RecordingAudio>());
    surface_ = engine::createHeadlessSurface(surface);
    if (!surface_) throw std::runtime_error("no headless GL surface");
    engine::attachSurface(*context_, *surface_);
    context_->renderer()->setDeterministic(true);
    // A small surface stands for the reference screen, so that artwork is fitted at scale 1
    // while only what a test reads back is drawn; a phone-sized one is the screen itself.
    if (surface.width < MultiRes::kReferenceWidth) setWindow({640, 960});

    scene_ = engine::Scene::create();
    // Made after the window size is settled, because the layer takes its size from it: 640 x 960
    // for the default surface.
    layer_ = engine::Layer::create(MultiRes::windowSize());
    page_ = engine::Node::create();
    scene_->addChild(layer_);
    scene_->addChild(page_, 10);
    context_->director().runWithScene(scene_);
}

// Nodes are released before the context they ran in, and the context before the surface attached
// to it. Member order alone would destroy surface_ before context_. The folder goes last, and the
// error_code overload keeps a failed removal from throwing out of the destructor.
CatalogueFixture::~CatalogueFixture() {
    scene_.reset();
    layer_.reset();
    page_.reset();
    context_.reset();
    surface_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void CatalogueFixture::setWindow(engine::Size size) {
    context_->director().setWindowSize(size);
}

void CatalogueFixture::quietLog() {
    context_->log().setStderrEnabled(false);
}

void CatalogueFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) context_->director().step(1.0 / 60.0);
}

void CatalogueFixture::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::path file = context_->config().assetRoot / path;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void CatalogueFixture::writePicture(const std::string& path, const engine::Image& image) {
    writeFile(path, engine::encodePng(image));
}

void CatalogueFixture::writeSolid(const std::string& path, int width, int height, Color4B c) {
    writePicture(path, solid(width, height, c));
}

// Builds a 44-byte header and 800 samples by hand. The RIFF size leaves out its own first 8 bytes,
// so it is 36 + 800 = 836. With one channel of one byte per sample, the byte rate equals the
// sample rate.
void CatalogueFixture::writeSound(const std::string& path) {
    const uint32_t rate = 8000, samples = 800;  // 0.1 s of 8-bit mono silence
    std::vector<uint8_t> b;
    auto text = [&b](const char* s) { b.insert(b.end(), s, s + 4); };
    auto u32 = [&b](uint32_t v) {
        // WAVE numbers are little-endian: 836 (0x344) goes out as 44 03 00 00.
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&b](uint16_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); };
    text("RIFF"), u32(36 + samples), text("WAVE");
    text("fmt "), u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    text("data"), u32(samples);
    // 8-bit WAVE samples are unsigned, so silence is the midpoint and not 0.
    b.insert(b.end(), samples, 0x80);
    writeFile(path, b);
}

// At 30 particles a second living 0.1 s each, about 3 are alive at once, well under the limit of
// 8.
void CatalogueFixture::writeParticles(const std::string& path, float duration) {
    Value v;
    v["maxParticles"] = 8;
    v["duration"] = double(duration);
    v["particleLifespan"] = 0.1;
    v["emissionRate"] = 30.0;
    v["startParticleSize"] = 4.0;
    v["finishParticleSize"] = 4.0;
    std::string text = engine::writePlist(v);
    writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

engine::Ref<MakeupItem> CatalogueFixture::makeItem(const Value& e) {
    return makeItem(e, layer_.get(), page_.get());
}

engine::Ref<MakeupItem> CatalogueFixture::makeItem(const Value& e, engine::Node* parent,
                                                   engine::Node* page) {
    auto item = MakeupItem::create(e);
    item->addDefaultItem(parent, page);
    return item;
}

std::vector<engine::EventLog::Record> CatalogueFixture::effects() const {
    return context_->events().recordsOfKind("effect");
}

std::vector<std::string> CatalogueFixture::played() const {
    std::vector<std::string> files;
    for (const auto& r : effects()) {
        if (r.value("action", "") == "play") files.push_back(r.value("file", ""));
    }
    return files;
}

// Starts from an empty map, so entry({}) is still a dictionary and not a null value.
Value entry(std::initializer_list<std::pair<const char*, Value>> pairs) {
    return with(Value(Value::Map{}), pairs);
}

// Changes its own copy, so the caller's base stays as it was; a repeated key keeps its last value.
Value with(Value base, std::initializer_list<std::pair<const char*, Value>> pairs) {
    for (const auto& [key, value] : pairs) base[key] = value;
    return base;
}

engine::Image quadrants(int width, int height, Color4B tl, Color4B tr, Color4B bl, Color4B br) {
    engine::Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With an odd size the middle goes right or down: width 5 has columns 0 and 1 on the
            // left.
            bool left = x < width / 2, top = y < height / 2;
            Color4B c = top ? (left ? tl : tr) : (left ? bl : br);
            uint8_t* p = &image.pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return image;
}

engine::Image solid(int width, int height, Color4B c) {
    return quadrants(width, height, c, c, c, c);
}

// Image rows run down while layer y runs up, hence the flip: at height 64, y 0 reads row 63 and y
// 63 reads row 0. The point has to lie inside the image, as nothing is clamped.
Color4B layerPixel(const engine::Image& image, engine::Vec2 point) {
    int x = int(point.x), row = image.height - 1 - int(point.y);
    const uint8_t* p = &image.pixels[(size_t(row) * size_t(image.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(Color4B a, Color4B e, int tolerance) {
    return glamtest::colorNear(a, e, tolerance);
}

}  // namespace catalogue_test
