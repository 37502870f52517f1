// Game: the game's state for one run, the current-Game stack and the accessors the scenes use.
#include "shell/Game.h"

#include <algorithm>
#include <vector>

#include "engine/app/EngineContext.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/core/Log.h"
#include "engine/fonts/FontLibrary.h"
#include "shell/LanguagePick.h"
#include "shell/AudioUtil.h"

namespace {
// Every Game alive, oldest first; the last one is current. Only the game's
// thread makes and ends Games.
std::vector<Game*>& liveGames() {
    static std::vector<Game*> games;
    return games;
}
// Canvases whose engine context ended before their Game (see ~Game). Never
// destroyed: they are held to the very end of the process.
std::vector<eng::RenderTexture*>& outlivedCanvases() {
    static auto* canvases = new std::vector<eng::RenderTexture*>();
    return *canvases;
}
}  // namespace

Game::Game() { liveGames().push_back(this); }

std::string Game::chooseLanguage(const std::vector<std::string>& preferred) {
    const std::string tag = language::pick(preferred);
    m_texts.load(tag);
    if (eng::FontLibrary* fonts = eng::EngineContext::getCurrent() ? eng::FontLibrary::getInstance() : nullptr)
        fonts->setFallbackFonts(m_texts.getFonts());
    eng::log("Game: texts in %s", m_texts.getLanguage().c_str());
    return m_texts.getLanguage();
}

Game::~Game() {
    auto& games = liveGames();
    games.erase(std::remove(games.begin(), games.end(), this), games.end());
    // The makeup and jewellery canvases are GL objects of the engine context
    // they were made in. A Game ended while a context runs (a test, a second
    // launch) releases them with its members. Ended after the host's context
    // (the end of the process), the GL context and the services a canvas's
    // teardown uses have gone: they cannot be released any more and are
    // kept until the process ends.
    if (!eng::EngineContext::getCurrent()) {
        for (auto* held : {&m_controller.makeUpCanvas, &m_controller.jewelleryCanvas})
            if (*held) outlivedCanvases().push_back(held->release());
    }
}

Game* Game::current() {
    const auto& games = liveGames();
    return games.empty() ? nullptr : games.back();
}

Game* Game::require(const char* who) {
    Game* game = current();
    if (!game) eng::assertReport(__FILE__, who, __LINE__, "no Game is alive: the app delegate or the test makes one first");
    return game;
}

AudioUtil& Game::audio() {
    if (!m_audio) {
        m_audio.reset(new AudioUtil());
        m_audio->loadAudioConfig();
    }
    return *m_audio;
}

bool Game::takeFirstHomeEntry() {
    const bool first = !m_homeEntered;
    m_homeEntered = true;
    return first;
}

// The scenes' doors: thin accessors over the current Game.

AudioUtil* AudioUtil::getInstance() {
    Game* game = Game::require("AudioUtil::getInstance");
    return game ? &game->audio() : nullptr;
}

AdapterScreen* AdapterScreen::getInstance() {
    Game* game = Game::require("AdapterScreen::getInstance");
    return game ? &game->screen() : nullptr;
}

template <>
GameController* SingleTon<GameController>::getInstance() {
    Game* game = Game::require("SingleTon<GameController>::getInstance");
    return game ? &game->controller() : nullptr;
}
