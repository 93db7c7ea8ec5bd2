#pragma once
// Reading rendered drawings: each pixel becomes a letter, so a row or column of a drawing reads
// as a short string that a test compares with the boxes a worked example names.
//   K black  W white  G gray 0x808080  N green 0x008000  Y yellow pins  M maroon cap
//   F button face  P the test panel's colour  . anything else

#include "base/Types.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

namespace probe {

// The test panel colour: a pale blue that no drawing uses by itself.
constexpr TColor panelColor = 0xF0C8A0;

inline char letter(QRgb pixel)
{
    const QRgb rgb = pixel & 0xFFFFFF;
    if (rgb == 0x000000)
        return 'K';
    if (rgb == 0xFFFFFF)
        return 'W';
    if (rgb == 0x808080)
        return 'G';
    if (rgb == 0x008000)
        return 'N';
    if (rgb == 0xFFFF00)
        return 'Y';
    if (rgb == 0x800000)
        return 'M';
    if (rgb == (toQColor(clBtnFace).rgb() & 0xFFFFFF))
        return 'F';
    if (rgb == (toQColor(panelColor).rgb() & 0xFFFFFF))
        return 'P';
    return '.';
}

inline char at(const QImage& image, int x, int y)
{
    return letter(image.pixel(x, y));
}

// Columns x0 .. x1 - 1 of row y.
inline QString row(const QImage& image, int y, int x0, int x1)
{
    QString s;
    for (int x = x0; x < x1; ++x)
        s += QLatin1Char(at(image, x, y));
    return s;
}

// Rows y0 .. y1 - 1 of column x.
inline QString column(const QImage& image, int x, int y0, int y1)
{
    QString s;
    for (int y = y0; y < y1; ++y)
        s += QLatin1Char(at(image, x, y));
    return s;
}

// Builds expected strings: runs("K", 2, "W", 9) is "KKWWWWWWWWW".
inline QString runs(std::initializer_list<std::pair<char, int>> parts)
{
    QString s;
    for (const auto& [c, n] : parts)
        s += QString(n, QLatin1Char(c));
    return s;
}

// The smallest box (l, t)-(r, b) holding every pixel of the given letter inside within.
inline QRect bounds(const QImage& image, char wanted, QRect within)
{
    QRect found;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (at(image, x, y) == wanted)
                found |= QRect(x, y, 1, 1);
    return found;
}

inline int count(const QImage& image, char wanted)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += at(image, x, y) == wanted;
    return n;
}

// The box (l, t)-(r, b): columns l .. r - 1, rows t .. b - 1.
inline QRect box(int l, int t, int r, int b)
{
    return QRect(l, t, r - l, b - t);
}

// The control as its parent shows it. The image starts in a colour no drawing uses, so a
// pixel the control leaves unpainted shows as '.'.
inline QImage render(QWidget* control)
{
    QImage image(control->size(), QImage::Format_RGB32);
    image.fill(QColor(0x12, 0x34, 0x56));
    control->render(&image);
    return image;
}

} // namespace probe
