/*
 * Loads the model of the session's printer into the job settings and checks that it has what a
 * session needs, leaving the reason for a refusal with the session before raising.
 */
#include "job/AJobSettings.h"
#include "model/ModelLoader.h"
#include "session/APrintSession.h"
#include "support/Exceptions.h"

void AJobSettingsCache::Fill(AJobSettings& jobSettings) const {
    try {
        jobSettings.SetModel(LoadPrinterModel(PMSessionGetPrinter(fSession.Get()).model));
    } catch (const AQVException& refusal) {
        PMSessionSetError(fSession.Get(), AQVString(refusal.what()).GetCFString());
        // Rethrows the same exception, so the caller sees the original error and text.
        throw;
    }
}

// Gathers every missing setting before refusing, so that one message names them all.
void AJobSettingsCache::RequireSettings(const AJobSettings& jobSettings, std::span<const SettingIndex> needed) const {
    std::vector<SettingIndex> missing;
    for (const SettingIndex setting : needed) {
        if (!jobSettings.SettingFromCodeName(setting.CodeName())) missing.push_back(setting);
    }
    if (missing.empty()) return;
    const AQVString reason(PMSessionGetPrinter(fSession.Get()).model.string() + ": The model lacks " +
                           QuotedCodeNames(missing) + ", which the print session needs.");
    PMSessionSetError(fSession.Get(), reason.GetCFString());
    throw AQVException(kPMGeneralError, reason.ToUTF8());
}
