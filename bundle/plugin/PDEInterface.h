// The interface object with the ten entries through which the dialog drives one pane. No exception leaves an entry.
#pragma once

#include "printing/PMDialogExtension.h"

// A new PlugInIntf with one reference, whose prologue is the one registered for the factory. After memFullErr, or
// paramErr for a factory without a PDE class, the output is null.
OSStatus BuildPDEInterface(void** outInterface, CFUUIDRef factoryID) noexcept;
