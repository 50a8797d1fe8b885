/*
 * Runs a bar of tool pages laid side by side on one strip node, with a row of dots and a side bar
 * that slides in and out. build() makes the nodes the rest works on, so it comes first. A turn
 * goes through turnTo(), which sends the side bar away, slides the strip and ends in
 * pageSwitched(). Drags, spring backs and jumps move the same strip, and each goes through
 * stopStripMove() first. The owner follows turns and touch changes through hooks, which may be
 * left empty.
 */
#include "game/ui/PagedToolBar.h"

#include <algorithm>

#include <cmath>

#include "engine/actions/Actions.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"

namespace ui {
namespace {

// Tag of every strip move, so that a new one can stop the one running.
constexpr int kStripMoveTag = 0x5B1D;
constexpr engine::Color3B kGrey{166, 166, 166};

}  // namespace

PagedToolBar::PagedToolBar(ToolBarLayout layout, ToolBarHooks hooks)
    : layout_(std::move(layout)), hooks_(std::move(hooks)) {}

void PagedToolBar::build(engine::Node& layer) {
    pageWidth_ = MultiRes::windowSize().width;
    bottomBar_ = engine::Node::create();
    bottomBar_->setName("ToolsBar");  // how test players find the bar and its page
    layer.addChild(bottomBar_, layout_.stripZ);
    for (int i = 1; i <= layout_.pageCount; ++i) {
        // A page without its picture still exists (tools go on it), but has no size to hit.
        engine::Ref<engine::Node> page = Art::sprite(layout_.pagePicture);
        if (!page) page = engine::Node::create();
        MultiRes::doMultiResAverage(page.get());
        page->setAnchorPoint({0.5f, 0.5f});
        // In reference units page 1 is centred at 320 and page 2 at 960, one screen width further
        // right.
        page->setPosition(MultiRes::getMultiResStretch(320 + 640.0f * float(i - 1), layout_.pageY));
        // Hides the picture but keeps its box, which contains() tests.
        page->setOpacity(0);
        bottomBar_->addChild(page, 0, i);
        pages_.push_back(page);
    }
    currentPage_ = 1;

    sideBarNode_ = engine::Node::create();
    sideBarNode_->setPosition(MultiRes::getMultiResX(layout_.sideBarHiddenX), 0);
    layer.addChild(sideBarNode_, layout_.sideBarZ);

    pageIndicator_ = engine::Node::create();
    layer.addChild(pageIndicator_, layout_.dotsZ);
    // Centred on the reference screen's middle, whatever the number of pages.
    float firstDotX = 320 - layout_.dotSpacing * float(layout_.pageCount - 1) / 2;
    for (int i = 0; i < layout_.pageCount; ++i) {
        auto dot = Art::sprite(layout_.dotPicture);
        if (!dot) continue;
        dot->setColor(kGrey);
        // With 3 pages and a spacing of 30 the dots stand at 290, 320 and 350.
        dot->setPosition(
            MultiRes::getMultiResStretch(firstDotX + layout_.dotSpacing * float(i), layout_.dotsY));
        MultiRes::doMultiResAverage(dot.get());
        pageIndicator_->addChild(dot, 10);
        pageDots_.push_back(dot);
    }
    tintDot(1, true);
}

// --- pages ---

bool PagedToolBar::contains(engine::Vec2 p) const {
    // The page's box is in the strip's space, so the point is converted to it and the test holds
    // wherever the strip has slid.
    engine::Node* current = currentPageNode();
    return current && current->boundingBox().contains(bottomBar_->convertToNodeSpace(p));
}

float PagedToolBar::liftLine() const {
    return MultiRes::getMultiResY(layout_.pageY);
}

Swipe PagedToolBar::swipeBetween(float startX, float endX) const {
    // Positive when the finger went left. With a scaled turn distance of 100, going from 300 to
    // 180 gives 120 and the next page; exactly 100 also turns.
    const float travel = startX - endX;
    const float turn = MultiRes::getMultiResX(layout_.turnDistance);
    if (travel >= turn) return Swipe::NextPage;
    if (travel <= -turn) return Swipe::PreviousPage;
    return Swipe::SpringBack;
}

void PagedToolBar::showNextPage() {
    if (isPageSwitching_ || currentPage_ >= layout_.pageCount) return;
    turnTo(currentPage_ + 1, "mfx/swipe left.mp3");
}

void PagedToolBar::showPrevPage() {
    if (isPageSwitching_ || currentPage_ <= 1) return;
    turnTo(currentPage_ - 1, "mfx/swipe right.mp3");
}

void PagedToolBar::turnTo(int next, const char* sound) {
    // The side bar leaves even in the middle of its own slide.
    isSideBarMoving_ = false;
    // hideSubItemsBar() does nothing while the moving flag is set, which is why it was cleared
    // just above.
    hideSubItemsBar();
    // Called while currentPage_ is still the page being left; turnStarted comes after the change,
    // with the slide already begun.
    if (hooks_.turnStarting) hooks_.turnStarting(currentPage_, next);
    isPageSwitching_ = true;
    setTouchEnabled(false);
    previousPage_ = currentPage_;
    currentPage_ = next;
    // Cut to a whole number: with a width of 640.5, page 2 slides to -640.
    float x = std::trunc(stripXOf(currentPage_));
    runStripMove(engine::sequence({engine::moveTo(layout_.turnSeconds, {x, 0}),
                                   engine::callFunc([this] { pageSwitched(); })}));
    Sfx::playsoundeffect(sound, false);
    if (hooks_.turnStarted) hooks_.turnStarted(currentPage_);
}

void PagedToolBar::pageSwitched() {
    // Cleared before the hook runs: a hook that moves the strip reaches stopStripMove(), which
    // would otherwise call this method again.
    isPageSwitching_ = false;
    // When the layout asks for it, arriving at the last page leaves touches off.
    if (!layout_.lastPageTakesNoTouches || currentPage_ != layout_.pageCount) setTouchEnabled(true);
    tintDot(previousPage_, false);
    tintDot(currentPage_, true);
    if (hooks_.pageSwitched) hooks_.pageSwitched(currentPage_);
}

void PagedToolBar::showPage(int number) {
    if (!page(number)) return;
    // Comes before the new number is stored, so a turn cut short reports the page it was going to,
    // not this one.
    stopStripMove();
    currentPage_ = number;
    bottomBar_->setPosition(stripXOf(number), 0);
}

engine::Node* PagedToolBar::page(int number) const {
    if (number < 1 || number > int(pages_.size())) return nullptr;
    return pages_[size_t(number - 1)].get();
}

float PagedToolBar::stripXOf(int number) const {
    // Page 1 is at 0; with a width of 640, page 3 is at -1280.
    return -pageWidth_ * float(number - 1);
}

// --- strip moves ---

void PagedToolBar::setBackBottomBar() {
    runStripMove(engine::moveTo(layout_.springBackSeconds, {stripXOf(currentPage_), 0}));
}

void PagedToolBar::slideToCurrentPage(double seconds, std::function<void()> done) {
    // If another strip move cuts this one short, `done` is not called.
    runStripMove(engine::sequence(
        {engine::moveTo(seconds, {stripXOf(currentPage_), 0}), engine::callFunc(std::move(done))}));
}

void PagedToolBar::dragTo(float x) {
    // A move still running would go on setting the position against the finger.
    stopStripMove();
    bottomBar_->setPosition(x, bottomBar_->position().y);
}

void PagedToolBar::runStripMove(engine::Ref<engine::Action> move) {
    stopStripMove();
    move->setTag(kStripMoveTag);
    bottomBar_->runAction(std::move(move));
}

void PagedToolBar::stopStripMove() {
    // With no move running there is no turn to end, so pageSwitched() is not called a second time.
    if (!bottomBar_ || !bottomBar_->actionByTag(kStripMoveTag)) return;
    bottomBar_->stopActionByTag(kStripMoveTag);
    // A slide cut short still ends: otherwise touches would stay off and the dots stale.
    if (isPageSwitching_) pageSwitched();
}

// --- side bar ---

engine::Sprite* PagedToolBar::addSideBarPicture(const std::string& path, engine::Vec2 anchor,
                                                float y) {
    sideBarPicture_ = Art::sprite(path);
    if (!sideBarPicture_) return nullptr;
    sideBarPicture_->setAnchorPoint(anchor);
    MultiRes::doMultiResAverage(sideBarPicture_.get());
    // The window's right edge when the side bar stands at 0, so the anchor decides how far the
    // picture reaches in.
    sideBarPicture_->setPosition(pageWidth_, y);
    sideBarNode_->addChild(sideBarPicture_, 3);
    return sideBarPicture_.get();
}

engine::TableView* PagedToolBar::addSideTable(engine::TableViewDataSource& source,
                                              engine::TableViewDelegate& delegate,
                                              engine::Size viewSize, engine::Vec2 at) {
    sideTable_ = engine::TableView::create(&source, viewSize);
    // `at` is a point on the picture, taken through world space to the side bar's node. The
    // picture must therefore be added before the table; without it `at` is not used.
    if (sideBarPicture_) {
        sideTable_->setPosition(
            sideBarNode_->convertToNodeSpace(sideBarPicture_->convertToWorldSpace(at)));
    }
    sideTable_->setDelegate(&delegate);
    sideBarNode_->addChild(sideTable_, 10);
    sideTable_->reloadData();
    return sideTable_.get();
}

void PagedToolBar::showSubItemsBar() {
    // A request made during a slide is dropped, not kept for later.
    if (isSideBarMoving_) return;
    sideBarNode_->setVisible(true);
    slideSideBar(0, true);
    isSideBarShown_ = true;
}

void PagedToolBar::hideSubItemsBar() {
    if (isSideBarMoving_) return;
    slideSideBar(hiddenSideBarX(), false);
    isSideBarShown_ = false;
}

// The layout's distance is the reference screen's; a side bar scaled by the average ratio is
// wider than that distance on screens narrower than 2:3, and would show a strip at the edge.
float PagedToolBar::hiddenSideBarX() const {
    float x = MultiRes::getMultiResX(layout_.sideBarHiddenX);
    for (const auto& child : sideBarNode_->children()) {
        // The bar must move until each visible child's left edge reaches the window's right edge:
        // with a width of 640 and an edge at 420 that takes 220, which wins over a layout distance
        // of 200.
        if (child->isVisible()) x = std::max(x, pageWidth_ - child->boundingBox().minX());
    }
    return x;
}

void PagedToolBar::slideSideBar(float x, bool in) {
    // Also drops the old slide's closing call, which would clear the moving flag while the new
    // slide runs.
    sideBarNode_->stopAllActions();
    auto move = engine::moveTo(layout_.sideBarSeconds, {x, 0});
    auto eased = in ? engine::easeElasticOut(move, layout_.sideBarElasticPeriod)
                    : engine::easeElasticIn(move, layout_.sideBarElasticPeriod);
    sideBarNode_->runAction(
        engine::sequence({eased, engine::callFunc([this] { updateIsSideBarMovingCheck(); })}));
    isSideBarMoving_ = true;
}

void PagedToolBar::updateIsSideBarMovingCheck() {
    // The flag was set when the slide began, so only a bar that has come in makes the sound.
    if (isSideBarShown_) Sfx::playsoundeffect("mfx/bar.mp3", false);
    isSideBarMoving_ = false;
}

// --- dots and touches ---

void PagedToolBar::tintDot(int number, bool current) {
    // There are no dots when their picture does not load, so a valid page number may still have
    // none to tint.
    if (number < 1 || number > int(pageDots_.size())) return;
    pageDots_[size_t(number - 1)]->setColor(current ? engine::Color3B::white() : kGrey);
}

void PagedToolBar::setTouchEnabled(bool enabled) {
    // The bar only passes the wish on; taking or refusing touches is up to the owner.
    if (hooks_.setTouchEnabled) hooks_.setTouchEnabled(enabled);
}

}  // namespace ui
