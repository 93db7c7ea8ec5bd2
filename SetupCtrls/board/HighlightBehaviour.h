#pragma once
// What a circle leaves to its group. A circle lights, darkens and paints itself; opening,
// pinning and spreading belong to the group, which answers through this interface so that the
// circle need not know it.

class TBoardHighlight;
class TRadioPanel;

class THighlightBehaviour {
public:
    // The one instance, the groups' (GroupBehaviour.cpp).
    static THighlightBehaviour& instance();

    // marker 0: the pointer came onto circle; 1: onto another circle of its group.
    virtual void enter(TBoardHighlight* circle, int marker) = 0;
    virtual void leave(TBoardHighlight* circle, int marker) = 0;
    virtual void click(TBoardHighlight* circle) = 0;
    // Pins the group's popup.
    virtual void pin(TBoardHighlight* circle) = 0;
    // circle's popup was activated or deactivated: the rest of the group follows.
    virtual void popupActivated(TBoardHighlight* circle, bool active) = 0;
    virtual void firstPaint(TBoardHighlight* circle) = 0;
    // circle is going away with the group's popup.
    virtual void popupGoing(TBoardHighlight* circle) = 0;
    // Whether circle may link panel: a panel that another group links is refused.
    virtual bool mayLink(TBoardHighlight* circle, TRadioPanel* panel) = 0;
    // circle linked panel on the design surface: the rest of the group may follow.
    virtual void linked(TBoardHighlight* circle, TRadioPanel* panel) = 0;

protected:
    ~THighlightBehaviour() = default;
};
