// Writes the colour profiles of the shipped models into the current folder. They describe no real ink.
#include <lcms2.h>

#include <cstdio>
#include <memory>

namespace {

struct Recipe {
    const char* file;
    const char* description;
    double gamma;
    // Null for a grey profile.
    const cmsCIExyYTRIPLE* primaries;
};

// The chromaticities x and y of red, green and blue, each with a luminance of 1.
constexpr cmsCIExyYTRIPLE kNarrowGamut{{0.58, 0.34, 1}, {0.30, 0.55, 1}, {0.17, 0.10, 1}};
constexpr cmsCIExyYTRIPLE kWideGamut{{0.65, 0.32, 1}, {0.25, 0.66, 1}, {0.14, 0.07, 1}};

constexpr Recipe kRecipes[] = {
    {"plain.icc", "Kavimo Plain Paper", 1.8, &kNarrowGamut},
    {"photo.icc", "Kavimo Photo Paper", 2.2, &kWideGamut},
    {"disc.icc", "Kavimo Printable Disc", 2.0, &kNarrowGamut},
    {"gray.icc", "Kavimo Gray", 2.2, nullptr},
};

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Each step runs only if the one before succeeded, and the owners free their handles on every
// path. A null profile is never passed to the deleter.
bool Write(const Recipe& recipe) {
    const Owned<cmsToneCurve> curve(cmsBuildGamma(nullptr, recipe.gamma), cmsFreeToneCurve);
    // The library stores its own copy of the curve, so one curve can serve all three channels and
    // is still freed once.
    cmsToneCurve* const curves[] = {curve.get(), curve.get(), curve.get()};
    // The lambda drops the result of cmsCloseProfile, which a deleter of type void (*)(T*) cannot
    // return.
    const Owned<void> profile(recipe.primaries ? cmsCreateRGBProfile(cmsD50_xyY(), recipe.primaries, curves)
                                               : cmsCreateGrayProfile(cmsD50_xyY(), curve.get()),
                              [](void* handle) { cmsCloseProfile(handle); });
    const Owned<cmsMLU> description(cmsMLUalloc(nullptr, 1), cmsMLUfree);
    return profile && cmsMLUsetASCII(description.get(), "en", "US", recipe.description) &&
           cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, description.get()) &&
           cmsSaveProfileToFile(profile.get(), recipe.file);
}

}  // namespace

int main() {
    for (const Recipe& recipe : kRecipes) {
        // Stops at the first failure; the profiles written before it stay in the folder.
        if (!Write(recipe)) {
            std::fprintf(stderr, "Cannot write %s\n", recipe.file);
            return 1;
        }
    }
}
