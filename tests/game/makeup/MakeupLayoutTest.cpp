// The makeup scene's bar as a player sees it on screens of three shapes (2:3, 9:16, 3:4):
// the page dots clear of the tools of every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <map>
#include <optional>
#include <string>

#include "engine/files/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace makeup_test {
namespace {

class MakeupLayoutTest : public MakeupFixture, public testing::WithParamInterface<engine::Size> {
protected:
    MakeupLayoutTest() : MakeupFixture(GetParam()) {}

    // Where a sprite shows something (a texel of its picture that is not see-through),
    // tested at a world point. The pictures carry wide transparent margins, so their boxes
    // overlap where nothing a player sees does.
    bool showsAt(const engine::Node& node, engine::Vec2 world) {
        const engine::Image* image = pictureOf(node);
        if (!image) return false;
        engine::Vec2 local = node.convertToNodeSpace(world);
        int x = int(std::floor(local.x)), row = image->height - 1 - int(std::floor(local.y));
        if (x < 0 || row < 0 || x >= image->width || row >= image->height) return false;
        return image->pixels[(size_t(row) * size_t(image->width) + size_t(x)) * 4 + 3] >= 32;
    }

    // How many of a dot's visible texels lie on a tool or a pixel beside it.
    int dotTexelsTouching(const engine::Node& dot, const engine::Node& tool) {
        const engine::Image* image = pictureOf(dot);
        if (!image) return 0;
        int n = 0;
        for (int row = 0; row < image->height; ++row) {
            for (int x = 0; x < image->width; ++x) {
                if (image->pixels[(size_t(row) * size_t(image->width) + size_t(x)) * 4 + 3] < 32)
                    continue;
                engine::Vec2 w =
                    dot.convertToWorldSpace({float(x) + 0.5f, float(image->height - row) - 0.5f});
                bool touches = false;
                for (engine::Vec2 d : {engine::Vec2{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    touches |= showsAt(tool, w + d);
                n += touches;
            }
        }
        return n;
    }

private:
    const engine::Image* pictureOf(const engine::Node& node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (!sprite || !sprite->texture() || sprite->texture()->sourcePath().empty())
            return nullptr;
        const std::string& path = sprite->texture()->sourcePath();
        auto found = pictures_.find(path);
        if (found == pictures_.end()) {
            std::optional<engine::Image> image;
            if (auto bytes = ctx().files().read(path)) image = engine::decodeImage(*bytes);
            found = pictures_.emplace(path, std::move(image)).first;
        }
        return found->second ? &*found->second : nullptr;
    }

    std::map<std::string, std::optional<engine::Image>> pictures_;
};

TEST_P(MakeupLayoutTest, DotsClearOfTheTools) {
    Makeup& m = open();
    // The last page leads to the final screen and holds no tools.
    for (int page = 1; page < m.toolBar().pageCount(); ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        goToPage(page);
        for (const auto& toolNode : m.toolBar().currentPageNode()->children()) {
            if (!toolNode->isVisible()) continue;
            for (size_t i = 0; i < m.toolBar().pageDots().size(); ++i) {
                EXPECT_EQ(dotTexelsTouching(*m.toolBar().pageDots()[i], *toolNode), 0)
                    << "dot " << i + 1 << " touches tool " << toolNode->tag();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeShapes, MakeupLayoutTest,
                         testing::Values(engine::Size{640, 960}, engine::Size{1080, 1920},
                                         engine::Size{768, 1024}));

}  // namespace
}  // namespace makeup_test
