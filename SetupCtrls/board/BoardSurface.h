#pragma once
// What a circle asks of the board image it stands on, without knowing the board: the
// photograph beneath it and the groups of its circles, kept between hovers.

#include <QList>
#include <QPointer>
#include <QWidget>

class QPainter;
class TBoardHighlight;
class TMainMenu;

class TBoardSurface {
public:
    // The board of a circle with this parent; none when the parent is not exactly a board
    // image, since circles elsewhere form no groups.
    static TBoardSurface* of(const QWidget* parent)
    {
        auto* surface = dynamic_cast<TBoardSurface*>(const_cast<QWidget*>(parent));
        return surface && surface->isExactlyBoard() ? surface : nullptr;
    }
    // Any board image, also one derived from it: the photograph is drawn the same.
    static TBoardSurface* under(const QWidget* parent)
    {
        return dynamic_cast<TBoardSurface*>(const_cast<QWidget*>(parent));
    }

    virtual TMainMenu* Menu() const = 0;
    virtual QPoint designedPlace() const = 0;
    // Draws the part in area (the board's coordinates) of the photograph at the painter's origin.
    virtual void drawPaintedPicture(QPainter& painter, const QRect& area) = 0;
    // The circles with circle's title and type on this board, in child order.
    virtual QList<QPointer<TBoardHighlight>> groupOf(const TBoardHighlight* circle) = 0;
    // A circle's title or type changed.
    virtual void regroup() = 0;
    // circle moved in the stacking order.
    virtual void restacked(const TBoardHighlight* circle) = 0;

protected:
    virtual bool isExactlyBoard() const = 0;
    ~TBoardSurface() = default;
};
