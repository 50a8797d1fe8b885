#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Easing.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr const char* kBounceTimer = "table-view-bounce";

}  // namespace

Ref<TableView> TableView::create(TableViewDataSource* source, Size viewSize) {
    return makeRef<TableView>(source, viewSize);
}

TableView::TableView(TableViewDataSource* source, Size viewSize) : source_(source) {
    setContentSize(viewSize);
    container_ = Node::create();
    addChild(container_);
}

void TableView::setViewSize(Size size) {
    setContentSize(size);
    setContentOffset(clamp(contentOffset()));
}

// --- cells ---

void TableView::reloadData() {
    stopBounce();
    while (!used_.empty()) recycle(used_.begin()->first);
    rowTops_.assign(1, 0);
    rowWidths_.clear();
    size_t rows = source_ ? source_->numberOfCells(*this) : 0;
    for (size_t i = 0; i < rows; ++i) {
        Size s = source_->cellSizeAt(*this, i);
        rowTops_.push_back(rowTops_.back() + s.height);
        rowWidths_.push_back(s.width);
    }
    container_->setContentSize({viewSize().width, contentHeight()});
    setContentOffset(minOffset());
}

Ref<TableViewCell> TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    Ref<TableViewCell> cell = std::move(freed_.back());
    freed_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t index) const {
    auto it = used_.find(index);
    return it == used_.end() ? nullptr : it->second.get();
}

void TableView::layoutCells() {
    // The view's span in the content's space, measured from the content's top. Rows are few
    // (tens), so a pass over all of them per scroll step costs less than keeping an index.
    float height = contentHeight();
    float viewTop = height - (viewSize().height - contentOffset());
    float viewBottom = height + contentOffset();
    auto inView = [&](size_t i) { return rowTops_[i + 1] > viewTop && rowTops_[i] < viewBottom; };
    std::vector<size_t> leaving;
    for (const auto& [i, cell] : used_) {
        if (i + 1 >= rowTops_.size() || !inView(i)) leaving.push_back(i);
    }
    for (size_t i : leaving) recycle(i);
    for (size_t i = 0; i + 1 < rowTops_.size(); ++i) {
        if (inView(i) && !used_.contains(i)) showRow(i);
    }
}

void TableView::recycle(size_t index) {
    auto it = used_.find(index);
    if (it == used_.end()) return;
    Ref<TableViewCell> cell = std::move(it->second);
    used_.erase(it);
    cell->index_ = TableViewCell::kNoIndex;
    container_->removeChild(cell.get());
    freed_.push_back(std::move(cell));
}

void TableView::showRow(size_t i) {
    Ref<TableViewCell> cell = source_ ? source_->cellAt(*this, i) : nullptr;
    if (!cell) return;
    std::erase(freed_, cell);  // a data source that made its own cell may still hand one back
    if (cell->parent()) cell->removeFromParent(false);
    cell->index_ = i;
    cell->setAnchorPoint({0, 0});
    cell->setContentSize({rowWidths_[i], rowTops_[i + 1] - rowTops_[i]});
    cell->setPosition({0, contentHeight() - rowTops_[i + 1]});
    used_[i] = cell;
    container_->addChild(cell);
}

size_t TableView::rowAt(Vec2 p) const {
    float fromTop = contentHeight() - p.y;
    for (size_t i = 0; i + 1 < rowTops_.size(); ++i) {
        if (fromTop >= rowTops_[i] && fromTop < rowTops_[i + 1]) {
            return p.x >= 0 && p.x <= rowWidths_[i] ? i : TableViewCell::kNoIndex;
        }
    }
    return TableViewCell::kNoIndex;
}

// --- scrolling ---

float TableView::contentOffset() const {
    return container_->position().y;
}

void TableView::setContentOffset(float offset) {
    container_->setPosition({0, offset});
    layoutCells();
    if (delegate_) delegate_->scrolled(*this);
}

float TableView::minOffset() const {
    return viewSize().height - contentHeight();
}
float TableView::maxOffset() const {
    return std::max(minOffset(), 0.0f);
}
float TableView::clamp(float offset) const {
    return std::clamp(offset, minOffset(), maxOffset());
}

void TableView::releaseDrag() {
    dragging_ = false;
    float target = clamp(contentOffset());
    if (target == contentOffset()) return;
    bouncing_ = true;
    bounceFrom_ = contentOffset();
    bounceTo_ = target;
    bounceElapsed_ = 0;
    schedule([this](float dt) { bounceStep(dt); }, 0, kBounceTimer);
}

void TableView::bounceStep(float dt) {
    bounceElapsed_ += dt;
    // Frames of 1/60 s add up to a hair under or over the length; either way it ends on time.
    bool done = bounceElapsed_ >= kBounceSeconds - 1e-6;
    float t = done ? 1.0f : static_cast<float>(bounceElapsed_ / kBounceSeconds);
    setContentOffset(bounceFrom_ + (bounceTo_ - bounceFrom_) * easing::sineOut(t));
    if (done) stopBounce();
}

void TableView::stopBounce() {
    if (!bouncing_) return;
    bouncing_ = false;
    unschedule(kBounceTimer);
}

// --- touches ---

void TableView::onEnter() {
    Node::onEnter();
    input_ = &runningDirectorOf(*this).input();
    listener_ = input_->addTouchListener(this, TouchHandlers::forwardingTo(this, swallows_));
}

void TableView::onExit() {
    if (input_) input_->removeListener(listener_);
    input_ = nullptr;
    listener_ = 0;
    stopBounce();
    finger_ = -1;
    dragging_ = false;
    Node::onExit();
}

bool TableView::began(const Touch& touch) {
    if (finger_ >= 0 || !touchEnabled_ || !isVisibleInTree()) return false;
    if (!Rect({0, 0}, viewSize()).contains(convertToNodeSpace(touch.location))) return false;
    stopBounce();  // a finger catches the content where it is
    finger_ = touch.id;
    dragging_ = false;
    offsetAtTouch_ = contentOffset();
    return true;
}

void TableView::moved(const Touch& touch) {
    if (touch.id != finger_) return;
    if (!dragging_ && touch.location.distance(touch.startLocation) <= tapSlop_) return;
    dragging_ = true;
    // Distances are taken in the table's space, so a scaled table follows the finger.
    Vec2 now = convertToNodeSpace(touch.location), start = convertToNodeSpace(touch.startLocation);
    float wanted = offsetAtTouch_ + (now.y - start.y);
    float allowed = clamp(wanted);
    setContentOffset(allowed + (wanted - allowed) * kOverscrollResistance);
}

void TableView::ended(const Touch& touch) {
    if (touch.id != finger_) return;
    finger_ = -1;
    if (dragging_) return releaseDrag();
    size_t row = rowAt(container_->convertToNodeSpace(touch.location));
    Ref<TableViewCell> cell(cellAtIndex(row));
    if (cell && delegate_) {
        Ref<TableView> hold(this);  // the delegate may remove the table
        delegate_->cellTouched(*this, *cell);
    }
}

void TableView::cancelled(const Touch& touch) {
    if (touch.id != finger_) return;
    finger_ = -1;
    releaseDrag();
}

// --- drawing ---

void TableView::visit(Renderer& renderer, const VisitState& parent) {
    if (!isVisible()) return;
    visitClipped(renderer, parent);
}

void TableView::visitClipped(Renderer& renderer, const VisitState& parent) {
    VisitState self = stateFor(parent);
    const Affine& m = self.transform;
    // Unturned (scaled or mirrored alike), the view is a box on the target: the renderer's
    // scissor cuts the rows there at no fill beyond their own.
    if (m.b == 0 && m.c == 0) {
        clip_.reset();
        renderer.pushClip(m.applyToRect({{0, 0}, viewSize()}));
        Node::visit(renderer, parent);
        renderer.popClip();
        return;
    }
    visitThroughTexture(renderer, parent);
}

void TableView::visitThroughTexture(Renderer& renderer, const VisitState& parent) {
    // A turned view is no box on the target, so the rows are drawn into a texture of the
    // view and that is drawn turned: a full extra fill of the view each frame. The texture is
    // as many pixels as the view covers on the target, so rows keep their sharpness; `k` is
    // the table's scale there (uneven scales are drawn at the resolution of their mean).
    VisitState self = stateFor(parent);
    const Affine& m = self.transform;
    float k = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    int w = static_cast<int>(std::ceil(viewSize().width * k));
    int h = static_cast<int>(std::ceil(viewSize().height * k));
    if (w <= 0 || h <= 0) return;
    if (!clip_ || clip_->pixelWidth() != w || clip_->pixelHeight() != h) {
        clip_ = RenderTexture::create(renderer.device(), w, h);
        clip_->setAnchorPoint({0, 0});
    }
    // Inside the texture, the table's own space maps to its pixels by scaling alone.
    VisitState inside = parent;
    inside.transform = Affine::scaling(k, k) * parentToNodeTransform();
    clip_->beginWithClear({0, 0, 0, 0});
    Node::visit(renderer, inside);
    clip_->end();
    clip_->setScale(1 / k);
    // Opacity and tint are in the texture already.
    VisitState display = self;
    display.opacity = 255;
    display.color = Color3B::white();
    clip_->visit(renderer, display);
}

}  // namespace engine
