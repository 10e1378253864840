#include "controls/AControl.h"

#include <new>
#include <optional>

#include "controls/HelpContent.h"
#include "support/BundlePaths.h"
#include "support/ScopeGuards.h"
#include "toolbox/Windows.h"

namespace {

ACRControl::AClassFactory<AControl> gFactory("dumm");

std::optional<ControlID> ReadID(ControlRef control) {
    ControlID id{};
    return GetControlID(control, &id) == noErr ? std::optional(id) : std::nullopt;
}

template <class Handle>
void SendEventAbout(Handle object, EventParamType objectType, EventTypeSpec type, EventTargetRef target) {
    EventRef created = nullptr;
    if (CreateEvent(nullptr, type.eventClass, type.eventKind, GetCurrentEventTime(), kEventAttributeNone, &created) !=
        noErr) {
        return;
    }
    const OwnedEvent event(created);
    SetEventParameter(event.get(), kEventParamDirectObject, objectType, object);
    SendEventToEventTarget(event.get(), target);
}

}  // namespace

AControl::~AControl() {
    // The control may have gone with its parent or its window, and another may have been given its address.
    const OwnedControl owned(FromControlRef(fControlRef) == this ? fControlRef : nullptr);
    Detach();
}

AControl* AControl::FromControlRef(ControlRef control) { return static_cast<AControl*>(GetControlReference(control)); }

void AControl::Init(AConstructParam* param) {
    if (!param) return;
    ScopeExit leaveInPlace([this] { Detach(); });
    WithPlainExceptions([&] {
        AttachAndBind(*param);
        Setup();
    });
    leaveInPlace.Dismiss();
}

void AControl::AttachAndBind(const AConstructParam& param) {
    Attach(param.control);
    if (const auto id = ReadID(GetControlRef()); id && param.binder) SetBinding(param.binder->GetBinding(*id));
}

void AControl::Setup() {
    SetTitle(GetTitle().Localize(GetPDEBundle()));
    fWindow = GetControlOwner(GetControlRef());
}

void AControl::Attach(ControlRef control) {
    if (control != fControlRef) Detach();
    fControlRef = control;
    fWindow = GetControlOwner(control);
    SetControlReference(control, this);
}

void AControl::Detach() noexcept {
    fDrawHandler.reset();
    if (FromControlRef(fControlRef) == this) SetControlReference(fControlRef, nullptr);
    fControlRef = nullptr;
    fWindow = nullptr;
}

void AControl::SetVisible(bool visible, bool redraw) {
    ThrowIfError(SetControlVisibility(GetControlRef(), visible, redraw), "Can't change the visibilities!");
}

bool AControl::IsVisible() const { return IsControlVisible(GetControlRef()); }

void AControl::Redraw() {
    if (!IsVisible()) return;
    const Rect bounds = GetBounds();
    InvalWindowRect(fWindow, &bounds);
    SendEventAbout(fWindow, typeWindowRef, {kEventClassWindow, kEventWindowUpdate}, GetWindowEventTarget(fWindow));
}

void AControl::SetEnabled(bool enabled) { (enabled ? EnableControl : DisableControl)(GetControlRef()); }

bool AControl::IsEnabled() const { return IsControlEnabled(GetControlRef()); }

void AControl::SetActive(bool active) { (active ? ActivateControl : DeactivateControl)(GetControlRef()); }

bool AControl::IsActive() const { return IsControlActive(GetControlRef()); }

SInt32 AControl::GetValue() const { return GetControl32BitValue(GetControlRef()); }

void AControl::SetValue(SInt32 value) { SetControl32BitValue(GetControlRef(), value); }

SInt32 AControl::GetMaximum() const { return GetControl32BitMaximum(GetControlRef()); }

void AControl::SetMaximum(SInt32 maximum) { SetControl32BitMaximum(GetControlRef(), maximum); }

SInt32 AControl::GetMinimum() const { return GetControl32BitMinimum(GetControlRef()); }

void AControl::SetMinimum(SInt32 minimum) { SetControl32BitMinimum(GetControlRef(), minimum); }

AQVString AControl::GetTitle() const {
    CFStringRef title = nullptr;
    CopyControlTitleAsCFString(GetControlRef(), &title);
    if (!title) throw std::bad_alloc();
    return {title, kQVStringCategoryImmutable};
}

void AControl::SetTitle(const AQVString& title) { SetControlTitleWithCFString(GetControlRef(), title.GetCFString()); }

void AControl::SetFont(const ControlFontStyleRec& style) {
    ThrowIfError(SetControlFontStyle(GetControlRef(), &style), "AControl::SetFont!");
}

ControlFontStyleRec AControl::GetFont() const {
    return GetData<ControlFontStyleRec>(kControlEntireControl, kControlFontStyleTag);
}

Rect AControl::GetBounds() const {
    Rect bounds{};
    GetControlBounds(GetControlRef(), &bounds);
    return bounds;
}

Rect AControl::GetBestRect() const {
    Rect best{};
    GetBestControlRect(GetControlRef(), &best, nullptr);
    return best;
}

void AControl::SetBounds(const Rect& bounds) { SetControlBounds(GetControlRef(), &bounds); }

void AControl::MoveBy(SInt16 dh, SInt16 dv) {
    const bool wasVisible = IsVisible();
    if (wasVisible) SetVisible(false, false);
    Rect bounds = GetBounds();
    OffsetRect(&bounds, dh, dv);
    SetBounds(bounds);
    if (wasVisible) SetVisible(true, false);
}

void AControl::SetHelpContent(const AQVString& whenSelected, const AQVString& whenNotSelected) {
    fHasHelp = false;
    fHelpWhenSelected = whenSelected.Localize(GetPDEBundle());
    fHelpWhenNotSelected = whenNotSelected.Localize(GetPDEBundle());
    fHasHelp = true;
}

OSStatus AControl::InstallHelpCallback() {
    if (!GetControlRef()) return kNotAttachedErr;
    return HMInstallControlContentCallback(GetControlRef(), NewHMControlContentUPP(HelpContentCallback));
}

OSStatus AControl::HelpContentCallback(ControlRef control, Point, HMContentRequest request,
                                       HMContentProvidedType* outProvided, HMHelpContentPtr content) noexcept {
    if (!IsValidControlHandle(control)) return paramErr;
    return AnswerHelpRequest(request, outProvided, content, [&] {
        const AControl* wrapper = FromControlRef(control);
        if (!wrapper || !wrapper->fHasHelp) return false;
        HMGetControlHelpContent(control, content);
        SupplyHelpContent(*content, wrapper->GetHelpText(wrapper->GetValue() != 0), ToGlobalRect(wrapper->GetBounds()));
        return true;
    });
}

IControl* AControl::GetControlContainer() const {
    ControlRef parent = nullptr;
    AControl* container = GetSuperControl(GetControlRef(), &parent) == noErr ? FromControlRef(parent) : nullptr;
    if (!container) throw AQVInternalException("Can't get parent for the control in AControl::GetControlContainer");
    return container;
}

void AControl::SetBinding(BindMode mode) {
    if (mode != kBindNone && (mode & kBindAll) == 0)
        throw AQVInternalException("Bad bind mode in AControl::SetBinding");
    fBindMode = mode;
}

bool AControl::HasFocus() const {
    ControlRef focused = nullptr;
    if (GetKeyboardFocus(fWindow, &focused) != noErr) return false;
    const auto focusedID = ReadID(focused);
    return focusedID && focusedID == ReadID(fControlRef);
}

void AControl::SetFocus() {
    if (!HasFocus()) SetKeyboardFocus(fWindow, fControlRef, kControlFocusNextPart);
}

void AControl::SendHit(IControl* source) {
    if (!source) return;
    SendEventAbout(source->GetControlRef(), typeControlRef, {kEventClassControl, kEventControlHit},
                   GetControlEventTarget(GetControlRef()));
}

void AControl::SetData(ControlPartCode part, ResType tag, Size size, const void* data) {
    const OSStatus status = SetControlData(GetControlRef(), part, tag, size, data);
    if (status != errDataNotSupported) ThrowIfError(status, "Error setting control data");
}

void AControl::GetData(ControlPartCode part, ResType tag, Size size, void* outData) const {
    ThrowIfError(GetControlData(GetControlRef(), part, tag, size, outData, nullptr), "Error in GetControlData!");
}

AQVString AControl::GetStringData(ResType tag) const {
    return {GetData<CFStringRef>(kControlEntireControl, tag), kQVStringCategoryImmutable};
}

bool AControl::IsCompositing() const { return HIViewIsCompositingEnabled(GetControlRef()); }
