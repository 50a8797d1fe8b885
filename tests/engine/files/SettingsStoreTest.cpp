/*
 * Exercises SettingsStore against a real file in a scratch folder: values are set in memory,
 * written by flush(), and checked by opening another store on the same path. Opening also tidies
 * up, removing a leftover temporary file and moving contents it cannot use aside under a numbered
 * name. Complaints are counted through the quiet context's log, while sets and flushes are read
 * from its event records. Injected write faults show which state a failed flush leaves on disk.
 */
#include "engine/files/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

#include "FilesTestSupport.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

using testing_files::QuietContext;
using testing_files::readText;
using testing_files::ScratchDir;
using testing_files::writeText;

class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return scratch_ / "settings.plist"; }

    ScratchDir scratch_;
    // The store is not handed this context, yet its log lines and events arrive here, so the
    // counts below depend on it existing while a store is used.
    QuietContext quiet_;
};

TEST_F(SettingsStoreTest, FlushedValuesReadBackTypedAfterReopening) {
    {
        // The inner scope ends this store before the next one opens, so the values checked
        // afterwards can only have come from the file.
        SettingsStore store(file());
        store.setBool("music", true);
        store.setInt("unlocked", -3);
        store.setReal("volume", 0.35);
        // Holds characters that XML must escape, so it comes back unchanged only if writing and
        // reading agree on the escaping.
        store.setString("name", "Ann & <Bo>");
        store.setString("Name", "other");
        EXPECT_EQ(store.getInt("unlocked"), -3) << "readable before any flush";
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store(file());
    EXPECT_TRUE(store.getBool("music"));
    EXPECT_EQ(store.getInt("unlocked"), -3);
    EXPECT_DOUBLE_EQ(store.getReal("volume"), 0.35);
    EXPECT_EQ(store.getString("name"), "Ann & <Bo>");
    EXPECT_EQ(store.getString("Name"), "other") << "keys are case-sensitive";
    EXPECT_FALSE(store.contains("NAME"));
    EXPECT_DOUBLE_EQ(store.getReal("unlocked"), -3.0) << "an integer reads as a real";

    EXPECT_EQ(store.getInt("absent", 9), 9);
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getString("absent", "def"), "def");
    // Absent keys and an integer read as a real are normal use, so neither leaves a line in the
    // log.
    EXPECT_EQ(quiet_.count("settings"), 0);
}

TEST_F(SettingsStoreTest, AKeyOfAnotherTypeReadsTheDefaultAndIsLoggedOnce) {
    SettingsStore store(file());
    store.setString("level", "three");
    store.setReal("volume", 0.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.getInt("level", 1), 1);
        EXPECT_FALSE(store.getBool("level"));
        EXPECT_EQ(store.getString("volume", "x"), "x");
        EXPECT_EQ(store.getInt("volume"), 0) << "a real does not read as an integer";
    }
    // Twelve mismatched reads give four lines, one for each pair of key and requested type:
    // "level" counts twice, as integer and as boolean.
    EXPECT_EQ(quiet_.count("settings"), 4);
    EXPECT_EQ(quiet_.count("settings", "\"level\" is string, read as integer"), 1);
}

TEST_F(SettingsStoreTest, SetsAndFlushesAreRecorded) {
    SettingsStore store(file());
    store.setBool("b", false);
    store.setInt("i", 4);
    store.setReal("r", 1.5);
    store.setString("s", "t");
    ASSERT_TRUE(store.flush());
    const auto& records = quiet_.context().events().records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].dump(), R"({"frame":0,"kind":"setting","key":"b","value":false})");
    EXPECT_EQ(records[1]["value"], 4);
    // Needed beside the line above, because JSON numbers compare by value and 4.0 would equal 4 as
    // well.
    EXPECT_TRUE(records[1]["value"].is_number_integer());
    EXPECT_EQ(records[2]["value"], 1.5);
    EXPECT_EQ(records[3]["value"], "t");
    EXPECT_EQ(records[4].dump(), R"({"frame":0,"kind":"flush"})");
}

// A flush killed before its rename leaves "settings.plist.tmp"; the file itself is whole, and
// the next start reads it and removes the leftover.
TEST_F(SettingsStoreTest, TheLeftoverOfAFlushCutShortIsRemovedAtStart) {
    {
        SettingsStore store(file());
        store.setInt("unlocked", 4);
        ASSERT_TRUE(store.flush());
    }
    std::filesystem::path leftover = file();
    leftover += ".tmp";
    // Cut off inside a tag and without a value, so reading 4 below shows that the leftover was not
    // taken for the settings.
    writeText(leftover, "<plist><dict><key>unlock");
    SettingsStore store(file());
    EXPECT_EQ(store.getInt("unlocked"), 4);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST_F(SettingsStoreTest, InMemoryStoreWritesNothing) {
    // An empty path means no file at all. flush() then still reports success, so callers need no
    // special case.
    SettingsStore store({});
    store.setInt("a", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_TRUE(std::filesystem::is_empty(scratch_.path()));
}

TEST_F(SettingsStoreTest, AFailedWriteLeavesTheLastFlushedFileIntact) {
    SettingsStore store(file());
    store.setInt("round", 1);
    ASSERT_TRUE(store.flush());
    const std::string flushed = readText(file());

    // In each of these steps the new contents have not yet taken the file's name, so the file must
    // keep round 1 byte for byte.
    for (WriteStep failing :
         {WriteStep::CreateTemp, WriteStep::WriteTemp, WriteStep::SyncTemp, WriteStep::Rename}) {
        SCOPED_TRACE(writeStepName(failing));
        // Returning true makes the named step fail; the other steps run as usual.
        store.setWriteFaultForTesting([failing](WriteStep step) { return step == failing; });
        store.setInt("round", 2);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(readText(file()), flushed);
        // Checked before another store opens the file: opening removes a leftover ".tmp" and would
        // hide one that the failed flush had left.
        EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
        EXPECT_EQ(SettingsStore(file()).getInt("round"), 1);
    }
    // One line for each failed flush, counted before the folder sync fault below causes another
    // failure.
    EXPECT_EQ(quiet_.count("settings", "not saved"), 4);

    // After the rename the new state is in place; a failed folder sync still reports
    // failure, and the next flush writes again.
    store.setWriteFaultForTesting([](WriteStep step) { return step == WriteStep::SyncDir; });
    EXPECT_FALSE(store.flush());
    // An empty function takes the fault away. The value is not set again, so the following flush
    // has to write although nothing changed since the failed one.
    store.setWriteFaultForTesting({});
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(file()).getInt("round"), 2);
}

struct CorruptCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::string contents;
};

class SettingsCorrupt : public SettingsStoreTest,
                        public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SettingsCorrupt, IsKeptAsideAndTheStoreStartsEmpty) {
    writeText(file(), GetParam().contents);
    // Takes the first number, so the store has to move on to ".corrupt-2" and leave this older
    // copy as it is.
    writeText(file().string() + ".corrupt-1", "an older one");
    {
        SettingsStore store(file());
        // Nothing is salvaged: the truncated case does hold the start of a value for "a", yet the
        // store begins without that key.
        EXPECT_FALSE(store.contains("a"));
        EXPECT_EQ(store.getInt("a", -1), -1);
        EXPECT_EQ(quiet_.count("settings", "kept it as " + file().string() + ".corrupt-2"), 1);
        store.setInt("a", 5);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(readText(file().string() + ".corrupt-1"), "an older one");
    // The copy is the original byte for byte, so whatever was in it can still be recovered by
    // hand.
    EXPECT_EQ(readText(file().string() + ".corrupt-2"), GetParam().contents);
    EXPECT_EQ(SettingsStore(file()).getInt("a"), 5);
}

// The cases fail at different depths: no contents, no plist at all, one cut off inside a closing
// tag, a well-formed one with the wrong root, and a dictionary whose integer is not a number.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsCorrupt,
    ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"Garbage", "\x01\x02garbage\xff"},
                      CorruptCase{"Truncated", "<plist><dict><key>a</key><integer>4</inte"},
                      CorruptCase{"RootIsNotADictionary", "<plist><array/></plist>"},
                      CorruptCase{"BadValue", "<dict><key>a</key><integer>x</integer></dict>"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideToo) {
    // A folder cannot be read as a file, but it can be renamed as a whole. That frees the name,
    // and the flush below can then put a regular file there.
    std::filesystem::create_directory(file());  // not a regular file
    SettingsStore store(file());
    EXPECT_TRUE(std::filesystem::is_directory(file().string() + ".corrupt-1"));
    store.setBool("x", true);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(SettingsStore(file()).getBool("x"));
}

TEST(SettingsAtApplicationEnd, TheEngineFlushesTheStore) {
    ScratchDir scratch;
    {
        Context::Config config;
        // The context's own store keeps "settings.plist" in this folder, which is where the last
        // check looks for it.
        config.writableDir = scratch.path();
        QuietContext quiet(config);
        quiet.context().settings().setInt("coins", 12);
        // Nothing here calls flush() itself: ending the director has to do it, and exactly once.
        quiet.context().director().end();
        EXPECT_EQ(quiet.context().events().recordsOfKind("flush").size(), 1u);
    }
    EXPECT_EQ(SettingsStore(scratch / "settings.plist").getInt("coins"), 12);
}

}  // namespace
}  // namespace engine
