#include "graphics/GraphicsImporter.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <optional>

#include "graphics/PixelBuffer.h"
#include "graphics/PlainTiff.h"
#include "graphics/QtGraphics.h"

struct GDevice {
    OSType pixelFormat;
    PixelBuffer pixels;
};

struct GWorld {
    GDevice device;
};

struct GraphicsImporter {
    std::unique_ptr<QImageReader> OpenReader() const {
        auto reader = std::make_unique<QImageReader>(path, QFileInfo(path).suffix().toLower().toLatin1());
        reader->setAutoDetectImageFormat(lookAtContent);
        reader->setAutoTransform(true);
        return reader;
    }

    // A file that may be read as a plain TIFF file: the decoder by its extension, or by its content.
    std::optional<PlainTiff> ReadPlain(const QByteArray& file) const {
        const QString suffix = QFileInfo(path).suffix().toLower();
        return lookAtContent || suffix == "tif" || suffix == "tiff" ? PlainTiff::Read(file) : std::nullopt;
    }

    // A file is read once for its size and its first picture, and each later draw reads it again: the plain
    // decoder's, or else the reader that told the size.
    QImage TakePicture() {
        if (!fReader && !fPlain) {
            QFile file(path);
            fFile = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            fPlain = ReadPlain(fFile);
        }
        QImage picture;
        if (fPlain) picture = fPlain->Decode(fFile);
        // Qt's decoder tells what it can of a file that is damaged.
        if (picture.isNull()) {
            const std::unique_ptr<QImageReader> reader = fReader ? std::move(fReader) : OpenReader();
            reader->setQuality(quality);
            picture = reader->read();
        }
        fReader.reset();
        fPlain.reset();
        fFile.clear();
        return picture;
    }

    QString path;
    bool lookAtContent = true;
    QSize size = {};
    int quality = -1;
    bool invert = false;
    GWorldPtr world = nullptr;
    std::unique_ptr<QImageReader> fReader = {};
    QByteArray fFile = {};
    std::optional<PlainTiff> fPlain = {};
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
    GraphicsImporter importer{.path = QFile::decodeName(file->path.c_str()),
                              .lookAtContent = (flags & kDontUseValidateToFindGraphicsImporter) == 0};
    if (!QFileInfo(importer.path).isFile()) return fnfErr;

    QFile opened(importer.path);
    if (opened.open(QIODevice::ReadOnly)) importer.fFile = opened.readAll();
    importer.fPlain = importer.ReadPlain(importer.fFile);
    if (importer.fPlain) {
        importer.size = importer.fPlain->size;
    } else {
        importer.fFile.clear();
        importer.fReader = importer.OpenReader();
        importer.size = importer.fReader->size();
        if (importer.fReader->transformation() & QImageIOHandler::TransformationRotate90) importer.size.transpose();
    }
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
    QImage picture = importer->TakePicture();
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
