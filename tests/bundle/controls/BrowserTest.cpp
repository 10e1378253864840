/*
 * Drives a data browser through real mouse, key and tool tip events and through its own calls, and
 * compares what it shows and reports. Media is the tree that the browser asks for items, texts and
 * permissions; Recorder writes each notification into one string, in order, which Take returns and
 * clears. The Browser fixture connects both before it loads the items, and sets the loading
 * notifications aside so that a test starts with an empty record.
 */
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeView>
#include <QtTest/QTest>

#include "ChoicesPane.h"
#include "controls/ABrowserControl.h"
#include "toolbox/Appearance.h"

namespace {

using testing::ElementsAre;

constexpr DataBrowserPropertyID kName = 'name';
constexpr DataBrowserPropertyID kSize = 'size';
// The numbers matter: they appear in the recorded strings and in the cell texts, so "removed 3" is
// kMiniCD. They start at 1 because 0 is kDataBrowserNoItem.
enum : DataBrowserItemID { kDiscs = 1, kCD, kMiniCD, kDVD, kPaper, kLocked, kInactive, kBluRay };

// For the yes-or-no questions, the return value says whether the source has an opinion, and `out`
// holds it. IsItemSelectable answers true with `out` false for kLocked, but false for kPaper,
// which leaves the browser to its default.
struct Media : ADataSource {
    // Asking about a leaf adds an empty list for it to the map, so its count is 0.
    UInt32 CountItems(DataBrowserItemID parent) override { return Checked(children[parent].size()); }
    DataBrowserItemID GetItem(DataBrowserItemID parent, UInt32 index) override { return children[parent].at(index); }
    bool IsItemActive(DataBrowserItemID item, Boolean* out) override { return Answer(item == kInactive, false, out); }
    bool IsItemSelectable(DataBrowserItemID item, Boolean* out) override { return Answer(item == kLocked, false, out); }
    bool IsContainerOpenable(DataBrowserItemID item, Boolean* out) override {
        return Answer(item == kLocked, false, out);
    }
    bool IsContainerClosable(DataBrowserItemID item, Boolean* out) override { return Answer(item == kCD, false, out); }
    // kLocked has no children, so only this answer gives it a triangle to click. kDiscs and kCD
    // are not claimed here, yet they open all the same.
    bool IsItemContainer(DataBrowserItemID item, Boolean* out) override { return Answer(item == kLocked, true, out); }

    OSStatus GetItemData(DataBrowserItemID item, DataBrowserPropertyID column, DataBrowserItemDataRef data) override {
        const std::string text = (column == kName ? "Medium " : "Size ") + std::to_string(item);
        return SetDataBrowserItemDataText(data, CFStringFromUTF8(Checked(text)).Get());
    }
    CFStringRef GetHelpText(DataBrowserItemID, DataBrowserPropertyID column, DataBrowserItemState state) override {
        return Checked(column == kSize ? CFSTR("") : state & kDataBrowserItemIsSelected ? CFSTR("on") : CFSTR("off"));
    }

    static bool Answer(bool known, bool value, Boolean* out) {
        *out = value;
        return known;
    }
    template <class Value>
    Value Checked(Value value) const {
        // Raises from the calls that count items or supply texts; the yes-or-no answers stay
        // available while the source is broken.
        if (broken) throw std::runtime_error("broken");
        return value;
    }

    // kBluRay is in no list, so that a test can introduce it later as a new item.
    std::map<DataBrowserItemID, std::vector<DataBrowserItemID>> children{
        {kDataBrowserNoItem, {kDiscs, kPaper, kLocked, kInactive}}, {kDiscs, {kCD, kDVD}}, {kCD, {kMiniCD}}};
    bool broken = false;
};

struct Recorder : ABrowserListener {
    void OnItemAdded(ABrowserControl*, DataBrowserItemID item) override { Note("added", item); }
    void OnItemRemoved(ABrowserControl*, DataBrowserItemID item) override { Note("removed", item); }
    void OnItemSelected(ABrowserControl*, DataBrowserItemID item) override { Note("selected", item); }
    void OnItemDeselected(ABrowserControl*, DataBrowserItemID item) override { Note("deselected", item); }
    void OnItemDoubleClicked(ABrowserControl*, DataBrowserItemID item) override { Note("double-clicked", item); }
    void OnContainerOpened(ABrowserControl*, DataBrowserItemID item) override { Note("opened", item); }
    void OnContainerClosing(ABrowserControl*, DataBrowserItemID item) override { Note("closing", item); }
    void OnContainerClosed(ABrowserControl*, DataBrowserItemID item) override { Note("closed", item); }
    void OnContainerToggled(ABrowserControl*, DataBrowserItemID item) override { Note("toggled", item); }
    void OnSelectionChanged(ABrowserControl*, DataBrowserItemID item) override { Note("selection", item); }

    void Note(const std::string& what, DataBrowserItemID item) {
        heard += (heard.empty() ? "" : ", ") + what + ' ' + std::to_string(item);
        // The notification is recorded first, so it is kept even if the reaction raises. The
        // reaction is taken out before it runs, so notifications that it causes itself do not
        // start it again.
        if (react) std::exchange(react, {})();
    }
    std::string Take() { return std::exchange(heard, {}); }

    std::string heard;
    std::function<void()> react;  // To the next notification.
};

class Browser : public ChoicesPane {
protected:
    Browser() {
        fBrowser.SetDataSource(&fMedia);
        fBrowser.SetListener(&fListener);
        // The source must be set by now, or this raises; the listener must be too, or the
        // additions would go unrecorded.
        fBrowser.LoadItems();
        fHeardWhileLoading = fListener.Take();
    }
    // Runs while fMedia and fListener still exist, since the browser has pointers to both. It goes
    // through fPane alone, because a test may already have released the browser.
    ~Browser() override { HostPane().RemoveChild(fPane); }

    // In the viewport's space.
    QRect Cell(DataBrowserItemID item, DataBrowserPropertyID column = kName) const {
        Rect cell{};
        EXPECT_EQ(fBrowser.GetItemPartBounds(column, item, kDataBrowserPropertyContentPart, &cell), noErr);
        // The bounds are in the space of the view's parent, while mouse and help events are sent
        // to the viewport.
        const QPoint corner = fView.viewport()->mapFrom(fView.parentWidget(), QPoint(cell.left, cell.top));
        return {corner, QSize(cell.right - cell.left, cell.bottom - cell.top)};
    }
    void ClickAt(QPoint point) { QTest::mouseClick(fView.viewport(), Qt::LeftButton, {}, point); }
    void Click(DataBrowserItemID item) { ClickAt(Cell(item).center()); }
    void ClickTriangle(DataBrowserItemID item, DataBrowserPropertyID column = kName) {
        const QRect cell = Cell(item, column);
        // The triangle sits in the indentation step just left of the content, whatever the depth
        // of the item, so half a step to the left hits its middle.
        ClickAt({cell.left() - fView.indentation() / 2, cell.center().y()});
    }

    // Rows count from 0, and the first one without an item ends the list. Items in closed
    // containers have no row.
    std::vector<DataBrowserItemID> Rows() const {
        std::vector<DataBrowserItemID> rows;
        while (const auto item = fBrowser.GetItemAtRow(rows.size())) rows.push_back(item);
        return rows;
    }
    std::string Text(DataBrowserItemID item, DataBrowserPropertyID column) const {
        return fView.indexAt(Cell(item, column).center()).data().toString().toStdString();
    }
    std::string Tag(DataBrowserItemID item, DataBrowserPropertyID column) const {
        const QPoint point = Cell(item, column).center();
        QHelpEvent event(QEvent::ToolTip, point, fView.viewport()->mapToGlobal(point));
        QApplication::sendEvent(fView.viewport(), &event);
        // The tool tip text is global and may remain from an earlier tag, so it counts only if the
        // view accepted this event.
        return event.isAccepted() ? QToolTip::text().toStdString() : "";
    }

    Media fMedia;
    Recorder fListener;
    std::string fHeardWhileLoading;
    // The base constructor has loaded the pane by the time these two references are looked up.
    ABrowserControl& fBrowser = Find<ABrowserControl>("dbrs:20");
    QTreeView& fView = dynamic_cast<QTreeView&>(*GetControlWidget(Ref("dbrs:20")));
};

TEST_F(Browser, LoadsDepthFirstAndShowsTheSourcesTexts) {
    // Items inside closed containers are added as well, each container's before its next sibling:
    // 3 lies in 2, and 2 in 1. Only the four at the top have rows.
    EXPECT_EQ(fHeardWhileLoading, "added 1, added 2, added 3, added 4, added 5, added 6, added 7");
    EXPECT_THAT(Rows(), ElementsAre(kDiscs, kPaper, kLocked, kInactive));
    EXPECT_EQ(Text(kPaper, kName), "Medium 5");
    EXPECT_EQ(Text(kDiscs, kSize), "Size 1");

    fBrowser.SetDataSource(nullptr);
    EXPECT_EQ(Text(kPaper, kName), "");
    EXPECT_EQ(Tag(kPaper, kName), "");
    EXPECT_THAT([&] { fBrowser.LoadItems(); }, Raises<AQVNotReadyException>("Data source is not defined yet"));
}

TEST_F(Browser, OpeningAContainerAddsWhatIsNewOnceAndHeedsTheSource) {
    // The other two children were added on loading, so opening the container may report only this
    // one.
    fMedia.children[kDiscs].push_back(kBluRay);
    ClickTriangle(kDiscs);
    EXPECT_EQ(fListener.Take(), "added 8, opened 1, toggled 1");
    EXPECT_THAT(Rows(), ElementsAre(kDiscs, kCD, kDVD, kBluRay, kPaper, kLocked, kInactive));

    ClickTriangle(kCD);
    ClickTriangle(kCD);
    ClickTriangle(kLocked);
    // The second click on kCD and the one on kLocked leave no trace, not even a toggle.
    EXPECT_EQ(fListener.Take(), "opened 2, toggled 2") << "the one may not close, the other not open";
    EXPECT_EQ(fBrowser.GetRowOfItem(kMiniCD), 2u);

    fBrowser.SetDisclosureColumn(kSize, false);
    ClickTriangle(kDiscs, kSize);
    EXPECT_EQ(fListener.Take(), "closing 1, closed 1, toggled 1");
    // An item that is not on show answers 0, the same number as the first row.
    EXPECT_EQ(fBrowser.GetRowOfItem(kMiniCD), 0u);
}

TEST_F(Browser, SelectsByMouseKeyAndCode) {
    SetGestaltSystemVersion(0x1028);  // Which redraws the deselected row.
    EXPECT_EQ(fBrowser.GetSelectedItem(), kDataBrowserNoItem);
    Click(kPaper);
    QTest::mouseDClick(fView.viewport(), Qt::LeftButton, {}, Cell(kPaper).center());
    // The second press on the selected row reports no new selection. The selection notice carries
    // 0 instead of an item.
    EXPECT_EQ(fListener.Take(), "selected 5, selection 0, double-clicked 5");
    input::Press(Ref("dbrs:20"), Qt::Key_Up);
    EXPECT_EQ(fListener.Take(), "deselected 5, selected 1, selection 0");

    for (const DataBrowserItemID refused : {kLocked, kInactive}) {
        Click(refused);
        EXPECT_NE(fBrowser.GetSelectedItem(), refused);
        EXPECT_THAT([&] { fBrowser.SetSelectedItem(refused); }, Raises<AQVException>("Can not set cur selection"));
    }
    fBrowser.SelectRow(1);
    EXPECT_EQ(fBrowser.GetSelectedItem(), kPaper);
    // An item in a closed container can be selected although it has no row.
    fBrowser.SetSelectedItem(kMiniCD);
    EXPECT_EQ(fBrowser.GetSelectedItem(), kMiniCD);
    EXPECT_EQ(Rows().size(), 4u) << "its containers stay closed";
}

TEST_F(Browser, RemovingAContainerTakesItsItemsAndTheirSelection) {
    ClickTriangle(kDiscs);
    Click(kDVD);
    fListener.Take();
    // kPaper is not the parent of kDVD, and a wrong parent is refused.
    EXPECT_THAT([&] { fBrowser.RemoveItem(kDVD, kPaper, 0); }, Raises<AQVException>("Can not delete item from view"));

    fBrowser.RemoveItem(kDiscs, kDataBrowserNoItem, 0);
    // The selection goes first, while its item still exists. Then every item leaves before its
    // container: 3 before 2, and both 2 and 4 before 1.
    EXPECT_EQ(fListener.Take(), "deselected 4, selection 0, removed 3, removed 2, removed 4, removed 1");
    EXPECT_EQ(fBrowser.GetSelectedItem(), kDataBrowserNoItem);
    EXPECT_THAT(Rows(), ElementsAre(kPaper, kLocked, kInactive));
    EXPECT_THAT([&] { fBrowser.AddItem(kBluRay, kDiscs, 0); }, Raises<AQVException>("Can not add item in view"));
}

TEST_F(Browser, HelpTagsComeFromTheSourceByStateAndColumn) {
    Click(kPaper);
    EXPECT_EQ(Tag(kPaper, kName), "on");
    EXPECT_EQ(Tag(kDiscs, kName), "off");
    EXPECT_EQ(Tag(kPaper, kSize), "");
}

TEST_F(Browser, SurvivesASourceOrListenerThatRaises) {
    fMedia.broken = true;
    // An int is no std::exception, so a handler for that type alone would let it through.
    fListener.react = [] { throw 1; };
    Click(kPaper);
    ClickTriangle(kDiscs);
    // The listener raised on "selected 5" and still hears the rest. The container fails to open
    // because its source raises, so the toggle comes without "opened 1".
    EXPECT_EQ(fListener.Take(), "selected 5, selection 0, toggled 1");
    EXPECT_EQ(Text(kPaper, kName), "");
    EXPECT_EQ(Tag(kPaper, kName), "");
}

TEST_F(Browser, ListenerMayRemoveTheClickedItemOrReleaseTheBrowser) {
    // The removal happens inside the first notification of the click, so the browser has to finish
    // handling the click without the item.
    fListener.react = [&] { fBrowser.RemoveItem(kPaper, kDataBrowserNoItem, 0); };
    Click(kPaper);
    fListener.react = [&] { fBrowser.RemoveItem(kDiscs, kDataBrowserNoItem, 0); };
    ClickTriangle(kDiscs);
    EXPECT_THAT(Rows(), ElementsAre(kLocked, kInactive));

    fBrowser.AddItem(kBluRay, kDataBrowserNoItem, 0);
    // From this click on, fBrowser and fView must not be used, so the check looks the control up
    // by its name.
    fListener.react = [&] { fPane->RemoveChild(&fBrowser); };
    Click(kBluRay);
    EXPECT_THROW(Ref("dbrs:20"), input::Error);
}

TEST_F(Browser, LaysOutRowsColumnsAndScrollBars) {
    fBrowser.SetRowHeight(kPaper, 40);
    EXPECT_EQ(Cell(kPaper).height(), 40);
    EXPECT_EQ(fBrowser.GetColumnProperty(1), kSize);
    EXPECT_EQ(fBrowser.GetColumnProperty(2), kDataBrowserItemNoProperty);

    DataBrowserPropertyFlags flags = 0;
    // Toggling flips the given bits instead of setting them: 0b011 and then 0b110 leave 0b101, as
    // the shared middle bit is flipped back.
    fBrowser.TogglePropertyFlags(kSize, 0b011);
    fBrowser.TogglePropertyFlags(kSize, 0b110);
    GetDataBrowserPropertyFlags(Ref("dbrs:20"), kSize, &flags);
    EXPECT_EQ(flags, 0b101u);

    SInt32 bar = 0;
    GetThemeMetric(kThemeMetricScrollBarWidth, &bar);
    // The first argument is the vertical bar, which takes its width off the right edge, the second
    // the horizontal one, which takes it off the bottom. The bounds without bars are the measure
    // for both.
    fBrowser.SetScrollBars(false, false);
    const Rect whole = fBrowser.GetListContentRect();
    fBrowser.SetScrollBars(false, true);
    EXPECT_EQ(fView.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(fBrowser.GetListContentRect(),
              (Rect{whole.top, whole.left, ToCoordinate(whole.bottom - bar), whole.right}));
    fBrowser.SetScrollBars(true, false);
    EXPECT_EQ(fBrowser.GetListContentRect(),
              (Rect{whole.top, whole.left, whole.bottom, ToCoordinate(whole.right - bar)}));
}

}  // namespace
