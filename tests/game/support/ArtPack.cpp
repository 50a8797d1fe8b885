/*
 * Builds throwaway asset folders under the system's temporary directory, so tests can load
 * pictures and sounds without real art. Two tables pair paths with sizes or lengths, and small
 * generators turn each row into PNG or MP3 bytes that are written below a root. The two public
 * functions do this work on their first call and return the same path afterwards. Both register
 * their folder with one shared cleanup object, which deletes the folders at normal program exit.
 */
#include "tests/game/support/ArtPack.h"

#include <unistd.h>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

struct Picture {
    const char* path;
    int width, height;
};

// Sizes in reference units (the art is drawn for the 640 x 960 screen).
constexpr Picture kPictures[] = {
    {"Splash/bg.png", 640, 960},
    {"Splash/logo.png", 400, 200},
    {"Ad/banner.png", 640, 100},
    {"Ad/1.png", 640, 100},
    {"Ad/2.png", 640, 100},
    {"Ad/3.png", 640, 100},
    {"Ad/4.png", 640, 100},
    {"MainMenu/bg.png", 540, 960},
    {"MainMenu/girl.png", 400, 800},
    {"MainMenu/Eyes/e1.png", 215, 86},
    {"MainMenu/Eyes/e2.png", 215, 86},
    {"MainMenu/Eyes/e3.png", 215, 86},
    {"MainMenu/logo.png", 360, 180},
    {"MainMenu/logo1.png", 360, 180},
    {"MainMenu/lowerbar.png", 640, 120},
    {"MainMenu/bar items.png", 600, 100},
    {"MainMenu/play.png", 180, 90},
    {"MainMenu/plays.png", 180, 90},
    {"MainMenu/mfx.png", 80, 80},
    {"MainMenu/mfx-off.png", 80, 80},
    {"MainMenu/sfx.png", 80, 80},
    {"MainMenu/sfx-off.png", 80, 80},
    {"MainMenu/moregames.png", 80, 80},
    {"MainMenu/moregamess.png", 80, 80},
    {"MainMenu/pp.png", 60, 60},
    {"MainMenu/pps.png", 60, 60},
    {"Selection/1.png", 260, 420},
    {"Selection/2.png", 260, 420},
    {"Selection/text.png", 400, 100},
    {"Loading Scene/bg.png", 540, 960},
    {"Loading Scene/Loading1.png", 300, 80},
    {"Loading Scene/Loading2.png", 300, 80},
    {"Loading Scene/Loading3.png", 300, 80},
    {"Loading Scene/Loading4.png", 300, 80},
    {"Dialogs/sheet.png", 640, 960},
    {"Dialogs/exitdialog.png", 500, 400},
    {"Dialogs/ratedialog.png", 500, 400},
    {"Dialogs/restartdialog.png", 500, 400},
    {"Dialogs/watchvideodialog.png", 500, 400},
    {"Dialogs/mainmenudialog.png", 500, 400},
    {"Dialogs/fbdialog.png", 500, 400},
    {"Dialogs/yes.png", 160, 80},
    {"Dialogs/yess.png", 160, 80},
    {"Dialogs/rate.png", 160, 80},
    {"Dialogs/rates.png", 160, 80},
    {"Dialogs/unlocknow.png", 160, 80},
    {"Dialogs/unlocknows.png", 160, 80},
    {"Dialogs/no.png", 160, 80},
    {"Dialogs/nos.png", 160, 80},
    {"btns/settings.png", 72, 72},
    {"btns/settingss.png", 72, 72},
    {"btns/mfx.png", 72, 72},
    {"btns/mfx-off.png", 72, 72},
    {"btns/sfx.png", 72, 72},
    {"btns/sfx-off.png", 72, 72},
    {"btns/home.png", 72, 72},
    {"btns/homes.png", 72, 72},
    {"btns/rate.png", 72, 72},
    {"btns/rates.png", 72, 72},
    {"btns/camera.png", 72, 72},
    {"btns/cameras.png", 72, 72},
    {"btns/fblike.png", 72, 72},
    {"btns/fblikes.png", 72, 72},
    {"btns/next.png", 72, 72},
    {"btns/nexts.png", 72, 72},
    {"btns/back.png", 72, 72},
    {"btns/backs.png", 72, 72},
    {"btns/fcamera.png", 150, 150},
    {"btns/frate.png", 150, 150},
    {"btns/ffblike.png", 150, 150},
    {"btns/rateshadow.png", 140, 40},
    {"btns/fblikeshadow.png", 140, 40},
};

struct Sound {
    const char* path;
    int frames;  // 1152 / 44100 s each, about 26 ms
};

constexpr Sound kSounds[] = {
    {"mfx/btn.mp3", 8},     {"mfx/load.mp3", 120},    {"mfx/menu.mp3", 1200},
    {"mfx/diapop.mp3", 10}, {"mfx/diaclose.mp3", 10}, {"mfx/laugh1.mp3", 40},
    {"mfx/laugh2.mp3", 40}, {"Sounds/tap.mp3", 4},    {"mfx/camera.mp3", 12},
};

// The parent folder is made first because an output stream does not create missing folders. The
// stream is a temporary, so it is closed by the end of its statement and the file can be read on
// return.
void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> flatPng(int width, int height, uint8_t shade) {
    engine::Image image{width, height,
                        std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 255)};
    // Only the first of a pixel's four bytes takes the shade; the other three stay at 255.
    for (size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = shade;
    return engine::encodePng(image);
}

// MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz: only their headers are read.
std::vector<uint8_t> mp3(int frames) {
    std::vector<uint8_t> out;
    for (int i = 0; i < frames; ++i) {
        // 144 * 128000 / 44100 is 417.96, and an unpadded frame drops the fraction, hence 417
        // bytes. With 8 frames the result is 3336 bytes and lasts about 0.21 s.
        std::vector<uint8_t> f(417, 0);
        f[0] = 0xFF, f[1] = 0xFB, f[2] = 0x90;
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

// The process id keeps test programs that run at the same time apart. A folder left by an earlier
// process with the same id is removed, so the caller starts with an empty one.
fs::path freshDir(const char* name) {
    fs::path dir =
        fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

fs::path writePack() {
    fs::path root = freshDir("glam-art-pack");
    // The shade grows by 20 before each picture and wraps at 256: the first gets 60, the tenth
    // 240, the eleventh 4. Neighbouring rows therefore differ, though shades repeat after 64
    // pictures.
    uint8_t shade = 40;
    for (const Picture& p : kPictures)
        writeBytes(root / p.path, flatPng(p.width, p.height, shade += 20));
    for (const Sound& s : kSounds) writeBytes(root / s.path, mp3(s.frames));
    return root;
}

// Removes the folders when the test program ends.
struct Cleanup {
    std::vector<fs::path> dirs;
    ~Cleanup() {
        // The error_code overload keeps a failed deletion from throwing out of a destructor, which
        // would end the program.
        std::error_code ignored;
        for (const auto& d : dirs) fs::remove_all(d, ignored);
    }
};

Cleanup& cleanup() {
    static Cleanup c;
    return c;
}

}  // namespace

const fs::path& artPackRoot() {
    // The lambda runs once, on the first call, so later callers share the folder and must not
    // change its files.
    static const fs::path root = [] {
        fs::path r = writePack();
        cleanup().dirs.push_back(r);
        return r;
    }();
    return root;
}

const fs::path& emptyAssetRoot() {
    static const fs::path root = [] {
        fs::path r = freshDir("glam-no-art");
        cleanup().dirs.push_back(r);
        return r;
    }();
    return root;
}

}  // namespace game_test
