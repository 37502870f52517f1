// Shared helpers of the UI tests: a fixture whose search paths include a
// folder of plain-colour test pictures written at start, a running scene to
// put widgets in, and recorders for widget events.
#pragma once
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/app/Director.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

namespace uitest {

// Writes a w×h PNG of one colour; false when it could not be written.
inline bool writePicture(const std::string& path, int w, int h, eng::Color4B c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    auto* image = new eng::Image();
    bool ok = image->initWithRawData(px.data(), w, h) && image->saveToPng(path);
    image->release();
    return ok;
}

class UiFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        preparePictures();
        makeStage();
    }
    // Pictures under "pics/" (and search paths) after every engine restart.
    void preparePictures() {
        m_pictures = testsupport::makeTempDir("ui-pictures");
        eng::FileUtils::getInstance()->addSearchPath(m_pictures, true);
        eng::FileUtils::getInstance()->createDirectory(m_pictures + "pics");
        ASSERT_TRUE(writePicture(m_pictures + "pics/red_100x50.png", 100, 50, {255, 0, 0, 255}));
        ASSERT_TRUE(writePicture(m_pictures + "pics/green_100x50.png", 100, 50, {0, 255, 0, 255}));
        ASSERT_TRUE(writePicture(m_pictures + "pics/blue_100x50.png", 100, 50, {0, 0, 255, 255}));
        ASSERT_TRUE(writePicture(m_pictures + "pics/box_60.png", 60, 60, {200, 200, 200, 255}));
        ASSERT_TRUE(writePicture(m_pictures + "pics/cross_60.png", 60, 60, {0, 0, 0, 255}));
        ASSERT_TRUE(writePicture(m_pictures + "pics/btn_140.png", 140, 140, {255, 255, 0, 255}));
    }
    void restart(int fw, int fh, float dw = -1, float dh = -1) {
        startEngine(fw, fh, dw, dh);
        preparePictures();
        makeStage();
    }
    // The running scene to add widgets to. It is made before a test body runs
    // (making it steps a frame, which would drain autoreleased widgets).
    eng::Scene* stage() { return m_scene; }
    void makeStage() {
        m_scene = eng::Scene::create();
        runScene(m_scene);
    }
    std::string picturesDir() const { return m_pictures; }

    std::string m_pictures;
    eng::Scene* m_scene = nullptr;
};

// Records touch events as "name:type" strings.
struct TouchLog {
    std::vector<std::string> events;
    void attach(eng::ui::Widget* w) {
        w->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            auto* widget = static_cast<eng::ui::Widget*>(sender);
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            events.push_back(widget->getName() + ":" + names[int(type)]);
        });
    }
    bool has(const std::string& e) const {
        for (const auto& x : events) {
            if (x == e) return true;
        }
        return false;
    }
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
    void clear() { events.clear(); }
};

}  // namespace uitest
