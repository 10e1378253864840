/*
 * Holds a job's settings in the order of the printer model and moves their values between the
 * solver, the user's choices and a stored container. SetModel builds the list, and Find and
 * MakeSolver rely on each setting having the same index there as in the model. Finding a solution
 * never changes the job; ApplySolution does that separately. ReadFromContainer does not reconcile
 * what it reads, so conflicts remain until MakeValid is called.
 */
#include "job/AJobSettings.h"

#include "job/ISettingsContainer.h"
#include "model/ASolver.h"

namespace {

// Stricter than equality, which overlooks a custom medium's ID, a custom size's measures and the like.
bool AreIdentical(const AVariant& a, const AVariant& b) { return CFEqual(a.ToCFType().Get(), b.ToCFType().Get()); }

std::vector<AQVString> AllCodeNames() {
    std::vector<AQVString> names;
    for (const CFStringRef name : kSettingCodeNames) names.push_back(AQVString::Retain(name));
    std::erase(names, AQVString());
    return names;
}

}  // namespace

// An empty model instead of a null pointer, because the other methods dereference fModel without a
// check.
AJobSettings::AJobSettings(bool) : fModel(std::make_shared<APrinterModel>()) {}

AJobSettings::AJobSettings(const AJobSettings& other) {
    // The settings are built anew so that they refer to this job and not to `other`. Both jobs
    // share one model, so equal positions mean the same setting, and only the state has to be
    // copied.
    SetModel(other.fModel);
    for (size_t position = 0; position < fSettings.size(); ++position) {
        fSettings[position]->fState = other.fSettings[position]->fState;
    }
}

AJobSettings::~AJobSettings() = default;

void AJobSettings::SetModel(std::shared_ptr<const APrinterModel> model) {
    fSettings.clear();
    fModel = std::move(model);
    for (const ASettingModel& setting : fModel->GetSettings()) {
        // Points to one setting but shares ownership of the whole model, which therefore lives as
        // long as this pointer does.
        const std::shared_ptr<const ASettingModel> partOfModel(fModel, &setting);
        // The size is taken before the new element is added, so the first setting gets position 0,
        // the next 1, and so on.
        fSettings.push_back(std::make_unique<ASetting>(*this, partOfModel, fSettings.size()));
    }
}

ASetting* AJobSettings::SettingFromCodeName(const AQVString& codeName) { return Find(codeName); }
const ASetting* AJobSettings::SettingFromCodeName(const AQVString& codeName) const { return Find(codeName); }

AVariant AJobSettings::GetSettingValue(const AQVString& codeName) const { return Require(codeName).GetValue(); }

AVariant AJobSettings::GetSettingDefaultValue(const AQVString& codeName) const {
    return Require(codeName).GetDefaultValue();
}

EnabledState AJobSettings::GetSettingEnabledState(const AQVString& codeName) const {
    return variant_cast<EnabledState>(Require(codeName).GetEnabledStateSetting(true)->GetValue());
}

ASolution AJobSettings::FindValidSolution(bool) const { return MakeSolver().FindSolution(); }

ASolution AJobSettings::FindSolutionSparingSession() const {
    ASolver solver = MakeSolver();
    solver.HoldSessionSettings();
    return solver.FindSolution();
}

void AJobSettings::ApplySolution(const ASolution& solution, bool, bool) {
    // Half a solution is none, so every value is checked before the first is stored.
    std::vector<std::pair<ASetting*, AChoice>> changes;
    // An unknown code name raises an exception here, while the job is still unchanged.
    for (const auto& [codeName, value] : solution) {
        ASetting& setting = Require(codeName);
        changes.emplace_back(&setting, setting.Accept(value));
    }
    // Stores the choice alone; the setting's weight stays as it was.
    for (const auto& [setting, choice] : changes) setting->fState.choice = choice;
}

// If there is no solution, the exception leaves before anything is applied.
void AJobSettings::MakeValid(bool, bool) { ApplySolution(FindValidSolution(false), false, false); }

void AJobSettings::ResetToDefaults(bool includingSessionSettings) {
    for (const auto& setting : fSettings) {
        if (includingSessionSettings || !setting->fModel->fromSession) setting->Reset();
    }
}

void AJobSettings::ReadFromContainer(const ISettingsContainer& container, bool) {
    for (const auto& setting : fSettings) {
        if (setting->fModel->fromSession) continue;
        // An empty value leaves the setting as it is, so the caller decides what missing entries
        // mean, for instance by resetting to the defaults first.
        const AVariant value = container.Read(setting->GetCodeName(), setting->GetTypeTag());
        if (!value.IsEmpty()) Discarding<AQVBadParameterException>([&] { setting->TakeFromTicket(value); });
    }
}

void AJobSettings::WriteToContainer(bool onlyChanges, ISettingsContainer& container, const AJobSettings* reference,
                                    const std::vector<AQVString>* codeNames) const {
    // Reading starts from the defaults, and the reference has left those wherever they conflict with each other.
    const auto goesWithoutSaying = [&](const ASetting& setting) {
        // Without `onlyChanges` or without a reference there is no original, and every setting
        // that the printer has is written.
        const ASetting* original = onlyChanges && reference ? reference->Find(setting.GetCodeName()) : nullptr;
        // Matching the reference is not enough. If both jobs have A but the default is B, removing
        // the entry would bring back B, so A is written. Session settings are exempt from the
        // comparison with the default, since ReadFromContainer never reads them.
        return original && AreIdentical(setting.GetValue(), original->GetValue()) &&
               (setting.fModel->fromSession || AreIdentical(setting.GetValue(), setting.GetDefaultValue()));
    };

    // A setting that this printer lacks may have an entry from another printer, which goes too.
    for (const AQVString& codeName : codeNames ? *codeNames : AllCodeNames()) {
        const ASetting* setting = Find(codeName);
        if (!setting || goesWithoutSaying(*setting)) {
            container.Remove(codeName);
        } else {
            container.Write(codeName, setting->GetValue());
        }
    }
}

// A const method that gives out a setting that can be changed, as the constness of the job does
// not extend through the unique_ptr. The const overload of SettingFromCodeName adds it back.
ASetting* AJobSettings::Find(const AQVString& codeName) const {
    const std::optional<size_t> position = fModel->FindSetting(codeName);
    return position ? fSettings[*position].get() : nullptr;
}

ASetting& AJobSettings::Require(const AQVString& codeName) const {
    ASetting* setting = Find(codeName);
    if (!setting) throw AQVNotFoundException("The printer has no setting " + codeName.ToUTF8());
    return *setting;
}

// The solver gets copies of the choices and weights, so its search cannot disturb the job. Both
// lists follow the order of fSettings, which is the model's.
ASolver AJobSettings::MakeSolver() const {
    std::vector<AChoice> job;
    std::vector<UInt32> weights;
    job.reserve(fSettings.size());
    weights.reserve(fSettings.size());
    for (const auto& setting : fSettings) {
        job.push_back(setting->fState.choice);
        weights.push_back(setting->fState.weight);
    }
    return {*fModel, std::move(job), std::move(weights)};
}
