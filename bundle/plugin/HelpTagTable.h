// The help texts that AHelpTagMap is loaded with.
#pragma once

#include <span>

struct HelpTagRow {
    const char* name;
    const char* text;
    bool marksSelection = false;  // Whether the selected item's text goes on to say that it is selected.
};

std::span<const HelpTagRow> GetHelpTagTable();
