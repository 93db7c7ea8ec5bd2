#pragma once
// The boxes of a page description's highlight circles, read from the page itself: the
// photograph generator draws the parts into them and the tests look there, so the page stays
// the one place that says where they are.

#include <QList>
#include <QRect>
#include <QString>

namespace PageBoxes {

struct Circle {
    QString name;
    QString title; // as the page writes it, accelerator marks included
    QRect box;     // Left, Top, Width, Height
};

// The page's TBoardHighlight components in page order. Empty, with error set, when the file
// cannot be read, is not well-formed or a circle lacks one of its four numbers.
QList<Circle> read(const QString& pageFile, QString& error);

// The circle of that name; a null box when there is none.
QRect boxOf(const QList<Circle>& circles, const QString& name);

} // namespace PageBoxes
