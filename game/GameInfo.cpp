// Placeholder translation unit until the game's first screens land.
namespace game {
const char* kViewName = "GlamParlor";
}
