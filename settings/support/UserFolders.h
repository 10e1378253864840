// Where the driver keeps what belongs to the user, after the XDG base directory conventions.
#pragma once

#include <filesystem>

// These are empty when the environment names neither the folder nor a home. They need not exist yet.
std::filesystem::path GetHomeFolder();
std::filesystem::path GetUserConfigFolder();
// The one that user-dirs.dirs names, or else "Desktop" in the home folder.
std::filesystem::path GetUserDesktopFolder();

// TMPDIR, or else "/tmp/".
std::filesystem::path GetTemporaryFolder();
