#include "support/UserFolders.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "foundation/CFCollections.h"
#include "foundation/WholeFiles.h"

namespace fs = std::filesystem;

namespace {

// A relative path in one of these variables is to be ignored.
fs::path FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value == '/' ? value : "";
}

// The file has lines such as XDG_DESKTOP_DIR="$HOME/Desktop", of which the last counts. Empty when none does.
std::string ReadUserDirsEntry(std::string_view variable) {
    const fs::path folder = GetUserConfigFolder();
    if (folder.empty()) return {};

    // A list that cannot be read, whatever it is, counts as a missing one.
    const CFRef<CFDataRef> list = ReadWholeFile(folder / "user-dirs.dirs", nullptr);
    if (!list) return {};
    std::istringstream file(
        std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(list.Get())), size_t(CFDataGetLength(list.Get()))));
    std::string value;
    for (std::string line; std::getline(file, line);) {
        std::istringstream entry(line);
        if (std::string name; std::getline(entry >> std::ws, name, '=') && name == variable)
            entry >> std::quoted(value);
    }
    return value;
}

fs::path& TestTemporaryFolder() {
    static fs::path folder;
    return folder;
}

}  // namespace

fs::path GetHomeFolder() { return FolderFromEnvironment("HOME"); }

fs::path GetUserConfigFolder() {
    if (fs::path folder = FolderFromEnvironment("XDG_CONFIG_HOME"); !folder.empty()) return folder;
    const fs::path home = GetHomeFolder();
    return home.empty() ? home : home / ".config";
}

fs::path GetUserDesktopFolder() {
    const std::string entry = ReadUserDirsEntry("XDG_DESKTOP_DIR");
    if (entry.starts_with('/')) return entry;

    const fs::path home = GetHomeFolder();
    if (home.empty()) return home;
    const fs::path named(entry);
    const bool isInHome = !named.empty() && *named.begin() == "$HOME";
    return home / (isInHome ? named.lexically_relative("$HOME") : "Desktop");
}

fs::path GetTemporaryFolder() { return TestTemporaryFolder().empty() ? "/tmp/" : TestTemporaryFolder(); }

void SetTemporaryFolderForTesting(fs::path folder) { TestTemporaryFolder() = std::move(folder); }
