// The session: its start and end, its requests, and the storing of its answers.
#include "devices/ATQLDeviceStatusInfo.h"

#include "devices/ATQLEnginesInfo.h"
#include "foundation/CFNumber.h"
#include "foundation/CFUUID.h"

namespace {

template <class T>
bool Contains(const std::vector<T>& list, T item) {
    return std::ranges::find(list, item) != list.end();
}

// The UUID makes each name new, so the answers of one session cannot arrive on the port of
// another.
AQVString MakePortName() {
    const auto uuid = AdoptCF(CFUUIDCreate(nullptr));
    return "com.qel.tqlserver." + AQVString(CFUUIDCreateString(nullptr, uuid.Get()), kQVStringCategoryImmutable);
}

// The "Data" of one item of an answer, unless its result, which goes to `outResult`, is a failure.
template <class Data>
std::optional<Data> ReadItem(const ADictionary& response, const char* key, SInt32& outResult) {
    const auto item = response.GetDataOr<ADictionary>(key);
    // This conversion saturates, so that a code beyond 32 bits is still a failure.
    outResult = ATQLDeviceStatusInfo::kResultSuccess;
    CFNumberGetValue(CFCast<CFNumberRef>(item.Find("Result")), kCFNumberSInt32Type, &outResult);
    // By now `outResult` holds the tool's code, so a failure is recorded although no data comes
    // back, and the handlers leave their stored data as it was.
    if (outResult != ATQLDeviceStatusInfo::kResultSuccess) return std::nullopt;
    return item.GetDataOr<Data>("Data");
}

}  // namespace

ATQLInfoObjectPtr ATQLDeviceStatusInfo::Create(AJobSettings* jobSettings, CFBundleRef bundle) {
    return ATQLInfoObjectPtr(new ATQLDeviceStatusInfo(jobSettings, bundle));
}

// The old session ends before its data is forgotten, so nothing of the previous printer can come
// in afterwards. When the services are off, the results stay at kResultNone and no tool runs.
void ATQLDeviceStatusInfo::Start(ATQLEnginesInfo* engines) {
    fEnginesInfo = engines;
    EndSession();
    ForgetPrinter();
    if (!engines->AreServicesEnabled()) return;

    const AQVString portName = MakePortName();
    // The port must exist before the tool starts, since its name goes on the tool's command line
    // and the answers arrive there.
    if (!OpenPort(portName)) return;
    // Only kResultNoService makes the printer unavailable. After another failure, such as the pipe
    // error, the state remains kStarted. EndSession leaves the state alone, so kUnavailable
    // survives it.
    if (const SInt32 answer = StartTool(portName); answer != kResultSuccess) {
        if (answer == kResultNoService) fState = kUnavailable;
        EndSession();
        return;
    }

    SetAllResults(kResultSuccess);
    // Trays are asked for on their own because masks are compared whole and AreTraysKnown looks
    // for exactly 0x10. The other three go together as 0x08 | 0x20 | 0x40 = 0x68, and
    // IsAnswered(0x08) stays false after that answer.
    SendRequest(kRequestTrays);
    SendRequest(kRequestAlerts | kRequestMediaVersion | kRequestCalibrations);
}

bool ATQLDeviceStatusInfo::OpenPort(const AQVString& name) {
    constexpr CFIndex kSourceOrder = 1;
    // The port carries a plain pointer to this object and does not keep it alive, which is why the
    // destructor has to end the session.
    const CFMessagePortContext context{.info = this};
    const auto port = AdoptCF(CFMessagePortCreateLocal(nullptr, name.GetCFString(), OnPortMessage, &context));
    fRunLoopSource = AdoptCF(CFMessagePortCreateRunLoopSource(nullptr, port.Get(), kSourceOrder));
    if (!fRunLoopSource) return false;
    // Answers are delivered only while the run loop of the thread that called Start runs in the
    // default mode.
    CFRunLoopAddSource(CFRunLoopGetCurrent(), fRunLoopSource.Get(), kCFRunLoopDefaultMode);
    return true;
}

// The answer begins as a pipe error and stays one if the launch raises, so Start sees a failure
// instead of an exception. ReadLong waits for the tool's first number, which says whether it
// serves the printer.
SInt32 ATQLDeviceStatusInfo::StartTool(const AQVString& portName) {
    SInt32 answer = kResultPipeError;
    Discarding<AQVException>([&] {
        fProcess = fEnginesInfo->RunStartServe(portName.GetCFString());
        fProcess->ReadLong(answer);
    });
    return answer;
}

void ATQLDeviceStatusInfo::EndSession() {
    // Invalidating takes the source off its run loop, so OnPortMessage is not called with an
    // object that is being destroyed or is about to serve another printer.
    CFRunLoopSourceInvalidate(fRunLoopSource.Get());
    fRunLoopSource = {};
    // The tool is meant to end with its input. One that does not is ended, rather than left to outlive the dialog.
    if (fProcess) fProcess->End();
    fProcess.reset();
}

void ATQLDeviceStatusInfo::ForgetPrinter() {
    fState = kStarted;
    fPendingRequests.clear();
    fAnsweredRequests.clear();
    fAlerts.clear();
    fTrays.clear();
    fCalibrations = {};
    // With no answer yet, the versions count as matching, so a mismatch is reported only after the
    // printer has shown one.
    fMediaVersionsMatch = true;
    SetAllResults(kResultNone);
}

void ATQLDeviceStatusInfo::SetAllResults(SInt32 result) {
    fAlertsResult = fTraysResult = fCalibrationsResult = fMediaVersionResult = result;
}

// The mask becomes pending only after it has been written, so a failed write can be tried again.
// While 0x68 is pending, a second 0x68 is dropped as a success, but 0x08 alone is another mask and
// is sent.
SInt32 ATQLDeviceStatusInfo::SendRequest(SInt32 mask) {
    if (!fProcess) return kResultNoService;
    if (IsPending(mask)) return kResultSuccess;
    if (!fProcess->WriteLong(mask)) return kResultPipeError;
    fPendingRequests.push_back(mask);
    return kResultSuccess;
}

// Clearing the list first lets the same masks be sent again, and makes HandleResponse ignore the
// data of answers to the earlier requests.
SInt32 ATQLDeviceStatusInfo::ResetRequests() {
    fPendingRequests.clear();
    return SendRequest(kRequestReset);
}

bool ATQLDeviceStatusInfo::IsPending(SInt32 mask) const { return Contains(fPendingRequests, mask); }

bool ATQLDeviceStatusInfo::IsAnswered(SInt32 mask) const { return Contains(fAnsweredRequests, mask); }

void ATQLDeviceStatusInfo::AddListener(ITQLStatusListener* listener) {
    if (listener && !Contains(fListeners, listener)) fListeners.push_back(listener);
}

void ATQLDeviceStatusInfo::RemoveListener(ITQLStatusListener* listener) { std::erase(fListeners, listener); }

void ATQLDeviceStatusInfo::TellListeners(SInt32 mask) {
    // A copy, since a listener may change the list.
    for (ITQLStatusListener* listener : std::vector(fListeners)) {
        // A listener that an earlier one removed during this round may be gone, so it is looked up
        // again before the call. One that is added now waits for the next round.
        if (Contains(fListeners, listener)) listener->OnStatusResponse(this, mask);
    }
}

// Core Foundation makes this call, and no exception may leave a noexcept function, so whatever the
// handling raises is dropped here. The null return means that no reply is sent.
CFDataRef ATQLDeviceStatusInfo::OnPortMessage(CFMessagePortRef, SInt32, CFDataRef data, void* info) noexcept {
    auto* const status = static_cast<ATQLDeviceStatusInfo*>(info);
    if (data) DiscardingAll([&] { status->HandleResponse(ADictionary::FromXML(data)); });
    return nullptr;
}

void ATQLDeviceStatusInfo::HandleResponse(const ADictionary& message) {
    if (message.GetDataOr<AQVString>("CommunicationState") == "Failure") {
        fState = kFailed;
        // After a failure nothing more is expected, so the same masks may be sent again. The
        // stored data and the answered list stay.
        fPendingRequests.clear();
        TellListeners(0);
        return;
    }

    const auto mask = message.GetDataOr<SInt32>("RequestCommand");
    if (!IsAnswered(mask)) fAnsweredRequests.push_back(mask);
    // An answer that matches no pending request stops here: it changes neither the state nor the
    // data, and the listeners do not hear of it.
    if (std::erase(fPendingRequests, mask) == 0) return;
    fState = kAnswered;

    const auto response = message.GetDataOr<ADictionary>("ResponseData");
    for (const auto& [bit, handler] : {std::pair{kRequestAlerts, &ATQLDeviceStatusInfo::HandleAlerts},
                                       {kRequestTrays, &ATQLDeviceStatusInfo::HandleTrays},
                                       {kRequestCalibrations, &ATQLDeviceStatusInfo::HandleCalibrations},
                                       {kRequestMediaVersion, &ATQLDeviceStatusInfo::HandleMediaVersion}}) {
        // Each handler has its own guard, so an entry missing from one item does not cost the
        // others theirs. A mask of 0x68 runs the handlers for alerts, calibrations and media
        // version, and passes over the trays.
        if (mask & bit) Discarding<AQVNotFoundException>([&, handle = handler] { (this->*handle)(response); });
    }
    // Told last, so that listeners find the new data already stored.
    TellListeners(mask);
}

void ATQLDeviceStatusInfo::HandleAlerts(const ADictionary& response) {
    const auto items = ReadItem<AArray>(response, "Alerts", fAlertsResult);
    if (!items) return;

    fAlerts.clear();
    for (const ADictionary& item : items->GetElements<ADictionary>()) {
        // SeverityFromName raises for an unknown name. The guard inside the loop then loses that
        // one alert and keeps the rest.
        Discarding<AQVException>([&] {
            const AlertSeverity severity = SeverityFromName(item.GetDataOr<AQVString>("Severity"));
            AQVString title, message;
            LocalizeAlertText(fBundle, item.Find("Description"), title);
            LocalizeAlertText(fBundle, item.Find("Action"), message);
            fAlerts.emplace_back(severity, title, message);
        });
    }
}

void ATQLDeviceStatusInfo::HandleTrays(const ADictionary& response) {
    if (const auto trays = ReadItem<AArray>(response, "Trays", fTraysResult)) {
        fTrays = trays->GetElements<ADictionary>();
    }
}

void ATQLDeviceStatusInfo::HandleCalibrations(const ADictionary& response) {
    if (const auto states = ReadItem<ADictionary>(response, "Calibrations", fCalibrationsResult)) {
        fCalibrations = *states;
    }
}

void ATQLDeviceStatusInfo::HandleMediaVersion(const ADictionary& response) {
    if (const auto versions = ReadItem<ADictionary>(response, "MediaVersion", fMediaVersionResult)) {
        fMediaVersionsMatch = versions->GetDataOr<AQVString>("DeviceMediumVersion") ==
                              versions->GetDataOr<AQVString>("MediumListVersion");
    }
}
