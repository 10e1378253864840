/*
 * Works out the text of a help tag and shows it through QToolTip. HelpContent keeps a record
 * together with references to its strings, and TagText weighs that preset against what a callback
 * supplies. ShowHelpTag then applies the global switch and protects plain text from being read as
 * markup. LocalSpace sets the origin that LocalToGlobal adds, so one must be alive around a
 * callback that converts points. The switch and the origin are shared by the whole process.
 */
#include "toolbox/HelpTags.h"

#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

#include "foundation/QtStrings.h"
#include "toolbox/internal/ControlObject.h"
#include "toolbox/internal/MenuObject.h"
#include "toolbox/internal/QtConversions.h"

namespace {

bool gTagsDisplayed = true;
QPoint gLocalOrigin;

CFStringRef StringOf(const HMHelpContent& content) {
    return content.contentType == kHMCFStringContent ? content.tagCFString : nullptr;
}

QString TextOf(const HMHelpContentRec& content) { return ToQString(StringOf(content.content[kHMMinimumContentIndex])); }

// Qt takes a tool tip that looks like markup for rich text, and lays rich text out in narrow lines. Such a text
// becomes rich text that shows the text as it stands, laid out as Qt lays out a plain one: on one line for each of its
// own, and wrapped only where it would not fit on the screen.
QString ShownText(const QString& text, QPoint globalPosition, const QWidget& widget) {
    if (!Qt::mightBeRichText(text)) return text;
    const QScreen* screen = QGuiApplication::screenAt(globalPosition);
    // No screen is found for a point that lies outside all of them, so the widget's own screen
    // stands in.
    if (!screen) screen = widget.screen();
    const QFontMetrics metrics(QToolTip::font());
    // One line that is too wide makes the whole text wrap: on a screen 1920 wide, lines of 300 and
    // 2000 give pre-wrap.
    const bool fits = std::ranges::all_of(text.split('\n'), [&](const QString& line) {
        return metrics.horizontalAdvance(line) <= screen->geometry().width();
    });
    // Both arguments are put in by one call, so a "%1" or "%2" within the text is not replaced in
    // its turn.
    return QString("<p style=\"white-space:%1\">%2</p>").arg(fits ? "pre" : "pre-wrap", text.toHtmlEscaped());
}

}  // namespace

void HelpContent::Set(const HMHelpContentRec& content) {
    // The record may name the present strings, so both are retained before either is released.
    fStrings = {CFRef<CFStringRef>::Retain(StringOf(content.content[kHMMinimumContentIndex])),
                CFRef<CFStringRef>::Retain(StringOf(content.content[kHMMaximumContentIndex]))};
    // The copied record holds bare pointers, which stay valid because fStrings holds references to
    // the same strings.
    fContent = content;
}

void HelpContent::SetText(const QString& text) {
    const auto string = ToCFString(text);
    HMHelpContentRec content;
    content.content[kHMMinimumContentIndex] = {kHMCFStringContent, string.Get()};
    Set(content);
}

// An empty string means that no tag is to be shown, while nullopt means that nothing was decided
// here and the caller may look further.
std::optional<QString> HelpContent::TagText(const Callback& callback) const {
    // Copied before the callback runs, since the callback may set new content and so replace
    // fContent.
    const QString preset = fContent ? TextOf(*fContent) : QString();
    HMHelpContentRec supplied;
    HMContentProvidedType provided = kHMContentNotProvided;
    // Both requests use the same record and the same provided value, so the dispose call sees what
    // the supply call left there.
    const auto ask = [&](HMContentRequest request) {
        return CallGuarded([&] { return callback(request, &provided, &supplied); });
    };
    // A failing callback counts as one that provided nothing, and the preset is used.
    if (callback && ask(kHMSupplyContent) == noErr) {
        if (provided == kHMContentNotProvidedDontPropagate) return QString();
        if (provided == kHMContentProvided) {
            // The text must be copied before the dispose request, in which the callback may
            // release its string. If it is empty it is still returned, without falling back to the
            // preset.
            const QString text = TextOf(supplied);
            ask(kHMDisposeContent);
            return text;
        }
    }
    return preset.isEmpty() ? std::nullopt : std::optional(preset);
}

void ShowHelpTag(const QString& text, QPoint globalPosition, QWidget& widget, const QRect& area) {
    const bool shown = gTagsDisplayed && !text.isEmpty();
    // An empty text makes Qt hide the tag that is showing.
    QToolTip::showText(globalPosition, shown ? ShownText(text, globalPosition, widget) : QString(), &widget, area);
}

// Keeps the origin that was in force and restores it on destruction, so nested scopes must end in
// reverse order.
LocalSpace::LocalSpace(const QWidget& widget)
    : fOuterOrigin(std::exchange(gLocalOrigin, widget.mapToGlobal(QPoint()))) {}

LocalSpace::~LocalSpace() { gLocalOrigin = fOuterOrigin; }

void LocalToGlobal(Point* ioPoint) {
    // With the widget's corner at (200, 100) on the screen, h 5 and v 7 become h 205 and v 107.
    if (ioPoint) *ioPoint = ToPoint(QPoint(ioPoint->h, ioPoint->v) + gLocalOrigin);
}

OSStatus HMSetHelpTagsDisplayed(Boolean displayed) {
    // Takes effect at the next ShowHelpTag; a tag already on the screen is not hidden here.
    gTagsDisplayed = displayed;
    return noErr;
}

OSStatus HMGetControlHelpContent(ControlRef control, HMHelpContentRec* outContent) {
    return WithControl(control, outContent, [&]() -> OSStatus {
        if (!control->fHelp.Get()) return hmHelpContentNotFoundErr;
        *outContent = *control->fHelp.Get();
        return noErr;
    });
}

OSStatus HMSetControlHelpContent(ControlRef control, const HMHelpContentRec* content) {
    return WithControl(control, content, [&] { control->fHelp.Set(*content); });
}

OSStatus HMSetMenuItemHelpContent(MenuRef menu, MenuItemIndex item, const HMHelpContentRec* content) {
    if (!content) return paramErr;
    return WithMenuItem(menu, item, [&](MenuObject::Item& found) { found.help.Set(*content); });
}

OSStatus HMInstallControlContentCallback(ControlRef control, HMControlContentUPP callback) {
    return WithControl(control, [&] { control->fHelpCallback = callback; });
}

OSStatus HMInstallMenuItemContentCallback(MenuRef menu, HMMenuItemContentUPP callback) {
    if (!IsValid(menu)) return menuInvalidErr;
    // The menu has one callback for all its items, and a new one replaces it.
    menu->fHelpCallback = callback;
    return noErr;
}
