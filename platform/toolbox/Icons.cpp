/*
 * Decodes an ICNS file into a family of images, picks the large ones into a suite, and turns a
 * suite into a QIcon. Images are copied from family to suite, so either can be disposed of first.
 * Failures come back as status codes with a null output.
 */
#include "toolbox/Icons.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "foundation/CFCollections.h"
#include "foundation/WholeFiles.h"
#include "toolbox/internal/Theme.h"

// Images, unlike pixmaps, need no application object.
struct IconFamilyObject {
    std::vector<QImage> members;
};

// A type of its own, so that a family cannot be passed where a suite is expected.
struct IconSuiteObject : IconFamilyObject {};

OSStatus ReadIconFromFSRef(const FSRef* file, IconFamilyHandle* outFamily) {
    if (!outFamily) return paramErr;
    *outFamily = nullptr;
    if (!file) return paramErr;
    CFRef<CFStringRef> readError;
    const CFRef<CFDataRef> bytes = ReadWholeFileIfPresent(file->path, readError.Receive());
    // An unreadable file is noted, then answered with fnfErr like an absent one.
    if (readError) NoteUnreadableFile(file->path, readError.Get());
    if (!bytes) return fnfErr;
    QBuffer device;
    // The buffer shares these bytes without copying them, so `bytes` must outlive `device` and the
    // reader.
    device.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(CFDataGetBytePtr(bytes.Get())),
                                           CFDataGetLength(bytes.Get())));
    device.open(QIODevice::ReadOnly);

    auto family = std::make_unique<IconFamilyObject>();
    QImageReader reader(&device, "icns");
    for (int index = 0; index < reader.imageCount() && reader.jumpToImage(index); ++index) {
        // A member that cannot be decoded is skipped; the family fails only if none is left.
        if (QImage image = reader.read(); !image.isNull()) family->members.push_back(std::move(image));
    }
    if (family->members.empty()) return noIconDataAvailableErr;
    *outFamily = family.release();
    return noErr;
}

OSStatus IconFamilyToIconSuite(IconFamilyHandle family, IconSelectorValue members, IconSuiteRef* outSuite) {
    if (!outSuite) return paramErr;
    *outSuite = nullptr;
    if (!family || members != kSelectorAllLargeData) return paramErr;

    auto suite = std::make_unique<IconSuiteObject>();
    std::ranges::copy_if(family->members, std::back_inserter(suite->members), [](const QImage& image) {
        // Exact sizes only: for 32 by 32, a 64 by 64 image passes too, but 48 by 48 does not.
        return image.size() == kLargeIconSize || image.size() == kLargeIconSize * 2;
    });
    if (suite->members.empty()) return noIconDataAvailableErr;
    *outSuite = suite.release();
    return noErr;
}

void DisposeIconFamily(IconFamilyHandle family) { delete family; }

void DisposeIconSuite(IconSuiteRef suite) { delete suite; }

QIcon ToQIcon(IconSuiteRef suite) {
    QIcon icon;
    if (!suite) return icon;
    // Pixmaps need the application object, so the conversion waits until here.
    for (const QImage& image : suite->members) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}
