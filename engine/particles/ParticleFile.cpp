/*
 * Reads a property list through the current context's files and, on failure, describes the error
 * to callers that passed `error`.
 */
#include "engine/particles/ParticleFile.h"

#include "engine/core/Context.h"
#include "engine/files/Plist.h"

namespace engine {

std::optional<Value> readParticleFile(const std::string& assetPath, std::string* error) {
    PlistError plistError;
    std::optional<Value> root = readPlist(Context::current().files(), assetPath, &plistError);
    if (!root && error) *error = plistError.describe();
    return root;
}

}  // namespace engine
