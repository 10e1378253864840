/*
 * Runs the device tool as a child process and compares its output, exit code and port messages
 * with expected property lists. The fixture owns a local message port whose callback stores every
 * message it gets. StartServing gives the tool that port's name, Ask writes a request to the
 * tool's input and runs the event loop until an answer is stored, and Finish closes the input and
 * waits for the exit. A test starts the tool, asks if it is serving, and finishes before it starts
 * the tool again. Expected lists pass through the platform's reader and writer first, so that
 * equal lists compare as equal text.
 */
#include <sys/stat.h>

#include <QProcess>
#include <QTest>

#include "foundation/CFCollections.h"
#include "foundation/CFMessagePort.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFURL.h"
#include "foundation/CFUUID.h"
#include "support/PlistText.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace plist;

// A limit and not a delay: each wait ends as soon as its condition holds, so only a failing test
// takes this long.
constexpr int kPatienceMs = 60'000;

// A URL must hold a space in encoded form, and fDevice has one in its folder's name, so the
// platform builds the URL.
QString URIOf(const fs::path& file) {
    return QString::fromStdString(CFStringGetUTF8(CFURLGetString(CFURLFromPath(file).Get())));
}

// The value's four bytes in the machine's own order, as the tool reads its requests and writes its
// results. The array copies them, so it may outlive the parameter.
QByteArray Long(SInt32 value) { return {reinterpret_cast<const char*>(&value), sizeof value}; }

// The same text for equal property lists.
std::string Normalized(std::string_view xml) {
    // The length is passed along because a string_view need not end in a zero byte.
    const auto data = AdoptCF(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()), std::ssize(xml)));
    const auto list = AdoptCF(CFPropertyListCreateFromXMLData(nullptr, data.Get(), kCFPropertyListImmutable, nullptr));
    // The exception fails the test with the text at fault, before a null list could reach the
    // writer.
    if (!list) throw std::runtime_error("no property list: " + std::string(xml));
    const auto text = AdoptCF(CFPropertyListCreateXMLData(nullptr, list.Get()));
    return {reinterpret_cast<const char*>(CFDataGetBytePtr(text.Get())), size_t(CFDataGetLength(text.Get()))};
}

// The reply to a request repeats its mask and holds one entry per item; with no items,
// ResponseData is an empty dictionary.
std::string Answer(int mask, const Entries& items) {
    return Normalized(Document(Dict({{"RequestCommand", mask}, {"ResponseData", Dict(items)}})));
}

// An entry that the device could answer. One that it lacks has Result 1 and no Data, as
// Calibrations has below.
Value Item(const Value& data) { return Dict({{"Result", 0}, {"Data", data}}); }

// GoogleTest makes a new fixture for each test, so no folder, port name or stored message passes
// from one test to the next.
class DeviceTool : public testing::Test {
protected:
    DeviceTool() {
        // Record gets this address back as its last argument, so fMessages must stay where it is
        // for as long as the source is valid.
        const CFMessagePortContext context{.info = &fMessages};
        const auto port = AdoptCF(CFMessagePortCreateLocal(nullptr, fPortName.Get(), Record, &context));
        fSource = AdoptCF(CFMessagePortCreateRunLoopSource(nullptr, port.Get(), 0));
        // Messages are delivered on this thread, and only while its run loop runs, as it does in
        // Ask's wait. So fMessages needs no lock.
        CFRunLoopAddSource(CFRunLoopGetCurrent(), fSource.Get(), kCFRunLoopDefaultMode);
    }
    // Ends delivery before the members are destroyed, fMessages among them.
    ~DeviceTool() override { CFRunLoopSourceInvalidate(fSource.Get()); }

    static CFDataRef Record(CFMessagePortRef, SInt32, CFDataRef data, void* messages) {
        // The bytes are copied, since the data is the port's and not the fixture's to keep.
        static_cast<std::vector<std::string>*>(messages)->emplace_back(
            reinterpret_cast<const char*>(CFDataGetBytePtr(data)), CFDataGetLength(data));
        // Null sends no reply: requests go by the tool's input, and the port carries only its
        // answers.
        return nullptr;
    }

    // The arguments go as a list with no shell between, so spaces and semicolons stay within their
    // argument. A program that cannot start shows only in Finish, whose wait then fails.
    void Start(const QStringList& arguments) { fTool.start(fProgram.c_str(), arguments); }
    void StartServing(const QString& uri) {
        Start({"-uri", uri, "-responsePort", CFStringGetUTF8(fPortName.Get()).c_str(), "-operationsTimeout", "60",
               "-action", "StartServe", "-formatAlertMessages", "YES"});
    }

    // Ends the tool's input, and answers its exit code.
    int Finish() {
        // A serving tool goes on until its input ends, so without this the wait below would not
        // see it exit.
        fTool.closeWriteChannel();
        EXPECT_TRUE(fTool.waitForFinished(kPatienceMs));
        return fTool.exitCode();
    }

    std::string Ask(SInt32 mask) {
        // Cleared before the request is written, or an earlier answer would end the wait at once.
        fMessages.clear();
        // QProcess only buffers the bytes here; they go out as the wait below processes events.
        fTool.write(Long(mask));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fMessages.empty(); }, kPatienceMs));
        EXPECT_EQ(fMessages.size(), 1U);
        // After a time-out there is no message, and at() then throws instead of reading past the
        // end.
        return fMessages.at(0);
    }

    // Declared first because fDevice is built from it. Members are destroyed in reverse, so the
    // process is gone before its folder.
    ScratchFolder fScratch;
    const fs::path fDevice = fScratch / "my devices/printer.plist";
    // Not const, since one test runs a copy of the tool from another folder.
    fs::path fProgram = BuildPath("device-tool");
    const CFRef<CFStringRef> fPortName = AdoptCF(CFUUIDCreateString(nullptr, AdoptCF(CFUUIDCreate(nullptr)).Get()));
    CFRef<CFRunLoopSourceRef> fSource;
    std::vector<std::string> fMessages;
    QProcess fTool;
};

TEST_F(DeviceTool, ListsMediaAfterTheirLengthWithProfileFilesAsURLs) {
    // Builds both the device and the expected answer, so that the two differ in the profile's
    // entries alone.
    const auto media = [](const Entries& profile) {
        return Document(Dict({{"MediumListVersion", "7"},
                              {"Medias", Array(Dict({{"MediaID", "1"}, {"Profiles", Array(Dict(profile))}}))}}));
    };
    WriteFile(fDevice, media({{"File", "../a b.icc"}}));
    Start({"-uri", URIOf(fDevice), "-action", "GetMedia"});
    EXPECT_EQ(Finish(), 0);

    // The File entry is relative to the device's folder, so "../a b.icc" lies in the scratch
    // folder itself. Only the folder is made canonical: the profile is never written, and
    // canonical() throws for a missing file.
    const std::string url = URIOf(fs::canonical(fScratch.Path()) / "a b.icc").toStdString();
    const std::string expected = Normalized(media({{"File", "../a b.icc"}, {"URL", url}}));
    EXPECT_EQ(fTool.readAll().toStdString(), Long(expected.size()).toStdString() + expected);
}

// A device's names may hold tabs, line breaks and any other control, which XML holds only in the encoded form: the tool
// hands them on whole.
TEST_F(DeviceTool, HandsOnNamesWithControlsWhole) {
    const QString name = QString::fromUtf8("Gallery\tSatin\r\nNo.\x1b[2J\xc2\x9b\x7f\x01");
    QString hex;
    // Four digits for each UTF-16 unit: "G" becomes 0047, the tab 0009, and the two bytes c2 9b,
    // which are one character, 009b.
    for (const QChar unit : name) hex += QString::asprintf("%04x", unit.unicode());
    Value encoded("");
    encoded.xml = "<string encoding='utf-16-hex'>" + hex.toStdString() + "</string>";
    WriteFile(fDevice, Document(Dict({{"Medias", Array(Dict({{"MediaID", "9001"}, {"PaperName", encoded}}))}})));
    Start({"-uri", URIOf(fDevice), "-action", "GetMedia"});
    EXPECT_EQ(Finish(), 0);

    // The list follows its four-byte length.
    const QByteArray answer = fTool.readAll().mid(sizeof(SInt32));
    const auto data = AdoptCF(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(answer.data()), answer.size()));
    const auto list = AdoptCF(CFPropertyListCreateFromXMLData(nullptr, data.Get(), kCFPropertyListImmutable, nullptr));
    ASSERT_TRUE(list) << answer.toStdString();
    const auto media = CFCast<CFArrayRef>(CFDictionaryGetValue(CFCast<CFDictionaryRef>(list.Get()), CFSTR("Medias")));
    ASSERT_TRUE(media);
    const auto medium = CFCast<CFDictionaryRef>(CFArrayGetValueAtIndex(media, 0));
    EXPECT_EQ(CFStringGetUTF8(CFCast<CFStringRef>(CFDictionaryGetValue(medium, CFSTR("PaperName")))),
              name.toStdString());
}

TEST_F(DeviceTool, AnswersEachRequestWithOneMessageUntilItsInputEnds) {
    const Value trays = Array(Dict({{"Name", "Tray"}}));
    WriteFile(fDevice, Document(Dict({{"Trays", trays}, {"Alerts", Array()}, {"DeviceMediumVersion", "2"}})));
    StartServing(URIOf(fDevice));

    EXPECT_EQ(Ask(0x10), Answer(0x10, {{"Trays", Item(trays)}}));
    // 0x68 is 0x40 + 0x20 + 0x08: three bits in one request bring three entries in a single
    // message. The device has no Calibrations, hence the Result of 1.
    EXPECT_EQ(Ask(0x68), Answer(0x68, {{"Alerts", Item(Array())},
                                       {"Calibrations", Dict({{"Result", 1}})},
                                       {"MediaVersion", Item(Dict({{"DeviceMediumVersion", "2"}}))}}));
    EXPECT_EQ(Ask(0x1000), Answer(0x1000, {}));
    EXPECT_EQ(Finish(), 0);
    // The single zero says that the session was accepted; the answers went by the port and leave
    // nothing here.
    EXPECT_EQ(fTool.readAll(), Long(0));
}

// The dialog waits for these answers as it opens, and loading QtCore would cost the tool several times what it does.
TEST_F(DeviceTool, AnswersTheShippedDevicesWithoutLoadingQt) {
    for (const char* device : {"printers/devices/disc.plist", "printers/devices/full.plist"}) {
        SCOPED_TRACE(device);
        StartServing(URIOf(SourcePath(device)));
        EXPECT_NE(Ask(0x10).find("<key>Trays</key>"), std::string::npos);
        EXPECT_NE(Ask(0x68).find("<key>MediaVersion</key>"), std::string::npos);
        // Read while the tool still runs, since its maps vanish with it, and after both answers,
        // so that a library loaded only for them would show.
        const std::string maps = ReadFile("/proc/" + std::to_string(fTool.processId()) + "/maps");
        EXPECT_EQ(maps.find("libQt6Core"), std::string::npos);
        EXPECT_EQ(Finish(), 0);
    }
}

TEST_F(DeviceTool, ReadsTheDeviceAgainAtAResetAndReportsWhatItCannotAnswer) {
    const std::string failure = Normalized(Document(Dict({{"CommunicationState", "Failure"}})));
    // The string alone is as long as the greatest message, so with its XML around it the answer
    // cannot fit, and the failure is sent in its place.
    WriteFile(fDevice, Document(Dict({{"Trays", Array(std::string(kCFMessagePortMaxMessageSize, 'x'))}})));
    StartServing(URIOf(fDevice));
    EXPECT_EQ(Ask(0x10), failure);

    fs::remove(fDevice);
    // 0x01 reads the file again. That it is gone fails this request but does not end the session.
    EXPECT_EQ(Ask(0x01), failure);

    WriteFile(fDevice, Document(Dict({{"Trays", Array()}})));
    EXPECT_EQ(Ask(0x01), Answer(0x01, {}));
    // The new, empty trays show that the request before replaced the old device.
    EXPECT_EQ(Ask(0x10), Answer(0x10, {{"Trays", Item(Array())}}));
    EXPECT_EQ(Finish(), 0);
}

TEST_F(DeviceTool, AnswersMinusFourForAnUnknownDevice) {
    // A good device, so that the URIs which resemble its own are refused for their form and not
    // for its content.
    WriteFile(fScratch / "a", Document(Dict({})));
    // Opening a FIFO to read waits for a writer, and /dev/zero below never ends: the tool must
    // refuse both without hanging.
    ASSERT_EQ(mkfifo((fScratch / "fifo").c_str(), S_IRWXU), 0);

    // A file URL names an absolute path: "file://a" names the host a, not the file a where the tool happens to run.
    fTool.setWorkingDirectory(fScratch.Path().c_str());
    for (const QString& uri :
         {QString(), QString("usb://Kavimo/1"), URIOf(fScratch / "missing"), URIOf(fScratch / "a") + "%00b",
          URIOf(fScratch / "a") + "%6", URIOf(fScratch / "fifo"), URIOf("/dev/zero"), QString("file://a"),
          // A URI that looks almost like the file's: a path that is not absolute, which would be the tool's own
          // folder's.
          QString::fromStdString("file://" + fs::relative(fScratch / "a").string()),
          QString::fromStdString("file:" + (fScratch / "a").string()), "x" + URIOf(fScratch / "a")}) {
        SCOPED_TRACE(uri.toStdString());
        Start({"-uri", uri, "-action", "GetMedia"});
        EXPECT_EQ(Finish(), 1);
        EXPECT_EQ(fTool.readAll(), Long(-4));
        // No Ask here: an unknown device gets no session, so the tool exits without waiting for
        // requests.
        StartServing(uri);
        EXPECT_EQ(Finish(), 1);
        EXPECT_EQ(fTool.readAll(), Long(-4));
    }
}

TEST_F(DeviceTool, ADamagedDeviceHasNoMediaAndFailsEveryRequest) {
    // The first is not well-formed XML; the second is a good property list whose root is an array.
    for (const std::string& content : {std::string("<plist><dict>"), Document(Array())}) {
        WriteFile(fDevice, content);
        Start({"-uri", URIOf(fDevice), "-action", "GetMedia"});
        EXPECT_EQ(Finish(), 1);
        EXPECT_EQ(fTool.readAll(), Long(-4));
        // Unlike an unknown device, a damaged one gets its session: the result is 0, each request
        // is answered with the failure, and the exit code is 0.
        StartServing(URIOf(fDevice));
        EXPECT_EQ(Ask(0x10), Normalized(Document(Dict({{"CommunicationState", "Failure"}}))));
        EXPECT_EQ(Finish(), 0);
        EXPECT_EQ(fTool.readAll(), Long(0));
    }
}

TEST_F(DeviceTool, SaysWhyItTakesADeviceFileForDamaged) {
    WriteFile(fDevice, Document(Array()));
    Start({"-uri", URIOf(fDevice), "-action", "GetMedia"});
    EXPECT_EQ(Finish(), 1);
    EXPECT_EQ(fTool.readAllStandardError().toStdString(),
              "device-tool: " + fDevice.string() + ": the root is no dictionary\n");

    // 600 MiB, far above the limit of 4 MiB. The message about the size replaces the one about the
    // root, which is still an array.
    fs::resize_file(fDevice, std::uintmax_t{600} << 20);
    Start({"-uri", URIOf(fDevice), "-action", "GetMedia"});
    EXPECT_EQ(Finish(), 1);
    EXPECT_EQ(fTool.readAll(), Long(-4));
    EXPECT_EQ(fTool.readAllStandardError().toStdString(),
              "device-tool: " + fDevice.string() + ": It is larger than 4 MiB.\n");
}

TEST_F(DeviceTool, DoesNotAcceptASessionThatItCannotAnswer) {
    // With its source invalid, the port can take no answers, though the device itself is good. The
    // result is then -1, where an unknown device gives -4.
    CFRunLoopSourceInvalidate(fSource.Get());
    StartServing(URIOf(SourcePath("printers/devices/disc.plist")));
    EXPECT_EQ(Finish(), 1);
    EXPECT_EQ(fTool.readAll(), Long(-1));
}

// A time-out below the least, 1, is as wrong as a name or an action that only resembles the tool's, by its case or by
// a letter more or less.
TEST_F(DeviceTool, ExplainsAWrongCommandLine) {
    for (const QStringList& arguments : {QStringList(),
                                         {"-action"},
                                         {"-action", "Print"},
                                         {"-action", "GetMedia", "-colour", "red"},
                                         {"-action", "StartServe", "-operationsTimeout", "7s"},
                                         {"-action", "StartServe", "-operationsTimeout", "0"},
                                         {"-action", "StartServe", "-operationsTimeout", "-1"},
                                         {"-Action", "GetMedia"},
                                         {"-actions", "GetMedia"},
                                         {"-action", "getmedia"},
                                         {"-action", "GetMedias"},
                                         {"-action", "StartServ"}}) {
        Start(arguments);
        // 2 is kept for a wrong command line, apart from the 1 of a device or session that fails.
        EXPECT_EQ(Finish(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(fTool.readAllStandardError().startsWith("usage:"));
    }
}

// The time-out is a whole number of seconds from 1 up to the greatest that an int holds.
TEST_F(DeviceTool, ServesWithEveryTimeOutFromOneSecond) {
    WriteFile(fDevice, Document(Dict({{"Trays", Array()}})));
    // The second is 2^31 - 1; as milliseconds it would no longer fit in 32 bits, and the tool must
    // still answer.
    for (const char* seconds : {"1", "2147483647"}) {
        Start({"-uri", URIOf(fDevice), "-responsePort", CFStringGetUTF8(fPortName.Get()).c_str(), "-operationsTimeout",
               seconds, "-action", "StartServe"});
        EXPECT_EQ(Ask(0x10), Answer(0x10, {{"Trays", Item(Array())}})) << seconds;
        EXPECT_EQ(Finish(), 0) << seconds;
        EXPECT_EQ(fTool.readAll(), Long(0)) << seconds;
    }
}

TEST_F(DeviceTool, StartsTheUtilityThatIsInstalledBesideIt) {
    // The tool looks for the utility beside itself, so a copy in the scratch folder lets the test
    // decide whether there is one.
    fs::copy_file(fProgram, fScratch / "device-tool");
    fProgram = fScratch / "device-tool";
    const QStringList arguments{"-uri", "usb://1", "-qname", "My; Printer", "-puPlugin", "/a b", "-action", "LaunchPU"};
    Start(arguments);
    EXPECT_EQ(Finish(), 1);

    const fs::path contents = fScratch / "PrinterUtility.app/Contents";
    WriteFile(contents / "Info.plist", Document(Dict({{"CFBundleExecutable", "utility"}})));
    // Writes under another name and renames, so that the file waited for below is complete once it
    // exists. The relative path reaches Contents only if the tool starts the utility in a folder
    // directly within it.
    WriteScript(contents / "Linux/utility", R"(printf '%s|' "$@" > partial; mv partial ../arguments)");
    Start(arguments);
    EXPECT_EQ(Finish(), 0);
    // The tool may exit before the utility has written its file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(contents / "arguments"); }, kPatienceMs));
    // All but "-action LaunchPU" is passed on in order, and "My; Printer" is still one argument.
    EXPECT_EQ(ReadFile(contents / "arguments"), "-uri|usb://1|-qname|My; Printer|-puPlugin|/a b|");
}

}  // namespace
