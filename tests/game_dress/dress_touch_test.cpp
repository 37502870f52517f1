// What the dress-up scene does besides dressing, on three screen shapes:
// the little dresses on the clothes rail swing when tapped, and the share
// screen shows the girl larger so her made-up face reads in the photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DressFixture.h"
#include "DressCatalogue.h"
#include "HangingDress.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "ui/ZKGridView.h"

using namespace eng;

namespace {

struct Shape {
    int w, h;
};
const Shape kShapes[] = {{1080, 1920}, {1200, 1200}, {1080, 2520}};

// The world rectangle of a node's content.
Rect worldBox(const Node* node) {
    const Size s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

using DressTouchTest = DressFixture;

TEST_F(DressTouchTest, RailDressesHangEdgeToEdgeAndSwingWhenTapped) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        startGameEngine(shape.w, shape.h);
        Dress* dress = runDress(3);
        ASSERT_NE(dress, nullptr);
        settle();
        const std::vector<HangingDress*>& rail = dress->getRailDresses();
        ASSERT_FALSE(rail.empty());
        Director* director = Director::getInstance();
        const float left = director->getVisibleOrigin().x;
        const float right = left + director->getVisibleSize().width;
        float covered = left;  // the rail is hung without a gap up to here
        HangingDress* middle = nullptr;
        for (HangingDress* d : rail) {
            const Rect box = worldBox(d);
            if (box.origin.x <= covered + 40) covered = std::max(covered, box.origin.x + box.size.width);
            if (box.origin.x < (left + right) / 2 && box.origin.x + box.size.width > (left + right) / 2) middle = d;
        }
        EXPECT_GE(covered, right) << "the rail is bare towards the right";
        ASSERT_NE(middle, nullptr);

        // A tap on the girl's skirt moves no rail dress.
        const AffineTransform skirt = bone(dress, "dress2")->getWorldTransform();
        tap(skirt.tx, skirt.ty);
        for (HangingDress* d : rail) EXPECT_FALSE(d->isSwinging());

        // A tap on a rail dress swings it on its hook, with a rustle, and it
        // comes to rest; its neighbours stay still.
        const Vec2 hook = middle->convertToWorldSpace(Vec2(middle->getContentSize().width / 2, middle->getContentSize().height));
        const size_t rustles = countEffects(HangingDress::kSwingSound);
        tapNode(middle);
        stepSeconds(0.1f);
        EXPECT_TRUE(middle->isSwinging());
        EXPECT_GT(std::abs(middle->getRotation()), 2.f);
        EXPECT_EQ(countEffects(HangingDress::kSwingSound), rustles + 1);
        const Vec2 hookNow = middle->convertToWorldSpace(Vec2(middle->getContentSize().width / 2, middle->getContentSize().height));
        EXPECT_LT(hook.distance(hookNow), 0.5f) << "it swings about its hook";
        for (HangingDress* d : rail) {
            if (d != middle) {
                EXPECT_FALSE(d->isSwinging());
            }
        }
        stepSeconds(1.5f);
        EXPECT_FALSE(middle->isSwinging());
        EXPECT_FLOAT_EQ(middle->getRotation(), 0.f);
    }
}

// The world box of the picture a bone shows (centred on the bone).
Rect displayBox(Bone* bone) {
    const AffineTransform t = bone->getWorldTransform();
    const Size s = bone->getDisplayRenderNode()->getContentSize();
    const float w = s.width * std::hypot(t.a, t.b), h = s.height * std::hypot(t.c, t.d);
    return Rect(t.tx - w / 2, t.ty - h / 2, w, h);
}

TEST_F(DressTouchTest, ShareScreenShowsTheGirlLargerWithHerHeadInView) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        startGameEngine(shape.w, shape.h);
        Dress* dress = runDress(2);
        ASSERT_NE(dress, nullptr);
        settle();
        // A floor-length gown: its hem is the lowest point of the look.
        dress->dressCallback(button(dress->getRootWidget(), dress::kDressCategory), ui::TouchEventType::ENDED);
        stepSeconds(0.2f);
        Node* firstGown = nullptr;
        for (Node* n : dress->getItemGrid()->getMenu()->getChildren())
            if (!firstGown && dynamic_cast<MenuItem*>(n)) firstGown = n;
        ASSERT_NE(firstGown, nullptr);
        tapNode(firstGown);
        stepSeconds(0.3f);
        Bone* face = bone(dress, "make");
        Bone* hair = bone(dress, "hair");
        ASSERT_TRUE(face && hair);
        // (A bone's picture is placed by the bone's world transform.)
        auto faceWidth = [&] {
            const AffineTransform t = face->getWorldTransform();
            return face->getDisplayRenderNode()->getContentSize().width * std::hypot(t.a, t.b);
        };
        const float dressing = faceWidth();

        ASSERT_TRUE(dress->nextStep());
        stepSeconds(1.f);
        // Half as large again where the screen is tall enough; a square
        // screen has room for a little less with the whole look in view.
        EXPECT_GE(faceWidth(), dressing * (shape.h > shape.w ? 1.4f : 1.25f))
            << "the face is no larger on the share screen";
        // The crown under the top of the screen, the face well inside it.
        Director* director = Director::getInstance();
        const float bottom = director->getVisibleOrigin().y;
        const float top = bottom + director->getVisibleSize().height;
        // The soles, the shoes and the gown's hem above the bottom edge.
        for (const char* name : {"model", "shoes", dress::kDressSkirtBone}) {
            EXPECT_GE(displayBox(bone(dress, name)).getMinY(), bottom) << name << " cut off at the bottom";
        }
        const AffineTransform h = hair->getWorldTransform();
        EXPECT_LE(h.ty + hair->getDisplayRenderNode()->getContentSize().height / 2 * std::hypot(h.c, h.d), top);
        const float faceY = face->getWorldTransform().ty;
        EXPECT_GT(faceY, bottom + (top - bottom) / 2) << "the face sits in the upper half";
        EXPECT_LT(faceY, top - 100);

        dress->shareCallback(button(dress->getShareLayout(), "public_btn_back"), ui::TouchEventType::ENDED);
        stepSeconds(1.f);
        EXPECT_NEAR(faceWidth(), dressing, 0.01f) << "back to dressing, she stands as before";
    }
}

}  // namespace
