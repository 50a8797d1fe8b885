#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableView.h"

namespace ui {

// What a scene's tools bar looks like and how fast it moves. Positions are reference units
// (640 x 960) unless named raw.
struct ToolBarLayout {
    int pageCount = 14;
    // A page is this picture made fully transparent: it has the bar's size and catches hit
    // tests. Page i is centred at (320 + 640 (i - 1), pageY).
    std::string pagePicture;
    float pageY = 70;
    std::string dotPicture = "Makeup/circle.png";
    // The page dots stand in a row at this height, one per page, centred on the screen.
    float dotsY = 10;
    float dotSpacing = 35;
    int stripZ = 10;
    int sideBarZ = 10;
    int dotsZ = 15;
    // The side bar's node stands at (sideBarHiddenX, 0) when hidden, or further right where
    // its contents would still show at this screen's shape; (0, 0) when shown.
    float sideBarHiddenX = 230;
    double turnSeconds = 0.27;
    double springBackSeconds = 0.3;
    double sideBarSeconds = 0.5;
    float sideBarElasticPeriod = 1.5f;
    // Touches stay off once the last page is reached (the makeup scene's way out).
    bool lastPageTakesNoTouches = true;
    // How far a finger must travel along the bar to turn a page.
    float turnDistance = 60;
};

// Where a swipe along the bar leads.
enum class Swipe { NextPage, PreviousPage, SpringBack };

// What the scene does around the bar's own moves.
struct ToolBarHooks {
    // The scene's touch switch: off while a page slides, on when it has ended.
    std::function<void(bool enabled)> setTouchEnabled;
    // A turn from `from` to `to` is about to start (the side bar is already leaving).
    std::function<void(int from, int to)> turnStarting;
    // The strip has started to slide to `page` and its sound has played.
    std::function<void(int page)> turnStarted;
    // A slide has ended on `page` (dots and touches already updated).
    std::function<void(int page)> pageSwitched;
};

// The paged tools bar of a gameplay scene and the side bar that slides in beside it: a strip
// of pages side by side that slides one page width per turn, a row of page dots, and a node
// holding the side bar and its table. The scene owns the sprites it puts on the pages and in
// the side bar; this helper owns the bar's state and every move of the strip and side bar.
//
// Every move of the strip (a turn, a spring-back, a drag, the intro) stops the one running
// before it, so the strip always ends on the page the bar says is current. A slide that is
// cut short still ends as a slide: its pageSwitched runs, so no flag stays set.
//
// Nodes are built by build() and live in the scene graph under the scene's layer; the helper
// keeps counted references. Main thread only.
class PagedToolBar {
public:
    PagedToolBar(ToolBarLayout layout, ToolBarHooks hooks);

    // Adds the strip with its pages (z stripZ), the side bar node (z sideBarZ, hidden
    // position) and the page dots (z dotsZ; page 1 white, the others grey) to `layer`.
    // Page 1 is current.
    void build(engine::Node& layer);

    // Whether scene point `p` lies on the current page's box.
    bool contains(engine::Vec2 p) const;
    // Raw y of the bar's middle: a tool lifted above it has left the bar.
    float liftLine() const;

    // A finger that went from raw x `startX` to `endX`: leftwards by at least the turn
    // distance turns to the next page, rightwards to the previous one, else the bar springs
    // back. The scene then makes the move, since a turn means more to it than the slide.
    Swipe swipeBetween(float startX, float endX) const;

    // Turn one page with a slide; nothing during a slide or at the end of the bar.
    void showNextPage();
    void showPrevPage();
    // The end of every slide.
    void pageSwitched();
    // Page `page` at once, no slide; dots, sounds and flags stay as they are.
    void showPage(int page);

    // The strip back to the current page's place in the spring-back time.
    void setBackBottomBar();
    // The strip to the current page's place in `seconds`, then `done` (the intro slide).
    void slideToCurrentPage(double seconds, std::function<void()> done);
    // The strip follows a finger: placed at raw x at once.
    void dragTo(float x);

    // The side bar's picture in the side bar's node (z 3, scaled by the average ratio),
    // its right edge at the screen's; null without the picture.
    engine::Sprite* addSideBarPicture(const std::string& path, engine::Vec2 anchor, float y);
    // The side table (z 10 in the side bar's node) of `viewSize`, its origin at point `at` of
    // the side bar's picture (where there is one), with its rows loaded.
    engine::TableView* addSideTable(engine::TableViewDataSource& source,
                                    engine::TableViewDelegate& delegate, engine::Size viewSize,
                                    engine::Vec2 at);
    engine::TableView* sideTable() const { return sideTable_.get(); }

    void showSubItemsBar();
    void hideSubItemsBar();
    // Raw x of the side bar's node when hidden: nothing of what it holds shows.
    float hiddenSideBarX() const;
    void updateIsSideBarMovingCheck();

    // The page node of page number `page`; null outside 1 to pageCount.
    engine::Node* page(int page) const;
    int pageCount() const { return layout_.pageCount; }
    int currentPage() const { return currentPage_; }
    int previousPage() const { return previousPage_; }
    engine::Node* currentPageNode() const { return page(currentPage_); }
    // Raw x of the strip when page `page` is centred on the screen.
    float stripXOf(int page) const;
    float pageWidth() const { return pageWidth_; }

    engine::Node* bottomBar() const { return bottomBar_.get(); }
    engine::Node* sideBarNode() const { return sideBarNode_.get(); }
    engine::Node* pageIndicator() const { return pageIndicator_.get(); }
    const std::vector<engine::Ref<engine::Sprite>>& pageDots() const { return pageDots_; }

    bool isPageSwitching() const { return isPageSwitching_; }
    bool isSideBarShown() const { return isSideBarShown_; }
    bool isSideBarMoving() const { return isSideBarMoving_; }
    void setSideBarShown(bool shown) { isSideBarShown_ = shown; }

private:
    void turnTo(int page, const char* sound);
    // Runs `move` on the strip in place of whatever strip move is running.
    void runStripMove(engine::Ref<engine::Action> move);
    void stopStripMove();
    void slideSideBar(float x, bool in);
    void tintDot(int page, bool current);
    void setTouchEnabled(bool enabled);

    ToolBarLayout layout_;
    ToolBarHooks hooks_;
    float pageWidth_ = 0;
    engine::Ref<engine::Node> bottomBar_;
    engine::Ref<engine::Node> sideBarNode_;
    engine::Ref<engine::Node> pageIndicator_;
    std::vector<engine::Ref<engine::Node>> pages_;
    std::vector<engine::Ref<engine::Sprite>> pageDots_;
    engine::Ref<engine::Sprite> sideBarPicture_;
    engine::Ref<engine::TableView> sideTable_;
    int currentPage_ = 1;
    int previousPage_ = 0;
    bool isPageSwitching_ = false;
    bool isSideBarShown_ = false;
    bool isSideBarMoving_ = false;
};

}  // namespace ui
