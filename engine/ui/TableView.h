#pragma once

#include <map>
#include <vector>

#include "engine/input/InputDispatcher.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

struct Touch;

// A vertical, scrolling list of cells, filled from the top down: row 0 at the top.
//
// The table is a node of its view size (anchor 0, 0); what lies outside that rectangle is
// clipped: by the renderer's clip rectangle (no extra fill) while the table is unturned on its
// target; a turned table draws its rows into a render texture of the view's pixel size and
// shows that, one extra pass over the view a frame. Only the rows in view
// exist as cells; a row that scrolls out gives its cell back for reuse (dequeueCell()) and a row
// that scrolls in asks the data source for one.
//
// Touches (scene-graph priority, swallowed; one finger at a time; only while the table and
// its ancestors are visible): a touch that moves further than the tap slop from where it
// began drags the content, resisting past either end and easing back once released there; a
// touch that never moved that far is a tap and reports the cell under it to the delegate.
//
// The data source and delegate are not owned: they must outlive the table or be cleared
// (usually they are the layer that holds it). Nothing is asked before the first reloadData().
class TableView : public Node {
public:
    static Ref<TableView> create(TableViewDataSource* source, Size viewSize);
    TableView(TableViewDataSource* source, Size viewSize);

    void setDataSource(TableViewDataSource* source) { source_ = source; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    Size viewSize() const { return contentSize(); }
    void setViewSize(Size size);

    // Asks the data source again for the number and sizes of the rows, drops every cell in
    // use into the reuse queue, scrolls back to the top and fills the view anew.
    void reloadData();
    // A cell that left the view, for the data source to refill; null when there is none.
    Ref<TableViewCell> dequeueCell();
    // The cell showing row `index`, or null when that row is not in view.
    TableViewCell* cellAtIndex(size_t index) const;
    size_t cellsInUse() const { return used_.size(); }
    size_t cellsWaitingForReuse() const { return freed_.size(); }

    // Scrolling: the offset is the content's y in the table's space. minOffset() shows the
    // top row at the top of the view; maxOffset() shows the last row at the bottom.
    float contentOffset() const;
    void setContentOffset(float offset);
    float minOffset() const;
    float maxOffset() const;
    float contentHeight() const { return rowTops_.empty() ? 0 : rowTops_.back(); }
    bool isDragging() const { return dragging_; }
    // Whether a finger that began on the table is still down (a tap or a drag to come).
    bool isFollowingFinger() const { return finger_ >= 0; }
    bool isBouncing() const { return bouncing_; }

    // How far (in points) a touch may stray and still count as a tap.
    void setTapSlop(float slop) { tapSlop_ = slop; }
    void setSwallowsTouches(bool swallows) { swallows_ = swallows; }
    // While off, new fingers pass the table by; one it follows goes on to its end.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

    void visit(Renderer& renderer, const VisitState& parent) override;
    void onEnter() override;
    void onExit() override;

    static constexpr float kDefaultTapSlop = 10;
    static constexpr double kBounceSeconds = 0.25;
    // Past either end the content follows the finger by this fraction.
    static constexpr float kOverscrollResistance = 0.5f;

private:
    friend struct TouchHandlers;  // forwards the listener's phases to the members below
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    void cancelled(const Touch& touch);
    void releaseDrag();
    void bounceStep(float dt);
    void stopBounce();

    // Makes the cells in use match the rows in view.
    void layoutCells();
    void recycle(size_t index);
    void showRow(size_t index);
    // The row under a point of the content's space, or kNoIndex.
    size_t rowAt(Vec2 contentPoint) const;
    float clamp(float offset) const;
    // Draws the children cut to the view rectangle: by the renderer's clip when the view is
    // unturned on the target, through a render texture when it is turned.
    void visitClipped(Renderer& renderer, const VisitState& parent);
    void visitThroughTexture(Renderer& renderer, const VisitState& parent);

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Ref<Node> container_;         // holds the cells; its y is the offset
    std::vector<float> rowTops_;  // row i spans [rowTops_[i], rowTops_[i+1]) from the top
    std::vector<float> rowWidths_;
    std::map<size_t, Ref<TableViewCell>> used_;
    std::vector<Ref<TableViewCell>> freed_;

    // Where the listener is, from onEnter to onExit: the dispatcher of the running scene.
    InputDispatcher* input_ = nullptr;
    ListenerId listener_ = 0;
    int finger_ = -1;
    bool dragging_ = false;
    float offsetAtTouch_ = 0;
    float tapSlop_ = kDefaultTapSlop;
    bool swallows_ = true;
    bool touchEnabled_ = true;

    Ref<RenderTexture> clip_;  // only while the table is drawn turned

    bool bouncing_ = false;
    float bounceFrom_ = 0, bounceTo_ = 0;
    double bounceElapsed_ = 0;
};

}  // namespace engine
