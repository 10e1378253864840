/*
 * Presents the application's clipboard as a scrap with one flavor, UTF-8 text. The clipboard is
 * read anew on each call, so a size asked for earlier may not fit the data fetched later.
 */
#include "toolbox/Scrap.h"

#include <QClipboard>
#include <algorithm>

#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/Theme.h"

// Has no contents, because a ScrapRef only needs to be non-null.
struct ScrapObject {};

namespace {

QByteArray FlavorData(ScrapFlavorType flavor) {
    return flavor == kScrapFlavorTypeText ? ScrapText().toUtf8() : QByteArray();
}

}  // namespace

QString ScrapText() {
    // Whoever checks a paste reads it as a C string, so nothing behind a zero may reach the field.
    return HasApplication() ? QApplication::clipboard()->text().section(QChar(), 0, 0) : QString();
}

OSStatus GetCurrentScrap(ScrapRef* outScrap) {
    static ScrapObject clipboard;
    if (!outScrap) return paramErr;
    *outScrap = HasApplication() ? &clipboard : nullptr;
    return *outScrap ? OSStatus{noErr} : noScrapErr;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavor, Size* outSize) {
    if (!scrap || !outSize) return paramErr;
    const QByteArray bytes = FlavorData(flavor);
    if (bytes.isEmpty()) return scrapFlavorNotFoundErr;
    *outSize = bytes.size();
    return noErr;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavor, Size* ioSize, void* outData) {
    if (!scrap || !ioSize || *ioSize < 0 || !outData) return paramErr;
    const QByteArray bytes = FlavorData(flavor);
    // An unknown flavor and an empty text both end here.
    if (bytes.isEmpty()) return scrapFlavorNotFoundErr;
    *ioSize = std::min<Size>(*ioSize, bytes.size());
    // A short buffer is no error: 4 bytes for "printer" receive "prin", and `ioSize` stays 4.
    std::copy_n(bytes.begin(), *ioSize, static_cast<char*>(outData));
    return noErr;
}
