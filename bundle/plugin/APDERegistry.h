// The prologue entry of each PDE class, by the UUID of its factory. It is filled while the bundle is loaded.
#pragma once

#include <map>

#include "printing/PMDialogExtension.h"
#include "support/AQVString.h"

class APDERegistry {
public:
    // Keys are case-sensitive. A key that is there already gets the new function.
    static void Register(const AQVString& key, PMPDEPrologueProc prologue);
    // Raises AQVException with paramErr for an unknown key.
    static PMPDEPrologueProc GetFactory(const AQVString& key);

private:
    static std::map<AQVString, PMPDEPrologueProc>& Instance();
};
