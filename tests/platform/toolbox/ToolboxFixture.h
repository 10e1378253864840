// A host window that shows the nib with every kind of control, and a way to write handlers as lambdas.
#pragma once

#include <QWidget>
#include <list>

#include "foundation/CFBundle.h"
#include "foundation/QtStrings.h"
#include "support/TestSupport.h"
#include "toolbox/Events.h"
#include "toolbox/Nib.h"
#include "toolbox/input/UserInput.h"

// Opens a nib from a bundle folder and creates the window named "Window" from it. If the nib can't
// be opened, outWindow keeps its former content. Otherwise it takes whatever CreateWindowFromNib
// left in the pointer, so callers must check the status before they use the window.
inline OSStatus LoadWindow(const std::filesystem::path& bundleFolder, CFStringRef name, OwnedWindow& outWindow) {
    const auto path = ToCFString(QString::fromStdString(bundleFolder));
    const auto url = AdoptCF(CFURLCreateWithFileSystemPath(nullptr, path.Get(), kCFURLPOSIXPathStyle, true));
    const auto bundle = AdoptCF(CFBundleCreate(nullptr, url.Get()));
    IBNibRef nib = nullptr;
    if (const OSStatus status = CreateNibReferenceWithCFBundle(bundle.Get(), name, &nib)) return status;
    // Takes ownership only after the reference was created. It releases the nib on return, once
    // the window has been made from it.
    const OwnedNib owner(nib);
    WindowRef window = nullptr;
    const OSStatus status = CreateWindowFromNib(nib, CFSTR("Window"), &window);
    outWindow.reset(window);
    return status;
}

template <class Value>
Value Parameter(EventRef event, EventParamName name, EventParamType type) {
    // Value-initialised, so a missing parameter marks the test as failed and still yields a zero
    // or null. ASSERT_EQ can't be used here, because it returns without a value.
    Value value{};
    EXPECT_EQ(GetEventParameter(event, name, type, value), noErr);
    return value;
}

inline ControlPartCode PartOf(EventRef event) {
    return Parameter<ControlPartCode>(event, kEventParamControlPart, typeControlPartCode);
}

inline constexpr EventTypeSpec kHit{kEventClassControl, kEventControlHit};
inline constexpr EventTypeSpec kCommand{kEventClassCommand, kEventCommandProcess};

// Each test gets its own host window with the nib's controls in it. Handlers added through On stay
// in fHandlers until the fixture goes, as the toolbox holds bare pointers to them.
class Toolbox : public testing::Test {
protected:
    using Handler = std::function<OSStatus(EventHandlerCallRef, EventRef)>;
    using Log = std::vector<std::string>;

    void SetUp() override {
        ApplyToolboxLook();
        fHost.resize(480, 380);
        fPane = CreateUserPane(fWindow.get(), fHost.size());
        // Holds the pane only until it is embedded under fPane. This window is released when SetUp
        // returns, and later lookups search fWindow instead.
        OwnedWindow nibWindow;
        ASSERT_EQ(LoadWindow(SourcePath("tests/platform/toolbox/Nibs.bundle"), CFSTR("EveryKind"), nibWindow), noErr);
        ASSERT_EQ(EmbedControl(input::FindControl(nibWindow.get(), {'usrp', 1}), fPane), noErr);
        input::ShowAndActivate(fHost);
    }

    ControlRef Control(const char* id) { return input::FindControl(fWindow.get(), input::ParseControlID(id)); }
    std::string Text(const char* id) { return input::Describe(Control(id)).text; }
    SInt32 Value(const char* id) { return GetControl32BitValue(Control(id)); }

    EventHandlerRef On(EventTargetRef target, EventTypeSpec type, Handler handler) {
        // A lambda without captures converts to the plain callback that the toolbox wants. The
        // real handler travels as the user data pointer.
        const auto call = [](EventHandlerCallRef next, EventRef event, void* data) {
            return (*static_cast<Handler*>(data))(next, event);
        };
        EventHandlerRef installed = nullptr;
        EXPECT_EQ(InstallEventHandler(target, call, 1, &type, &fHandlers.emplace_back(handler), &installed), noErr);
        return installed;
    }
    EventHandlerRef On(const char* id, EventTypeSpec type, Handler handler) {
        return On(GetControlEventTarget(Control(id)), type, handler);
    }

    // The default answer lets the event go on to the next handler, so one event can leave several
    // entries. Pass noErr to end it here.
    Handler Logs(const std::string& entry, OSStatus answer = eventNotHandledErr) {
        return [=, this](EventHandlerCallRef, EventRef) {
            fLog.push_back(entry);
            return answer;
        };
    }

    // Logs each hit that reaches the window as "<number> part <part> value <value>".
    void LogHits() {
        // For example, control number 5 hit in part 11 while its value is 1 logs "5 part 11 value
        // 1". The signature is left out, so equal numbers under different signatures look alike.
        On(GetWindowEventTarget(fWindow.get()), kHit, [this](EventHandlerCallRef, EventRef event) {
            const auto control = Parameter<ControlRef>(event, kEventParamDirectObject, typeControlRef);
            ControlID id{};
            GetControlID(control, &id);
            fLog.push_back(std::to_string(id.id) + " part " + std::to_string(PartOf(event)) + " value " +
                           std::to_string(GetControl32BitValue(control)));
            return noErr;
        });
    }

    // Empties the log as well, so the next check sees just the entries made since this call.
    Log TakeLog() { return std::exchange(fLog, {}); }

    Log fLog;
    // A list, because its elements keep their addresses as more are added. A vector would move
    // them and leave installed handlers with dangling pointers.
    std::list<Handler> fHandlers;
    QWidget fHost;
    // Must stay below fHost, which its initialiser uses. Members are destroyed in reverse, so the
    // window goes before the widget and before the handlers.
    OwnedWindow fWindow = CreateWindowOverWidget(fHost);
    ControlRef fPane = nullptr;
};
