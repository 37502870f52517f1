// Texture residency across the game's own scene changes: once a change has
// completed, the cache holds what the running scene shows (the very textures
// its sprites draw, so nothing it shares with the outgoing scene is decoded
// twice) and nothing that only the outgoing scene showed.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "GameFixture.h"
#include "MakeUp.h"
#include "PopUpLayer.h"
#include "Spa.h"
#include "SpaPageControl.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {

// Every cached picture some sprite of the subtree draws.
void shownPictures(Node* node, std::set<Texture2D*>& out) {
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        if (Texture2D* t = sprite->getTexture(); t && !t->getPath().empty()) out.insert(t);
    for (Node* child : node->getChildren()) shownPictures(child, out);
}

class ResidencyTest : public testsupport::GameFixture {};

TEST_F(ResidencyTest, AfterEverySceneChangeTheCacheHoldsWhatTheRunningSceneShows) {
    struct Case {
        const char* what;
        std::function<void(Spa*)> leave;
        const char* next;
        // Whether the spa's own pictures (its erase pictures) must be gone.
        bool spaGone;
    };
    const Case cases[] = {
        {"reset: a new spa shows every picture the old one did",
         [](Spa* spa) {
             spa->showDialog(BaseGameLayer::kDialogReset);
             spa->getResetDialog()->dialogYesClick(nullptr, TouchEventType::ENDED);
         },
         "Spa", false},
        {"home dialog: the home scene",
         [](Spa* spa) {
             spa->showDialog(BaseGameLayer::kDialogHome);
             spa->getHomeDialog()->dialogYesClick(nullptr, TouchEventType::ENDED);
         },
         "Home", true},
        {"next on the shelf's last page: makeup",
         [this](Spa* spa) {
             SpaPageControl* shelf = spa->getPageControl();
             ASSERT_NE(shelf, nullptr);
             shelf->scrollToPage(shelf->getPageCount() - 1);
             stepSeconds(0.5f);
             auto* next = dynamic_cast<ui::Button*>(widget(spa, "public_btn_next"));
             ASSERT_NE(next, nullptr);
             spa->clickCallback(next, TouchEventType::ENDED);
             stepSeconds(1.f);  // the cheer before makeup comes
         },
         "MakeUp", true},
    };
    TextureCache* cache = Director::getInstance()->getTextureCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spa* spa = startLayer<Spa>(2);
        ASSERT_NE(spa, nullptr);
        stepSeconds(0.3f);
        c.leave(spa);
        settle();
        stepFrames(2);
        ASSERT_EQ(runningName(), c.next);

        std::set<Texture2D*> shown;
        shownPictures(Director::getInstance()->getRunningScene(), shown);
        ASSERT_GT(shown.size(), 3u);
        for (Texture2D* t : shown)
            EXPECT_EQ(cache->getTextureForKey(t->getPath()), t) << t->getPath() << ": shown, yet not the cached one";
        // Sprites are not the only holders (brushes and tools keep pictures
        // too), but nothing cached is held by nobody.
        EXPECT_EQ(cache->removeUnusedTextures(), 0u) << "a picture nobody holds outlived the change";
        if (c.spaGone) {
            // The painting program outlives the scene in the program cache;
            // it must not keep the last brush and canvas target with it.
            for (const char* picture : {"content/spa/hubble_bubble_erase.png", "content/spa/mask_1_erase.png",
                                        "content/spa/clamp_erase.png", "solid_brush.png"})
                EXPECT_EQ(cache->getTextureForKey(picture), nullptr) << picture << " is the spa's alone";
        }
    }
}

}  // namespace
