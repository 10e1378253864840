// The folders that take the dumps of the print data. They lie in "/tmp/", where the printing system looks for them,
// each with a link of the same name on the user's desktop, and they outlast the dialog.
//
// Anybody can write where they lie, and inside them, so nothing that is found there is trusted for its name: a folder
// is taken only when it is a folder of the user's own, and it is sticky, so that others cannot take the user's dumps.
#pragma once

#include <sys/types.h>

#include "foundation/FileDescriptor.h"
#include "support/AQVString.h"

enum DumpFolderKind : SInt32 { kPCLDumpFolder = 0, kRawDumpFolder = 1 };

inline constexpr char kPCLDumpFileName[] = "qvdebug.pcl";
inline constexpr char kTempFileName[] = "tempFile";

// Empty for an unknown kind, which the operations below refuse with AQVBadParameterException.
AQVString GetDumpFolderName(DumpFolderKind kind);

// With `create`, these make the folder unless it exists, and raise AQVException when something else has its name,
// or when the folder there is another user's.
CFRef<CFURLRef> GetDumpFolderURL(DumpFolderKind kind, bool create);
// A link that cannot be made is no failure: an item of its name on the desktop stays as it is.
CFRef<CFURLRef> GetDumpFolderLinkURL(DumpFolderKind kind, bool create);
// Raises AQVBadParameterException for a name that is not that of an item directly inside the folder.
CFRef<CFURLRef> GetDumpFileURL(DumpFolderKind kind, const AQVString& fileName, bool create);

// The file, made or emptied, and open for writing. Empty when it cannot be opened, or is a link.
FileDescriptor OpenDumpFile(DumpFolderKind kind, const AQVString& fileName, mode_t permissions);

// Deletes the desktop link, then the folder with its dumps. Whatever else has one of their names is left alone.
void DeleteDumpFolder(DumpFolderKind kind);

// What lay at the folder's and the link's names before they were made, so that what was made can be taken back.
struct DumpFolderItems {
    bool hadFolder = false;
    bool hadLink = false;
};
DumpFolderItems FindDumpFolderItems(DumpFolderKind kind);
// Deletes the link and the folder that were not there before, each only while it is the one that was made.
void TakeBackDumpFolder(DumpFolderKind kind, DumpFolderItems before);
