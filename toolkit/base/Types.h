#pragma once
// The small value types the pages are written with: colours, alignments, anchors, border styles and the
// event signatures that components publish.

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

namespace tk {
Q_NAMESPACE

enum TAlign : quint8 { alNone,
                       alTop,
                       alBottom,
                       alLeft,
                       alRight,
                       alClient };
Q_ENUM_NS(TAlign)

enum TAlignment : quint8 { taLeftJustify,
                           taRightJustify,
                           taCenter };
Q_ENUM_NS(TAlignment)

enum TBorderStyle : quint8 { bsNone,
                             bsSingle };
Q_ENUM_NS(TBorderStyle)

enum TBevelCut : quint8 { bvNone,
                          bvLowered,
                          bvRaised,
                          bvSpace };
Q_ENUM_NS(TBevelCut)

enum TWindowState : quint8 { wsNormal,
                             wsMinimized,
                             wsMaximized };
Q_ENUM_NS(TWindowState)

enum TAnchorKind : quint8 {
    akLeft = 0x1,
    akTop = 0x2,
    akRight = 0x4,
    akBottom = 0x8,
};
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

} // namespace tk

Q_DECLARE_OPERATORS_FOR_FLAGS(tk::TAnchors)

using tk::TAlign;
using tk::TAlignment;
using tk::TAnchorKind;
using tk::TAnchors;
using tk::TBevelCut;
using tk::TBorderStyle;
using tk::TWindowState;
using enum tk::TAlign;
using enum tk::TAlignment;
using enum tk::TAnchorKind;
using enum tk::TBevelCut;
using enum tk::TBorderStyle;
using enum tk::TWindowState;

// A 32-bit colour: low byte red, then green, then blue. Values with the top bit set name a
// system colour.
using TColor = quint32;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clScrollBar = 0x80000000;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clBtnText = 0x80000012;

// The colours a page may give by name, as the names read.
struct TNamedColor {
    const char* name;
    TColor color;
};
inline constexpr TNamedColor namedColorTable[] = {
    {"clBlack", clBlack},
    {"clWhite", clWhite},
    {"clScrollBar", clScrollBar},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},
    {"clBtnText", clBtnText},
};

constexpr TColor rgbColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | TColor(g & 0xFF) << 8 | TColor(b & 0xFF) << 16;
}

// Resolves system colours through the application palette.
QColor toQColor(TColor color);

// Published events. Sender is the component that raises the event; an empty event is an
// unassigned one and is never called. Events are single-cast and assignable like a method
// pointer; two events never compare equal, so writing one always stores it.
template <class Signature>
class TEvent;

template <class R, class... Args>
class TEvent<R(Args...)> : public std::function<R(Args...)> {
public:
    using std::function<R(Args...)>::function;
    using std::function<R(Args...)>::operator=;
    TEvent() = default;
    TEvent(const TEvent&) = default;
    TEvent(TEvent&&) = default;
    TEvent& operator=(const TEvent&) = default;
    TEvent& operator=(TEvent&&) = default;
    // Without it a non-const event on the right picks std::function's converting assignment,
    // which wraps the event instead of copying it: an empty event would then look assigned.
    TEvent& operator=(TEvent& other) { return *this = std::as_const(other); }
    friend bool operator==(const TEvent&, const TEvent&) { return false; }
};

using TNotifyEvent = TEvent<void(QObject* sender)>;
using TKeyPressEvent = TEvent<void(QObject* sender, QChar& key)>;

Q_DECLARE_METATYPE(TNotifyEvent)
Q_DECLARE_METATYPE(TKeyPressEvent)

// Calls an event when it is assigned. The event is copied first, so a handler may clear or
// replace the event that is running it.
inline void fire(TNotifyEvent event, QObject* sender)
{
    if (event)
        event(sender);
}
