/*
 * Drives a menu group control loaded from a nib: each pane that goes in gives the popup an item,
 * and choosing the item shows that pane and hides the other. The fixture takes both panes out
 * first, so a test starts from a menu with just a placeholder and puts back the panes it needs. A
 * successful insertion needs the help-tag map, so the tests that insert hold a HelpTagMapUser
 * throughout.
 */
#include "HelpTagMapUser.h"
#include "bundle/controls/ChoicesPane.h"
#include "menus/AMenuGroupControl.h"
#include "toolbox/Menus.h"

namespace {

using testing::ElementsAre;
using testing::Field;

constexpr char kInsertFailed[] = "AMenuGroupControl::InsertControl - Error Trying to Insert Control";

// The nib's two panes are taken out, to be embedded one by one as a controller would.
class MenuGroup : public ChoicesPane {
protected:
    // The pointer is borrowed: the fixture's reference still holds the pane, so it stays good
    // until the test ends.
    IControl* Embedded(const ACreatableRef<IControl>& pane) {
        fGroup.Embed(pane, true);
        return pane.Get();
    }
    bool Shows(const char* id) const { return input::Describe(Ref(id)).visible; }

    // Must come before the members below, whose initialisers call it.
    AMenuGroupControl& fGroup = Find<AMenuGroupControl>("mgrp:10");
    ControlRef fRef = fGroup.GetControlRef();
    ACreatableRef<IControl> fSharpness = fGroup.RemoveChild(&Find("usrp:11"));
    ACreatableRef<IControl> fSmoothing = fGroup.RemoveChild(&Find("usrp:12"));
};

TEST_F(MenuGroup, ChoosingAnItemSwitchesToItsPaneBelowThePopup) {
    const HelpTagMapUser tags;
    fGroup.InsertControl(Embedded(fSharpness));
    fGroup.InsertControl(Embedded(fSmoothing), "a name that no item shows");
    EXPECT_THAT(input::ListItems(fRef),
                ElementsAre(Field(&input::MenuItem::path, "Sharpness"), Field(&input::MenuItem::path, "Smoothing")));
    // The first pane takes the placeholder's place and becomes the selection without a choice by
    // the user.
    EXPECT_EQ(input::Describe(fRef).text, "Sharpness");
    EXPECT_TRUE(Shows("chbx:13") && !Shows("chbx:14"));

    input::Choose(fRef, "Smoothing");
    EXPECT_TRUE(!Shows("chbx:13") && Shows("chbx:14"));
    // Values count from zero, so the second item is 1, while the item texts below are addressed
    // from one.
    EXPECT_EQ(fGroup.GetValue(), 1);
    EXPECT_THAT(TakeHits(), ElementsAre(fRef));
    // A Rect runs top, left, bottom, right, so this one is 102 high and 216 wide.
    EXPECT_EQ(fSmoothing->GetBounds(), (Rect{26, 2, 128, 218})) << "wherever the box itself lies";

    input::Press(fRef, Qt::Key_Tab);
    EXPECT_TRUE(Find("chbx:14").HasFocus());
}

TEST_F(MenuGroup, HelpTagsFollowTheSelectionOnceThereIsAChoice) {
    const HelpTagMapUser tags;
    tags->AddHelpTag("Sharpness", "sharp, selected", "sharp");
    tags->AddHelpTag("smooth", "smooth, selected", "");
    fGroup.InsertControl(Embedded(fSharpness));
    EXPECT_EQ(input::HelpTag(fRef, "Sharpness"), "");
    ASSERT_EQ(fGroup.InstallMenuHelpCallback(), noErr);
    // A lone item gets the plain text even though it is selected; the second insertion below
    // brings in the other one.
    EXPECT_EQ(input::HelpTag(fRef, "Sharpness"), "sharp");

    fGroup.InsertControl(Embedded(fSmoothing), "smooth");
    EXPECT_EQ(input::HelpTag(fRef, "Sharpness"), "sharp, selected");
    EXPECT_EQ(input::HelpTag(fRef, "Smoothing"), "");
    input::Choose(fRef, "Smoothing");
    EXPECT_EQ(input::HelpTag(fRef, "Sharpness"), "sharp");
    EXPECT_EQ(input::HelpTag(fRef, "Smoothing"), "smooth, selected");
}

TEST_F(MenuGroup, ItemTextsAreAddressedFromOne) {
    fGroup.AddItem("First");
    fGroup.SetItemText(1, "Renamed");
    EXPECT_EQ(fGroup.GetItemText(1), "Renamed");
    EXPECT_EQ(input::Describe(fRef).text, "Renamed");

    const auto outOfBounds = Raises<AQVBadParameterException>("Index out of bounds!");
    EXPECT_THAT([&] { fGroup.SetItemText(0, "x"); }, outOfBounds);
    EXPECT_THAT([&] { fGroup.GetItemText(fGroup.GetMaximum() + 1); }, outOfBounds);
    // The placeholder still counts in the maximum.
    EXPECT_THAT([&] { fGroup.SetItemText(2, "x"); }, Raises<AQVException>("Failed to set the item text"));
}

TEST_F(MenuGroup, AFailedInsertionOrAppendIsReportedAndAddsNoItem) {
    EXPECT_THAT([&] { fGroup.InsertControl(nullptr); }, Raises<AQVNotReadyException>(kInsertFailed));
    EXPECT_THAT([&] { fGroup.InsertControl(Embedded(fSharpness)); }, Raises<AQVNotReadyException>(kInsertFailed))
        << "without the help-tag map";

    while (AppendMenuItemTextWithCFString(fGroup.GetMenuRef(), CFSTR("filler"), 0, 0, nullptr) == noErr) continue;
    // The loop has filled the menu until it takes no more, so this append must fail.
    EXPECT_THROW(fGroup.AddItem("One too many"), AQVException);
    EXPECT_EQ(fGroup.GetMaximum(), 1);
    EXPECT_EQ(fGroup.GetItemText(1), "Placeholder");
}

}  // namespace
