// What each spa tool brings with it, looked up by the tool's data word: the
// sound played when it is picked up, the sound played while it is used, and
// the stamp it paints or wipes with.
#pragma once
#include <string>
#include <vector>

#include "base/scribble/Scribble.h"

class ScribbleArmatureNode;

namespace spa_tools {

// The data words the kit knows, in alphabetical order.
const std::vector<std::string>& toolWords();
// The sound of picking the tool up, or null for a tool without one.
const char* pickSound(const std::string& data);
// The sound of using the tool, or null for a tool without one.
const char* useSound(const std::string& data);
// Puts the tool's stamp on the canvas with the brush type; a tool without a
// stamp of its own, or whose stamp picture is missing, uses the round brush.
void useStamp(ScribbleArmatureNode* canvas, const std::string& data, Scribble::BrushType type);

}  // namespace spa_tools
