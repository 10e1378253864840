// What the tests of the Info objects share beyond the fixture.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "support/InfoFixture.h"

// Wraps a function as a decider, so that a test can give its answer as a lambda.
class Decider : public AValidationDecider {
public:
    explicit Decider(std::function<bool(const ASolution&)> decide) : fDecide(std::move(decide)) {}

    bool Decide(const ASolution& solution) override { return fDecide(solution); }

private:
    std::function<bool(const ASolution&)> fDecide;
};

// Keeps the order and any duplicates, so a test can check both. The values need a GetCodeString.
template <class T>
std::vector<std::string> CodesOf(const std::vector<T>& values) {
    std::vector<std::string> codes;
    for (const T& value : values) codes.push_back(value.GetCodeString().ToUTF8());
    return codes;
}

class InfoTest : public InfoFixture {
protected:
    // Every setting that the printer has.
    std::vector<ASetting*> AllSettings() const {
        std::vector<ASetting*> settings;
        for (const CFStringRef codeName : kSettingCodeNames) {
            ASetting* setting = Manager().GetJobSettings()->SettingFromCodeName(AQVString::Retain(codeName));
            // A name that this printer has no setting for gives null and is left out.
            if (setting) settings.push_back(setting);
        }
        return settings;
    }

    // Their values and weights, to compare with a later state.
    std::map<AQVString, std::pair<AVariant, UInt32>> Snapshot() const {
        std::map<AQVString, std::pair<AVariant, UInt32>> snapshot;
        for (const ASetting* setting : AllSettings()) {
            // The weight is compared too, so a change that leaves the value alone still counts.
            snapshot[setting->GetCodeName()] = {setting->GetValue(), setting->GetWeight()};
        }
        return snapshot;
    }

    // Refuses each solution it is asked about; a change that goes through with it was made without
    // asking.
    Decider fNo{[](const ASolution&) { return false; }};
};
