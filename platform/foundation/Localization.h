// The user's languages, and the files that hold the texts of one language.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/CFBase.h"

// Best first, each regional form followed by its language, and always with "en" among them: "de_AT", "de", "en".
std::vector<std::string> PreferredLanguages();

// The texts by key; none when there is no such file. A damaged line is reported on standard error and passed over. Null
// for a file that is there and cannot be read, which is noted (NoteUnreadableFile).
CFRef<CFDictionaryRef> ReadStringsFile(const std::filesystem::path& file);
