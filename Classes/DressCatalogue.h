// The dress-up catalogue: the clothing categories, how many items each has,
// which bones wear them, and the paths of their icons and pictures. A
// category's name is also the name of its button in the category list and,
// except for "dress" (two bones), of the bone that wears it.
#pragma once
#include <string>
#include <vector>

namespace dress {

// Category of a full dress: worn on two bones, it excludes top and bottom.
extern const char* const kDressCategory;
// Bones worn by the top-plus-bottom pair and by the dress's two halves.
extern const char* const kTopBone;
extern const char* const kBottomBone;
extern const char* const kDressBodiceBone;
extern const char* const kDressSkirtBone;

// The categories in list order.
const std::vector<std::string>& categories();
// Items of a category; 0 for a name that is not a category.
int itemCount(const std::string& category);
// "content/dress/<category>/icon/<index>.png".
std::string iconPath(const std::string& category, int index);
// "content/dress/<category>/<index>.png": the picture a single bone wears.
std::string itemPath(const std::string& category, int index);
// "content/dress/<category>/<index>_<half>.png": half 0 on the bodice bone,
// half 1 on the skirt bone.
std::string dressHalfPath(const std::string& category, int index, int half);

}  // namespace dress
