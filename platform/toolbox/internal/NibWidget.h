// One <widget> of a Qt Designer file, with its properties as text and the widgets inside it.
#pragma once

#include <QHash>
#include <QRect>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/Types.h"

class NibError : public std::runtime_error {
public:
    explicit NibError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

struct NibWidget {
    // The top-level widget of a file's text. Raises NibError.
    static NibWidget Read(const QByteArray& text);

    bool Has(const QString& property) const { return fProperties.contains(property); }
    QString Text(const QString& property) const { return fProperties.value(property); }
    bool Flag(const QString& property, bool preset = false) const;
    // Raises NibError for a text that is no number.
    int Number(const QString& property, int preset = 0) const;
    // The same for a number that must fit 16 bits.
    SInt16 Short(const QString& property) const;
    std::optional<QRect> Geometry() const;

    QString fClass;
    QString fName;
    // A member of a compound value is "property/member", as in "font/bold". Attributes count as properties.
    QHash<QString, QString> fProperties;
    // The texts of a combo box's items, or of a tree's columns.
    QStringList fItems;
    std::vector<NibWidget> fChildren;
};
