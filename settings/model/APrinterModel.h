// A printer's settings, and the rules between them. It never changes, so all copies of a job's settings share one.
#pragma once

#include <boost/core/noncopyable.hpp>
#include <optional>
#include <span>
#include <unordered_map>

#include "model/PaperHeuristics.h"

inline constexpr std::array kEnabledStates{kStateEnabled, kStateLocked, kStateUnsupported, kStateUnavailableLocked,
                                           kStateUnavailable};

struct AStateRule {
    ARule condition;
    // Never kStateEnabled.
    EnabledState state;
};

struct ASettingModel {
    AChoice GetDefault() const { return values.ChoiceAt(defaultPosition); }
    // Whether the setting can be given this value.
    bool Takes(const AChoice& choice) const;
    EnabledState GetState(const Assignment& assignment) const;

    AQVString codeName;
    AQVString userName;
    // Never empty.
    AValueList values;
    size_t defaultPosition = 0;
    long rank = 0;
    bool open = false;
    bool fromSession = false;
    // The first rule that matches gives the state.
    std::vector<AStateRule> stateRules;
    EnabledState stateOtherwise = kStateEnabled;
    ATicketHeuristicsList ticketHeuristics;
};

class APrinterModel : boost::noncopyable {
public:
    using Heuristics = std::vector<std::shared_ptr<const APaperSourceHeuristic>>;

    APrinterModel() = default;
    APrinterModel(std::vector<ASettingModel> settings, std::vector<ARule> rules, Heuristics heuristics);

    const std::vector<ASettingModel>& GetSettings() const { return fSettings; }
    std::optional<size_t> FindSetting(const AQVString& codeName) const;
    const Heuristics& GetHeuristics() const { return fHeuristics; }

    // Each rule is filed under the values of just one of its terms, the one that is least often met. So the rules that
    // an assignment breaks are among the few that are filed under its values.
    const std::vector<size_t>& GetSettingsWithRules() const { return fSettingsWithRules; }
    std::span<const ARule* const> GetRules(size_t setting, size_t value) const { return fFiledRules[setting][value]; }

    // The setting, and those of `through` that a chain of rules among them connects with it.
    SettingSet GetConnected(size_t setting, const SettingSet& through) const;

    // For each value of the setting, its kind. Values of one kind are named by the same rules, which ask the same of
    // the other settings, so that one can hold exactly when any other of its kind can.
    const std::vector<size_t>& GetValueKinds(size_t setting) const { return fValueKinds[setting]; }

private:
    void File(const ARule& rule);
    void SortValuesIntoKinds();
    void Connect(const SettingSet& settings);

    std::vector<ASettingModel> fSettings;
    std::vector<ARule> fRules;
    Heuristics fHeuristics;
    std::unordered_map<AQVString, size_t> fByCodeName;
    std::vector<size_t> fSettingsWithRules;
    std::vector<std::vector<std::vector<const ARule*>>> fFiledRules;
    std::vector<SettingSet> fNeighbours;
    std::vector<std::vector<size_t>> fValueKinds;
};
