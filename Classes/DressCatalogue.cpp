// The dress-up catalogue: the clothing categories, their item counts, the
// bones that wear them and the paths of their icons and pictures.
#include "DressCatalogue.h"

#include "ContentPath.h"

namespace dress {

// A fixed table answers the lookups by category name, while the path builders only fill in
// patterns and check neither the name nor the index.
const char* const kDressCategory = "dress";
const char* const kTopBone = "top";
const char* const kBottomBone = "buttom";
const char* const kDressBodiceBone = "dress1";
const char* const kDressSkirtBone = "dress2";

namespace {

struct Category {
    const char* name;
    int count;
};
// Row order is the order categories() returns, and each name also becomes a folder in the paths,
// so "buttom" must keep this spelling here and in kBottomBone.
const Category kCategories[] = {
    {"hair", 24}, {"top", 12},  {"buttom", 12},  {"dress", 10},
    {"shoes", 18}, {"glove", 11}, {"headwear", 12}, {"bag", 12},
};

std::string format(const char* pattern, const std::string& category, int index) {
    return contentPath(pattern, category, index);
}

}  // namespace

const std::vector<std::string>& categories() {
    // The lambda runs on the first call only; later calls return the same vector, so the reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Category& c : kCategories) v.push_back(c.name);
        return v;
    }();
    return names;
}

int itemCount(const std::string& category) {
    for (const Category& c : kCategories)
        if (category == c.name) return c.count;
    return 0;
}

std::string iconPath(const std::string& category, int index) {
    return format("content/dress/%s/icon/%d.png", category, index);
}

std::string itemPath(const std::string& category, int index) {
    return format("content/dress/%s/%d.png", category, index);
}

std::string dressHalfPath(const std::string& category, int index, int half) {
    // Any half other than 0 selects the second picture: "dress", 3, 1 gives
    // content/dress/dress/3_1.png.
    return format(half == 0 ? "content/dress/%s/%d_0.png" : "content/dress/%s/%d_1.png", category, index);
}

}  // namespace dress
