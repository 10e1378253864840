/*
 * Serves the text of a control's help tag as its title, moving it out of the control into fTitle
 * on first demand.
 */
#include "controls/AUserPaneControl.h"

namespace {

ACRControl::AClassFactory<AUserPaneControl> gFactory("usrp");

// The control is left without a help text.
AQVString TakeHelpText(ControlRef control) {
    HMHelpContentRec help;
    if (HMGetControlHelpContent(control, &help) != noErr) return {};
    const HMHelpContent taken = std::exchange(help.content[kHMMinimumContentIndex], {});
    AQVString text = taken.contentType == kHMCFStringContent ? AQVString::Retain(taken.tagCFString) : AQVString();
    HMSetControlHelpContent(control, &help);
    return text;
}

}  // namespace

AQVString AUserPaneControl::GetTitle() const {
    // The control has lost the text after this, so fTitle must keep it. While fTitle is empty,
    // each call looks at the help tag again.
    if (fTitle.IsEmpty()) fTitle = TakeHelpText(GetControlRef());
    return fTitle;
}

void AUserPaneControl::SetTitle(const AQVString& title) {
    AContainerControl::SetTitle(title);
    fTitle = title;
}
