/*
 * Checks colour profiles, graphics importers and the plain TIFF decoder against files written into
 * a scratch folder. The fixture's helpers carry the usual route: a profile is saved through Little
 * CMS and opened again by its path, and a picture goes from its file through an importer into a
 * tiny world whose memory is then compared byte by byte. The last two tests go round the importer
 * and hold PlainTiff's Read and Decode to Qt's own reader, first on whole files and then on files
 * changed at random.
 */
#include <lcms2.h>

#include <array>
#include <cstring>
#include <random>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "foundation/CFString.h"
#include "graphics/ColorSync.h"
#include "graphics/GraphicsImporter.h"
#include "graphics/PlainTiff.h"
#include "support/TestSupport.h"

namespace {

class Files : public testing::Test {
protected:
    CMError OpenProfile(const std::string& name) {
        // The empty braces zero the whole path. std::string::copy writes no terminator, so copying
        // at most one byte less than the array holds is what leaves a zero at the end; a longer
        // path would be cut.
        CMProfileLocation location{cmPathBasedProfile, {}};
        (fFolder / name).string().copy(location.path, sizeof location.path - 1);
        return CMOpenProfile(fProfile.Receive(), &location);
    }

    // Starts from Little CMS's built-in sRGB profile and puts a one-entry text, for US English,
    // under `tag`. The tag chosen decides which of the description calls can find it: the built-in
    // profile brings a plain description of its own but no multilingual one.
    void WriteProfile(const std::string& name, cmsTagSignature tag, const wchar_t* description) {
        const Owned<cmsHPROFILE, cmsCloseProfile> profile(cmsCreate_sRGBProfile());
        const Owned<cmsMLU*, cmsMLUfree> text(cmsMLUalloc(nullptr, 1));
        cmsMLUsetWide(text.get(), "en", "US", description);
        cmsWriteTag(profile.get(), tag, text.get());
        cmsSaveProfileToFile(profile.get(), (fFolder / name).c_str());
    }

    // The status of the first step that fails, and the bytes of a world that is 2 by 2 with rows of 8 bytes.
    std::pair<OSStatus, std::vector<UInt8>> Import(const std::string& name, OSType format, long mode) {
        // The 7s mark memory that nothing has drawn on, so a test can tell a byte written as 0 or
        // 255 from one left alone.
        std::vector<UInt8> bytes(16, 7);
        const FSSpec file{fFolder / name};
        GraphicsImportComponent importer = nullptr;
        const OSErr error =
            GetGraphicsImporterForFileWithFlags(&file, &importer, kDontUseValidateToFindGraphicsImporter);
        if (error != noErr) return {error, bytes};
        // Both owners are declared after `bytes`, so the world and the importer are disposed of
        // while the memory that the world draws into still exists.
        const OwnedGraphicsImporter importerOwner(importer);

        const Rect bounds{0, 0, 2, 2};
        GWorldPtr world = nullptr;
        // Rows are 8 bytes apart in every format. Two 32-bit pixels fill such a row, while two
        // 8-bit pixels leave 6 bytes over.
        NewGWorldFromPtr(&world, format, &bounds, nullptr, nullptr, 0, bytes.data(), 8);
        const OwnedGWorld worldOwner(world);
        GraphicsImportSetGWorld(importer, world, nullptr);
        GraphicsImportSetGraphicsMode(importer, mode, nullptr);
        // Braced initialisers are evaluated from left to right, so the draw has finished by the
        // time `bytes` is copied into the result. Built with a plain function call, the pair could
        // be made from the bytes as they were before.
        return {GraphicsImportDraw(importer), bytes};
    }

    ScratchFolder fFolder;
    // Holds the profile of the latest OpenProfile, and is empty after one that failed.
    CFRef<CMProfileRef> fProfile;
};

TEST_F(Files, AProfileGivesItsLocalisedOrElseItsPlainDescription) {
    WriteProfile("localised.icc", cmsSigProfileDescriptionMLTag, L"Disque mat é");
    ASSERT_EQ(OpenProfile("localised.icc"), noErr);
    CFRef<CFStringRef> text;
    EXPECT_EQ(CMCopyProfileLocalizedString(fProfile.Get(), 'dscm', nullptr, nullptr, text.Receive()), noErr);
    EXPECT_EQ(CFStringGetUTF8(text.Get()), "Disque mat é");

    // 301 characters, more than a Str255 can hold, with one outside ASCII at the front.
    WriteProfile("plain.icc", cmsSigProfileDescriptionTag, (L"é" + std::wstring(300, L'x')).c_str());
    ASSERT_EQ(OpenProfile("plain.icc"), noErr);
    EXPECT_EQ(CMCopyProfileLocalizedString(fProfile.Get(), 'dscm', nullptr, nullptr, text.Receive()),
              cmElementTagNotFound);
    Str255 name;
    // Starts at a value other than the expected smRoman, so the check below shows that the call
    // wrote it.
    ScriptCode script = smSystemScript;
    ASSERT_EQ(CMGetScriptProfileDescription(fProfile.Get(), name, &script), noErr);
    // name[0] is the length and the text follows it. The é has become one '?', and 254 of the 300
    // x's fill the string up to its limit of 255.
    EXPECT_EQ(std::string(name + 1, name + 1 + name[0]), "?" + std::string(254, 'x'));
    EXPECT_EQ(script, smRoman);
}

TEST_F(Files, WhatIsNoProfileDoesNotOpen) {
    // 500 bytes are more than the 128 of an ICC header, so the file is refused for what it says
    // and not for being too short to hold one.
    WriteFile(fFolder / "text.icc", std::string(500, 'x'));
    // The name "." leads to the scratch folder itself: a folder counts as a missing file, not as a
    // bad profile.
    for (const auto& [name, error] : {std::pair{"text.icc", cmProfileError}, {"missing.icc", fnfErr}, {".", fnfErr}}) {
        EXPECT_EQ(OpenProfile(name), error) << name;
        EXPECT_FALSE(fProfile);
    }
}

TEST_F(Files, AnImporterFillsOnlyItsWorldInTheWorldsFormat) {
    // One pixel wider and higher than the world, so the third column and row have to be cut off
    // and not scaled in. The pixel at (1, 0) stays transparent.
    QImage picture(3, 3, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 0));
    picture.setPixel(1, 1, qRgba(0, 0, 255, 51));
    ASSERT_TRUE(picture.save((fFolder / "picture.tiff").c_str()));

    using testing::ElementsAre;
    // Bytes run alpha, red, green, blue, with the colours multiplied by alpha: blue of 255 at
    // alpha 51 is stored as 51, and the transparent pixel as four zeros.
    EXPECT_THAT(Import("picture.tiff", k32ARGBPixelFormat, ditherCopy),
                testing::Pair(noErr, ElementsAre(255, 255, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 51, 0, 0, 51)));
    // Grey has no alpha, so the picture appears as if on white: the transparent pixel gives 255
    // and black gives 0. Red alone is a dark grey between 50 and 100, and blue at alpha 51, a
    // fifth of full cover, stays above 200. The 7s are the 6 spare bytes of each row.
    EXPECT_THAT(Import("picture.tiff", k8IndexedGrayPixelFormat, notSrcCopy),
                testing::Pair(noErr, ElementsAre(testing::AllOf(testing::Gt(50), testing::Lt(100)), 255, 7, 7, 7, 7, 7,
                                                 7, 0, testing::Gt(200), 7, 7, 7, 7, 7, 7)));
}

// The file is read once for its size and its first picture; a later draw reads it anew.
TEST_F(Files, AnImporterDrawsTheFileThatItMeasuredAndReadsItAgainForALaterDraw) {
    // Renaming puts a complete new file under the old name, in place of writing over the bytes of
    // the file that the importer was opened on.
    const auto write = [&](QRgb colour) {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save((fFolder / "new.tiff").c_str()));
        std::filesystem::rename(fFolder / "new.tiff", fFolder / "picture.tiff");
    };
    write(qRgb(255, 0, 0));
    const FSSpec file{fFolder / "picture.tiff"};
    GraphicsImportComponent importer = nullptr;
    ASSERT_EQ(GetGraphicsImporterForFileWithFlags(&file, &importer, kDontUseValidateToFindGraphicsImporter), noErr);
    const OwnedGraphicsImporter importerOwner(importer);
    // Replaces the picture after the importer has been made but before its first draw; the first
    // draw must still give red.
    write(qRgb(0, 0, 255));

    std::vector<UInt8> bytes(16);
    const Rect bounds{0, 0, 2, 2};
    GWorldPtr world = nullptr;
    NewGWorldFromPtr(&world, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0, bytes.data(), 8);
    const OwnedGWorld worldOwner(world);
    GraphicsImportSetGWorld(importer, world, nullptr);
    // The same importer draws twice into the same memory. The first pass expects red 255 and blue
    // 0 from the file as it was measured, the second red 0 and blue 255 from the file that has
    // taken its place.
    for (const UInt8 red : {255, 0}) {
        ASSERT_EQ(GraphicsImportDraw(importer), noErr);
        EXPECT_EQ(bytes[1], red);
        EXPECT_EQ(bytes[3], 255 - red);
    }
}

TEST_F(Files, AnImporterRefusesWhatItCannotDecode) {
    WriteFile(fFolder / "text.tiff", "no picture");
    // 40000 is past 32767, the largest coordinate that a QuickDraw Rect can hold, so this valid
    // picture has no bounds that an importer could report.
    QImage wide(40000, 1, QImage::Format_Mono);
    wide.fill(0);
    ASSERT_TRUE(wide.save((fFolder / "wide.tiff").c_str()));
    // The strip follows the 8-byte header; the directory at the end stays whole.
    std::string damaged = ReadFile(SourcePath("bundle/resources/Images/ColorBest.tiff"));
    // As many bytes go in as come out, so the offsets in the directory still point to the right
    // places and only the picture data is bad.
    WriteFile(fFolder / "damaged.tiff", damaged.replace(8, 1000, 1000, '\xFF'));

    // The status tells the causes apart: no file, nothing that an importer can take, and a picture
    // that is recognised but whose data does not decode.
    for (const auto& [name, error] : {std::pair{"missing.tiff", fnfErr},
                                      {"text.tiff", cantFindHandler},
                                      {"wide.tiff", cantFindHandler},
                                      {"damaged.tiff", codecBadDataErr}}) {
        EXPECT_EQ(Import(name, k32ARGBPixelFormat, ditherCopy).first, error) << name;
    }
}

// The bundle's pictures, and TIFF files of other kinds, are drawn as Qt's decoder draws them, in colour and in grey;
// those that need it are read by Qt's decoder.
TEST_F(Files, APlainTiffFileIsDecodedAsQtsDecoderDecodesIt) {
    // As an importer hands a picture on to a world of each kind.
    const auto drawn = [](const QImage& picture) {
        QImage overWhite(picture.size(), QImage::Format_RGB32);
        overWhite.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so painting is complete before
        // the picture is handed back.
        QPainter(&overWhite).drawImage(0, 0, picture);
        return std::pair{picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), overWhite};
    };
    struct Case {
        std::string name;
        // Whether PlainTiff::Read is expected to take the file; if not, the file is left to Qt.
        bool plain;
    };
    std::vector<Case> cases;
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("bundle/resources/Images"))) {
        std::filesystem::copy_file(entry.path(), fFolder / entry.path().filename().string());
        cases.push_back({entry.path().filename().string(), true});
    }
    // Without a fixed count, a folder that had lost pictures would let the comparison below pass
    // with less to compare.
    ASSERT_EQ(cases.size(), 9U);
    // Of Qt's writing: plain, with an unassociated or an associated alpha or none, or of another compression.
    QImage picture(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // The factors keep each channel within a byte over 5 by 3 pixels: red reaches 160, green
        // 180, and blue falls to 55. Alpha runs from 5 to 245, so no pixel is wholly clear or
        // wholly opaque and a mistake in multiplying by alpha shows.
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(40 * x, 90 * y, 255 - 50 * x, 60 * x + 5));
    }
    for (const auto& [name, format, compression, plain] : {
             std::tuple{"unassociated.tiff", QImage::Format_ARGB32, 0, true},
             {"associated.tiff", QImage::Format_ARGB32_Premultiplied, 0, true},
             {"opaque.tiff", QImage::Format_RGB32, 0, true},
             {"grey.tiff", QImage::Format_Grayscale8, 0, false},
             {"lzw.tiff", QImage::Format_ARGB32, 1, false},
         }) {
        QImageWriter writer(QString::fromStdString((fFolder / name).string()));
        writer.setCompression(compression);
        ASSERT_TRUE(writer.write(picture.convertToFormat(format))) << name;
        cases.push_back({name, plain});
    }
    for (const auto& [name, plain] : cases) {
        const QString path = QString::fromStdString((fFolder / name).string());
        const QByteArray file = QByteArray::fromStdString(ReadFile(fFolder / name));
        const std::optional<PlainTiff> read = PlainTiff::Read(file);
        ASSERT_EQ(read.has_value(), plain) << name;
        if (!plain) continue;
        // Decode is given the same bytes that Read has looked at. Read alone can accept a file
        // whose picture data turns out to be bad, so the null check is needed as well.
        const QImage decoded = read->Decode(file);
        ASSERT_FALSE(decoded.isNull()) << name;
        EXPECT_TRUE(drawn(decoded) == drawn(QImageReader(path, "tiff").read())) << name;
    }

    // A strip that is damaged is none of a plain file's.
    const QByteArray best = QByteArray::fromStdString(ReadFile(SourcePath("bundle/resources/Images/ColorBest.tiff")));
    QByteArray damaged = best;
    damaged.replace(8, 1000, QByteArray(1000, '\xFF'));
    const std::optional<PlainTiff> read = PlainTiff::Read(damaged);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Decode(damaged).isNull());
    // The directory lies at the end, so losing the last 100 bytes damages it and Read itself
    // refuses, where the damaged strip above passed Read and failed in Decode.
    EXPECT_FALSE(PlainTiff::Read(best.left(best.size() - 100)));
}

// The bundle's pictures, changed a few bytes at a time, most in the directory at their end: what the plain decoder
// takes and decodes, Qt's decoder decodes to the same picture, and nothing is read beyond the file.
TEST_F(Files, APlainTiffFileChangedInPlacesIsDecodedAsQtsDecoderDecodesItOrLeftToIt) {
    const auto drawn = [](const QImage& picture) {
        return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // The standard fixes the sequence of mt19937 for a seed, so a failing round comes up again on
    // the next run. Plain remainders keep that true; the results of the library's distributions
    // may differ between implementations.
    std::mt19937 random(38);
    int decoded = 0;
    int left = 0;
    for (const char* name : {"ColorBest.tiff", "ColorNormal.tiff"}) {
        const QByteArray original = QByteArray::fromStdString(ReadFile(SourcePath("bundle/resources/Images/") / name));
        quint32 directory = 0;
        // Bytes 4 to 7 of a TIFF header hold the directory's offset. They are taken in the
        // machine's byte order, so the check that follows also catches an offset that makes no
        // sense; it keeps the range for the remainder below above zero.
        std::memcpy(&directory, original.constData() + 4, sizeof directory);
        ASSERT_LT(directory, original.size());
        for (int round = 0; round < 1500; ++round) {
            QByteArray file = original;
            for (int change = 1 + int(random() % 3); change > 0; --change) {
                // Half the changes are aimed at the directory and the others fall anywhere in the
                // file, the directory included. Two changes of a round may hit the same byte.
                const qsizetype at = random() % 2 ? directory + qsizetype(random() % (file.size() - directory))
                                                  : qsizetype(random() % file.size());
                // Values at the edges of a signed and an unsigned byte, plus small counts, which
                // random bytes would seldom give.
                constexpr std::array<char, 6> kBytes{0, 1, 2, '\x7F', '\x80', '\xFF'};
                file[at] = random() % 2 ? char(random()) : kBytes[random() % kBytes.size()];
            }
            // Cut only after the changes, since these rely on the directory's offset lying inside
            // the file. The new size is below the old one and may be 0, so Read also has to cope
            // with an empty file.
            if (random() % 8 == 0) file.truncate(qsizetype(random() % file.size()));
            const std::optional<PlainTiff> read = PlainTiff::Read(file);
            // A refusal by Read and a failure in Decode count alike: both leave the file to Qt,
            // and there is nothing to compare.
            const QImage plain = read ? read->Decode(file) : QImage();
            if (plain.isNull()) {
                ++left;
                continue;
            }
            ++decoded;
            QBuffer buffer(&file);
            const QImage qt = QImageReader(&buffer, "tiff").read();
            ASSERT_FALSE(qt.isNull()) << name << " round " << round;
            ASSERT_TRUE(drawn(plain) == drawn(qt)) << name << " round " << round;
        }
    }
    // Both sides are reached: many changes leave a picture that the plain decoder takes, many one that it leaves.
    EXPECT_GT(decoded, 100);
    // The two counts add up to the 3000 rounds of both pictures.
    EXPECT_GT(left, 1000);
}

}  // namespace
