// The makeup palette: the makeup scene's item tables and picture helpers: how many colours or
// items each category's box offers, the pick and use sounds of each
// category, content paths, and swapping the picture a bone shows.
#pragma once
#include <string>
#include <vector>

namespace eng {
class Armature;
}

namespace makeup_items {

// The eye-colour picture ("content/makeup/eye/%d.png") that shows the
// model's own eyes, as her other pictures draw them (0 for an unknown model).
int modelEyeId(int modelId);

// The shelf's categories, in shelf order.
const std::vector<std::string>& categories();
// The categories whose tool paints onto a canvas, in shelf order.
const std::vector<std::string>& paintedCategories();
// The pictures "content/makeup/<category>/<n>.png", n from 0, that the
// category can show: a colour or eye colour per icon; for earrings and
// necklaces an item per icon after picture 0, which shows none.
int pictureCount(const std::string& category);

// Colour or item icons of the category (0 when it has none).
int iconCount(const std::string& category);
// The sound played once when the category is picked, or null.
const char* pickSound(const std::string& category);
// The sound played while the category's tool is used, or null; loops tells
// whether it repeats until the tool is put down.
const char* useSound(const std::string& category, bool* loops);

// A content path from a pattern with "%s" (the category) and/or "%d".
std::string path(const char* pattern, const std::string& category, int number = 0);
std::string path(const char* pattern, int number);

// The bone's current display takes the file's picture. A missing bone, a
// display that is not a picture or a picture that cannot be loaded keeps
// what is shown.
void replaceBonePicture(eng::Armature* armature, const std::string& bone, const std::string& file);

}  // namespace makeup_items
