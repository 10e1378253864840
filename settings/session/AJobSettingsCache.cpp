#include "job/AJobSettings.h"
#include "model/ModelLoader.h"
#include "session/APrintSession.h"
#include "support/Exceptions.h"

void AJobSettingsCache::Fill(AJobSettings& jobSettings) const {
    try {
        jobSettings.SetModel(LoadPrinterModel(PMSessionGetPrinter(fSession.Get()).model));
    } catch (const AQVException& refusal) {
        PMSessionSetError(fSession.Get(), AQVString(refusal.what()).GetCFString());
        throw;
    }
}
