#pragma once
// Review material: every picture on one labelled sheet with its cells outlined.
#include <filesystem>
#include <vector>

#include "art/canvas.h"
#include "art/catalogue.h"

namespace mediagen::art {

struct Painted {
    const PicturePlan* plan;
    Image image;  // as the game decodes it
};

Image contact_sheet(const std::vector<Painted>& pictures);
// A frame of play put together from the pictures, keyed the way a 16-bit screen keys.
Image game_preview(const std::vector<Painted>& pictures);
// Old and new enemy shot side by side on the same frame, over the nebula and over a planet.
Image shot_comparison(const std::vector<Painted>& pictures, const Image& old_shot);
// A title screen and a high-score page the same way.
Image title_preview(const std::vector<Painted>& pictures);

}  // namespace mediagen::art
