/*
 * Exercises the asset checker on small files written for the purpose: through checkAsset, through
 * the built checker program run in a shell, and through the schema and content helpers by
 * themselves. The fixture makes a fresh folder for each of its tests, and the tests add to it or
 * overwrite what is there. A reason string carries the verdict: empty means accepted, otherwise a
 * test looks for a telling part of it. checkAsset is given a relative name alone, so a Context
 * rooted at the folder must exist first. The last test also runs the game's own catalogue loader
 * over the same files and requires both to agree.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSurface.h"
#include "game/catalogue/CatalogueBuilder.h"
#include "game/catalogue/CatalogueKeys.h"
#include "hosts/check/AssetCheck.h"
#include "hosts/check/ContentKind.h"

namespace fs = std::filesystem;

namespace {

// A small asset tree with one good and one bad file of each kind.
class AssetCheckTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders;
        // the removal below clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("asset-check-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Makeup");
        // 2 x 2 pixels of four bytes each make the 16 bytes.
        engine::Image image{2, 2, std::vector<uint8_t>(16, 255)};
        auto png = engine::encodePng(image);
        write("Makeup/tool.png", std::string(png.begin(), png.end()));
        write("Makeup/look1.png", std::string(png.begin(), png.end()));
        // A PNG has an 8-byte signature and then a 25-byte header chunk, 33 bytes in all. Cut at
        // 30, the file still announces itself as a PNG, so it is the decoding that has to fail.
        write("Makeup/broken.png", std::string(png.begin(), png.begin() + 30));
        // The value that is no integer stands on the fourth line of the text; the tests look for
        // that number in the reason.
        write("bad.plist",
              "<plist>\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>\n</plist>\n");
        // The texture is named without its folder. There is no tool.png at the root, so the
        // particle file passes only if the name is looked up beside the file itself.
        write("Makeup/spark.plist", particle("tool.png"));
        // Well formed in itself: the fault lies in the picture it names, which is not written.
        write("Makeup/nopicture.plist", particle("gone.png"));
        // A count of 2 with the prefix "Makeup/look" asks for look1.png and look2.png, and only
        // the first was written above. Everything else the entry names exists, so look2.png is the
        // one thing to report.
        write("MakeupItemsList.plist",
              "<plist><array><dict>"
              "<key>Item Code</key><integer>110</integer>"
              "<key>Page Number</key><integer>3</integer>"
              "<key>Applier Name</key><string>Makeup/tool.png</string>"
              "<key>Subitems Count</key><integer>2</integer>"
              "<key>Subitems Name Prefix</key><string>Makeup/look</string>"
              "<key>Particles Name</key><string>Makeup/spark.plist</string>"
              "</dict></array></plist>");
        write("sound.mp3", mp3(3));
    }
    void TearDown() override { fs::remove_all(root_); }

    // `frames` MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz (417 bytes each), silent.
    static std::string mp3(int frames) {
        // The length follows from the format: 144 * 128000 / 44100 = 417.96, rounded down as the
        // frame has no padding byte.
        std::string frame(417, '\0');
        // The header's last byte is zero, so its length is given. Taken as a C string it would end
        // after three bytes and leave a frame of 416.
        frame.replace(0, 4, "\xFF\xFB\x90\x00", 4);
        std::string out;
        for (int i = 0; i < frames; ++i) out += frame;
        return out;
    }
    // The texture name goes in unescaped, so it must not hold characters such as & or <, which XML
    // reserves.
    static std::string particle(const std::string& texture) {
        return "<plist><dict><key>maxParticles</key><integer>10</integer>"
               "<key>particleLifespan</key><real>1</real>"
               "<key>textureFileName</key><string>" +
               texture + "</string></dict></plist>";
    }
    // Replaces a file of the same name, which the table tests rely on when row after row uses one
    // name. Binary mode keeps picture and sound bytes as they are. The folder must exist already:
    // only the root and Makeup do.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / name, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(AssetCheckTest, EachKindIsCheckedAsTheGameLoadsIt) {
    // The context must come before the first checkAsset, which learns the root from it and not
    // from an argument.
    engine::Context ctx({root_, {}, 1});
    ctx.log().setStderrEnabled(false);
    auto surface = engine::createHeadlessSurface({16, 16});
    ASSERT_TRUE(surface);
    engine::attachSurface(ctx, *surface);

    EXPECT_EQ(assetcheck::checkAsset("Makeup/tool.png"), "");
    EXPECT_EQ(assetcheck::checkAsset("sound.mp3"), "");
    EXPECT_EQ(assetcheck::checkAsset("Makeup/spark.plist"), "");
    // For some refusals the test asks just for a reason, leaving its wording free; where a user
    // needs a certain detail, such as a line number or a file name, it asks for that.
    EXPECT_NE(assetcheck::checkAsset("Makeup/broken.png"), "");
    EXPECT_NE(assetcheck::checkAsset("Makeup/nopicture.plist"), "");
    EXPECT_EQ(assetcheck::checkAsset("nothing.png"), "is missing");
    EXPECT_NE(assetcheck::checkAsset("../escape.png"), "");
    std::string plist = assetcheck::checkAsset("bad.plist");
    EXPECT_NE(plist.find("bad.plist:4"), std::string::npos) << plist;
    // The catalogue names sub-item 2's look, which is not there.
    std::string catalogue = assetcheck::checkAsset("MakeupItemsList.plist");
    EXPECT_NE(catalogue.find("\"Makeup/look2.png\""), std::string::npos) << catalogue;
    // look1.png exists, so naming it would send the user after the wrong file.
    EXPECT_EQ(catalogue.find("look1"), std::string::npos) << catalogue;
}

TEST_F(AssetCheckTest, ProgramPrintsALinePerFileAndFailsOnAnyRefusal) {
    auto run = [&](const std::string& args) {
        // The shell starts in the asset folder, so the arguments are relative to it.
        // GLAM_CHECK_PROGRAM must expand to a string literal, as it is joined to its neighbours at
        // compile time. Standard error is dropped to keep hints out of the compared output.
        std::string cmd = std::string("cd '") + root_.string() + "' && '" GLAM_CHECK_PROGRAM "' " +
                          args + " 2>/dev/null";
        std::string out;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        char buf[512];
        while (pipe && fgets(buf, sizeof buf, pipe)) out += buf;
        // pclose waits for the program and returns a wait status, from which WEXITSTATUS takes the
        // exit code. If the pipe could not be opened, -1 comes out as 255, which matches neither
        // of the codes expected below.
        int status = pipe ? ::pclose(pipe) : -1;
        return std::make_pair(WEXITSTATUS(status), out);
    };
    auto [okStatus, okOut] = run("Makeup/tool.png Makeup/spark.plist");
    EXPECT_EQ(okStatus, 0) << okOut;
    EXPECT_EQ(okOut, "Makeup/tool.png: ok\nMakeup/spark.plist: ok\n");
    // Two of the three files are refused and the status is still 1: it tells that something
    // failed, not how many.
    auto [badStatus, badOut] = run("Makeup/tool.png bad.plist Makeup/broken.png");
    EXPECT_EQ(badStatus, 1);
    EXPECT_NE(badOut.find("Makeup/tool.png: ok\n"), std::string::npos);
    // The name appears twice because the program puts the file before the reason, and a parse
    // error's reason begins with file and line itself.
    EXPECT_NE(badOut.find("bad.plist: bad.plist:4"), std::string::npos) << badOut;
    auto [folderStatus, folderOut] = run("Makeup");
    EXPECT_EQ(folderStatus, 1);
    EXPECT_EQ(folderOut, "Makeup: is a folder, not a file (name the files in it)\n");
}

// Run from elsewhere without --root, most files lie outside the root taken: one hint.
TEST_F(AssetCheckTest, ProgramSuggestsTheRootWhenMostFilesAreMissing) {
    auto check = [&](const std::string& args) {
        // The hint goes to standard error, so that stream is caught in a file, which TearDown
        // removes with the folder. system() returns after the shell has ended, so the file is
        // complete when it is read.
        fs::path err = root_ / "stderr.txt";
        std::string cmd = std::string("cd '") + root_.string() + "/Makeup' && '" +
                          GLAM_CHECK_PROGRAM + "' " + args + " >/dev/null 2>'" + err.string() + "'";
        int status = std::system(cmd.c_str());
        std::ifstream in(err);
        return std::make_pair(WEXITSTATUS(status),
                              std::string(std::istreambuf_iterator<char>(in), {}));
    };
    // The program runs inside Makeup. The two names that climb out of it count as missing and
    // tool.png is found, which makes 2 of 3, enough for the hint.
    auto [status, hint] = check("../MakeupItemsList.plist ../sound.mp3 tool.png");
    EXPECT_EQ(status, 1);
    EXPECT_NE(hint.find("2 of 3 files are missing"), std::string::npos) << hint;
    EXPECT_NE(hint.find("--root DIR"), std::string::npos) << hint;
    // With the root given, names are still taken from the working folder: tool.png is found
    // although it lies in Makeup and not directly under the root.
    auto [rooted, none] = check("--root .. ../sound.mp3 tool.png");
    EXPECT_EQ(rooted, 0);
    EXPECT_EQ(none, "");
}

// ASCII `text` as UTF-16 (little or big endian), with or without its byte-order mark.
std::string utf16(const std::string& text, bool bigEndian, bool marked) {
    std::string out = marked ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    // The braces matter: they list the two characters, whereas std::string('\0', c) would mean
    // zero copies of c. '<' becomes 3C 00 in little endian and 00 3C in big endian. A zero as the
    // other byte is right for ASCII alone.
    for (char c : text) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

// A catalogue of one entry with `body` as its dictionary's keys.
std::string makeupCatalogue(const std::string& body) {
    return "<plist><array><dict>" + body + "</dict></array></plist>";
}

TEST_F(AssetCheckTest, CataloguesAreCheckedAgainstTheirSchema) {
    engine::Context ctx({root_, {}, 1});
    ctx.log().setStderrEnabled(false);
    // The least a makeup entry needs to pass. Rows that append a key to it are therefore judged on
    // that key.
    const std::string good =
        "<key>Item Code</key><integer>110</integer><key>Page Number</key><integer>3</integer>"
        "<key>Applier Name</key><string>Makeup/tool.png</string>";
    struct Case {
        const char* file;
        std::string text;
        const char* problem;  // a part of the reason; empty for none
    };
    // The file's name picks the schema, so the same kind of entry can pass under one name and fail
    // under another. The expected texts also fix how an entry is identified: by its index, plus
    // its Item Code if that is usable ("entry 0 (Item Code 110)"), or else its Name ("entry 0
    // (\"Dress\")"). "Itme Code" is close enough to a known key to earn a suggestion. A point may
    // have spaces inside its braces, and an integer will do for a rotation.
    const Case cases[] = {
        {"MakeupItemsList.plist", makeupCatalogue(good), ""},
        {"MakeupItemsList.plist", "<plist><dict/></plist>",
         "the root is a dictionary, not an array of dictionaries"},
        {"MakeupItemsList.plist",
         "<plist><array><string>a</string><string>b</string></array></plist>",
         "entry 0 is a string, not a dictionary"},
        {"MakeupItemsList.plist", "<plist><array/></plist>", "the root array is empty"},
        {"MakeupItemsList.plist",
         makeupCatalogue("<key>Itme Code</key><integer>110</integer>"
                         "<key>Page Number</key><integer>3</integer>"
                         "<key>Applier Name</key><string>Makeup/tool.png</string>"),
         "unknown key \"Itme Code\" (did you mean \"Item Code\"?)"},
        {"MakeupItemsList.plist", makeupCatalogue(good + "<key>Shiny</key><true/>"),
         "unknown key \"Shiny\""},
        {"MakeupItemsList.plist",
         makeupCatalogue("<key>Item Code</key><string>110</string>"
                         "<key>Page Number</key><integer>3</integer>"
                         "<key>Applier Name</key><string>Makeup/tool.png</string>"),
         "entry 0: \"Item Code\" is a string, not an integer"},
        {"MakeupItemsList.plist",
         makeupCatalogue(good + "<key>Position</key><string>10,20</string>"),
         "entry 0 (Item Code 110): \"Position\" is a string, not a point string \"{x,y}\""},
        {"MakeupItemsList.plist",
         makeupCatalogue(good + "<key>Applier Holding Rotation</key><integer>-20</integer>"
                                "<key>Position</key><string>{ 10.5 , -2 }</string>"),
         ""},
        {"DressingItemsList.plist", makeupCatalogue("<key>Name</key><string>Dress</string>"),
         "entry 0 (\"Dress\"): \"Item Code\" is missing"},
        {"SpaBarItems.plist",
         "<plist><array><array><dict><key>Image</key><string>Makeup/tool.png</string>"
         "<key>Tag</key><integer>1</integer><key>Page Number</key><integer>1</integer>"
         "</dict></array></array></plist>",
         ""},
        {"SpaBarItems.plist",
         "<plist><array><dict><key>Image</key><string>Makeup/tool.png</string></dict></array>"
         "</plist>",
         "group 0 is a dictionary, not an array of dictionaries"},
        {"SpaItems.plist",
         makeupCatalogue("<key>Item Code</key><integer>102</integer>"
                         "<key>Page Number</key><integer>1</integer>"
                         "<key>Maskable</key><string>YES</string>"),
         "\"Maskable\" is a string, not a boolean"},
        {"MakeupEraserList.plist",
         makeupCatalogue("<key>Image Name</key><string>Makeup/tool.png</string>"
                         "<key>Category Code</key><integer>1</integer>"),
         "\"Page Number\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.file, c.text);
        std::string reason = assetcheck::checkAsset(c.file);
        // An empty string's first character is its terminating zero, so this picks the rows that
        // must be refused. The others must give no reason at all.
        if (*c.problem) {
            EXPECT_NE(reason.find(c.problem), std::string::npos) << reason;
        } else {
            EXPECT_EQ(reason, "");
        }
    }
}

// Which keys name files is the schema's to say, per catalogue; keys that are only stored
// ("Patch Name", "Mask Image Name") name nothing the checker must find.
TEST(FilesNamedBy, EveryKeyThatNamesAFileIsFollowedAndNoOther) {
    using engine::Value;
    using Strings = std::vector<std::string>;
    // Assigning by key turns the empty Value into a dictionary; a key given twice would keep its
    // last value.
    auto entry = [](std::initializer_list<std::pair<const char*, Value>> members) {
        Value v;
        for (const auto& [key, value] : members) v[key] = value;
        return v;
    };
    // Wraps one value in an array. The spa bar's catalogue is an array of groups, so its row below
    // uses it twice.
    auto list = [](Value v) { return Value(Value::Vector{std::move(v)}); };
    struct Case {
        const char* file;
        Value catalogue;
        Strings named;
    };
    // In the first row a count of 2 turns "Look/" into Look/1.png and Look/2.png, and "Thumb/"
    // likewise. The changeable applier adds two more under Thumb/Applier/, which the dressing row,
    // without that key, does not get. Expected names are in byte order, capitals before small
    // letters, because the lists are compared element by element.
    const Case cases[] = {
        {"MakeupItemsList.plist",
         list(entry({{"Applier Name", "tool.png"},
                     {"Bottle Name", "bottle.png"},
                     {"Shadow Name", "shadow.png"},
                     {"Particles Name", "spark.plist"},
                     {"Patch Name", "patch.png"},
                     {"Mask Image Name", "mask.png"},
                     {"Subitems Count", 2},
                     {"Subitems Name Prefix", "Look/"},
                     {"Thumbnails Name Prefix", "Thumb/"},
                     {"Is Applier Changable", true}})),
         {"Look/1.png", "Look/2.png", "Thumb/1.png", "Thumb/2.png", "Thumb/Applier/1.png",
          "Thumb/Applier/2.png", "bottle.png", "shadow.png", "spark.plist", "tool.png"}},
        {"DressingItemsList.plist",
         list(entry({{"Applier Name", "dress.png"},
                     {"Particles Name", "spark.plist"},
                     {"Subitems Count", 1},
                     {"Subitems Name Prefix", "Dress/"},
                     {"Thumbnails Name Prefix", "DressThumb/"}})),
         {"Dress/1.png", "DressThumb/1.png", "dress.png", "spark.plist"}},
        {"MakeupEraserList.plist",
         list(entry({{"Image Name", "eraser.png"}, {"Bottle Name", "cream.png"}})),
         {"cream.png", "eraser.png"}},
        {"SpaItems.plist",
         list(entry({{"Name", "foam"}, {"Image", "Spa/foam.png"}})),
         {"Spa/foam.png"}},
        {"SpaBarItems.plist",
         list(list(entry({{"Image", "Spa/tool.png"}, {"Shadow Name", "Spa/shadow.png"}}))),
         {"Spa/shadow.png", "Spa/tool.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto* schema = catalogue::schemaFor(c.file);
        // Stops the test here, since the schema is dereferenced below. The files themselves need
        // not exist: only names are compared.
        ASSERT_NE(schema, nullptr);
        EXPECT_TRUE(assetcheck::isCatalogueName(c.file));
        EXPECT_EQ(assetcheck::filesNamedBy(c.catalogue, *schema), c.named);
    }
    EXPECT_FALSE(assetcheck::isCatalogueName("Makeup/spark.plist"));
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

TEST_F(AssetCheckTest, ContentMustMatchTheNameAndSoundsMustRunToTheirEnd) {
    engine::Context ctx({root_, {}, 1});
    ctx.log().setStderrEnabled(false);
    engine::Image image{2, 2, std::vector<uint8_t>(16, 255)};
    auto pngBytes = engine::encodePng(image);
    std::string png(pngBytes.begin(), pngBytes.end());
    std::string whole = mp3(3);
    // A tag before and after the sound, both to be skipped. The first is a 10-byte ID3 header
    // announcing 4 bytes, then "abcd", 14 in all; the length is given because the header holds
    // zeros. The literal is split because "\x04abcd" would be read as one long hex escape. The
    // last is "TAG" and 125 spaces, the 128 bytes of an ID3v1 tag.
    std::string tagged = std::string(
                             "ID3\x03\x00\x00\x00\x00\x00\x04"
                             "abcd",
                             14) +
                         whole + "TAG" + std::string(125, ' ');
    struct Case {
        const char* file;
        std::string bytes;
        const char* problem;  // a part of the reason; empty for none
    };
    // A whole frame is 417 bytes. Of 500 bytes the second frame gets 83, so it is reported as
    // short at byte 417. 2 * 417 + 2 leaves two bytes, too few even for a frame's 4-byte header,
    // hence "stray". An empty ID3 tag is 10 bytes long, so the search for sound in noise.mp3
    // starts at byte 10. Where name and content disagree, the reason names both kinds if the
    // content is recognised, and just the promised one if not.
    const Case cases[] = {
        {"a.mp3", whole, ""},
        {"tagged.mp3", tagged, ""},
        {"short.mp3", whole.substr(0, 500), "is truncated: frame 2 at byte 417 needs 417 bytes"},
        {"cut.mp3", whole.substr(0, 2 * 417 + 2), "is truncated: 2 stray bytes"},
        {"noise.mp3", std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10) + "hello there",
         "has no MPEG audio frame at byte 10"},
        {"damaged.mp3", whole.substr(0, 417) + std::string(417, 'x'), "is damaged"},
        {"tag-only.mp3", std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10),
         "holds no MPEG audio frames"},
        {"picture.jpg", png, "holds a PNG picture, not a JPEG picture as its name says"},
        {"sound.png", whole, "holds an MP3 stream, not a PNG picture"},
        {"list.plist", png, "holds a PNG picture, not a property list"},
        {"text.png", "just text", "does not hold a PNG picture as its name says"},
        {"Makeup/real.png", png, ""},
        // A property list is checked as one under any name that promises nothing else.
        {"list.xml", plist("<integer>1</integer>"), ""},
        {"broken.xml", plist("<integer>1x</integer>"), "broken.xml:3"},
        {"list.data", plist("<integer>12q</integer>"), "list.data:3"},
        {"notes.txt", "just text", "has an unknown kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.bytes);
        std::string reason = assetcheck::checkAsset(c.file);
        if (*c.problem) {
            EXPECT_NE(reason.find(c.problem), std::string::npos) << reason;
        } else {
            EXPECT_EQ(reason, "");
        }
    }
}

TEST(ContentKind, SniffsByTheFirstBytes) {
    using assetcheck::ContentKind;
    // A literal passed here ends at its first zero byte, so the MP3 header below arrives as the
    // three bytes FF FB 90. Strings made by utf16 keep their zeros, as a std::string carries its
    // length.
    auto sniff = [](std::string_view text) {
        return assetcheck::sniffContent(
            std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    };
    EXPECT_EQ(sniff("\x89PNG\r\n\x1A\n...."), ContentKind::Png);
    EXPECT_EQ(sniff("\xFF\xD8\xFF\xE0"), ContentKind::Jpeg);
    EXPECT_EQ(sniff("\xFF\xFB\x90\x00"), ContentKind::Mp3);
    // A UTF-8 byte-order mark and white space may stand before the declaration.
    EXPECT_EQ(sniff("\xEF\xBB\xBF\n  <?xml version=\"1.0\"?>"), ContentKind::Plist);
    EXPECT_EQ(sniff("<plist version=\"1.0\">"), ContentKind::Plist);
    EXPECT_EQ(sniff("bplist00"), ContentKind::Plist);
    EXPECT_EQ(sniff(""), ContentKind::Unknown);
    // Every encoding the property-list reader takes is told before any binary signature:
    // UTF-16's byte-order mark FF FE would otherwise pass for an MP3 frame's sync word.
    const std::string xml = "<?xml version=\"1.0\"?><plist><true/></plist>";
    for (const std::string& bytes :
         {utf16(xml, false, true), utf16(xml, true, true), utf16(xml, false, false),
          utf16(xml, true, false), utf16(" \n<plist/>", false, true)}) {
        // Prints the bytes escaped, as the marks and zeros would be unreadable in a failure
        // message.
        SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 6)));
        EXPECT_EQ(sniff(bytes), ContentKind::Plist);
    }
    // The other side of that order: UTF-16 text that is no property list falls through to the
    // signatures, where FF FE has the eleven leading one bits of an MPEG sync word.
    EXPECT_EQ(sniff(utf16("just text", false, true)), ContentKind::Mp3);
    // The extension counts in either case, and the folder's name does not.
    EXPECT_EQ(assetcheck::kindForName("Dir/Plist.XML"), ContentKind::Plist);
    EXPECT_EQ(assetcheck::kindForName("photo.JPEG"), ContentKind::Jpeg);
    // An unknown extension gives no kind at all, not ContentKind::Unknown, so a caller can tell
    // that the name promises nothing.
    EXPECT_FALSE(assetcheck::kindForName("notes.txt"));
}

// The checker and the game's own loader over the same files: what the checker passes, the
// game builds without a word in its log; what it refuses, the game warns about (or would
// draw where nobody sees it). Each row is one catalogue entry.
TEST_F(AssetCheckTest, TheCheckerAndTheGamesLoaderAgree) {
    const std::string code = "<key>Item Code</key><integer>110</integer>";
    const std::string page = "<key>Page Number</key><integer>3</integer>";
    // The tool and its first look, without which the game's loader has nothing to show.
    const std::string tool =
        "<key>Applier Name</key><string>Makeup/tool.png</string>"
        "<key>Subitems Name Prefix</key><string>Makeup/look</string>";
    struct Case {
        const char* name;
        std::string entry;
        bool ok;
    };
    // The bad numbers are well formed as text but fail at different limits. 9223372036854775807 is
    // the largest signed 64-bit integer, too big for an int of 32 bits. 1e39 is above the largest
    // float, about 3.4e38. 5000 is an ordinary float that puts the item out of sight. Page 15 is
    // one past the last page.
    const Case cases[] = {
        {"good", code + page + tool, true},
        {"good, with a point and a count",
         code + page + tool +
             "<key>Subitems Count</key><integer>1</integer>"
             "<key>Position</key><string>{ 320, 480 }</string>",
         true},
        {"a code beyond an int",
         "<key>Item Code</key><integer>9223372036854775807</integer>" + page + tool, false},
        {"a negative count", code + page + tool + "<key>Subitems Count</key><integer>-3</integer>",
         false},
        {"a huge count", code + page + tool + "<key>Subitems Count</key><integer>1000000</integer>",
         false},
        {"page 1e9", code + "<key>Page Number</key><real>1e9</real>" + tool, false},
        {"page -1", code + "<key>Page Number</key><integer>-1</integer>" + tool, false},
        {"page 15 of 14", code + "<key>Page Number</key><integer>15</integer>" + tool, false},
        {"a point of nan and inf",
         code + page + tool + "<key>Position</key><string>{nan, inf}</string>", false},
        {"a point beyond a float",
         code + page + tool + "<key>Position</key><string>{1e39, 0}</string>", false},
        {"a point far off the screen",
         code + page + tool + "<key>Position</key><string>{5000, 0}</string>", false},
        {"a rotation of nan",
         code + page + tool + "<key>Applier Holding Rotation</key><real>nan</real>", false},
    };
    // Made once and attached to each row's context in turn, so it is declared outside the loops to
    // outlive them.
    auto surface = engine::createHeadlessSurface({64, 96});
    ASSERT_TRUE(surface);
    // The encoding must not change the verdict, so the 12 rows run twice, 24 runs in all.
    for (bool asUtf16 : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (asUtf16 ? ", in UTF-16" : ""));
            std::string text = makeupCatalogue(c.entry);
            write("MakeupItemsList.plist", asUtf16 ? utf16(text, false, true) : text);
            // A new context for each row brings a new log. The sink added below refers to this
            // row's `said` and must not be called in a later row, when that vector is gone.
            engine::Context ctx({root_, {}, 1});
            ctx.log().setStderrEnabled(false);
            engine::attachSurface(ctx, *surface);

            auto started = std::chrono::steady_clock::now();
            std::string reason = assetcheck::checkAsset("MakeupItemsList.plist");
            auto took = std::chrono::steady_clock::now() - started;
            EXPECT_EQ(reason.empty(), c.ok) << reason;
            EXPECT_LT(reason.size(), 300u) << "one short line";
            // A count of 1000000 must be turned down by its value; looking for that many files
            // would take far longer.
            EXPECT_LT(took, std::chrono::seconds(5)) << "a count is refused, not walked";

            std::vector<std::string> said;
            // Added after the checker has run, so `said` holds what the loader alone reports. The
            // text is copied because the view need not last beyond the call.
            ctx.log().addSink([&](engine::LogLevel level, std::string_view, std::string_view t) {
                if (level >= engine::LogLevel::Warning) said.emplace_back(t);
            });
            auto layer = engine::Node::create();
            std::vector<engine::Ref<engine::Node>> pages;
            for (int i = 0; i < catalogue::kMakeupBarPages; ++i)
                pages.push_back(engine::Node::create());
            catalogue::MakeupItems items = catalogue::readMakeupItems("MakeupItemsList.plist");
            // Pages count from 1 and the vector from 0: page 3 is pages[2]. A number outside the
            // range gives null, so the loader has to cope with a page that does not exist.
            catalogue::addDefaultItems(items, *layer, [&](int n) -> engine::Node* {
                return n >= 1 && n <= int(pages.size()) ? pages[size_t(n - 1)].get() : nullptr;
            });
            // This holds for the refused rows too: the loader keeps a bad entry and warns, where
            // the checker rejects the file.
            EXPECT_EQ(items.size(), 1u);
            EXPECT_EQ(said.empty(), c.ok) << (said.empty() ? "" : said.front());
        }
    }
}

}  // namespace
