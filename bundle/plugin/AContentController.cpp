/*
 * Builds a pane's controller tree inside the dialog's user pane and reports the height that the
 * tree needs. Init stores the description, SetupPane takes hold of the user pane, and OnInitialize
 * creates and centres the main controller from the description. Later height requests climb from
 * the children to AdjustPaneHeight, and the system version and the open state decide whether they
 * resize the pane, send an event or wait for the next opening.
 */
#include "plugin/AContentController.h"

#include "plugin/PaneDescription.h"
#include "printing/PMDialogExtension.h"
#include "toolbox/Windows.h"

namespace {

ACRController::AClassFactory<AContentController> gFactory(AContentController::kClassName);

}  // namespace

AContentController::~AContentController() {
    // The pointer is still null when setup failed on a missing context or pane.
    if (fUserPane) fUserPane->Detach();
}

void AContentController::Init(AConstructParam* param) {
    // The description has to be in place first, because SetupPane ends in OnInitialize, which
    // looks up the main controller there.
    if (param->description) SetDescription(*param->description);
    SetupPane(param->pane, param->context);
}

void AContentController::SetupPane(AContainerControl* pane, void* context) {
    fContext = context;
    if (!fContext) throw AQVInternalException("Print dialog context is required");
    if (!pane) throw AQVBadParameterException("No pane in AContentController::SetupPane");

    // The order matters from here on: RegisterEvents needs the root control, and OnInitialize
    // needs the user pane and the window.
    fUserPane = ACreatableRef<AContainerControl>::Retain(pane);
    pane->SetBinding(kBindAll);
    SetRootControl(pane);
    SetWindow(GetControlOwner(pane->GetControlRef()));
    RegisterEvents();
    OnInitialize();
}

void AContentController::OnInitialize() {
    PassingAQVExceptions("AContentController::CreateMainController()", [this] {
        if (!GetDescription().ContainsKey(kMainControllerKey)) {
            throw AQVException(kPMGeneralError, "Not specified main controller in AContentController::OnInitialize");
        }
        ADictionary paneDescription;
        GetDescription().GetData(kMainControllerKey, &paneDescription);
        CreateMainController(paneDescription);
        // The description is used up once the main controller exists, so running this method again
        // would raise for the missing key.
        GetDescription() = {};
        Update(false);
    });
}

void AContentController::CreateMainController(const ADictionary& paneDescription) {
    if (unsigned long height = 0; IsSystem10_4() && paneDescription.GetDataIfPresent(kRootPaneHeightKey, &height)) {
        Rect bounds = fUserPane->GetBounds();
        bounds.bottom = ToCoordinate(bounds.top + static_cast<double>(height));
        fUserPane->SetBounds(bounds);
    }

    AQVString className;
    paneDescription.GetData(kControllerClassKey, &className);
    // An unregistered class gives an empty result, and then nothing is centred.
    const auto main = CreateController(className.GetCString(), fUserPane.Get(), &paneDescription);
    if (IControl* control = main ? main->GetControlToAlign() : nullptr) CenterControl(*control);
}

void AContentController::CenterControl(IControl& control) {
    const Rect root = fUserPane->GetBounds();
    Rect bounds = control.GetBounds();
    // With a root 500 wide from 0 and a control 400 wide at 10, spare is 100, left is 50 and the
    // control moves by 40. A control as wide as the root or wider keeps its place.
    if (const int spare = (root.right - root.left) - (bounds.right - bounds.left); spare > 0) {
        const int left = root.left + spare / 2;
        OffsetRect(&bounds, ToCoordinate(left - bounds.left), 0);
    }
    control.SetBounds(bounds);
}

void AContentController::Update(bool opening) {
    for (SInt32 i = 0; i < CountControllers(); ++i) GetController(i)->Update(opening);
    // A delta of zero asks for no extra room, but it sends the height together with what was saved
    // up while the pane was closed.
    if (opening) SetPDEHeight(0);
}

void AContentController::AdjustPaneHeight(IController*, SInt32 delta) {
    if (delta != 0) SetPDEHeight(delta);
}

void AContentController::SetPDEHeight(SInt32 delta) {
    // There the height is the dialog's, or the description's.
    if (IsSystem10_4()) return;

    Rect bounds = fUserPane->GetBounds();
    const SInt32 height = bounds.bottom - bounds.top + delta;
    if (IsSystem10_2()) {
        bounds.bottom = ToCoordinate(bounds.top + height);
        fUserPane->SetBounds(bounds);
        if (IsOpen()) SendPDEHeight(height);
    } else if (IsOpen()) {
        // This branch leaves the pane's bounds alone. If a pane 200 high was asked for 30 and then
        // 20 while closed, the next call when open sends 200 + 50 and sets the saved amount back
        // to zero.
        SendPDEHeight(height + std::exchange(fPendingHeightDelta, 0));
    } else {
        fPendingHeightDelta += delta;
    }
}

void AContentController::SendPDEHeight(UInt32 height) {
    EventRef eventRef = nullptr;
    if (CreateEvent(kCFAllocatorDefault, kEventClassPrinting, kEventPrintingPDEResize, GetCurrentEventTime(),
                    kEventAttributeNone, &eventRef) != noErr) {
        throw AQVInternalException("Cannot create event in APde::SetPDEHeight");
    }
    const OwnedEvent event(eventRef);

    if (SetEventParameter(event.get(), kEventParamDirectObject, typeControlRef, fUserPane->GetControlRef()) != noErr ||
        SetEventParameter(event.get(), kEventParamPDEHeight, typeUInt32, height) != noErr) {
        throw AQVInternalException("Cannot set event parameter in APde::SetPDEHeight");
    }
    // An event that no handler takes also returns an error and therefore raises.
    if (SendEventToEventTarget(event.get(), GetWindowEventTarget(GetWindow())) != noErr) {
        throw AQVInternalException("Cannot send event to target in APde::SetPDEHeight");
    }
}
