// GameController: the game state that outlives the scenes — the chosen
// model, the chosen eye colour and the canvas that carries the finished
// makeup from the makeup scene into the dress-up scene. Memory only.
#pragma once
#include <string>

#include "shell/SingleTon.h"

namespace eng {
class RenderTexture;
}

class GameController : public SingleTon<GameController> {
public:
    // Created by the makeup scene's save step, which keeps one reference to it
    // for the rest of the process; the dress-up scene reads it directly.
    eng::RenderTexture* makeUpCanvas = nullptr;

    void setModelID(int id) { m_modelID = id; }
    int getModelID() const { return m_modelID; }
    void setEyeID(int id) { m_eyeID = id; }
    int getEyeID() const { return m_eyeID; }
    // The writable directory as the engine reports it, plus the file name.
    std::string getMakeUpImgPath() const;
    std::string getSpaImgPath() const;
    // No model chosen.
    void clear() { m_modelID = -1; }

private:
    friend class SingleTon<GameController>;
    GameController() = default;

    int m_modelID = 1;
    int m_eyeID = 0;
};
