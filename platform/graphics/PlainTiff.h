// Decodes the simplest kind of TIFF file, which the bundle's pictures are, without Qt's decoder: loading that decoder
// and the libraries that it links costs a dialog more than decoding such a picture. For this layer's own sources only.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// One picture of 8-bit RGB samples with or without alpha, in strips, each plain or deflated, with or without
// horizontal differencing, from the top left, and no tag that would change its pixels else; nullopt for any other
// file, which Qt's decoder then reads.
struct PlainTiff {
    static std::optional<PlainTiff> Read(const QByteArray& file);

    // As Qt's decoder gives it: premultiplied, each sample as the TIFF library rounds it. Null where a strip is
    // damaged, or memory runs out.
    QImage Decode(const QByteArray& file) const;

    QSize size;
    int samples = 0;
    bool associatedAlpha = false;
    bool deflated = false;
    bool differenced = false;
    int rowsPerStrip = 0;
    QList<quint32> stripOffsets;
    QList<quint32> stripByteCounts;
};
