#include "plugin/APDERegistry.h"

#include "support/Exceptions.h"

// Made on first use, as the registrars' static initialisers run in no particular order.
std::map<AQVString, PMPDEPrologueProc>& APDERegistry::Instance() {
    static std::map<AQVString, PMPDEPrologueProc> prologues;
    return prologues;
}

void APDERegistry::Register(const AQVString& key, PMPDEPrologueProc prologue) { Instance()[key] = prologue; }

PMPDEPrologueProc APDERegistry::GetFactory(const AQVString& key) {
    const auto entry = Instance().find(key);
    if (entry == Instance().end()) {
        throw AQVException(paramErr, "Key \"" + key.ToUTF8() + "\" not found in APDERegistry::GetFactory");
    }
    return entry->second;
}
