#pragma once

#include <filesystem>

namespace game_test {

// A small stand-in for the game's asset pack: every picture the shell's screens and dialogs
// show, as flat-coloured PNGs of plausible sizes (sizes decide where taps land), and every
// sound as a short MP3 header stream (lengths decide when one-shots end). Written once per
// test program into a temporary folder; tests that need missing art use an empty folder.
const std::filesystem::path& artPackRoot();

// An asset root with no files at all.
const std::filesystem::path& emptyAssetRoot();

}  // namespace game_test
