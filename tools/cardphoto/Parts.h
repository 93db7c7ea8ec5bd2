#pragma once
// The chips and the small parts on the board, each drawn where it is given.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <initializer_list>

class QPainter;

namespace CardPhoto {

// A dual-in-line chip lying along x: black epoxy, legs along both long sides.
void chip(QPainter& p, const QRectF& body, const QStringList& marking, double textSize = 5);

// A single-in-line resistor network, its pins along the bottom.
void resistorPack(QPainter& p, const QRectF& body, const QString& value);

// A ceramic disc capacitor.
void capacitor(QPainter& p, QPointF at);

// An upright electrolytic capacitor seen from above.
void electrolytic(QPainter& p, const QRectF& box);

// An axial resistor lying along x: beige body, colour bands, bent leads into two pads.
void resistor(QPainter& p, QPointF centre, std::initializer_list<QColor> bands);

void tantalum(QPainter& p, QPointF centre);

// A crystal oscillator in its metal can.
void oscillator(QPainter& p, const QRectF& can);

// The barcode sticker with the card's serial number.
void serialLabel(QPainter& p, const QRectF& r);

} // namespace CardPhoto
