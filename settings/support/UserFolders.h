// Where the driver keeps what belongs to the user, after the XDG base directory conventions.
#pragma once

#include <filesystem>

// These are empty when the environment names neither the folder nor a home. They need not exist yet.
std::filesystem::path GetHomeFolder();
std::filesystem::path GetUserConfigFolder();
// The one that user-dirs.dirs names, or else "Desktop" in the home folder.
std::filesystem::path GetUserDesktopFolder();

// "/tmp/", where the printing system looks for what the driver leaves it, whatever TMPDIR says.
std::filesystem::path GetTemporaryFolder();
// Only for tests, which must not touch the real one. An empty path gives "/tmp/" back.
void SetTemporaryFolderForTesting(std::filesystem::path folder);
