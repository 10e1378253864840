// Keeps the help-tag map in being, as an initialised pane does.
#pragma once

#include "plugin/AHelpTagMap.h"

struct HelpTagMapUser {
    HelpTagMapUser() { AHelpTagMap::Acquire(); }
    ~HelpTagMapUser() { AHelpTagMap::Release(); }
    HelpTagMapUser(const HelpTagMapUser&) = delete;
    HelpTagMapUser& operator=(const HelpTagMapUser&) = delete;

    AHelpTagMap* operator->() const { return &AHelpTagMap::GetInstance(); }
};
