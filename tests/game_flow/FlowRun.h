// Whole-app play-throughs of the desktop program's headless host: one run of
// the program from launch, fed timed input step by step through its control
// input (on the virtual clock, so every run is the same), the event lines it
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
    int exitCode = -1;                // 0 while the program runs and answers
    std::vector<std::string> events;  // since launch, without the "event " prefix
    TreeDump dump;                    // written by the look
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
    ~Playthrough();
    Playthrough(const Playthrough&) = delete;
    Playthrough& operator=(const Playthrough&) = delete;

    int frame() const { return m_frame; }
    void wait(int frames) { m_frame += frames; }
    // Input in world units (y up), turned into the script's screen pixels.
    void tap(float x, float y);
    void tap(const Box& box) { tap(box.cx(), box.cy()); }
    void drag(float x0, float y0, float x1, float y1, int steps);
    void backKey();
    // The app leaves the foreground, and returns after `frames` frames.
    void backgroundAndBack(int frames);
    // The surface takes a new size (a rotation) before the current frame;
    // later input is converted for it.
    void resize(int width, int height);
    // New safe-area insets in surface pixels before the current frame.
    void safeArea(float left, float top, float right, float bottom);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Frame pixels per world unit at the current size.
    float unitScale() const;
    // More options for the program (e.g. "--lose-context-on-background"),
    // before the first look.
    void setHostOptions(const std::string& options) { m_options = options; }
    // One touch event of a finger by id, in world units; takes no frame.
    void finger(int id, const char* phase, float x, float y);
    void cancelTouches();
    // The GL context lost without warning, before the current frame is
    // drawn; takes no frame.
    void loseContext();
    void background();
    void foreground();
    // A screenshot at the current frame; returns its path.
    std::string shot(const std::string& name);

    // Runs the program (launched by the first look) up to the current frame
    // and dumps the scene the next input meets: the one drawn just before
    // the current frame, since input goes in before its frame is drawn.
    // A screenshot asked for at the current frame needs that frame drawn:
    // then the dump shows it and the next input goes in a frame later.
    RunResult look();
    // Ends the input: the program runs out what is queued and exits;
    // exitCode is its exit status. Later looks find it ended.
    RunResult finish();
    // Where the run's photos go (under its writable directory), and the
    // pictures folder its environment names as the user's.
    const std::string& picturesDir() const { return m_pictures; }
    const std::string& userPicturesDir() const { return m_userPictures; }

private:
    std::string pixel(float x, float y) const;
    void add(const std::string& line) { m_pending += "at " + std::to_string(m_frame) + " " + line + "\n"; }
    bool launch();
    // Sends the pending lines and `extra`, then reads events until `until`
    // (empty: the end of the output); fills the result's events and errors.
    RunResult talk(const std::string& extra, const std::string& until);

    int m_startWidth, m_startHeight;
    int m_width, m_height;
    std::string m_dir, m_pictures, m_userPictures;
    std::string m_pending;  // script lines not yet sent
    std::string m_options;
    int m_frame = 0;
    int m_shotFrame = -1;  // frame of the last screenshot asked for
    int m_looks = 0;
    // The program: its process, the write end of its input, the read end
    // of its output with what is read but not yet split into lines.
    int m_pid = -1, m_toProgram = -1, m_fromProgram = -1;
    int m_exitCode = -1;
    std::string m_outBuffer;
    std::vector<std::string> m_events;
};

// Fraction (0..1) of the pixels inside a world box that differ by more than
// a small tolerance (per channel, 0 for exact) between two screenshots of
// the same frame size; -1 when a picture cannot be read.
float changedFraction(const std::string& beforePng, const std::string& afterPng, const Box& box, int frameHeight,
                      int tolerance = 24);
// The same over the whole of two shots.
float changedFraction(const std::string& beforePng, const std::string& afterPng, int tolerance);

// Pixels whose colour differs at all between two pictures of the same
// size (PNG or JPEG); -1 when one cannot be read or the sizes differ.
long differingPixels(const std::string& a, const std::string& b);

// Files under dir (recursively) whose names end with the suffix.
std::vector<std::string> filesEndingWith(const std::string& dir, const std::string& suffix);

}  // namespace flow
