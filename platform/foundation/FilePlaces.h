// The walk of a path to the file that it names, and the read of a regular file, as the one reader and writer of files
// make them: free of Qt, so that the device tool reads its device files with them before it has loaded that. The
// rules that they follow stand in WholeFiles.h.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/FileDescriptor.h"

namespace files {

// A reason, as a sentence that follows the file's name.
inline constexpr std::string_view kNoRegularFile = "It is not a regular file.";

// The system's text of an error, as a sentence.
std::string SystemError(int code);
std::string LastSystemError();

// A file as the folder that holds it and its name there, once every link on the way to it has been followed. The
// folder is held open, so that nothing exchanged on the way afterwards can send the read or write elsewhere.
struct PlacedFile {
    FileDescriptor folder;
    std::string name;
    // What the name is, unless nothing has it.
    std::optional<struct stat> status;
    // The path ended in a slash, which to the kernel names a folder: nothing else is read there, and nothing written.
    bool folderOnly = false;
    // The name is a link of /proc to what no folder holds, such as a pipe: only the kernel can follow it, and
    // `status` is of what it leads to.
    bool pathless = false;
};

// The kernel's rules for a sticky folder that anybody may write, such as /tmp, whether or not the system enforces
// them: there a link is followed (protected links), and a regular file or a FIFO that is there already is opened as
// an O_CREAT open would open it (protected regular files and FIFOs), only where it is this process's own or the
// folder owner's. The last two have a second level that also takes in a sticky folder that only its group may write;
// that is not followed here. Such a folder is shared by its owner's choice with the members of its group alone, and
// the links rule, which has no second level, trusts it as well: so a folder open to all means the same to all three.
bool MayTrust(int folder, uid_t owner);

// Walks the path one name at a time, as the kernel would, and follows each link itself under the protected-links
// rule. Answers why it could not, or else empty and the place of the file, which need not exist.
std::string Place(const std::filesystem::path& file, PlacedFile& outPlace);

// Opens the file to read, following links as Place does. What is no regular file is refused with `regularOnly`,
// before it is opened, since opening a device can itself do something, and it is opened without waiting, in case it
// has been exchanged for a FIFO since. Otherwise a FIFO is waited for, as reading it will be. Answers why it could not.
std::string OpenPlaced(const std::filesystem::path& file, bool regularOnly, FileDescriptor& outDescriptor,
                       struct stat& outStatus);

// The first `head` bytes of a regular file of any size, or else the whole of one of at most kLargestWholeFile, in
// `outBytes`. Answers why it could not, or else empty.
std::string ReadRegularBytes(const std::filesystem::path& file, std::optional<size_t> head, std::string& outBytes);

}  // namespace files
