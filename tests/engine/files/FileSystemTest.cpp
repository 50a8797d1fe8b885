#include "engine/files/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>

#include "FilesTestSupport.h"

namespace engine {
namespace {

using testing_files::QuietContext;
using testing_files::readText;
using testing_files::ScratchDir;
using testing_files::writeText;

// A scratch folder holding an asset root and, beside it, a secret the data must not reach:
//   root/Voice overs/1.mp3, root/a/b.txt, root/in -> a (inside), root/out -> ../outside,
//   root/a/up -> ../../outside/secret.txt, outside/secret.txt
class FileSystemTest : public ::testing::Test {
protected:
    // The file system is built before the root exists on disk; the writes below create the
    // folders. They have to come before the links, which need root and root/a to be there.
    // Relative link targets count from the folder that holds the link, so "up" climbs two levels
    // from root/a.
    FileSystemTest() : files_(scratch_ / "root", scratch_ / "save") {
        writeText(scratch_ / "root/Voice overs/1.mp3", "voice");
        writeText(scratch_ / "root/a/b.txt", "bee");
        writeText(scratch_ / "outside/secret.txt", "secret");
        std::filesystem::create_directory_symlink("a", scratch_ / "root/in");
        std::filesystem::create_directory_symlink("../outside", scratch_ / "root/out");
        std::filesystem::create_symlink("../../outside/secret.txt", scratch_ / "root/a/up");
    }

    // Must be declared before files_, whose paths are made from it.
    ScratchDir scratch_;
    QuietContext quiet_;
    FileSystem files_;
};

TEST_F(FileSystemTest, ReadsAssetsWithOddNames) {
    auto bytes = files_.read("Voice overs/1.mp3");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "voice");
    EXPECT_TRUE(files_.exists("Voice overs/1.mp3"));
    EXPECT_EQ(files_.resolve("Voice overs/1.mp3"), scratch_ / "root/Voice overs/1.mp3");
    EXPECT_EQ(files_.resolve("./a//b.txt"), scratch_ / "root/a/b.txt");
    // Going up is allowed as long as the path does not end outside the root.
    EXPECT_EQ(files_.resolve("a/../a/b.txt"), scratch_ / "root/a/b.txt");
    EXPECT_TRUE(files_.read("in/b.txt")) << "a link that stays inside is fine";
    EXPECT_EQ(quiet_.count("files"), 0);
}

// The fixture's file system was made before its folders existed, so it resolves them on every
// call; one made once they exist resolves them then, and one whose root is reached through a
// link compares against where the link leads. All three refuse the same paths.
TEST_F(FileSystemTest, PathsThatLeaveTheRootAreRefusedAndLogged) {
    std::filesystem::create_directory_symlink("root", scratch_ / "root link");
    std::filesystem::create_directory_symlink(".", scratch_ / "root/here");
    const FileSystem madeLater(scratch_ / "root", scratch_ / "root");
    const FileSystem throughLink(scratch_ / "root link", scratch_ / "root link");
    std::string secret = (scratch_ / "outside/secret.txt").string();
    for (const FileSystem* files : {&std::as_const(files_), &madeLater, &throughLink}) {
        SCOPED_TRACE(files->assetRoot().string());
        EXPECT_TRUE(files->read("here/in/b.txt")) << "links that stay inside are fine";
        // The other two write into their asset root, so the same paths leave it.
        const bool writesIntoRoot = files != &files_;
        if (writesIntoRoot) {
            EXPECT_TRUE(files->resolveWritable("here/a/new.jpg"));
        }
        for (std::string path :
             {secret, std::string("/etc/passwd"), std::string("../outside/secret.txt"),
              std::string("a/../../outside/secret.txt"), std::string(".."),
              std::string("a/b.txt/../../.."), std::string("out/secret.txt"), std::string("a/up"),
              std::string("here/out/x.jpg"), std::string(""), std::string("."),
              std::string("a\0b", 3)}) {
            SCOPED_TRACE(path);
            int before = quiet_.count("files", "refused");
            EXPECT_FALSE(files->resolve(path));
            EXPECT_FALSE(files->exists(path));
            EXPECT_FALSE(files->read(path));
            if (writesIntoRoot) {
                EXPECT_FALSE(files->resolveWritable(path));
            }
            EXPECT_EQ(quiet_.count("files", "refused"), before + (writesIntoRoot ? 4 : 3));
        }
    }
    for (const auto& line : quiet_.lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

TEST_F(FileSystemTest, MissingFoldersAndOversizedFilesReadAsMissing) {
    EXPECT_FALSE(files_.exists("nothing.png"));
    EXPECT_FALSE(files_.read("nothing.png"));
    // exists and read together log one line: asking whether a file exists is no error, failing to
    // read it is.
    EXPECT_EQ(quiet_.count("files", "nothing.png"), 1);
    EXPECT_FALSE(files_.read("a")) << "a folder is not a file";
    // The limit is inclusive: "bee" has 3 bytes, so 3 is enough and 2 is not.
    EXPECT_TRUE(files_.read("a/b.txt", 3));
    EXPECT_FALSE(files_.read("a/b.txt", 2));
    EXPECT_EQ(quiet_.count("files", "larger than 2 bytes"), 1);
}

TEST_F(FileSystemTest, WritesIntoTheWritableFolderOnly) {
    std::string text = "jpeg bytes";
    std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    ASSERT_TRUE(files_.write("photos/look 1.jpg", bytes));
    EXPECT_EQ(readText(scratch_ / "save/photos/look 1.jpg"), text);
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "save/photos/look 1.jpg.tmp"));
    EXPECT_EQ(files_.resolveWritable("photos/look 1.jpg"), scratch_ / "save/photos/look 1.jpg");

    // Seen from the save folder this path names a real asset, so the next line checks that its
    // content was not touched.
    EXPECT_FALSE(files_.write("../root/a/b.txt", bytes));
    EXPECT_EQ(readText(scratch_ / "root/a/b.txt"), "bee");
    EXPECT_FALSE(files_.write((scratch_ / "x").string(), bytes));
    EXPECT_FALSE(FileSystem(scratch_ / "root", {}).write("x", bytes)) << "no writable folder";
    // One line for each of the three failed writes: the path going up, the absolute path and the
    // file system without a writable folder.
    EXPECT_EQ(quiet_.count("files", "refused writable"), 3);
}

// A write replaces whatever held the name, without opening it for reading: a pipe (which a
// reader would wait on forever) and a symbolic link are replaced themselves, and the link's
// target is left alone.
TEST_F(FileSystemTest, AWriteReplacesWhatHeldTheNameWithoutReadingIt) {
    const std::string text = "new";
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const std::filesystem::path save = scratch_ / "save";
    writeText(save / "file.jpg", "old");
    ASSERT_EQ(::mkfifo((save / "pipe.jpg").c_str(), 0644), 0);
    writeText(save / "kept.txt", "kept");
    std::filesystem::create_symlink("kept.txt", save / "link.jpg");
    for (const char* name : {"file.jpg", "pipe.jpg", "link.jpg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(files_.write(name, bytes));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(save / name)));
        EXPECT_EQ(readText(save / name), text);
    }
    EXPECT_EQ(readText(save / "kept.txt"), "kept");
}

}  // namespace
}  // namespace engine
