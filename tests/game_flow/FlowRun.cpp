// Running the program under control, step by step, and reading what it left
// behind.
#include "FlowRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/renderer/Image.h"

namespace flow {

// ---- TreeDump ---------------------------------------------------------------

bool TreeDump::load(const std::string& path) {
    // Starts from empty, so after a failed load the lookups find nothing instead of entries from
    // an earlier dump.
    m_entries.clear();
    std::ifstream in(path);
    if (!in) return false;
    // With exceptions off, malformed or cut-off JSON comes back as a discarded value, which makes
    // the load fail instead of throwing into the test.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    flatten(root, -1, true);
    return true;
}

// Stores a node before its children, so a parent's index is lower than its children's. A root with
// children A (holding A1) and B becomes 0 root, 1 A, 2 A1, 3 B, with parents -1, 0, 1, 0.
void TreeDump::flatten(const nlohmann::json& node, int parent, bool shown) {
    Entry e;
    e.type = node.value("type", "");
    e.name = node.value("name", "");
    e.tag = node.value("tag", 0);
    // One hidden ancestor hides the whole subtree, and a node without a "visible" key counts as
    // hidden.
    e.shown = shown && node.value("visible", false);
    if (node.contains("bbox")) {
        const nlohmann::json& b = node["bbox"];
        e.box = Box{b.value("x", 0.f), b.value("y", 0.f), b.value("width", 0.f), b.value("height", 0.f)};
    }
    e.parent = parent;
    const int self = int(m_entries.size());
    const bool childrenShown = e.shown;
    m_entries.push_back(e);
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"]) flatten(child, self, childrenShown);
}

// The root is entry 0, so the first entry with parent 0 is its first child. Empty when nothing is
// loaded or the root has no children.
std::string TreeDump::sceneLayer() const {
    for (const Entry& e : m_entries)
        if (e.parent == 0) return e.name;
    return "";
}

// Climbs the parent links from index, which must be a valid entry. A negative ancestor accepts
// every entry, and an entry is not under itself.
bool TreeDump::isUnder(int index, int ancestor) const {
    if (ancestor < 0) return true;
    for (int p = m_entries[size_t(index)].parent; p >= 0; p = m_entries[size_t(p)].parent)
        if (p == ancestor) return true;
    return false;
}

// When names repeat, the earliest in dump order wins, so a parent is found before a descendant of
// the same name.
int TreeDump::find(const std::string& name, bool shownOnly, int under) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.name == name && (!shownOnly || e.shown) && isUnder(int(i), under)) return int(i);
    }
    return -1;
}

// Hidden entries are included, in dump order; a caller that wants only visible ones checks the
// shown flag itself.
std::vector<int> TreeDump::findType(const std::string& type, int under) const {
    std::vector<int> out;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].type == type && isUnder(int(i), under)) out.push_back(int(i));
    return out;
}

// ---- RunResult --------------------------------------------------------------

long RunResult::indexOf(const std::string& line, size_t from) const {
    // The whole line must match. Passing an earlier result plus one as from finds the next
    // occurrence.
    for (size_t i = from; i < events.size(); ++i)
        if (events[i] == line) return long(i);
    return -1;
}

size_t RunResult::count(const std::string& prefix, size_t from) const {
    size_t n = 0;
    // Searching backwards from position 0 can only match at the start, so this is a starts-with
    // test.
    for (size_t i = from; i < events.size(); ++i) n += events[i].rfind(prefix, 0) == 0;
    return n;
}

size_t RunResult::logCount(const std::string& text) const {
    size_t n = 0;
    // A line counts once, however often the text occurs in it.
    for (const std::string& l : logLines) n += l.find(text) != std::string::npos;
    return n;
}

std::string RunResult::describe() const {
    std::string out = "exit code " + std::to_string(exitCode) + "\nlast error lines:\n" + errors + "events:\n";
    for (const std::string& e : events) out += "  " + e + "\n";
    return out;
}

// ---- Playthrough ------------------------------------------------------------

namespace {

// A program that stops answering for this long is taken for hung.
constexpr int kAnswerTimeoutMs = 15 * 60 * 1000;

// A pipe may take only part of the text, so this goes on from what was written and retries after a
// signal. False means the reader is gone or the write failed.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

// The starting size is kept apart from the current one: a resize may be queued before the launch,
// and the program must still start at the size given here.
Playthrough::Playthrough(int width, int height, const std::string& dir)
    : m_startWidth(width),
      m_startHeight(height),
      m_width(width),
      m_height(height),
      m_dir(dir),
      m_pictures(dir + "/store/Pictures"),
      m_userPictures(dir + "/user-pictures") {
    // This creates dir as well, which must exist before the launch sends the program's standard
    // error to a file in it.
    std::filesystem::create_directories(m_userPictures);
    // A program that dies makes writes to its input fail instead of ending
    // the test process.
    std::signal(SIGPIPE, SIG_IGN);
}

// Ends and reaps a program that is still running, so no child process outlives the object.
Playthrough::~Playthrough() { finish(); }

// The smaller ratio makes the whole design box fit: 1280 x 960 gives min(2, 1) = 1.
float Playthrough::unitScale() const {
    return std::min(float(m_width) / 640.f, float(m_height) / 960.f);
}

// The dumps give world units: the game fits the 640 x 960 design box into
// the frame (one unit to a pixel on 640 x 960) with the visible area
// starting at the origin, and the frame's y runs downwards.
std::string Playthrough::pixel(float x, float y) const {
    // On a 320 x 480 frame the scale is 0.5, so the point (320, 100) becomes "160 430": 320 * 0.5
    // across and 480 - 100 * 0.5 down.
    const float s = unitScale();
    return std::to_string(int(std::lround(x * s))) + " " + std::to_string(int(std::lround(float(m_height) - y * s)));
}

void Playthrough::safeArea(float left, float top, float right, float bottom) {
    char line[128];
    std::snprintf(line, sizeof line, "safe-area %g %g %g %g", left, top, right, bottom);
    add(line);
}

// Points are turned into pixels when a line is queued, so lines queued earlier keep the old size
// and only later ones use the new.
void Playthrough::resize(int width, int height) {
    add("resize " + std::to_string(width) + " " + std::to_string(height));
    m_width = width;
    m_height = height;
}

void Playthrough::tap(float x, float y) {
    add("tap " + pixel(x, y));
    // The counter moves past the tap: one queued at frame 10 leaves it at 12, where the next input
    // goes.
    m_frame += 2;
}

void Playthrough::drag(float x0, float y0, float x1, float y1, int steps) {
    add("drag " + pixel(x0, y0) + " " + pixel(x1, y1) + " over " + std::to_string(steps));
    m_frame += steps + 2;
}

void Playthrough::backKey() {
    add("key back");
    m_frame += 2;
}

void Playthrough::backgroundAndBack(int frames) {
    // Both lines lie ahead of the current frame, so they are stamped here and not by add. At frame
    // 100 with 30 frames, background goes to 101, foreground to 131, and the counter ends at 131.
    m_pending += "at " + std::to_string(m_frame + 1) + " background\n";
    m_pending += "at " + std::to_string(m_frame + 1 + frames) + " foreground\n";
    m_frame += frames + 1;
}

void Playthrough::finger(int id, const char* phase, float x, float y) {
    add("finger " + std::to_string(id) + " " + phase + " " + pixel(x, y));
}

void Playthrough::cancelTouches() { add("cancel-touches"); }
void Playthrough::loseContext() { add("lose-context"); }
void Playthrough::background() { add("background"); }
void Playthrough::foreground() { add("foreground"); }

std::string Playthrough::shot(const std::string& name) {
    const std::string path = m_dir + "/" + name + ".png";
    add("shot " + path);
    // Remembered so that a look at this same frame waits for it to be drawn. The file can be read
    // only after a look or finish has run the program that far.
    m_shotFrame = m_frame;
    return path;
}

// The exec in the command replaces the shell, so m_pid is the program itself for kill and waitpid.
// Paths stand in single quotes and must not contain one; the options are unquoted, so the shell
// splits them into words.
bool Playthrough::launch() {
    // A headless run keeps its photos under its writable directory; the
    // user's pictures folder named in the environment must stay untouched.
    // A pinned seed makes every run pick the same voice lines.
    const std::string command = "exec env SALON_SEED=1 XDG_PICTURES_DIR='" + m_userPictures + "' '" + SALON_PROGRAM +
                                "' --headless --control " + m_options + " --size " + std::to_string(m_startWidth) +
                                "x" + std::to_string(m_startHeight) + " --writable '" + m_dir + "/store' 2>'" + m_dir +
                                "/stderr.txt'";
    // Close-on-exec matters when two runs live side by side: a second program that inherited the
    // write end of the first one's input would keep the first from seeing that input end.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    m_pid = fork();
    if (m_pid == 0) {
        // The copies made by dup2 do not carry the close-on-exec flag, so only descriptors 0 and 1
        // of the pipes survive into the program.
        dup2(in[0], 0);
        dup2(out[1], 1);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if the shell cannot be started. _exit skips the exit handlers and buffered
        // output copied from the test process.
        _exit(127);
    }
    // The parent must drop the program's ends, or its own copy of the output's write end would
    // keep the end of output from ever arriving.
    close(in[0]);
    close(out[1]);
    if (m_pid < 0) {
        close(in[1]);
        close(out[0]);
        return false;
    }
    m_toProgram = in[1];
    m_fromProgram = out[0];
    return true;
}

// A look passes a sync line and its answer, and gets control back with the program still running.
// Finish passes an empty until, which closes the input and reads on to the end of the output. Once
// the program has ended, further calls just return the stored events and exit code.
RunResult Playthrough::talk(const std::string& extra, const std::string& until) {
    RunResult result;
    // Both being negative means never started. An ended run has an exit code of 0 or more, so it
    // is not launched again.
    if (m_pid < 0 && m_exitCode < 0 && !launch()) return result;
    std::string refused;
    if (m_toProgram >= 0) {
        if (!writeAll(m_toProgram, m_pending + extra)) refused = "  the program takes no more input\n";
        m_pending.clear();
        if (until.empty()) {
            close(m_toProgram);
            m_toProgram = -1;
        }
    }
    bool answered = false;
    while (m_fromProgram >= 0 && !answered) {
        size_t eol;
        // Buffered lines are handled before waiting for more, since one read may bring several
        // lines or only part of one.
        while ((eol = m_outBuffer.find('\n')) != std::string::npos) {
            std::string s = m_outBuffer.substr(0, eol);
            m_outBuffer.erase(0, eol + 1);
            if (!s.empty() && s.back() == '\r') s.pop_back();
            if (s.rfind("event ", 0) != 0) continue;
            s.erase(0, 6);
            // The awaited answer is consumed without being stored as an event, and whatever
            // follows it stays in the buffer for the next call.
            if (!until.empty() && s == until) {
                answered = true;
                break;
            }
            if (s.rfind("control-error ", 0) == 0) refused += "  refused: " + s.substr(14) + "\n";
            m_events.push_back(s);
        }
        if (answered) break;
        pollfd p{m_fromProgram, POLLIN, 0};
        char buf[8192];
        const int ready = poll(&p, 1, kAnswerTimeoutMs);
        // A timeout gives 0 and a failed poll gives -1, so the interrupt check below covers both
        // poll and read. A 0 with ready above zero is the end of the output.
        const ssize_t n = ready > 0 ? read(m_fromProgram, buf, sizeof buf) : ready;
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            m_outBuffer.append(buf, size_t(n));
            continue;
        }
        // The end of its output (or no answer): the run is over.
        if (n < 0 || ready == 0) {
            refused += "  no answer: the program is stopped\n";
            kill(m_pid, SIGKILL);
        }
        close(m_fromProgram);
        m_fromProgram = -1;
        if (m_toProgram >= 0) close(m_toProgram);
        m_toProgram = -1;
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Death by a signal is reported as the shell does: SIGKILL, signal 9, gives 137, while a
        // plain exit with 3 gives 3.
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        m_pid = -1;
    }
    result.exitCode = m_fromProgram >= 0 ? 0 : m_exitCode;
    result.events = m_events;
    std::ifstream err(m_dir + "/stderr.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(err, l);) lines.push_back(l);
    // Keeps the last eight lines: 20 lines start at index 12. The size is compared first because
    // the unsigned subtraction would wrap on a shorter log.
    for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i) result.errors += "  " + lines[i] + "\n";
    result.errors += refused;
    result.logLines = std::move(lines);
    return result;
}

// At frame 12 without a screenshot this dumps and syncs at frame 11, and the next input still goes
// in at 12. With a screenshot asked for at 12 it syncs at 12 and the counter moves to 13. The
// running number gives each look a dump file of its own.
RunResult Playthrough::look() {
    const std::string dump = m_dir + "/look" + std::to_string(++m_looks) + ".json";
    const bool shotNow = m_shotFrame == m_frame;
    const int at = shotNow ? m_frame : std::max(0, m_frame - 1);
    const std::string frame = std::to_string(at);
    RunResult r = talk("at " + frame + " dump " + dump + "\nsync " + frame + "\n", "synced " + frame);
    if (shotNow) ++m_frame;
    r.dumped = r.dump.load(dump);
    return r;
}

RunResult Playthrough::finish() {
    // Without this check talk would launch a program only to end it, from the destructor too.
    if (m_pid < 0 && m_exitCode < 0) return RunResult{};  // never launched
    return talk("", "");
}

// ---- pictures ---------------------------------------------------------------

namespace {

// The caller owns the returned image and must release it. Null stands for a missing, empty or
// undecodable file.
eng::Image* readPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* image = new eng::Image();
    if (bytes.empty() || !image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        image->release();
        return nullptr;
    }
    return image;
}

}  // namespace

// Box units are taken as pixels, one to one, and clipped to the picture. In a frame 960 high, a
// box with y 100 and height 50 covers rows 810 to 859. Pictures of different sizes, or a box with
// no pixel inside the picture, give -1.
float changedFraction(const std::string& beforePng, const std::string& afterPng, const Box& box, int frameHeight,
                      int tolerance) {
    eng::Image* a = readPicture(beforePng);
    eng::Image* b = readPicture(afterPng);
    float result = -1;
    if (a && b && a->getWidth() == b->getWidth() && a->getHeight() == b->getHeight()) {
        const int w = a->getWidth(), h = a->getHeight();
        const int x0 = std::max(0, int(box.x)), x1 = std::min(w, int(box.x + box.w));
        // Row 0 of a screenshot is the top of the frame.
        const int r0 = std::max(0, frameHeight - int(box.y + box.h)), r1 = std::min(h, frameHeight - int(box.y));
        long changed = 0, total = 0;
        for (int r = r0; r < r1; ++r)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = a->getData() + (size_t(r) * w + x) * 4;
                const uint8_t* q = b->getData() + (size_t(r) * w + x) * 4;
                int diff = 0;
                // The largest difference among red, green and blue decides, and alpha is ignored.
                // A difference equal to the tolerance does not count as changed.
                for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(int(p[c]) - int(q[c])));
                changed += diff > tolerance;
                ++total;
            }
        result = total ? float(changed) / float(total) : -1;
    }
    if (a) a->release();
    if (b) b->release();
    return result;
}

float changedFraction(const std::string& beforePng, const std::string& afterPng, int tolerance) {
    // A box larger than any shot, whose frame is as tall as the box: rows 0..h.
    const float whole = 1e6f;
    return changedFraction(beforePng, afterPng, Box{0, 0, whole, whole}, int(whole), tolerance);
}

long differingPixels(const std::string& a, const std::string& b) {
    eng::Image* pa = readPicture(a);
    eng::Image* pb = readPicture(b);
    // Stays -1 unless both pictures load with equal sizes, so 0 always means a real comparison
    // without differences.
    long n = -1;
    if (pa && pb && pa->getWidth() == pb->getWidth() && pa->getHeight() == pb->getHeight()) {
        n = 0;
        const uint8_t* p = pa->getData();
        const uint8_t* q = pb->getData();
        for (size_t i = 0; i + 3 < pa->getDataLen(); i += 4)
            n += p[i] != q[i] || p[i + 1] != q[i + 1] || p[i + 2] != q[i + 2];
    }
    if (pa) pa->release();
    if (pb) pb->release();
    return n;
}

// A missing or unreadable directory ends the walk through the error code, leaving the files found
// so far, or none. The order is whatever the file system gives.
std::vector<std::string> filesEndingWith(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string p = it->path().string();
        // The length check comes first because the subtraction would wrap for a path shorter than
        // the suffix.
        if (it->is_regular_file() && p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(p);
    }
    return out;
}

}  // namespace flow
