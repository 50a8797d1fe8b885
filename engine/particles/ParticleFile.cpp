/*
 * Loads a particle file's property list and turns the reader's structured error into plain text.
 */
#include "engine/particles/ParticleFile.h"

#include "engine/files/Plist.h"

namespace engine {

std::optional<Value> readParticleFile(const FileSystem& files, const std::string& assetPath,
                                      std::string* error) {
    PlistError plistError;
    std::optional<Value> root = readPlist(files, assetPath, &plistError);
    // The reason is optional; failure itself shows in the empty result.
    if (!root && error) *error = plistError.describe();
    return root;
}

}  // namespace engine
