// GameController: the game state that outlives the scenes (model, eye colour, makeup canvas).
#include "shell/GameController.h"

#include "engine/canvas/RenderTexture.h"
#include "engine/storage/FileUtils.h"

GameController::~GameController() = default;

std::string GameController::getMakeUpImgPath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + "makeupTemp.png";
}

std::string GameController::getSpaImgPath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + "spaTemp.png";
}
