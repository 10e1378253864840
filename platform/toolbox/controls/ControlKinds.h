// The table of control kinds: which class a nib's widget becomes.
#pragma once

#include "toolbox/internal/ControlObject.h"

// The control with the properties of its own kind, and no children. Raises NibError.
std::shared_ptr<ControlObject> CreateControlOfKind(const NibWidget& nib);
