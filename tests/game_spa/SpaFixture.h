// Spa tests: the game fixture with the spa scene run for a chosen model,
// and its shelf tools found by their data word.
#pragma once
#include <string>

#include "GameFixture.h"
#include "Spa.h"
#include "SpaPageControl.h"
#include "SpaTool.h"
#include "engine/armature/Armature.h"
#include "engine/renderer/Image.h"

class SpaFixture : public testsupport::GameFixture {
protected:
    // Runs a new spa scene for the model and returns its layer.
    Spa* startSpa(int model = 1) {
        Spa* layer = startLayer<Spa>(model);
        if (!layer) return nullptr;
        stepFrames(1);
        return runningSpa();
    }
    static Spa* runningSpa() { return dynamic_cast<Spa*>(runningLayer()); }
    // The first shelf tool with that data word (and type, when given).
    static SpaTool* toolWith(Spa* spa, const std::string& data, const std::string& type = "") {
        for (SpaTool* tool : spa->getPageControl()->getTools()) {
            if (tool->getData() == data && (type.empty() || tool->getType() == type)) return tool;
        }
        return nullptr;
    }
    // Pixels that differ between two read-backs of the same canvas.
    static int changedPixels(eng::Image* a, eng::Image* b) {
        int count = 0;
        for (size_t i = 0; i + 3 < a->getDataLen(); i += 4)
            count += a->getData()[i] != b->getData()[i] || a->getData()[i + 3] != b->getData()[i + 3];
        return count;
    }
};
