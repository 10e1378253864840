// Graphics importers, which decode a picture file, and the offscreen worlds that they draw into.
#pragma once

#include "foundation/CFURL.h"
#include "foundation/Owned.h"
#include "graphics/QuickDraw.h"

inline constexpr OSErr cantFindHandler = -2003;
inline constexpr OSErr codecBadDataErr = -8969;

// The way in which an importer is told its file.
struct FSSpec {
    std::filesystem::path path;
};

inline constexpr UInt32 kFSCatInfoNone = 0;

// No catalogue information is offered but the FSSpec. fnfErr when the file has gone.
OSErr FSGetCatalogInfo(const FSRef* ref, UInt32 whichInfo, FSSpec* outSpec);

using GWorldPtr = struct GWorld*;
using GDHandle = const struct GDevice*;

// Premultiplied, lying in memory as A, R, G, B.
inline constexpr OSType k32ARGBPixelFormat = 32;
// 0 is white and 255 is black.
inline constexpr OSType k8IndexedGrayPixelFormat = 40;

// A world over the caller's bytes. Colour tables, devices and flags are not offered: they must be null and 0.
OSErr NewGWorldFromPtr(GWorldPtr* outWorld, OSType pixelFormat, const Rect* bounds, const void* colorTable,
                       GDHandle device, UInt32 flags, void* bytes, long bytesPerRow);
GDHandle GetGWorldDevice(GWorldPtr world);
void DisposeGWorld(GWorldPtr world);
using OwnedGWorld = Owned<GWorldPtr, DisposeGWorld>;

using GraphicsImportComponent = struct GraphicsImporter*;
using ComponentResult = OSStatus;

// The file's extension alone chooses the decoder.
inline constexpr long kDontUseValidateToFindGraphicsImporter = 1;
inline constexpr UInt32 codecHighQuality = 0x300;

// Copies the picture with its colours inverted.
inline constexpr long notSrcCopy = 4;
// Copies the picture as it is, since neither pixel format needs dithering.
inline constexpr long ditherCopy = 64;

// cantFindHandler unless the file is a picture whose size fits a Rect.
OSErr GetGraphicsImporterForFileWithFlags(const FSSpec* file, GraphicsImportComponent* outImporter, long flags);
OSErr CloseComponent(GraphicsImportComponent importer);
using OwnedGraphicsImporter = Owned<GraphicsImportComponent, CloseComponent>;

ComponentResult GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* outBounds);
// The world is borrowed. `device` is the world's own, or null.
ComponentResult GraphicsImportSetGWorld(GraphicsImportComponent importer, GWorldPtr world, GDHandle device);
ComponentResult GraphicsImportSetQuality(GraphicsImportComponent importer, UInt32 quality);
// `color` must be null.
ComponentResult GraphicsImportSetGraphicsMode(GraphicsImportComponent importer, long mode, const RGBColor* color);
// Replaces the world's pixels from its top left corner on. A grey world gets the picture over white.
ComponentResult GraphicsImportDraw(GraphicsImportComponent importer);
