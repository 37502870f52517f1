// Fixture for the dress-up scene: the game fixture with a dress-up scene
// running on the real content pack, its buttons found anywhere under a node
// and the pictures its bones show named by content path.
#pragma once
#include <string>

#include "Dress.h"
#include "GameFixture.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"

class DressFixture : public testsupport::GameFixture {
protected:
    // Runs a new dress-up scene and returns its layer (null on failure).
    Dress* runDress(int model = 1) { return startLayer<Dress>(model); }
    static Dress* runningDress() { return dynamic_cast<Dress*>(runningLayer()); }

    // The first button with the name anywhere under a node.
    static eng::ui::Button* button(eng::Node* node, const std::string& name) {
        if (!node) return nullptr;
        if (auto* w = dynamic_cast<eng::ui::Widget*>(node)) {
            return dynamic_cast<eng::ui::Button*>(eng::ui::Helper::seekWidgetByName(w, name));
        }
        for (eng::Node* child : node->getChildren()) {
            if (eng::ui::Button* found = button(child, name)) return found;
        }
        return nullptr;
    }
    static eng::Bone* bone(Dress* dress, const std::string& name) {
        return dress->getDressModel() ? dress->getDressModel()->getBone(name) : nullptr;
    }
    // The texture the bone shows now, or null.
    static eng::Texture2D* boneTexture(Dress* dress, const std::string& name) {
        eng::Bone* b = bone(dress, name);
        auto* sprite = b ? dynamic_cast<eng::Sprite*>(b->getDisplayRenderNode()) : nullptr;
        return sprite ? sprite->getTexture() : nullptr;
    }
    // Content path of a texture loaded from the content ("" for none).
    static std::string picturePath(const eng::Texture2D* t) {
        std::string path = t ? t->getPath() : "";
        const auto& roots = eng::FileUtils::getInstance()->getSearchPaths();
        const std::string root = roots.empty() ? "" : roots.front();
        if (!root.empty() && path.compare(0, root.size(), root) == 0) {
            path = path.substr(root.size());
            if (!path.empty() && path[0] == '/') path = path.substr(1);
        }
        return path;
    }
    // Content path of the picture the bone shows now.
    static std::string bonePicture(Dress* dress, const std::string& name) {
        return picturePath(boneTexture(dress, name));
    }
    // The cached texture of a content picture (loaded if needed).
    static eng::Texture2D* texture(const std::string& path) {
        return eng::Director::getInstance()->getTextureCache()->addImage(path);
    }
};
