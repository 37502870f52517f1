// The shown language's table of texts, read from the content pack over the
// English one.
#include "shell/TextTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "shell/Game.h"
#include "shell/LanguagePick.h"

using namespace eng;

// Fills texts and fonts only once the file has proved to hold a "texts" object; on false both keep
// what they held. A null fonts skips the font list.
bool TextTable::read(const std::string& tag, std::map<std::string, std::string>& texts,
                     std::vector<std::string>* fonts) {
    const std::string file = path(tag);
    const std::string body = FileUtils::getInstance()->getStringFromFile(file);
    if (body.empty()) {
        log("TextTable: no table %s", file.c_str());
        return false;
    }
    // With exceptions turned off by the last argument, bad JSON comes back as a discarded value,
    // tested next.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log("TextTable: malformed JSON in %s", file.c_str());
        return false;
    }
    const auto entries = doc.find("texts");
    if (entries == doc.end() || !entries->is_object()) {
        log("TextTable: %s has no texts", file.c_str());
        return false;
    }
    texts.clear();
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        // One bad entry is logged and skipped; the rest of the table still loads.
        if (it.value().is_string()) texts[it.key()] = it.value().get<std::string>();
        else log("TextTable: %s: the text of %s is not a string", file.c_str(), it.key().c_str());
    }
    if (fonts) {
        fonts->clear();
        const auto names = doc.find("fonts");
        if (names != doc.end() && names->is_array())
            for (const auto& n : *names)
                if (n.is_string()) fonts->push_back(n.get<std::string>());
    }
    return true;
}

bool TextTable::load(const std::string& tag) {
    m_missingReported.clear();
    std::vector<std::string> englishFonts;
    // English is read whatever the tag, since text() falls back to it key by key.
    const bool english = read(language::kFallback, m_english, &englishFonts);
    if (tag == language::kFallback) {
        // Set even when the read failed: a non-empty language stops has(), text() and translate()
        // from loading again on every call.
        m_language = tag;
        m_texts = m_english;
        m_fonts = englishFonts;
        return english;
    }
    std::map<std::string, std::string> texts;
    std::vector<std::string> fonts;
    // Language, texts and fonts all turn to English together, so getLanguage() names what is
    // really shown although the result is false.
    if (!read(tag, texts, &fonts)) {
        m_language = language::kFallback;
        m_texts = m_english;
        m_fonts = englishFonts;
        return false;
    }
    m_language = tag;
    m_texts = std::move(texts);
    m_fonts = std::move(fonts);
    return true;
}

bool TextTable::has(const std::string& key) const {
    if (m_language.empty()) const_cast<TextTable*>(this)->load(language::kFallback);
    return m_texts.count(key) || m_english.count(key); }

std::string TextTable::text(const std::string& key) const {
    // A table nobody chose a language for shows English.
    if (m_language.empty()) const_cast<TextTable*>(this)->load(language::kFallback);
    auto it = m_texts.find(key);
    // An empty string in the table counts as found and does not fall through to English.
    if (it != m_texts.end()) return it->second;
    it = m_english.find(key);
    if (it != m_english.end()) return it->second;
    // insert() reports true only for a key not yet in the set, which keeps the log to one line per
    // key until the next load().
    if (m_missingReported.insert(key).second) log("TextTable: no text for %s", key.c_str());
    return key;
}

std::vector<std::string> TextTable::keys() const {
    // The set merges keys found in both tables and leaves the result sorted.
    std::set<std::string> all;
    for (const auto& e : m_english) all.insert(e.first);
    for (const auto& e : m_texts) all.insert(e.first);
    return std::vector<std::string>(all.begin(), all.end());
}

void TextTable::translate(ui::Widget* root) const {
    if (!root) return;
    if (m_language.empty()) const_cast<TextTable*>(this)->load(language::kFallback);
    if (auto* label = dynamic_cast<ui::Text*>(root)) {
        // The key is the widget's name, not its text, so a second pass after another load() finds
        // it again. Widgets whose name is no key keep their text, with nothing logged.
        if (has(root->getName())) label->setString(text(root->getName()));
    }
    // The walk goes down through widgets only: a widget below a plain node is not reached.
    for (Node* child : root->getChildren())
        if (auto* w = dynamic_cast<ui::Widget*>(child)) translate(w);
}

std::string TextTable::shown(const std::string& key) {
    Game* game = Game::require("TextTable::shown");
    return game ? game->texts().text(key) : key;
}
