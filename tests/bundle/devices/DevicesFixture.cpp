/*
 * Builds the surroundings that the device tests share: a scratch plug-in bundle whose property
 * list names a scripted tool, and an info manager opened on it. A test first sets up the tool,
 * device and patience, then calls Open, which starts a fresh record of answered masks. Answers
 * arrive only while the event loop runs, so tests wait through WaitUntil or AwaitStatus rather
 * than sleep.
 */
#include "DevicesFixture.h"

#include <QTest>

namespace fs = std::filesystem;
using namespace plist;

void PrintTo(const ATQLAlertMessage& alert, std::ostream* out) {
    *out << alert.GetSeverity() << ": " << alert.GetTitle() << " / " << alert.GetMessage();
}

void StatusListener::OnStatusResponse(ATQLDeviceStatusInfo*, SInt32 mask) {
    masks.push_back(mask);
    if (onResponse) onResponse();
}

DevicesFixture::DevicesFixture() {
    const fs::path bundle = fScratch / "Test.plugin";
    WriteFile(
        bundle / "Contents/Info.plist",
        Document(Dict({{"TQLToolURL", fTool.Path().string()}, {"UtilityURL", (fScratch / "Utility.app").string()}})));
    // The real resources are linked in, so that Alert looks up the same English texts as the code
    // under test.
    fs::create_directory_symlink(SourcePath("bundle/resources"), bundle / "Contents/Resources");
    fBundle = AdoptCF(CFBundleCreate(nullptr, CFURLFromPath(bundle).Get()));
}

DevicesFixture::~DevicesFixture() {
    // The tool of a session that is still open may want the shortened limits.
    Close();
    ATQLEnginesInfo::SetToolPatienceForTesting(ATQLEnginesInfo::kToolPatience);
}

void DevicesFixture::ShortenPatience(AChildPatience patience) { ATQLEnginesInfo::SetToolPatienceForTesting(patience); }

// Comes before Open, since the model has to name the device by the time the session starts.
void DevicesFixture::UseDevice(const Entries& entries) {
    WriteFile(fScratch / "device.plist", Document(Dict(entries)));
    fModel->Add("[printer]\ndevice = '" + (fScratch / "device.plist").string() + "'");
}

void DevicesFixture::Open() {
    InfoFixture::Open();
    fListener.masks.clear();
    Status().AddListener(&fListener);
}

void DevicesFixture::SwitchToPrinter(const std::string& name) {
    fModel->Add("[printer]\nname = '" + name + "'");
    fSession = AdoptCF(PMSessionCreate(fModel->Path(), fPrintSettings.Get(), nullptr));
    Engines().CheckCurrentPrinter(APrintSession(fSession));
}

void DevicesFixture::Choose(SettingIndex key, const AQVString& code) {
    ASetting& setting = SettingOf(key);
    // Compares code strings, so the test needs no knowledge of the variant that the setting holds.
    for (const auto& [reference, value] : setting.GetAllValidValues()) {
        if (value.ToCodeString() == code) return setting.SetValue(value, false, true);
    }
    FAIL() << key.CodeName() << " has no value " << code;
}

void DevicesFixture::ChooseCustomMedium(const AQVString& mediaID) {
    APaperTypeUnique medium;
    medium.SetCodeString("customized");
    medium.SetUserString("From the ticket");
    medium.SetID(mediaID);
    SettingOf(Setting::kCustomMedium).SetValue(AVariant(medium), false, true);
}

bool DevicesFixture::WaitUntil(const std::function<bool()>& condition) {
    constexpr int kPatienceMs = 60'000;
    return QTest::qWaitFor(condition, kPatienceMs);
}

void DevicesFixture::AwaitStatus() {
    // Opening sends these two requests, and each is tracked under its whole mask.
    ASSERT_TRUE(WaitUntil([&] { return Status().IsAnswered(0x10) && Status().IsAnswered(0x68); }));
}

ATQLAlertMessage DevicesFixture::Alert(AlertSeverity severity, const AQVString& titleKey,
                                       const AQVString& messageKey) const {
    const auto alert = ATQLAlertMessage::Localized(severity, titleKey, messageKey, fBundle.Get());
    // Keys such as paper_source_mismatch contain an underscore, so one left in the text shows a
    // key that was not translated.
    EXPECT_THAT((alert.GetTitle() + alert.GetMessage()).ToUTF8(), testing::Not(testing::HasSubstr("_")));
    return alert;
}
