// The registry of the control wrappers. A control's wrapper class is chosen by the signature of its ID.
#pragma once

#include "controls/IControl.h"
#include "plugin/AKeyClassRegistry.h"

class AContainerControl;

struct ACRControlEnvir {
    struct AConstructParam {
        ControlRef control = nullptr;
        AContainerControl* owner = nullptr;       // A container that is wrapped moves into this one.
        const AControlsBinder* binder = nullptr;  // Read only while the wrapper is initialised.
    };
};

class ACRControl : public ACreatable<IControl>,
                   public AKeyClassRegistry<IControl, ACRControlEnvir::AConstructParam>,
                   public ACRControlEnvir {
public:
    // Wraps the control, and all that it embeds. An owner keeps a reference of its own to a container that it takes in.
    // Raises AQVNotFoundException for a signature that no class is registered for.
    static ACreatableRef<IControl> Create(ControlRef control, AContainerControl* owner, const AControlsBinder* binder);

    // A wrapper without a control, for the caller to attach.
    static ACreatableRef<IControl> Create(const char* key);

protected:
    // Runs `work`. An AQVException of any kind passes as a plain one, so that a failure is not taken for a missing
    // class.
    template <class Work>
    static decltype(auto) WithPlainExceptions(Work&& work) {
        try {
            return work();
        } catch (const AQVException& exception) {
            throw AQVException(exception);
        }
    }
};
