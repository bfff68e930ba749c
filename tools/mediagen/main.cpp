// Draws and composes every picture, sound and the music of the game.
// Usage: mediagen [art|sound|all] [OUT_DIR] [REVIEW_DIR]
#include "generators.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "all";
    const std::filesystem::path out = argc > 2 ? argv[2] : "src/game/media/files";
    const std::filesystem::path review = argc > 3 ? argv[3] : "build/media-review";
    if (what != "all" && what != "art" && what != "sound") {
        std::fprintf(stderr, "usage: mediagen [art|sound|all] [OUT_DIR] [REVIEW_DIR]\n");
        return 2;
    }
    std::filesystem::create_directories(out);
    std::filesystem::create_directories(review);
    if (what != "sound")
        mediagen::generate_pictures(out, review);
    if (what != "art")
        mediagen::generate_sounds(out, review);
    return 0;
}
