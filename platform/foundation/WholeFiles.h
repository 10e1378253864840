// Files that are read or written in one piece: tickets, models, defaults and the other property lists. Whatever the
// path names, a read neither blocks nor fills the memory, and a failed write leaves the old file as it was.
//
// Both follow a symbolic link, on the way or at the end, only as the kernel's protected-links rule would, whether or
// not the system enforces it: where the link lies in a sticky folder that everybody may write, such as /tmp, it must
// be this process's own or its folder owner's. Another user could otherwise plant a link there that has the dialog
// read or overwrite a file of the user's own. In the same way the writer follows the kernel's protected-regular rule,
// at its first level: a regular file or FIFO in such a folder is written over only where it is this process's own or
// the folder owner's, so that another user cannot make the file first and keep it open to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/CFBase.h"
#include "foundation/FileDescriptor.h"

// Far more than any ticket, model, defaults or device file needs, and little enough to hold.
inline constexpr std::uintmax_t kLargestWholeFile = std::uintmax_t{4} << 20;

// The contents of a regular file of at most kLargestWholeFile bytes. A FIFO, a device or a directory is refused
// without waiting for it, also where a link of /proc leads to a pipe, as a shell's <(...) does. Null on failure, with
// "file: reason" in `outError` unless that is null.
CFRef<CFDataRef> ReadWholeFile(const std::filesystem::path& file, CFStringRef* outError);

// As ReadWholeFile, for a file that may be left out: where nothing has its name, on the way or at the end, the answer
// is null and `outError` stays null. Any other failure, a want of descriptors or memory among them, is reported as
// ReadWholeFile reports it, since a file that is there and cannot be read is not one that is absent.
CFRef<CFDataRef> ReadWholeFileIfPresent(const std::filesystem::path& file, CFStringRef* outError);

// A file that the process depends on, and that is there but could not be read: a reader that would otherwise go on as
// though it were absent, or empty, notes it, and whoever started the work that needed it takes the note and gives up.
// Until it is taken, later notes are dropped: the first says why. Any thread may note.
struct UnreadableFile {
    std::filesystem::path file;
    // "file: reason".
    std::string text;
};
void NoteUnreadableFile(const std::filesystem::path& file, CFStringRef text) noexcept;
std::optional<UnreadableFile> TakeUnreadableFile() noexcept;

// The first `length` bytes of a regular file of any size, or all of a shorter one: a colour profile, say, of which only
// the signature is asked. Refuses what ReadWholeFile refuses, but for the size.
CFRef<CFDataRef> ReadFileHead(const std::filesystem::path& file, std::size_t length, CFStringRef* outError);

// Opens a file that is read as it comes, such as a script, which may be a FIFO or a shell's <(...): that is waited
// for, as reading it would be. Empty on failure, with "file: reason" in `outError` unless that is null.
FileDescriptor OpenToRead(const std::filesystem::path& file, CFStringRef* outError);

// Replaces the file, or the file that its symbolic link names, with `bytes`: they go to a new file beside it, which is
// flushed to the disk and then renamed over the old one, and the folder is flushed after the rename. Anything that
// fails on the way, a full disk included, leaves the old file as it was and answers false, with "file: reason" in
// `outError` unless that is null; the folder's flush comes after the new file is in place, and cannot fail the write.
// Something other than a regular file at the path is never replaced, and a path that ends in a slash names a folder, as
// to the kernel. The file keeps its permission bits, but no set-user-ID, set-group-ID or sticky bit; a new one has 0666
// less the umask.
//
// The new file has no name until it is complete, where the file system allows that, so that a write that is killed
// leaves nothing behind. One that has a name while it is written is hidden, .NAME.writing-XXXXXXXXXX with ten letters
// or digits, and locked; whatever files of this user's so named that no write holds any more are removed at the next
// write of the same file. No other file beside it is ever removed. Where that name would be longer than the folder
// takes, NAME in it is the start of the name, ~ and eight letters or digits of a hash of the whole name.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, CFStringRef* outError);

// Only for tests: writes as on a file system without unnamed files.
void NameNewFilesForTesting(bool named);
