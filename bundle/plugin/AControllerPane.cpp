// The controller's pane: loading it from a nib, its events, and finding and grouping its controls.
#include "controls/AContainerControl.h"
#include "controls/AControlGroupAction.h"
#include "plugin/AController.h"
#include "plugin/EventBoundary.h"
#include "support/BundlePaths.h"
#include "toolbox/Nib.h"
#include "toolbox/Windows.h"

namespace {

// Used twice: AdoptRootPane raises it for a pane that is no container, and CreateFromNib raises it
// for whatever stopped the adoption.
constexpr char kNoRootPane[] = "Can not create root pane in AController::CreatePane";

// The nib must contain a window named "Window". The nib reference is released on return, as the
// window does not depend on it, but the caller has to hold the window until the pane has been
// moved out.
OwnedWindow LoadNibWindow(CFStringRef nibName) {
    const CFBundleRef bundle = GetPDEBundle();
    if (!bundle) throw AQVInternalException("Can not find bundle in AController::CreateFromNib");

    IBNibRef nibRef = nullptr;
    if (CreateNibReferenceWithCFBundle(bundle, nibName, &nibRef) != noErr) {
        throw AQVBadParameterException("Can not open nib file in AController::CreateFromNib");
    }
    const OwnedNib nib(nibRef);

    WindowRef window = nullptr;
    ThrowIfError(CreateWindowFromNib(nib.get(), CFSTR("Window"), &window),
                 "Can not create window fron nib file in AController::CreateFromNib");
    return OwnedWindow(window);
}

ControlRef FindRootPane(WindowRef window) {
    ControlRef root = nullptr;
    if (GetRootControl(window, &root) != noErr || !root) {
        throw AQVNotFoundException("Can not find root control in window in AController::CreateFromNib");
    }
    UInt16 count = 0;
    if (CountSubControls(root, &count) != noErr || count == 0) {
        throw AQVNotFoundException("Can not find root pane in window in AController::CreateFromNib");
    }
    ControlRef pane = nullptr;
    // Subcontrols are counted from 1. Only the first one is taken as the pane, so anything beside
    // it in the nib's window is left behind.
    if (GetIndexedSubControl(root, 1, &pane) != noErr || !pane) {
        throw AQVNotFoundException("Can not get access to root pane in window in AController::CreateFromNib");
    }
    return pane;
}

// Expects a bottom that is not above the top, since a negative difference would turn into a very
// large unsigned number.
UInt32 HeightOf(const Rect& bounds) { return static_cast<UInt32>(bounds.bottom - bounds.top); }

ControlFontStyleRec TitleStyle() {
    ControlFontStyleRec style{};
    // Only the justification flag is set, so the title keeps its font.
    style.flags = kControlUseJustMask;
    style.just = teFlushRight;
    return style;
}

ControlFontStyleRec LabelStyle(SInt16 justification) {
    ControlFontStyleRec style{};
    style.flags = kControlUseFontMask | kControlUseJustMask;
    style.font = kControlFontSmallSystemFont;
    style.just = justification;
    return style;
}

}  // namespace

void AController::CreateFromNib(AContainerControl* parentPane) {
    // The nib's window is never shown: it only carries the pane until that has moved into the parent.
    const OwnedWindow nibWindow = LoadNibWindow(GetNibName());
    const ControlRef rootPane = FindRootPane(nibWindow.get());
    // DiscardingAll turns a failure of any kind into false, so callers see one
    // AQVInternalException whether the parent was null or the adoption failed.
    if (!parentPane || !DiscardingAll([&] { AdoptRootPane(rootPane, *parentPane); })) {
        throw AQVInternalException(kNoRootPane);
    }
}

void AController::AdoptRootPane(ControlRef rootPane, AContainerControl& parentPane) {
    Rect bounds{};
    fPaneHeight = HeightOf(*GetControlBounds(rootPane, &bounds));
    // A pane 300 high in a parent with room for 250 asks for 50 more. The comparison comes first,
    // so the unsigned subtraction cannot wrap. A pane that fits asks for nothing, and spare room
    // is not given back.
    if (const UInt32 room = HeightOf(parentPane.GetContentRect()); room < fPaneHeight && fParentController) {
        fParentController->AdjustPaneHeight(this, static_cast<SInt32>(fPaneHeight - room));
    }

    AControlsBinder binder;
    BindControls(binder);
    const auto root = ACRControl::Create(rootPane, &parentPane, &binder);
    // The parent keeps only a container; any other wrapper would be gone on leaving this scope.
    if (!root->IsContainer()) throw AQVInternalException(kNoRootPane);

    SetRootControl(root.Get());
    // Shown without a redraw, because OnInitialize has yet to set up the controls. SetupPane shows
    // the pane again with a redraw once that is done.
    root->SetVisible(true, false);
    // The window is the parent's, not the nib's, which is destroyed when CreateFromNib returns.
    SetWindow(GetControlOwner(parentPane.GetControlRef()));
}

void AController::DisposePane() noexcept {
    // Children go first, as their panes may lie inside this one. The handler is removed before the
    // control, so no hit reaches this controller while its pane is being taken away.
    for (const auto& child : fControllers) child->DisposePane();
    DisposeEventHandler();
    // Clearing the pointer first makes a second call harmless: it finds no root and removes
    // nothing. DiscardingAll keeps exceptions inside this noexcept method.
    if (IControl* root = std::exchange(fRootControl, nullptr)) {
        DiscardingAll([root] { ControlCast<AContainerControl>(root->GetControlContainer()).RemoveChild(root); });
    }
}

IControl& AController::RequireRootControl() const {
    IControl* root = GetRootControl();
    if (!root) throw AQVNotReadyException("The controller has no pane.");
    return *root;
}

void AController::SetVisible(bool visible, bool redraw) { RequireRootControl().SetVisible(visible, redraw); }

void AController::SetEnabled(bool enabled) { RequireRootControl().SetEnabled(enabled); }

void AController::RegisterEvents() {
    constexpr EventTypeSpec kHit{kEventClassControl, kEventControlHit};
    const EventTargetRef target = GetControlEventTarget(RequireRootControl().GetControlRef());
    EventHandlerRef handler = nullptr;
    // The handler sits on the root pane and receives the hits of the controls within it, as Carbon
    // passes control events up the containers. It holds a plain pointer to this controller, so it
    // must be gone before the controller is; DisposePane and OnRelease both remove it.
    if (InstallEventHandler(target, NewEventHandlerUPP(ControlHitEventHandler), 1, &kHit, this, &handler) != noErr) {
        throw AQVInternalException("Can not register events in AController::RegisterEvents");
    }
    fEventHandler.reset(handler);
}

void AController::RegisterForEvents(UInt32 count, const EventTypeSpec* list) {
    if (!fEventHandler) throw AQVNotReadyException("Event handler not installed yet in AController::RegisterForEvents");
    if (!list) throw AQVBadParameterException("Invalid paremeters in AController::RegisterForEvents");
    // Added events arrive at HandleControlHit too. The base version turns away those outside the
    // control class, so a controller that registers for others has to override it.
    AddEventTypesToHandler(fEventHandler.get(), count, list);
}

void AController::UnregisterForEvents(UInt32 count, const EventTypeSpec* list) {
    if (!fEventHandler) throw AQVNotReadyException("No event handler in AController::UnregisterForEvents");
    if (!list) throw AQVBadParameterException("No event types in AController::UnregisterForEvents");
    RemoveEventTypesFromHandler(fEventHandler.get(), count, list);
}

OSStatus AController::ControlHitEventHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept {
    if (!userData) return eventNotHandledErr;
    // The toolbox calls this function, and an exception must not travel through it, so
    // AtEventBoundary turns one into a status.
    return AtEventBoundary([&] { return static_cast<AController*>(userData)->HandleControlHit(call, event); });
}

OSStatus AController::HandleControlHit(EventHandlerCallRef, EventRef event) {
    // Only the class is checked. Other control events that were added with RegisterForEvents
    // therefore lead to HandleCommand as well.
    if (GetEventClass(event) != kEventClassControl) return eventNotHandledErr;
    ControlRef control = nullptr;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, control);
    if (!control) return eventNotHandledErr;

    // The status of the lookup is ignored, so a control without a command reaches HandleCommand as
    // 0. The base HandleCommand answers eventNotHandledErr, which lets the event go on to other
    // handlers.
    UInt32 commandID = 0;
    GetControlCommandID(control, &commandID);
    return HandleCommand(commandID);
}

IControl* AController::GetControlByID(ControlID id) const {
    const WindowRef window = GetControlOwner(RequireRootControl().GetControlRef());
    if (!window) throw AQVInternalException("Can not define owner window in AController::GetControlByID");

    ControlRef control = nullptr;
    // The leading colons choose the toolbox function, since the member of the same name would hide
    // it.
    if (::GetControlByID(window, &id, &control) != noErr || !control) {
        throw AQVNotFoundException("Can not find control by passed controlID in AController::GetControlByID");
    }
    // Being in the window is not enough: a control that has no wrapper raises here.
    AControl* wrapper = AControl::FromControlRef(control);
    if (!wrapper) {
        throw AQVInternalException(
            "Can not retrieve control's object from control's reference in AController::GetControlByID");
    }
    return wrapper;
}

bool AController::BindControlGroup(AControlGroupAction& action, const ControlID* master, const ControlID* title,
                                   const ControlID* leftLabel, const ControlID* rightLabel, SInt32 minimum,
                                   SInt32 maximum) {
    // False means that no master was given, and the group then gets no labels and is not shown. An
    // ID that the window does not have raises instead.
    if (!BindMasterAndTitle(action, master, title, minimum, maximum)) return false;
    BindLabel(action, leftLabel, LabelStyle(teFlushDefault));
    BindLabel(action, rightLabel, LabelStyle(teFlushRight));
    action.SetVisible(true, false);
    return true;
}

bool AController::BindControlGroupRange(AControlGroupAction& action, const ControlID* master, const ControlID* title,
                                        const ControlID* first, SInt32 minimum, SInt32 maximum, IControl** outMembers,
                                        SInt16 count) {
    if (!BindMasterAndTitle(action, master, title, minimum, maximum)) return false;
    // With a first ID of 20 and a count of 3, the members are 20, 21 and 22 and fill outMembers[0]
    // to [2]. A null first adds none and leaves outMembers as it was. A gap in the IDs raises
    // after the earlier members have been added.
    for (SInt16 i = 0; first && i < count; ++i) {
        IControl* member = GetControlByID({first->signature, first->id + i});
        action.Add(member);
        if (outMembers) outMembers[i] = member;
    }
    action.SetVisible(true, false);
    return true;
}

bool AController::BindMasterAndTitle(AControlGroupAction& action, const ControlID* master, const ControlID* title,
                                     SInt32 minimum, SInt32 maximum) {
    // A null ID also replaces the master that the group may have had.
    action.SetMaster(master ? GetControlByID(*master) : nullptr);
    if (!action.HasMaster()) return false;
    // Equal limits, such as the default 0 and 0, mean that the control keeps the range it has.
    if (minimum != maximum) {
        action.GetMaster()->SetMinimum(minimum);
        action.GetMaster()->SetMaximum(maximum);
    }
    BindLabel(action, title, TitleStyle());
    return true;
}

void AController::BindLabel(AControlGroupAction& action, const ControlID* id, const ControlFontStyleRec& styleFor10_1) {
    if (!id) return;
    IControl* label = GetControlByID(*id);
    action.Add(label);
    // The style is applied on this system alone; elsewhere the label keeps the look it came with.
    if (IsSystem10_1()) label->SetFont(styleFor10_1);
}
