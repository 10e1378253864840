/*
 * Creates the media, status and launcher objects of a dialog, keeps them with its window and runs
 * the device tool for the current printer. ForWindow gives out the kept registry or makes a new
 * one. CheckCurrentPrinter then stores the printer and starts the objects, and the status object
 * in turn calls RunStartServe. The Run methods end in RunTool, which puts the stored tool path and
 * printer URI before the options, so the printer has to be set first.
 */
#include "devices/ATQLEnginesInfo.h"

#include "devices/APipedProcess.h"
#include "devices/ATQLDeviceStatusInfo.h"
#include "devices/ATQLMediaInfo.h"
#include "devices/ATQLPULauncherInfo.h"
#include "foundation/CFBundle.h"
#include "info/core/WindowKept.h"
#include "session/APrintSession.h"

namespace {

// Shared by all registries and read at each launch, so a change applies to tools started
// afterwards.
AChildPatience gToolPatience = ATQLEnginesInfo::kToolPatience;

// The registries that windows keep for their dialogs. One that outlives the module ends with it, rather than leave
// the tool running. The dialog terminates its panes before it disposes of their window, so the window's disposal
// usually ends the registry; else the last manager takes it along.
WindowKept<std::shared_ptr<ATQLEnginesInfo>>& GetWindowRegistries() {
    static WindowKept<std::shared_ptr<ATQLEnginesInfo>> registries;
    return registries;
}

}  // namespace

template <class T>
ATQLEnginesInfo::Entry ATQLEnginesInfo::MakeEntry(AJobSettings* jobSettings, CFBundleRef bundle) {
    // The entry is filed under the name that the template Find asks for, which is what makes its
    // static_cast correct. Each class therefore needs a name of its own.
    return {T::GetTypeName(), T::Create(jobSettings, bundle)};
}

ATQLEnginesInfo::ATQLEnginesInfo(AJobSettings* jobSettings, CFBundleRef bundle)
    : fInfoObjects{MakeEntry<ATQLMediaInfo>(jobSettings, bundle), MakeEntry<ATQLDeviceStatusInfo>(jobSettings, bundle),
                   MakeEntry<ATQLPULauncherInfo>(jobSettings, bundle)},
      fJobSettings(jobSettings),
      fServicesEnabled(IsSwitchedOn(*jobSettings, Setting::kDeviceServices.CodeName())) {
    if (!bundle || !fServicesEnabled) return;
    const ADictionary info(CFBundleGetInfoDictionary(bundle));
    info.GetDataIfPresent("TQLToolURL", &fToolPath);
    info.GetDataIfPresent("UtilityURL", &fUtilityURL);
}

ATQLEnginesInfo::~ATQLEnginesInfo() {
    // Left to itself, the array would destroy its entries from last to first. Resetting them here
    // keeps the stated order.
    for (Entry& entry : fInfoObjects) entry.object.reset();
}

std::shared_ptr<ATQLEnginesInfo> ATQLEnginesInfo::ForWindow(WindowRef window, AJobSettings* jobSettings,
                                                            CFBundleRef bundle) {
    // A kept registry still has its printer, so CheckCurrentPrinter restarts nothing while the
    // printer is the same. `bundle` is used only for a new registry.
    if (const std::shared_ptr<ATQLEnginesInfo>* kept = GetWindowRegistries().Find(window)) {
        (*kept)->UseJobSettings(jobSettings);
        return *kept;
    }
    auto engines = std::make_shared<ATQLEnginesInfo>(jobSettings, bundle);
    GetWindowRegistries().Keep(window, engines);
    return engines;
}

void ATQLEnginesInfo::UseJobSettings(AJobSettings* jobSettings) {
    fJobSettings = jobSettings;
    Find<ATQLMediaInfo>()->SetJobSettings(jobSettings);
    Find<ATQLDeviceStatusInfo>()->SetJobSettings(jobSettings);
}

ITQLInfoObject* ATQLEnginesInfo::Find(const char* typeName) const {
    if (!typeName) return nullptr;
    // The string_view makes this compare the text of the names, not their addresses.
    const auto found = std::ranges::find(fInfoObjects, std::string_view(typeName), &Entry::typeName);
    return found != fInfoObjects.end() ? found->object.get() : nullptr;
}

void ATQLEnginesInfo::CheckCurrentPrinter(const APrintSession& session) {
    const AQVString uri = session.GetCurrentPrinterURI();
    const AQVString name = session.GetCurrentPrinterName();
    if (uri == fPrinterURI && name == fPrinterName) return;

    // Stored before the objects start, because a tool launched from Start is given these values.
    // Two printers that share a URI or a name still count as different.
    fPrinterURI = uri;
    fPrinterName = name;
    for (const Entry& entry : fInfoObjects) entry.object->Start(this);
}

void ATQLEnginesInfo::UpdateAll(bool reinitialize) {
    for (const Entry& entry : fInfoObjects) entry.object->Update(reinitialize);
}

void ATQLEnginesInfo::RecordPrintedJob() {
    if (auto* media = Find<ATQLMediaInfo>()) media->RecordPrintedProfile();
}

std::unique_ptr<IExternProcess> ATQLEnginesInfo::RunGetMedia() const {
    return RunTool({"-action", "GetMedia"}, Pipes::kOutput);
}

std::unique_ptr<IExternProcess> ATQLEnginesInfo::RunLaunchPU(CFStringRef plugInPath) const {
    std::vector<AQVString> options{"-qname", fPrinterName};
    // The length is taken without a test for null, so the caller must pass a string. An empty one
    // leaves out the option.
    if (CFStringGetLength(plugInPath) > 0) options.insert(options.end(), {"-puPlugin", AQVString::Retain(plugInPath)});
    options.insert(options.end(), {"-action", "LaunchPU"});
    return RunTool(options, Pipes::kNone);
}

// The tool reads request masks from its input and gives its first answer on its output. Later
// answers go to the named port, which must therefore be open already.
std::unique_ptr<IExternProcess> ATQLEnginesInfo::RunStartServe(CFStringRef portName) const {
    const AQVString timeout(std::to_string(kOperationsTimeout.count()));
    return RunTool({"-responsePort", AQVString::Retain(portName), "-operationsTimeout", timeout, "-action",
                    "StartServe", "-formatAlertMessages", "YES"},
                   Pipes::kInputAndOutput);
}

void ATQLEnginesInfo::SetToolPatienceForTesting(AChildPatience patience) { gToolPatience = patience; }

std::unique_ptr<IExternProcess> ATQLEnginesInfo::RunTool(const std::vector<AQVString>& options, Pipes pipes) const {
    // The array borrows its pointers, so the strings must live until the process object is built.
    // RunGetMedia yields the path, -uri, the URI, -action, GetMedia and the closing null that
    // marks the end.
    std::vector<const char*> arguments{fToolPath.GetCString(), "-uri", fPrinterURI.GetCString()};
    for (const AQVString& option : options) arguments.push_back(option.GetCString());
    arguments.push_back(nullptr);
    // The two flags ask for an input and an output pipe: kNone gives neither, kOutput only the
    // second, and kInputAndOutput both.
    return std::make_unique<APipedProcess>(arguments.front(), arguments.data(), pipes == Pipes::kInputAndOutput,
                                           pipes != Pipes::kNone, gToolPatience);
}
