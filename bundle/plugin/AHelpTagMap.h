// The help texts of menu items, by the item's help-tag name. The texts are keys of the bundle's localised strings.
// There is one map in the process, for as long as a pane uses it.
#pragma once

#include <map>

#include "support/AQVString.h"

// Stands in place of a text that does not exist. Whoever finds it shows no tag.
inline constexpr char kHelpTagNotSupported[] = "kHelpTagNotSupported";

class AHelpTagMap {
public:
    // The first user loads the map, and the last one deletes it.
    static void Acquire();
    static void Release();
    static bool Exists();
    // Raises AQVNotReadyException without a user.
    static AHelpTagMap& GetInstance();

    // Answers whether the name is known. If it is not, both outputs are kHelpTagNotSupported.
    bool GetHelpTags(const AQVString& name, AQVString& outWhenSelected, AQVString& outWhenNotSelected) const;
    // Replaces the texts of a name that is known. An empty text is stored as kHelpTagNotSupported.
    void AddHelpTag(const AQVString& name, const AQVString& whenSelected, const AQVString& whenNotSelected);
    void LoadHelpTags();

private:
    struct Texts {
        AQVString whenSelected;
        AQVString whenNotSelected;
    };

    std::map<AQVString, Texts> fTags;
};
