/*
 * Checks a popup button whose menu has categories, that is, items with a submenu of their own. The
 * popup keeps a record for each key and must hold those records, the menu's items and the
 * selection in step while items are inserted, removed, renamed, disabled or chosen. The fixture
 * builds one small menu, and the helpers turn its state into short strings, so that a test can
 * compare the whole of it before and after a step. A value is the index of a top-level item,
 * counted from zero; for an item in a category it is the category's index, and the key tells which
 * item is meant.
 */
#include "HelpTagMapUser.h"
#include "menus/APopupButtonControl.h"
#include "support/PaneFixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr MenuID kDiscsID = -7490;
constexpr MenuID kPhotoID = -7489;

class PopupButton : public PaneFixture {
protected:
    // Builds the top level Plain 0, Discs 1, Photo 2 and Card 3. Discs holds CD 0, a separator 1
    // and DVD 2, and Photo holds Glossy 0. The strings must be in the bundle before the items are
    // added, as "plain" is shown as "Plain" through them.
    PopupButton() {
        fBundle.AddStrings(R"("plain" = "Plain"; "cd is on" = "The CD is on";)");
        fPane = &LoadPane({{"QComboBox", "pbtn:1", {20, 20, 200, 24}}, {"QCheckBox", "pbtn:2", {20, 60, 200, 20}}});
        fPopup = &Find<APopupButtonControl>("pbtn:1");
        fRef = fPopup->GetControlRef();

        Add("plain", "plain");
        // Sets fDiscs to the new submenu, so it must run before anything is added there; a null
        // menu would mean the top level.
        fPopup->AddSubMenu(fDiscs, "Discs", "discs", kDiscsID, false, false);
        Add("CD", "cd", fDiscs);
        fPopup->AddSeparator("separator0", fDiscs);
        Add("DVD", "dvd", fDiscs);
        fPopup->AddSubMenu(fPhoto, "Photo", "photo", kPhotoID, false, false);
        Add("Glossy", "glossy", fPhoto);
        Add("Card", "card");
    }

    void Add(const AQVString& text, const AQVString& key, MenuRef menu = nullptr) {
        fPopup->AddItem(text, key, false, false, menu);
    }

    // The open menu in one line: '*' follows a checked item, '!' a disabled one.
    std::string OpenMenu() const {
        std::string line;
        for (const input::MenuItem& item : input::ListItems(fRef)) {
            // Separators are left out, so CD and DVD stand side by side in the expected lines.
            if (item.separator) continue;
            // A checked item in a category reads "Discs > DVD*", a disabled one at the top level
            // "Plain!".
            line += (line.empty() ? "" : ", ") + item.path + (item.checked ? "*" : "") + (item.enabled ? "" : "!");
        }
        return line;
    }

    // What the closed popup shows, its key and its value.
    std::string Selection() const {
        // With DVD selected this gives "DVD|dvd|1", the 1 being the index of Discs.
        return input::Describe(fRef).text + '|' + fPopup->GetSelectedKey().ToUTF8() + '|' +
               std::to_string(fPopup->GetValue());
    }

    // Each item must be reached by its key, and give that key when the user chooses it.
    void ExpectKeysInStep(std::initializer_list<std::pair<const char*, std::string>> pathsByKey) {
        for (const auto& [key, path] : pathsByKey) {
            // Selecting by key goes through the popup's records, choosing by path through the menu
            // itself. Should an insertion or removal shift one and not the other, the two
            // selections would differ.
            fPopup->SetValueByKey(key);
            const std::string byKey = Selection();
            // The closed popup shows the item's own text without its category, so just the end of
            // the path can match.
            EXPECT_TRUE(path.ends_with(input::Describe(fRef).text)) << path << " shows as " << byKey;
            input::Choose(fRef, path);
            EXPECT_EQ(Selection(), byKey);
        }
    }

    AContainerControl* fPane;
    APopupButtonControl* fPopup;
    ControlRef fRef;
    MenuRef fDiscs = nullptr;
    MenuRef fPhoto = nullptr;
};

// Runs the fixture's menu under two system versions, since the marks on categories depend on the
// version.
class PopupButtonOnSystem : public PopupButton, public testing::WithParamInterface<SInt32> {};

TEST_P(PopupButtonOnSystem, AChoiceGivesOneHitAndShowsASubItemOnlyWhileClosed) {
    // Set after the fixture has built the popup, so the popup must go by the version as it is now.
    SetGestaltSystemVersion(GetParam());
    // System version 10.1 would check the category as well, and the popup takes that mark off.
    const std::string mark = fPopup->IsSystem10_1() ? "" : "*";
    ASSERT_EQ(mark.empty(), GetParam() == 0x1015);

    struct Step {
        std::string path, selection, menu;
    };
    // The steps follow one another on the same popup: within a category, on to another category,
    // then to the top level. Each must take the check mark off the item of the step before.
    for (const auto& [path, selection, menu] : {
             Step{"Discs > DVD", "DVD|dvd|1",
                  "Plain, Discs" + mark + ", Discs > CD, Discs > DVD*, Photo, Photo > Glossy, Card"},
             Step{"Discs > CD", "CD|cd|1",
                  "Plain, Discs" + mark + ", Discs > CD*, Discs > DVD, Photo, Photo > Glossy, Card"},
             Step{"Photo > Glossy", "Glossy|glossy|2",
                  "Plain, Discs, Discs > CD, Discs > DVD, Photo" + mark + ", Photo > Glossy*, Card"},
             Step{"Card", "Card|card|3", "Plain, Discs, Discs > CD, Discs > DVD, Photo, Photo > Glossy, Card*"},
         }) {
        input::Choose(fRef, path);
        EXPECT_THAT(TakeHits(), ElementsAre(fRef)) << path;
        EXPECT_EQ(Selection(), selection);
        // Listing the items opens the menu and closes it again, so the next lines can check that
        // the sub-item's text comes back and that no hit is sent.
        EXPECT_EQ(OpenMenu(), menu);
        EXPECT_EQ(Selection(), selection) << "after closing without a choice";
        EXPECT_THAT(TakeHits(), IsEmpty());
    }
}

// The versions are in binary-coded decimal: 0x1015 is 10.1.5 and 0x1049 is 10.4.9.
INSTANTIATE_TEST_SUITE_P(Versions, PopupButtonOnSystem, testing::Values(0x1015, 0x1049));

TEST_F(PopupButton, SelectsByKeyAndIndexWithoutAHit) {
    fPopup->SetValueByKey("cd");
    // Moves within one category, so the value stays 1 and just the key and the text change.
    fPopup->SetValueByKey("dvd");
    EXPECT_EQ(Selection(), "DVD|dvd|1");
    // Discs is the selected top-level item, so the closed popup takes on its new text, while the
    // key stays that of the sub-item.
    fPopup->SetItemTextByKey("discs", "Discs - DVD");
    EXPECT_EQ(Selection(), "Discs - DVD|dvd|1");

    fPopup->SetValue(0);
    EXPECT_EQ(Selection(), "Plain|plain|0");
    EXPECT_EQ(OpenMenu(), "Plain*, Discs, Discs > CD, Discs > DVD, Photo, Photo > Glossy, Card");
    // The record keeps the text as it was given; the localised "Plain" is in the menu alone.
    EXPECT_EQ(fPopup->GetItemRecord("plain").text, "plain");
    EXPECT_THAT(TakeHits(), IsEmpty());
}

TEST_F(PopupButton, ASelectionMadeWhileTheMenuIsOpenOutlastsItsClosing) {
    fPopup->SetValueByKey("cd");
    input::OpenMenu(fRef);
    // The selection moves from CD to Glossy between opening and closing, so closing must not bring
    // back what was selected when the menu opened.
    fPopup->SetValueByKey("glossy");
    input::CloseMenu(fRef);
    EXPECT_EQ(Selection(), "Glossy|glossy|2");
}

TEST_F(PopupButton, RefusalsChangeNothing) {
    constexpr char kBounds[] = "Error: New control value is out of bounds!";
    constexpr char kOwner[] = "Error: Trying to set the PopUpButton value to root menu item that has submenu!";
    constexpr char kEnable[] = "Index out of bounds in APopupButtonControl::EnableItem";
    constexpr char kIndex[] = "The index is out of bound!";
    constexpr char kNoMap[] = "Invalid AHelpTagMap.";
    fPopup->SetValueByKey("dvd");
    const std::string menu = OpenMenu();
    MenuRef subMenu = nullptr;

    // Values run from 0 to 3, so -1 and 4 lie just outside, and 2 is Photo, a category. "CD" is an
    // item's text and not its key, as keys are case-sensitive. Photo has one item, at 0, so 1 is
    // past its end. SetItemText counts from one, which makes 0 and 5 the nearest wrong indexes for
    // four items. The last two ask for a help tag while there is no help-tag map.
    const std::pair<std::function<void()>, const char*> refusals[] = {
        {[&] { fPopup->SetValue(-1); }, kBounds},
        {[&] { fPopup->SetValue(4); }, kBounds},
        {[&] { fPopup->SetValue(2); }, kOwner},
        {[&] { fPopup->SetValueByKey("photo"); }, kOwner},
        {[&] { fPopup->SetValueByKey("CD"); }, "Error: Bad internal data - cannot set the new value!"},
        {[&] { fPopup->EnableItem(-1); }, kEnable},
        {[&] { fPopup->EnableItemByKey("CD"); }, kEnable},
        {[&] { fPopup->DisableItem(1, fPhoto); }, kIndex},
        {[&] { fPopup->DisableItemByKey("CD"); }, kIndex},
        {[&] { fPopup->IsItemEnabledByKey("CD"); }, kIndex},
        {[&] { fPopup->SetItemText("x", 0); }, kEnable},
        {[&] { fPopup->SetItemText("x", 5); }, kEnable},
        {[&] { fPopup->InsertItem("x", "x", 0, true, "help"); }, kNoMap},
        {[&] { fPopup->AddSubMenu(subMenu, "x", "x", 1, true, true); }, kNoMap},
    };
    // The selection is compared after each attempt, so a change is laid to the call that made it;
    // the menu is compared once at the end.
    for (const auto& [attempt, text] : refusals) {
        EXPECT_THAT(attempt, Raises<AQVException>(text));
        EXPECT_EQ(Selection(), "DVD|dvd|1") << text;
    }
    EXPECT_EQ(OpenMenu(), menu);
    EXPECT_FALSE(fPopup->GetItemRecord("CD").NamesItem() || fPopup->GetItemRecord("x").NamesItem());
}

TEST_F(PopupButton, DisablingAllPassesOverCategoriesAndKeysReachIntoThem) {
    // Disables the items inside the categories but not the categories themselves, which would put
    // their items out of reach.
    fPopup->DisableAllItems();
    fPopup->EnableItemByKey("dvd");
    // An item in a category is found by its key with its menu given, as here, or without it, as
    // above.
    fPopup->EnableItemByKey("glossy", fPhoto);
    // Index 3 is Card, at the top level.
    fPopup->EnableItem(3);
    EXPECT_EQ(OpenMenu(), "Plain!, Discs, Discs > CD!, Discs > DVD, Photo, Photo > Glossy, Card");
    EXPECT_FALSE(fPopup->IsItemEnabledByKey("cd"));
    // DVD is at 2 in its submenu because the separator takes up 1.
    EXPECT_TRUE(fPopup->IsItemEnabled(2, fDiscs));

    fPopup->DisableItemByKey("photo");
    // Passes over categories too: Photo stays disabled, and Glossy reads as disabled beneath it.
    fPopup->EnableAllItems();
    // A text set later is shown as it stands: "plain" here, although the strings would turn it
    // into "Plain".
    fPopup->SetItemTextByKey("dvd", "plain");
    EXPECT_EQ(OpenMenu(), "Plain, Discs, Discs > CD, Discs > plain, Photo!, Photo > Glossy!, Card");
}

TEST_F(PopupButton, InsertingKeepsRecordsCategoriesAndSelectionInStep) {
    fPopup->SetValueByKey("dvd");
    fPopup->InsertItem("Top", "top", 0, false, {});
    fPopup->InsertItemText("Unkeyed", 1);
    fPopup->InsertItem("Mini", "mini", 1, false, {}, fDiscs);
    // An index past the end appends the item.
    fPopup->InsertItem("Last", "last", 99, false, {});
    // Two items now stand before Discs, so its index went from 1 to 3 with the same sub-item
    // selected. The top level has grown from four items to seven.
    EXPECT_EQ(Selection(), "DVD|dvd|3");
    EXPECT_EQ(fPopup->GetMaximum(), 7);

    input::Choose(fRef, "Unkeyed");
    // An item inserted by text alone has no key, hence the empty middle part.
    EXPECT_EQ(Selection(), "Unkeyed||1");
    EXPECT_EQ(OpenMenu(),
              "Top, Unkeyed*, Plain, Discs, Discs > CD, Discs > Mini, Discs > DVD, Photo, Photo > Glossy, Card, Last");
    ExpectKeysInStep({{"top", "Top"},
                      {"mini", "Discs > Mini"},
                      {"dvd", "Discs > DVD"},
                      {"glossy", "Photo > Glossy"},
                      {"card", "Card"},
                      {"last", "Last"}});
}

TEST_F(PopupButton, RemovingKeepsRecordsCategoriesAndSelectionInStep) {
    fPopup->SetValueByKey("dvd");
    fPopup->RemoveItem("plain");
    fPopup->RemoveItem("cd");
    // An unknown key is passed over without an exception.
    fPopup->RemoveItem("unknown");
    EXPECT_EQ(Selection(), "DVD|dvd|0");
    // Ends on dvd, so that the removal below hits the selected item.
    ExpectKeysInStep({{"card", "Card"}, {"glossy", "Photo > Glossy"}, {"dvd", "Discs > DVD"}});

    fPopup->RemoveItem("dvd");
    // With its selected item gone, the category stays selected at 0, without a key or a checked
    // sub-item.
    EXPECT_EQ(Selection(), "Discs||0");
    EXPECT_FALSE(fPopup->HasCheckedSubItem());

    fPopup->SetValueByKey("card");
    fPopup->RemoveItem("discs");
    // Discs was at 0 before the selected item, so Card moves from 2 to 1.
    EXPECT_EQ(Selection(), "Card|card|1");
    EXPECT_EQ(fPopup->GetMaximum(), 2);
}

TEST_F(PopupButton, RemovingTheSelectedCategoryForgetsItsItems) {
    fPopup->SetValueByKey("cd");
    fPopup->RemoveItem("discs");
    // No other item takes the place of a selected category: text and key are empty and the value
    // is -1.
    EXPECT_EQ(Selection(), "||-1");
    EXPECT_FALSE(fPopup->GetItemRecord("dvd").NamesItem());
    EXPECT_EQ(OpenMenu(), "Plain, Photo, Photo > Glossy, Card");

    // Uses the removed submenu's ID again; records left over from the old one would mix with the
    // new items.
    fPopup->AddSubMenu(fDiscs, "Again", "again", kDiscsID, false, false);
    Add("Mini", "mini", fDiscs);
    ExpectKeysInStep({{"mini", "Again > Mini"}, {"glossy", "Photo > Glossy"}});
}

TEST_F(PopupButton, AKeyThatIsUsedAgainLeavesItsFirstItemWithoutOne) {
    // The key passes to the new item. The first one can still be chosen, but then gives an empty
    // key.
    Add("Blank CD", "cd");
    input::Choose(fRef, "Discs > CD");
    EXPECT_EQ(Selection(), "CD||1");
    ExpectKeysInStep({{"cd", "Blank CD"}});
}

TEST_F(PopupButton, AFullMenuRefusesMoreAndStaysInStep) {
    fPopup->SetValueByKey("card");
    while (AppendMenuItemTextWithCFString(GetControlPopupMenuHandle(fRef), CFSTR(""), 0, 0, nullptr) == noErr) continue;

    MenuRef subMenu = nullptr;
    const auto refused = Raises<AQVException>("Failed to happen the item to the menu!");
    // An insertion at 0 would move each later item down by one, so a refused one must leave the
    // records' indexes alone.
    EXPECT_THAT([&] { fPopup->InsertItem("x", "x", 0, false, {}); }, refused);
    EXPECT_THAT([&] { fPopup->AddSubMenu(subMenu, "x", "x", 1, false, false); }, refused);
    EXPECT_EQ(subMenu, nullptr);
    // Record indexes count from one, so Card is 4 here while its value is 3.
    EXPECT_EQ(fPopup->GetItemRecord("card").itemIndex, 4);
    EXPECT_EQ(fPopup->GetParentItemIndex(fPhoto), 3);
    EXPECT_EQ(Selection(), "Card|card|3");
}

TEST_F(PopupButton, HelpTagsAreLocalisedAndFollowTheSelectedKey) {
    const HelpTagMapUser tags;
    tags->AddHelpTag("mini", "cd is on", "cd is off");
    tags->AddHelpTag("Film", "film is on", "film is off");
    tags->AddHelpTag("named", "named is on", "");
    // The fourth argument picks the name to look the tag up by: false takes the key, true the
    // text, and a string is the name itself. Thus Mini finds "mini", Film finds "Film" and Foil
    // finds "named". Wood asks for a tag that the map lacks, and shows none.
    fPopup->AddItem("Mini", "mini", true, false, fDiscs);
    fPopup->AddItem("Film", "film", true, true);
    fPopup->AddItem("Foil", "foil", true, AQVString("named"));
    fPopup->AddItem("Wood", "wood", true, false);

    fPopup->SetValueByKey("mini");
    // Mini is selected, yet shows the text for an unselected item until the callbacks are
    // installed.
    EXPECT_EQ(input::HelpTag(fRef, "Discs > Mini"), "cd is off") << "before the callbacks";
    EXPECT_EQ(input::HelpTag(fRef, "Foil"), "");
    ASSERT_EQ(fPopup->InstallHelpCallbacks(), noErr);

    // "cd is on" comes out as "The CD is on" because the bundle has a string for it; the texts
    // without one are shown unchanged.
    for (const auto& [chosen, asked, tag] : {std::tuple{"Discs > Mini", "Discs > Mini", "The CD is on"},
                                             {"Discs > Mini", "Film", "film is off"},
                                             {"Film", "Discs > Mini", "cd is off"},
                                             {"Film", "Film", "film is on"},
                                             {"Film", "Foil", ""},
                                             {"Foil", "Foil", "named is on"},
                                             {"Wood", "Wood", ""},
                                             {"Card", "Card", ""}}) {
        input::Choose(fRef, chosen);
        EXPECT_EQ(input::HelpTag(fRef, asked), tag) << asked << " after choosing " << chosen;
    }
}

TEST_F(PopupButton, SetUpEmptiesTheNibsMenuAndNeedsOne) {
    fPopup->Detach();
    const auto again = ACRControl::Create(fRef, nullptr, nullptr);
    EXPECT_EQ(ControlCast<APopupButtonControl>(again.Get()).CountItems(), 0);

    // A check box has no menu to take over.
    EXPECT_THAT([&] { ACRControl::Create(Ref("pbtn:2"), nullptr, nullptr); },
                Raises<AQVException>("Error: Invalid MenuRef."));
}

TEST_F(PopupButton, LeavesAloneAMenuThatAnotherPopupHasTakenOver) {
    const HelpTagMapUser tags;
    tags->AddHelpTag("film", "film is on", "film is off");
    fPopup->Detach();
    const auto again = ACRControl::Create(fRef, nullptr, nullptr);
    // The old popup goes after the new one has taken over the same control, so its teardown must
    // leave the menu and the callbacks in place for its successor.
    fPane->RemoveChild(fPopup);

    auto& popup = ControlCast<APopupButtonControl>(again.Get());
    popup.AddItem("Film", "film", true, false);
    popup.SetValueByKey("film");
    ASSERT_EQ(popup.InstallHelpCallbacks(), noErr);
    EXPECT_EQ(input::HelpTag(fRef, "Film"), "film is on");
}

TEST_F(PopupButton, MayBeReleasedWithItsMenuOpen) {
    fPopup->SetValueByKey("cd");
    input::OpenMenu(fRef, "Discs");
    fPane->RemoveChild(fPopup);
    // The popup made this submenu, and the ID of 0 tells that it went with the popup.
    EXPECT_EQ(GetMenuID(fDiscs), 0);
    EXPECT_THAT(TakeHits(), IsEmpty());
}

}  // namespace
