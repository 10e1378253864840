// Files and folders by URL. Nothing here follows a symbolic link that stands at the URL itself.
//
// A URL that names no local file raises AQVBadParameterException, and what the file system refuses AQVException.
#pragma once

#include <sys/types.h>

#include <string>

#include "support/AQVString.h"

inline constexpr SInt16 kUserDomain = -32763;
inline constexpr OSType kDesktopFolderType = 'desk';

namespace FilePathUtil {

CFRef<CFURLRef> CreateURLForFileSystemPath(const AQVString& path, bool isDirectory);
// Without a trailing slash.
AQVString GetFileSystemPathForURL(CFURLRef url);
std::string GetUTF8FileSystemPathForURL(CFURLRef url);

// Only the user's desktop is known. Raises AQVNotFoundException for any other folder, and for a user without a home.
CFRef<CFURLRef> SearchURLInDomainForType(SInt16 domain, OSType folderType, bool create);

// A link counts, also one that leads nowhere.
bool IsExistsAtURL(CFURLRef url);
bool IsFolderAtURL(CFURLRef url);
bool IsLinkToURL(CFURLRef url, CFURLRef target);

// Makes a folder for a directory URL, and an empty file for any other. Raises when something is there already.
void CreateAtURL(CFURLRef url, bool ignoreUmask, mode_t permissions);
// Does nothing when nothing is there. Links inside a folder are deleted, not what they lead to.
void DeleteAtURL(CFURLRef url, bool withContents);

}  // namespace FilePathUtil
