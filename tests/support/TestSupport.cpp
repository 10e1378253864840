/*
 * Gives the test programs their files, child processes, users and locales. The file helpers raise
 * on failure, and ScratchFolder ties a folder's life to an object, on which PrivateHome builds by
 * pointing the environment there. SucceedsAsAnotherUser forks, so the change of user never touches
 * the test's own process. PrivateHome and DecimalCommaLocale change state of the whole process, so
 * they affect code that never sees the objects.
 */
#include "support/TestSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <thread>

#include "foundation/ChildReaper.h"

namespace fs = std::filesystem;

fs::path SourcePath(std::string_view relative) { return fs::path(SOURCE_DIR) / relative; }
fs::path BuildPath(std::string_view relative) { return fs::path(BUILD_DIR) / relative; }
fs::path BuiltBundlePath() { return BUNDLE_DIR; }

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Without the flush, a full disk might show only when the destructor closes the file, where
    // the error would be lost.
    if (!(out << content << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

void WriteScript(const fs::path& file, std::string_view commands) {
    // A shell that is still reading the old script keeps it.
    fs::remove(file);
    WriteFile(file, "#!/bin/sh\ncd \"${0%/*}\"\n" + std::string(commands) + "\n");
    fs::permissions(file, fs::perms::owner_all);
}

std::set<int> OpenDescriptors() {
    std::set<int> descriptors;
    for (int descriptor = 0; descriptor < FD_SETSIZE; ++descriptor) {
        // F_GETFD fails for a number that is not open, and asking opens no descriptor that would
        // itself be counted.
        if (fcntl(descriptor, F_GETFD) >= 0) descriptors.insert(descriptor);
    }
    return descriptors;
}

bool SettleChildren() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
        AwaitEndingChildren();
        if (!ReapAbandonedChildren()) {
            AwaitEndingChildren();
            return true;
        }
        // The deadline comes after a pass, so children that settle in the last pass still count.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool CanActAsAnotherUser() { return geteuid() == 0; }

bool SucceedsAsAnotherUser(const std::function<bool()>& work) {
    if (!CanActAsAnotherUser()) throw std::logic_error("only root can act as another user");
    // Output still buffered at the fork would exist in both processes and appear twice if `work`
    // flushed its copy.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    // Groups are dropped first and the user last, because setuid gives up the right to make the
    // other two calls.
    if (child == 0) {
        // The test program's own exit handlers belong to the parent, and so does the rest of the test: an exception
        // that left the child would run it here a second time.
        const bool became = setgroups(0, nullptr) == 0 && setgid(kAnotherUser) == 0 && setuid(kAnotherUser) == 0;
        const auto succeeds = [&]() noexcept {
            try {
                return work();
            } catch (...) {
                return false;
            }
        };
        _exit(became && geteuid() == kAnotherUser && succeeds() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    // If waitpid fails for another reason than a signal, status stays -1, which WIFEXITED does not
    // take for an exit, so the answer is false.
    int status = -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

void GiveToAnotherUser(const fs::path& folder) {
    // lchown changes a link itself, where chown would change the file it points to, perhaps
    // outside the folder.
    const auto give = [](const fs::path& item) {
        if (lchown(item.c_str(), kAnotherUser, kAnotherUser) != 0)
            throw std::runtime_error("cannot give away " + item.string());
    };
    give(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) give(entry.path());
}

ScratchFolder::ScratchFolder() {
    // Asked once, before a PrivateHome moves it into a scratch folder that may not last.
    static const fs::path parent = fs::temp_directory_path();
    std::string name = parent / "torvel-test-XXXXXX";
    // mkdtemp writes the unique letters over the six X in place, so `name` then holds the real
    // path.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
    fPath = name;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, remove_all reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    fs::remove_all(fPath, ignored);
}

PrivateHome::PrivateHome() {
    setenv("HOME", fFolder.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (fFolder / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (fFolder / ".local/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", fFolder.Path().c_str(), 1);
    setenv("TMPDIR", fFolder.Path().c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
}

DecimalCommaLocale::DecimalCommaLocale() {
    setenv("LOCPATH", LOCALES_DIR, 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) throw std::runtime_error("no locale in " LOCALES_DIR);
    unsetenv("LOCPATH");

    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale owns the facet and deletes it with its last copy.
    std::locale::global(std::locale(std::locale::classic(), new Comma));
}

// The classic locale is named "C", so this call also resets the C locale that setlocale changed.
DecimalCommaLocale::~DecimalCommaLocale() { std::locale::global(std::locale::classic()); }
