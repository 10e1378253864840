/*
 * Loads Little CMS at run time and hands out a table of its functions, or null if the library or
 * one of those functions is missing.
 */
#include "graphics/LittleCMS.h"

#include <dlfcn.h>

#include <optional>

namespace {

constexpr char kLibrary[] = "liblcms2.so.2";

std::optional<LittleCMS> Load() {
    // RTLD_NOW makes an unresolved function fail here and not in a later call.
    void* const module = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!module) return std::nullopt;
    // The type of the function comes from the field that it fills.
    const auto find = [module](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(module, name));
        return function != nullptr;
    };
    LittleCMS library{};
    if (find(library.openProfileFromFile, "cmsOpenProfileFromFile") &&
        find(library.createSRGBProfile, "cmsCreate_sRGBProfile") && find(library.closeProfile, "cmsCloseProfile") &&
        find(library.getColorSpace, "cmsGetColorSpace") && find(library.readTag, "cmsReadTag") &&
        find(library.getWideText, "cmsMLUgetWide")) {
        return library;
    }
    dlclose(module);
    return std::nullopt;
}

}  // namespace

const LittleCMS* GetLittleCMS() {
    // Kept loaded for the rest of the process, as a linked library would be.
    static const std::optional<LittleCMS> library = Load();
    // A failed load is kept too, so later calls do not try again.
    return library ? &*library : nullptr;
}

void CloseLittleCMSProfile(cmsHPROFILE profile) { GetLittleCMS()->closeProfile(profile); }
