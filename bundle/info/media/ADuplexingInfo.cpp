/*
 * Reads and changes the binding, and finds what blocks automatic duplexing by trying it out on the
 * job's own settings and then putting the old mode and weight back.
 */
#include "info/media/ADuplexingInfo.h"

void ADuplexingInfo::GetBindingMode(short* outBinding) const {
    GetValueInto(Setting::kBinding, outBinding, "Invalid _bindingMode pointer.");
}

void ADuplexingInfo::SetBindingMode(BindingType binding, AValidationDecider& decider) {
    Change(Setting::kBinding, binding, decider);
}

std::vector<AQVString> ADuplexingInfo::DuplexingSupported() {
    RequireJobSettings("No Job Settings object in ADuplexingInfo::DuplexingSupported");
    ASetting& duplex = Lookup(Setting::kDuplex);
    const std::vector<ValueReference> modes = duplex.GetValidValues().values;
    // No valid mode, or two and more, ends here with an empty answer.
    if (modes.size() != 1) return {};
    const auto onlyMode = variant_cast<DuplexMode>(duplex.ResolveValueReference(modes.front()));
    if (onlyMode == kDuplexAutomatic) return {};

    const UInt32 weight = duplex.GetWeight();
    std::vector<AQVString> obstacles;
    DiscardingAll([&] {
        Store(Setting::kDuplex, kDuplexAutomatic);
        duplex.SetWeight(kFixedWeight);
        for (const auto& [codeName, value] : GetJobSettings()->FindValidSolution(true)) {
            obstacles.push_back(GetJobSettings()->SettingFromCodeName(codeName)->GetUserName());
        }
    });
    // Needed even after a failed trial, whose exception DiscardingAll swallows: the job would
    // otherwise keep the automatic mode.
    Store(Setting::kDuplex, onlyMode);
    duplex.SetWeight(weight);
    return obstacles;
}
