/*
 * Writes a play as a text script: a header, then touches, back-key presses, bridge replies and
 * lifecycle changes, with "frames N" lines for the frames that pass between them. Observers on the
 * input, the bridge and the lifecycle feed line(), which keeps the frame count. The wrapped
 * transport marks when a network check is being forwarded, so that reply() can leave its answer
 * out.
 */
#include "hosts/common/PlayRecorder.h"

#include "engine/app/Lifecycle.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/ValueJson.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "hosts/common/ReferenceSpace.h"

namespace host {
namespace {

// The shortest text that reads back as the same float.
std::string number(float v) {
    return engine::shortestText(v);
}

}  // namespace

// Forwards every message; while it forwards a network check, replies are the check's answer.
class PlayRecorder::Transport : public engine::BridgeTransport {
public:
    // Owns the inner transport, which may be null; messages then go nowhere. It refers back to the
    // recorder, which must outlive any send.
    Transport(PlayRecorder& recorder, std::unique_ptr<engine::BridgeTransport> inner)
        : recorder_(recorder), inner_(std::move(inner)) {}
    void send(const std::string& method, const engine::Value& params) override {
        // The mark holds only during the inner send, so an answer that arrives after it returns is
        // recorded like any other reply.
        recorder_.inNetworkCheck_ = method == "getNetworkStatus";
        if (inner_) inner_->send(method, params);
        recorder_.inNetworkCheck_ = false;
    }

private:
    PlayRecorder& recorder_;
    std::unique_ptr<engine::BridgeTransport> inner_;
};

PlayRecorder::PlayRecorder(engine::Context& context, const std::filesystem::path& file, Start start)
    : context_(context), start_(start), out_(file, std::ios::trunc) {
    context.input().setQueueObserver([this](const auto& event) { input(event); });
    context.bridge().setReplyObserver(
        [this](const std::string& name, const engine::Value& value) { reply(name, value); });
}

// The observers capture this and so must be removed here. The context, and the lifecycle if one
// was followed, must still exist at this point.
PlayRecorder::~PlayRecorder() {
    context_.input().setQueueObserver({});
    context_.bridge().setReplyObserver({});
    if (lifecycle_) lifecycle_->setObserver({});
    line("# the end of the play");
    out_.flush();
}

void PlayRecorder::followLifecycle(engine::Lifecycle& lifecycle) {
    header();
    lifecycle_ = &lifecycle;
    lifecycle.setObserver([this](bool background) { this->lifecycle(background); });
}

void PlayRecorder::header() {
    // Written once, by followLifecycle() or the first line(), whichever comes first; the window
    // size is read at that moment, not at construction.
    if (headerWritten_) return;
    headerWritten_ = true;
    engine::Size size = context_.director().windowSize();
    out_ << "# A play recorded by the desktop program; replay it with glamparlor-run.\n"
         << "size " << size.width << ' ' << size.height << "\nseed " << start_.seed << '\n';
    if (start_.offline) out_ << "offline on\n";
}

std::unique_ptr<engine::BridgeTransport> PlayRecorder::wrapTransport(
    std::unique_ptr<engine::BridgeTransport> inner) {
    return std::make_unique<Transport>(*this, std::move(inner));
}

void PlayRecorder::line(const std::string& text) {
    header();
    uint64_t frame = context_.director().frame();
    // Frames are written as a difference. With written_ at 10, an event in frame 25 puts "frames
    // 15" before its text, and a second event in the same frame adds no frames line.
    if (frame > written_) out_ << "frames " << frame - written_ << '\n';
    written_ = frame;
    out_ << text << '\n';
}

std::string PlayRecorder::point(engine::Vec2 view) const {
    // Scales a view point to the reference size and flips the vertical axis. In a 540 x 960
    // window, (270, 240) becomes half the reference width and three quarters of the reference
    // height.
    engine::Size window = context_.director().windowSize();
    float x = view.x * kReferenceSize.width / window.width;
    float y = kReferenceSize.height - view.y * kReferenceSize.height / window.height;
    return number(x) + ' ' + number(y);
}

void PlayRecorder::input(const engine::InputDispatcher::Event& event) {
    using Kind = engine::InputDispatcher::EventKind;
    if (event.kind == Kind::Key) {
        // Keys other than Back leave no trace in the script.
        if (event.key == engine::KeyCode::Back)
            line(event.pressed ? "key back down" : "key back up");
        return;
    }
    // Finger 0 goes unmarked: its press starts with "down", that of finger 1 with "down#1".
    std::string finger = event.id == 0 ? "" : engine::str("#", event.id);
    // A cancelled finger is lifted where it was: the runner has no cancel of its own.
    const char* verb = event.kind == Kind::Began   ? "down"
                       : event.kind == Kind::Moved ? "move"
                                                   : "up";
    line(engine::str(verb, finger, ' ', point(event.viewPoint)));
}

void PlayRecorder::reply(const std::string& name, const engine::Value& value) {
    if (inNetworkCheck_) return;
    line(engine::str("reply ", name, ' ', engine::toJson(value).dump()));
}

void PlayRecorder::lifecycle(bool background) {
    line(background ? "background" : "foreground");
}

}  // namespace host
