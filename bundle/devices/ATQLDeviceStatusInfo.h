// The status session with the device tool: requests go down a pipe, answers come back on a message port from the
// dialog's event loop, and what they say of alerts, trays, calibrations and versions is kept for the asking.
#pragma once

#include "devices/ATQLAlertMessage.h"
#include "devices/IExternProcess.h"
#include "devices/ITQLInfoObject.h"
#include "foundation/CFMessagePort.h"
#include "info/core/ATorvelPdeInfo.h"

class ATQLDeviceStatusInfo;
class ATQLMediaInfo;

class ITQLStatusListener {
public:
    // `mask` is the request that was answered, or 0 when the tool has failed. May add and remove listeners, but must
    // not destroy the status object.
    virtual void OnStatusResponse(ATQLDeviceStatusInfo* status, SInt32 mask) = 0;

protected:
    ~ITQLStatusListener() = default;
};

// Raises AQVNotFoundException for a name that is none of the tool's.
AlertSeverity SeverityFromName(const AQVString& name);
// A string is localised, and the strings of an array are localised one by one and joined. Anything else is empty.
void LocalizeAlertText(CFBundleRef bundle, CFTypeRef value, AQVString& outText);

class ATQLDeviceStatusInfo final : public ATorvelPdeInfo, public ITQLInfoObject {
public:
    enum State : SInt32 {
        // Also before the first Start, and after one that came to nothing.
        kStarted = 0,
        kAnswered = 1,
        kFailed = 2,
        // The tool has said that it cannot serve this printer.
        kUnavailable = 3,
    };

    // The bits of a request. Masks are compared whole: the answer to two items does not count as one to either.
    static constexpr SInt32 kRequestReset = 0x01;
    static constexpr SInt32 kRequestAlerts = 0x08;
    static constexpr SInt32 kRequestTrays = 0x10;
    static constexpr SInt32 kRequestMediaVersion = 0x20;
    static constexpr SInt32 kRequestCalibrations = 0x40;

    // Result codes, beside those that the tool gives its items.
    static constexpr SInt32 kResultSuccess = 0;
    static constexpr SInt32 kResultPipeError = -1;
    static constexpr SInt32 kResultNoService = -4;
    static constexpr SInt32 kResultNone = 10;

    static ATQLInfoObjectPtr Create(AJobSettings* jobSettings, CFBundleRef bundle);
    static const char* GetTypeName() { return "ATQLDeviceStatusInfo"; }

    // Forgets the previous printer, runs the tool and blocks until that has said whether it serves the new one, or has
    // been too slow to say.
    void Start(ATQLEnginesInfo* engines) override;
    void Update(bool) override {}
    void Release() override { delete this; }

    // Requests and answers

    // A mask that is pending is not sent again.
    SInt32 SendRequest(SInt32 mask);
    SInt32 ResetRequests();
    bool IsPending(SInt32 mask) const;
    bool IsAnswered(SInt32 mask) const;
    void HandleResponse(const ADictionary& message);

    // Listeners are not owned, and stay when the printer changes.
    void AddListener(ITQLStatusListener* listener);
    void RemoveListener(ITQLStatusListener* listener);

    State GetState() const { return fState; }
    // After a result other than success, the data of the last good answer stays.
    SInt32 GetAlertsResult() const { return fAlertsResult; }
    SInt32 GetTraysResult() const { return fTraysResult; }
    SInt32 GetCalibrationsResult() const { return fCalibrationsResult; }
    SInt32 GetMediaVersionResult() const { return fMediaVersionResult; }
    bool AreMediaVersionsMatching() const { return fMediaVersionsMatch; }
    void GetAlerts(ATQLAlertList& outAlerts) const { outAlerts = fAlerts; }

    // The stored trays. Sizes are in points; a length that is not known is 0.

    bool GetTrayNames(std::vector<AQVString>& outNames) const;
    // Null, or lent until the next answer.
    CFDictionaryRef FindTray(const AQVString& name) const;
    bool GetTrayLoadedMedia(const AQVString& name, AQVString& outMediaID) const;
    bool GetTrayMediaSize(const AQVString& name, float& outWidth, float& outLength) const;
    bool GetPaperSourceTrayName(AQVString& outName) const;
    // Converts to points. Answers false, and keeps the value, for an unknown unit.
    static bool ApplySizeUnits(const AQVString& units, float& value);

    // These answer false until the trays have been reported, and while their last result is a failure.

    // Whether any tray holds a medium.
    bool HasLoadedMedia() const;
    // The medium in the tray of the job's paper source.
    bool GetLoadedMedia(AQVString& outMediaID) const;
    bool GetLoadedMediaSize(float& outWidth, float& outLength) const;

    // Calibrations; kJobStateNone for one of which nothing is known.

    JobState GetPrintheadAlignmentState() const;
    JobState GetMediaColorLinearizationState() const;

    // Alerts of the driver's own, which are not among the stored ones

    ATQLAlertMessage MakeServicesUnavailableAlert() const;
    ATQLAlertMessage MakeMediaListUpdatedAlert() const;
    void AddAlignmentAlert(ATQLAlertList& alerts) const;
    // Compares the loaded medium with the job's.
    void AddPaperAlerts(ATQLAlertList& alerts) const;

private:
    struct JobMedium {
        AQVString id;
        AQVString name;
    };

    ATQLDeviceStatusInfo(AJobSettings* jobSettings, CFBundleRef bundle)
        : ATorvelPdeInfo(jobSettings), fBundle(bundle) {}
    ~ATQLDeviceStatusInfo() override { EndSession(); }

    bool OpenPort(const AQVString& name);
    SInt32 StartTool(const AQVString& portName);
    void EndSession();
    void ForgetPrinter();
    void SetAllResults(SInt32 result);

    static CFDataRef OnPortMessage(CFMessagePortRef port, SInt32 messageID, CFDataRef data, void* info) noexcept;
    void TellListeners(SInt32 mask);

    void HandleAlerts(const ADictionary& response);
    void HandleTrays(const ADictionary& response);
    void HandleCalibrations(const ADictionary& response);
    void HandleMediaVersion(const ADictionary& response);

    bool AreTraysKnown() const { return IsAnswered(kRequestTrays) && GetTraysResult() == kResultSuccess; }

    ATQLAlertMessage MakeAlert(AlertSeverity severity, const char* titleKey, const char* messageKey) const;
    ATQLAlertMessage MakeTypeMismatchAlert(const AQVString& wantedName, const AQVString& loadedID) const;
    const ATQLMediaInfo& GetMediaInfo() const;
    JobMedium GetJobMedium() const;
    AQVString GetPaperName(const AQVString& mediaID) const;
    bool IsLoadedMediumTooSmall() const;

    ATQLAlertList fAlerts;
    SInt32 fAlertsResult = kResultSuccess;
    std::vector<ADictionary> fTrays;
    SInt32 fTraysResult = kResultSuccess;
    ADictionary fCalibrations;
    SInt32 fCalibrationsResult = kResultSuccess;
    SInt32 fMediaVersionResult = kResultSuccess;
    bool fMediaVersionsMatch = true;

    std::vector<SInt32> fPendingRequests;
    std::vector<SInt32> fAnsweredRequests;
    std::vector<ITQLStatusListener*> fListeners;
    State fState = kStarted;

    CFBundleRef fBundle;
    ATQLEnginesInfo* fEnginesInfo = nullptr;
    std::unique_ptr<IExternProcess> fProcess;
    CFRef<CFRunLoopSourceRef> fRunLoopSource;
};
