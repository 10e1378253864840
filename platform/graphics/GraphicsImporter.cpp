/*
 * Opens a picture file, decodes it and writes its pixels into caller's memory that a GWorld
 * describes. Creating an importer already reads the file for its size and keeps what it read, so
 * that the first draw needs no second read. The plain TIFF decoder goes first, and Qt's reader
 * takes over when it declines the file or fails to decode it. A world must be set before a draw,
 * while quality and mode are optional and count for the draws that follow. A draw converts the
 * picture to the world's format, inverts it if asked and copies as much as fits.
 */
#include "graphics/GraphicsImporter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <optional>

#include "foundation/CFCollections.h"
#include "foundation/WholeFiles.h"
#include "graphics/PixelBuffer.h"
#include "graphics/PlainTiff.h"
#include "graphics/QtGraphics.h"

// The pixels are borrowed: the caller's bytes must outlive the world.
struct GDevice {
    OSType pixelFormat;
    PixelBuffer pixels;
};

struct GWorld {
    GDevice device;
};

// Qt's reader of a file's bytes.
struct BytesReader {
    BytesReader(QByteArray file, const QByteArray& format) : bytes(std::move(file)), reader(&buffer, format) {
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
    }
    // The order matters: the buffer points at the bytes and the reader at the buffer, so the
    // reader is made last and destroyed first. For the same reason the object must stay where it
    // was made, and importers hold it by pointer.
    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader;
};

// After a successful Open, either fPlain and fBytes are set or fReader is. After TakePicture none
// of them is, and that is how the next call knows that it must open the file again.
struct GraphicsImporter {
    // The file's bytes, read whole through the one reader of files; nothing when it cannot be read, and one that is
    // there is noted, since its picture is then missing.
    std::optional<QByteArray> ReadBytes() const {
        CFRef<CFStringRef> readError;
        const CFRef<CFDataRef> data = ReadWholeFileIfPresent(file, readError.Receive());
        if (readError) NoteUnreadableFile(file, readError.Get());
        if (!data) return std::nullopt;
        // Copies the bytes, since the data object is released on return.
        return QByteArray(reinterpret_cast<const char*>(CFDataGetBytePtr(data.Get())), CFDataGetLength(data.Get()));
    }

    std::unique_ptr<BytesReader> OpenReader(QByteArray bytes) const {
        auto opened = std::make_unique<BytesReader>(std::move(bytes), QFileInfo(path).suffix().toLower().toLatin1());
        // Without detection, the extension passed as the format is all that chooses the decoder.
        opened->reader.setAutoDetectImageFormat(lookAtContent);
        opened->reader.setAutoTransform(true);
        return opened;
    }

    // A file that may be read as a plain TIFF file: the decoder by its extension, or by its content.
    std::optional<PlainTiff> ReadPlain(const QByteArray& bytes) const {
        const QString suffix = QFileInfo(path).suffix().toLower();
        // When the content counts, each file is offered to the plain decoder, whatever its
        // extension, and PlainTiff::Read turns down what is no TIFF file.
        return lookAtContent || suffix == "tif" || suffix == "tiff" ? PlainTiff::Read(bytes) : std::nullopt;
    }

    // Reads the file for its size and its first picture, with the plain decoder where it can, else with Qt's reader.
    bool Open() {
        std::optional<QByteArray> bytes = ReadBytes();
        if (!bytes) return false;
        fPlain = ReadPlain(*bytes);
        if (fPlain) {
            fBytes = std::move(*bytes);
            size = fPlain->size;
            return true;
        }
        fReader = OpenReader(std::move(*bytes));
        size = fReader->reader.size();
        // The reader gives the size as stored, but read() returns the picture turned: one stored
        // as 640 by 480 with a quarter turn comes out as 480 by 640. Without the swap,
        // GraphicsImportDraw would refuse it for its size.
        if (fReader->reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
        return true;
    }

    // A file is read once for its size and its first picture, and each later draw reads it again. Null where it
    // cannot be read.
    QImage TakePicture() {
        if (!fReader && !fPlain && !Open()) return QImage();
        QImage picture;
        if (fPlain) picture = fPlain->Decode(fBytes);
        // Qt's decoder tells what it can of a file that is damaged.
        if (picture.isNull()) {
            // After a failed plain decode there is no reader yet, so one is opened over the bytes
            // that are still held.
            const std::unique_ptr<BytesReader> reader = fReader ? std::move(fReader) : OpenReader(fBytes);
            // Only Qt's reader heeds the quality; the plain decoder has no use for it.
            reader->reader.setQuality(quality);
            picture = reader->reader.read();
        }
        fReader.reset();
        fPlain.reset();
        fBytes.clear();
        return picture;
    }

    std::filesystem::path file;
    QString path;
    bool lookAtContent = true;
    QSize size = {};
    int quality = -1;
    bool invert = false;
    GWorldPtr world = nullptr;
    std::unique_ptr<BytesReader> fReader = {};
    QByteArray fBytes = {};
    std::optional<PlainTiff> fPlain = {};
};

namespace {

constexpr int kWhite = 255;

// Takes 32-bit pixels and ignores their alpha, so the picture must be opaque by now. The scale
// runs from white to black: white gives 255 - 255 = 0, and pure red, whose qGray is 87, gives 168.
void WriteIndexedGray(const QImage& picture, const PixelBuffer& pixels) {
    const QSize common = pixels.size.boundedTo(picture.size());
    for (int y = 0; y < common.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.scanLine(y));
        for (int x = 0; x < common.width(); ++x) pixels.Row(y)[x] = static_cast<UInt8>(kWhite - qGray(row[x]));
    }
}

QImage OverWhite(const QImage& picture) {
    QImage result(picture.size(), QImage::Format_RGB32);
    // Painting needs an image with memory, so the caller gets the null image to check instead.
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
    // Negative numbers fail here too: cast to an unsigned type, a bytesPerRow of -4 is far above
    // any limit that the check allows.
    if (!IsSoundLayout(pixels.size.width(), pixels.size.height(), pixelSize, pixels.bytesPerRow)) return paramErr;
    *outWorld = new GWorld{{pixelFormat, pixels}};
    return noErr;
}

// Points into the world, so it is valid only until DisposeGWorld.
GDHandle GetGWorldDevice(GWorldPtr world) { return world ? &world->device : nullptr; }

void DisposeGWorld(GWorldPtr world) { delete world; }

OSErr GetGraphicsImporterForFileWithFlags(const FSSpec* file, GraphicsImportComponent* outImporter, long flags) {
    if (!file || !outImporter) return paramErr;
    *outImporter = nullptr;
    GraphicsImporter importer{.file = file->path,
                              .path = QFile::decodeName(file->path.c_str()),
                              .lookAtContent = (flags & kDontUseValidateToFindGraphicsImporter) == 0};
    if (!QFileInfo(importer.path).isFile()) return fnfErr;

    if (!importer.Open()) return fnfErr;
    // Bounds are handed out as a Rect, so a size that does not come back unchanged from one is
    // turned down.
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
    // Maps 0 to 0x400 onto the reader's 0 to 100: codecHighQuality, 768, gives 768 * 100 / 1024 =
    // 75. Until this is called, the quality is -1, which leaves the choice to the reader.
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
    // A failed read gives a null picture of size 0 by 0, so this check catches it as well as a
    // picture of another size than announced.
    if (picture.size() != importer->size) return codecBadDataErr;

    const GDevice& device = importer->world->device;
    const bool isGray = device.pixelFormat == k8IndexedGrayPixelFormat;
    picture = isGray ? OverWhite(picture) : std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return memFullErr;
    // Alpha is kept and only colours are inverted. For a grey world this comes after the white
    // ground is laid, so a clear pixel turns white, then black, and is stored as 255.
    if (importer->invert) picture.invertPixels();

    if (isGray) {
        WriteIndexedGray(picture, device.pixels);
    } else {
        device.pixels.WriteARGB(picture);
    }
    return noErr;
}
