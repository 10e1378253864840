// The root of a pane's controller tree. It has no nib: it works in the dialog's own user pane, creates the main
// controller that the pane description names, and turns requests for more room into the dialog's pane-height event.
#pragma once

#include "controls/AContainerControl.h"
#include "plugin/AController.h"

class AContentController : public AController {
public:
    static constexpr char kClassName[] = "AContentController";

    // Disposes of the controls that were built in the user pane, and leaves the user pane to the dialog.
    ~AContentController() override;

    void Init(AConstructParam* param);

    void Update(bool opening) override;
    void SetDescription(const ADictionary& description) override { AssignDescription(description); }
    IController* GetContentController() override { return this; }
    void AdjustPaneHeight(IController* requester, SInt32 delta) override;
    void* GetPDEContext() override { return fContext; }

protected:
    CFStringRef GetNibName() const override { return nullptr; }
    void OnInitialize() override;

private:
    void SetupPane(AContainerControl* pane, void* context);
    void CreateMainController(const ADictionary& paneDescription);
    void CenterControl(IControl& control);
    void SetPDEHeight(SInt32 delta);
    void SendPDEHeight(UInt32 height);

    ACreatableRef<AContainerControl> fUserPane;
    // What was asked for while the pane was closed, on the systems that cannot resize a closed pane.
    SInt32 fPendingHeightDelta = 0;
    void* fContext = nullptr;
};
