/*
 * Decodes the common kind of TIFF file: RGB or RGB with alpha, 8 bits a sample, in strips that are
 * uncompressed or deflated. Read walks the first directory and accepts a file only if it
 * understands each entry that may affect the pixels; otherwise it returns nothing, and the caller
 * can turn to another decoder. It also checks that the strips lie inside the file. Decode relies
 * on those checks, so it must get the same bytes as Read did. It inflates each strip where needed
 * and passes its rows to a WriteRow chosen once for the whole picture.
 */
#include "graphics/PlainTiff.h"

#include <zlib.h>

#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

enum Tag : quint16 {
    kNewSubfileType = 254,
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kPhotometric = 262,
    kFillOrder = 266,
    kStripOffsets = 273,
    kOrientation = 274,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kStripByteCounts = 279,
    kXResolution = 282,
    kYResolution = 283,
    kPlanarConfiguration = 284,
    kResolutionUnit = 296,
    kPageNumber = 297,
    kSoftware = 305,
    kDateTime = 306,
    kPredictor = 317,
    kWhitePoint = 318,
    kPrimaryChromaticities = 319,
    kExtraSamples = 338,
    kSampleFormat = 339,
};

constexpr quint16 kShort = 3;
constexpr quint16 kLong = 4;
constexpr quint32 kNone = 1;
constexpr quint32 kDeflate = 8;
constexpr quint32 kOldDeflate = 32946;
constexpr quint32 kRGB = 2;
constexpr quint32 kAssociatedAlpha = 1;
constexpr quint32 kUnassociatedAlpha = 2;
constexpr quint32 kHorizontalDifferencing = 2;
// Bounds the sides of a picture and also the number of values in one directory entry.
constexpr int kMaxSide = 1 << 15;

// Reads numbers in the byte order that the file declares. It only refers to the bytes, which must
// outlive it.
class Reader {
public:
    explicit Reader(const QByteArray& file) : fFile(file), fLittle(file.startsWith("II*\0")) {}

    bool IsTiff() const { return fLittle || fFile.startsWith(QByteArray("MM\0*", 4)); }

    std::optional<quint32> Number(qsizetype at, int size) const {
        // Offsets come straight from the file, so each read is checked against its end.
        if (at < 0 || at + size > fFile.size()) return std::nullopt;
        const auto* bytes = reinterpret_cast<const uchar*>(fFile.constData() + at);
        if (size == 2) return fLittle ? qFromLittleEndian<quint16>(bytes) : qFromBigEndian<quint16>(bytes);
        return fLittle ? qFromLittleEndian<quint32>(bytes) : qFromBigEndian<quint32>(bytes);
    }

    // The values of an entry of shorts or longs, whether they lie in the entry or where it points.
    std::optional<QList<quint32>> Values(qsizetype entry) const {
        const auto type = Number(entry + 2, 2);
        const auto count = Number(entry + 4, 4);
        // The cap on the count bounds the memory for the values and keeps the count times the size
        // from overflowing.
        if (!type || !count || (*type != kShort && *type != kLong) || *count == 0 || *count > kMaxSide) {
            return std::nullopt;
        }
        const int size = *type == kShort ? 2 : 4;
        qsizetype at = entry + 8;
        // An entry has 4 bytes for its values. Two shorts fit there, but the three shorts of an
        // RGB picture's kBitsPerSample take 6, so those 4 bytes then hold the offset of the
        // values.
        if (*count * size > 4) {
            const auto offset = Number(entry + 8, 4);
            if (!offset) return std::nullopt;
            at = *offset;
        }
        QList<quint32> values;
        values.reserve(*count);
        for (quint32 index = 0; index < *count; ++index) {
            const auto value = Number(at + static_cast<qsizetype>(index) * size, size);
            if (!value) return std::nullopt;
            values.push_back(*value);
        }
        return values;
    }

private:
    const QByteArray& fFile;
    bool fLittle;
};

bool AllAre(const QList<quint32>& values, quint32 value) {
    return std::ranges::all_of(values, [&](quint32 each) { return each == value; });
}

// As the TIFF library premultiplies an unassociated alpha, (sample * alpha + 127) / 255, without the division.
constexpr uint Premultiplied(uint sample, uint alpha) {
    // With sample 200 and alpha 128, scaled is 25727, and (25727 + 1 + 100) >> 8 is 100, the same
    // as 25727 / 255 rounded down.
    const uint scaled = sample * alpha + 127;
    return (scaled + 1 + (scaled >> 8)) >> 8;
}

// One row of samples into pixels, each sample added to the one before it of its kind where they are differenced.
template <int kSamples, bool kDifferenced, bool kPremultiply>
void WriteRow(const uchar* in, QRgb* out, int width) {
    uint red = 0;
    uint green = 0;
    uint blue = 0;
    // With three samples this never changes, which gives RGB32 pixels the 0xFF that they need in
    // their top byte.
    uint alpha = 0xFF;
    for (int x = 0; x < width; ++x, in += kSamples) {
        if constexpr (kDifferenced) {
            // Sums wrap at 256, as the differences do: 250 followed by a difference of 10 gives 4.
            red = (red + in[0]) & 0xFF;
            green = (green + in[1]) & 0xFF;
            blue = (blue + in[2]) & 0xFF;
            // The first alpha is taken as it is, because the running value starts at 0xFF and not
            // at 0: a first 0x80 would otherwise become 0x7F.
            if constexpr (kSamples == 4) alpha = x == 0 ? in[3] : (alpha + in[3]) & 0xFF;
        } else {
            red = in[0];
            green = in[1];
            blue = in[2];
            if constexpr (kSamples == 4) alpha = in[3];
        }
        // Most pixels are opaque or clear, which premultiplying keeps or clears.
        if (kPremultiply && alpha != 0xFF) {
            out[x] = alpha == 0 ? 0
                                : alpha << 24 | Premultiplied(red, alpha) << 16 | Premultiplied(green, alpha) << 8 |
                                      Premultiplied(blue, alpha);
        } else {
            // Opaque pixels need no multiplying, and samples with an associated alpha are
            // premultiplied already.
            out[x] = alpha << 24 | red << 16 | green << 8 | blue;
        }
    }
}

// Into exactly `size` bytes: a strip that inflates to fewer, to more or not at all is damaged.
bool Inflate(const uchar* data, quint32 count, std::vector<uchar>& out, qsizetype size) {
    // zlib counts the output in a uInt, so a larger size would be cut short.
    if (size > std::numeric_limits<uInt>::max()) return false;
    out.resize(static_cast<std::size_t>(size));
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    // The cast is for zlib's declaration of next_in; inflate only reads the input.
    stream.next_in = const_cast<uchar*>(data);
    stream.avail_in = count;
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(size);
    // The whole input and output are there, so one call must finish. Too much data ends without
    // Z_STREAM_END, and too little leaves avail_out above 0.
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END && stream.avail_out == 0;
}

using RowWriter = void (*)(const uchar*, QRgb*, int);

// Turns choices made at run time into template arguments, so that the loop over the pixels does
// not test them again.
template <bool kDifferenced>
RowWriter RowWriterFor(int samples, bool premultiply) {
    // Three samples have no alpha, so premultiply does not matter.
    if (samples == 3) return WriteRow<3, kDifferenced, false>;
    return premultiply ? WriteRow<4, kDifferenced, true> : WriteRow<4, kDifferenced, false>;
}

}  // namespace

std::optional<PlainTiff> PlainTiff::Read(const QByteArray& file) {
    const Reader reader(file);
    if (!reader.IsTiff()) return std::nullopt;
    // The header's bytes 4 to 7 hold the offset of the first directory, which starts with a 2-byte
    // count of its entries.
    const auto directory = reader.Number(4, 4);
    const auto entries = directory ? reader.Number(*directory, 2) : std::nullopt;
    if (!entries) return std::nullopt;

    PlainTiff plain;
    QList<quint32> bits;
    // What holds when an entry is absent: no compression, no predictor and one strip for all rows.
    // Width, height and photometric start at 0, which the checks below refuse, so those entries
    // are required.
    quint32 compression = kNone;
    quint32 photometric = 0;
    quint32 predictor = 1;
    QList<quint32> extra;
    quint32 rowsPerStrip = std::numeric_limits<quint32>::max();
    quint32 width = 0;
    quint32 height = 0;
    for (quint32 index = 0; index < *entries; ++index) {
        // Entries have 12 bytes each and follow the count: for a directory at 8 they start at 10,
        // 22, 34 and so on.
        const qsizetype entry = *directory + 2 + static_cast<qsizetype>(index) * 12;
        const auto tag = reader.Number(entry, 2);
        if (!tag) return std::nullopt;
        switch (*tag) {
            // Those that leave the pixels alone.
            case kXResolution:
            // These must be skipped before Values is called, since it accepts only shorts and
            // longs, while resolutions are fractions and dates are text.
            case kYResolution:
            case kResolutionUnit:
            case kPageNumber:
            case kSoftware:
            case kDateTime:
            case kWhitePoint:
            case kPrimaryChromaticities: continue;
            default: break;
        }
        const auto values = reader.Values(entry);
        if (!values) return std::nullopt;
        const quint32 value = values->front();
        const bool single = values->size() == 1;
        switch (*tag) {
            case kNewSubfileType:
            case kFillOrder:
            case kOrientation:
            case kPlanarConfiguration:
            case kSampleFormat:
                // A reduced picture or a page, reversed bits, another corner, planes or samples that are no
                // unsigned integers.
                if (!AllAre(*values, *tag == kNewSubfileType ? 0 : 1)) return std::nullopt;
                break;
            // Here and below, an entry that should have one value but has several is set to 0,
            // which the checks after the loop refuse.
            case kImageWidth: width = single ? value : 0; break;
            case kImageLength: height = single ? value : 0; break;
            case kBitsPerSample: bits = *values; break;
            case kCompression: compression = single ? value : 0; break;
            case kPhotometric: photometric = single ? value : 0; break;
            case kSamplesPerPixel: plain.samples = single ? static_cast<int>(value) : 0; break;
            case kRowsPerStrip: rowsPerStrip = single ? value : 0; break;
            case kStripOffsets: plain.stripOffsets = *values; break;
            case kStripByteCounts: plain.stripByteCounts = *values; break;
            case kPredictor: predictor = single ? value : 0; break;
            case kExtraSamples: extra = *values; break;
            // An unknown entry might change the meaning of the pixels, so the file is left to
            // another decoder.
            default: return std::nullopt;
        }
    }

    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || photometric != kRGB) return std::nullopt;
    // Qt's decoder refuses a picture that needs more memory than this.
    const qint64 limit = qint64{QImageReader::allocationLimit()} << 20;
    // The limit is in megabytes, and 0 means none. A decoded pixel takes 4 bytes, so with a limit
    // of 256 a picture of 8192 by 8192 just passes.
    if (limit > 0 && qint64{width} * height * 4 > limit) return std::nullopt;
    if (plain.samples != 3 && plain.samples != 4) return std::nullopt;
    if (bits.size() != plain.samples || !AllAre(bits, 8)) return std::nullopt;
    // A fourth sample is accepted only when the file says which kind of alpha it is, since that
    // decides whether Decode multiplies.
    if (plain.samples == 4 && (extra.size() != 1 || (extra[0] != kAssociatedAlpha && extra[0] != kUnassociatedAlpha))) {
        return std::nullopt;
    }
    if (plain.samples == 3 && !extra.isEmpty()) return std::nullopt;
    if (compression != kNone && compression != kDeflate && compression != kOldDeflate) return std::nullopt;
    if (predictor != 1 && predictor != kHorizontalDifferencing) return std::nullopt;
    if (rowsPerStrip == 0) return std::nullopt;

    plain.size = QSize(static_cast<int>(width), static_cast<int>(height));
    // An absent entry left the largest number here, so this makes it one strip of the full height
    // and lets it fit an int.
    plain.rowsPerStrip = static_cast<int>(std::min(rowsPerStrip, height));
    plain.associatedAlpha = plain.samples == 4 && extra[0] == kAssociatedAlpha;
    plain.deflated = compression != kNone;
    plain.differenced = predictor == kHorizontalDifferencing;
    // Rounds up: 100 rows in strips of 32 make (100 + 31) / 32 = 4 strips, the last with 4 rows.
    const qsizetype strips = (height + plain.rowsPerStrip - 1) / plain.rowsPerStrip;
    if (plain.stripOffsets.size() != strips || plain.stripByteCounts.size() != strips) return std::nullopt;
    for (qsizetype strip = 0; strip < strips; ++strip) {
        // The offset is checked first, so that the subtraction cannot go below 0. Adding offset
        // and count is avoided in the same way.
        if (plain.stripOffsets[strip] > static_cast<quint64>(file.size()) ||
            plain.stripByteCounts[strip] > file.size() - plain.stripOffsets[strip]) {
            return std::nullopt;
        }
    }
    return plain;
}

QImage PlainTiff::Decode(const QByteArray& file) const {
    QImage picture(size, samples == 4 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (picture.isNull()) return {};
    const qsizetype rowBytes = static_cast<qsizetype>(size.width()) * samples;
    // An associated alpha has already been multiplied into the colours, and doing it again would
    // darken them.
    const bool premultiply = samples == 4 && !associatedAlpha;
    const RowWriter write =
        differenced ? RowWriterFor<true>(samples, premultiply) : RowWriterFor<false>(samples, premultiply);
    std::vector<uchar> inflated;
    for (qsizetype strip = 0; strip < stripOffsets.size(); ++strip) {
        const int top = static_cast<int>(strip) * rowsPerStrip;
        // The last strip may have fewer rows than the others.
        const int rows = std::min(rowsPerStrip, size.height() - top);
        // What the strip must yield: 32 rows of 100 pixels with 3 samples make 9600 bytes. An
        // uncompressed strip may be longer, and its rest is ignored, but a shorter one gives a
        // null picture.
        const qsizetype expected = rowBytes * rows;
        const auto* bytes = reinterpret_cast<const uchar*>(file.constData()) + stripOffsets[strip];
        if (deflated) {
            if (!Inflate(bytes, stripByteCounts[strip], inflated, expected)) return {};
            // The buffer is used again for the next strip, so these rows must be written before
            // then.
            bytes = inflated.data();
        } else if (stripByteCounts[strip] < expected) {
            return {};
        }

        for (int row = 0; row < rows; ++row) {
            write(bytes + row * rowBytes, reinterpret_cast<QRgb*>(picture.scanLine(top + row)), size.width());
        }
    }
    return picture;
}
