/*
 * Keeps a shell script named tool in a scratch folder and reads back what its runs leave beside
 * it. Use writes the script so that a run first puts its process ID in pid and adds its arguments
 * to runs; LastID, Runs and PortName parse those files, and HasEnded asks the kernel about that
 * ID. Answer builds on Use to replay prepared bytes. GoodAndBadMediaAnswers supplies such bytes,
 * framed by a length.
 */
#include "support/ScratchTool.h"

#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

#include "foundation/ChildReaper.h"

namespace fs = std::filesystem;
using namespace plist;
using namespace std::chrono_literals;

namespace {

// The length goes out as four bytes in the machine's own order. It is not compared with `rest`, so
// an answer can claim one byte more than it has.
std::string WithLength(int32_t length, const std::string& rest) {
    return std::string(reinterpret_cast<const char*>(&length), sizeof length) + rest;
}

std::string Framed(const std::string& xml) { return WithLength(xml.size(), xml); }

}  // namespace

ScratchTool::ScratchTool() {
    fs::create_symlink(BuildPath("device-tool"), fFolder / "device-tool");
    // ReadFile raises for a missing file, so the empty log lets Runs and PortName work before the
    // first run.
    WriteFile(fFolder / "runs", "");
    Use(kReal);
}

void ScratchTool::Use(const char* commands) {
    if (commands) {
        // An exec in the commands keeps the process ID, so pid still names the tool after the
        // shell has been replaced.
        WriteScript(Path(), std::string("echo $$ > pid; echo \"$*\" >> runs\n") + commands);
    } else {
        fs::remove(Path());
    }
}

void ScratchTool::Answer(std::string_view bytes, bool lingers) {
    WriteFile(fFolder / "answer", bytes);
    // A go left by an earlier StopLingering would end the new script's loop at once.
    fs::remove(fFolder / "go");
    Use(lingers ? "cat answer; until [ -e go ] || [ ! -e tool ] || ! kill -0 $PPID; do sleep .05; done"
                : "exec cat answer");
}

void ScratchTool::StopLingering() const { WriteFile(fFolder / "go", ""); }

std::vector<std::string> ScratchTool::Runs() const {
    std::vector<std::string> runs;
    std::istringstream log(ReadFile(fFolder / "runs"));
    for (std::string line; std::getline(log, line);) runs.push_back(line);
    return runs;
}

pid_t ScratchTool::LastID() const { return std::stoi(ReadFile(fFolder / "pid")); }

std::string ScratchTool::PortName() const {
    std::istringstream words(ReadFile(fFolder / "runs"));
    std::string name;
    // The log grows with every run, so the last -responsePort wins: after runs with ports a and b,
    // the name is b. It is empty when no run had one.
    for (std::string word; words >> word;) {
        if (word == "-responsePort") words >> name;
    }
    return name;
}

std::vector<int32_t> ScratchTool::Requests() const {
    const std::string bytes = ReadFile(fFolder / "requests");
    // The division drops an incomplete mask at the end: 10 bytes give 2 masks.
    std::vector<int32_t> masks(bytes.size() / sizeof(int32_t));
    if (!masks.empty()) std::memcpy(masks.data(), bytes.data(), masks.size() * sizeof(int32_t));
    return masks;
}

bool ScratchTool::HasEnded() const {
    siginfo_t ended{};
    // While the child runs, WNOHANG makes waitid return 0 with si_pid 0. A failure counts as
    // ended, since a child that its owner has reaped can no longer be waited for. WNOWAIT leaves
    // the status for that owner.
    return waitid(P_PID, LastID(), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid != 0;
}

bool ScratchTool::AwaitEnd() const {
    // The platform's own wait, for a tool that the dialog has ended.
    AwaitEndingChildren();
    const auto patienceEnds = std::chrono::steady_clock::now() + 60s;
    while (!HasEnded() && std::chrono::steady_clock::now() < patienceEnds) std::this_thread::sleep_for(1ms);
    return HasEnded();
}

Value Medium(const char* id, const char* origin, Entries more) {
    more.insert(more.end(), {{"MediaID", id}, {"OriginalMediaID", origin}});
    return Dict(more);
}

std::vector<MediaAnswer> GoodAndBadMediaAnswers() {
    // 16 << 20 is 16777216 bytes. Spaces after the document fill one answer to exactly that size
    // and the next to one byte more.
    constexpr int32_t kLimit = 16 << 20;
    const Value good = Medium(kListedMedium, "1001");
    const std::string list = Document(Dict({{"Medias", Array(good)}}));
    const Value mixed = Array(1, Dict(), Dict({{"MediaID", 1}}), good);
    return {
        {"good", Framed(list), true},
        {"among bad elements", Framed(Document(Dict({{"Medias", mixed}, {"MediumListVersion", 1}}))), true},
        {"with more than a pipe holds after it", Framed(list) + std::string(1 << 20, 'x'), true},
        {"as long as may be", Framed(list + std::string(kLimit - list.size(), ' ')), true},
        {"too long", Framed(list + std::string(kLimit + 1 - list.size(), ' '))},
        {"nothing", ""},
        {"half a length", "ab"},
        {"unknown device", WithLength(-4, list)},
        {"length 0", WithLength(0, list)},
        {"short", WithLength(list.size() + 1, list)},
        {"garbled", Framed("<plist><dict>")},
        {"wrong root", Framed(Document(Array(good)))},
        {"wrong list", Framed(Document(Dict({{"Medias", good}})))},
        {"the printer's own medium", Framed(Document(Dict({{"Medias", Array(Medium(kListedMedium, "UNDEFINED"))}})))}};
}
