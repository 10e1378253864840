/*
 * Shows a label whose text lives in the control itself, under one tag that GetTitle reads and
 * SetText writes. On system 10.2 Setup also registers HandleActivateEvent, which writes the
 * theme's color for active or inactive text into the control's font style.
 */
#include "controls/AStaticTextControl.h"

#include "toolbox/Appearance.h"

namespace {

ACRControl::AClassFactory<AStaticTextControl> gFactory("stxt");

constexpr SInt16 kAllStyleFields = 0x00FF;

}  // namespace

void AStaticTextControl::SetEnabled(bool enabled) {
    if (IsSystem10_2() || IsSystem10_1()) SetActive(enabled);
    AControl::SetEnabled(enabled);
}

AQVString AStaticTextControl::GetTitle() const { return GetStringData(kControlStaticTextCFStringTag); }

void AStaticTextControl::SetText(const AQVString& text) {
    SetData(kControlEntireControl, kControlStaticTextCFStringTag, text.GetCFString());
}

void AStaticTextControl::Setup() {
    AControl::Setup();
    // System version 10.2 does not dim an inactive text by itself.
    if (IsSystem10_2()) {
        fEventHandler =
            RegisterEvent({{kEventClassControl, kEventControlActivate}, {kEventClassControl, kEventControlDeactivate}},
                          this, &AStaticTextControl::HandleActivateEvent);
    }
}

OSStatus AStaticTextControl::HandleActivateEvent(EventHandlerCallRef, EventRef event) {
    const UInt32 kind = GetEventKind(event);
    // The choice of color below takes whatever is not an activation for a deactivation, so other
    // kinds must leave here.
    if (kind != kEventControlActivate && kind != kEventControlDeactivate) return eventNotHandledErr;

    const auto themeColor = kind == kEventControlActivate ? kThemeTextColorDialogActive : kThemeTextColorDialogInactive;
    RGBColor color{};
    if (GetThemeTextColor(themeColor, 0, true, &color) != noErr) return eventNotHandledErr;

    ControlFontStyleRec style{};
    style.flags = kAllStyleFields;
    // Starts from the style that the control has now, so that setting the color does not reset its
    // font or size.
    style = GetData(kControlEntireControl, kControlFontStyleTag, style);
    // Without this flag the new foreground color would be ignored.
    style.flags |= kControlUseForeColorMask;
    style.foreColor = color;
    SetFont(style);
    return eventNotHandledErr;
}
