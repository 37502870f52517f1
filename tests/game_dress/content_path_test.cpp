// Content path patterns: every slot filled, in any order, nothing else touched.
#include <gtest/gtest.h>

#include "ContentPath.h"

TEST(ContentPath, FillsSlotsOfEveryPattern) {
    struct Case {
        const char* pattern;
        const char* category;
        int number;
        const char* expected;
    } const kCases[] = {
        {"content/dress/%s/icon/%d.png", "glove", 10, "content/dress/glove/icon/10.png"},
        {"content/makeup/%d.png", "", 3, "content/makeup/3.png"},
        {"content/makeup/%s.png", "lipstick", 0, "content/makeup/lipstick.png"},
        // The number before the category: printf would read the string as an int.
        {"content/%d/%s.png", "hair", 7, "content/7/hair.png"},
        {"content/%s/%s_%d.png", "eye", -1, "content/eye/eye_-1.png"},
        // Anything that is not a slot stays as written.
        {"100%/%x/%", "a", 1, "100%/%x/%"},
        {"", "a", 1, ""},
    };
    for (const Case& c : kCases) EXPECT_EQ(contentPath(c.pattern, c.category, c.number), c.expected) << c.pattern;
    EXPECT_EQ(contentPath(nullptr, "a", 1), "");
}
