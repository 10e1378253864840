// The controller's place in the tree. AControllerPane.cpp has its pane, its events and its controls.
#include "plugin/AController.h"

#include <algorithm>

#include "info/core/ATorvelInfoMgr.h"
#include "support/ScopeGuards.h"

void AController::Init(AConstructParam* param) {
    if (param->description) SetDescription(*param->description);
    SetupPane(param->parent, param->pane);
}

void AController::SetupPane(IController* parent, AContainerControl* pane) {
    // Whatever raises before Dismiss undoes the setup. A parent disposes of the pane and drops its
    // reference to this controller; without a parent there is just the pane to remove.
    ScopeExit undo([&] {
        if (parent) {
            parent->RemoveController(this);
        } else {
            DisposePane();
        }
    });
    // The parent must be known before the nib is loaded, since a pane that is too tall asks it for
    // more height.
    SetParentController(parent);
    if (parent) parent->AddController(this);

    CreateFromNib(pane);
    // The handler has to be installed before OnInitialize, because RegisterForEvents raises
    // without one.
    RegisterEvents();
    OnInitialize();
    RequireRootControl().SetVisible(true, true);
    undo.Dismiss();
}

void AController::OnRelease() noexcept {
    // The list is emptied before the first child is released, so a child that reaches back to this
    // controller meanwhile finds no children.
    for (auto& child : std::exchange(fControllers, {})) child = {};
    DisposeEventHandler();
}

ACreatableRef<IController> AController::CreateController(const char* key, AContainerControl* pane,
                                                         const ADictionary* description) {
    // A class that is not here gives no child. One that is here and fails to set up fails, whatever it raises: its
    // pane would be offered empty.
    if (!ACRController::IsRegistered(key)) return {};
    auto child = ACRController::Create(key, this, pane, description, nullptr);
    if (!child || child->IsInitialized()) return child;
    // The local reference keeps the child alive while the parent's list gives up its own.
    RemoveController(child.Get());
    return {};
}

void AController::AddController(IController* child) {
    if (child) fControllers.push_back(ACreatableRef<IController>::Retain(child));
}

void AController::RemoveController(IController* child) {
    if (!child) {
        throw AQVBadParameterException("Passed null child cotnroller to delete in AController::RemoveController");
    }
    // The pane goes first, while the list still holds the child. A child that is not in the list
    // loses its pane as well, and nothing is erased.
    child->DisposePane();
    const auto entry = std::ranges::find(fControllers, child, &ACreatableRef<IController>::Get);
    if (entry != fControllers.end()) fControllers.erase(entry);
}

IController* AController::GetController(SInt32 index) const {
    // With two children, 0 and 1 are valid, while -1 and 2 raise.
    if (index < 0 || index >= CountControllers()) throw AQVBadParameterException("The index is out of bound!");
    return fControllers[index].Get();
}

IController* AController::GetContentController() {
    // The request climbs until a controller answers with itself, as AContentController does. A
    // chain that ends without one gives null.
    return fParentController ? fParentController->GetContentController() : nullptr;
}

void* AController::GetPDEContext() {
    IController* content = GetContentController();
    return content ? content->GetPDEContext() : nullptr;
}

void AController::AdjustPaneHeight(IController*, SInt32 delta) {
    // Each level names itself as the requester, so a parent sees its direct child and not the
    // controller that first asked. Without a parent the request is dropped.
    if (fParentController) fParentController->AdjustPaneHeight(this, delta);
}

void AController::SetOpen(bool open) {
    fIsOpen = open;
    for (const auto& child : fControllers) child->SetOpen(open);
}

void AController::GetSummaryInfo(CFMutableArrayRef titles, CFMutableArrayRef values) {
    for (const auto& child : fControllers) child->GetSummaryInfo(titles, values);
}

void AController::OnPaneCreated() {
    for (const auto& child : fControllers) child->OnPaneCreated();
}

bool AController::ValidateAndCommit() {
    // A controller without children agrees.
    return std::ranges::all_of(fControllers, [](const auto& child) { return child->ValidateAndCommit(); });
}

ATorvelInfoMgr* AController::GetInfoManager() const { return ATorvelInfoMgr::Get(fWindow); }
