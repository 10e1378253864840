// Job settings on a model file, addressed as a model addresses them: by code name and code.
#pragma once

#include "job/AJobSettings.h"
#include "model/ModelLoader.h"
#include "support/Exceptions.h"
#include "support/TestSupport.h"

using Codes = std::vector<std::string>;
using Changes = std::map<std::string, std::string>;

inline std::string CodeOf(const AVariant& value) { return value.ToCodeString().ToUTF8(); }

// The map sorts by code name, so two solutions compare equal whatever order they list their
// changes in.
inline Changes ChangesOf(const ASolution& solution) {
    Changes changes;
    for (const auto& [codeName, value] : solution) changes[codeName.ToUTF8()] = CodeOf(value);
    return changes;
}

class TestJob : public AJobSettings {
public:
    explicit TestJob(const std::filesystem::path& model = SourcePath("printers/full.toml")) : AJobSettings(true) {
        SetModel(LoadPrinterModel(model));
    }

    // The code name has to belong to the loaded model, as the pointer that is found is
    // dereferenced directly.
    ASetting& operator[](const std::string& codeName) { return *SettingFromCodeName(AQVString(codeName)); }

    // Returns the first listed value with this code. The value keeps the type that the model gave
    // it, so a test need not know that type.
    AVariant Listed(const std::string& codeName, const std::string& code) {
        for (const auto& [reference, value] : (*this)[codeName].GetAllValidValues()) {
            if (CodeOf(value) == code) return value;
        }
        throw std::invalid_argument(code);
    }

    // Takes listed values only. Store accepts a value outside the list, but its caller has to pass
    // the setting's own type, such as short for a range.
    void Set(const std::string& codeName, const std::string& code) { Store(codeName, Listed(codeName, code)); }

    template <class T>
    void Store(const std::string& codeName, const T& value) {
        (*this)[codeName].SetValue(AVariant(value), true, true);
    }

    template <class T>
    T Get(const std::string& codeName) {
        return variant_cast<T>((*this)[codeName].GetValue());
    }

    std::string Code(const std::string& codeName) { return CodeOf((*this)[codeName].GetValue()); }

    Codes ValidCodes(const std::string& codeName) {
        const ASetting& setting = (*this)[codeName];
        Codes codes;
        for (const AVariant& value : setting.ResolveValueReferencePick(setting.GetValidValues()).values) {
            codes.push_back(CodeOf(value));
        }
        return codes;
    }

    // An unlisted code raises std::invalid_argument in Listed, before the search starts, so it is
    // not mistaken for a request without a solution.
    Changes ChangesFor(const std::string& codeName, const std::string& code) {
        ASolution solution;
        AHeuristicsList heuristics;
        (*this)[codeName].FindSolution(Listed(codeName, code), solution, heuristics);
        return ChangesOf(solution);
    }
};
