// The spa's tools bar on the shared paged bar: seven pages of tools, their shadows and hints,
// the home nodes, what a page turn does (the treatments' parts say what it does to the girl),
// and the side table of the treatment that has one (the fruit).
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "game/catalogue/CatalogueEntries.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/menu/SettingsButton.h"
#include "game/services/Art.h"
#include "game/services/GameFiles.h"
#include "game/services/GameLog.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"
#include "game/spa/Spa.h"
#include "game/ui/ScreenArt.h"
#include "game/ui/SideTableCells.h"

namespace {

constexpr const char* kBarCatalogue = catalogue::kSpaBarCatalogue;

ui::ToolBarLayout spaBarLayout() {
    ui::ToolBarLayout layout;
    layout.pageCount = Spa::kPageCount;
    layout.pagePicture = "Spa/bottombar.png";
    // Above the tools, which stand from the bar's foot to its top on one page or another.
    layout.dotsY = 170;
    return layout;
}

void warn(const std::string& text) {
    GameLog::warning("spa", text);
}

// A fruit's thumbnail at the screen's average scale, or smaller where its cell is lower than
// that, with a little room between two of them.
constexpr float kThumbnailFill = 0.94f;
float thumbnailScale(const engine::Node& thumbnail, engine::Size cell) {
    float height = thumbnail.contentSize().height;
    float fitting = height > 0 ? cell.height * kThumbnailFill / height : 1;
    return std::min(MultiRes::getMultiResAvg(1.0f), fitting);
}

}  // namespace

void Spa::addBars() {
    bottomBarBackground =
        screen_art::sprite("Spa/bottombar.png", screen_art::Fit::Stretch, 0, 0, {0, 0});
    screen_art::addIfPresent(this, bottomBarBackground, 10);

    ui::ToolBarHooks hooks;
    hooks.setTouchEnabled = [this](bool on) { isTouchEnabled = on; };
    hooks.turnStarting = [this](int from, int to) { turnStarting(from, to); };
    hooks.turnStarted = [this](int page) { turnStarted(page); };
    hooks.pageSwitched = [this](int page) { pageSettled(page); };
    toolBar_ = std::make_unique<ui::PagedToolBar>(spaBarLayout(), std::move(hooks));
    toolBar_->build(*this);

    toolBar_->addSideBarPicture("Spa/sidebar.png", {1, 0.5f}, winSize.height / 2);
    hideSubItemsBar();
    addGesture();
}

void Spa::addBarItems() {
    homeLayer = engine::Layer::create(MultiRes::windowSize());
    homeLayer->setName("tool homes");
    addChild(homeLayer, 0);
    homeLayer->setPosition(-500, -500);
    auto list = GameFiles::readPlist(kBarCatalogue);
    if (!list || !list->isVector()) {
        warn(engine::str("'", kBarCatalogue, "' cannot be read as a list: the bar has no tools"));
        return;
    }
    size_t entries = 0;  // counted through the groups
    for (const engine::Value& group : list->asVector()) {
        if (!group.isVector()) {
            warn(engine::str("'", kBarCatalogue, "': a group that is not a list; skipped"));
            continue;
        }
        for (const engine::Value& entry : group.asVector()) {
            catalogue::warnOutOfRange(entry, kBarCatalogue, entries++);
            addBarItem(entry);
        }
    }
}

void Spa::addBarItem(const engine::Value& entry) {
    if (!entry.isMap()) {
        warn(engine::str("'", kBarCatalogue, "': an entry that is not a dictionary; skipped"));
        return;
    }
    auto tool = catalogue::readEntry<catalogue::SpaBarEntry>(entry);
    engine::Node* page = toolBar_->page(tool.pageNumber);
    if (!page) {
        warn(engine::str("bar tool ", tool.tag, ": no page ", tool.pageNumber, "; left out"));
        return;
    }
    toolPages_.emplace(tool.tag, tool.pageNumber);
    if (auto sprite = Art::sprite(tool.image)) {
        sprite->setPosition(tool.position);
        page->addChild(sprite, tool.zOrder, tool.tag);
    }
    if (tool.hasShadow) {
        if (auto shadow = Art::sprite(tool.shadowName)) {
            shadow->setPosition(tool.shadowPosition);
            page->addChild(shadow, 0, spa::shadowTagOf(tool.tag));
        }
    }
    // The home node is made even without a picture: a hint still finds where its tool lives.
    auto node = engine::Node::create();
    node->setPosition(tool.position);
    homeLayer->addChild(node, 0, tool.tag);
}

void Spa::addSubItemsTableView() {
    float avg130 = MultiRes::getMultiResAvg(130), avg514 = MultiRes::getMultiResAvg(514);
    subItemsTable = toolBar_->addSideTable(*this, *this, {avg130, avg514}, {120, 90});
    toolBar_->sideBarNode()->setPosition(toolBar_->hiddenSideBarX(), 0);
}

void Spa::showPage(int page) {
    if (!toolBar_->page(page)) {
        warn(engine::str("no bar page ", page, " to show"));
        return;
    }
    toolBar_->showPage(page);
    settledPage = page;
}

// --- what a turn does ---

void Spa::turnStarting(int from, int /*to*/) {
    for (const Part& t : treatments_) t.part->turnStarting(from);
    removeCurrentMask();
}

void Spa::turnStarted(int page) {
    for (const Part& t : treatments_) t.part->turnStarted(page);
    if (page == toolBar_->pageCount() && settingsButton) {
        if (engine::Menu* next = settingsButton->nextMenu()) next->setVisible(true);
        if (!settingsButton->pressNextButton())
            warn("no next button: the spa cannot be left by the last page");
    }
}

void Spa::pageSettled(int page) {
    settledPage = page;
    for (const Part& t : treatments_) t.part->pageSettled();
}

// --- the side table: the choices of the treatment whose tool opens it ---

spa::SpaTreatment* Spa::tablePart() const {
    for (const spa::SpaTool& tool : spa::allTools())
        if (tool.kind == spa::ToolKind::OpensTable) return treatmentOf(tool);
    return nullptr;
}

size_t Spa::numberOfCells(engine::TableView& /*table*/) {
    spa::SpaTreatment* part = tablePart();
    return part ? size_t(part->choiceCount()) : 0;
}

engine::Size Spa::cellSize(engine::TableView& /*table*/) {
    return {MultiRes::getMultiResX(280), MultiRes::getMultiResY(280)};
}

// The table's height shared by the choices, so that all of them show without scrolling.
engine::Size Spa::cellSizeAt(engine::TableView& table, size_t /*index*/) {
    engine::Size view = table.viewSize();
    size_t cells = std::max<size_t>(numberOfCells(table), 1);
    return {view.width, view.height / float(cells)};
}

engine::Ref<engine::TableViewCell> Spa::cellAt(engine::TableView& table, size_t index) {
    engine::Ref<engine::TableViewCell> cell = ui::emptyCell(table);
    spa::SpaTreatment* part = tablePart();
    auto thumbnail = part ? Art::sprite(part->thumbnailOf(int(index) + 1)) : nullptr;
    if (!thumbnail) return cell;
    engine::Size box = cellSizeAt(table, index);
    thumbnail->setScale(thumbnailScale(*thumbnail, box));
    thumbnail->setAnchorPoint({0.5f, 0.5f});
    thumbnail->setPosition(box.width / 2, box.height / 2);
    cell->addChild(thumbnail);
    return cell;
}

void Spa::cellTouched(engine::TableView& table, engine::TableViewCell& cell) {
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    if (!cell.children().empty()) {
        engine::Node& thumbnail = *cell.children().front();
        ui::bounceThumbnail(thumbnail, thumbnailScale(thumbnail, cellSizeAt(table, cell.index())));
    }
    int choice = int(cell.index()) + 1;
    spa::SpaTreatment* part = tablePart();
    if (part && !part->isChosen(choice)) part->choose(choice);
}
