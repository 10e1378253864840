// The registry of the controllers. A class registers itself under its own name, with a static object in its source:
//
//     ACRController::AClassFactory<ADiscPrintingController> gFactory("ADiscPrintingController");
#pragma once

#include "plugin/AKeyClassRegistry.h"
#include "plugin/IController.h"

class AContainerControl;

struct ACRControllerEnvir {
    struct AConstructParam {
        IController* parent = nullptr;             // Null for the content controller.
        AContainerControl* pane = nullptr;         // Where the controller builds its controls.
        const ADictionary* description = nullptr;  // May be null.
        void* context = nullptr;                   // For the content controller only.
    };
};

class ACRController : public ACreatable<IController>,
                      public AKeyClassRegistry<IController, ACRControllerEnvir::AConstructParam>,
                      public ACRControllerEnvir {
public:
    // Raises AQVNotFoundException for a key that no class is registered for.
    static ACreatableRef<IController> Create(const char* key, IController* parent, AContainerControl* pane,
                                             const ADictionary* description, void* context);
};
