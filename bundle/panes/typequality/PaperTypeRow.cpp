// The media type popup: a submenu for each category, and within it a separator between vendors.
#include "info/media/APaperTypeInfo.h"
#include "panes/typequality/APaperTypeTabController.h"
#include "panes/typequality/AValidationDeciderPaperType.h"
#include "panes/typequality/SummaryLines.h"
#include "panes/typequality/ValueItems.h"
#include "plugin/PaneDescription.h"
#include "plugin/Texts.h"

namespace {

constexpr ControlID kLabelID{'stxt', 401};
constexpr ControlID kPopupID{'pbtn', 402};

// The category whose media types stand in the root menu.
constexpr char kRootCategory[] = "kRootLevelMenuItem";
constexpr MenuID kFirstSubMenuID = -7490;

struct Category {
    AQVString name;
    std::vector<APaperTypeUnique> types;

    bool IsRoot() const { return name == kRootCategory; }
    bool IsSingle() const { return !IsRoot() && types.size() == 1; }

    bool GetsSubMenu(bool allowSingle) const {
        if (IsSingle()) return allowSingle && name != types.front().GetCodeString();
        return !IsRoot();
    }
};

// The categories that have media types, in the order of the menu. Unless a single media type may have a submenu, that
// is the printer's own order, with the single ones at the end.
std::vector<Category> ListCategories(const APaperTypeInfo& info, std::vector<APaperTypeUnique> types,
                                     bool allowSingle) {
    std::vector<Category> categories;
    if (!allowSingle) {
        std::vector<std::string> names;
        info.GetCategoriesList(&names);
        for (const std::string& name : names) categories.push_back({AQVString(name), {}});
    }
    // Of a name listed twice, the first; a printer with thousands of media has hundreds of categories.
    std::unordered_map<AQVString, size_t> places;
    for (size_t place = 0; place < categories.size(); ++place) places.try_emplace(categories[place].name, place);

    std::sort(types.begin(), types.end());
    for (const APaperTypeUnique& type : types) {
        const auto [entry, isNew] = places.try_emplace(type.GetCategory(), categories.size());
        if (isNew) categories.push_back({type.GetCategory(), {}});
        categories[entry->second].types.push_back(type);
    }

    std::erase_if(categories, [](const Category& category) { return category.types.empty(); });
    if (!allowSingle) std::stable_partition(categories.begin(), categories.end(), std::not_fn(&Category::IsSingle));
    return categories;
}

AQVString SeparatorKey(int number) {
    AQVString key = Formatted("separator%d", number);
    if (key.IsEmpty()) throw AQVInternalException("Can not create separator key");
    return key;
}

void AddItems(APopupButtonControl& popup, MenuRef menu, const Category& category, int& separatorCount) {
    const APaperTypeUnique* previous = nullptr;
    for (const APaperTypeUnique& type : category.types) {
        if (previous && previous->GetVendor() != type.GetVendor()) {
            popup.AddSeparator(SeparatorKey(separatorCount++), menu);
        }
        popup.AddItem(type.GetUserString(), type.GetCodeString(), kWithoutHelp, kHelpByKey, menu);
        previous = &type;
    }
}

APaperTypeUnique CurrentType(const APaperTypeInfo& info) {
    APaperTypeUnique type;
    info.GetPaperType(&type);
    return type;
}

}  // namespace

void APaperTypeTabController::SetupPaperTypeControls() {
    const APaperTypeInfo& info = GetPaperTypeInfo();
    if (!info.PaperTypesSupported()) return;

    APopupButtonControl& popup = BindPopup(fPaperTypeGroup, kPopupID, kLabelID);
    std::vector<APaperTypeUnique> types;
    info.GetPaperTypeList(&types);
    fPaperTypeCount = types.size();

    const bool allowSingle = GetDescription().GetDataOr(kAllowSingleItemSubMenuKey, false);
    MenuID menuID = kFirstSubMenuID;
    int separatorCount = 0;
    for (const Category& category : ListCategories(info, types, allowSingle)) {
        MenuRef& menu = fPaperTypeSubMenus[category.name];
        if (category.GetsSubMenu(allowSingle)) {
            const AQVString title = Localized(category.name);
            popup.AddSubMenu(menu, title, title, menuID, kWithoutHelp, kHelpByKey);
        }
        ++menuID;
        AddItems(popup, menu, category, separatorCount);
    }

    fPaperTypeItems.clear();
    fPaperTypeItems.reserve(types.size());
    for (const APaperTypeUnique& type : types) {
        const PopupMenuItemRecord& record = popup.GetItemRecord(type.GetCodeString());
        fPaperTypeItems.push_back(
            record.NamesItem()
                ? std::optional(PaperTypeItem{fPaperTypeSubMenus[type.GetCategory()], record.itemIndex - 1})
                : std::nullopt);
    }
}

void APaperTypeTabController::UpdatePaperTypeControls() {
    APopupButtonControl* popup = PopupOf(fPaperTypeGroup);
    if (!popup) return;

    popup->DisableAllItems();
    const APaperTypeInfo& info = GetPaperTypeInfo();
    if (!info.PaperTypesSupported()) return;

    // Each allowed media type's item in its category's menu, as its code found it when the popup was built.
    const std::vector<size_t> allowed = info.GetPaperTypePickPositions();
    fPaperTypeListChanged = allowed.size() != fPaperTypeCount;
    for (const size_t position : allowed) {
        if (position >= fPaperTypeItems.size()) continue;
        if (const std::optional<PaperTypeItem>& item = fPaperTypeItems[position])
            popup->EnableItem(item->index, item->menu);
    }
    SelectValueItem(*popup, CurrentType(info));
}

// The refresh also follows a refusal: it takes the popup back to the media type that stays.
void APaperTypeTabController::OnChangePaperTypePopup() {
    if (!fPaperTypeGroup.HasMaster()) return;
    ChangeAndUpdate("APaperTypeTabController::OnChangePaperTypePopup()", [this] {
        AValidationDeciderPaperType decider;
        GetPaperTypeInfo().SetPaperType(PopupOf(fPaperTypeGroup)->GetSelectedKey(), decider);
    });
}

void APaperTypeTabController::AppendPaperTypeSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    const APaperTypeInfo& info = GetPaperTypeInfo();
    if (info.PaperTypesSupported()) AppendValueLine(titles, values, "Media Type", CurrentType(info));
}
