/*
 * Bundles the arguments for the class registered under the key, passes an AQVException on
 * unchanged and replaces other standard exceptions with a bare std::exception.
 */
#include "plugin/ACRController.h"

ACreatableRef<IController> ACRController::Create(const char* key, IController* parent, AContainerControl* pane,
                                                 const ADictionary* description, void* context) {
    AConstructParam param{parent, pane, description, context};
    try {
        return CreateByKey(key, &param, "ACRController::Create");
    } catch (const AQVException&) {
        throw;
    } catch (const std::exception&) {
        throw std::exception();
    }
}
