// The registry of one dialog's device-service objects. It holds what they share, the current printer and the places of
// the device tool and the printer utility, and it builds the tool's command lines.
//
// It lasts as long as the dialog's window, not as its info manager: a page setup ends the panes and their manager and
// starts them again, and the new manager takes over the window's registry, with the status session that is running and
// the media that the printer has listed. So the printer is asked once a dialog.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "devices/IExternProcess.h"
#include "devices/ITQLInfoObject.h"
#include "support/AQVString.h"
#include "toolbox/ToolboxTypes.h"

class AJobSettings;
class APrintSession;

class ATQLEnginesInfo : private boost::noncopyable {
public:
    // Neither argument is owned. The objects exist whether or not the printer's model switches the services on.
    ATQLEnginesInfo(AJobSettings* jobSettings, CFBundleRef bundle);
    virtual ~ATQLEnginesInfo();

    // The window's registry, which now serves these job settings, or else a new one. A window keeps its registry until
    // it is disposed of, or until the module is unloaded, whichever comes first; a registry that a window cannot keep,
    // such as one for a key that is no window, goes with the last manager that holds it.
    static std::shared_ptr<ATQLEnginesInfo> ForWindow(WindowRef window, AJobSettings* jobSettings, CFBundleRef bundle);
    // The job settings of the manager that the objects serve. Null while none does, when nothing may ask them anything.
    void UseJobSettings(AJobSettings* jobSettings);
    AJobSettings* GetJobSettings() const { return fJobSettings; }

    // Null for a name that is null or not registered.
    ITQLInfoObject* Find(const char* typeName) const;
    template <class T>
    T* Find() const {
        return static_cast<T*>(Find(T::GetTypeName()));
    }

    // Starts every object when the session's printer is another than last time.
    void CheckCurrentPrinter(const APrintSession& session);
    void UpdateAll(bool reinitialize);
    // The dialog has printed its job: what the objects keep of a printed job beside the ticket is recorded now.
    void RecordPrintedJob();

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
    AJobSettings* fJobSettings;
    AQVString fPrinterURI;
    AQVString fPrinterName;
    AQVString fToolPath;
    AQVString fUtilityURL;
    bool fServicesEnabled;
};
