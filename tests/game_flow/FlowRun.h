// Whole-app play-throughs of the desktop program's headless host: a script of
// timed input grown step by step, replayed from launch on every look (the
// host's virtual clock makes each replay identical), the event lines it
// prints and the scene-tree dumps it writes, read back to plan the next tap.
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace flow {

// A world rectangle in design units, y up (as the dumps give them).
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// One scene-tree dump, flattened in drawing order.
class TreeDump {
public:
    struct Entry {
        std::string type, name;
        int tag = 0;
        bool shown = false;  // the node and every ancestor visible
        Box box;
        int parent = -1;
    };

    bool load(const std::string& path);
    const std::vector<Entry>& entries() const { return m_entries; }
    // Name of the running scene's layer (the scene's first child).
    std::string sceneLayer() const;
    // First entry with that name under `under` (-1: anywhere); shown ones only
    // when asked. -1 when there is none.
    int find(const std::string& name, bool shownOnly = false, int under = -1) const;
    std::vector<int> findType(const std::string& type, int under = -1) const;
    bool isUnder(int index, int ancestor) const;
    const Entry& at(int index) const { return m_entries[size_t(index)]; }

private:
    void flatten(const nlohmann::json& node, int parent, bool shown);
    std::vector<Entry> m_entries;
};

struct RunResult {
    int exitCode = -1;
    std::vector<std::string> events;  // without the "event " prefix
    TreeDump dump;                    // written at the last frame of the script
    bool dumped = false;
    std::string errors;               // the program's last error lines
    std::vector<std::string> logLines;  // everything it wrote to standard error

    long indexOf(const std::string& line, size_t from = 0) const;
    size_t count(const std::string& prefix, size_t from = 0) const;
    // Standard-error lines that contain the text.
    size_t logCount(const std::string& text) const;
    std::string describe() const;
};

class Playthrough {
public:
    // A frame of width x height pixels; work files under dir.
    Playthrough(int width, int height, const std::string& dir);

    int frame() const { return m_frame; }
    void wait(int frames) { m_frame += frames; }
    // Input in world units (y up), turned into the script's screen pixels.
    void tap(float x, float y);
    void tap(const Box& box) { tap(box.cx(), box.cy()); }
    void drag(float x0, float y0, float x1, float y1, int steps);
    void backKey();
    // One touch event of a finger by id, in world units; takes no frame.
    void finger(int id, const char* phase, float x, float y);
    void cancelTouches();
    void background();
    void foreground();
    // The app leaves the foreground, and returns after `frames` frames.
    void backgroundAndBack(int frames);
    // More options for the program (e.g. "--lose-context-on-background").
    void setHostOptions(const std::string& options) { m_options = options; }
    // A screenshot at the current frame; returns its path.
    std::string shot(const std::string& name);

    // Replays the script so far from launch and dumps the tree at the
    // current frame.
    RunResult look();
    const std::string& picturesDir() const { return m_pictures; }

private:
    std::string pixel(float x, float y) const;
    RunResult run(const std::string& script, int frames);

    int m_width, m_height;
    std::string m_dir, m_pictures;
    std::string m_script;
    std::string m_options;
    int m_frame = 0;
    int m_looks = 0;
};

// Fraction (0..1) of the pixels inside a world box that differ by more than
// a small tolerance (per channel, 0 for exact) between two screenshots of
// the same frame size; -1 when a picture cannot be read.
float changedFraction(const std::string& beforePng, const std::string& afterPng, const Box& box, int frameHeight,
                      int tolerance = 24);

// Files under dir (recursively) whose names end with the suffix.
std::vector<std::string> filesEndingWith(const std::string& dir, const std::string& suffix);

}  // namespace flow
