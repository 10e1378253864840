/*
 * Turns a Designer file from a bundle into a live tree of controls, in two stages that fail
 * separately. Making the reference finds, reads and parses the file and keeps the result; making a
 * window compares the name and then builds the controls recursively from that parsed description.
 * A NibError thrown on the way is caught in these two calls, which log it with the file's path and
 * answer a status.
 */
#include "toolbox/Nib.h"

#include <QFile>

#include "foundation/CFBundle.h"
#include "foundation/CFCollections.h"
#include "foundation/CFURL.h"
#include "foundation/QtStrings.h"
#include "foundation/WholeFiles.h"
#include "toolbox/controls/ControlKinds.h"
#include "toolbox/controls/Displays.h"
#include "toolbox/internal/Codes.h"
#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/WindowObject.h"

// The path is kept for error reports when a window is made. Building only reads the parsed
// description, so one nib can yield several windows.
struct NibObject {
    QString path;
    NibWidget window;
};

namespace {

// The caller gets only a status, which would not tell the nib's author what to mend.
OSStatus Report(const QString& path, const NibError& error, OSStatus status) {
    qWarning("%s: %s", qUtf8Printable(path), error.what());
    return status;
}

// An absent property gives an empty Value, but one that is present and that `parse` rejects
// throws. A control may thus lack a commandID, while a malformed one stops the whole window.
template <class Value>
Value Parsed(const NibWidget& nib, const QString& property, std::optional<Value> (*parse)(QStringView)) {
    if (!nib.Has(property)) return {};
    const std::optional<Value> value = parse(nib.Text(property));
    if (!value) throw NibError(nib.fName + ": " + property + " is malformed");
    return *value;
}

// Parents are embedded before their children are made, so that no subtree has to be moved.
std::shared_ptr<ControlObject> Build(const NibWidget& nib, ControlObject* parent) {
    const auto control = CreateControlOfKind(nib);
    control->fID = Parsed(nib, "controlID", ParseID);
    control->fCommandID = Parsed(nib, "commandID", ParseCode);
    if (nib.Has("toolTip")) control->fHelp.SetText(nib.Text("toolTip"));
    if (nib.Has("accessibleName")) control->SetFixedAccessibleName(nib.Text("accessibleName"));
    if (nib.Has("accessibleDescription"))
        control->FocusWidget().setAccessibleDescription(nib.Text("accessibleDescription"));
    control->SetSystemFont(nib.Flag("small"), nib.Flag("font/bold"));
    control->SetVisible(!nib.Flag("hidden"));
    control->SetEnabled(nib.Flag("enabled", true));
    if (const auto geometry = nib.Geometry()) control->SetGeometry(*geometry);
    if (parent) parent->Embed(control);

    // Asked of the finished control, since its features are known only once it exists.
    if (!nib.fChildren.empty() && !(control->Features() & kControlSupportsEmbedding)) {
        throw NibError(nib.fName + ": this kind of control embeds no others");
    }
    // The returned pointer is dropped: being embedded in its parent is what keeps a child alive.
    for (const NibWidget& child : nib.fChildren) Build(child, control.get());
    // These steps need the whole subtree. Loading therefore finishes from the leaves up: for a
    // button in a group, the button first, then the group.
    StaticText::TieLabels(*control);
    control->FinishLoading(nib);
    return control;
}

}  // namespace

OSStatus CreateNibReferenceWithCFBundle(CFBundleRef bundle, CFStringRef name, IBNibRef* outNib) {
    if (!outNib) return paramErr;
    *outNib = nullptr;
    // The result was cleared first, so each failure from here on leaves the caller a null
    // reference.
    if (!bundle || !name) return paramErr;

    const auto url = AdoptCF(CFBundleCopyResourceURL(bundle, name, CFSTR("ui"), nullptr));
    FSRef location;
    if (!url || !CFURLGetFSRef(url.Get(), &location)) return kIBCantFindNibFile;
    const QString path = QFile::decodeName(location.path.c_str());
    CFRef<CFStringRef> readError;
    const CFRef<CFDataRef> text = ReadWholeFile(location.path, readError.Receive());
    // The bundle found the file, so it is there: a pane that is left out for it would leave out its settings too.
    if (!text) {
        NoteUnreadableFile(location.path, readError.Get());
        return kIBCantFindNibFile;
    }
    try {
        // Borrowed, not copied: the text outlives the reading.
        const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(CFDataGetBytePtr(text.Get())),
                                                   CFDataGetLength(text.Get()));
        *outNib = new NibObject{path, NibWidget::Read(bytes)};
        return noErr;
    } catch (const NibError& error) {
        return Report(path, error, kIBCantFindNibFile);
    }
}

void DisposeNibReference(IBNibRef nib) { delete nib; }

OSStatus CreateWindowFromNib(IBNibRef nib, CFStringRef name, WindowRef* outWindow) {
    if (!outWindow) return paramErr;
    *outWindow = nullptr;
    if (!nib) return paramErr;
    // The nib describes a single window, so the name selects nothing; it must match exactly, case
    // included.
    if (nib->window.fName != ToQString(name)) return kIBCantFindObject;
    try {
        // Thrown rather than returned, so that it is logged with the path like any other failure
        // to build.
        if (!HasApplication()) throw NibError("there is no application to show controls in");
        *outWindow = WindowObject::Create(Build(nib->window, nullptr)).release();
        return noErr;
    } catch (const NibError& error) {
        return Report(nib->path, error, kIBCantCreateObject);
    }
}
