/*
 * Holds the fixed table of chips and derives a chip's leg count from its body width.
 */
#include "Chips.h"

#include "Board.h"

#include <cmath>

namespace CardPhoto {

const std::vector<Chip>& chips()
{
    // paintCopper draws random numbers leg by leg in this order, so moving or resizing a row
    // changes the copper runs that follow.
    static const std::vector<Chip> table{
        {{230, 84, 92, 28}, "U1", {"P8255A-5", "L5371742  9418"}, 6.5},
        {{420, 113, 46, 14}, "U2", {"74LS245N"}, 5},
        {{478, 49, 46, 14}, "U3", {"74LS688N"}, 5},
        {{400, 77, 37, 14}, "U4", {"74LS138"}, 5},
        {{454, 81, 32, 14}, "U5", {"74LS74"}, 5},
        {{500, 105, 32, 14}, "U6", {"74LS32"}, 5},
        {{22, 51, 32, 14}, "U7", {"74LS04"}, 5},
        {{104, 51, 32, 14}, "U8", {"74LS125"}, 5},
        {{178, 51, 32, 14}, "U9", {"74LS125"}, 5},
        {{334, 51, 32, 14}, "U10", {"74LS125"}, 5},
    };
    return table;
}

int legsPerSide(const QRectF& body)
{
    // A 32 wide body gives 6.96, which has to round up to 7 legs.
    return int(std::lround(body.width() / kPitch));
}

} // namespace CardPhoto
