#pragma once
// What a radio panel needs of the drawings it groups: a closed state it can read and set.
// The drawings implement it, so the board view knows no drawing class.

#include <QMetaObject>

class TRadioMember {
public:
    virtual bool Closed() const = 0;
    virtual void setClosed(bool closed) = 0;
    // The one class whose objects the panel groups: a derived class does not count.
    virtual const QMetaObject* radioClass() const = 0;

protected:
    ~TRadioMember() = default;
};
