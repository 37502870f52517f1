// Makeup tests: the game fixture with the makeup scene run for a chosen
// model, and its shelf turned to a category's page.
#pragma once
#include <string>

#include "GameFixture.h"
#include "MakeUp.h"
#include "MakeUpTool.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"

class MakeUpFixture : public testsupport::GameFixture {
protected:
    // Runs a new makeup scene for the model and returns its layer.
    MakeUp* startMakeUp(int model = 1) {
        MakeUp* layer = startLayer<MakeUp>(model);
        if (!layer) return nullptr;
        stepFrames(1);
        return runningMakeUp();
    }
    static MakeUp* runningMakeUp() { return dynamic_cast<MakeUp*>(runningLayer()); }
    // Taps a shelf check box, turning the shelf to its page first.
    void pickCategory(MakeUp* scene, const std::string& name) {
        eng::ui::PageView* shelf = scene->getPageView();
        for (size_t page = 0; page < shelf->getPageCount(); ++page) {
            if (eng::ui::Helper::seekWidgetByName(shelf->getPage(int(page)), name)) {
                shelf->setCurrentPageIndex(int(page));
                stepFrames(1);
                break;
            }
        }
        tapNode(eng::ui::Helper::seekWidgetByName(shelf, name));
        stepFrames(1);
    }
    static eng::Armature* armature(MakeUp* scene) { return dynamic_cast<eng::Armature*>(scene->getModel()); }
};
