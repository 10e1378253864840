/*
 * Drives a radio group by mouse and by direct calls, and checks that its value, the values of its
 * items and the help tags agree. ChoicesPane supplies the loaded group, and the fixture then gives
 * the items their IDs, titles and help texts. The group's value is an index among the items, while
 * IDs and titles are two more ways to select one.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "ChoicesPane.h"
#include "controls/ARadioGroupControl.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// After its placeholder, the group holds a label and three items.
class RadioGroup : public ChoicesPane {
protected:
    RadioGroup() {
        // The data overlaps on purpose of the lookups: ID 7 occurs twice, so the first match must
        // win, and two titles differ just in case, so a match must be exact.
        for (auto [control, id, title] :
             {std::tuple{"ritm:4", 7, "Fast"}, {"ritm:5", 9, "auto"}, {"ritb:6", 7, "Auto"}}) {
            auto& item = Find<ARadioItemControl>(control);
            item.SetItemID(id);
            item.SetItemTitle(title);
            item.SetHelpContent(AQVString(title) + " is on", AQVString(title) + " is off");
        }
    }

    std::vector<SInt32> ShownValues() const {
        return {input::Describe(Ref("ritm:4")).value, input::Describe(Ref("ritm:5")).value,
                input::Describe(Ref("ritb:6")).value};
    }

    // The group's own tag at a point of it; empty for none.
    std::string GroupTagAt(QPoint point) const {
        QWidget& widget = *GetControlWidget(Ref("rgrp:1"));
        QHelpEvent event(QEvent::ToolTip, point, widget.mapToGlobal(point));
        // QToolTip::text() may still hold an earlier tag, so it is read only if the event was
        // handled and accepted.
        return QApplication::sendEvent(&widget, &event) && event.isAccepted() ? QToolTip::text().toStdString() : "";
    }

    // Initialised after the ChoicesPane base and before the constructor's body, so the group has
    // to be loaded by the base.
    ARadioGroupControl& fGroup = Find<ARadioGroupControl>("rgrp:1");
};

TEST_F(RadioGroup, ClickSelectsAnItemAndTheLabelIsPassedOver) {
    EXPECT_THROW(Ref("ritm:2"), input::Error);
    EXPECT_EQ(fGroup.GetValue(), -1);
    EXPECT_THAT([&] { fGroup.GetSelectedID(); }, Raises<AQVBadParameterException>("The index is out of bound!"));

    // The label takes no index: the second item has the value 1, and -1 stands for no selection.
    input::Click(Ref("ritm:5"));
    EXPECT_EQ(fGroup.GetValue(), 1);
    EXPECT_EQ(fGroup.GetSelectedID(), 9u);
    EXPECT_EQ(TakeHits().size(), 1u);

    input::Click(Ref("ritb:6"));
    EXPECT_EQ(fGroup.GetSelectedTitle(), "Auto");
    EXPECT_THAT(ShownValues(), ElementsAre(0, 0, 1));
    EXPECT_TRUE(input::Describe(Ref("ritm:5")).visible);
}

TEST_F(RadioGroup, SelectsTheFirstExactMatchAndKeepsItAfterARefusal) {
    fGroup.SelectByTitle("Auto");
    EXPECT_THAT(ShownValues(), ElementsAre(0, 0, 1));
    fGroup.SelectByID(7);
    EXPECT_EQ(fGroup.GetItemByID(9), &Find("ritm:5"));
    EXPECT_EQ(fGroup.GetItemByTitle("Auto"), &Find("ritb:6"));

    EXPECT_THAT([&] { fGroup.SelectByID(0); }, Raises<AQVException>("Error: Radio item not found."));
    EXPECT_THAT([&] { fGroup.SelectByTitle(""); }, Raises<AQVException>("Error: Radio item not found."));
    // With three items the valid indexes are 0 to 2, and these are the nearest ones outside. The
    // selection made by ID 7 must survive the refusals, and selecting by call sends no hits.
    for (const SInt32 index : {-1, 3}) {
        EXPECT_THAT([&] { fGroup.SetValue(index); }, Raises<AQVBadParameterException>("The index is out of bound!"));
    }
    EXPECT_THAT(ShownValues(), ElementsAre(1, 0, 0));
    EXPECT_THAT(TakeHits(), ElementsAre());
}

TEST_F(RadioGroup, HelpTagsFollowTheSelectionAndTheMouse) {
    fGroup.SetValue(1);
    EXPECT_EQ(input::HelpTag(Ref("ritm:4")), "Fast is off");
    EXPECT_EQ(input::HelpTag(Ref("ritm:5")), "auto is on");

    ASSERT_EQ(fGroup.InstallItemHelpCallback(), noErr);
    EXPECT_THAT(GroupTagAt({180, 30}), HasSubstr("Fast is off")) << "on the right edge";
    EXPECT_THAT(GroupTagAt({180, 60}), HasSubstr("auto is on"));
    EXPECT_EQ(GroupTagAt({50, 46}), "") << "between two items";
    EXPECT_EQ(GroupTagAt({50, 10}), "") << "over the label";
}

TEST_F(RadioGroup, ShowsEachChildAndDeactivatesDisabledItemsOnlyOnSystem10_1) {
    Find("ritm:4").SetVisible(false, false);
    // Showing the group also shows an item that was hidden on its own.
    fGroup.SetVisible(true, false);
    EXPECT_TRUE(input::Describe(Ref("ritm:4")).visible);

    SetGestaltSystemVersion(0x1015);
    Find("ritm:4").SetEnabled(false);
    EXPECT_FALSE(Find("ritm:4").IsActive());
    SetGestaltSystemVersion(0x1028);
    Find("ritm:5").SetEnabled(false);
    EXPECT_TRUE(Find("ritm:5").IsActive());
}

TEST_F(RadioGroup, ABevelItemShowsAnIconOfTheBundle) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(fBundle.ResourcePath("Red.icns").c_str(), "icns"));

    Find<ABevelRadioItemControl>("ritb:6").SetIcon("Red.icns");
    const QIcon icon = dynamic_cast<QAbstractButton&>(*GetControlWidget(Ref("ritb:6"))).icon();
    EXPECT_EQ(icon.pixmap(image.size()).toImage().pixelColor(16, 16), QColor(Qt::red));
}

}  // namespace
