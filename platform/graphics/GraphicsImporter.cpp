#include "graphics/GraphicsImporter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "foundation/CFCollections.h"
#include "foundation/WholeFiles.h"
#include "graphics/PixelBuffer.h"
#include "graphics/QtGraphics.h"

struct GDevice {
    OSType pixelFormat;
    PixelBuffer pixels;
};

struct GWorld {
    GDevice device;
};

// A reader of a file's bytes, which are read whole through the one reader of files.
struct BytesReader {
    explicit BytesReader(const CFRef<CFDataRef>& data, const QByteArray& format)
        : bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data.Get())), CFDataGetLength(data.Get())),
          reader(&buffer, format) {
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
    }
    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader;
};

struct GraphicsImporter {
    // Null when the file cannot be read: one that is there is noted, since its picture is then missing.
    std::unique_ptr<BytesReader> OpenReader() const {
        CFRef<CFStringRef> readError;
        const CFRef<CFDataRef> data = ReadWholeFileIfPresent(file, readError.Receive());
        if (readError) NoteUnreadableFile(file, readError.Get());
        if (!data) return nullptr;
        auto opened = std::make_unique<BytesReader>(data, QFileInfo(path).suffix().toLower().toLatin1());
        opened->reader.setAutoDetectImageFormat(lookAtContent);
        opened->reader.setAutoTransform(true);
        return opened;
    }

    // A reader gives its picture only once: the one that told the size serves the first draw, and each later draw
    // reads the file again.
    std::unique_ptr<BytesReader> TakeReader() {
        std::unique_ptr<BytesReader> taken = fReader ? std::move(fReader) : OpenReader();
        if (taken) taken->reader.setQuality(quality);
        return taken;
    }

    std::filesystem::path file;
    QString path;
    bool lookAtContent = true;
    QSize size = {};
    int quality = -1;
    bool invert = false;
    GWorldPtr world = nullptr;
    std::unique_ptr<BytesReader> fReader = {};
};

namespace {

constexpr int kWhite = 255;

void WriteIndexedGray(const QImage& picture, const PixelBuffer& pixels) {
    const QSize common = pixels.size.boundedTo(picture.size());
    for (int y = 0; y < common.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.scanLine(y));
        for (int x = 0; x < common.width(); ++x) pixels.Row(y)[x] = static_cast<UInt8>(kWhite - qGray(row[x]));
    }
}

QImage OverWhite(const QImage& picture) {
    QImage result(picture.size(), QImage::Format_RGB32);
    if (result.isNull()) return result;
    result.fill(Qt::white);
    QPainter(&result).drawImage(result.rect(), picture);
    return result;
}

}  // namespace

OSErr FSGetCatalogInfo(const FSRef* ref, UInt32 whichInfo, FSSpec* outSpec) {
    if (!ref || whichInfo != kFSCatInfoNone || !outSpec) return paramErr;
    std::error_code error;
    if (!std::filesystem::exists(ref->path, error)) return fnfErr;
    outSpec->path = ref->path;
    return noErr;
}

OSErr NewGWorldFromPtr(GWorldPtr* outWorld, OSType pixelFormat, const Rect* bounds, const void* colorTable,
                       GDHandle device, UInt32 flags, void* bytes, long bytesPerRow) {
    if (!outWorld) return paramErr;
    *outWorld = nullptr;
    if (!bounds || colorTable || device || flags != 0 || !bytes) return paramErr;
    if (pixelFormat != k32ARGBPixelFormat && pixelFormat != k8IndexedGrayPixelFormat) return paramErr;

    const PixelBuffer pixels{static_cast<UInt8*>(bytes), ToQRect(*bounds).size(),
                             static_cast<std::size_t>(bytesPerRow)};
    const std::size_t pixelSize = pixelFormat == k32ARGBPixelFormat ? kARGBPixelSize : 1;
    if (!IsSoundLayout(pixels.size.width(), pixels.size.height(), pixelSize, pixels.bytesPerRow)) return paramErr;
    *outWorld = new GWorld{{pixelFormat, pixels}};
    return noErr;
}

GDHandle GetGWorldDevice(GWorldPtr world) { return world ? &world->device : nullptr; }

void DisposeGWorld(GWorldPtr world) { delete world; }

OSErr GetGraphicsImporterForFileWithFlags(const FSSpec* file, GraphicsImportComponent* outImporter, long flags) {
    if (!file || !outImporter) return paramErr;
    *outImporter = nullptr;
    GraphicsImporter importer{.file = file->path,
                              .path = QFile::decodeName(file->path.c_str()),
                              .lookAtContent = (flags & kDontUseValidateToFindGraphicsImporter) == 0};
    if (!QFileInfo(importer.path).isFile()) return fnfErr;

    importer.fReader = importer.OpenReader();
    if (!importer.fReader) return fnfErr;
    importer.size = importer.fReader->reader.size();
    if (importer.fReader->reader.transformation() & QImageIOHandler::TransformationRotate90) importer.size.transpose();
    if (importer.size.isEmpty() || ToQRect(ToRect({QPoint(), importer.size})).size() != importer.size) {
        return cantFindHandler;
    }
    *outImporter = new GraphicsImporter(std::move(importer));
    return noErr;
}

OSErr CloseComponent(GraphicsImportComponent importer) {
    if (!importer) return paramErr;
    delete importer;
    return noErr;
}

ComponentResult GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* outBounds) {
    if (!importer || !outBounds) return paramErr;
    *outBounds = ToRect({QPoint(), importer->size});
    return noErr;
}

ComponentResult GraphicsImportSetGWorld(GraphicsImportComponent importer, GWorldPtr world, GDHandle device) {
    if (!importer || !world || (device && device != &world->device)) return paramErr;
    importer->world = world;
    return noErr;
}

ComponentResult GraphicsImportSetQuality(GraphicsImportComponent importer, UInt32 quality) {
    constexpr UInt32 kLossless = 0x400;
    constexpr UInt32 kReaderBest = 100;
    if (!importer || quality > kLossless) return paramErr;
    importer->quality = static_cast<int>(quality * kReaderBest / kLossless);
    return noErr;
}

ComponentResult GraphicsImportSetGraphicsMode(GraphicsImportComponent importer, long mode, const RGBColor* color) {
    if (!importer || color || (mode != notSrcCopy && mode != ditherCopy)) return paramErr;
    importer->invert = mode == notSrcCopy;
    return noErr;
}

ComponentResult GraphicsImportDraw(GraphicsImportComponent importer) {
    if (!importer || !importer->world) return paramErr;
    const std::unique_ptr<BytesReader> reader = importer->TakeReader();
    if (!reader) return codecBadDataErr;
    QImage picture = reader->reader.read();
    if (picture.size() != importer->size) return codecBadDataErr;

    const GDevice& device = importer->world->device;
    const bool isGray = device.pixelFormat == k8IndexedGrayPixelFormat;
    picture = isGray ? OverWhite(picture) : std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return memFullErr;
    if (importer->invert) picture.invertPixels();

    if (isGray) {
        WriteIndexedGray(picture, device.pixels);
    } else {
        device.pixels.WriteARGB(picture);
    }
    return noErr;
}
