// A device tool that is a script of the test's choosing and records how it was run, and the ways in which one can fail.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "support/PlistText.h"
#include "support/TestSupport.h"

class ScratchTool {
public:
    // Shell commands. The silent tool accepts the session and leaves the answers to the test.
    static constexpr char kReal[] = R"(exec ./device-tool "$@")";
    static constexpr char kSilent[] = R"(printf '\0\0\0\0'; exec cat > requests)";
    static constexpr char kClosesItsInput[] = R"(exec <&-; printf '\0\0\0\0'; exec yes)";
    // These two last as long as the test and its program, unless they are ended: one writes nothing, and the other
    // accepts the session and then gives way neither to the end of its input nor to SIGTERM.
    static constexpr char kNeverAnswers[] = "until [ ! -e tool ] || ! kill -0 $PPID; do sleep .05; done";
    static constexpr char kNeverEnds[] =
        R"(trap '' TERM; printf '\0\0\0\0'; until [ ! -e tool ] || ! kill -0 $PPID; do sleep .05; done)";

    // The real tool at first.
    ScratchTool();

    // For a bundle's "TQLToolURL".
    std::filesystem::path Path() const { return fFolder / "tool"; }
    // Null takes the tool away.
    void Use(const char* commands);
    // A tool that writes these bytes and ends, whatever it is asked; or that then lingers until StopLingering.
    void Answer(std::string_view bytes, bool lingers = false);
    void StopLingering() const;

    // The command lines with which it has been run, without the program's name.
    std::vector<std::string> Runs() const;
    pid_t LastID() const;
    std::string PortName() const;
    // What the silent tool has read. Complete once it has ended.
    std::vector<int32_t> Requests() const;

    // Both leave the last run to be reaped by its owner, who may have done so already.
    bool HasEnded() const;
    [[nodiscard]] bool AwaitEnd() const;

private:
    ScratchFolder fFolder;
};

// The commands of a tool that opens no status session. `refuses` when it says so properly.
struct ToolThatDoesNotServe {
    const char* commands;
    bool refuses = false;
};

inline constexpr ToolThatDoesNotServe kToolsThatDoNotServe[] = {{nullptr},
                                                                {"exit"},
                                                                {"kill -KILL $$"},
                                                                {R"(printf '\0\0')"},
                                                                {"exec yes"},
                                                                {R"(exec ./device-tool "$@" -uri usb://1)", true},
                                                                {ScratchTool::kNeverAnswers}};

// An element of a device's "Medias".
plist::Value Medium(const char* id, const char* origin, plist::Entries more = {});

// What a tool may write for GetMedia, and whether a job that selects the custom medium kListedMedium keeps it.
struct MediaAnswer {
    const char* name;
    std::string bytes;
    bool keepsMedium = false;
};

inline constexpr char kListedMedium[] = "A";
std::vector<MediaAnswer> GoodAndBadMediaAnswers();
