/*
 * Wraps QUrl in counted objects and turns them into file paths and back. Paths become URLs through
 * CFURLCreateWithFileSystemPath, and URLs become paths through CFURLCopyFileSystemPath, which
 * refuses what is not local. Reading a resource builds on this: CFURLGetPath gives the path,
 * CFURLGetFSRef checks that it exists, and only then is the file read. A null URL passes through
 * that chain as an empty path and ends as a file not found.
 */
#include "foundation/CFURL.h"

#include <QDir>
#include <QUrl>

#include "foundation/CFObject.h"
#include "foundation/Internal.h"
#include "foundation/QtStrings.h"
#include "foundation/WholeFiles.h"

struct CFURLObject final : CFObject {
    explicit CFURLObject(const QUrl& url) : CFURLObject(url, ToCFString(url.toString(QUrl::FullyEncoded))) {}
    CFURLObject(const QUrl& url, CFRef<CFStringRef> string) : CFObject('url '), fURL(url), fString(std::move(string)) {}

    // Compares the parsed URLs, not the strings they were made from.
    bool Equals(const CFObject& other) const override { return fURL == static_cast<const CFURLObject&>(other).fURL; }

    QUrl fURL;
    // Made with the object, so that CFURLGetString can lend it out without creating anything.
    CFRef<CFStringRef> fString;
};

namespace {

QString WithTrailingSlash(const QString& path) { return path.endsWith(u'/') ? path : path + u'/'; }

bool IsLocal(const QUrl& url) {
    return (url.isLocalFile() || url.scheme().isEmpty()) && (url.host().isEmpty() || url.host() == u"localhost");
}

}  // namespace

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef string, CFURLRef base) {
    const QUrl url(ToQString(string), QUrl::StrictMode);
    // Keeps the caller's string as it was written, where the other constructor would encode it
    // anew.
    return url.isValid() && !base ? new CFURLObject(url, CFRef<CFStringRef>::Retain(string)) : nullptr;
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef path, CFURLPathStyle, Boolean isDirectory) {
    QString absolute = ToQString(path);
    // Must come before the current folder is put in front, or an empty path would name that
    // folder.
    if (absolute.isEmpty()) return nullptr;
    if (!absolute.startsWith(u'/')) absolute.prepend(WithTrailingSlash(QDir::currentPath()));
    // QUrl would take what follows two slashes for a host.
    while (absolute.startsWith(u"//")) absolute.remove(0, 1);
    return new CFURLObject(QUrl::fromLocalFile(isDirectory ? WithTrailingSlash(absolute) : absolute));
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef url, CFStringRef component,
                                               Boolean isDirectory) {
    if (!url || !component) return nullptr;
    QUrl longer = url->fURL;
    const QString path = WithTrailingSlash(longer.path()) + ToQString(component);
    longer.setPath(isDirectory ? WithTrailingSlash(path) : path);
    return new CFURLObject(longer);
}

CFStringRef CFURLGetString(CFURLRef url) { return url ? url->fString.Get() : nullptr; }

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle) {
    if (!url || !IsLocal(url->fURL)) return nullptr;
    QString path = url->fURL.path();
    // The system would stop reading at a zero, and open another file than the one named.
    if (path.isEmpty() || path.contains(QChar::Null)) return nullptr;
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return ToCFString(path).Detach();
}

CFRef<CFURLRef> CFURLFromPath(const std::filesystem::path& path) {
    // No slash is added, even where the path is a folder.
    return AdoptCF(
        CFURLCreateWithFileSystemPath(nullptr, CFStringFromUTF8(path.native()).Get(), kCFURLPOSIXPathStyle, false));
}

std::filesystem::path CFURLGetPath(CFURLRef url) {
    // Null from the copy reads as empty text, and so gives an empty path.
    return CFStringGetUTF8(AdoptCF(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle)).Get());
}

Boolean CFURLCreateDataAndPropertiesFromResource(CFAllocatorRef, CFURLRef url, CFDataRef* outData,
                                                 CFDictionaryRef* outProperties, CFArrayRef desiredProperties,
                                                 SInt32* outError) {
    const auto finish = [&](SInt32 status) {
        if (outError) *outError = status;
        return status == noErr;
    };
    // Refused arguments leave *outData untouched; from here on it is null unless the read
    // succeeds.
    if (!outData || outProperties || desiredProperties) return finish(paramErr);
    *outData = nullptr;
    FSRef file;
    if (!CFURLGetFSRef(url, &file)) return finish(fnfErr);
    CFRef<CFStringRef> readError;
    *outData = ReadWholeFileIfPresent(file.path, readError.Receive()).Detach();
    if (readError) NoteUnreadableFile(file.path, readError.Get());
    // No data and no error means that the file went away after the check above, which counts as
    // not found.
    return finish(*outData ? noErr : readError ? ioErr : fnfErr);
}

Boolean CFURLGetFSRef(CFURLRef url, FSRef* outRef) {
    std::filesystem::path path = CFURLGetPath(url);
    std::error_code unreachable;
    // The error code keeps exists from throwing; a path that cannot be examined counts as missing.
    // outRef is written only on success.
    if (!outRef || !std::filesystem::exists(path, unreachable)) return false;
    outRef->path = std::move(path);
    return true;
}
