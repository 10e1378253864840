// The registry of one dialog's device-service objects. It holds what they share, the current printer and the places of
// the device tool and the printer utility, and it builds the tool's command lines.
#pragma once

#include <array>
#include <vector>

#include "devices/IExternProcess.h"
#include "devices/ITQLInfoObject.h"
#include "support/AQVString.h"

class AJobSettings;
class APrintSession;

class ATQLEnginesInfo : private boost::noncopyable {
public:
    // Neither argument is owned. The objects exist whether or not the printer's model switches the services on.
    ATQLEnginesInfo(AJobSettings* jobSettings, CFBundleRef bundle);
    virtual ~ATQLEnginesInfo();

    // Null for a name that is null or not registered.
    ITQLInfoObject* Find(const char* typeName) const;
    template <class T>
    T* Find() const {
        return static_cast<T*>(Find(T::GetTypeName()));
    }

    // Starts every object when the session's printer is another than last time.
    void CheckCurrentPrinter(const APrintSession& session);
    void UpdateAll(bool reinitialize);

    bool AreServicesEnabled() const { return fServicesEnabled; }
    const AQVString& GetPrinterURI() const { return fPrinterURI; }
    const AQVString& GetPrinterName() const { return fPrinterName; }
    // A path, despite the name. Empty when the services are off.
    const AQVString& GetUtilityURL() const { return fUtilityURL; }

    // The limit that the tool is given for an operation on the device.
    static constexpr std::chrono::seconds kOperationsTimeout{7};
    // The tool's limit, and a margin for it to report that it has reached it; the tool may then take a moment to end.
    static constexpr AChildPatience kToolPatience{kOperationsTimeout + std::chrono::seconds(1),
                                                  std::chrono::milliseconds(500)};
    // For tests, which would otherwise sit out every limit. The product keeps kToolPatience.
    static void SetToolPatienceForTesting(AChildPatience patience);

    // These raise AQVInternalException when the tool cannot be started.
    std::unique_ptr<IExternProcess> RunGetMedia() const;
    std::unique_ptr<IExternProcess> RunLaunchPU(CFStringRef plugInPath) const;
    std::unique_ptr<IExternProcess> RunStartServe(CFStringRef portName) const;

private:
    struct Entry {
        const char* typeName;
        ATQLInfoObjectPtr object;
    };
    enum class Pipes { kNone, kOutput, kInputAndOutput };

    template <class T>
    static Entry MakeEntry(AJobSettings* jobSettings, CFBundleRef bundle);
    std::unique_ptr<IExternProcess> RunTool(const std::vector<AQVString>& options, Pipes pipes) const;

    // In the order in which they are started, updated and released.
    std::array<Entry, 3> fInfoObjects;
    AQVString fPrinterURI;
    AQVString fPrinterName;
    AQVString fToolPath;
    AQVString fUtilityURL;
    bool fServicesEnabled;
};
