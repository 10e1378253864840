// The settings of one print job, and the search for values under which they agree with each other.
#pragma once

#include "job/ASetting.h"
#include "job/SettingKeys.h"

class APrinterModel;
class ISettingsContainer;

// The unnamed flags are part of the driver's calling convention and change nothing here.
class AJobSettings {
public:
    // Has no settings until an AJobSettingsCache fills it.
    explicit AJobSettings(bool);
    // The copy is deep.
    AJobSettings(const AJobSettings& other);
    AJobSettings& operator=(const AJobSettings&) = delete;
    ~AJobSettings();

    // Replaces all settings by those of the model, at their defaults.
    void SetModel(std::shared_ptr<const APrinterModel> model);

    // Null for a setting that the printer does not have.
    ASetting* SettingFromCodeName(const AQVString& codeName);
    const ASetting* SettingFromCodeName(const AQVString& codeName) const;

    // These raise AQVNotFoundException for a setting that the printer does not have.
    AVariant GetSettingValue(const AQVString& codeName) const;
    AVariant GetSettingDefaultValue(const AQVString& codeName) const;
    EnabledState GetSettingEnabledState(const AQVString& codeName) const;

    // What must change for all rules to hold; changes nothing itself. Settings of kFixedWeight never move, and the
    // others are kept in order of rank, then weight. Raises AQVNotFoundException when there is no solution.
    ASolution FindValidSolution(bool) const;
    // The same for a change that a pane makes, which never moves a setting that comes from the print session: those
    // hold fast too.
    ASolution FindSolutionSparingSession() const;
    void ApplySolution(const ASolution& solution, bool, bool);
    // Finds a solution and applies it.
    void MakeValid(bool, bool);

    void ResetToDefaults(bool includingSessionSettings);

    // Spares the settings that come from the print session, and passes over entries that it cannot use.
    void ReadFromContainer(const ISettingsContainer& container, bool);
    // With `onlyChanges`, a setting that is as in `reference` has its entry removed instead of written, unless
    // reading would then give it another value. A null `codeNames` means all settings.
    void WriteToContainer(bool onlyChanges, ISettingsContainer& container, const AJobSettings* reference,
                          const std::vector<AQVString>* codeNames) const;

private:
    friend class ASetting;

    ASetting* Find(const AQVString& codeName) const;
    ASetting& Require(const AQVString& codeName) const;
    ASolver MakeSolver() const;

    std::shared_ptr<const APrinterModel> fModel;
    // In the model's order.
    std::vector<std::unique_ptr<ASetting>> fSettings;
};
