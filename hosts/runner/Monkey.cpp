#include "hosts/runner/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/files/FileIo.h"
#include "engine/files/Plist.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TransitionScene.h"
#include "hosts/common/ReferenceSpace.h"
#include "hosts/runner/MonkeyCoverage.h"
#include "hosts/runner/RunnerSession.h"
#include "hosts/runner/ScriptRunner.h"

namespace runner {
namespace {

using engine::str;

// How far the main menu may grow from its first return to any later one. The menu's own
// animations make and drop nodes, so the bound has some room; a screen that leaked its
// scene would add hundreds.
constexpr size_t kNodeGrowth = 150;
constexpr size_t kTextureGrowth = 24;
// The game time monkey.run declares beyond its own length: the last action may run past it.
constexpr double kSpareSeconds = 60;
// Game time between checks that input is still taken.
constexpr double kInputCheckEvery = 20.0;
// Where a finger rubs a tool over the girl: the band of the screen her face takes at any
// screen shape, in reference units.
constexpr engine::Rect kFaceBand{120, 330, 400, 540};
// A control's place, for counting taps on it: a cell of 40 reference units, so that a button
// that pulses or slides in counts as one.
std::pair<int, int> placeOf(engine::Vec2 p) {
    return {int(std::floor(p.x / 40)), int(std::floor(p.y / 40))};
}
// Taps counted against a control that led from a gameplay scene back to the main menu.
constexpr int kLedHomePenalty = 50;

struct Target {
    engine::Vec2 point;     // reference units
    bool inDialog = false;  // inside an open dialog, which takes every touch while it is open
};

// The nodes of `node`'s tree.
size_t nodeCount(const engine::Node& node) {
    size_t n = 1;
    for (const auto& child : node.children()) n += nodeCount(*child);
    return n;
}

class Monkey {
public:
    Monkey(const MonkeyOptions& options, const CrashGuard::Child& guard)
        : options_(options),
          guard_(guard),
          random_(options.seed),
          player_(
              [setup = setupFor(options)](bool relaunch) mutable {
                  // The lambda keeps one setup and changes only this flag, so each launch has the
                  // same size, seed and folders, and a relaunch appends to the event log.
                  setup.relaunch = relaunch;
                  return RunnerSession::launch(setup);
              },
              options.out) {
        player_.setProgress(guard.progress);
    }

    int play();

private:
    static RunnerSession::Setup setupFor(const MonkeyOptions& o) {
        RunnerSession::Setup setup;
        setup.size = o.size;
        setup.seed = o.seed;
        setup.assets = o.assets;
        setup.out = o.out;
        return setup;
    }

    // Looked up at each use because a relaunch brings a new session with its own context; a
    // reference kept across one would point into the old session.
    engine::Context& context() { return player_.session().host().context(); }
    // Names the last script line written and returns false, so a check can end with `return
    // fail(...)`.
    bool fail(const std::string& message) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptPath().c_str(), line_, message.c_str());
        return false;
    }
    std::string scriptPath() const { return (options_.out / "monkey.run").string(); }

    // Writes one script line, then does it.
    bool emit(const std::string& text);
    void note(const std::string& comment) {
        script_ << "# " << comment << '\n';
        ++line_;
    }
    void watchScenes();
    bool act();
    // Moves that take the game on: the bar's page turned (mostly forwards), a tool of the
    // page worked over the face, a control tapped (those tapped least in this scene first).
    bool swipeBar(const ToolsBarView& bar);
    bool rubTool(const ToolsBarView& bar);
    bool tapControl();
    std::optional<ToolsBarView> toolsBar();
    void summarise(bool held);
    bool afterAction();
    bool checkSettings();
    bool checkMainMenu();
    bool checkInputTaken();

    // Where controls are on screen; with `controlsOnly`, only what must take a tap (enabled
    // menu items of enabled menus, table cells), else tagged nodes too (tools, pages).
    std::vector<Target> targets(bool controlsOnly = false);
    engine::Vec2 anywhere();
    engine::Vec2 within(const engine::Rect& r) {
        return {float(uniform(r.minX(), r.maxX())), float(uniform(r.minY(), r.maxY()))};
    }
    engine::Vec2 somewhere();  // a target most of the time
    double uniform(double a, double b) { return std::uniform_real_distribution<>(a, b)(random_); }
    int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(random_); }
    static std::string at(engine::Vec2 p) { return str(int(p.x), ' ', int(p.y)); }

    MonkeyOptions options_;
    const CrashGuard::Child& guard_;
    std::mt19937 random_;
    ScriptRunner player_;
    std::ofstream script_;
    int line_ = 0;
    uint64_t frames_ = 0;  // game time so far, in frames, over every launch
    double nextInputCheck_ = kInputCheckEvery;
    bool offline_ = false;
    bool menuEntered_ = false;  // a scene change to the main menu since the last check
    uint64_t menuEnteredAt_ = 0;
    std::optional<std::pair<size_t, size_t>> firstMenu_;  // nodes, textures
    MonkeyCoverage coverage_;
    // Taps on each control so far, by scene layer and place.
    std::map<std::tuple<std::string, int, int>, int> controlTaps_;
    int relaunches_ = 0;
    // The last two places tapped as controls in a gameplay scene: when the game goes back to
    // the main menu after them, they are what led there (the settings menu's home and the
    // dialog's yes, which stand alike in both gameplay scenes), and are tapped seldom after.
    std::vector<std::pair<int, int>> lastGameplayControls_;
    std::map<std::pair<int, int>, int> ledHome_;
};

int Monkey::play() {
    script_.open(scriptPath(), std::ios::trunc);
    if (!script_) {
        std::fprintf(stderr, "cannot write %s\n", scriptPath().c_str());
        return 1;
    }
    script_ << "# Monkey play, seed " << options_.seed << ", " << options_.seconds
            << " s of game time. Replay: glamparlor-run monkey.run --out DIR\n"
            << "size " << options_.size.width << ' ' << options_.size.height << "\nseed "
            << options_.seed << "\nmax-time " << std::ceil(options_.seconds) + kSpareSeconds
            << '\n';
    line_ = 4;
    if (!player_.launch()) return 1;
    watchScenes();
    const auto limit = static_cast<uint64_t>(options_.seconds * 60);
    while (frames_ < limit) {
        if (!act() || !afterAction()) {
            summarise(false);
            guard_.reported();
            return 1;
        }
    }
    script_ << "# the end: every check held\n";
    script_.close();
    if (!script_) {
        std::fprintf(stderr, "cannot write %s\n", scriptPath().c_str());
        guard_.reported();
        return 1;
    }
    if (options_.atEnd) options_.atEnd(context());
    summarise(true);
    return 0;
}

void Monkey::summarise(bool held) {
    std::printf("monkey: %.0f s of game time, %d script lines, %d relaunches; %s\n",
                double(frames_) / 60, line_, relaunches_,
                held ? "every check held" : "stopped at a failure");
    std::printf("%s\n", coverage_.visited().c_str());
    std::string missing = coverage_.missing();
    if (!missing.empty()) std::printf("not visited: %s\n", missing.c_str());
    std::fflush(stdout);
}

// The main menu's returns, from the event log's scene records.
void Monkey::watchScenes() {
    context().events().addSink([this](const std::string& line) {
        coverage_.record(line);
        if (line.find("\"kind\":\"scene\"") == std::string::npos) return;
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_discarded() && record.value("layer", "") == "MainMenu") {
            menuEntered_ = true;
            menuEnteredAt_ = frames_;
            for (const auto& place : lastGameplayControls_) ledHome_[place] += kLedHomePenalty;
            lastGameplayControls_.clear();
        }
    });
    // Every frame, so that no page the bar shows for a moment is missed.
    // A page that starts a change of screen (the spa's last) is seen only as the scene leaves.
    context().director().addFrameStartHook([this] {
        engine::Scene* scene = context().director().runningScene();
        if (auto* change = dynamic_cast<engine::TransitionScene*>(scene))
            scene = change->outgoingScene();
        if (scene) coverage_.look(*scene, context().director().windowSize());
    });
}

bool Monkey::emit(const std::string& text) {
    script_ << text << '\n';
    script_.flush();
    ++line_;
    if (!script_) return fail(str("cannot write ", scriptPath()));
    ParseResult parsed = parseScript(text);
    if (!parsed.script || parsed.script->commands.size() != 1)
        return fail(str("the monkey wrote a bad line: ", parsed.error.message));
    Command c = parsed.script->commands.front();
    c.line = line_;
    if (!player_.play(c)) return fail(player_.error().message);
    switch (c.kind) {
        case Command::Kind::Wait:
            frames_ += framesFor(c.seconds);
            break;
        case Command::Kind::Frames:
            frames_ += c.frames;
            break;
        case Command::Kind::Tap:
        case Command::Kind::Key:
            frames_ += 2;
            break;
        case Command::Kind::Drag:
            frames_ += std::max<uint64_t>(framesFor(c.seconds), 1) + 2;
            break;
        default:
            break;
    }
    if (c.kind == Command::Kind::Relaunch) {
        ++relaunches_;
        watchScenes();
    }
    return true;
}

std::vector<Target> Monkey::targets(bool controlsOnly) {
    std::vector<Target> found;
    engine::Scene* scene = context().director().runningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return found;
    engine::Size window = context().director().windowSize();
    auto visit = [&](auto&& self, engine::Node& node, bool inDialog) -> void {
        if (!node.isVisible()) return;
        inDialog = inDialog || node.name() == "DialogHelper";
        auto* item = dynamic_cast<engine::MenuItem*>(&node);
        auto* menu = item ? dynamic_cast<engine::Menu*>(item->parent()) : nullptr;
        bool control = (item && item->isEnabled() && (!menu || menu->isEnabled())) ||
                       dynamic_cast<engine::TableViewCell*>(&node) ||
                       (!controlsOnly && node.tag() > 0);
        if (control && node.parent()) {
            engine::Rect box = node.boundingBox();
            engine::Vec2 world = node.parent()->convertToWorldSpace(
                {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
            engine::Vec2 ref{world.x * host::kReferenceSize.width / window.width,
                             world.y * host::kReferenceSize.height / window.height};
            if (ref.x >= 0 && ref.x <= 640 && ref.y >= 0 && ref.y <= 960)
                found.push_back({ref, inDialog});
        }
        for (const auto& child : node.children()) self(self, *child, inDialog);
    };
    visit(visit, *scene, false);
    return found;
}

engine::Vec2 Monkey::anywhere() {
    return {float(uniform(0, 640)), float(uniform(0, 960))};
}

engine::Vec2 Monkey::somewhere() {
    std::vector<Target> all = targets();
    // Two times in ten a random point is used even when there are targets. The empty test comes
    // first because below(0) has no valid range.
    if (all.empty() || below(10) < 2) return anywhere();
    return all[size_t(below(int(all.size())))].point;
}

std::optional<ToolsBarView> Monkey::toolsBar() {
    engine::Scene* scene = context().director().runningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return std::nullopt;
    auto bar = findToolsBar(*scene, context().director().windowSize());
    if (!bar || bar->page == 0) return std::nullopt;
    return bar;
}

// Along the bar's foot, below the tools, as a player turns the page.
bool Monkey::swipeBar(const ToolsBarView& bar) {
    int y = int(bar.box.minY() + bar.box.size.height * 0.25f);
    bool forwards = below(10) < 8;
    int from = forwards ? 520 : 120, to = forwards ? 120 : 520;
    return emit(str("drag ", from, ' ', y, ' ', to, ' ', y, ' ', uniform(0.2, 0.4)));
}

// A tool of the current page (a tagged node inside the bar) dragged to the face and rubbed
// there, then lifted.
bool Monkey::rubTool(const ToolsBarView& bar) {
    std::vector<Target> tools;
    for (const Target& t : targets()) {
        if (bar.box.contains(t.point) && std::fabs(t.point.x - bar.box.midX()) > 1) {
            tools.push_back(t);
        }
    }
    if (tools.empty()) return tapControl();
    engine::Vec2 from = tools[size_t(below(int(tools.size())))].point;
    if (!emit("down " + at(from)) || !emit("frames 1")) return false;
    for (int moves = 3 + below(10); moves > 0; --moves) {
        if (!emit("move " + at(within(kFaceBand))) || !emit(str("frames ", 1 + below(4))))
            return false;
        if (player_.hasEnded()) return true;
    }
    engine::Vec2 last = within(kFaceBand);
    return emit("move " + at(last)) && emit("frames 1") && emit("up " + at(last)) &&
           emit("frames 1");
}

bool Monkey::tapControl() {
    std::vector<Target> controls = targets(true);
    if (controls.empty()) return emit("tap " + at(somewhere()));
    // An open dialog's buttons are the only controls that answer until it closes.
    if (std::any_of(controls.begin(), controls.end(), [](const Target& t) { return t.inDialog; }))
        std::erase_if(controls, [](const Target& t) { return !t.inDialog; });
    // Weighted 1 / (1 + taps)^2, so that a control never tried is soon tried.
    std::vector<double> weights;
    double sum = 0;
    const bool gameplay = coverage_.layer() == "Makeup" || coverage_.layer() == "Spa";
    for (const Target& t : controls) {
        std::pair<int, int> place = placeOf(t.point);
        int taps = controlTaps_[{coverage_.layer(), place.first, place.second}] +
                   (gameplay ? ledHome_[place] : 0);
        weights.push_back(1.0 / double((1 + taps) * (1 + taps)));
        sum += weights.back();
    }
    double pick = uniform(0, sum);
    size_t chosen = 0;
    while (chosen + 1 < controls.size() && pick >= weights[chosen]) pick -= weights[chosen++];
    engine::Vec2 p = controls[chosen].point;
    std::pair<int, int> place = placeOf(p);
    ++controlTaps_[{coverage_.layer(), place.first, place.second}];
    if (gameplay) {
        lastGameplayControls_.push_back(place);
        if (lastGameplayControls_.size() > 2)
            lastGameplayControls_.erase(lastGameplayControls_.begin());
    }
    if (!emit("tap " + at(p))) return false;
    // Often a second control at once, as a player taps through a screen that is changing
    // (the final screen's back and the camera while the overlay passes).
    if (below(10) < 4 && !player_.hasEnded())
        return emit(str("wait ", uniform(0.1, 0.8))) && tapControl();
    return true;
}

bool Monkey::act() {
    if (auto bar = toolsBar()) {
        int roll = below(100);
        if (roll < 22) return swipeBar(*bar);
        if (roll < 36) return rubTool(*bar);
        if (roll < 50) return tapControl();
    } else if (below(100) < 40) {
        return tapControl();
    }
    int roll = below(100);
    if (roll < 45) return emit("tap " + at(somewhere()));
    if (roll < 55) return emit("tap " + at(anywhere()));
    if (roll < 67)
        return emit(str("drag ", at(somewhere()), ' ', at(anywhere()), ' ', uniform(0.2, 1.0)));
    if (roll < 72) return emit(str("drag ", at(somewhere()), ' ', at(anywhere()), " 0.1"));
    if (roll < 76) {  // a second finger while the first is down
        engine::Vec2 a = somewhere(), b = anywhere();
        return emit("down " + at(a)) && emit("frames 2") && emit("down#1 " + at(b)) &&
               emit("frames 3") && emit("move#1 " + at(anywhere())) && emit("frames 2") &&
               emit("up#1 " + at(b)) && emit("frames 1") && emit("up " + at(a)) && emit("frames 1");
    }
    if (roll < 80) return emit("key back");
    if (roll < 83) return emit("background") && emit("foreground");
    if (roll < 86) return emit("reply unlockItem {}");
    if (roll < 89) {
        offline_ = !offline_;
        return emit(offline_ ? "offline on" : "offline off");
    }
    return emit(str("wait ", uniform(0.1, 2.0)));
}

bool Monkey::afterAction() {
    // The relaunch comes before the checks, since they look into the running session. A menu entry
    // noted up to then is forgotten, so it is not measured against the new launch.
    if (player_.hasEnded()) {
        if (!emit("relaunch")) return false;
        menuEntered_ = false;
    }
    if (!checkSettings()) return false;
    if (!checkMainMenu()) return false;
    if (double(frames_) / 60 >= nextInputCheck_) {
        // Advanced from the time it was due, not from now, so the checks stay due at 20, 40, 60
        // seconds however long an action ran.
        nextInputCheck_ += kInputCheckEvery;
        return checkInputTaken();
    }
    return true;
}

bool Monkey::checkSettings() {
    std::filesystem::path file = options_.out / "settings.plist";
    engine::ReadError readError;
    auto bytes = engine::readWholeFile(file, engine::kMaxPlistBytes, &readError);
    // A file that does not exist passes; any other read error fails the run.
    if (!bytes) return readError.missing ? true : fail("settings: " + readError.message);
    engine::PlistError error;
    auto value = engine::parsePlist(*bytes, file.string(), &error);
    if (!value || !value->isMap())
        return fail("the settings file does not read back whole: " + error.describe());
    return true;
}

// Once the menu has stood a second after a return (its fade done), its nodes and textures.
bool Monkey::checkMainMenu() {
    // At 60 frames a second this is two seconds: an entry stamped at frame 600 is looked at from
    // frame 720 on.
    if (!menuEntered_ || frames_ < menuEnteredAt_ + 120) return true;
    // Cleared before the scene is examined, so an entry met during a transition is dropped and not
    // tried again.
    menuEntered_ = false;
    engine::Scene* scene = context().director().runningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return true;
    size_t nodes = nodeCount(*scene), textures = context().textures().size();
    if (!firstMenu_) {
        firstMenu_ = {nodes, textures};
        note(str("the main menu: ", nodes, " nodes, ", textures, " textures"));
        return true;
    }
    // Compared with the first return and not the previous one, so small growth adds up over many
    // returns. From 400 nodes, 550 passes and 551 fails.
    if (nodes > firstMenu_->first + kNodeGrowth || textures > firstMenu_->second + kTextureGrowth)
        return fail(str("the main menu holds ", nodes, " nodes and ", textures,
                        " textures; at its first return ", firstMenu_->first, " and ",
                        firstMenu_->second));
    return true;
}

// Every finger is up; after five seconds a tap on a visible control must be claimed.
bool Monkey::checkInputTaken() {
    if (!emit("wait 5")) return false;
    if (player_.hasEnded()) return true;
    engine::InputDispatcher& input = context().input();
    // Collected after the wait, so the positions are current, and without the merely tagged nodes,
    // which need not claim a tap.
    std::vector<Target> all = targets(true);
    if (all.empty() || !input.touchesEnabled()) return true;  // a screen without controls
    engine::Vec2 p = all[size_t(below(int(all.size())))].point;
    if (!emit("down " + at(p)) || !emit("frames 1")) return false;
    // Read while the finger is still down, since lifting it would end the touch being looked for.
    // A game that ended on the tap counts as having taken it.
    bool taken = player_.hasEnded() || input.activeTouchCount() > 0;
    if (!emit("up " + at(p)) || !emit("frames 1")) return false;
    if (!taken) return fail(str("input is stuck: a tap on a control at ", at(p), " was not taken"));
    return true;
}

}  // namespace

int playMonkey(const MonkeyOptions& options, const CrashGuard::Child& guard) {
    Monkey monkey(options, guard);
    return monkey.play();
}

}  // namespace runner
