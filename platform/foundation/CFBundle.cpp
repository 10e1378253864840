#include "foundation/CFBundle.h"

#include <dlfcn.h>

#include <algorithm>

#include "foundation/CFCollections.h"
#include "foundation/CFObject.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFURL.h"
#include "foundation/Internal.h"
#include "foundation/Localization.h"
#include "foundation/WholeFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr char kContentsFolder[] = "Contents";
constexpr char kModuleFolder[] = "Linux";

std::vector<CFBundleRef>& LiveBundles() {
    static const Immortal<std::vector<CFBundleRef>> bundles;
    return *bundles;
}

// Whether the path names something inside the folder that it is appended to.
bool StaysInside(const fs::path& path) {
    return !path.empty() && path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

// Empty for a file that is absent or damaged; one that is there and cannot be read is noted as well.
CFRef<CFDictionaryRef> ReadInfo(const fs::path& file) {
    CFRef<CFStringRef> readError;
    const CFRef<CFDataRef> xml = ReadWholeFileIfPresent(file, readError.Receive());
    if (readError) NoteUnreadableFile(file, readError.Get());
    const auto list =
        AdoptCF(xml ? CFPropertyListCreateFromXMLData(nullptr, xml.Get(), kCFPropertyListImmutable, nullptr) : nullptr);
    return AdoptCF(CFDictionaryCreateMutableCopy(nullptr, CFCast<CFDictionaryRef>(list.Get())));
}

}  // namespace

struct CFBundleObject final : CFObject {
    explicit CFBundleObject(fs::path folder)
        : CFObject('bndl'), fFolder(std::move(folder)), fInfo(ReadInfo(Contents() / "Info.plist")) {
        LiveBundles().push_back(this);
    }
    ~CFBundleObject() override { std::erase(LiveBundles(), this); }

    fs::path Contents() const { return fFolder / kContentsFolder; }
    fs::path Resources() const { return Contents() / "Resources"; }

    std::vector<fs::path> LanguageFolders() const {
        std::vector<fs::path> folders;
        for (const std::string& language : PreferredLanguages()) folders.push_back(Resources() / (language + ".lproj"));
        return folders;
    }

    // One table for each language, best first.
    const std::vector<CFRef<CFDictionaryRef>>& StringTables() {
        if (fStringTables.empty()) {
            for (const fs::path& folder : LanguageFolders()) {
                auto table = ReadStringsFile(folder / "Localizable.strings");
                // Read again for the next text, rather than kept without its texts for as long as the bundle lives.
                if (!table) {
                    fStringTables.clear();
                    break;
                }
                fStringTables.push_back(std::move(table));
            }
        }
        return fStringTables;
    }

    const fs::path fFolder;
    const CFRef<CFDictionaryRef> fInfo;
    // While it is set the bundle holds a reference to itself, so no release in the module's code can unload that code.
    void* fModule = nullptr;

private:
    std::vector<CFRef<CFDictionaryRef>> fStringTables;
};

namespace {

CFBundleRef CreateForFolder(const fs::path& path) {
    std::error_code error;
    const fs::path folder = fs::canonical(path, error);
    if (error || !fs::is_directory(folder, error)) return nullptr;
    const auto known = std::ranges::find(LiveBundles(), folder, &CFBundleObject::fFolder);
    return known != LiveBundles().end() ? CFRef<CFBundleRef>::Retain(*known).Detach() : new CFBundleObject(folder);
}

}  // namespace

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef url) { return CreateForFolder(CFURLGetPath(url)); }

CFBundleRef CFBundleCreateForAddress(const void* address) {
    Dl_info module{};
    if (!dladdr(address, &module) || !module.dli_fname) return nullptr;
    const fs::path moduleFolder = fs::path(module.dli_fname).parent_path().lexically_normal();
    const fs::path contents = moduleFolder.parent_path();
    if (moduleFolder.filename() != kModuleFolder || contents.filename() != kContentsFolder) return nullptr;
    return CreateForFolder(contents / "..");
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier) {
    if (!identifier) return nullptr;
    for (const CFBundleRef bundle : LiveBundles()) {
        if (CFEqual(CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleIdentifier")), identifier))
            return bundle;
    }
    return nullptr;
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle) { return bundle ? bundle->fInfo.Get() : nullptr; }

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key) {
    return CFDictionaryGetValue(CFBundleGetInfoDictionary(bundle), key);
}

CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef name, CFStringRef type, CFStringRef subdirectory) {
    if (!bundle || CFStringGetLength(name) == 0) return nullptr;
    fs::path resource = fs::path(CFStringGetUTF8(subdirectory)) / CFStringGetUTF8(name);
    if (CFStringGetLength(type) > 0) resource.concat(".").concat(CFStringGetUTF8(type));
    if (!StaysInside(resource)) return nullptr;

    std::vector<fs::path> folders = bundle->LanguageFolders();
    folders.insert(folders.begin(), bundle->Resources());
    for (const fs::path& folder : folders) {
        std::error_code unreachable;
        if (fs::exists(folder / resource, unreachable)) return CFURLFromPath(folder / resource).Detach();
    }
    return nullptr;
}

CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key) {
    if (bundle) {
        for (const auto& table : bundle->StringTables()) {
            if (const auto text = CFCast<CFStringRef>(CFDictionaryGetValue(table.Get(), key))) {
                return CFRef<CFStringRef>::Retain(text).Detach();
            }
        }
    }
    return CFRef<CFStringRef>::Retain(key).Detach();
}

Boolean CFBundleLoadExecutable(CFBundleRef bundle, CFStringRef* outError) {
    const auto fail = [&](std::string_view reason) {
        ReportError(outError, reason);
        return false;
    };
    if (!bundle) return fail("There is no bundle.");
    if (bundle->fModule) return true;

    const fs::path name =
        CFStringGetUTF8(CFCast<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleExecutable"))));
    if (name.empty() || name.has_parent_path()) {
        return fail(DescribeFileError(bundle->Contents() / "Info.plist", 0, "Its CFBundleExecutable names no file."));
    }
    bundle->fModule = dlopen((bundle->Contents() / kModuleFolder / name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!bundle->fModule) return fail(dlerror());
    bundle->Retain();
    return true;
}

Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle) { return bundle && bundle->fModule; }

void CFBundleUnloadExecutable(CFBundleRef bundle) {
    if (!CFBundleIsExecutableLoaded(bundle)) return;
    const auto heldWhileLoaded = AdoptCF(bundle);
    dlclose(std::exchange(bundle->fModule, nullptr));
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef name) {
    return CFBundleIsExecutableLoaded(bundle) ? dlsym(bundle->fModule, CFStringGetUTF8(name).c_str()) : nullptr;
}
