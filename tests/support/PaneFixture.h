// A window on the screen, into which a test loads a nib and wraps it as a controller would.
// For a WIDGETS test program that links bundle_objects and toolbox_input.
#pragma once

#include <QWidget>

#include "controls/AUserPaneControl.h"
#include "support/ScratchBundle.h"
#include "toolbox/Nib.h"
#include "toolbox/input/UserInput.h"

class PaneFixture : public testing::Test {
protected:
    static constexpr int kPaneWidth = 480;
    static constexpr int kPaneHeight = 360;
    static constexpr char kRootID[] = "usrp:1000";

    PaneFixture() {
        constexpr EventTypeSpec kHit{kEventClassControl, kEventControlHit};
        InstallEventHandler(GetWindowEventTarget(fWindow.get()), RecordHit, 1, &kHit, this, nullptr);
        fArea.resize(kPaneWidth, kPaneHeight);
        HostPane().Attach(CreateUserPane(fWindow.get(), fArea.size()));
        input::ShowAndActivate(fArea);
    }

    ~PaneFixture() override { SetGestaltSystemVersion(kDefaultSystemVersion); }

    // Wraps a root pane that holds `controls`. The host pane owns it.
    AContainerControl& LoadPane(std::vector<NibWidget> controls, const AControlsBinder* binder = nullptr) {
        fBundle.AddNib("Pane", {"QWidget", kRootID, {0, 0, kPaneWidth, kPaneHeight}, {}, std::move(controls)});
        return LoadNib("Pane", binder);
    }

    // The same for a nib that the bundle has already.
    AContainerControl& LoadNib(const AQVString& name, const AControlsBinder* binder = nullptr) {
        IBNibRef nib = nullptr;
        ThrowIfError(CreateNibReferenceWithCFBundle(GetPDEBundle(), name.GetCFString(), &nib), "no such nib");
        const OwnedNib ownedNib(nib);
        WindowRef window = nullptr;
        ThrowIfError(CreateWindowFromNib(nib, CFSTR("Window"), &window), "the nib makes no window");
        const OwnedWindow ownedWindow(window);

        ControlRef control = nullptr;
        GetRootControl(window, &control);
        GetIndexedSubControl(control, 1, &control);
        auto& pane = ControlCast<AContainerControl>(ACRControl::Create(control, &HostPane(), binder).Get());
        pane.SetVisible(true, true);
        return pane;
    }

    AContainerControl& HostPane() const { return ControlCast<AContainerControl>(fHostPane.Get()); }

    // A control, or its wrapper, by an ID such as "chbx:2". Both raise when there is none.
    ControlRef Ref(const std::string& id) const { return input::FindControl(fWindow.get(), input::ParseControlID(id)); }
    template <class Control = AControl>
    Control& Find(const std::string& id) const {
        return ControlCast<Control>(AControl::FromControlRef(Ref(id)));
    }

    // The controls whose hits have reached the window since the last call.
    std::vector<ControlRef> TakeHits() { return std::exchange(fHits, {}); }

private:
    struct Look {
        Look() { ApplyToolboxLook(); }
    };

    static OSStatus RecordHit(EventHandlerCallRef, EventRef event, void* fixture) {
        ControlRef control = nullptr;
        GetEventParameter(event, kEventParamDirectObject, typeControlRef, control);
        static_cast<PaneFixture*>(fixture)->fHits.push_back(control);
        return noErr;
    }

    Look fLook;  // Before the first widget.
    std::vector<ControlRef> fHits;

protected:
    ScratchBundle fBundle;
    QWidget fArea;
    OwnedWindow fWindow = CreateWindowOverWidget(fArea);
    ACreatableRef<IControl> fHostPane = ACRControl::Create("usrp");
};
