/*
 * Parses the text of a Qt Designer form into a tree of NibWidget values. Read finds the top-level
 * widget, ReadWidget descends from there recursively, and ReadProperty flattens values into text.
 * The helpers report trouble by raising an error on the shared reader, which ends their loops, and
 * Read then turns it into a NibError. Numbers are converted only on request, so a bad one surfaces
 * in Number, not while reading.
 */
#include "toolbox/internal/NibWidget.h"

#include <QXmlStreamReader>

namespace {

constexpr int kMaxNesting = 64;

void ReadProperty(QXmlStreamReader& xml, NibWidget& widget) {
    const QString name = xml.attributes().value("name").toString();
    while (xml.readNextStartElement()) {
        // A plain value becomes one entry, such as "text"; a rect under "geometry" becomes
        // "geometry/x", "geometry/width" and so on.
        if (xml.name() != u"rect" && xml.name() != u"font") {
            widget.fProperties[name] = xml.readElementText(QXmlStreamReader::SkipChildElements);
            continue;
        }
        while (xml.readNextStartElement()) {
            const QString member = name + '/' + xml.name().toString();
            widget.fProperties[member] = xml.readElementText();
        }
    }
}

NibWidget ReadWidget(QXmlStreamReader& xml, int depth) {
    NibWidget widget;
    widget.fClass = xml.attributes().value("class").toString();
    widget.fName = xml.attributes().value("name").toString();
    // The top-level widget has depth 0, so depth 64 still passes and 65 fails. This bounds the
    // recursion, whatever the input.
    if (depth > kMaxNesting) xml.raiseError("the widgets are nested too deeply");

    while (xml.readNextStartElement()) {
        if (xml.name() == u"property" || xml.name() == u"attribute") {
            ReadProperty(xml, widget);
        } else if (xml.name() == u"widget") {
            widget.fChildren.push_back(ReadWidget(xml, depth + 1));
        } else if (xml.name() == u"item" || xml.name() == u"column") {
            // Items hold property elements as widgets do, so ReadWidget serves for them too. One
            // without a text adds an empty string, which keeps the later ones at their positions.
            widget.fItems.push_back(ReadWidget(xml, depth + 1).Text("text"));
        } else if (xml.name() == u"layout") {
            // Skipping a layout would silently lose the widgets inside it.
            xml.raiseError("a nib has no layouts");
        } else {
            xml.skipCurrentElement();
        }
    }
    return widget;
}

}  // namespace

NibWidget NibWidget::Read(const QByteArray& text) {
    // A nib is a few kilobytes, which the reader parses in less time whole than from the device.
    QXmlStreamReader xml(text);
    std::optional<NibWidget> topLevel;
    if (xml.readNextStartElement() && xml.name() == u"ui") {
        while (xml.readNextStartElement()) {
            if (xml.name() == u"widget") {
                topLevel = ReadWidget(xml, 0);
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // Comes before the use of topLevel, which may be half read after an error.
    if (xml.hasError()) throw NibError(QString("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    if (!topLevel) throw NibError("no Designer form");
    return std::move(*topLevel);
}

bool NibWidget::Flag(const QString& property, bool preset) const {
    return Has(property) ? Text(property) == "true" : preset;
}

int NibWidget::Number(const QString& property, int preset) const {
    if (!Has(property)) return preset;
    bool ok = false;
    const int number = Text(property).toInt(&ok);
    if (!ok) throw NibError(fName + ": " + property + " is no number");
    return number;
}

SInt16 NibWidget::Short(const QString& property) const {
    const int number = Number(property);
    if (!std::in_range<SInt16>(number)) throw NibError(fName + ": " + property + " is out of range");
    return static_cast<SInt16>(number);
}

std::optional<QRect> NibWidget::Geometry() const {
    // The width decides whether there is a rectangle; any other member that is missing counts as
    // 0.
    if (!Has("geometry/width")) return std::nullopt;
    return QRect(Short("geometry/x"), Short("geometry/y"), Short("geometry/width"), Short("geometry/height"));
}
