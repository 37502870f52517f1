// TextTable: every text the game shows, in the language it shows them in.
// Each language has one table in the content pack, "text/<tag>.json":
//
//   {"language": "fr", "name": "Français", "fonts": ["fonts/..."],
//    "texts": {"dialog.quit": "Veux-tu vraiment quitter le jeu ?", ...}}
//
// "fonts" names the fonts that draw the letters of the language the game's
// rounded Latin font lacks (set as the font library's fallbacks). A text
// missing from a table is taken from the English one; a key missing from
// both shows as itself (logged once). Texts of a layout are keyed by the
// name of their text widget ("gate_hint"), and translate() sets them.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng::ui {
class Widget;
}

class TextTable {
public:
    // The table of tag over the English one; false (logged) when the table
    // of tag cannot be read, which leaves English alone (and false with
    // nothing loaded when not even English can be read).
    bool load(const std::string& tag);

    // "" until a table is loaded; the first text asked for loads English.
    const std::string& getLanguage() const { return m_language; }
    const std::vector<std::string>& getFonts() const { return m_fonts; }
    bool isRightToLeft() const { return m_language == "ar"; }
    bool has(const std::string& key) const;
    std::string text(const std::string& key) const;
    // Every key of the language's table and of the English one.
    std::vector<std::string> keys() const;
    // Every text widget below root whose name is a key gets its text.
    void translate(eng::ui::Widget* root) const;

    static std::string path(const std::string& tag) { return "text/" + tag + ".json"; }

    // The current Game's table: the door the scenes use. Without a Game
    // (reported), the key itself.
    static std::string shown(const std::string& key);

private:
    static bool read(const std::string& tag, std::map<std::string, std::string>& texts,
                     std::vector<std::string>* fonts);

    std::string m_language;
    std::vector<std::string> m_fonts;
    std::map<std::string, std::string> m_texts;
    std::map<std::string, std::string> m_english;
    mutable std::set<std::string> m_missingReported;
};
